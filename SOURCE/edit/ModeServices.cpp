// The interaction modes' answers to the task window's dispatch.
#include "SOURCE/edit/ModeServices.h"

#include "SOURCE/edit/ClipFormat.h"
#include "SOURCE/edit/EditCmds.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Clipboard.h"

int16_t gCurInputTyp = 0;

namespace {

COpMode* CurMode()
{
    const int cur = gModes.CurOpMode;
    return cur >= 0 && cur <= MaxOpModes ? gModes.OpModes[size_t(cur)].get() : nullptr;
}

} // namespace

int FinishPolygon()
{
    auto* poly = dynamic_cast<CPolyInputMode*>(gModes.CurOpMode == POLYINPUT_MODE ? CurMode() : nullptr);
    if (!poly)
        return -1;
    // The closing writes the polygon's record and points: the network's
    // handles stay locked meanwhile.
    LockHandles(1);
    const int result = poly->FinishPolygon();
    UnLockHandles(1);
    return result;
}

void ResetMeasureMode()
{
    if (auto* measure = dynamic_cast<CMeasureMode*>(gModes.OpModes[MEASURE_MODE].get())) {
        measure->RestoreBackground();
        measure->mMeasuring = 0;
    }
}

const char* GetCurModeTitle()
{
    return nullptr;
}

int CurModeHelpContext()
{
    const COpMode* mode = CurMode();
    return mode ? mode->HelpId() : 0;
}

bool CurModeTakesAllButtons()
{
    return TakesAllButtons(gModes.CurOpMode) != 0;
}

bool GetLastClickPnt(CWorldPoint* pnt)
{
    const COpMode* mode = gModes.CurMode;
    if (!mode || !pnt)
        return false;
    *pnt = mode->mClickPnt;
    return true;
}

int CurModeMouseHandler(WINDOW win, EVENT* ev)
{
    COpMode* mode = gModes.CurMode;
    return mode ? mode->MouseHandler(win, ev) : 0;
}

int PasteDisabled(int arg)
{
    if (IsNetworkOpen() && (xvt_cb_has_format(kClipFormatName) || ClipboardHoldsPicture()))
        return 0;
    // Without network objects to paste, a sub window in front (the table
    // editor, a text window) may paste its own clipboard contents.
    if (CKyxChildWin* top = gSubWinMgr.GetTopSub(0)) {
        const int answer = top->PasteDisabled(arg);
        if (answer >= 0)
            return answer;
    }
    return 1;
}

void SetScreenDragState(int n)
{
    SetIsSelect(n);
}

int ScreenDragState()
{
    return GetIsSelect();
}
