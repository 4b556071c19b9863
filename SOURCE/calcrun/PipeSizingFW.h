// Pipe sizing for fire water: every pipe marked for sizing ("?" at the
// start of DIASTATUS) gets a catalogue pipe type such that in the steady
// state no marked pipe exceeds the limit of pressure loss or flow speed.
// All marked pipes start at the largest type and walk down through the
// types with a calculation after each step; a pipe that breaks a limit is
// frozen one type above the step that broke it, and frozen pipes that
// still break a limit are raised one type per pass until a pass changes
// nothing.
#pragma once

#include "SOURCE/catalogs/PipeTypeCount.h"
#include "SOURCE/dialogs/VarMapDlog.h"

#include <cstdint>
#include <map>

// The mark of a frozen pipe in its state word; the marks of the last run
// stay after it.
inline constexpr uint32_t SIZINGMARK_FROZEN = 0x4000;

// A type's position in the sizing type list, 0 the smallest diameter; the
// position past the smallest is -1.
inline constexpr int SIZING_PAST_SMALLEST = -1;

// Dialog 244: the limits DMOptiFWMaxPressLoss and DMOptiFWMaxSpeed; OK
// checks the chosen types and marked pipes, asks and runs the sizing;
// button 155 opens the pipe-type list dialog (number 155) for choosing the
// types, through the shared handling of buttons that bear a dialog number.
class CDMOptiFWDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 244;
    static constexpr int HELP_ID = 10670;
    static constexpr int CTL_TYPE_LIST = 155;

    CDMOptiFWDlog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;

private:
    int mRunPending = 0;
};

// The sizing run. 0 when it completed (the types written to ROHRTYP);
// -1 when it did not start or stopped (message 2867, 2118 or 3828, or a
// record that could not be written).
int SizeFireWaterPipes();
// One evaluation pass after a calculation with current as the current
// type: every marked pipe that breaks a limit is frozen one type above
// current ("fix!") or, frozen already, raised one type ("incr"); each
// pipe's line goes to the trace. Gives the number of such pipes, or -1
// when a record could not be written; stuck (when given) gets the number
// of frozen pipes among them that already had the largest type.
int RunDMOptiFW(const PipeTypeSizingList& typeList, int current, std::map<int32_t, int>& assignments,
                int* stuck = nullptr);
