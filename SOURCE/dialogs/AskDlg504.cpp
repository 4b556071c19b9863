// Dialog 504: the text of a message or question with up to four buttons,
// shown on the GUI thread (see AskDlg504.h).
#include "SOURCE/dialogs/AskDlg504.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/Ask4Layout.h"
#include "SOURCE/dialogs/DlgHandover.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/ObjRefInText.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"
#include "res/Bundle.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The dialog being shown; nested ones keep the outer one's.
struct Ask4State {
    const Ask4Request* Request = nullptr;
    std::string Text; // line feeds as carriage return and line feed
    int Result = 0;
};
Ask4State* sgOpen = nullptr;

std::string WithCrLf(const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n' && (p == text || p[-1] != '\r'))
            out += '\r';
        out += *p;
    }
    return out;
}

// A button label as the template's controls mark access letters: with the
// kit's '~', whether the text came with '~' or with the Windows '&', so
// that the letter is shown underlined and Alt with it presses the button.
std::string Ask4CtlLabel(const char* label)
{
    std::string s = label;
    std::replace(s.begin(), s.end(), '&', '~');
    return s;
}

void InitAsk4(WINDOW dlg, const Ask4State& st)
{
    xvt_vobj_set_title(xvt_win_get_ctl(dlg, ASK4_TEXT), st.Text.c_str());
    const WINDOW copy = xvt_win_get_ctl(dlg, ASK4_MEASURE);
    xvt_vobj_set_title(copy, st.Text.c_str());
    xvt_vobj_set_visible(copy, false);
    for (int id = 1; id <= 4; ++id) {
        const WINDOW b = xvt_win_get_ctl(dlg, id);
        const char* label = st.Request->Btn[size_t(id - 1)];
        if (label)
            xvt_vobj_set_title(b, Ask4CtlLabel(label).c_str());
        xvt_vobj_set_visible(b, label != nullptr);
    }
    LayoutAsk4Dialog(dlg, st.Text, st.Request->Btn);
    if (st.Request->Btn[0])
        xvt_scr_set_focus_vobj(xvt_win_get_ctl(dlg, 1));
}

void EndAsk4(WINDOW dlg, Ask4State& st, int result)
{
    st.Result = result;
    xvt_vobj_destroy(dlg);
}

// A button press: 1 .. 4 end the dialog, but for Escape (which arrives as
// button 2) while only buttons 3 or 4 offer a way out, and for the
// show-object button, which shows its object and keeps the dialog open.
void PressAsk4(WINDOW dlg, Ask4State& st, int id)
{
    const auto& btn = st.Request->Btn;
    if (id == 2 && !btn[1] && (btn[2] || btn[3]))
        return;
    if (id == 3 && btn[2] && ShowObjButtonAllowed() && IsShowObjLabel(btn[2])) {
        // The label names the object by its type's tag; the text names it
        // as the search knows it.
        if (!FindObjRefInText(btn[2], 0, 0, nullptr))
            FindObjRefInText(st.Request->Text, 0, 0, nullptr);
        return;
    }
    EndAsk4(dlg, st, id);
}

long Ask4Events(WINDOW dlg, EVENT* ev)
{
    Ask4State* st = sgOpen;
    if (!st)
        return 0;
    switch (ev->type) {
    case E_CREATE:
        InitAsk4(dlg, *st);
        break;
    case E_CLOSE:
        EndAsk4(dlg, *st, 2);
        break;
    case E_CONTROL:
        if (ev->v.ctl.id >= 1 && ev->v.ctl.id <= 4)
            PressAsk4(dlg, *st, ev->v.ctl.id);
        break;
    default:
        break;
    }
    return 1;
}

std::array<std::string, 4> KitLabels(const Ask4Request& r)
{
    return {MessageKitLabel(r.Btn[0]), MessageKitLabel(r.Btn[1]), MessageKitLabel(r.Btn[2]),
            MessageKitLabel(r.Btn[3])};
}

// The kit's question seam in place of the dialog: a message box of the GUI
// (titled "ZOLVEX"), or headless the scripted or first answer. 1 .. 4.
int SeamAnswer(const Ask4Request& r)
{
    if (r.Message) {
        kit::Note(r.Text);
        return 1;
    }
    const auto labels = KitLabels(r);
    const std::array<std::string_view, 4> views = {labels[0], labels[1], labels[2], labels[3]};
    const int index = kit::Ask(r.Text, views);
    return index >= 0 && index <= 3 ? index + 1 : 2;
}

// Headless the dialog stays open after its creation: input queued for it
// runs first, then the seam answers for the user, press by press, until a
// button ends it.
void AnswerOpenDialog(WINDOW dlg, const Ask4State& st)
{
    for (int round = 0; round < 16 && xvt_vobj_is_valid(dlg); ++round) {
        xvt_app_process_pending_events();
        if (!xvt_vobj_is_valid(dlg))
            return;
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(SeamAnswer(*st.Request));
        ev.v.ctl.ci.type = WC_PUSHBUTTON;
        ev.v.ctl.ci.win = xvt_win_get_ctl(dlg, ev.v.ctl.id);
        xvt_win_dispatch_event(dlg, &ev);
    }
    if (xvt_vobj_is_valid(dlg)) {
        EVENT close = MakeEvent(E_CLOSE);
        xvt_win_dispatch_event(dlg, &close);
    }
}

void RestoreMinimisedMain()
{
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (task != NULL_WIN && kit::GetWindowShowState(task) == kit::ShowState::Minimised)
        kit::SetWindowShowState(task, kit::ShowState::Normal);
}

// On the GUI thread.
int ShowAsk4(const Ask4Request& r)
{
    if (!gResourceLib || !gResourceLib->Dialog(ASK4_DLG_RES) || !kit::IsAppRunning())
        return SeamAnswer(r);
    RestoreMinimisedMain();
    Ask4State st;
    st.Request = &r;
    st.Text = WithCrLf(r.Text);
    Ask4State* outer = sgOpen;
    sgOpen = &st;
    const WINDOW dlg = CreateResDlg(ASK4_DLG_RES, WD_MODAL, EM_ALL, Ask4Events, 0);
    if (dlg == NULL_WIN && st.Result == 0) {
        sgOpen = outer;
        TraceMsg(0, "Ask4 Dlog: dialog %d cannot be made; the question seam answers\n", ASK4_DLG_RES);
        return SeamAnswer(r);
    }
    if (dlg != NULL_WIN && xvt_vobj_is_valid(dlg))
        AnswerOpenDialog(dlg, st);
    sgOpen = outer;
    return st.Result != 0 ? st.Result : 2;
}

} // namespace

int RunAsk4Dialog(const Ask4Request& request)
{
    const int result = RunOnDialogThread([&request] { return ShowAsk4(request); });
    // A worker's request that the pool dropped (its batch was aborted) was
    // never shown: it counts as cancelled.
    return result >= 1 && result <= 4 ? result : 2;
}

void ShowObjLabel(const char* ref, char* label, int size)
{
    std::snprintf(label, size_t(size), GetStr2(3812), ref);
}

bool IsShowObjLabel(const char* label)
{
    const char* tail = GetStr2(3812);
    if (std::strlen(tail) < 2)
        return false;
    tail += 2;
    const size_t n = std::strlen(label);
    const size_t t = std::strlen(tail);
    return n >= t && std::strcmp(label + n - t, tail) == 0;
}

bool ShowObjButtonAllowed()
{
    return gShowObjButton != 0 && gNetzMngr && gNetzMngr->mIsOpen && gApplState.ReadingNetz == 0
           && gApplState.NetBusy == 0;
}
