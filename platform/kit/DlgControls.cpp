// Dialog controls in the headless core: a control is a child window that
// carries its id; the state of check boxes, list boxes and text selections
// is kept here by control, and forgotten when the control is gone (window
// handles are never reused).
#include "platform/kit/DlgControls.h"

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Core.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace kit::detail;

namespace {

struct CtlState {
    bool checked = false;
    std::vector<std::string> lines;
    int sel = -1;               // the first selected line
    bool multi = false;         // more than one line may be selected
    std::vector<char> marks;    // multi-selection lists: one per line
    int textFirst = -1;
    int textLast = -1;
    bool dropped = false;
};

struct Registry {
    std::map<WINDOW, CtlState> states;
    WINDOW focus = NULL_WIN;
};

Registry& Reg()
{
    static Registry reg;
    return reg;
}

// Drops the state of controls that are gone.
void Prune()
{
    std::erase_if(Reg().states, [](const auto& e) { return !xvt_vobj_is_valid(e.first); });
}

CtlState* StateOf(WINDOW ctl)
{
    if (!xvt_vobj_is_valid(ctl))
        return nullptr;
    const auto it = Reg().states.find(ctl);
    return it == Reg().states.end() ? nullptr : &it->second;
}

// Tells the backend that the program changed a control's state.
void Changed(WINDOW ctl)
{
    if (WinObj* w = Find(ctl))
        TheBackend().ControlChanged(*w);
}

CtlState* ListOf(WINDOW ctl)
{
    const WIN_TYPE type = xvt_vobj_get_type(ctl);
    return type == WC_LBOX || type == WC_LISTBUTTON || type == WC_LISTEDIT ? StateOf(ctl) : nullptr;
}

// The first selected line of a multi-selection list, -1 when none is.
int FirstMarked(const CtlState& s)
{
    const auto it = std::find(s.marks.begin(), s.marks.end(), 1);
    return it == s.marks.end() ? -1 : int(it - s.marks.begin());
}

bool IsControlKind(WIN_TYPE type) { return type >= WC_PUSHBUTTON && type <= WC_SLIDER; }

} // namespace

WINDOW xvt_ctl_create(WIN_TYPE type, const RCT* rct, const char* title, WINDOW parent, long flags, int ctl_id)
{
    if (!rct || !IsControlKind(type) || ctl_id <= 0 || !xvt_vobj_is_valid(parent) ||
        xvt_win_get_ctl(parent, ctl_id) != NULL_WIN)
        return NULL_WIN;
    Prune();
    auto w = std::make_unique<WinObj>();
    w->kind = type;
    w->parent = parent;
    w->client = *rct;
    w->outer = *rct;
    w->title = title ? title : "";
    w->flags = flags;
    w->ctlId = ctl_id;
    WinObj& obj = Register(std::move(w));
    const WINDOW ctl = obj.handle;
    Reg().states[ctl] = CtlState{};
    TheBackend().WindowCreated(obj);
    return ctl;
}

void xvt_ctl_set_checked(WINDOW ctl, bool checked)
{
    CtlState* s = StateOf(ctl);
    if (!s || s->checked == checked)
        return;
    s->checked = checked;
    Changed(ctl);
}

bool xvt_ctl_is_checked(WINDOW ctl)
{
    const CtlState* s = StateOf(ctl);
    return s && s->checked;
}

void xvt_ctl_check_radio_button(WINDOW ctl, const WINDOW* group, int count)
{
    for (int i = 0; group && i < count; ++i)
        if (group[i] != ctl)
            xvt_ctl_set_checked(group[i], false);
    xvt_ctl_set_checked(ctl, true);
}

bool xvt_list_add(WINDOW ctl, int index, const char* text)
{
    CtlState* s = ListOf(ctl);
    if (!s)
        return false;
    const int count = int(s->lines.size());
    const int at = index < 0 || index > count ? count : index;
    s->lines.insert(s->lines.begin() + at, text ? text : "");
    if (s->multi)
        s->marks.insert(s->marks.begin() + at, 0);
    if (s->sel >= at)
        ++s->sel;
    Changed(ctl);
    return true;
}

void xvt_list_clear(WINDOW ctl)
{
    if (CtlState* s = ListOf(ctl)) {
        s->lines.clear();
        s->marks.clear();
        s->sel = -1;
        Changed(ctl);
    }
}

int xvt_list_count_all(WINDOW ctl)
{
    const CtlState* s = ListOf(ctl);
    return s ? int(s->lines.size()) : 0;
}

int xvt_list_get_sel_index(WINDOW ctl)
{
    const CtlState* s = ListOf(ctl);
    return s ? s->sel : -1;
}

void xvt_list_set_sel(WINDOW ctl, int index, bool select)
{
    CtlState* s = ListOf(ctl);
    if (!s || index < 0 || index >= int(s->lines.size()))
        return;
    const int before = s->sel;
    if (s->multi) {
        const char was = s->marks[size_t(index)];
        s->marks[size_t(index)] = select ? 1 : 0;
        s->sel = FirstMarked(*s);
        if (was != s->marks[size_t(index)])
            Changed(ctl);
        return;
    }
    if (select)
        s->sel = index;
    else if (s->sel == index)
        s->sel = -1;
    if (s->sel != before)
        Changed(ctl);
}

char* xvt_list_get_elt(WINDOW ctl, int index, char* buf, long size)
{
    const CtlState* s = ListOf(ctl);
    if (!s || !buf || size <= 0 || index < 0 || index >= int(s->lines.size()))
        return nullptr;
    std::snprintf(buf, size_t(size), "%s", s->lines[size_t(index)].c_str());
    return buf;
}

void xvt_scr_set_focus_vobj(WINDOW ctl)
{
    Reg().focus = xvt_vobj_is_valid(ctl) ? ctl : NULL_WIN;
    if (WinObj* w = Find(Reg().focus))
        TheBackend().ControlFocused(*w);
}

WINDOW xvt_scr_get_focus_vobj()
{
    return xvt_vobj_is_valid(Reg().focus) ? Reg().focus : NULL_WIN;
}

void xvt_ctl_set_text_sel(WINDOW ctl, int first, int last)
{
    if (CtlState* s = StateOf(ctl)) {
        s->textFirst = std::max(0, first);
        s->textLast = std::max(s->textFirst, last);
    }
}

namespace kit {

void ShowDropDown(WINDOW ctl, bool open)
{
    const WIN_TYPE type = xvt_vobj_get_type(ctl);
    if (CtlState* s = StateOf(ctl); s && (type == WC_LISTBUTTON || type == WC_LISTEDIT))
        s->dropped = open;
}

bool IsDropDownShown(WINDOW ctl)
{
    const CtlState* s = StateOf(ctl);
    return s && s->dropped;
}

bool GetTextSel(WINDOW ctl, int* first, int* last)
{
    const CtlState* s = StateOf(ctl);
    if (!s || s->textFirst < 0)
        return false;
    *first = s->textFirst;
    *last = s->textLast;
    return true;
}

namespace {
std::atomic<int> sModalDepth{0};
// The idle notifications of one headless modal run that played input.
constexpr int kMaxIdleRounds = 10000;
} // namespace

int ModalDepth()
{
    return sModalDepth.load();
}

ModalRun::ModalRun()
{
    ++sModalDepth;
}

ModalRun::~ModalRun()
{
    --sModalDepth;
}

namespace {

// A modal run starts with the focus on the dialog's first Tab stop
// (unless the focus is in the dialog already) and gives the focus
// back to where it was when the run ends.
class ModalFocus {
public:
    explicit ModalFocus(WINDOW dlg) : mBefore(xvt_scr_get_focus_vobj())
    {
        if (IsWindowWithin(mBefore, dlg))
            return;
        mSet = FirstDlgFocus(dlg);
        if (mSet != NULL_WIN)
            FocusDlgControl(mSet);
    }
    ~ModalFocus()
    {
        const WINDOW now = xvt_scr_get_focus_vobj();
        if (mSet != NULL_WIN && (now == mSet || now == NULL_WIN) && xvt_vobj_is_valid(mBefore))
            xvt_scr_set_focus_vobj(mBefore);
    }
    ModalFocus(const ModalFocus&) = delete;
    ModalFocus& operator=(const ModalFocus&) = delete;

private:
    WINDOW mBefore;
    WINDOW mSet = NULL_WIN;
};

// The idle notification of a waiting dialog, repeated headless while the
// hook plays input into it: the dialog's input is handled at once, and a
// hook that played input hears the dialog wait again after it handled it.
void PlayIdle(WINDOW win)
{
    for (int round = 0; AnnounceModalIdle(win) && round < kMaxIdleRounds; ++round)
        xvt_app_process_pending_events();
}

} // namespace

bool AnnounceModalIdle(WINDOW win)
{
    const WinObj* w = Find(win);
    if (!w || w->destroying)
        return false;
    RawMsg idle;
    idle.kind = RawKind::EnterIdle;
    idle.win = win;
    long played = 0;
    (void)RunNativeHook(idle, &played); // waiting is not refused
    return played != 0;
}

void SetDialogResNo(WINDOW win, int resNo)
{
    if (WinObj* w = Find(win))
        w->resNo = resNo;
}

int DialogResNo(WINDOW win)
{
    const WinObj* w = Find(win);
    return w ? w->resNo : 0;
}

void RunModalDialog(WINDOW win)
{
    WinObj* w = Find(win);
    if (!w || w->destroying || w->kind != WD_MODAL)
        return;
    const ModalRun run;
    const ModalFocus focus(win);
    // The dialog waits for input: the hook has its turn first. A backend
    // with real windows tells it once the dialog is shown, so that what
    // the hook types reaches the dialog and not the window below it.
    if (!TheBackend().AnnouncesModalIdle())
        PlayIdle(win);
    w = Find(win);
    if (w && !w->destroying)
        TheBackend().RunModal(*w);
}

void SetListMultiSel(WINDOW ctl, bool multi)
{
    CtlState* s = xvt_vobj_get_type(ctl) == WC_LBOX ? StateOf(ctl) : nullptr;
    if (!s || s->multi == multi)
        return;
    s->multi = multi;
    s->marks.assign(multi ? s->lines.size() : 0, 0);
    if (multi && s->sel >= 0)
        s->marks[size_t(s->sel)] = 1;
    Changed(ctl);
}

bool IsListMultiSel(WINDOW ctl)
{
    const CtlState* s = ListOf(ctl);
    return s && s->multi;
}

int ListSelCount(WINDOW ctl)
{
    const CtlState* s = ListOf(ctl);
    if (!s)
        return 0;
    if (s->multi)
        return int(std::count(s->marks.begin(), s->marks.end(), 1));
    return s->sel >= 0 ? 1 : 0;
}

bool IsListLineSelected(WINDOW ctl, int index)
{
    const CtlState* s = ListOf(ctl);
    if (!s || index < 0 || index >= int(s->lines.size()))
        return false;
    return s->multi ? s->marks[size_t(index)] == 1 : s->sel == index;
}

void SetEventHandler(WINDOW win, EVENT_HANDLER eh)
{
    if (WinObj* w = Find(win); w && !w->destroying)
        w->handler = eh;
}

} // namespace kit
