// The message window that shows the status bar: it is the bar's window
// while open, draws the fields' fills and texts, redraws the coordinates
// only when the position changed, runs a field's action on a double click,
// lights the digitizer field and lets the user choose the visible fields.
#include "tests/views/WinFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/MessWin.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/ListRows.h"

#include <string>

namespace zlxtest {
namespace {

class MessWinTest : public WinFixture {
protected:
    void SetUp() override
    {
        WinFixture::SetUp();
        mSaved = gStatusBarFields;
        StatusBarDefaults();
        RegisterMessWin();
        mBar = gSubWinMgr.CreateSub(MESSWIN);
        ASSERT_NE(mBar, nullptr);
        ASSERT_NE(mBar->mWin, NULL_WIN);
    }
    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        gStatusBarFields = mSaved;
        gStatusBarTextId = 0;
        WinFixture::TearDown();
    }
    WINDOW Bar() const { return mBar->mWin; }
    // A pixel inside field `index`, between its frame and its text.
    COLOR FieldPixel(int index) const
    {
        const StatusBarField& f = gStatusBarFields[size_t(index)];
        return kit::GetPixel(Bar(), f.Left + 1, 1);
    }
    // The RGB of colour number `index`.
    static COLOR Color(int index) { return COLOR(ColorOfIndex(index)) & 0xFFFFFF; }
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    std::array<StatusBarField, STATUS_BAR_FIELDS> mSaved;
    CKyxChildWin* mBar = nullptr;
};

TEST_F(MessWinTest, TheOpenWindowIsTheBarAlongTheBottomAndDrawsTheLevel)
{
    EXPECT_EQ(gStatusBarWin, mBar);
    EXPECT_EQ(mBar->WinType(), MESSWIN);
    RCT task{}, bar{};
    xvt_vobj_get_client_rect(Task(), &task);
    xvt_vobj_get_outer_rect(Bar(), &bar);
    EXPECT_EQ(bar.bottom, task.bottom);
    EXPECT_EQ(bar.left, task.left);
    EXPECT_EQ(bar.right, task.right);
    RCT inside{};
    xvt_vobj_get_client_rect(Bar(), &inside);
    EXPECT_EQ(inside.bottom - inside.top, StatusBarHeight(Bar())) << "one line of the bar's font";

    StatusBarText(10, "Fehler");
    EXPECT_TRUE(IsRaisedField(0));
    EXPECT_EQ(FieldPixel(0), Color(10)) << "a raised main field is filled with its level";
    StatusBarText(4, "normal");
    EXPECT_EQ(FieldPixel(0), Color(9));
    StatusBarText(3, "Lese (30/100)...");
    EXPECT_EQ(FieldPixel(0), Color(3)) << "progress is not raised but filled";
    RCT client{};
    xvt_vobj_get_client_rect(Bar(), &client);
    EXPECT_EQ(gStatusBarFields[9].Right, client.right) << "the last field ends at the right edge";

    // Traced once, and the normal level not at all.
    const std::string trace = TraceText();
    EXPECT_EQ(Count(trace, "Fehler\n"), 1u);
    EXPECT_EQ(Count(trace, "normal\n"), 0u);

    gSubWinMgr.CloseSubByWin(mBar, 1);
    EXPECT_EQ(gStatusBarWin, nullptr);
    StatusBarText(1, "ohne Leiste");
    EXPECT_EQ(Count(TraceText(), "ohne Leiste"), 1u) << "without the bar the trace still records it";
    EXPECT_STREQ(gStatusBarFields[0].Text, "ohne Leiste") << "the field keeps the text for the next bar";
}

TEST_F(MessWinTest, CoordinatesAreDrawnOnlyWhenThePositionChanged)
{
    const CWorldPoint p(10.0, 20.0), q(11.0, 20.0);
    ShowMousePosition(&p);
    // A mark in the x field survives the same position and goes with a new one.
    const StatusBarField& fx = gStatusBarFields[6];
    CBRUSH brush{PAT_SOLID, COLOR(ColorOfIndex(15))};
    xvt_dwin_set_cbrush(Bar(), &brush);
    const RCT mark{0, fx.Left, 4, fx.Right};
    xvt_dwin_draw_rect(Bar(), &mark);
    ShowMousePosition(&p);
    EXPECT_EQ(FieldPixel(6), Color(15));
    ShowMousePosition(&q);
    EXPECT_NE(FieldPixel(6), Color(15));
    ShowMousePosition(nullptr);
    EXPECT_STREQ(fx.Text, "");
}

TEST_F(MessWinTest, TheBarKeepsTheGraphicWindowAboveIt)
{
    gSubWinMgr.CloseSubByWin(mBar, 1);
    CKyxChildWin* graf = gSubWinMgr.CreateSub(GRAFSUBWIN);
    ASSERT_NE(graf, nullptr);
    RCT task{};
    xvt_vobj_get_client_rect(Task(), &task);
    graf->SetDefaultRect(0); // the whole client area, reaching a pixel past it
    graf->Place();
    mBar = gSubWinMgr.CreateSub(MESSWIN);
    ASSERT_NE(mBar, nullptr);
    RCT bar{}, grafRect{};
    xvt_vobj_get_outer_rect(Bar(), &bar);
    xvt_vobj_get_outer_rect(graf->mWin, &grafRect);
    EXPECT_EQ(grafRect.bottom, bar.top);
    EXPECT_EQ(grafRect.top, task.top);
}

int sgClicks = 0;

TEST_F(MessWinTest, DoubleClickRunsTheActionOfTheRightmostFieldLeftOfIt)
{
    StatusBarField& konfig = gStatusBarFields[11];
    konfig.Visible = 1;
    konfig.OnClick = [] { ++sgClicks; };
    gStatusBarFields[12].Visible = 1;
    std::snprintf(gStatusBarFields[12].Text, sizeof gStatusBarFields[12].Text, "Messwerte");
    RedrawStatusBar();
    sgClicks = 0;
    const auto doubleClick = [&](int h) {
        EVENT ev = MakeEvent(E_MOUSE_DBL);
        ev.v.mouse.where = PNT{3, int16_t(h)};
        xvt_win_dispatch_event(Bar(), &ev);
    };
    doubleClick(konfig.Left + 2);
    EXPECT_EQ(sgClicks, 1);
    doubleClick(gStatusBarFields[12].Left + 2);
    EXPECT_EQ(sgClicks, 1) << "the statistics field has no action";
    doubleClick(konfig.Left);
    EXPECT_EQ(sgClicks, 1) << "a click on the left edge belongs to the field before";
}

TEST_F(MessWinTest, DigitizerLightShowsAndGoesBack)
{
    StatusBarField& digi = gStatusBarFields[10];
    digi.Visible = 1;
    RedrawStatusBar();
    DigiBlinkStatus(1);
    EXPECT_EQ(FieldPixel(10), Color(3));
    EXPECT_EQ(digi.BackColor, 9) << "the table keeps the normal background";
    kit::AdvanceClock(100);
    DigiBlinkStatus(0);
    EXPECT_EQ(FieldPixel(10), Color(9));
}

class StatusSetupTest : public MessWinTest {
protected:
    static void Click(WINDOW win, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(win, &ev);
    }
    // Toggles the check box of list row `row` (15-pixel rows).
    static void ToggleRow(WINDOW dlg, int row)
    {
        const WINDOW list = xvt_win_get_ctl(dlg, NLDLG_LIST);
        const PNT where{int16_t(row * 15 + 5), 5};
        kit::SetListClickPoint(list, where);
        xvt_list_set_sel(list, kit::ListRowAt(list, where), true);
        Click(dlg, NLDLG_LIST);
    }
    static std::string Rows(WINDOW dlg)
    {
        const WINDOW list = xvt_win_get_ctl(dlg, NLDLG_LIST);
        std::string s;
        char text[256];
        for (int i = 0; i < xvt_list_count_all(list); ++i)
            s += std::string(xvt_list_get_elt(list, i, text, sizeof text)) + (kit::ListRowChecked(list, i) ? "+|" : "-|");
        return s;
    }
};

TEST_F(StatusSetupTest, TheUserChoosesTheFieldsAndTheYFieldFollowsTheX)
{
    gApplState.HelpContext = 7;
    std::string rows, title;
    int help = 0;
    // Row 5 is the x field; the user switches it off and confirms.
    kit::PostToGuiThread([&] {
        const WINDOW dlg = CheckListDlogWin();
        rows = Rows(dlg);
        char text[256];
        title = xvt_vobj_get_title(dlg, text, sizeof text);
        help = gApplState.HelpContext;
        ToggleRow(dlg, 5);
        Click(dlg, 1);
    });
    StatusBarSetupDialog();
    EXPECT_EQ(title, GetStr1(3138));
    EXPECT_EQ(help, 10561);
    EXPECT_EQ(gApplState.HelpContext, 7);
    // Shown by default: 1, 2, 5, 6, 8, 9.
    std::string expected;
    for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}) {
        const bool shown = i == 1 || i == 2 || (i >= 5 && i <= 9);
        expected += std::string(GetStr1(gStatusBarFields[size_t(i)].NameTextId)) + (shown ? "+|" : "-|");
    }
    EXPECT_EQ(rows, expected) << "fields 1 to 6 and 8 to 14 by name, checked when shown";
    EXPECT_EQ(gStatusBarFields[6].Visible, 0);
    EXPECT_EQ(gStatusBarFields[7].Visible, 0) << "the y field goes with the x field";
    EXPECT_EQ(gStatusBarFields[5].Visible, 1);

    // Cancel changes nothing; all on shows the y field again.
    kit::PostToGuiThread([] {
        Click(CheckListDlogWin(), NLDLG_ALL_OFF);
        Click(CheckListDlogWin(), 2);
    });
    StatusBarSetupDialog();
    EXPECT_EQ(gStatusBarFields[5].Visible, 1);
    kit::PostToGuiThread([] {
        Click(CheckListDlogWin(), NLDLG_ALL_ON);
        Click(CheckListDlogWin(), 1);
    });
    StatusBarSetupDialog();
    for (size_t i = 1; i < gStatusBarFields.size(); ++i)
        EXPECT_EQ(gStatusBarFields[i].Visible, 1) << i;
}

} // namespace
} // namespace zlxtest
