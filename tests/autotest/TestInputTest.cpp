// Simulated keyboard and mouse input: the German-layout keys of each
// character, typing paced by the kit clock, clicks and drags posted to the
// main graphic window in grid points with their key-state words, and the
// menu command that keeps or drops the queued dialog events.
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/edit/UndoCmd.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Question.h"
#include "tests/autotest/AutoTestFixture.h"

#include <thread>

namespace zlxtest {
namespace {

using autotest::MouseMsg;

class TestInputTest : public AutoTestFixture {};

std::string KeyText(const std::vector<TestKeyStep>& steps)
{
    std::string out;
    for (const TestKeyStep& s : steps)
        out += (out.empty() ? "" : " ") + std::string(s.Up ? "up " : "down ") + std::to_string(s.Key);
    return out;
}

TEST_F(TestInputTest, CharactersAsGermanLayoutKeys)
{
    struct Case {
        char Ch;
        const char* Keys;
        bool Asserts;
    } cases[] = {
        {':', "down 16 down 190 up 190 up 16", false}, {'.', "down 190 up 190", false},
        {'_', "down 16 down 189 up 189 up 16", false},
        {'\\', "down 17 down 18 down 219 up 219 up 18 up 17", false},
        {'a', "down 65 up 65", false},         {'Z', "down 90 up 90", false},
        {'7', "down 55 up 55", false},         {' ', "down 32 up 32", false},
        {'-', "down 45 up 45", true},
    };
    for (const Case& c : cases) {
        const size_t before = Trace().size();
        EXPECT_EQ(KeyText(KeysOfChar(c.Ch)), c.Keys) << c.Ch;
        EXPECT_EQ(Trace().find("isalnum(*p) || *p == ' '", before) != std::string::npos, c.Asserts) << c.Ch;
    }
}

// A path is typed as it is written: capitals with Shift, the slash as
// Shift+7, the minus key; the keys reach the focus as the same characters.
TEST_F(TestInputTest, PathCharactersReachTheFocusAsWritten)
{
    EXPECT_EQ(KeyText(KeysOfPathChar('/')), "down 16 down 55 up 55 up 16");
    EXPECT_EQ(KeyText(KeysOfPathChar('Q')), "down 16 down 81 up 81 up 16");
    EXPECT_EQ(KeyText(KeysOfPathChar('q')), "down 81 up 81");
    xvt_scr_set_focus_vobj(mDlg);
    const std::string path = "/tmp/Run-7x/IMEX_DATA/w13.sqlite";
    for (char ch : path) {
        for (const TestKeyStep& k : KeysOfPathChar(ch))
            autotest::KeybdEvent(k.Key, k.Up);
        autotest::ProcessPendingEvents();
    }
    std::string typed;
    for (const Heard& h : Events("char"))
        typed += static_cast<char>(h.Key);
    EXPECT_EQ(typed, path);
    EXPECT_EQ(Trace().find("isalnum(*p) || *p == ' '"), std::string::npos);
    EXPECT_FALSE(kit::IsVirtualKeyDown(16));
}

TEST_F(TestInputTest, TypedTextReachesTheFocusPacedByTheClock)
{
    xvt_scr_set_focus_vobj(mDlg);
    const long long start = kit::ClockNow();
    EXPECT_EQ(TypeKeys("100"), 0);
    EXPECT_EQ(Keys(), "down 49 up 49 down 48 up 48 down 48 up 48");
    EXPECT_EQ(kit::ClockNow() - start, 240);
    const std::vector<Heard> chars = Events("char");
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].Key, '1');
    EXPECT_EQ(chars[2].Clock - chars[1].Clock, 80);
    // Shift gives the colon, AltGr the backslash, plain letters are small.
    sHeard.clear();
    (void)TypeKeys("a:\\");
    const std::vector<Heard> typed = Events("char");
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[0].Key, 'a');
    EXPECT_EQ(typed[1].Key, ':');
    EXPECT_EQ(typed[2].Key, '\\');
    EXPECT_FALSE(kit::IsVirtualKeyDown(16) || kit::IsVirtualKeyDown(17) || kit::IsVirtualKeyDown(18));
}

TEST_F(TestInputTest, ClickMessagesAndKeyStates)
{
    struct Case {
        int Flags;
        std::vector<int> Msgs;
        int KeyState;
    } cases[] = {
        {0, {0x201, 0x202}, 1},           {MOUSE_DOUBLE, {0x201, 0x202, 0x203}, 1},
        {MOUSE_RIGHT, {0x204, 0x205}, 2}, {MOUSE_CTRL, {0x201, 0x202}, 9},
        {MOUSE_SHIFT, {0x201, 0x202}, 5}, {MOUSE_RIGHT | MOUSE_DOUBLE, {0x204, 0x205, 0x206}, 2},
    };
    for (const Case& c : cases) {
        const std::vector<MouseMsg> msgs = ClickMessages(45, 10, c.Flags);
        ASSERT_EQ(msgs.size(), c.Msgs.size()) << c.Flags;
        for (size_t i = 0; i < msgs.size(); ++i) {
            EXPECT_EQ(msgs[i].Msg, c.Msgs[i]) << c.Flags;
            EXPECT_EQ(msgs[i].KeyState, c.KeyState) << c.Flags;
            EXPECT_EQ(msgs[i].Pos, 450 | (100 << 16)) << c.Flags;
        }
    }
    EXPECT_EQ(autotest::MousePos(70000, -1), long(70000 & 0xFFFF) | (long(0xFFFF) << 16)) << "cut to 16 bits";
}

TEST_F(TestInputTest, ClickAndDragReachTheGraphicWindow)
{
    const long long start = kit::ClockNow();
    ClickAt(45, 10, MOUSE_CTRL);
    std::vector<Heard> mouse = Events("mouse");
    ASSERT_EQ(mouse.size(), 2u);
    EXPECT_EQ(mouse[0].What, "mouse-down");
    EXPECT_EQ(mouse[1].What, "mouse-up");
    EXPECT_EQ(mouse[0].Win, gApplWin.GrafWin);
    EXPECT_EQ(mouse[0].Where, (PNT{100, 450}));
    EXPECT_TRUE(mouse[0].Control);
    EXPECT_FALSE(mouse[0].Shift);
    EXPECT_EQ(Keys(), "down 17 up 17") << "Ctrl held around the click";
    std::string order;
    for (const Heard& h : sHeard)
        order += h.What + " ";
    EXPECT_EQ(order, "down mouse-down mouse-up up ") << "Ctrl goes up behind the posted click";
    EXPECT_EQ(kit::ClockNow() - start, 1000);
    EXPECT_NE(Trace().find("############ Klick at 450,100"), std::string::npos);

    sHeard.clear();
    DragMouse(1, 1, 4, 4, MOUSE_RIGHT | MOUSE_SHIFT);
    mouse = Events("mouse");
    ASSERT_EQ(mouse.size(), 5u);
    const char* kinds[] = {"mouse-down", "mouse-move", "mouse-move", "mouse-move", "mouse-up"};
    const PNT where[] = {{10, 10}, {10, 10}, {20, 20}, {40, 40}, {40, 40}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(mouse[i].What, kinds[i]) << i;
        EXPECT_EQ(mouse[i].Where, where[i]) << i;
        EXPECT_EQ(mouse[i].Key, MOUSE_BUTTON_SECONDARY) << i;
        EXPECT_TRUE(mouse[i].Shift) << i;
    }
    EXPECT_NE(Trace().find("############ START DRAG from 10,10 to 40,40"), std::string::npos);
    // Integer halves toward zero: (-3 + 0) / 2 is -1.
    EXPECT_EQ(DragMessages(-3, 0, 0, 0, 0)[2].X(), -10);
}

TEST_F(TestInputTest, MenuCommandKeepsOrDropsTheQueue)
{
    CTestStatus& status = StartStatus();
    status.EventList->Add(CDlgEvent(TYPE_TAB, 0));
    const long long start = kit::ClockNow();
    TestMenuCommand(20301, 1);
    EXPECT_EQ(kit::ClockNow() - start, 1000);
    EXPECT_EQ(status.EventList->Count(), 1u) << "kept for the next command";
    TestMenuCommand(20301);
    EXPECT_TRUE(status.EventList->IsEmpty());
    gAutoTest = nullptr;
    TestMenuCommand(20301) /* no status: nothing to clear */;
    gAutoTest = mStatus.get();
    TestMenuCommand(20301);
    EXPECT_NE(LogText(status).find("    Do MenuCommand \""), std::string::npos) << LogText(status);
}

int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

TEST_F(TestInputTest, InputPaletteFieldsAreReachedByTabs)
{
    // No network, so no projects: Tab, then Tab before the first text and
    // one more before the second.
    const long long start = kit::ClockNow();
    EXPECT_EQ(SetInputFields("7", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(CountOf(Keys(), "down 9"), 2);
    EXPECT_EQ(kit::ClockNow() - start, 5 * 1000 + 80);
    EXPECT_EQ(xvt_scr_get_focus_vobj(), gApplWin.GrafWin) << "the graphic window has the focus back";
    sHeard.clear();
    EXPECT_EQ(SetInputFields("7", "8", "9", "X"), 0);
    EXPECT_EQ(CountOf(Keys(), "down 9"), 3) << "the fourth text needs projects";
    EXPECT_EQ(Keys().find("down 88"), std::string::npos);
    // Third, first, second in that order.
    const std::string keys = Keys();
    EXPECT_LT(keys.find("down 57"), keys.find("down 55"));
    EXPECT_LT(keys.find("down 55"), keys.find("down 56"));
}

// Each text reaches the palette field its Tab leads to: the Tab is taken
// before the next key is pressed, so no text lands in the field before.
TEST_F(TestInputTest, InputPaletteTextsLandInTheFieldsTheirTabsReach)
{
    const RCT rct{0, 0, 200, 200};
    const WINDOW palette = xvt_win_create(WD_MODELESS, &rct, "palette", 0, NULL_WIN, 0, EM_ALL, &Record, 0);
    const RCT check{10, 10, 190, 30}, nameRct{10, 40, 190, 60}, typeRct{10, 70, 190, 90};
    (void)xvt_ctl_create(WC_CHECKBOX, &check, "auto", palette, 0, 1040);
    const WINDOW name = xvt_ctl_create(WC_EDIT, &nameRct, "", palette, 0, 1041);
    const WINDOW type = xvt_ctl_create(WC_EDIT, &typeRct, "", palette, 0, 1042);
    InputPaletteWin = palette;
    EXPECT_EQ(SetInputFields("100 PVC", nullptr, "K1000", nullptr), 0);
    InputPaletteWin = NULL_WIN;
    char text[64] = {};
    EXPECT_STREQ(xvt_vobj_get_title(name, text, sizeof text), "k1000") << "the third text in the first field";
    EXPECT_STREQ(xvt_vobj_get_title(type, text, sizeof text), "100 pvc") << "the first text one Tab further";
}

TEST_F(TestInputTest, EscapeFromAWorkerReachesTheActiveWindowOnTheGuiThread)
{
    std::thread worker([] { (void)EscapeThread(reinterpret_cast<void*>(intptr_t{5})); });
    worker.join();
    EXPECT_EQ(Keys(), "") << "nothing is pressed from the worker itself";
    xvt_app_process_pending_events();
    EXPECT_EQ(Keys(), "down 27 up 27");
    EXPECT_EQ(sHeard.front().Win, mDlg);
}

TEST_F(TestInputTest, UndoBufferIsKeptWithoutAQuestionWhileTestsRun)
{
    gBatchMode = 0;
    kit::SetUnattended(false);
    int asked = 0;
    kit::SetQuestionPresenter([&asked](std::string_view, std::span<const std::string_view>) {
        ++asked;
        return 1; // Cancel
    });
    gAutoTestRunning = 1;
    EXPECT_EQ(AskClearUndo(), 0);
    EXPECT_EQ(asked, 0);
    gAutoTestRunning = 0;
    EXPECT_EQ(AskClearUndo(), 1) << "outside a run the question is asked (and cancelled)";
    EXPECT_EQ(asked, 1);
    kit::SetQuestionPresenter(nullptr);
    kit::SetUnattended(true);
    gBatchMode = 1;
    ResetAskClearUndo();
}

} // namespace
} // namespace zlxtest
