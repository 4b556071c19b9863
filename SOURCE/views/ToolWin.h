// The tool bar (window type 4): one row of picture buttons along the top of
// the task window, most of which switch the interaction mode, with room
// for the filter field (control 901) and the simulation controls. While
// the print preview is shown a shorter row replaces the normal one.
#pragma once

#include "SOURCE/views/SubWinMgr.h"

#include <span>

// Button table entries besides mode numbers.
inline constexpr int TOOL_SEPARATOR = -1;
inline constexpr int TOOL_SIM_START = 800; // simulation button, picture 141
inline constexpr int TOOL_SIM_SPACE = 801; // room for the simulation controls
inline constexpr int TOOL_SIM_STOP = 802;  // simulation button, picture 140
inline constexpr int TOOL_FILTER = 901;
inline constexpr int TOOL_LABEL = 902;
inline constexpr int TOOL_SPECIAL = 904;

// The filter field's control number.
inline constexpr int TOOL_FILTER_CTL = 901;

// The button table in use (normal or preview).
extern std::span<const int> gToolTable;

// How one button is drawn: the picture, the frame picture (0 none) and the
// drawing state (0 full colour, 1 normal, 2 light grey for disabled).
struct ToolButtonLook {
    int Picture = 0;
    int Frame = 0;
    int State = 1;
};

class CToolWin : public CKyxChildWin {
public:
    CToolWin();
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseMove(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    long EventHandler(EVENT* ev, WINDOW win) override;
    void Paint(EVENT* ev) override;
    int WinType() const override { return TOOLWIN; }

    // The table position of the button under `point` (kit coordinates of
    // the window), or -1 for a separator, a disabled button or no button.
    int ToolHitTest(PNT point) const;
    // The hint text number of the button under `point`: a mode button's
    // mode hint, text 1966 for the filter field and its label, else 0.
    int ToolHint(PNT point) const;
    // Draws the button at position i.
    void DrawToolButton(int i, int pressed, int hot);
    // Redraws the button of the old mode released and of the new one
    // pressed.
    void SwitchModeButtons(int newMode, int oldMode);

    int mPressed = -1; // the pressed position; -1 none
    int mHot = 0;      // the button under the mouse while none is held; 0 none
    int mShownPressed = 0;

private:
    void SizeControls(bool create);
    void ModeButtonUp(int mode, EVENT* ev);
};

// Chooses the table for the preview state and redraws the tool windows.
void ChangeToolWindow();
// 19 in the preview, else 42.
int ToolButtonCount();
// The entry at position i of the table in use; TOOL_SEPARATOR outside.
int ToolEntry(int i);
// The x of position i: non-separators 31 wide, separators 8.
int ToolButtonX(int i);
// Entry 800, 801 or 802.
int IsSimEntry(int i);
// A simulation entry, or 901, 902 or 904.
int IsSpecialEntry(int i);
// A mode button whose mode enters an element type the open network's
// medium does not offer.
int IsToolButtonDisabled(int i);
// The look of button i (pressed, hot); disabled also without a network,
// except mode 153.
ToolButtonLook ToolButtonLookOf(int i, int pressed, int hot);
// Keeps the mode buttons of the tool windows in step with a mode change.
void SwitchToolModeButtons(int newMode, int oldMode);
// Focus to the filter field, if it exists.
void FocusToolFilter();
// Enables the filter field of the window when a network is open.
void EnableToolFilter(WINDOW win);
// Menu predicate: 1 while MenuDisableIfNoNetwork disables the command or
// no tool window exists.
int ToolWinMenuDisabled(int command);
// Lets the sub-window manager create tool windows.
void RegisterToolWin();
