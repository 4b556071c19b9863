// The filter dialog: the conditions of the current editor's view (or of a
// caller's records) edited against the fields of one element type, with a
// live description of what they select, and the field-name buttons that
// put "[FLD:name]" into a value so that a condition compares two fields.
#include "SOURCE/editor/EdiFilterDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiDlgLists.h"
#include "SOURCE/editor/EdiEntryLists.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/elemdlg/EditListCurObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/SearchOperands.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

int16_t gEdiDlgObjTyp = 1;
int sgEditFilterCount = EDIFLTCOUNT;
int sgDontUseFilterSort = 0;

namespace {

constexpr int kHelpId = 10738;
constexpr int kCmdFilterValue = 20500;
constexpr int kTxtSelectionOnly = 1624;
constexpr int kDirectTableType = 17;
constexpr int kCtlOk = 1;
constexpr int kCtlFilterOff = 4;
constexpr int kCtlDescription = 20;
constexpr int kCtlToGraf = 1295;
constexpr int kCtlAnyOf = 1125;
constexpr int kCtlAllOf = 1124;
constexpr int kCtlDescending = 1111;
constexpr int kCtlAscending = 1110;
constexpr int kCtlSelection = 1271;
// Field lists of the sort and the four value conditions, their operator
// lists, and the other controls of each condition row.
constexpr int kFldCtls[] = {1109, 1105, 1107, 1523, 1526};
constexpr int kOpCtls[] = {0, 1114, 1115, 1524, 1527};
// The value texts of the four conditions, each with its entry list.
constexpr int kValueCtls[] = {0, 1112, 1113, 1525, 1528};
constexpr int kVars[] = {105, 114, 112, 271, 107, 115, 113, 124, 125, 109,
                         110, 111, 523, 524, 525, 526, 527, 528, 605, 606, -1};

CKyxDbObj* TableOf(int16_t type)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    return mngr && mngr->HasDB() ? mngr->DB() : nullptr;
}

bool IsTableFld(CKyxDbObj* table, int fld)
{
    return table && fld >= 1 && fld <= table->FldCount();
}

bool IsExtraFld(int fld)
{
    return fld >= EXTRAFLD_BASE && fld < EXTRAFLD_BASE + gExtraFldList.mCount;
}

void ClearConds(int count)
{
    for (int i = 0; i < count; ++i) {
        EdiFlt& c = gEdiFlt[i];
        c.Fld = 0;
        c.Opt = 0;
        c.String[0] = 0;
        StrCopyN(c.Op, "=", sizeof c.Op);
    }
}

// The conditions a run without a caller starts from: the context menu's
// field (filter by its value, or sort by it), else the view's own.
void TakeContext(CEdiWin* win, CKyxDbObj* table)
{
    const int16_t fld = gEdiContext.Fld;
    if (!IsTableFld(table, fld)) {
        if (win->mView)
            (void)win->mView->LoadFltConds();
        return;
    }
    if (gApplState.CurMenuCommand == kCmdFilterValue) {
        gEdiFlt[1].Fld = fld;
        if (!gEdiContext.Value.empty())
            StrCopyN(gEdiFlt[1].String, gEdiContext.Value.c_str(), sizeof gEdiFlt[1].String);
    } else {
        gEdiFlt[0].Fld = fld;
        gEdiFlt[0].Opt = table->FldIsNum(fld, 0) ? 1 : 0;
    }
}

int FieldCount(int count)
{
    int n = 0;
    for (int i = 1; i < std::min(count, EDIFLTCOUNT); ++i)
        n += gEdiFlt[i].Fld ? 1 : 0;
    return n;
}

} // namespace

CEdiFilterDlog::CEdiFilterDlog() : CVarMapDlog(EDIFILTER_DLG_RES, kHelpId, 0, 0, kVars) {}

int CEdiFilterDlog::IsDisabled()
{
    mOutsideCaller = Mode() != 0;
    mFldButtons.Reset();
    CEdiWin* win = mOutsideCaller ? nullptr : GetCurEdiWin();
    gEdiDlgObjTyp = int16_t(mOutsideCaller ? Mode() : win ? win->ObjType() : 1);
    gDlgData.CurObjNo = gEdiDlgObjTyp;
    CKyxDbObj* table = TableOf(gEdiDlgObjTyp);
    if (!mOutsideCaller) {
        ClearConds(sgEditFilterCount);
        if (win)
            TakeContext(win, table);
    }
    for (int i = 0; i < sgEditFilterCount && i < EDIFLTCOUNT; ++i) {
        EdiFlt& c = gEdiFlt[i];
        c.NotOpt = c.Opt ? 0 : 1;
        if (!IsTableFld(table, c.Fld) && !IsExtraFld(c.Fld))
            c.Fld = 0;
    }
    if (!sgDontUseFilterSort && sgEditFilterCount <= FilterVars::OPT_INDX_TOGRAF) {
        AssertFailed("sgDontUseFilterSort || sgEditFilterCount > FilterVars::OPT_INDX_TOGRAF", __FILE__, __LINE__);
        gDlgData.Result = 2;
        return 1;
    }
    if (!sgDontUseFilterSort)
        gEdiFlt[FilterVars::OPT_INDX_TOGRAF].Opt = 0;
    return 0;
}

void CEdiFilterDlog::AfterDialog()
{
    mOutsideCaller = false;
    mFldButtons.Reset();
}

void CEdiFilterDlog::OnCreate(WINDOW win)
{
    const bool full = sgDontUseFilterSort == 0;
    for (int i = 1; i < EDIFLTCOUNT; ++i)
        if (CEditListCurObjProposalsLRU* list = EdiEntryList(kValueCtls[i]))
            list->SetListWin(win);
    CheckRadioPair(win, gEdiFlt[1].Opt ? kCtlAnyOf : kCtlAllOf, kCtlAllOf, kCtlAnyOf);
    CheckRadioPair(win, gEdiFlt[0].Opt ? kCtlDescending : kCtlAscending, kCtlAscending, kCtlDescending);
    if (full)
        SetCtlChecked(win, kCtlToGraf, gEdiFlt[FilterVars::OPT_INDX_TOGRAF].Opt != 0);
    CKyxObjArr* mngr = EdiMngrOf(gEdiDlgObjTyp);
    mHasObjects = gEdiDlgObjTyp != kDirectTableType && mngr && mngr->Count() > 0;
    EnableCtls(win, mHasObjects, {kCtlSelection});
    if (!mHasObjects)
        SetCtlChecked(win, kCtlSelection, false);
    CEdiWin* editor = GetCurEdiWin();
    EnableCtls(win, editor && editor->mView && editor->mView->mFilterOn, {kCtlFilterOff});
    ShowCtls(win, !mOutsideCaller, {kCtlFilterOff});
    const CElementDesc* desc = GetElementDesc(gEdiDlgObjTyp);
    EnableCtls(win, full && desc && desc->HasObjects(), {kCtlToGraf});
    ShowCtls(win, full, {2109, 1109, 1110, 1111, 6000, 1271, 1295, 1605, 1606});
    ShowCtls(win, sgEditFilterCount > 3, {6003, 1523, 2523, 1524, 2524, 1525, 2525, 5525});
    ShowCtls(win, sgEditFilterCount > 4, {6004, 1526, 2526, 1527, 2527, 1528, 2528, 5528});
}

// After a field list changed: the operator lists refilled, each row
// usable only with its field, the combination only with two fields.
void CEdiFilterDlog::UpdateCtls(WINDOW win)
{
    for (int i = 1; i < EDIFLTCOUNT; ++i) {
        FillSearchOperators(win, kOpCtls[i], gEdiFlt[i].Op);
        if (CEditListCurObjProposalsLRU* list = EdiEntryList(kValueCtls[i]))
            list->SetField(gEdiDlgObjTyp, gEdiFlt[i].Fld);
    }
    EnableCtls(win, gEdiFlt[1].Fld != 0, {1112, 2112, 1114, 2114});
    EnableCtls(win, gEdiFlt[2].Fld != 0, {1113, 2113, 1115, 2115});
    EnableCtls(win, gEdiFlt[3].Fld != 0, {1524, 2524, 1525, 2525});
    EnableCtls(win, gEdiFlt[4].Fld != 0, {1527, 2527, 1528, 2528});
    EnableCtls(win, FieldCount(sgEditFilterCount) > 1, {kCtlAllOf, kCtlAnyOf});
    EnableCtls(win, gEdiFlt[0].Fld != 0, {kCtlAscending, kCtlDescending});
}

// The radio pairs and the operator lists into the records.
void CEdiFilterDlog::ReadState(WINDOW win)
{
    gEdiFlt[1].Opt = IsCtlChecked(win, kCtlAnyOf) ? 1 : 0;
    gEdiFlt[0].Opt = IsCtlChecked(win, kCtlDescending) ? 1 : 0;
    for (int i = 1; i < EDIFLTCOUNT; ++i) {
        const std::string op = SelectedListText(win, kOpCtls[i]);
        if (!op.empty())
            StrCopyN(gEdiFlt[i].Op, op.substr(0, 31).c_str(), sizeof gEdiFlt[i].Op);
    }
}

void CEdiFilterDlog::ShowDescription(WINDOW win)
{
    char text[256] = {};
    EdiFlt conds[EDIFLTCOUNT];
    std::copy(gEdiFlt, gEdiFlt + EDIFLTCOUNT, conds);
    const int count = std::min(sgEditFilterCount, EDIFLTCOUNT);
    if (TableOf(gEdiDlgObjTyp) && PrepareEdiFltConds(gEdiDlgObjTyp, conds, count, text, 1) != 0)
        text[0] = 0;
    std::string shown = text;
    mDescribed = !shown.empty();
    if (mDescribed && mHasObjects && gOptnEdi.FltSelection)
        shown = std::string(GetStr1(kTxtSelectionOnly)) + shown;
    if (const WINDOW ctl = xvt_win_get_ctl(win, kCtlDescription))
        xvt_vobj_set_title(ctl, shown.c_str());
    EnableCtls(win, mDescribed, {kCtlOk});
}

void CEdiFilterDlog::OnOk(WINDOW win)
{
    ReadState(win);
    if (!sgDontUseFilterSort)
        gEdiFlt[FilterVars::OPT_INDX_TOGRAF].Opt = IsCtlChecked(win, kCtlToGraf) ? 1 : 0;
    const int count = std::min(sgEditFilterCount, EDIFLTCOUNT);
    if (!TableOf(gEdiDlgObjTyp) || PrepareEdiFltConds(gEdiDlgObjTyp, gEdiFlt, count, nullptr, 0) != 0) {
        gDlgData.KeepOpen = 1;
        gDlgData.Result = 0;
        return;
    }
    if (mOutsideCaller)
        return;
    CEdiWin* editor = GetCurEdiWin();
    if (editor && editor->mView)
        (void)editor->mView->ApplyFilter(gEdiFlt, count, mHasObjects && gOptnEdi.FltSelection ? 1 : 0);
}

long CEdiFilterDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (mFldButtons.TakeChoice(win, ev, TableOf(gEdiDlgObjTyp)))
        return 0;
    if (PassToEntryList(win, ev, mFldButtons.Active()))
        return 1;
    const bool ok = ev->type == E_CONTROL && ev->v.ctl.id == kCtlOk;
    if (ok)
        ReadState(win);
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type != E_CREATE && ev->type != E_CONTROL)
        return result;
    if (!xvt_vobj_is_valid(win))
        return result;
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (ok) {
        OnOk(win);
        return result;
    }
    if (id == kCtlFilterOff) {
        if (CEdiWin* editor = GetCurEdiWin(); editor && editor->mView)
            editor->mView->FilterOff(0);
        gDlgData.Result = 2;
        xvt_vobj_destroy(win);
        return result;
    }
    if (CEdiFldButtons::IsButton(id)) {
        mFldButtons.Open(win, id, gEdiDlgObjTyp, TableOf(gEdiDlgObjTyp));
        return result;
    }
    if (ev->type == E_CREATE)
        OnCreate(win);
    if (id == kCtlAllOf || id == kCtlAnyOf)
        CheckRadioPair(win, id, kCtlAllOf, kCtlAnyOf);
    if (id == kCtlAscending || id == kCtlDescending)
        CheckRadioPair(win, id, kCtlAscending, kCtlDescending);
    if (ev->type == E_CREATE || std::find(std::begin(kFldCtls), std::end(kFldCtls), id) != std::end(kFldCtls))
        UpdateCtls(win);
    ReadState(win);
    ShowDescription(win);
    return result;
}

bool EditFilterConds(EdiFlt* Conds, int Count, int16_t Typ, int DontUseSort)
{
    const int count = std::clamp(Count, 0, EDIFLTCOUNT);
    std::fill(gEdiFlt, gEdiFlt + EDIFLTCOUNT, EdiFlt{});
    std::copy(Conds, Conds + count, gEdiFlt);
    sgDontUseFilterSort = DontUseSort;
    sgEditFilterCount = count;
    gDlgData.Result = 0;
    RunDlogByNo(EDIFILTER_DLG_RES, Typ);
    const bool ok = gDlgData.Result == 1;
    if (ok)
        std::copy(gEdiFlt, gEdiFlt + count, Conds);
    sgDontUseFilterSort = 0;
    sgEditFilterCount = EDIFLTCOUNT;
    return ok;
}

bool EditFldRefConds(EdiFlt* Conds, CFldRef* Refs, int Count, int16_t Typ, int DontUseSort)
{
    const int count = std::clamp(Count, 0, EDIFLTCOUNT);
    for (int i = 0; i < count; ++i) {
        int16_t no = Refs[i].GetFldNo(uint16_t(Typ));
        if (no < 1)
            no = int16_t(gExtraFldList.Find(Refs[i].Name()));
        Conds[i].Fld = no;
    }
    if (!EditFilterConds(Conds, count, Typ, DontUseSort))
        return false;
    for (int i = 0; i < count; ++i) {
        const int16_t no = Conds[i].Fld;
        if (IsExtraFld(no))
            Refs[i] = gExtraFldList.mRefs[size_t(no - EXTRAFLD_BASE)];
        else if (no == 0)
            (void)Refs[i].Set("", 0);
        else
            (void)Refs[i].SetByNo(uint16_t(Typ), no);
    }
    return true;
}
