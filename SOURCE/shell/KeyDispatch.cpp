// The shared handling of create, command and key events (AllWinEvents)
// and the keyboard dispatch: keys for a selected drawing object, the
// calculation key, the zoom and pan keys with control, Escape back to the
// standard mode and everything else to the table editor.
#include "SOURCE/shell/TaskWinEvents.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcStart.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/ViewCommands.h"
#include "SOURCE/watch/WatchFolder.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"

#include <algorithm>
#include <array>

int gLastObjKey = 0;

namespace {

constexpr short kKeyCalc = 338;      // F8: the steady-state calculation
constexpr short kKeyZoomIn = 317;
constexpr short kKeyPanDown = K_DOWN; // 302: half a window, direction 1
constexpr short kKeyPanUp = K_UP;     // 301: direction 2
constexpr short kKeyPanRight = K_WRIGHT; // 314: direction 3
constexpr short kKeyPanLeft = K_WLEFT;   // 313: direction 4
constexpr int kSetStandardMode = 146;    // SetOpMode takes it as the standard mode
constexpr COLOR kWhite = COLOR_WHITE;

// Keys a selected drawing object takes.
constexpr std::array<short, 11> kObjectKeys{'+', '-', 301, 302, 303, 304, 305, 306, 307, 308, 332};

unsigned long WinNo(WINDOW win)
{
    return reinterpret_cast<unsigned long>(win);
}

// The selected free drawing object that the standard mode found last, or
// null.
CKyxDrawObj* SelectedDrawingObj()
{
    if (!IsSingleSelect())
        return nullptr;
    CCoreGraficObj* found = GetLastFoundObj();
    if (!found || !found->Manager() || !found->Manager()->Desc() || !found->Manager()->Desc()->IsDrawingObj())
        return nullptr;
    return dynamic_cast<CKyxDrawObj*>(found);
}

void ObjectKey(CKyxDrawObj* obj, short key)
{
    CHandleLock lock;
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end()) {
        gLastObjKey = key;
        obj->UnmarkSelected(0);
        obj->ChangeAttrib(key);
        if (gModes.CurOpMode != POLYINPUT_MODE)
            obj->MarkSelected();
    }
    if (key == K_ENTER || key == K_ESC) {
        gNetzMngr->SelectAll(1, 0, 1, 0);
        SetLastFoundObj(nullptr);
        UpdateMenu();
    }
}

// The zoom and pan keys with control held; true when the key was one.
bool ControlKey(short key)
{
    switch (key) {
    case kKeyPanDown: PanViewCmd(1); return true;
    case kKeyPanUp: PanViewCmd(2); return true;
    case kKeyPanRight: PanViewCmd(3); return true;
    case kKeyPanLeft: PanViewCmd(4); return true;
    case '+':
    case kKeyZoomIn: ZoomInStep(); return true;
    case '-': ZoomOutStep(); return true;
    case '#': ZoomToBorder(1); return true;
    default: return false;
    }
}

// The table editor takes the key; the dispatch ends without its closing
// trace line.
bool EditorKey(EVENT* ev)
{
    if (GetCurEdiWin())
        EdiWinCharEvent(ev);
    return false;
}

} // namespace

bool KeyDispatch(WINDOW, EVENT* ev)
{
    const short key = ev->v.chr.ch;
    TraceMsg(1, "KeyDispatch: key %d, shift %d, control %d\n", int(key), int(ev->v.chr.shift),
             int(ev->v.chr.control));
    if (!IsNetworkOpen())
        return EditorKey(ev);
    if (gModes.CurOpMode == POLYINPUT_MODE && key == K_ENTER && FinishPolygon() == 0)
        return true;
    if (CKyxDrawObj* obj = SelectedDrawingObj()) {
        ObjectKey(obj, key);
        return true;
    }
    if (key == kKeyCalc) {
        CHandleLock lock;
        CMenuFlagsScope flags(ev->v.chr.shift, ev->v.chr.control);
        (void)CalcStartLocked(); // a start that fails has said why
    }
    if (ev->v.chr.control && ControlKey(key))
        return false;
    if (key == K_ESC && gModes.CurOpMode != d_None) {
        SetOpMode(kSetStandardMode);
        return true;
    }
    return EditorKey(ev);
}

long AllWinEvents(WINDOW win, EVENT* ev)
{
    if (IsApplBusy())
        return 0;
    const bool traced = ev->type != E_MOUSE_MOVE;
    if (traced)
        TraceMsg(1, "\n   -> AllWinEvents = %s, win = %lx\n", TaskWinEventName(int(ev->type)), WinNo(win));
    if (gModes.CurOpMode != d_None)
        ResetMeasureMode();
    switch (ev->type) {
    case E_CREATE:
        xvt_dwin_clear(win, kWhite);
        break;
    case E_COMMAND:
        ClearDirNotReachableWarned();
        OnMenuCommand(win, ev);
        break;
    case E_CHAR:
        ClearDirNotReachableWarned();
        if (!KeyDispatch(win, ev))
            return 0;
        break;
    default:
        break;
    }
    if (ev->type == E_COMMAND || ev->type == E_CREATE)
        StartWatchFolderTimer();
    if (traced)
        TraceMsg(1, "   <- AllWinEvents = %s, win = %lx\n\n\n", TaskWinEventName(int(ev->type)), WinNo(win));
    return 0;
}
