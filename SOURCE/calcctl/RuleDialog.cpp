// The element dialog of a control rule: what it shows of the rule's
// record, the checks of OK, what it stores, the enabling of its controls,
// the pick mode, and placing a new rule by mouse.
#include "SOURCE/calcctl/RuleDialog.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/OldExpression.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/HtmlHelp.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <string>
#include <strings.h>

namespace {

constexpr int kTxtPickCaption = 1869;
constexpr int kTxtNoActiveExpr = 1870;
constexpr int kCaptionSize = 129;
constexpr int kTextSize = 512;
// Width of a value checked against the target field.
constexpr int kValueSize = 256;

WINDOW Ctl(WINDOW dlg, int id) { return xvt_win_get_ctl(dlg, id); }
bool Checked(WINDOW dlg, int id) { return xvt_ctl_is_checked(Ctl(dlg, id)); }

std::string RecText(CControlRuleObj* rule, const char* column)
{
    char text[kTextSize] = {};
    CFldRef ref(column);
    rule->GetStr(ref, text);
    return text;
}

// 104 with a fixed value, 105 with a condition, 106 with a difference
// expression.
void EnableInputs(WINDOW dlg)
{
    EnableCtls(dlg, !Checked(dlg, RULEDLG_ISDIFF), {RULEDLG_VALUE, 0});
    EnableCtls(dlg, Checked(dlg, RULEDLG_WITHCOND), {RULEDLG_COND, 0});
    EnableCtls(dlg, Checked(dlg, RULEDLG_ISDIFF), {RULEDLG_DIFF, 0});
}

// The target with the field chosen in 103; false without a choice.
bool ChosenField(WINDOW dlg, CClientIDEx& out)
{
    CFldRef fld;
    GetFldListSel(Ctl(dlg, RULEDLG_FIELD), &fld);
    out = gRuleEditState.Target;
    return fld.Name()[0] != '\0' && out.SetFldRef(fld) == 0 && out.IsFldValid(nullptr, 1);
}

void ShowFieldText(WINDOW dlg)
{
    CClientIDEx target;
    char text[256] = {};
    if (ChosenField(dlg, target))
        target.FldName(text);
    SetCtlText(Ctl(dlg, RULEDLG_FLDTEXT), text);
}

void Open(CControlRuleObj* rule, WINDOW dlg)
{
    gRuleEditState = RuleEditState{};
    gRuleEditState.Dlg = dlg;
    gRuleEditState.Rule = rule;
    gRuleEditState.Target = rule->mClientIDEx;
    CClientIDEx& target = gRuleEditState.Target;
    char text[kTextSize] = {};
    rule->Describe(text);
    xvt_vobj_set_title(dlg, OemUmlautsToAnsi(text));
    if (target.IsValid(nullptr, 1))
        SetCtlText(Ctl(dlg, RULEDLG_TARGET), target.Description(text, sizeof text));
    const CFldRef field(RecText(rule, "FIELD").c_str());
    FillFldListBox(Ctl(dlg, RULEDLG_FIELD), target.mTyp, &field, 0, 0);
    SetCtlText(Ctl(dlg, RULEDLG_VALUE), RecText(rule, "VALUE"));
    const std::string cond = RecText(rule, "COND2");
    SetCtlText(Ctl(dlg, RULEDLG_COND), cond);
    SetCtlText(Ctl(dlg, RULEDLG_DIFF), RecText(rule, "DIFFEXP"));
    CFldRef tol("TOL");
    SetCtlDouble(Ctl(dlg, RULEDLG_TOL), rule->dGetFld(tol));
    CheckRadioPair(dlg, IsBlankStr(cond.c_str()) ? RULEDLG_NOCOND : RULEDLG_WITHCOND, RULEDLG_NOCOND, RULEDLG_WITHCOND);
    CFldRef isDiff("ISDIFF");
    CheckRadioPair(dlg, rule->GetLogical(isDiff) ? RULEDLG_ISDIFF : RULEDLG_FIXED, RULEDLG_FIXED, RULEDLG_ISDIFF);
    for (const int id : {RULEDLG_COND, RULEDLG_DIFF, RULEDLG_TARGET})
        kit::SetEventHandler(Ctl(dlg, id), RuleExprEditProc);
    kit::SetEventHandler(Ctl(dlg, RULEDLG_MAP), RuleMapWindowProc);
    for (const int id : {RULEDLG_FIELD, RULEDLG_VARFLDS})
        kit::SetEventHandler(Ctl(dlg, id), FldListOwnerProc);
    gRuleEditState.ActiveEdit = Ctl(dlg, RULEDLG_COND);
    ShowCtls(dlg, 0, {RULEDLG_PICKMARK, 0});
    ShowFieldText(dlg);
    EnableInputs(dlg);
    const WINDOW focus = xvt_scr_get_focus_vobj();
    const bool inExpr = focus != NULL_WIN && (focus == Ctl(dlg, RULEDLG_COND) || focus == Ctl(dlg, RULEDLG_DIFF));
    EnableCtls(dlg, inExpr, {RULEDLG_VARFLDS, RULEDLG_VARFLDS2, 0});
    RefreshRuleMarks(Ctl(dlg, RULEDLG_COND));
    if (const WINDOW map = Ctl(dlg, RULEDLG_MAP); map != NULL_WIN)
        PlaceVarMarks(map);
}

// A text of the older expression form, which names objects and fields in
// double quotes and fields also by their display names, written in the
// current syntax as the conversion of old networks writes it (terms such as
// numbers are copied as they are); empty when the text is not of that form.
std::string FromOldForm(const std::string& text, int withComparison)
{
    OldExpression expr;
    std::string current;
    if (ParseOldExpression(expr, text.c_str(), nullptr, withComparison) != 0)
        return {};
    (void)PrintOldExpression(expr, current);
    return current;
}

// Whether the expression of the edit compiles with all its variables
// found. A text of the older form that does so once converted is taken
// in the current syntax, and the edit shows it.
bool ExpressionPasses(WINDOW edit, int withComparison, std::string& error)
{
    const std::string text = CtlText(edit);
    if (CheckRuleExpression(text.c_str(), error))
        return true;
    const std::string current = FromOldForm(text, withComparison);
    std::string convertedError;
    if (current.empty() || !CheckRuleExpression(current.c_str(), convertedError))
        return false;
    SetCtlText(edit, current);
    error.clear();
    return true;
}

// The control whose text does not pass, with the reason; 0 when all do.
int FailingControl(WINDOW dlg, std::string& error)
{
    // "ELSE" as the rules pass tells it: the whole text, in any case.
    const std::string cond = CtlText(Ctl(dlg, RULEDLG_COND));
    if (strcasecmp(cond.c_str(), "ELSE") != 0 && !IsBlankStr(cond.c_str()) &&
        !ExpressionPasses(Ctl(dlg, RULEDLG_COND), 1, error))
        return RULEDLG_COND;
    if (Checked(dlg, RULEDLG_ISDIFF) && !ExpressionPasses(Ctl(dlg, RULEDLG_DIFF), 0, error))
        return RULEDLG_DIFF;
    return 0;
}

int Store(CControlRuleObj* rule, WINDOW dlg)
{
    CFldRef fld;
    GetFldListSel(Ctl(dlg, RULEDLG_FIELD), &fld);
    if (fld.Name()[0] != '\0')
        (void)rule->mClientIDEx.SetFld(rule, fld);
    if (rule->mClientIDEx.ReadWriteObjRec(rule, 1, 0) != 0)
        return -1;
    CFldRef field("FIELD"), value("VALUE"), cond("COND2"), diff("DIFFEXP"), tol("TOL"), isDiff("ISDIFF");
    rule->SetStr(field, fld.Name());
    rule->SetStr(value, CtlText(Ctl(dlg, RULEDLG_VALUE)).c_str());
    rule->SetStr(cond, Checked(dlg, RULEDLG_NOCOND) ? "" : CtlText(Ctl(dlg, RULEDLG_COND)).c_str());
    rule->SetStr(diff, CtlText(Ctl(dlg, RULEDLG_DIFF)).c_str());
    rule->SetDouble(tol, GetCtlDouble(Ctl(dlg, RULEDLG_TOL)));
    rule->SetLogical(isDiff, Checked(dlg, RULEDLG_ISDIFF) ? 1 : 0);
    return 1;
}

// OK: the value, then the expressions are checked; a failing control
// keeps the dialog open with the focus on it.
int Ok(CControlRuleObj* rule, WINDOW dlg)
{
    CClientIDEx target;
    if (ChosenField(dlg, target)) {
        CDbHandle table;
        target.TargetDB(table);
        const int16_t no = table.Valid() ? table->FldNo(target.mFld.Name()) : 0;
        char value[kValueSize] = {};
        if (no > 0 && ValidateCtlFldValue(Ctl(dlg, RULEDLG_VALUE), table.DB(), no, value, sizeof value) != 0) {
            xvt_scr_set_focus_vobj(Ctl(dlg, RULEDLG_VALUE));
            return -1;
        }
    }
    std::string error;
    if (const int failing = FailingControl(dlg, error); failing != 0) {
        xvt_scr_set_focus_vobj(Ctl(dlg, failing));
        MessageDlog("%s", error.c_str());
        return -1;
    }
    return Store(rule, dlg);
}

void PickButton(WINDOW dlg)
{
    if (gRuleEditState.PickMode) {
        EndPickMode(dlg);
        return;
    }
    const WINDOW edit = gRuleEditState.ActiveEdit;
    if (edit == NULL_WIN || !xvt_vobj_is_enabled(edit)) {
        MessageDlogTxt(kTxtNoActiveExpr);
        return;
    }
    SelectExprWord(edit, 1, 0);
    char caption[kCaptionSize] = {};
    xvt_vobj_get_title(Ctl(dlg, RULEDLG_PICK), caption, sizeof caption);
    gRuleEditState.SavedCaption = caption;
    xvt_vobj_set_title(Ctl(dlg, RULEDLG_PICK), GetStr1(kTxtPickCaption));
    ShowCtls(dlg, 1, {RULEDLG_PICKMARK, 0});
    gRuleEditState.PickMode = 1;
}

void Closing(WINDOW dlg)
{
    EraseAllVarRings();
    RuleVarColourMap.clear();
    if (gRuleEditState.Dlg == dlg)
        gRuleEditState = RuleEditState{};
}

void ControlEvent(CControlRuleObj* rule, WINDOW dlg, const EVENT* ev)
{
    const int id = ev->v.ctl.id;
    switch (id) {
    case RULEDLG_PICK:
        PickButton(dlg);
        break;
    case RULEDLG_FIELD:
        ShowFieldText(dlg);
        break;
    case RULEDLG_VARFLDS:
        (void)InsertSelectedField(dlg);
        RefreshRuleMarks(gRuleEditState.ActiveEdit);
        break;
    case RULEDLG_HELP:
        (void)ShowHtmlHelp();
        break;
    case RULEDLG_FIXED:
    case RULEDLG_ISDIFF:
        CheckRadioPair(dlg, id, RULEDLG_FIXED, RULEDLG_ISDIFF);
        break;
    case RULEDLG_NOCOND:
    case RULEDLG_WITHCOND:
        CheckRadioPair(dlg, id, RULEDLG_NOCOND, RULEDLG_WITHCOND);
        break;
    case RULEDLG_COND:
    case RULEDLG_DIFF:
        // Typing and clicks move the caret; leaving the edit keeps the
        // active expression for the pick mode and the field list.
        if (!IsCtlFocusOut(ev, id))
            ActiveWindowContainesExpression(dlg);
        RefreshRuleMarks(Ctl(dlg, id));
        break;
    case CTL_CANCEL:
        EdiRecordChanged(rule->MngrIndex(), rule->RecNo());
        FreeListBoxData(Ctl(dlg, RULEDLG_FIELD));
        break;
    default:
        break;
    }
    EnableInputs(dlg);
}

} // namespace

void EndPickMode(WINDOW dlg)
{
    if (dlg == NULL_WIN)
        return;
    xvt_vobj_set_title(Ctl(dlg, RULEDLG_PICK), gRuleEditState.SavedCaption.c_str());
    ShowCtls(dlg, 0, {RULEDLG_PICKMARK, 0});
    gRuleEditState.PickMode = 0;
}

int RulePickObject(CGraficObjwDB* obj, const char* fieldName)
{
    const WINDOW dlg = gRuleEditState.Dlg;
    if (!gRuleEditState.PickMode || dlg == NULL_WIN || !obj)
        return -1;
    int16_t fldNo = 0;
    if (fieldName && *fieldName) {
        CDbObj* db = obj->DB();
        fldNo = db ? db->FldNo(fieldName) : 0;
        if (fldNo <= 0)
            return -1;
        if (gRuleEditState.ActiveEdit != NULL_WIN)
            SelectExprWord(gRuleEditState.ActiveEdit, 0, 0);
    }
    char name[IDNAME_BUFSIZE] = {};
    if (!MakeVariableName(obj->MngrIndex(), obj->ArrNo(), fldNo, name, sizeof name))
        return -1;
    if (InsertTextAtCaret(dlg, OemUmlautsToAnsi(name)) != 0)
        return -1;
    RefreshRuleMarks(gRuleEditState.ActiveEdit);
    return 0;
}

int CControlRuleObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        Open(this, win);
        break;
    case E_CONTROL:
        if (ev->v.ctl.id == CTL_OK)
            return Ok(this, win);
        ControlEvent(this, win, ev);
        break;
    case E_CLOSE:
        EdiRecordChanged(MngrIndex(), RecNo());
        break;
    case E_DESTROY:
        Closing(win);
        break;
    default:
        break;
    }
    return 1;
}

int CControlRuleObj::NewMouseDown(const CWorldPoint* pos)
{
    if (!pos || LinkToObjectAt(*pos, 1) != 0)
        return -1;
    (void)OpenEditDlg();
    return 0;
}
