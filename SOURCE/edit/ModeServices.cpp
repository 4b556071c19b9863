// The interaction modes' answers to the task window's dispatch.
#include "SOURCE/edit/ModeServices.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/ClipFormat.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/kit/Clipboard.h"

namespace {

COpMode* CurMode()
{
    const int cur = gModes.CurOpMode;
    return cur >= 0 && cur <= MaxOpModes ? gModes.OpModes[size_t(cur)].get() : nullptr;
}

} // namespace

int FinishPolygon()
{
    if (gModes.CurOpMode != POLYINPUT_MODE)
        return -1;
    TraceMsg(0, "FinishPolygon: the polygon input is not available yet\n");
    return -1;
}

void ResetMeasureMode() {}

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

int CurModeMouseHandler(WINDOW win, EVENT* ev)
{
    COpMode* mode = gModes.CurMode;
    return mode ? mode->MouseHandler(win, ev) : 0;
}

int PasteDisabled(int)
{
    return IsNetworkOpen() && xvt_cb_has_format(kClipFormatName) ? 0 : 1;
}

void SetScreenDragState(int n)
{
    SetIsSelect(n);
}

int ScreenDragState()
{
    return GetIsSelect();
}
