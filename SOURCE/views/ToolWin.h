// The tool bar (window type 4): a row of buttons, most of which switch the
// operating mode, with room for the filter field and the simulation
// controls. So far it finds the button under a point and its hint text;
// drawing and pressing the buttons come with the tool bar's window.
#pragma once

#include "SOURCE/views/SubWinMgr.h"

#include <span>

// Button table entries besides mode numbers.
inline constexpr int TOOL_SEPARATOR = -1;
inline constexpr int TOOL_SIM_START = 800;
inline constexpr int TOOL_SIM_SPACE = 801;
inline constexpr int TOOL_SIM_STOP = 802;
inline constexpr int TOOL_FILTER = 901;
inline constexpr int TOOL_LABEL = 902;
inline constexpr int TOOL_SPECIAL = 904;

// The button table in use.
extern std::span<const int> gToolTable;

class CToolWin : public CKyxChildWin {
public:
    int WinType() const override { return TOOLWIN; }
    // The table position of the button under `point` (kit coordinates of
    // the window), or -1.
    int ToolHitTest(PNT point) const;
    // The hint text number of the button under `point`: a mode button's
    // mode hint, text 1966 for the filter field and its label, else 0.
    int ToolHint(PNT point) const;
};
