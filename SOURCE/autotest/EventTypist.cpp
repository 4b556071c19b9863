// Playing recorded dialog events: typed texts, the OK command, keys with
// modifiers, pauses and the navigation keys, each paced by its fixed wait.
#include "SOURCE/autotest/EventTypist.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/KeyInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

using namespace autotest;

namespace {

constexpr const char* kTypistSource = "KYXTESTE";
constexpr int kCtrlModifier = 23;
constexpr long kCharPauseMs = 80;
constexpr long kOkPauseMs = 1000;
constexpr long kDefaultPauseMs = 500;

// The key of a navigation type; -1 when the type has none.
int NavKeyOf(int typ)
{
    switch (typ) {
    case TYPE_ESCAPE: return VK_ESCAPE;
    case TYPE_RETURN: return VK_RETURN;
    case TYPE_UP: return VK_UP;
    case TYPE_DOWN: return VK_DOWN;
    case TYPE_LEFT: return VK_LEFT;
    case TYPE_RIGHT: return VK_RIGHT;
    case TYPE_HOME: return VK_HOME;
    case TYPE_END: return VK_END;
    case TYPE_PAGE_UP: return VK_PRIOR;
    case TYPE_PAGE_DOWN: return VK_NEXT;
    case TYPE_TAB: return VK_TAB;
    case TYPE_BACKSPACE: return VK_BACK;
    case TYPE_SPACE: return VK_SPACE;
    case TYPE_NUM_PLUS: return VK_ADD;
    case TYPE_NUM_MINUS: return VK_SUBTRACT;
    default: return -1;
    }
}

void TypeText(const std::string& text)
{
    const WINDOW focus = FocusedWindow();
    TraceMsg(1, "###### CDlgEventTypist types \"%s\"\n", text.c_str());
    for (const char ch : text) {
        PostChar(focus, static_cast<unsigned char>(ch));
        ProcessPendingEvents();
        TestSleep(kCharPauseMs);
    }
}

void HitOk()
{
    const WINDOW active = OkWindow();
    TestSleep(kOkPauseMs);
    TraceMsg(1, "###### CDlgEventTypist Hits return\n");
    PostControlCommand(active, 1);
    ProcessPendingEvents();
}

void PressWithModifier(int modifier, int key)
{
    ProcessPendingEvents();
    KeybdEvent(modifier, false);
    PressKey(key);
    KeybdEvent(modifier, true);
}

} // namespace

void CDlgEventTypist::Type(const CDlgEvent& event, WINDOW)
{
    switch (event.Typ) {
    case TYPE_CHARS: TypeText(event.Text); break;
    case TYPE_CHARS_AND_RETURN:
        TypeText(event.Text);
        HitOk();
        break;
    case TYPE_OK: HitOk(); break;
    case TYPE_CTRL_TAB:
    case TYPE_CTRL_KEY: {
        const int key = event.Typ == TYPE_CTRL_TAB ? VK_TAB : event.Value;
        PressWithModifier(VK_CONTROL, key);
        TraceMsg(1, "###### CDlgEventTypist CTRL+%d\n", key);
        break;
    }
    case TYPE_SHIFT_TAB:
        PressWithModifier(VK_SHIFT, VK_TAB);
        TraceMsg(1, "###### CDlgEventTypist SHIFTL+%d\n", VK_TAB);
        break;
    case TYPE_ALT_CHAR:
        PressWithModifier(VK_MENU, event.Value & 0xFF);
        TraceMsg(1, "###### CDlgEventTypist Alt+%c\n", static_cast<char>(event.Value));
        break;
    case TYPE_PAUSE: TestSleep(event.Value != 0 ? event.Value : kDefaultPauseMs); break;
    default: (void)PressNavKey(event.Typ); break;
    }
}

int PressNavKey(int typ)
{
    const int key = NavKeyOf(typ);
    if (key < 0) {
        InternalErrorNo(0, kTypistSource, __LINE__);
        return -1;
    }
    TraceMsg(1, "###### CDlgEventTypist Navigate key %d\n", key);
    ProcessPendingEvents();
    PressKey(key);
    return 0;
}

int PressNavKeyEx(int typ, int modifier)
{
    if (modifier != 0 && modifier != kCtrlModifier) {
        InternalErrorNo(0, kTypistSource, __LINE__);
        return -1;
    }
    ProcessPendingEvents();
    if (modifier == kCtrlModifier)
        KeybdEvent(VK_CONTROL, false);
    const int result = PressNavKey(typ);
    if (modifier == kCtrlModifier)
        KeybdEvent(VK_CONTROL, true);
    ProcessPendingEvents();
    return result;
}

int PlayDialogEvents(WINDOW win, int, long, long)
{
    if (!gAutoTestRunning || gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    CDlgEventTypist typist;
    // Each event leaves the queue before it is played: an idle notification
    // that arrives while it plays takes the next one.
    while (gAutoTest != nullptr && gAutoTest->EventList != nullptr && !gAutoTest->EventList->IsEmpty()) {
        const CDlgEvent event = gAutoTest->EventList->TakeFirst();
        typist.Type(event, win);
        if (event.Typ != TYPE_CHARS)
            break;
    }
    return 1;
}
