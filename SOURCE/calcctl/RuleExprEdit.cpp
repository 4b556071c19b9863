// Editing the expressions of the rule dialog: the words of an expression,
// the word under the caret, the field list that follows it, inserting a
// field or a picked object name, and the event handler of the edits.
// Edit texts are handled as the controls hold them (Windows-1252), so that
// character positions are those of the caret.
#include "SOURCE/calcctl/RuleDialog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/draw/ShowObject.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The expression edits hold up to 511 characters.
constexpr int kExprSize = 512;

struct Word {
    size_t Start = 0;
    size_t End = 0;
    // Position of its last "." in the text, npos without one.
    size_t Dot = std::string::npos;
};

std::string Title(WINDOW ctl)
{
    char text[kExprSize] = {};
    xvt_vobj_get_title(ctl, text, sizeof text);
    return text;
}

// The caret: the start of the selection, the end of the text without one.
size_t Caret(WINDOW edit, const std::string& text)
{
    int first = 0;
    int last = 0;
    if (!kit::GetTextSel(edit, &first, &last))
        return text.size();
    return std::min(size_t(first), text.size());
}

Word WordAt(const std::string& text, size_t caret)
{
    Word w;
    w.Start = caret;
    while (w.Start > 0 && !IsExprSeparator(text[w.Start - 1]))
        --w.Start;
    w.End = caret;
    while (w.End < text.size() && !IsExprSeparator(text[w.End]))
        ++w.End;
    const size_t dot = text.rfind('.', w.End == 0 ? 0 : w.End - 1);
    if (dot != std::string::npos && dot >= w.Start && dot < w.End)
        w.Dot = dot;
    return w;
}

bool IsExprEdit(WINDOW dlg, WINDOW ctl)
{
    return ctl != NULL_WIN &&
           (ctl == xvt_win_get_ctl(dlg, RULEDLG_COND) || ctl == xvt_win_get_ctl(dlg, RULEDLG_DIFF));
}

// The active edit, which must be one of the expression edits.
WINDOW CheckedActiveEdit(WINDOW dlg)
{
    const WINDOW edit = gRuleEditState.ActiveEdit;
    if (!IsExprEdit(dlg, edit)) {
        AssertFailed("lastTxEditWin == CTL_WIN(105) || lastTxEditWin == CTL_WIN(106)", __FILE__, __LINE__);
        return NULL_WIN;
    }
    return edit;
}

void EnableFieldList(WINDOW dlg, int enabled)
{
    EnableCtls(dlg, enabled, {RULEDLG_VARFLDS, RULEDLG_VARFLDS2, 0});
}

// A double click in an expression: the object of the word is shown in the
// main map window.
void ShowWordObject(WINDOW edit)
{
    std::string name = SelectExprWord(edit, 1, 0);
    CClientIDEx ref;
    ResolveVariableName(name.c_str(), ref);
    if (!ref.ObjExists())
        return;
    UndoHighLight(0);
    ShowObjectInGrafWin(ref.Obj(), 0, 0, 0);
}

} // namespace

int IsExprSeparator(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u > 127 || std::isalnum(u))
        return 0;
    return std::strchr("-_$#.", c) == nullptr || c == '\0' ? 1 : 0;
}

std::string SelectExprWord(WINDOW edit, int toDot, int fromDot)
{
    const std::string text = Title(edit);
    const Word w = WordAt(text, Caret(edit, text));
    size_t first = w.Start;
    size_t last = w.End;
    if (w.Dot != std::string::npos) {
        if (toDot)
            last = w.Dot;
        if (fromDot)
            first = w.Dot + 1;
    }
    xvt_ctl_set_text_sel(edit, int(first), int(last));
    return text.substr(first, last - first);
}

void ActiveWindowContainesExpression(WINDOW dlg)
{
    const WINDOW focus = xvt_scr_get_focus_vobj();
    if (!IsExprEdit(dlg, focus)) {
        gRuleEditState.ActiveEdit = NULL_WIN;
        EnableFieldList(dlg, 0);
        return;
    }
    gRuleEditState.ActiveEdit = focus;
    const std::string text = Title(focus);
    const Word w = WordAt(text, Caret(focus, text));
    const size_t objEnd = w.Dot == std::string::npos ? w.End : w.Dot;
    const std::string object = text.substr(w.Start, objEnd - w.Start);
    std::string field = w.Dot == std::string::npos ? std::string() : text.substr(w.Dot + 1, w.End - w.Dot - 1);
    UpperCaseCP1252(field.data());
    CClientIDEx ref;
    ResolveVariableName(object.c_str(), ref);
    const int resolves = !object.empty() && ref.IsValid(nullptr, 1);
    if (resolves) {
        const CFldRef sel(field.c_str());
        FillFldListBox(xvt_win_get_ctl(dlg, RULEDLG_VARFLDS), ref.mTyp, &sel, 0, 0);
    }
    EnableFieldList(dlg, resolves);
}

int InsertSelectedField(WINDOW dlg)
{
    const WINDOW edit = CheckedActiveEdit(dlg);
    CFldRef chosen;
    GetFldListSel(xvt_win_get_ctl(dlg, RULEDLG_VARFLDS), &chosen);
    const char* field = chosen.Name();
    if (edit == NULL_WIN || !*field)
        return -1;
    std::string text = Title(edit);
    const size_t caret = Caret(edit, text);
    const Word w = WordAt(text, caret);
    if (w.Dot != std::string::npos)
        text.replace(w.Dot + 1, w.End - w.Dot - 1, field);
    else
        text.insert(w.End, std::string(".") + field);
    xvt_vobj_set_title(edit, text.c_str());
    xvt_ctl_set_text_sel(edit, int(caret), int(caret));
    return 0;
}

int InsertTextAtCaret(WINDOW dlg, const char* insert)
{
    const WINDOW edit = CheckedActiveEdit(dlg);
    if (edit == NULL_WIN || !insert)
        return -1;
    std::string text = Title(edit);
    int first = int(text.size());
    int last = first;
    if (!kit::GetTextSel(edit, &first, &last))
        first = last = int(text.size());
    first = std::min(first, int(text.size()));
    last = std::clamp(last, first, int(text.size()));
    text.replace(size_t(first), size_t(last - first), insert);
    xvt_vobj_set_title(edit, text.c_str());
    xvt_ctl_set_text_sel(edit, first, first + int(std::strlen(insert)));
    return 0;
}

long RuleExprEditProc(WINDOW ctl, EVENT* ev)
{
    const WINDOW dlg = xvt_vobj_get_parent(ctl);
    if (!ev || dlg != gRuleEditState.Dlg)
        return 0;
    switch (ev->type) {
    case E_CHAR:
    case E_MOUSE_UP:
        if (ev->type == E_CHAR || ev->v.mouse.button == MOUSE_BUTTON_PRIMARY)
            ActiveWindowContainesExpression(dlg);
        break;
    case E_MOUSE_DBL:
        if (ctl == xvt_win_get_ctl(dlg, RULEDLG_TARGET)) {
            if (gRuleEditState.Target.ObjExists())
                ShowObjectInGrafWin(gRuleEditState.Target.Obj(), 0, 0, 0);
        } else {
            ShowWordObject(ctl);
        }
        break;
    case E_UPDATE:
        RefreshRuleMarks(ctl);
        break;
    default:
        break;
    }
    return 0;
}
