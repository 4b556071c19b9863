// The interaction-mode record, as far as drawing reads it so far: the
// output target and the print-preview flag; and the table of operating
// modes with the number of the current one.
#pragma once

#include "SOURCE/edit/OpMode.h"

#include <array>
#include <memory>

inline constexpr int HcDev = 0; // the hard-copy device of a print job

struct Modes {
    int OutDev = 1;      // 1 the screen, HcDev while a print job draws
    int OptnPreview = 0; // 1 while the print preview is shown
    // The mode objects by number (null: no mode of that number) and the
    // number of the current one.
    std::array<std::unique_ptr<COpMode>, MaxOpModes + 1> OpModes;
    int CurOpMode = d_None;
    // The mode a temporary mode returns to; -1 while none is active.
    int PrevOpMode = -1;
};
extern Modes gModes;

// Deletes every mode object of the table; no mode is current afterwards.
void DeleteOpModes();
// Builds the input menus with the element types' input modes and the
// program's own modes, and makes the standard mode current. 0, or -1 when
// no mode was made (not built yet: the trace file says so).
int CreateOpModes();
// 1 while a temporary mode is active.
inline int IsTempOpMode() { return gModes.PrevOpMode != -1 ? 1 : 0; }
// The house-number step of the current mode when it is an input mode,
// else 1.
int CurHouseNoStep();
// Ends an active temporary mode: the remembered mode is current again and
// the pointer is released. Nothing while no temporary mode is active.
void PopOpMode();
