// The digitizer dialog: a variable-map dialog over the tablet's settings
// and reference points whose buttons act on the tablet. Before a button
// acts, the values typed so far are taken; afterwards the controls show
// what the action changed, so that OK keeps it.
#include "SOURCE/dialogs/DigiDlog.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputTextDlog.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/shell/Digitizer.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/views/KataSheet.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>

namespace {

// Port, baud rate, parity, data and stop bits, start string, time-out,
// display switch, the two search widths, the reference points in tablet
// units (A, O, B) and in world coordinates.
constexpr int kVars[] = {49, 56, 57, 58, 59, 60, 142, 70, 53, 54, 34, 35, 36, 37,
                         38, 39, 43, 44, 45, 46, 47, 48, -1};
constexpr int kTxtSheetPrompt = 1573;
constexpr int kTxtSheetTaken = 1697;
constexpr int kSheetNameLength = 15;

} // namespace

CDigiDlog::CDigiDlog() : CVarMapDlog(RES_ID, 0, 0, 0, kVars) {}

long CDigiDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type != E_CONTROL || !xvt_vobj_is_valid(win))
        return result;
    const int id = ev->v.ctl.id;
    if (id != CTL_TOGGLE && id != CTL_CALIBRATE && id != CTL_SHEET)
        return result;
    ReadVarCtls(win, ev);
    if (id == CTL_TOGGLE)
        DigiToggle();
    else if (id == CTL_CALIBRATE)
        DigiCalibrateCmd();
    else
        (void)DigiSheetCmd();
    if (xvt_vobj_is_valid(win))
        InitVarCtls(win, ev);
    return result;
}

int DigiSheetCmd()
{
    char name[kSheetNameLength + 1];
    const size_t kept = strnlen(gKataData.LastBlattName, kSheetNameLength);
    std::memcpy(name, gKataData.LastBlattName, kept);
    name[kept] = '\0';
    if (InputTextDlog(GetStr1(kTxtSheetPrompt), name, int(sizeof name)) != 1)
        return -1;
    std::snprintf(gKataData.LastBlattName, sizeof gKataData.LastBlattName, "%s", name);
    if (KataSheetToDigitizer(gKataData.LastBlattName) != 0)
        return -1;
    MessageDlogTxt(kTxtSheetTaken);
    return 0;
}
