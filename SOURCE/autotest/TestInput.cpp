// Menu commands, typed keys, clicks, drags and the input palette driven
// as a user would, each followed by its fixed wait.
#include "SOURCE/autotest/TestInput.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/WinState.h"

#include <cctype>
#include <chrono>
#include <thread>

using namespace autotest;

namespace {

constexpr const char* kInputSource = "KYXTESTE";
constexpr long kKeyPauseMs = 80;
constexpr long kActionPauseMs = 1000;
constexpr int kGridPixels = 10;
constexpr int kNewNetworkCommand = 32016;

void PressModifiers(int flags, bool up)
{
    flags &= MOUSE_CTRL | MOUSE_SHIFT;
    if (!up && (flags & MOUSE_CTRL))
        KeybdEvent(VK_CONTROL, false);
    if (!up && (flags & MOUSE_SHIFT))
        KeybdEvent(VK_SHIFT, false);
    if (up && (flags & MOUSE_CTRL))
        KeybdEvent(VK_CONTROL, true);
    if (up && (flags & MOUSE_SHIFT))
        KeybdEvent(VK_SHIFT, true);
}

// The modifiers go up behind the mouse messages just posted, as a key
// released into the input queue waits behind the messages already posted to
// a window: the click or drag is handled with the keys still held (a held
// Ctrl keeps the temporary standard mode for it), and a dialog that the
// click opens sees them released before it goes idle.
void ReleaseModifiersAfterPosted(int flags)
{
    if ((flags & (MOUSE_CTRL | MOUSE_SHIFT)) != 0)
        kit::PostToGuiThread([flags] { PressModifiers(flags, true); });
}

autotest::MouseMsg Msg(int msg, int px, int py, int keyState)
{
    return autotest::MouseMsg{msg, keyState, MousePos(px, py)};
}

void PostAll(const std::vector<autotest::MouseMsg>& msgs)
{
    for (const autotest::MouseMsg& m : msgs)
        PostMouseMsg(gApplWin.GrafWin, m);
}

// A Tab in the palette, taken before the next key is pressed: a key goes
// to the control that has the focus when it is pressed, so the focus must
// have moved on first, as the wait after a real key lets it.
void PaletteTab()
{
    (void)PressNavKey(TYPE_TAB);
    ProcessPendingEvents();
}

} // namespace

std::vector<TestKeyStep> KeysOfChar(char ch)
{
    const auto plain = [](int key) { return std::vector<TestKeyStep>{{key, false}, {key, true}}; };
    const auto with = [](int mod, int key) {
        return std::vector<TestKeyStep>{{mod, false}, {key, false}, {key, true}, {mod, true}};
    };
    switch (ch) {
    case ':': return with(VK_SHIFT, VK_OEM_PERIOD);
    case '.': return plain(VK_OEM_PERIOD);
    case '_': return with(VK_SHIFT, VK_OEM_MINUS);
    case '\\':
        return {{VK_CONTROL, false}, {VK_MENU, false}, {VK_OEM_4, false},
                {VK_OEM_4, true},    {VK_MENU, true},  {VK_CONTROL, true}};
    default: break;
    }
    const unsigned char c = static_cast<unsigned char>(ch);
    if (!(std::isalnum(c) || c == ' '))
        AssertFailed("isalnum(*p) || *p == ' '", kInputSource, __LINE__);
    return plain(std::toupper(c));
}

std::vector<TestKeyStep> KeysOfPathChar(char ch)
{
    const auto shifted = [](int key) {
        return std::vector<TestKeyStep>{{VK_SHIFT, false}, {key, false}, {key, true}, {VK_SHIFT, true}};
    };
    if (ch >= 'A' && ch <= 'Z')
        return shifted(ch);
    if (ch == '/')
        return shifted('7');
    if (ch == '-')
        return {{VK_OEM_MINUS, false}, {VK_OEM_MINUS, true}};
    return KeysOfChar(ch);
}

int MouseKeyState(int flags)
{
    return ((flags & MOUSE_RIGHT) ? 2 : 1) + ((flags & MOUSE_CTRL) ? 8 : 0) + ((flags & MOUSE_SHIFT) ? 4 : 0);
}

std::vector<autotest::MouseMsg> ClickMessages(int x, int y, int flags)
{
    const bool right = (flags & MOUSE_RIGHT) != 0;
    const int keys = MouseKeyState(flags);
    const int px = x * kGridPixels;
    const int py = y * kGridPixels;
    std::vector<autotest::MouseMsg> msgs{Msg(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, px, py, keys),
                                         Msg(right ? WM_RBUTTONUP : WM_LBUTTONUP, px, py, keys)};
    if (flags & MOUSE_DOUBLE)
        msgs.push_back(Msg(right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK, px, py, keys));
    return msgs;
}

std::vector<autotest::MouseMsg> DragMessages(int x1, int y1, int x2, int y2, int flags)
{
    const bool right = (flags & MOUSE_RIGHT) != 0;
    const int keys = MouseKeyState(flags);
    const int mx = (x1 + x2) / 2 * kGridPixels;
    const int my = (y1 + y2) / 2 * kGridPixels;
    return {Msg(right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, x1 * kGridPixels, y1 * kGridPixels, keys),
            Msg(WM_MOUSEMOVE, x1 * kGridPixels, y1 * kGridPixels, keys), Msg(WM_MOUSEMOVE, mx, my, keys),
            Msg(WM_MOUSEMOVE, x2 * kGridPixels, y2 * kGridPixels, keys),
            Msg(right ? WM_RBUTTONUP : WM_LBUTTONUP, x2 * kGridPixels, y2 * kGridPixels, keys)};
}

int TypeKeys(const char* text, int noEvents)
{
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        for (const TestKeyStep& step : KeysOfChar(*p))
            KeybdEvent(step.Key, step.Up);
        TestSleep(kKeyPauseMs);
        if (!noEvents)
            ProcessPendingEvents();
    }
    return 0;
}

void ClickAt(int x, int y, int flags)
{
    PressModifiers(flags, false);
    ProcessPendingEvents();
    TraceMsg(1, "############ Klick at %d,%d\n", x * kGridPixels, y * kGridPixels);
    PostAll(ClickMessages(x, y, flags));
    ReleaseModifiersAfterPosted(flags);
    ProcessPendingEvents();
    TestSleep(kActionPauseMs);
}

void DragMouse(int x1, int y1, int x2, int y2, int flags)
{
    PressModifiers(flags, false);
    ProcessPendingEvents();
    TraceMsg(1, "############ START DRAG from %d,%d to %d,%d\n", x1 * kGridPixels, y1 * kGridPixels,
             x2 * kGridPixels, y2 * kGridPixels);
    PostAll(DragMessages(x1, y1, x2, y2, flags));
    ReleaseModifiersAfterPosted(flags);
    ProcessPendingEvents();
    TestSleep(kActionPauseMs);
}

void TestMenuCommand(int command, int keepQueue)
{
    DoMenuCommand(command);
    ProcessPendingEvents();
    TestSleep(kActionPauseMs);
    ProcessPendingEvents();
    if (!keepQueue && gAutoTest != nullptr && gAutoTest->EventList != nullptr)
        gAutoTest->EventList->Clear();
}

void TestNewNetwork(const std::filesystem::path& dir, const char* name, const char* medium, const char* title)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return;
    char path[1024] = {};
    (void)BuildPath(name, dir, path, sizeof path);
    gAutoTest->EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, path));
    gAutoTest->EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, medium));
    gAutoTest->EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, title));
    TestMenuCommand(kNewNetworkCommand);
}

void ApplyDisplaySettings()
{
    if (IsNetworkOpen())
        gNetzMngr->SetVisibles();
    InvalidateGrafWin();
    ProcessPendingEvents();
}

int SetInputFields(const char* first, const char* second, const char* third, const char* fourth)
{
    if (InputPaletteWin != NULL_WIN)
        RaiseInputPalette();
    ProcessPendingEvents();
    PaletteTab();
    TestSleep(kActionPauseMs);
    if (third != nullptr) {
        ProcessPendingEvents();
        (void)TypeKeys(third);
        ProcessPendingEvents();
    }
    TestSleep(kActionPauseMs);
    if (gNetzMngr != nullptr && gNetzMngr->Data() != nullptr && gNetzMngr->Data()->ProjectMap().Count() > 0) {
        PaletteTab();
        if (fourth != nullptr)
            (void)TypeKeys(fourth);
    }
    TestSleep(kActionPauseMs);
    PaletteTab();
    (void)TypeKeys(first);
    if (second != nullptr) {
        PaletteTab();
        (void)TypeKeys(second);
    }
    ProcessPendingEvents();
    TestSleep(kActionPauseMs);
    if (gApplWin.GrafWin != NULL_WIN) {
        xvt_scr_set_focus_vobj(gApplWin.GrafWin);
        xvt_vobj_raise(gApplWin.GrafWin);
    }
    TestSleep(kActionPauseMs);
    return 0;
}

unsigned long EscapeThread(void* milliseconds)
{
    const long ms = static_cast<long>(reinterpret_cast<intptr_t>(milliseconds));
    // The worker waits in real time; the key itself is pressed on the GUI
    // thread, into the program's own active window.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    kit::PostToGuiThread([] { PressKey(VK_ESCAPE); });
    return 0;
}
