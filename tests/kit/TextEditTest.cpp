// The text-edit object: paragraphs in and out, the scroll callback with
// suspend and resume, editing by keys and commands against the read-only
// attribute, the character limit, and its drawing.
#include "KitFixture.h"

#include "platform/kit/Clipboard.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/TextEdit.h"

#include <string>
#include <vector>

namespace {

struct Note {
    TX_NOTIFY what;
    long value;
};
std::vector<Note> sNotes;

void Record(TXEDIT, TX_NOTIFY what, long value)
{
    sNotes.push_back({what, value});
}

class TextEdit : public kittest::KitApp {
protected:
    void SetUp() override
    {
        KitApp::SetUp();
        sNotes.clear();
        RCT r{0, 0, 300, 400};
        mWin = xvt_win_create(W_DOC, &r, "text", 0, NULL_WIN, 0, EM_ALL, &Handler, 0);
        ASSERT_NE(mWin, NULL_WIN);
        RCT area{0, 0, 200, 300};
        mTx = xvt_tx_create(mWin, &area, 2060, nullptr, 0, 0);
        ASSERT_NE(mTx, NULL_TXEDIT);
    }

    static long Handler(WINDOW win, EVENT* ep)
    {
        xvt_tx_process_event(win, ep);
        return 0;
    }

    std::string Line(int par)
    {
        char buf[256];
        return xvt_tx_get_line(mTx, par, 0, buf, sizeof buf) ? buf : "<none>";
    }

    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(xvt_tx_add_par(mTx, -1, ("line " + std::to_string(i + 1)).c_str()));
    }

    WINDOW mWin = NULL_WIN;
    TXEDIT mTx = NULL_TXEDIT;
};

TEST_F(TextEdit, ParagraphsGoInAndComeOutWithTheirLines)
{
    ASSERT_TRUE(xvt_tx_add_par(mTx, -1, "first"));
    ASSERT_TRUE(xvt_tx_add_par(mTx, -1, ""));
    ASSERT_TRUE(xvt_tx_add_par(mTx, 0, "zero\r\nsplit"));
    EXPECT_EQ(xvt_tx_get_num_pars(mTx), 4);
    EXPECT_EQ(Line(0), "zero");
    EXPECT_EQ(Line(1), "split");
    EXPECT_EQ(Line(2), "first");
    // An empty paragraph still has its one line.
    EXPECT_EQ(xvt_tx_get_num_par_lines(mTx, 3), 1);
    EXPECT_EQ(Line(3), "");
    EXPECT_EQ(xvt_tx_get_num_par_lines(mTx, 4), 0);
    EXPECT_EQ(Line(4), "<none>");
    char small[4];
    EXPECT_STREQ(xvt_tx_get_line(mTx, 2, 0, small, sizeof small), "fir");
    EXPECT_EQ(xvt_tx_get_line(mTx, 2, 1, small, sizeof small), nullptr);
}

TEST_F(TextEdit, TheCallbackReportsLinesAndOriginButNotWhileSuspended)
{
    xvt_tx_set_scroll_callback(mTx, Record);
    xvt_tx_suspend(mTx);
    Fill(100);
    EXPECT_TRUE(sNotes.empty());
    xvt_tx_resume(mTx);
    ASSERT_EQ(sNotes.size(), 2u);
    EXPECT_EQ(sNotes[0].what, TX_NOTIFY_LINES);
    EXPECT_EQ(sNotes[0].value, 100);
    sNotes.clear();
    xvt_tx_set_origin(mTx, 40);
    ASSERT_EQ(sNotes.size(), 1u);
    EXPECT_EQ(sNotes[0].what, TX_NOTIFY_ORIGIN);
    EXPECT_EQ(sNotes[0].value, 40);
    // The origin stops where the last line is at the bottom of the view.
    xvt_tx_set_origin(mTx, 1000);
    EXPECT_EQ(xvt_tx_get_origin(mTx), 100 - xvt_tx_get_view_lines(mTx));
    xvt_tx_set_hpos(mTx, 5000);
    EXPECT_EQ(xvt_tx_get_hpos(mTx), 2000);
    EXPECT_EQ(sNotes.back().what, TX_NOTIFY_HPOS);
}

TEST_F(TextEdit, KeysEditOnlyWithoutTheReadOnlyAttribute)
{
    xvt_tx_add_par(mTx, -1, "abc");
    xvt_tx_set_sel(mTx, {0, 3}, {0, 3});
    kit::InjectChar(mWin, 'd');
    kit::InjectChar(mWin, K_ENTER);
    kit::InjectChar(mWin, 'e');
    xvt_app_process_pending_events();
    EXPECT_EQ(Line(0), "abcd");
    EXPECT_EQ(Line(1), "e");
    EXPECT_TRUE(xvt_tx_take_changed(mTx));
    EXPECT_FALSE(xvt_tx_take_changed(mTx));
    // Backspace at a paragraph's start joins it to the one before.
    kit::InjectChar(mWin, K_LEFT);
    kit::InjectChar(mWin, K_BS);
    xvt_app_process_pending_events();
    EXPECT_EQ(xvt_tx_get_num_pars(mTx), 1);
    EXPECT_EQ(Line(0), "abcde");

    RCT area{0, 0, 200, 300};
    TXEDIT ro = xvt_tx_create(mWin, &area, 2060 + TX_READONLY, nullptr, 0, 0);
    xvt_tx_destroy(mTx);
    xvt_tx_add_par(ro, -1, "fixed");
    kit::InjectChar(mWin, 'x');
    kit::InjectChar(mWin, K_DEL);
    xvt_app_process_pending_events();
    EXPECT_EQ(xvt_tx_get_num_pars(ro), 1);
    char buf[32];
    EXPECT_STREQ(xvt_tx_get_line(ro, 0, 0, buf, sizeof buf), "fixed");
    EXPECT_FALSE(xvt_tx_take_changed(ro));
}

TEST_F(TextEdit, CutAndPasteGoThroughTheClipboard)
{
    xvt_tx_add_par(mTx, -1, "one two");
    xvt_tx_add_par(mTx, -1, "three");
    xvt_tx_set_sel(mTx, {0, 4}, {1, 2});
    kit::InjectCommand(mWin, TX_CMD_CUT);
    xvt_app_process_pending_events();
    EXPECT_EQ(xvt_tx_get_num_pars(mTx), 1);
    EXPECT_EQ(Line(0), "one ree");
    ASSERT_TRUE(xvt_cb_open(false));
    EXPECT_EQ(xvt_cb_get_data(CB_TEXT).value_or(""), "two\nth");
    xvt_cb_close();
    xvt_tx_set_sel(mTx, {0, 0}, {0, 0});
    kit::InjectCommand(mWin, TX_CMD_PASTE);
    xvt_app_process_pending_events();
    EXPECT_EQ(Line(0), "two");
    EXPECT_EQ(Line(1), "thone ree");
    TX_POS a, b;
    xvt_tx_get_sel(mTx, &a, &b);
    EXPECT_EQ(b, (TX_POS{1, 2}));
}

TEST_F(TextEdit, TheCharacterLimitRefusesAParagraph)
{
    RCT area{0, 0, 200, 300};
    TXEDIT small = xvt_tx_create(mWin, &area, 2060, nullptr, 0, 8);
    EXPECT_TRUE(xvt_tx_add_par(small, -1, "12345"));
    EXPECT_FALSE(xvt_tx_add_par(small, -1, "6789"));
    EXPECT_EQ(xvt_tx_get_num_pars(small), 1);
    EXPECT_FALSE(xvt_tx_add_par(NULL_TXEDIT, -1, "x"));
}

TEST_F(TextEdit, ItGoesWithItsWindowAndDrawsItsVisibleLines)
{
    Fill(3);
    xvt_dwin_invalidate_rect(mWin, nullptr);
    xvt_dwin_update(mWin);
    int dark = 0;
    for (int y = 0; y < xvt_tx_get_line_height(mTx) * 3; ++y)
        for (int x = 0; x < 60; ++x)
            dark += (kit::GetPixel(mWin, x, y) & COLOR_RGB_MASK) < 0x808080 ? 1 : 0;
    EXPECT_GT(dark, 20);
    // Nothing is drawn below the last line.
    for (int x = 0; x < 200; ++x)
        EXPECT_EQ(kit::GetPixel(mWin, x, xvt_tx_get_line_height(mTx) * 4) & COLOR_RGB_MASK, 0xFFFFFFu);
    xvt_vobj_destroy(mWin);
    EXPECT_FALSE(xvt_tx_is_valid(mTx));
}

} // namespace
