// Hint windows on the headless clock: shown after the delay while the
// mouse rests on the window, hidden when it leaves or at input; the table
// and the error reporter; the small helpers.
#include "platform/kit/App.h"
#include "platform/kit/Hints.h"
#include "platform/kit/Inject.h"
#include "tests/kit/KitFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace kit;

long Nothing(WINDOW, EVENT*)
{
    return 0;
}

WINDOW MakeWin(int left)
{
    const RCT rct{10, left, 60, left + 100};
    return xvt_win_create(W_DOC, &rct, "w", 0, NULL_WIN, 0, EM_ALL, &Nothing, 0);
}

void Move(WINDOW win, int v, int h)
{
    InjectMouse(win, E_MOUSE_MOVE, PNT{v, h});
    xvt_app_process_pending_events();
}

class Hints : public kittest::KitApp {};

TEST_F(Hints, ShowsAfterTheDelayAndHidesWhenThePointerLeaves)
{
    HintManager hints(10);
    const WINDOW a = MakeWin(0);
    const WINDOW b = MakeWin(200);
    ASSERT_EQ(hints.Add("Knoten anlegen", NULL_WIN, a, 7, 1), 0);

    Move(a, 20, 20);
    AdvanceClock(499);
    EXPECT_EQ(hints.HintWindow(), NULL_WIN);
    AdvanceClock(1);
    ASSERT_NE(hints.HintWindow(), NULL_WIN);
    EXPECT_EQ(hints.HintText(), "Knoten anlegen");
    // Below the window, its left edge near the window's right edge.
    RCT win{};
    RCT hint{};
    xvt_vobj_get_outer_rect(a, &win);
    xvt_vobj_get_outer_rect(hints.HintWindow(), &hint);
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    RCT taskRect{};
    xvt_vobj_get_outer_rect(task, &taskRect);
    EXPECT_GT(hint.top, taskRect.top + win.bottom - 10);
    EXPECT_LT(hint.top, taskRect.top + win.bottom + 40);
    EXPECT_GT(hint.left, taskRect.left + win.right - 20);
    EXPECT_LT(hint.left, taskRect.left + win.right + 20);

    // Onto a window without a hint: hidden at once, nothing shows later.
    Move(b, 5, 5);
    EXPECT_EQ(hints.HintWindow(), NULL_WIN);
    AdvanceClock(1000);
    EXPECT_EQ(hints.HintWindow(), NULL_WIN);

    // Leaving the hint's rectangle inside the window: hidden within 250 ms.
    ASSERT_EQ(hints.ShowNow(a, RCT{0, 0, 20, 20}), 0);
    ASSERT_NE(hints.HintWindow(), NULL_WIN);
    Move(a, 40, 40);
    AdvanceClock(249);
    EXPECT_NE(hints.HintWindow(), NULL_WIN);
    AdvanceClock(1);
    EXPECT_EQ(hints.HintWindow(), NULL_WIN);
}

TEST_F(Hints, InputHidesAndAMoveAwayBeforeTheDelayShowsNothing)
{
    HintManager hints(0);
    const WINDOW a = MakeWin(0);
    const WINDOW b = MakeWin(200);
    ASSERT_EQ(hints.Add("A", NULL_WIN, a, 0, 0), 0);
    ASSERT_EQ(hints.ShowNow(a), 0);
    InjectChar(a, 'x');
    xvt_app_process_pending_events();
    EXPECT_EQ(hints.HintWindow(), NULL_WIN);

    Move(a, 5, 5);
    AdvanceClock(300);
    Move(b, 5, 5);
    AdvanceClock(1000);
    EXPECT_EQ(hints.HintWindow(), NULL_WIN);
}

TEST_F(Hints, TableLimitsPrioritiesAndRemoval)
{
    HintManager hints(5); // below 101: 101 buckets, room for 100 hints
    std::vector<WINDOW> wins;
    for (int i = 0; i < 101; ++i)
        wins.push_back(MakeWin(i));
    const WINDOW parent = wins[0];
    for (int i = 1; i <= 100; ++i)
        EXPECT_EQ(hints.Add("h", i % 2 ? parent : NULL_WIN, wins[size_t(i)], 0, i), 0) << i;
    EXPECT_EQ(hints.Count(), 100);
    EXPECT_EQ(hints.Add("full", NULL_WIN, wins[0], 0, 0), -1);
    EXPECT_EQ(hints.Remove(wins[100]), 0);
    EXPECT_EQ(hints.Add("again", NULL_WIN, wins[1], 0, 0), -1); // has one already
    EXPECT_EQ(hints.Add("h", NULL_WIN, wins[100], 0, 100), 0);
    EXPECT_EQ(hints.Priority(wins[3]), 3);
    EXPECT_EQ(hints.SetPriority(wins[3], 9), 0);
    EXPECT_EQ(hints.Priority(wins[3]), 9);
    EXPECT_EQ(hints.Remove(wins[2]), 0);
    EXPECT_EQ(hints.Remove(wins[2]), -1);
    hints.RemoveAll(parent);
    EXPECT_EQ(hints.Count(), 49); // the odd ones belonged to the parent
    EXPECT_EQ(hints.ShowNow(wins[3]), -1);
    EXPECT_EQ(hints.ShowNow(wins[4]), 0);
}

TEST(HintErrors, HandlersInOrderAndTheDefaultEndsTheProgram)
{
    std::vector<std::string> seen;
    const int first = AddHintErrorHandler([&](int, const std::string& m) {
        seen.push_back("1:" + m);
        return 0;
    });
    const int second = AddHintErrorHandler([&](int n, const std::string& m) {
        seen.push_back("2:" + m);
        return n;
    });
    EXPECT_EQ(HintError(27041, "Unmapped font %s", "x"), 27041);
    EXPECT_EQ(seen, (std::vector<std::string>{"1:[27041] Unmapped font x", "2:[27041] Unmapped font x"}));
    HintList list;
    EXPECT_EQ(list.Delete(nullptr), -1);
    EXPECT_EQ(seen.back(), "2:[30000] Attempt to delete NULL list item");
    EXPECT_EQ(HintShortenPath("/a/b", 3), "/a/");
    EXPECT_EQ(seen.back(), "2:[29871] I need space");
    RemoveHintErrorHandler(second);
    RemoveHintErrorHandler(first);
    EXPECT_EXIT(HintError(30030, "Cant create timer window"), testing::ExitedWithCode(1),
                "\\[30030\\] Cant create timer window");
}

TEST(HintHelpers, ListsPathsBytesAndTime)
{
    HintList list;
    list.Append("Alpha", 1);
    HintList::Item* beta = list.Append("Beta", 2);
    EXPECT_EQ(list.Find("BETA"), beta);
    EXPECT_EQ(list.Find("gamma"), nullptr);
    EXPECT_EQ(list.Delete(beta), 0);
    EXPECT_EQ(list.Count(), 1u);

    EXPECT_EQ(HintShortenPath("/home/user/netze/wasser/NETZ.ZLX", 20), "/home/...er/NETZ.ZLX");
    EXPECT_EQ(HintShortenPath("/short", 20), "/short");
    EXPECT_LE(HintShortenPath("/home/user/netze/wasser/NETZ.ZLX", 7).size(), 7u);

    const unsigned char le2[2] = {0x34, 0x12};
    const unsigned char le4[4] = {0x78, 0x56, 0x34, 0x12};
    uint16_t v2;
    uint32_t v4;
    std::memcpy(&v2, le2, 2);
    std::memcpy(&v4, le4, 4);
    EXPECT_EQ(HintByteOrder2(v2), 0x1234);
    EXPECT_EQ(HintByteOrder4(v4), 0x12345678u);

    const std::string time = HintTimeText(0);
    ASSERT_EQ(time.size(), 8u);
    EXPECT_EQ(time[2], ':');
    EXPECT_EQ(time[5], ':');
    EXPECT_EQ(HintTimeText(1).size(), 15u); // "Mon Dec 14 2026"
}

} // namespace
