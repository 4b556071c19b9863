// Hint requests, the hint timer and the tooltip: a request stores what to
// show and starts a 400 ms timer on the task window; its tick shows the
// text or the object's name and values in a tooltip of the kit.
#include "SOURCE/views/HintWindow.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/HintAnchor.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Pointer.h"
#include "platform/kit/Timer.h"
#include "platform/kit/ToolTip.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>

HintInfo gHintInfo;

namespace {

WINDOW TaskWin()
{
    return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

WINDOW ScreenWin()
{
    return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
}

PNT ToScreen(WINDOW win, PNT p)
{
    if (win != NULL_WIN && win != ScreenWin())
        xvt_vobj_translate_points(win, ScreenWin(), &p, 1);
    return p;
}

void StopHintTimer()
{
    if (gHintInfo.TimerID != -1)
        xvt_timer_destroy(gHintInfo.TimerID);
    gHintInfo.TimerID = -1;
}

void StartHintTimer()
{
    const long id = xvt_timer_create(TaskWin(), HINT_DELAY_MS);
    gHintInfo.TimerID = id == XVT_TIMER_ERROR ? -1 : id;
}

// Hints show only on the screen and while the user wants them.
bool HintsOff()
{
    return !gOptn.ShowToolTips || gModes.OutDev != 1;
}

bool SameObj(const CObjRef& ref, CCoreGraficObj* obj)
{
    if (!obj || ref.mTyp == 0)
        return false;
    CObjRef other;
    other.SetObj(obj);
    return ref == other;
}

// Free drawing objects and pictures give no object hints.
bool OffersHint(CCoreGraficObj* obj)
{
    const CKyxObjArr* mngr = obj->Manager();
    if (obj->MngrIndex() == PICMNGR)
        return false;
    return !(mngr && mngr->Desc() && mngr->Desc()->IsDrawingObj());
}

// The first object at the point, searched so that the object finder goes
// on afterwards as if no hint search had taken place.
CCoreGraficObj* FindHintObj(const CWorldPoint& pos)
{
    if (!gNetzMngr || !IsNetworkOpen())
        return nullptr;
    CHandleLock lock;
    gNetzMngr->PushObjSearch();
    DrwTxResetScale();
    CCoreGraficObj* obj = gNetzMngr->FindNextObj(pos, 0, 0);
    gNetzMngr->PopObjSearch();
    return obj;
}

// The window under the mouse belongs to the program: a kit window inside
// the task window.
bool MouseOverProgram()
{
    PNT where{};
    if (!kit::GetPointerScreenPos(&where))
        return false;
    const WINDOW under = kit::WindowAtScreenPoint(where);
    return under != NULL_WIN && xvt_vobj_is_valid(under) && kit::IsWindowWithin(under, TaskWin());
}

std::string WithoutTilde(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p)
        if (*p != '~')
            out += *p;
    return out;
}

} // namespace

void StartHint(WINDOW win, PNT pos, int textId, const PNT* anchor, const char* text, int hideCursor)
{
    StopHintTimer();
    if (HintsOff())
        return;
    gHintInfo.PendingTextId = textId;
    gHintInfo.PendingText.reset();
    if (text)
        gHintInfo.PendingText = std::string(text);
    if (textId != 0 && textId == gHintInfo.LastTextId)
        return; // the same hint stays
    if (text && gHintInfo.LastText && std::string(text).substr(0, HINT_LAST_TEXT_SIZE) == *gHintInfo.LastText)
        return;
    if (anchor) {
        gHintInfo.LastHintLoc = ToScreen(win, *anchor);
        gHintInfo.LastHintLocSet = 1;
    }
    gHintInfo.PendingObj = CObjRef();
    gHintInfo.ShownObj = CObjRef();
    gHintInfo.Pos = ToScreen(win, pos);
    gHintInfo.HideCursor = hideCursor;
    StartHintTimer();
}

void StartHintId(WINDOW win, PNT pos, int textId)
{
    StartHint(win, pos, textId, nullptr, nullptr, 0);
}

void StartHintIdAt(WINDOW win, PNT pos, int textId, PNT anchor)
{
    StartHint(win, pos, textId, &anchor, nullptr, 0);
}

void StartHintText(PNT pos, const char* text, int hideCursor)
{
    StartHint(ScreenWin(), pos, 0, nullptr, text, hideCursor);
}

void StartObjectHint(WINDOW win, const CWorldPoint& pos, PNT kitPos)
{
    StopHintTimer();
    if (HintsOff())
        return;
    CCoreGraficObj* obj = FindHintObj(pos);
    gHintInfo.PendingTextId = 0;
    gHintInfo.PendingText.reset();
    gHintInfo.HideCursor = 0;
    if (!obj || !SameObj(gHintInfo.ShownObj, obj))
        CloseHintWindow();
    if (!obj || !OffersHint(obj))
        return;
    gHintInfo.Pos = ToScreen(win, kitPos);
    gHintInfo.PendingObj.SetObj(obj);
    StartHintTimer();
}

int ProcessHintTimer(long TimerId)
{
    if (TimerId == -1 || TimerId != gHintInfo.TimerID)
        return 0;
    StopHintTimer();
    gHintInfo.LastTextId = 0;
    TraceMsg(1, "ProcessHintTimer %ld\n", TimerId);
    const PNT* track = gHintInfo.LastHintLocSet ? &gHintInfo.LastHintLoc : nullptr;
    if (gHintInfo.PendingText) {
        const std::string text = std::move(*gHintInfo.PendingText);
        gHintInfo.PendingText.reset();
        gHintInfo.PendingTextId = 0;
        DrawHint(gHintInfo.Pos, text.c_str(), track, 0);
        gHintInfo.LastText = text.substr(0, HINT_LAST_TEXT_SIZE);
        return 1;
    }
    if (const int id = gHintInfo.PendingTextId) {
        gHintInfo.PendingTextId = 0;
        DrawHint(gHintInfo.Pos, WithoutTilde(GetStr1(id)).c_str(), track, 0);
        gHintInfo.LastTextId = id;
        return 1;
    }
    if (gHintInfo.PendingObj.mTyp != 0 && IsNetworkOpen() && !gApplState.NetBusy) {
        CHandleLock lock;
        CKyxDrawObj* obj = gHintInfo.PendingObj.GetObj(1);
        TraceMsg(1, "ProcessHintTimer %ld; The Obj = %08lx \n", TimerId, reinterpret_cast<unsigned long>(obj));
        if (obj)
            ShowObjectHint(gApplWin.GrafWin, gHintInfo.Pos, obj);
        else
            CloseHintWindow();
    }
    gHintInfo.PendingObj = CObjRef();
    return 1;
}

void ShowObjectHint(WINDOW win, PNT pos, CKyxDrawObj* obj)
{
    if (!obj) {
        AssertFailed("theObj", __FILE__, __LINE__);
        return;
    }
    if (kit::IsToolTipOpen(gHintInfo.ToolTip) && SameObj(gHintInfo.ShownObj, obj))
        return;
    if (!OffersHint(obj))
        return;
    char text[HINT_TEXT_SIZE] = {};
    char name[256] = {};
    std::snprintf(text, sizeof text, "%s\n", obj->GetName(name));
    const size_t used = std::strlen(text);
    ObjectValuesText(obj, text + used, int(sizeof text - used));
    gHintInfo.ShownObj.SetObj(obj);
    const PNT anchor = ToScreen(win, HintAnchorKit(obj, win, pos));
    DrawHint(pos, text, &anchor, 0);
}

void DrawHint(PNT pos, const char* text, const PNT* anchor, int force)
{
    if (gModalBoxShown)
        return;
    // The kit cannot tell which top window has the focus; a mouse over a
    // window of the program stands for the program being in front.
    if (!force && !MouseOverProgram())
        return;
    if (gHintInfo.ToolTip != 0)
        kit::CloseToolTip(gHintInfo.ToolTip);
    gHintInfo.ToolTip = 0;
    std::string shown(text ? text : "");
    if (shown.size() >= size_t(HINT_TEXT_SIZE))
        shown.resize(HINT_TEXT_SIZE - 1);
    EraseRubberCross();
    gHintInfo.LastHintLoc = anchor ? *anchor : pos;
    // The pointer comes back when the hint closes.
    if (gHintInfo.HideCursor)
        kit::ShowPointer(false);
    gHintInfo.ToolTip = kit::OpenToolTip(shown, gHintInfo.LastHintLoc, gToolTipFix == 0, HINT_MAX_TIP_WIDTH);
    TraceMsg(1, "\n### DrawHint %d, hwnd = %08lx, Text =\n%s\n###\n\n", force, gHintInfo.ToolTip, shown.c_str());
    if (gHintInfo.ToolTip == 0)
        return;
    RCT client{};
    xvt_vobj_get_client_rect(TaskWin(), &client);
    TraceMsg(1, "ti.rect left = %d, top = %d, right = %d, bottom = %d\n", client.left, client.top, client.right,
             client.bottom);
    TraceMsg(1, "gHintInfo.LastHintLoc h = %d, v = %d\n", gHintInfo.LastHintLoc.h, gHintInfo.LastHintLoc.v);
}

void CloseHintWindow()
{
    if (gHintInfo.ToolTip != 0 && kit::IsToolTipOpen(gHintInfo.ToolTip))
        kit::CloseToolTip(gHintInfo.ToolTip);
    StopHintTimer();
    gHintInfo = HintInfo{};
    kit::ShowPointer(true);
}

int ShowToolTipsOption()
{
    return gOptn.ShowToolTips;
}

int ToggleShowToolTips()
{
    gOptn.ShowToolTips = gOptn.ShowToolTips ? 0 : 1;
    return gOptn.ShowToolTips;
}
