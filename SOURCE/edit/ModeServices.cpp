// The interaction modes' answers to the task window's dispatch.
#include "SOURCE/edit/ModeServices.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"

namespace {

CCoreGraficObj* sLastFoundObj = nullptr;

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

bool IsSingleSelect()
{
    if (!IsNetworkOpen())
        return false;
    int32_t selected = 0;
    for (const CKyxObjArr* mngr : gNetzMngr->mObjects)
        if (mngr)
            selected += mngr->SelectCount();
    return selected == 1;
}

CCoreGraficObj* GetLastFoundObj()
{
    return sLastFoundObj;
}

void SetLastFoundObj(CCoreGraficObj* obj)
{
    sLastFoundObj = obj;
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
    return 1;
}

namespace {

int sgScreenDragState = 0;

} // namespace

void SetScreenDragState(int n)
{
    sgScreenDragState = n <= 0 ? 0 : (n == 1 ? 1 : 100);
}

int ScreenDragState()
{
    return sgScreenDragState;
}
