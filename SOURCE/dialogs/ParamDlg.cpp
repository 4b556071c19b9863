// The shared part of the parameter-record dialogs: running them, the
// record into the controls and back, and the common event handling.
#include "SOURCE/dialogs/ParamDlg.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/dialogs/NetParamDlg.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldLimits.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kCtlBase = 1000;
constexpr int kLamTexts = 4200;
constexpr int kKFaktTexts = 4150;
constexpr int kNoWriteText = 2220;
constexpr int kCheckParams[] = {24, 51, 77, 78, 79, 80, 81, 82, 94, 134, 138, 141, 142, 188, 230, 234, 235, 238, 239, 247};
constexpr int kToggleCtls[] = {1024, 1051, 1077, 1078, 1079, 1081, 1082, 1094, 1134,
                               1138, 1141, 1142, 1235, 1238, 1239, 1247};

enum class ItemKind { List1, List0, Check, Time, Edit };

struct ParamDlgState {
    const int* Items = nullptr;
    int HelpNo = 0;
    CParamHolder* Holder = nullptr;
    int Result = 0;
};

ParamDlgState& State()
{
    static ParamDlgState s;
    return s;
}

ItemKind KindOf(int n)
{
    if (n == 23)
        return ItemKind::List1;
    if (n == 143)
        return ItemKind::List0;
    if (n == 72 || n == 237)
        return ItemKind::Time;
    if (std::find(std::begin(kCheckParams), std::end(kCheckParams), n) != std::end(kCheckParams))
        return ItemKind::Check;
    return ItemKind::Edit;
}

std::string Trim(std::string s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    return s;
}

std::string FldText(CDbObj* Db, int16_t Fld)
{
    char text[256] = {};
    return Trim(Db->GetText(Fld, text));
}

void Replace(std::string& s, char From, char To)
{
    std::replace(s.begin(), s.end(), From, To);
}

// The value as the table would store it, for the comparison of numbers.
bool SameNumber(const std::string& Old, const std::string& New)
{
    std::string a = Old, b = New;
    Replace(a, ',', '.');
    Replace(b, ',', '.');
    return std::strtod(a.c_str(), nullptr) == std::strtod(b.c_str(), nullptr);
}

void InitItem(WINDOW Ctl, int n, CDbObj* Db, int16_t Fld)
{
    const std::string text = FldText(Db, Fld);
    switch (KindOf(n)) {
    case ItemKind::List1:
        FillListFromTextsSelTagDef(Ctl, kLamTexts, -1, std::atoi(text.c_str()));
        break;
    case ItemKind::List0:
        FillListFromTextsSelTagDef(Ctl, kKFaktTexts, -1, std::atoi(text.c_str()) + 1);
        break;
    case ItemKind::Check:
        xvt_ctl_set_checked(Ctl, Db->GetBoolFld(Fld) != 0);
        break;
    case ItemKind::Time: {
        std::string shown = text;
        Replace(shown, '.', ':');
        SetCtlText(Ctl, shown);
        break;
    }
    case ItemKind::Edit:
        SetCtlText(Ctl, text);
        if (CParamHolder* h = State().Holder)
            h->LimitEdit(Ctl, Fld);
        break;
    }
}

// The control's value as the text the field receives.
std::string ItemText(WINDOW Ctl, int n)
{
    switch (KindOf(n)) {
    case ItemKind::List1:
        return std::to_string(std::max(0, xvt_list_get_sel_index(Ctl)) + 1);
    case ItemKind::List0:
        return std::to_string(std::max(0, xvt_list_get_sel_index(Ctl)));
    case ItemKind::Time: {
        std::string t = Trim(CtlText(Ctl));
        Replace(t, ':', '.');
        return t;
    }
    default:
        return Trim(CtlText(Ctl));
    }
}

bool IsCoordList(const int* Items)
{
    return Items == kCoordParamItems;
}

} // namespace

void SetParamHolder(CParamHolder* Holder)
{
    State().Holder = Holder;
}

CParamHolder* ParamHolder()
{
    return State().Holder;
}

const int* CurParamItems()
{
    return State().Items;
}

bool IsParamCtlWithoutFld(int CtlId)
{
    const ParamDlgState& s = State();
    CKyxDbObj* db = s.Holder ? s.Holder->DB() : nullptr;
    if (!db || !s.Items)
        return false;
    for (const int* p = s.Items; *p; ++p)
        if (*p + kCtlBase == CtlId)
            return GetGenParFldNo(*p, db) == 0;
    return false;
}

int ParamDlgUnattended()
{
    // While the automatic tests run, the dialog waits for the answers they
    // play into it.
    if (gAutoTestRunning != 0)
        return gBatchMode != 0;
    return gBatchMode != 0 || gUnattendedRun != 0 || kit::IsUnattended();
}

int RunParamDlg(WINDOW Parent, int DlgNo, EVENT_HANDLER Handler, const int* Items, int HelpNo)
{
    ParamDlgState& s = State();
    const ParamDlgState saved = s;
    s.Items = Items;
    if (HelpNo)
        s.HelpNo = HelpNo;
    s.Result = 0;
    const WINDOW win = xvt_dlg_create_res(WD_MODAL, DlgNo, EM_ALL, Handler, 0);
    int result = -1;
    if (win == NULL_WIN && s.Result == 0) {
        xvt_dm_post_error("Unable to create Dialog!");
    } else {
        if (win != NULL_WIN && xvt_vobj_is_valid(win))
            xvt_app_process_pending_events();
        if (win != NULL_WIN && xvt_vobj_is_valid(win)) {
            TraceMsg(0, "Dialog %d: no user answers the dialog; closed as cancelled\n", DlgNo);
            EndParamDlg(win, CTL_CANCEL);
        }
        result = s.Result;
    }
    s.Items = saved.Items;
    s.HelpNo = saved.HelpNo;
    s.Result = saved.Result;
    if (Parent != NULL_WIN && xvt_vobj_is_valid(Parent))
        if (const WINDOW ok = xvt_win_get_ctl(Parent, CTL_OK))
            xvt_scr_set_focus_vobj(ok);
    return result;
}

void InitParamItems(WINDOW Dlg)
{
    CParamHolder* h = State().Holder;
    CKyxDbObj* db = h ? h->DB() : nullptr;
    if (!db || !State().Items)
        return;
    db->ReadRec(0);
    for (const int* p = State().Items; *p; ++p) {
        const int n = *p;
        const WINDOW ctl = xvt_win_get_ctl(Dlg, n + kCtlBase);
        if (ctl == NULL_WIN) {
            InternalError("CTL_WIN(id)", n + kCtlBase, __FILE__, __LINE__);
            continue;
        }
        const int16_t fld = GetGenParFldNo(n, db);
        if (fld == 0) {
            xvt_vobj_set_enabled(ctl, false);
            continue;
        }
        TraceMsg(1, "Trying to init Dlog Item %d\n", n + kCtlBase);
        InitItem(ctl, n, db, fld);
    }
    if ((gNetzMngr && gNetzMngr->IsReadOnly()) || h->IsReadOnly())
        if (const WINDOW ok = xvt_win_get_ctl(Dlg, CTL_OK))
            xvt_vobj_set_enabled(ok, false);
}

int ReadParamItems(WINDOW Dlg)
{
    CParamHolder* h = State().Holder;
    CKyxDbObj* db = h ? h->DB() : nullptr;
    if (!db || !State().Items)
        return -1;
    db->ReadRec(0);
    bool changed = false;
    for (const int* p = State().Items; *p; ++p) {
        const int n = *p;
        const int16_t fld = GetGenParFldNo(n, db);
        const WINDOW ctl = xvt_win_get_ctl(Dlg, n + kCtlBase);
        if (fld == 0 || ctl == NULL_WIN)
            continue;
        TraceMsg(1, "Trying to read Dlog Item %d\n", n + kCtlBase);
        if (KindOf(n) == ItemKind::Check) {
            db->SetBoolFld(fld, xvt_ctl_is_checked(ctl) ? 1 : 0);
            continue;
        }
        const std::string text = ItemText(ctl, n);
        const std::string old = FldText(db, fld);
        if (db->FldIsNum(fld, 0) ? !SameNumber(old, text) : old != text)
            changed = true;
        db->PutText(fld, text.c_str());
    }
    // The change mark goes with the same write as the values.
    if (changed && !IsCoordList(State().Items))
        h->SetFldBool(GENFLDCALCDIRTY, 1);
    if (h->Write() != 0) {
        MessageDlog(GetStr1(kNoWriteText), db->Path());
        return -1;
    }
    return 0;
}

void EndParamDlg(WINDOW Dlg, int Result)
{
    State().Result = Result;
    if (xvt_vobj_is_valid(Dlg))
        xvt_vobj_destroy(Dlg);
}

long ParamDlgHandler(WINDOW Dlg, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        InitParamItems(Dlg);
        // The automatic tests answer the dialog with queued input.
        if (ParamDlgUnattended() && !gAutoTestRunning) {
            kit::PostToGuiThread([Dlg] {
                if (xvt_vobj_is_valid(Dlg))
                    ParamNotifyProc(Dlg, CTL_OK);
            });
        }
        break;
    case E_CLOSE:
        EndParamDlg(Dlg, CTL_CANCEL);
        break;
    case E_CONTROL: {
        const int id = ev->v.ctl.id;
        if (id == CTL_OK) {
            // A record that could not be written keeps the dialog open.
            if (ReadParamItems(Dlg) == 0)
                EndParamDlg(Dlg, CTL_OK);
        } else if (id == CTL_CANCEL) {
            EndParamDlg(Dlg, CTL_CANCEL);
        } else if (id == CTL_HELP) {
            ShowHelpWithContext(State().HelpNo);
        } else if (std::find(std::begin(kToggleCtls), std::end(kToggleCtls), id) != std::end(kToggleCtls)) {
            if (const WINDOW c = xvt_win_get_ctl(Dlg, id))
                xvt_ctl_set_checked(c, !xvt_ctl_is_checked(c));
        } else if (id == 6100 || id == 6101) {
            CheckRadioPair(Dlg, id, 6100, 6101);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

long ParamNotifyProc(WINDOW Dlg, int CtlId)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(CtlId);
    return xvt_win_dispatch_event(Dlg, &ev);
}
