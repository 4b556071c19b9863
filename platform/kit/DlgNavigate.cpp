// The keyboard of the headless dialogs: focus walking, list and radio
// stepping, typing into edit fields and lists, Space and Return.
#include "platform/kit/DlgNavigate.h"

#include "platform/kit/Controls.h"
#include "platform/kit/Core.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

using namespace kit::detail;

namespace kit {

namespace {

// Letters typed into one list within this time, the focus staying there,
// make one prefix.
constexpr long long kListSearchMs = 1000;

struct ListSearch {
    WINDOW ctl = NULL_WIN;
    std::string prefix;
    long long at = 0;
};

ListSearch& TheListSearch()
{
    static ListSearch search;
    return search;
}

bool IsDialog(const WinObj* w)
{
    return w && (w->kind == WD_MODAL || w->kind == WD_MODELESS);
}

bool IsList(WIN_TYPE type) { return type == WC_LBOX || type == WC_LISTBUTTON || type == WC_LISTEDIT; }
bool IsTextField(WIN_TYPE type) { return type == WC_EDIT || type == WC_LISTEDIT; }

// E_CONTROL to the control's dialog, with what its kind carries.
void ReportToDialog(WINDOW ctl, short focusChange = 0, short active = 0)
{
    const WinObj* w = Find(ctl);
    if (!w || w->destroying)
        return;
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = static_cast<short>(w->ctlId);
    ev.v.ctl.ci.type = w->kind;
    ev.v.ctl.ci.win = ctl;
    if (IsTextField(w->kind)) {
        ev.v.ctl.ci.v.edit.focus_change = focusChange;
        ev.v.ctl.ci.v.edit.active = active;
    }
    Dispatch(w->parent, ev);
}

std::vector<WINDOW> RadioGroup(WINDOW ctl);

// The control that stands for ctl in the Tab order: a group of radio
// buttons is one stop, at its chosen button or else its first; a radio
// button made with CTL_FLAG_TABSTOP is a stop of its own.
WINDOW TabStopOf(WINDOW ctl)
{
    const WinObj* w = Find(ctl);
    if (!w || w->kind != WC_RADIOBUTTON || (w->flags & CTL_FLAG_TABSTOP) != 0)
        return ctl;
    const std::vector<WINDOW> group = RadioGroup(ctl);
    for (WINDOW radio : group)
        if (xvt_ctl_is_checked(radio))
            return radio;
    return group.empty() ? ctl : group.front();
}

std::vector<WINDOW> FocusChain(WINDOW dialog)
{
    std::vector<WINDOW> chain;
    for (WINDOW ctl : ChildWindows(dialog))
        if (TakesDlgFocus(ctl) && TabStopOf(ctl) == ctl)
            chain.push_back(ctl);
    return chain;
}

// Moves the focus from ctl to the stop `step` places on (with wrap).
void MoveFocus(WINDOW ctl, int step)
{
    const std::vector<WINDOW> chain = FocusChain(xvt_vobj_get_parent(ctl));
    if (chain.empty())
        return;
    const auto it = std::find(chain.begin(), chain.end(), TabStopOf(ctl));
    const int n = static_cast<int>(chain.size());
    const int from = it == chain.end() ? (step > 0 ? -1 : 0) : static_cast<int>(it - chain.begin());
    const WINDOW to = chain[static_cast<size_t>(((from + step) % n + n) % n)];
    if (to == ctl)
        return;
    if (IsTextField(xvt_vobj_get_type(ctl)))
        ReportToDialog(ctl, 1, 0);
    FocusDlgControl(to);
    if (IsTextField(xvt_vobj_get_type(to)))
        ReportToDialog(to, 1, 1);
}

// The radio buttons created one after another around ctl that take the
// focus.
std::vector<WINDOW> RadioGroup(WINDOW ctl)
{
    const std::vector<WINDOW> all = ChildWindows(xvt_vobj_get_parent(ctl));
    const auto at = std::find(all.begin(), all.end(), ctl);
    auto first = at;
    while (first != all.begin() && xvt_vobj_get_type(*(first - 1)) == WC_RADIOBUTTON)
        --first;
    auto last = at;
    while (last != all.end() && xvt_vobj_get_type(*last) == WC_RADIOBUTTON)
        ++last;
    std::vector<WINDOW> group;
    for (auto it = first; it != last; ++it)
        if (TakesDlgFocus(*it))
            group.push_back(*it);
    return group;
}

// The cursor keys in a radio group go to the next or previous button of
// the group and choose it.
void StepRadio(WINDOW ctl, int step)
{
    const std::vector<WINDOW> group = RadioGroup(ctl);
    const auto it = std::find(group.begin(), group.end(), ctl);
    if (it == group.end())
        return;
    const int n = static_cast<int>(group.size());
    const int at = static_cast<int>(it - group.begin());
    const WINDOW to = group[static_cast<size_t>(((at + step) % n + n) % n)];
    FocusDlgControl(to);
    ReportToDialog(to);
}

void SelectLine(WINDOW ctl, int line)
{
    const int count = xvt_list_count_all(ctl);
    if (count <= 0)
        return;
    line = std::clamp(line, 0, count - 1);
    const int before = xvt_list_get_sel_index(ctl);
    if (line == before && ListSelCount(ctl) == 1)
        return;
    if (IsListMultiSel(ctl))
        for (int i = 0; i < count; ++i)
            xvt_list_set_sel(ctl, i, false);
    xvt_list_set_sel(ctl, line, true);
    if (xvt_vobj_get_type(ctl) == WC_LISTEDIT) {
        char text[1024] = {};
        xvt_vobj_set_title(ctl, xvt_list_get_elt(ctl, line, text, sizeof text));
    }
    ReportToDialog(ctl, 0, 1);
}

// The line a navigation key moves a list's selection to; -2 for other keys.
int LineForKey(WINDOW ctl, short key)
{
    const int sel = xvt_list_get_sel_index(ctl);
    const int count = xvt_list_count_all(ctl);
    constexpr int kPage = 10;
    switch (key) {
    case K_UP:
    case K_LEFT: return sel < 0 ? 0 : sel - 1;
    case K_DOWN:
    case K_RIGHT: return sel + 1;
    case K_LHOME:
    case K_HOME: return 0;
    case K_LEND:
    case K_END: return count - 1;
    case K_PREV: return sel - kPage;
    case K_NEXT: return sel < 0 ? kPage - 1 : sel + kPage;
    default: return -2;
    }
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Letters typed into a list choose the first line that begins with them.
void SearchList(WINDOW ctl, char ch)
{
    ListSearch& search = TheListSearch();
    const long long now = ClockNow();
    if (search.ctl != ctl || now - search.at > kListSearchMs)
        search.prefix.clear();
    search.ctl = ctl;
    search.at = now;
    search.prefix += ch;
    const int count = xvt_list_count_all(ctl);
    for (int line = 0; line < count; ++line) {
        char text[1024] = {};
        if (StartsWithNoCase(xvt_list_get_elt(ctl, line, text, sizeof text), search.prefix)) {
            SelectLine(ctl, line);
            return;
        }
    }
}

// A character or Backspace in an edit field: it replaces the selected
// text, else it goes at the end.
void TypeIntoField(WINDOW ctl, short key)
{
    char buf[4096] = {};
    std::string text = xvt_vobj_get_title(ctl, buf, sizeof buf);
    int first = static_cast<int>(text.size());
    int last = first;
    if (GetTextSel(ctl, &first, &last)) {
        first = std::min(first, static_cast<int>(text.size()));
        last = std::clamp(last, first, static_cast<int>(text.size()));
    }
    if (key == K_BS && first == last && first > 0)
        --first;
    text.replace(static_cast<size_t>(first), static_cast<size_t>(last - first),
                 key == K_BS ? std::string() : std::string(1, static_cast<char>(key)));
    const int caret = key == K_BS ? first : first + 1;
    xvt_vobj_set_title(ctl, text.c_str());
    xvt_ctl_set_text_sel(ctl, caret, caret);
    ReportToDialog(ctl, 0, 1);
}

bool IsTypedChar(short key) { return key >= ' ' && key <= 0xFF && key != 0x7F; }

// The caret keys of an edit field: Left and Right step one character, or
// end a selection at its start or end; Home and End go to the ends.
bool MoveCaret(WINDOW ctl, short key)
{
    char buf[4096] = {};
    const int size = static_cast<int>(std::string(xvt_vobj_get_title(ctl, buf, sizeof buf)).size());
    int first = size;
    int last = size;
    if (GetTextSel(ctl, &first, &last)) {
        first = std::clamp(first, 0, size);
        last = std::clamp(last, first, size);
    }
    int caret = 0;
    switch (key) {
    case K_LEFT: caret = first != last ? first : std::max(0, first - 1); break;
    case K_RIGHT: caret = first != last ? last : std::min(size, last + 1); break;
    case K_HOME:
    case K_LHOME: caret = 0; break;
    case K_END:
    case K_LEND: caret = size; break;
    default: return false;
    }
    xvt_ctl_set_text_sel(ctl, caret, caret);
    return true;
}

// Return presses the focused push button, else the dialog's OK button.
void PressDefault(WINDOW ctl)
{
    if (xvt_vobj_get_type(ctl) == WC_PUSHBUTTON) {
        ReportToDialog(ctl);
        return;
    }
    if (const WINDOW ok = xvt_win_get_ctl(xvt_vobj_get_parent(ctl), 1); ok != NULL_WIN)
        ReportToDialog(ok);
}

// Esc: the dialog's Cancel button (control 2) when it has an enabled one,
// as a native dialog manager presses it.
bool PressCancel(WINDOW ctl)
{
    const WINDOW cancel = xvt_win_get_ctl(xvt_vobj_get_parent(ctl), 2);
    if (cancel == NULL_WIN || xvt_vobj_get_type(cancel) != WC_PUSHBUTTON || !xvt_vobj_is_enabled(cancel))
        return false;
    ReportToDialog(cancel);
    return true;
}

// Space, '+' and '-' in a check list: the dialog hears the key, as from
// the GTK list, and sets the marks of the selected line itself.
bool CheckListKey(WINDOW ctl, short key)
{
    if (xvt_vobj_get_type(ctl) != WC_LBOX || !IsCheckList(ctl))
        return false;
    EVENT ev = MakeEvent(E_CHAR);
    ev.v.chr.ch = key;
    Dispatch(xvt_vobj_get_parent(ctl), ev);
    return true;
}

// Space: buttons are pressed (the dialog sets check marks itself).
bool PressSpace(WINDOW ctl)
{
    const WIN_TYPE type = xvt_vobj_get_type(ctl);
    if (type == WC_PUSHBUTTON || type == WC_CHECKBOX || type == WC_RADIOBUTTON) {
        ReportToDialog(ctl);
        return true;
    }
    return CheckListKey(ctl, ' ');
}

bool StepKey(WINDOW ctl, short key)
{
    const WIN_TYPE type = xvt_vobj_get_type(ctl);
    const bool back = key == K_UP || key == K_LEFT;
    const bool arrow = back || key == K_DOWN || key == K_RIGHT;
    if (IsList(type)) {
        const int line = LineForKey(ctl, key);
        if (line == -2)
            return false;
        TheListSearch().ctl = NULL_WIN;
        SelectLine(ctl, line);
        return true;
    }
    if (!arrow || type == WC_EDIT)
        return false;
    if (type == WC_RADIOBUTTON)
        StepRadio(ctl, back ? -1 : 1);
    else
        MoveFocus(ctl, back ? -1 : 1);
    return true;
}

} // namespace

bool TakesDlgFocus(WINDOW ctl)
{
    const WinObj* w = Find(ctl);
    if (!w || !w->visible || !w->enabled || w->destroying || w->ctlId == 0)
        return false;
    switch (w->kind) {
    case WC_TEXT:
    case WC_GROUPBOX:
    case WC_ICON:
    case WC_PROGRESS:
    case WC_HSCROLL:
    case WC_VSCROLL: return false;
    default: return w->kind >= WC_PUSHBUTTON && w->kind <= WC_SLIDER;
    }
}

WINDOW FirstDlgFocus(WINDOW dialog)
{
    const std::vector<WINDOW> chain = FocusChain(dialog);
    return chain.empty() ? NULL_WIN : chain.front();
}

void FocusDlgControl(WINDOW ctl)
{
    // Letters typed after the focus moved begin a new search.
    TheListSearch().ctl = NULL_WIN;
    xvt_scr_set_focus_vobj(ctl);
    if (IsTextField(xvt_vobj_get_type(ctl))) {
        char buf[4096] = {};
        xvt_ctl_set_text_sel(ctl, 0, static_cast<int>(std::string(xvt_vobj_get_title(ctl, buf, sizeof buf)).size()));
    }
}

namespace {

// Ctrl+A in a multi-selection list selects all its lines, and the dialog
// hears the new selection.
bool SelectAllKey(WINDOW ctl, short key)
{
    if ((key != 'a' && key != 'A') || xvt_vobj_get_type(ctl) != WC_LBOX || !IsListMultiSel(ctl))
        return false;
    const int count = xvt_list_count_all(ctl);
    for (int i = 0; i < count; ++i)
        xvt_list_set_sel(ctl, i, true);
    if (count > 0)
        ReportToDialog(ctl);
    return true;
}

} // namespace

bool HandleDlgKey(WINDOW ctl, const EVENT& ev, bool ownHandlerDone)
{
    const WinObj* w = Find(ctl);
    if (ev.type != E_CHAR || !w || (w->handler && !ownHandlerDone) || w->ctlId == 0 || !IsDialog(Find(w->parent)))
        return false;
    if (ev.v.chr.control)
        return SelectAllKey(ctl, ev.v.chr.ch);
    const short key = ev.v.chr.ch;
    if (w->listKeys && (key == K_UP || key == K_DOWN || key == K_ENTER || key == K_ESC)) {
        // A proposal list's keys go to the dialog first, as from GTK.
        EVENT toDialog = ev;
        if (Dispatch(w->parent, toDialog) != 0)
            return true;
        w = Find(ctl);
        if (!w || w->destroying)
            return true;
    }
    if (key == K_TAB || key == K_BTAB) {
        MoveFocus(ctl, key == K_TAB && !ev.v.chr.shift ? 1 : -1);
        return true;
    }
    if (key == K_ENTER) {
        PressDefault(ctl);
        return true;
    }
    if (key == K_ESC)
        return PressCancel(ctl);
    if (key == ' ' && PressSpace(ctl))
        return true;
    if ((key == '+' || key == '-') && CheckListKey(ctl, key))
        return true;
    if (w->kind == WC_CHECKBOX && (key == '+' || key == '-')) {
        // '+' sets and '-' clears a check mark; the dialog, which sets
        // the mark itself, hears a press only where the mark changes.
        if (xvt_ctl_is_checked(ctl) != (key == '+'))
            ReportToDialog(ctl);
        return true;
    }
    if (w->kind == WC_EDIT && MoveCaret(ctl, key))
        return true;
    if (IsTextField(w->kind) && (IsTypedChar(key) || key == K_BS)) {
        TypeIntoField(ctl, key);
        return true;
    }
    if ((w->kind == WC_LBOX || w->kind == WC_LISTBUTTON) && IsTypedChar(key)) {
        SearchList(ctl, static_cast<char>(key));
        return true;
    }
    return StepKey(ctl, key);
}

} // namespace kit
