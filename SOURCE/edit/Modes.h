// The interaction-mode record: the output target and the print-preview
// flag that drawing reads, and the table of operating modes with the
// current one and the mode a temporary mode returns to.
#pragma once

#include "SOURCE/edit/OpMode.h"

#include <array>
#include <memory>

inline constexpr int HcDev = 0; // the hard-copy device of a print job

// A slot of the mode table owns its mode, except the element types' input
// modes, which their type descriptors own (StoreElementOpMode).
struct OpModeSlotDeleter {
    bool Owns = true;
    OpModeSlotDeleter() = default;
    explicit OpModeSlotDeleter(bool owns) : Owns(owns) {}
    // Any mode made with make_unique goes into a slot as owned.
    template <class U>
    OpModeSlotDeleter(const std::default_delete<U>&) // NOLINT: implicit on purpose
    {
    }
    void operator()(COpMode* mode) const
    {
        if (Owns)
            delete mode;
    }
};
using OpModeSlot = std::unique_ptr<COpMode, OpModeSlotDeleter>;

struct Modes {
    int OutDev = 1;      // 1 the screen, HcDev while a print job draws
    int OptnPreview = 0; // 1 while the print preview is shown
    // The mode objects by number (null: no mode of that number), the
    // number of the current one and the current mode object (which a
    // running background calculation may keep apart from the number).
    std::array<OpModeSlot, MaxOpModes + 1> OpModes;
    int CurOpMode = d_None;
    COpMode* CurMode = nullptr;
    // The mode a temporary mode returns to; -1 while none is active.
    int PrevOpMode = -1;
};
extern Modes gModes;

// The input-gesture code of the last press of an input mode (1: with
// shift or the second button, else 0); the table editor reads it when the
// new record arrives. Switching modes clears it.
extern int gInputGesture;

// Puts a type descriptor's input mode into the table at its number without
// taking it over.
void StoreElementOpMode(int no, COpMode* mode);
// Deletes every mode object of the table; no mode is current afterwards.
void DeleteOpModes();
// Deletes the program's own modes (0 and the numbers above the element
// types) and lets the element types' modes go; the table stays.
void DeleteOwnOpModes();
// Builds the input menus with the element types' input modes and the
// program's own modes, and makes the standard mode current. 0, or -1 when
// the standard mode could not be made.
int CreateOpModes();
// 1 while a temporary mode is active.
inline int IsTempOpMode() { return gModes.PrevOpMode != -1 ? 1 : 0; }
// The mode object of a number; null outside the table or without one.
COpMode* OpModeAt(int no);
// The house-number step of the current mode when it is an input mode,
// else 1.
int CurHouseNoStep();

// A temporary switch (Control, Control+Shift, the middle button) that
// neither ends the old mode nor starts the new one; the end restores the
// remembered mode. PushOpMode and PopOpMode are the names the window
// layer's key and button handling calls them by.
void BeginTempOpMode(int mode);
void EndTempOpMode();
inline void PushOpMode(int mode) { BeginTempOpMode(mode); }
inline void PopOpMode() { EndTempOpMode(); }
// Ends the measure mode's display (the shell, before window events).
void EndMeasureDisplay();
// The digitizer's poll: traced, 0.
int MouseStub(long, long);
// 1 for the modes that take every mouse button (0, 8, 20, 131, 136, 158).
int TakesAllButtons(int mode);
