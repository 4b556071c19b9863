// Switching the operating mode: the checks of the new number, one-shot
// action modes that return to the previous mode, starting and ending
// modes, and the temporary modes of the Control, Shift and middle-button
// gestures.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/Digitizer.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/ToolWin.h"
#include "platform/kit/Draw.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kPreviewZoomMode = 140;
constexpr int kCalcMode = 139;
constexpr int kOpenFileMode = 153;
constexpr int kStandardMode2 = 146;
constexpr int kPanMode = 135;

void ShowModeCursor(const COpMode* mode)
{
    if (mode && gApplWin.GrafWin)
        xvt_win_set_cursor(gApplWin.GrafWin, mode->Cursor());
}

void MakeCurrent(int no)
{
    const int old = gModes.CurOpMode;
    gModes.CurOpMode = no;
    gModes.CurMode = OpModeAt(no);
    ShowModeCursor(gModes.CurMode);
    SwitchToolModeButtons(no, old);
}

// The number names an existing mode; otherwise an internal error.
bool CheckModeNo(int no)
{
    if (no < 0 || no > MaxOpModes) {
        InternalError("NewOpMode >= 0 && NewOpMode <= MaxOpModes", no, __FILE__, __LINE__);
        return false;
    }
    if (!OpModeAt(no)) {
        InternalError("gModes.OpModes[NewOpMode]", no, __FILE__, __LINE__);
        return false;
    }
    return true;
}

void UpdateAfterSwitch()
{
    if (gApplWin.GrafWin)
        xvt_dwin_update(gApplWin.GrafWin);
    UpdateMenu();
}

// A one-shot mode performs its action with its tool button pressed; the
// previous mode stays current, its button pressed again, unless the action
// switched modes itself. A calculation that went on in the background
// (the dispatch cleared gCalcSynchronous) keeps the calculation mode
// current while it runs.
void RunOneShot(int oldNo, COpMode* oldMode, int newNo, COpMode* mode)
{
    SwitchToolModeButtons(newNo, oldNo);
    const int started = mode->StartMode(); // the action reports its own failures
    if (newNo == kCalcMode && !gCalcSynchronous && started == 0) {
        if (oldMode)
            oldMode->EndMode();
        gModes.CurMode = mode;
    } else if (gModes.CurOpMode == newNo) {
        mode->EndMode();
        gModes.CurOpMode = oldNo;
        SwitchToolModeButtons(oldNo, newNo);
    } else if (oldMode) {
        oldMode->EndMode();
    }
    UpdateAfterSwitch();
}

} // namespace

void SetOpMode(int NewOpMode)
{
    const int oldNo = gModes.CurOpMode;
    if (NewOpMode == kPreviewZoomMode && !gModes.OptnPreview)
        return;
    if (!IsNetworkOpen() && NewOpMode != d_None && NewOpMode != kOpenFileMode) {
        TraceMsg(1, "SetOpMode %d: refused without an open network\n", NewOpMode);
        return;
    }
    if (NewOpMode == kStandardMode2)
        NewOpMode = d_None;
    if (!CheckModeNo(NewOpMode))
        return;
    COpMode* oldMode = gModes.CurMode;
    COpMode* mode = OpModeAt(NewOpMode);
    gModes.CurOpMode = NewOpMode;
    // The calculation mode acts once while calculations run synchronously,
    // which they do since start-up.
    if ((mode->mFlags & OPMODE_ONESHOT) || (NewOpMode == kCalcMode && gCalcSynchronous)) {
        RunOneShot(oldNo, oldMode, NewOpMode, mode);
        return;
    }
    if (oldMode)
        oldMode->EndMode();
    if (mode->StartMode() != 0) {
        if (NewOpMode == d_None) {
            AssertFailed("NewOpMode != d_None", __FILE__, __LINE__);
        } else {
            TraceMsg(0, "OpModess[%d]->StartMode failed\n", NewOpMode);
            NewOpMode = d_None;
            mode = OpModeAt(d_None);
            gModes.CurOpMode = d_None;
            if (mode && mode->StartMode() != 0)
                AssertFailed("NewOpMode != d_None", __FILE__, __LINE__);
        }
    }
    gModes.CurMode = mode;
    SwitchToolModeButtons(gModes.CurOpMode, oldNo);
    gInputGesture = 0;
    StatusBarDefault();
    UpdateMenu();
    gApplState.HelpContext = mode ? mode->HelpId() : 0;
    TraceMsg(1, "SetOpMode %d: mode %d was current\n", NewOpMode, oldNo);
    TraceMsg(1, "Trace %3d, %s, %d\n", 1, __FILE__, __LINE__);
    DigiFollowOpMode(NewOpMode);
}

void BeginTempOpMode(int mode)
{
    if (!OpModeAt(mode) || gModes.CurOpMode == mode)
        return;
    if (gModes.CurMode && gModes.CurMode->PressedButton())
        return;
    EndTempOpMode();
    EndMeasureDisplay();
    if (gModes.CurOpMode == mode)
        return;
    gModes.PrevOpMode = gModes.CurOpMode;
    MakeCurrent(mode);
    TraceMsg(1, "BeginTempOpMode: mode %d for mode %d\n", mode, gModes.PrevOpMode);
}

void EndTempOpMode()
{
    if (gModes.PrevOpMode == -1)
        return;
    if (gModes.CurMode && gModes.CurMode->PressedButton() && gModes.CurOpMode != kPanMode)
        return;
    const int back = gModes.PrevOpMode;
    gModes.PrevOpMode = -1;
    MakeCurrent(back);
    xvt_win_release_pointer();
    TraceMsg(1, "EndTempOpMode: mode %d is current again\n", back);
}

void EndMeasureDisplay()
{
    constexpr int kMeasureMode = 161;
    if (COpMode* measure = OpModeAt(kMeasureMode))
        measure->EndMode();
}

int MouseStub(long, long)
{
    TraceMsg(0, "Mouse Called\n");
    return 0;
}

int TakesAllButtons(int mode)
{
    static constexpr std::array kAllButtonModes{0, 8, 20, 131, 136, 158};
    return std::find(kAllButtonModes.begin(), kAllButtonModes.end(), mode) != kAllButtonModes.end() ? 1 : 0;
}
