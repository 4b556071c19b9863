// The element dialog of network elements: opening it beside the object and
// the handler that applies, cancels and fills it.
#include "SOURCE/objects/KyxDrawObj.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/FldPages.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

int gDlgCatalogueSel = -1;

namespace {

constexpr const char* kSrc = "KYXDRWOB";
constexpr int kTxtLayerLocked = 3578;
constexpr int kCatalogueDlg = 513;
constexpr int kTxtNoCatalogueLine = 1568;
constexpr int kTextSize = 256;
// Distance between the object and its dialog.
constexpr int kDlgGap = 50;

// The element dialogs that are open, each with the object it works on, so
// that they close before the network's objects are freed. A window that
// went without its handler hearing of it (its number may be taken by
// another window since) no longer holds that object and is passed over.
struct EditDlgEntry {
    WINDOW Win;
    long Obj;
};

std::vector<EditDlgEntry>& OpenEditDlgs()
{
    static std::vector<EditDlgEntry> dlgs;
    return dlgs;
}

void ForgetEditDlg(WINDOW win)
{
    std::erase_if(OpenEditDlgs(), [win](const EditDlgEntry& d) { return d.Win == win; });
}

long EditDlgHandler(WINDOW win, EVENT* ev)
{
    auto* obj = reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(win));
    const long r = obj ? obj->EditDlgDispatch(win, ev) : 0;
    if (ev->type == E_DESTROY)
        ForgetEditDlg(win);
    return r;
}

void UpdateNetSelection()
{
    if (gNetzMngr)
        gNetzMngr->UpdateSelection();
}

} // namespace

int CKyxDrawObj::EditDlgNo(int /*which*/)
{
    return TypeTableOfMngr(MngrIndex(), nullptr) ? kCatalogueDlg : 0;
}

int CKyxDrawObj::OpenEditDlg()
{
    const int resNo = EditDlgNo(0);
    if (resNo == 0) {
        InternalError("EditDlgNo(0)", 0, kSrc, __LINE__);
        return 0;
    }
    xvt_app_process_pending_events();
    if (mLayerWord & LAYER_LOCKED) {
        MessageDlogTxt(kTxtLayerLocked);
        return 0;
    }
    // While the automatic tests run the dialog is modal, so that the answers
    // queued for it reach it when it goes idle and the next simulated input
    // waits until it is closed; a user works beside the open dialog.
    const int kind = gAutoTestRunning ? WD_MODAL : WD_MODELESS;
    // The click that opened the dialog ends its undo step before the modal
    // dialog takes its answers, as it does beside a modeless one: what the
    // dialog writes is a step of its own, and undoing the click leaves it.
    if (gAutoTestRunning)
        EndUndoStep(1);
    const WINDOW win = CreateResDlg(resNo, kind, EM_ALL, EditDlgHandler, reinterpret_cast<long>(this));
    if (win == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return -1;
    }
    if (xvt_vobj_is_valid(win))
        OpenEditDlgs().push_back({win, reinterpret_cast<long>(this)});
    return 0;
}

CKyxDrawObj::~CKyxDrawObj()
{
    // The handler must not reach the object any more: the window loses it
    // before it goes.
    const long self = reinterpret_cast<long>(this);
    std::vector<WINDOW> mine;
    for (const EditDlgEntry& d : OpenEditDlgs())
        if (d.Obj == self)
            mine.push_back(d.Win);
    for (const WINDOW win : mine) {
        ForgetEditDlg(win);
        if (xvt_vobj_is_valid(win) && xvt_vobj_get_data(win) == self) {
            xvt_vobj_set_data(win, 0);
            xvt_vobj_destroy(win);
        }
    }
}

void CloseAllEditDlgs()
{
    // Closed as cancelled: what was typed and not applied is dropped.
    while (!OpenEditDlgs().empty()) {
        const EditDlgEntry d = OpenEditDlgs().back();
        ForgetEditDlg(d.Win);
        if (!xvt_vobj_is_valid(d.Win) || xvt_vobj_get_data(d.Win) != d.Obj)
            continue;
        EVENT close = MakeEvent(E_CLOSE);
        xvt_win_dispatch_event(d.Win, &close);
        if (xvt_vobj_is_valid(d.Win))
            xvt_vobj_destroy(d.Win);
    }
}

void CKyxDrawObj::PlaceDialog(WINDOW win)
{
    RCT outer{};
    RCT inner{};
    xvt_vobj_get_outer_rect(win, &outer);
    xvt_vobj_get_client_rect(win, &inner);
    const int w = outer.right - outer.left;
    const int h = outer.bottom - outer.top;
    // The graphic window fills the task window's client area.
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    RCT client{};
    xvt_vobj_get_client_rect(task, &client);
    const int L = client.left;
    const int T = client.top;
    const int R = client.right;
    const int height = client.bottom - client.top;
    int r[4];
    DevRect(r);
    const int left = L + r[2] + w + kDlgGap < R ? L + r[2] + kDlgGap : L + r[0] - kDlgGap - w;
    const int top = T + (height - r[3]) - h / 2;
    // The outer rectangle is kept inside the task window; the kit moves
    // windows by their client rectangle.
    const int outerLeft = std::clamp(left, client.left, std::max(client.left, client.right - w));
    const int outerTop = std::clamp(top, client.top, std::max(client.top, client.bottom - h));
    // Frame left and right alike, the caption on top.
    const int frame = (w - (inner.right - inner.left)) / 2;
    const int caption = h - (inner.bottom - inner.top) - frame;
    RCT place{};
    place.left = outerLeft + frame;
    place.top = outerTop + caption;
    place.right = place.left + (inner.right - inner.left);
    place.bottom = place.top + (inner.bottom - inner.top);
    xvt_vobj_move(win, &place);
}

long CKyxDrawObj::ApplyDialog(WINDOW win, EVENT* ev, int close)
{
    if (Selected()) {
        UnmarkSelected(1);
        UpdateNetSelection();
    }
    Draw(1, 1);
    const int r = EditDlgEvent(win, ev);
    if (r == -1)
        return 0;
    if (HasDB()) {
        // The dialog's answer stands: a record that could not be written
        // has been reported to the user by the table engine (dbfer).
        UpdateRec(1);
        (void)FlushRec();
        ReadOwnRec();
        EdiRecordChanged(MngrIndex(), RecNo());
        gStyleMngr.UpdateObjStyles(this);
    }
    SetModified();
    Draw(0, 1);
    if (!Selected())
        MarkSelected();
    UpdateNetSelection();
    if (close)
        xvt_vobj_destroy(win);
    return r;
}

long CKyxDrawObj::EditDlgDispatch(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CONTROL && (ev->v.ctl.id == DLG_OK || ev->v.ctl.id == DLG_APPLY))
        return ApplyDialog(win, ev, ev->v.ctl.id == DLG_OK);
    if ((ev->type == E_CONTROL && ev->v.ctl.id == DLG_CANCEL) || ev->type == E_CLOSE) {
        const int r = EditDlgEvent(win, ev);
        xvt_vobj_destroy(win);
        return r;
    }
    if (ev->type == E_CREATE) {
        if (!HasDB() || gModes.CurOpMode != d_None) {
            if (gNetzMngr)
                gNetzMngr->SelectAll(1, 0, 0, 0);
            if (HasDB())
                HighLight();
            else if (!Selected())
                MarkSelected();
            UpdateNetSelection();
        }
        PlaceDialog(win);
    }
    return EditDlgEvent(win, ev);
}

int CKyxDrawObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    CTypeTableDef* cat = nullptr;
    CFldRef keyFld;
    WINDOW lbox = NULL_WIN;
    if (ev->type == E_CONTROL || ev->type == E_CREATE) {
        lbox = xvt_win_get_ctl(win, DLG_CATALOGUE);
        if (lbox && xvt_vobj_get_type(lbox) == WC_LBOX) {
            cat = TypeTableOfMngr(MngrIndex(), &keyFld);
            gDlgCatalogueSel = xvt_list_get_sel_index(lbox);
        } else {
            lbox = NULL_WIN;
        }
    }
    if (ev->type == E_CREATE) {
        FillEditDlg(win, cat, keyFld, lbox);
        return 1;
    }
    if (ev->type != E_CONTROL)
        return 1;
    const int id = ev->v.ctl.id;
    if (id == DLG_OK || id == DLG_APPLY)
        return ReadEditDlg(win, cat, keyFld, lbox);
    if (id == DLG_CATALOGUE) {
        // A chosen catalogue line shows its values in the pages; the
        // record takes them when the dialog is applied.
        if (cat && gDlgCatalogueSel >= 0 && !(cat->HasEmptyLine() && gDlgCatalogueSel == 0)) {
            gDlgCatalogueSel -= cat->HasEmptyLine();
            cat->CopyToObj(gDlgCatalogueSel, this, win);
        }
        return 1;
    }
    ToggleFieldCheck(win, ev, DB(), DlgFldList1(), DLG_FLDPAGE1);
    ToggleFieldCheck(win, ev, DB(), DlgFldList2(), DLG_FLDPAGE2);
    return 1;
}

void CKyxDrawObj::FillEditDlg(WINDOW win, CTypeTableDef* cat, CFldRef& keyFld, WINDOW lbox)
{
    if (cat && lbox) {
        char title[kTextSize];
        Describe(title);
        xvt_vobj_set_title(win, OemUmlautsToAnsi(title));
        std::vector<std::string> keys;
        cat->ListKeys(keys);
        xvt_list_clear(lbox);
        for (const std::string& k : keys)
            xvt_list_add(lbox, -1, k.c_str());
        const int empty = cat->HasEmptyLine();
        if (empty)
            xvt_list_add(lbox, 0, GetStr1(kTxtNoCatalogueLine));
        char key[kTextSize];
        TrimBlanks(GetStr(keyFld, key));
        const size_t n = std::strlen(key);
        if (n > 0) {
            for (size_t i = 0; i < keys.size(); ++i) {
                if (strncasecmp(keys[i].c_str(), key, n) == 0) {
                    xvt_list_set_sel(lbox, int(i) + empty, true);
                    break;
                }
            }
        } else if (empty) {
            xvt_list_set_sel(lbox, 0, true);
        }
    }
    if (HasDB()) {
        FillFieldCtls(win, DB(), RecNo(), DlgFldList1(), DLG_FLDPAGE1);
        FillFieldCtls(win, DB(), RecNo(), DlgFldList2(), DLG_FLDPAGE2);
    }
}

int CKyxDrawObj::ReadEditDlg(WINDOW win, CTypeTableDef* cat, CFldRef& keyFld, WINDOW lbox)
{
    if (cat && lbox && gDlgCatalogueSel >= 0 && HasDB()) {
        if (cat->HasEmptyLine() && gDlgCatalogueSel == 0) {
            SetStr(keyFld, "");
        } else {
            char line[kTextSize] = {};
            xvt_list_get_elt(lbox, gDlgCatalogueSel, line, sizeof line);
            SetStr(keyFld, line);
            gDlgCatalogueSel -= cat->HasEmptyLine();
            cat->CopyToObj(gDlgCatalogueSel, this, NULL_WIN);
        }
        if (FlushRec() < 0)
            return -1;
    }
    if (!HasDB())
        return 1;
    if (StoreFieldCtls(win, MngrIndex(), DB(), RecNo(), DlgFldList1(), DLG_FLDPAGE1) != 0 ||
        StoreFieldCtls(win, MngrIndex(), DB(), RecNo(), DlgFldList2(), DLG_FLDPAGE2) != 0)
        return -1;
    return 1;
}
