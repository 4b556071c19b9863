// The layer window (window type 16): the layers of the open network in an
// owner-drawn list with the visible and active columns, switched at once
// in the network's project map, a filter of the titles and the window
// commands on the right button.
#include "SOURCE/elemdlg/LayerWindow.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/MatchesLayer.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elemdlg/LayerEditList.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/elemdlg/LayerProps.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/OwnerLists.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/CtlLayout.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/WinPlace.h"
#include "SOURCE/views/ZoomToMatches.h"
#include "SOURCE/views/WindowMenu.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/CtlColors.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kListId = 100;
constexpr int kFilterId = 101;
constexpr int kLabelId = 102;
constexpr int kLabelText = 3955;
constexpr int kLayerDialogCommand = 20002;
// Two check columns of 19 pixels.
constexpr int kTwoColumns = -1;
constexpr int kActiveColumn = 1;
constexpr int kBackgroundUIColor = 3;
constexpr int kLabelUIColor = 0;
// The layer is not visible; no object of the layer was found.
constexpr int kInvisibleText = 3734;
constexpr int kNoObjectsText = 1946;
// "Move %d selected objects to the layer \"%s\"?"
constexpr int kDropText = 3832;

std::string& LastFilter()
{
    static std::string filter;
    return filter;
}

std::string UpperText(WINDOW ctl)
{
    std::string s = ctl != NULL_WIN ? CtlText(ctl) : std::string();
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The managers whose selected objects a drop moves: graphic objects with
// a LAYER column in their table.
bool TakesLayer(CKyxObjArr* mngr)
{
    const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    if (!desc || !desc->HasObjects() || !mngr->HasDB())
        return false;
    CDbObj* db = mngr->DB();
    return db && db->FldNo("LAYER") > 0;
}

template <typename Fn>
void ForSelected(Fn fn)
{
    for (uint16_t m = 1; gNetzMngr && m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* mngr = gNetzMngr->Obj(m);
        if (!TakesLayer(mngr))
            continue;
        for (int32_t n = 1; n <= mngr->Count(); ++n)
            if (auto* obj = dynamic_cast<CDrawGraficObj*>(mngr->GetObj(n)); obj && obj->Selected())
                fn(*mngr, n, *obj);
    }
}

int SelectedCount()
{
    int count = 0;
    ForSelected([&count](CKyxObjArr&, int32_t, CDrawGraficObj&) { ++count; });
    return count;
}

// Writes the layer key into the LAYER field of every selected object and
// lets it take its record over; false after a record that was not written.
bool MoveSelectedTo(int key)
{
    bool ok = true;
    ForSelected([&](CKyxObjArr& mngr, int32_t n, CDrawGraficObj& obj) {
        CDbObj* db = mngr.DB();
        if (!ok || db->ReadRec(n - 1) != 0)
            return;
        db->PutDouble(db->FldNo("LAYER"), double(key));
        if (db->Flush() < 0) {
            ok = false;
            return;
        }
        if (auto* withDb = dynamic_cast<CGraficObjwDB*>(&obj))
            withDb->RecordChanged(0);
    });
    return ok;
}

} // namespace

CLayerWin::CLayerWin() : CKyxChildWin(0, W_DOC, 0, 0) {}

WINDOW CLayerWin::List() const
{
    return mWin == NULL_WIN ? NULL_WIN : xvt_win_get_ctl(mWin, kListId);
}

void CLayerWin::Layout(int create)
{
    RCT c{};
    xvt_vobj_get_client_rect(mWin, &c);
    char none[1] = "";
    char label[256];
    std::snprintf(label, sizeof label, "%s", GetStr1(kLabelText));
    const RCT list{c.top + 2, c.left + 2, c.bottom - 21, c.right - 2};
    const RCT text{c.bottom - 17, c.left + 2, c.bottom - 2, 35};
    const RCT edit{c.bottom - 19, 35, c.bottom - 2, c.right};
    if (CreateOrMoveCtl(create, WC_LBOX, list, none, mWin, kit::CTL_FLAG_OWNER_DRAWN, 0, kListId) != 0) {
        AssertFailed("xvt_ctl_create(WC_LBOX, &listRct, \"\", win, 0, 0, LIST_BOX_CONTROL_ID)", "KyxLayWn", __LINE__);
        return;
    }
    (void)CreateOrMoveCtl(create, WC_TEXT, text, label, mWin, 0, 0, kLabelId);
    (void)CreateOrMoveCtl(create, WC_EDIT, edit, none, mWin, 0, 0, kFilterId);
    if (create) {
        kit::SetListMultiSel(List(), true);
        SetCtlFontSansSerif8(mWin);
        // Light grey behind black text, as the window's own background.
        for (int id : {kListId, kFilterId, kLabelId}) {
            const WINDOW ctl = xvt_win_get_ctl(mWin, id);
            (void)kit::SetCtlColor(ctl, kit::CTL_COLOR_BACK, COLOR(GetUIColor(kBackgroundUIColor)));
            (void)kit::SetCtlColor(ctl, kit::CTL_COLOR_FIELD, COLOR(GetUIColor(kBackgroundUIColor)));
            (void)kit::SetCtlColor(ctl, kit::CTL_COLOR_TEXT, COLOR(GetUIColor(kLabelUIColor)));
        }
    }
}

void CLayerWin::ApplyFilter(int always)
{
    const std::string text = UpperText(xvt_win_get_ctl(mWin, kFilterId));
    if (!always && text == LastFilter())
        return;
    RebuildEditList(text.c_str(), 1);
    FillLayerList(List(), nullptr, 1);
    LastFilter() = text;
}

void CLayerWin::ColumnClicked(int row, int column)
{
    mBusy = 1;
    if (ToggleLayerColumn(List(), row, column, 1) == 0 && WriteBackEditList(1, 1) == 0) {
        (void)ApplyProjectList(nullptr);
        // An inactive layer leaves the calculation: the network changed.
        if (column == kActiveColumn)
            (void)SetNetChangedState(1);
    }
    mBusy = 0;
}

int CLayerWin::EditLayerRow(int row)
{
    CProjectRec* rec = GetCurLayerEditRec(GetOwnerListValue(List(), row), 1);
    if (!rec)
        return 0;
    if (IsCtrlDown()) {
        // The objects of the layer (with Alt those of its sub-layers too)
        // are selected, with Shift added to the selection, and shown.
        if (!(rec->LoadFlags() & PRJ_VISIBLE)) {
            MessageDlogTxt(kInvisibleText);
            return 0;
        }
        CMatchesLayer matcher(rec->mID, IsAltDown());
        if (ZoomToMatches(matcher, IsShiftDown(), ZOOMMATCH_SKIP_DELETED) == 0)
            MessageDlogTxt(kNoObjectsText);
        return 0;
    }
    // The parent list of the properties offers the network's layers now.
    if (const CProjectMap* map = LayerMapOf(1))
        LayerWorkMap() = *map;
    return EditLayerProperties(*rec);
}

long CLayerWin::EventHandler(EVENT* ev, WINDOW win)
{
    const long rc = CKyxChildWin::EventHandler(ev, win);
    switch (ev->type) {
    case E_CREATE:
        Layout(1);
        ApplyFilter(1);
        break;
    case E_SIZE: Layout(0); break;
    case E_CONTROL:
        if (ev->v.ctl.id == kFilterId) {
            ApplyFilter(0);
        } else if (ev->v.ctl.id == kListId) {
            int row = -1, column = -1;
            if (LayerRowHitTest(List(), kTwoColumns, &row, &column)) {
                ColumnClicked(row, column);
            } else if (ev->v.ctl.ci.v.lbox.dbl_click && row >= 0) {
                SetDlgPosFromEvent(mWin, ev);
                if (EditLayerRow(row) == 1 && WriteBackEditList(1, 1) == 0)
                    (void)ApplyProjectList(nullptr);
            }
        }
        break;
    default: break;
    }
    return rc;
}

int CLayerWin::MouseDown(const CWorldPoint&, EVENT* ev)
{
    if (PressedButton() != MOUSE_BUTTON_SECONDARY + 1)
        return 0;
    mButton = 0;
    xvt_win_release_pointer();
    MENU_ITEM* items = nullptr;
    (void)PopupMenuAddCommand(items, kLayerDialogCommand);
    (void)PopupMenuAddItem(items, nullptr);
    for (int command : PANEL_WINDOW_COMMANDS)
        (void)PopupMenuAddCommand(items, command);
    PopupMenuAtMouse(mWin, ev, items);
    return -1;
}

void CLayerWin::Paint(EVENT*)
{
    if (mWin == NULL_WIN)
        return;
    xvt_dwin_clear(mWin, COLOR(GetUIColor(kBackgroundUIColor)));
    if (WINDOW list = List())
        xvt_dwin_invalidate_rect(list, nullptr);
}

int CLayerWin::Refresh()
{
    if (mBusy || mWin == NULL_WIN)
        return 0;
    WINDOW list = List();
    const int top = kit::ListTopIndex(list);
    if (!IsNetworkOpen()) {
        xvt_list_clear(list);
        LayerEditList(1).clear();
    } else {
        RebuildEditList(LastFilter().c_str(), 1);
        FillLayerList(list, nullptr, 1);
    }
    Invalidate();
    if (top < xvt_list_count_all(list))
        kit::SetListTopIndex(list, top);
    return 0;
}

void CLayerWin::EndDropFeedback()
{
    if (mDropRow >= 0 && List() != NULL_WIN)
        DrawDropMarker(List(), mDropRow);
    mDropRow = -1;
}

int CLayerWin::MoveObjTo(void* obj, WINDOW, PNT where, int commit)
{
    WINDOW list = List();
    if (!obj || list == NULL_WIN || !IsNetworkOpen()) {
        EndDropFeedback();
        return 0;
    }
    xvt_vobj_translate_points(mWin, list, &where, 1);
    int row = -1;
    const CLayerEditItem* layer = LayerRowAtPoint(list, where, &row);
    if (!layer) {
        EndDropFeedback();
        return 0;
    }
    gNoEdiUpdate = 1;
    const int count = SelectedCount();
    int result = 0;
    if (!commit) {
        if (count > 0) {
            if (row != mDropRow) {
                EndDropFeedback();
                DrawDropMarker(list, row);
                mDropRow = row;
            }
            result = 1;
        } else {
            EndDropFeedback();
        }
    } else {
        EndDropFeedback();
        const CProjectRec* rec = GetCurLayerEditRec(layer->Key, 1);
        if (count > 0 && rec && AskOkCancel(GetStr1(kDropText), count, rec->mTitle) == 1) {
            if (!MoveSelectedTo(layer->Key))
                TraceMsg(0, "CLayerWin: a record of a dropped object was not written\n");
            MarkNetChanged();
        }
    }
    gNoEdiUpdate = 0;
    if (commit)
        UpdateAllEdiWins(1);
    return result;
}

int UpdateLayerWin()
{
    auto* win = static_cast<CLayerWin*>(gSubWinMgr.GetSub(LAYERWIN));
    if (!win) {
        TraceMsg(1, "UpdateLayerWin: no layer window open, nothing refreshed\n");
        return 0;
    }
    return win->Refresh();
}

int RefreshLayerWin()
{
    return UpdateLayerWin();
}

int LayerListRightButton(WINDOW target, PNT screen)
{
    auto* win = static_cast<CLayerWin*>(gSubWinMgr.GetSub(LAYERWIN));
    if (!win || win->mWin == NULL_WIN || target == NULL_WIN || target != win->List())
        return 0;
    const auto screenWin = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    xvt_vobj_translate_points(screenWin, win->mWin, &screen, 1);
    EVENT ev{};
    ev.type = E_MOUSE_DOWN;
    ev.v.mouse.where = screen;
    ev.v.mouse.button = MOUSE_BUTTON_SECONDARY;
    xvt_win_dispatch_event(win->mWin, &ev);
    return 1;
}

void RegisterLayerWin()
{
    SetSubWinFactory(LAYERWIN, [](int) { return std::make_unique<CLayerWin>(); });
}
