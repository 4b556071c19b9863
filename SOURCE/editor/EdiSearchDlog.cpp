// The search dialog of the table editor: the searched field (a column of
// the editor, or a field name for the search over all tables), the
// operator, the text and the scope. OK moves the editor to the first match
// (the dialog stays when there is none) or lists every match; run from
// another dialog it only sets the criteria.
#include "SOURCE/editor/EdiSearchDlogs.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/elemdlg/EditListCurObj.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/editor/EdiDlgLists.h"
#include "SOURCE/editor/EdiEntryLists.h"
#include "SOURCE/editor/EdiFilterDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/RecordSearch.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <string>

namespace {

constexpr int kHelpId = 10390;
constexpr int kTxtNoEditor = 192;
constexpr int kTxtNestedTitle = 1579;
constexpr int kTxtFirstScope = 7600;
constexpr int kScopeCount = 6;
constexpr int kScopeByName = 3;
constexpr int kCmdSearchValue = 20505;
constexpr int kCtlOk = 1;
constexpr int kCtlOperator = 1101;
constexpr int kCtlField = 1086;
constexpr int kCtlFieldLabel = 2086;
constexpr int kCtlList = 1607;
constexpr int kCtlScope = 6000;
constexpr int kCtlText = 1674;
constexpr int kVars[] = {101, 674, 605, 606, 607, -1};

CKyxDbObj* CurTable()
{
    CEdiWin* win = GetCurEdiWin();
    return win ? win->DB() : nullptr;
}

// Step 1 of every event: the chosen operator kept, the list refilled.
void TakeOperator(WINDOW win)
{
    const std::string op = SelectedListText(win, kCtlOperator);
    if (!op.empty())
        StrCopyN(gOptnEdi.SearchOp, op.substr(0, 31).c_str(), sizeof gOptnEdi.SearchOp);
    FillSearchOperators(win, kCtlOperator, gOptnEdi.SearchOp);
}

void TakeFieldRef(WINDOW win)
{
    if (const WINDOW list = xvt_win_get_ctl(win, kCtlField))
        GetFldListSel(list, &gOptnEdi.SearchFldRef);
}

// The field list is no bound variable: its data goes with the dialog.
void FreeFieldList(WINDOW win)
{
    if (const WINDOW list = xvt_win_get_ctl(win, kCtlField))
        FreeListBoxData(list);
}

// The proposals under the search text: the values of the searched field.
void ProposeFieldValues()
{
    if (CEditListCurObjProposalsLRU* list = EdiEntryList(kCtlText))
        list->SetField(gEdiDlgObjTyp, int16_t(gOptnEdi.SearchFld));
}

} // namespace

CEdiSearchDlog::CEdiSearchDlog() : CVarMapDlog(EDISEARCH_DLG_RES, kHelpId, 0, 0, kVars) {}

int CEdiSearchDlog::IsDisabled()
{
    mListAfter = false;
    CEdiWin* win = GetCurEdiWin();
    CKyxDbObj* table = win ? win->DB() : nullptr;
    if (!table) {
        MessageDlogTxt(kTxtNoEditor);
        return 1;
    }
    mNested = gDlgData.DlgBuff != nullptr;
    gEdiDlgObjTyp = int16_t(win->ObjType());
    gDlgData.CurObjNo = gEdiDlgObjTyp;
    gOptnEdi.SearchFld = table->SearchFld() < 1 ? 1 : table->SearchFld();
    if (gEdiContext.Fld) {
        gOptnEdi.SearchFld = gEdiContext.Fld;
        gOptnEdi.SearchScope = 0;
        if (gApplState.CurMenuCommand == kCmdSearchValue && !gEdiContext.Value.empty())
            StrCopyN(gOptnEdi.SearchStr, gEdiContext.Value.c_str(), sizeof gOptnEdi.SearchStr);
    }
    SetDlgPosFromWinLeft(win->mWin);
    return 0;
}

void CEdiSearchDlog::AfterDialog()
{
    if (mListAfter)
        (void)ListSearchResults(GetCurEdiWin());
    mListAfter = false;
    mNested = false;
    mFldButtons.Reset();
}

int CEdiSearchDlog::SelectedScope(WINDOW win) const
{
    const WINDOW list = xvt_win_get_ctl(win, kCtlScope);
    const int sel = list == NULL_WIN ? -1 : xvt_list_get_sel_index(list);
    return sel >= 0 && sel < kScopeCount ? sel : 0;
}

void CEdiSearchDlog::OnCreate(WINDOW win)
{
    if (CEditListCurObjProposalsLRU* list = EdiEntryList(kCtlText))
        list->SetListWin(win);
    const WINDOW scopes = xvt_win_get_ctl(win, kCtlScope);
    if (scopes != NULL_WIN) {
        xvt_list_clear(scopes);
        for (int i = 0; i < kScopeCount; ++i)
            xvt_list_add(scopes, -1, GetStr1(kTxtFirstScope + i));
        const int scope = mNested ? 0 : gOptnEdi.SearchScope;
        xvt_list_set_sel(scopes, scope >= 0 && scope < kScopeCount ? scope : 0, 1);
    }
    mScope = SelectedScope(win);
    mListState = IsCtlChecked(win, kCtlList);
    if (mNested) {
        xvt_vobj_set_title(win, GetStr1(kTxtNestedTitle));
        ShowCtls(win, 0, {1605, 1606, kCtlList});
        EnableCtls(win, 0, {kCtlScope});
    }
}

void CEdiSearchDlog::OnControl(WINDOW win, int id)
{
    if (id == kCtlList) {
        mListState = IsCtlChecked(win, kCtlList);
    } else if (id == kCtlField) {
        TakeFieldRef(win);
    } else if (id == kCtlScope) {
        SetCtlChecked(win, kCtlList, SelectedScope(win) == 0 ? mListState : true);
        TakeFieldRef(win);
    }
}

// The field list: the catalogue of well-known fields for the search by
// name in all tables, else the fields the editor shows as columns.
void CEdiSearchDlog::FillFields(WINDOW win, bool scopeChanged)
{
    const WINDOW list = xvt_win_get_ctl(win, kCtlField);
    CKyxDbObj* table = CurTable();
    if (list == NULL_WIN || !table)
        return;
    FreeListBoxData(list);
    if (mScope == kScopeByName) {
        if (scopeChanged && gOptnEdi.SearchFld >= 1 && gOptnEdi.SearchFld <= table->FldCount())
            (void)gOptnEdi.SearchFldRef.Set(table->FldName(int16_t(gOptnEdi.SearchFld)), 0);
        FillFldListSelRef(list, 0, &gOptnEdi.SearchFldRef, 0, 0, nullptr);
        return;
    }
    if (scopeChanged)
        if (const int16_t no = table->FldNo(gOptnEdi.SearchFldRef.Name()); no > 0)
            gOptnEdi.SearchFld = no;
    MarkFields(gEdiDlgObjTyp, gOptnEdi.SearchFld);
    const int32_t saved = gFldListMarkedOnly;
    gFldListMarkedOnly = 1;
    FillFldListForMngr(list, gEdiDlgObjTyp, gOptnEdi.SearchFld, 0, 0, nullptr);
    gFldListMarkedOnly = saved;
}

void CEdiSearchDlog::Update(WINDOW win, bool created, int id)
{
    TakeOperator(win);
    if (created || id == kCtlScope) {
        const int scope = SelectedScope(win);
        const bool changed = scope != mScope;
        mScope = scope;
        FillFields(win, changed);
    }
    if (created || id == kCtlText)
        ProposeFieldValues();
    EnableCtls(win, mScope == 0 && !mNested, {kCtlList});
    EnableCtls(win, mScope == 0 || mScope == kScopeByName, {kCtlField, kCtlFieldLabel});
}

void CEdiSearchDlog::OnOk(WINDOW win)
{
    TakeOperator(win);
    CEdiWin* editor = GetCurEdiWin();
    CKyxDbObj* table = editor ? editor->DB() : nullptr;
    if (!table)
        return;
    const int scope = SelectedScope(win);
    if (scope != kScopeByName)
        table->SetSearchFld(int16_t(gOptnEdi.SearchFld));
    if (mNested)
        return;
    gOptnEdi.SearchScope = scope;
    if (IsCtlChecked(win, kCtlList)) {
        mListAfter = true;
        return;
    }
    if (editor->FindFrom(0) < 0) {
        gDlgData.KeepOpen = 1;
        gDlgData.Result = 0;
    }
}

long CEdiSearchDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (mFldButtons.TakeChoice(win, ev, CurTable()))
        return 0;
    if (ev->type == E_CONTROL && CEdiFldButtons::IsButton(ev->v.ctl.id)) {
        mFldButtons.Open(win, ev->v.ctl.id, gEdiDlgObjTyp, CurTable());
        return 0;
    }
    if (PassToEntryList(win, ev, mFldButtons.Active()))
        return 1;
    const bool ok = ev->type == E_CONTROL && ev->v.ctl.id == kCtlOk;
    // The field list of the search by name sets the reference only.
    const bool byName = ev->type == E_CONTROL && ev->v.ctl.id == kCtlField && mScope == kScopeByName;
    const long result = byName ? 0 : CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CLOSE)
        FreeFieldList(win);
    if ((ev->type != E_CREATE && ev->type != E_CONTROL) || !xvt_vobj_is_valid(win))
        return result;
    if (ok)
        OnOk(win);
    if (IsDlgExitEvent(ev, 0) && !gDlgData.KeepOpen) {
        FreeFieldList(win);
        return result;
    }
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (ev->type == E_CREATE)
        OnCreate(win);
    else
        OnControl(win, id);
    Update(win, ev->type == E_CREATE, id);
    return result;
}
