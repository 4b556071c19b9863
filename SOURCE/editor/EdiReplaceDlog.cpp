// The replace dialog of the table editor: the replaced field, a fixed text
// or a value computed from up to two fields, the use of the search (set in
// the search dialog run on top of this one) and its description, kept up
// to date while the user edits. The replace run starts once the dialog has
// closed, record by record (button 1) or over all records (button 3).
#include "SOURCE/editor/EdiSearchDlogs.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/conflists/OperatorList.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/elemdlg/EditListCurObj.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiCellEdit.h"
#include "SOURCE/editor/EdiDlgLists.h"
#include "SOURCE/editor/EdiEntryLists.h"
#include "SOURCE/editor/EdiFilterDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiReplaceDef.h"
#include "SOURCE/editor/EdiSearch.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/SearchOperands.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kHelpId = 10399;
constexpr int kTxtNoEditor = 192;
constexpr int kTxtReplaceIn = 1657;
constexpr int kTxtAskReplaceAll = 1704;
constexpr int kTxtNotEditable = 3342;
constexpr int kTxtAskBig = 3514;
constexpr int32_t kBigLines = 5000;
constexpr int kCtlOk = 1;
constexpr int kCtlReplaceAll = 3;
constexpr int kCtlDescription = 20;
constexpr int kCtlSearch = 116;
constexpr int kCtlReplFld = 1104;
constexpr int kCtlComputed = 1126;
constexpr int kCtlFixed = 1127;
constexpr int kCtlText = 1675;
constexpr int kCtlTermFld[] = {1347, 1348};
constexpr int kCtlTermOp[] = {1120, 1121};
constexpr int kCtlTermVal[] = {1108, 1116};
constexpr int kCtlConnect = 1119;
constexpr int kCtlUseSearch = 1268;
constexpr int kCtlSubStr = 1608;
constexpr int kVars[] = {104, 126, 127, 675, 347, 120, 108, 348, 121, 116, 119, 268, 605, 606, 608, -1};

CKyxDbObj* CurTable()
{
    CEdiWin* win = GetCurEdiWin();
    return win ? win->DB() : nullptr;
}

int16_t ReplFld()
{
    return int16_t(gOptnEdi.ReplFld);
}

bool ValidFld(CKyxDbObj* table, int fld)
{
    return table && fld >= 1 && fld <= table->FldCount();
}

// Numeric for a term without field too: its list then offers everything.
int IsNumericFld(CKyxDbObj* table, int fld)
{
    return ValidFld(table, fld) ? table->FldIsNum(int16_t(fld), 0) : 1;
}

bool IsOperatorEvent(int id)
{
    return id == kCtlTermOp[0] || id == kCtlTermOp[1] || id == kCtlComputed || id == kCtlFixed ||
           id == kCtlTermFld[0] || id == kCtlTermFld[1] || id == kCtlReplFld;
}

} // namespace

CEdiReplaceDlog::CEdiReplaceDlog() : CVarMapDlog(EDIREPLACE_DLG_RES, kHelpId, 0, 0, kVars) {}

int CEdiReplaceDlog::IsDisabled()
{
    mRun = 0;
    CEdiWin* win = GetCurEdiWin();
    CKyxDbObj* table = win ? win->DB() : nullptr;
    if (!table) {
        MessageDlogTxt(kTxtNoEditor);
        return 1;
    }
    gEdiDlgObjTyp = int16_t(win->ObjType());
    gDlgData.CurObjNo = gEdiDlgObjTyp;
    gOptnEdi.SearchFld = table->SearchFld();
    gOptnEdi.ReplFld = gEdiContext.Fld ? gEdiContext.Fld : table->ReplaceFld();
    gOptnEdi.NotExtract = gOptnEdi.RepExtract ? 0 : 1;
    for (ExtrFld& term : gExtrDef.Flds)
        if (term.FldNo > table->FldCount())
            term.FldNo = 0;
    return 0;
}

void CEdiReplaceDlog::AfterDialog()
{
    const int button = mRun;
    mRun = 0;
    mFldButtons.Reset();
    CEdiWin* editor = GetCurEdiWin();
    if (!button || !editor || !editor->mView || !editor->DB())
        return;
    // A run over many lines records no undo; a smaller one is one step.
    if (editor->mView->LineCount() > kBigLines) {
        CUndoLock lock;
        EdiReplace(button == kCtlReplaceAll, editor);
        return;
    }
    char title[256];
    std::snprintf(title, sizeof title, GetStr1(kTxtReplaceIn), editor->DB()->FldLabel(editor->DB()->ReplaceFld()));
    BeginUndoStepTitle(title);
    EdiReplace(button == kCtlReplaceAll, editor);
    EndUndoStep(1);
}

void CEdiReplaceDlog::ReadOperators(WINDOW win)
{
    GetExtrOpFromList(win, kCtlConnect, gExtrDef.Connect, sizeof gExtrDef.Connect);
    for (int i = 0; i < 2; ++i)
        GetExtrOpFromList(win, kCtlTermOp[i], gExtrDef.Flds[i].Op, sizeof gExtrDef.Flds[i].Op);
}

// The use of the search is checked only after a search dialog on top of
// this one was confirmed with a field of the table.
bool CEdiReplaceDlog::UseSearchClicked(WINDOW win)
{
    EnableCtls(win, 1, {kCtlSearch});
    RunNestedDlog(win, EDISEARCH_DLG_RES, 0);
    const bool confirmed = gDlgData.Result == 1 && ValidFld(CurTable(), gOptnEdi.SearchFld);
    gDlgData.Result = 0;
    return confirmed;
}

// Buttons 1 and 3: false keeps the dialog open.
bool CEdiReplaceDlog::Confirm(WINDOW win, int id)
{
    CEdiWin* editor = GetCurEdiWin();
    CKyxDbObj* table = CurTable();
    if (!editor || !table)
        return false;
    EVENT read = MakeEvent(E_CONTROL);
    read.v.ctl.id = id;
    ReadVarCtls(win, &read);
    const int16_t fld = ReplFld();
    if (ValidFld(table, fld))
        table->SetReplaceFld(fld);
    if (ValidFld(table, fld) && !table->FldIsEditable(fld)) {
        MessageDlog("%s %s", table->FldLabel(fld), GetStr1(kTxtNotEditable));
        return false;
    }
    ReadOperators(win);
    if (ValidFld(table, fld) && !CanEditFld(editor->ObjType(), -1, fld, 0))
        return false;
    std::string desc;
    if (CheckReplaceDef(table, gExtrDef, desc, fld, 0) != 0)
        return false;
    if (id == kCtlReplaceAll && AskOkCancelTxt(kTxtAskReplaceAll) != 1)
        return false;
    return !(editor->mView && editor->mView->LineCount() > kBigLines && AskOkCancelTxt(kTxtAskBig) != 1);
}

bool CEdiReplaceDlog::Before(WINDOW win, int id)
{
    if (id == kCtlConnect || id == kCtlTermOp[0] || id == kCtlTermOp[1]) {
        ReadOperators(win);
    } else if (id == kCtlComputed || id == kCtlFixed) {
        gOptnEdi.RepExtract = id == kCtlComputed ? 1 : 0;
    } else if (id == kCtlUseSearch && !IsCtlChecked(win, kCtlUseSearch)) {
        return UseSearchClicked(win);
    } else if (id == kCtlOk || id == kCtlReplaceAll) {
        if (!Confirm(win, id)) {
            gDlgData.KeepOpen = 1;
            return false;
        }
        mRun = id;
    }
    return true;
}

void CEdiReplaceDlog::FillOperatorLists(WINDOW win)
{
    CKyxDbObj* table = CurTable();
    for (int i = 0; i < 2; ++i)
        FillOperatorList(win, kCtlTermOp[i], IsNumericFld(table, gExtrDef.Flds[i].FldNo), gExtrDef.Flds[i].Op, 0);
    FillOperatorList(win, kCtlConnect, IsNumericFld(table, ReplFld()), gExtrDef.Connect, 1);
}

void CEdiReplaceDlog::Describe(WINDOW win)
{
    CKyxDbObj* table = CurTable();
    if (!table)
        return;
    EVENT read = MakeEvent(E_CONTROL);
    read.v.ctl.id = kCtlDescription;
    ReadVarCtls(win, &read);
    if (ValidFld(table, ReplFld()))
        table->SetReplaceFld(ReplFld());
    std::string desc;
    (void)CheckReplaceDef(table, gExtrDef, desc, ReplFld(), 1);
    char shown[1024];
    std::snprintf(shown, sizeof shown, "%s", desc.c_str());
    OemUmlautsToAnsi(shown);
    if (const WINDOW ctl = xvt_win_get_ctl(win, kCtlDescription))
        xvt_vobj_set_title(ctl, shown);
}

void CEdiReplaceDlog::Update(WINDOW win, bool created, int id)
{
    CheckRadioPair(win, gOptnEdi.RepExtract ? kCtlComputed : kCtlFixed, kCtlComputed, kCtlFixed);
    if (created || IsOperatorEvent(id))
        FillOperatorLists(win);
    const int computed = gOptnEdi.RepExtract ? 1 : 0;
    EnableCtls(win, !computed, {kCtlText});
    EnableCtls(win, computed, {6002, 6003, 1347, 2347, 1348, 2348});
    for (int i = 0; i < 2; ++i) {
        const int hasFld = computed && gExtrDef.Flds[i].FldNo != 0;
        EnableCtls(win, hasFld, {kCtlTermOp[i], kCtlTermOp[i] + 1000});
        const int operand = hasFld && IsBinaryOperatorSel(win, kCtlTermOp[i]);
        EnableCtls(win, operand, {kCtlTermVal[i], kCtlTermVal[i] + 1000});
    }
    const int both = computed && gExtrDef.Flds[0].FldNo != 0 && gExtrDef.Flds[1].FldNo != 0;
    EnableCtls(win, both, {kCtlConnect, kCtlConnect + 1000});
    const bool useSearch = IsCtlChecked(win, kCtlUseSearch);
    EnableCtls(win, useSearch, {kCtlSearch});
    const bool subStr = useSearch && IsSubstrOperand(OperandIndex(gOptnEdi.SearchOp, 0, 1)) &&
                        gOptnEdi.ReplFld == gOptnEdi.SearchFld;
    EnableCtls(win, subStr, {kCtlSubStr});
    Describe(win);
}

long CEdiReplaceDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (mFldButtons.TakeChoice(win, ev, CurTable()))
        return 0;
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (CEdiFldButtons::IsButton(id)) {
        mFldButtons.Open(win, id, gEdiDlgObjTyp, CurTable());
        return 0;
    }
    if (PassToEntryList(win, ev, mFldButtons.Active()))
        return 1;
    if (ev->type == E_CREATE)
        if (CEditListCurObjProposalsLRU* list = EdiEntryList(kCtlText)) {
            list->SetListWin(win);
            list->SetField(gEdiDlgObjTyp, ReplFld());
        }
    if (ev->type == E_CONTROL && !Before(win, id))
        return 0;
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (id == kCtlReplaceAll) {
        // Replace-all ends the dialog as its OK does.
        FreeVarCtls(win, ev);
        gDlgData.Result = 1;
        xvt_vobj_destroy(win);
        return result;
    }
    if ((ev->type == E_CREATE || ev->type == E_CONTROL) && xvt_vobj_is_valid(win) && id != kCtlOk)
        Update(win, ev->type == E_CREATE, id);
    return result;
}
