// Cadastre sheets over a small open network: the corners of a sheet by
// number or by its entry in the name table, refused names, the turned grid,
// the question and grid checks of the modes, the digitizer's reference
// points, the grid lines and sheet names drawn over the view, and the
// cadastre print dialog.
#include "tests/views/ZoomFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/StaticDbfs.h"
#include "SOURCE/views/KataPrintDlog.h"
#include "SOURCE/views/KataSheet.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace zlxtest;

constexpr double kX0 = 1000;
constexpr double kY0 = 5000;
constexpr double kDX = 100;
constexpr double kDY = 50;

class KataSheetTest : public ZoomFixture {
protected:
    void SetUp() override
    {
        ZoomFixture::SetUp();
        mKeptKata = gKataData;
        mKeptNames = gKatasterNames;
        mKeptCount = gKatasterCount;
        mKeptDigi = gDigiData;
        mKeptGraf = gOptnGraf;
        mKeptPrn = gOptnPrn;
        gKatasterNames.clear();
        gKatasterCount = 0;
        GenFileParams& g = *mNetz->GenData();
        g.KATA_X0 = kX0;
        g.KATA_Y0 = kY0;
        g.KATA_DELTX = kDX;
        g.KATA_DELTY = kDY;
        g.BLAETTER_R = 10;
        g.KataLeg = 0;
        g.KATA_Y1 = 0;
        OpenTraceFile();
        gWorldView.Cos = 1;
        gWorldView.Sin = 0;
        kit::TakeQuestionLog();
        kit::ClearScriptedAnswers();
        TakeDrawRecord();
        (void)Questions();
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        kit::SetUnattended(mKeptKitUnattended);
        gKataData = mKeptKata;
        gKatasterNames = mKeptNames;
        gKatasterCount = mKeptCount;
        gDigiData = mKeptDigi;
        gOptnGraf = mKeptGraf;
        gOptnPrn = mKeptPrn;
        TakeDrawRecord();
        ZoomFixture::TearDown();
    }

    // A run with a user: questions take the scripted answers instead of
    // the first button that batch runs give.
    void Attended()
    {
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
    }

    void SetNames(std::initializer_list<const char*> names)
    {
        gKatasterNames.clear();
        for (const char* n : names) {
            std::array<char, 16> e{};
            std::snprintf(e.data(), e.size(), "%s", n);
            gKatasterNames.push_back(e);
        }
        gKatasterCount = int(gKatasterNames.size());
    }

    // The messages (traced) and questions since the last call.
    std::string Questions()
    {
        const std::string trace = TraceText();
        std::string all = trace.substr(std::min(mTraceSeen, trace.size()));
        mTraceSeen = trace.size();
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }
    static bool Refused(const std::string& q) { return q.find("unbekannt") != std::string::npos; }

    // The sheet's view rectangle lies in the use area and fills it in one
    // direction.
    static void ExpectSheetFitsUseArea(double x1, double y1, double x2, double y2)
    {
        const CWRect& use = gApplWin.UseRect;
        const double vx1 = ViewX(x1), vy1 = ViewY(y1), vx2 = ViewX(x2), vy2 = ViewY(y2);
        EXPECT_GE(vx1, use.x1 - 1e-2);
        EXPECT_GE(vy1, use.y1 - 1e-2);
        EXPECT_LE(vx2, use.x2 + 1e-2);
        EXPECT_LE(vy2, use.y2 + 1e-2);
        EXPECT_TRUE(std::fabs((vx2 - vx1) - use.xWidth()) < 1e-2 || std::fabs((vy2 - vy1) - use.yWidth()) < 1e-2)
            << vx1 << " " << vy1 << " " << vx2 << " " << vy2;
    }
    size_t mTraceSeen = 0;

    struct Corners {
        double v[6] = {-1, -1, -1, -1, -1, -1};
    };
    static int Take(const char* name, Corners& c, int mode)
    {
        return KataSheetCorners(name, &c.v[0], &c.v[1], &c.v[2], &c.v[3], &c.v[4], &c.v[5], mode);
    }

    KataData mKeptKata;
    std::vector<std::array<char, 16>> mKeptNames;
    int mKeptCount = 0;
    DigiData mKeptDigi;
    OptnGraf mKeptGraf;
    OptnPrn mKeptPrn;
    bool mKeptKitUnattended = kit::IsUnattended();
};

// Sheets count row by row from the top-left corner of sheet 1, rows running
// downward; a name is a number (with blanks or decimals after it) or an
// entry of the name table, which wins over the number it reads as.
TEST_F(KataSheetTest, CornersByNumberAndByName)
{
    SetNames({"7", "Flur Nord", "Flur Sued"});
    struct Case {
        const char* name;
        long sheet;
    };
    for (const Case& c : {Case{"1", 1}, Case{"11", 11}, Case{"12", 12}, Case{" 12", 12}, Case{"12.7", 12},
                          Case{"10", 10}, Case{"7", 1}, Case{"flur nord", 2}, Case{"FLUR SUED", 3}}) {
        Corners k;
        ASSERT_EQ(0, Take(c.name, k, 0)) << c.name;
        const long r = (c.sheet - 1) / 10;
        const long col = c.sheet - 1 - r * 10;
        const double ax = kX0 + double(col) * kDX;
        const double ay = kY0 - double(r) * kDY;
        EXPECT_DOUBLE_EQ(ax, k.v[0]) << c.name;
        EXPECT_DOUBLE_EQ(ay, k.v[1]) << c.name;
        EXPECT_DOUBLE_EQ(ax, k.v[2]) << c.name;
        EXPECT_DOUBLE_EQ(ay - kDY, k.v[3]) << c.name;
        EXPECT_DOUBLE_EQ(ax + kDX, k.v[4]) << c.name;
        EXPECT_DOUBLE_EQ(ay - kDY, k.v[5]) << c.name;
        EXPECT_STREQ(c.name, gKataData.LastBlattName);
    }
    // Sheet 11 opens the second row.
    Corners k;
    ASSERT_EQ(0, Take("11", k, 0));
    EXPECT_DOUBLE_EQ(kX0, k.v[0]);
    EXPECT_DOUBLE_EQ(kY0 - kDY, k.v[1]);
    EXPECT_DOUBLE_EQ(kY0 - 2 * kDY, k.v[3]);
    EXPECT_FALSE(Refused(Questions()));
}

// Names that are neither in the table nor a sheet number of 1 or more are
// refused with text 2923, the outputs stay as they were, and the name is
// still remembered.
TEST_F(KataSheetTest, RefusedNamesKeepTheOutputs)
{
    for (const char* name : {"12a", "Nord", "0", "-3", "ee", "99999999999999999999", "+-1"}) {
        Corners k;
        EXPECT_EQ(-1, Take(name, k, 0)) << name;
        for (double v : k.v)
            EXPECT_EQ(-1, v) << name;
        EXPECT_STREQ(name, gKataData.LastBlattName);
        const std::string q = Questions();
        EXPECT_TRUE(Refused(q)) << name << ": " << q;
        EXPECT_NE(q.find(name), std::string::npos) << name;
    }
    Corners k;
    EXPECT_EQ(-1, Take("", k, 2)) << "an empty name";
    EXPECT_FALSE(Refused(Questions())) << "an empty name is refused without a message";
}

// A grid with both direction components turns about its origin; with
// either one 0 it stays axis-parallel.
TEST_F(KataSheetTest, TurnedGridKeepsTheSheetShape)
{
    GenFileParams& g = *mNetz->GenData();
    g.KataLeg = 4;
    g.KATA_Y1 = 3; // tan 0.75: cos 0.8, sin 0.6
    Corners k;
    ASSERT_EQ(0, Take("1", k, 0));
    EXPECT_DOUBLE_EQ(kX0, k.v[0]);
    EXPECT_DOUBLE_EQ(kY0, k.v[1]);
    EXPECT_NEAR(kX0 + kDY * 0.6, k.v[2], 1e-9);
    EXPECT_NEAR(kY0 - kDY * 0.8, k.v[3], 1e-9);
    EXPECT_NEAR(kX0 + kDX * 0.8 + kDY * 0.6, k.v[4], 1e-9);
    EXPECT_NEAR(kY0 - kDY * 0.8 + kDX * 0.6, k.v[5], 1e-9);
    // Sheet 12 keeps its size and right angle after the turn.
    ASSERT_EQ(0, Take("12", k, 0));
    const double aoX = k.v[0] - k.v[2], aoY = k.v[1] - k.v[3];
    const double obX = k.v[4] - k.v[2], obY = k.v[5] - k.v[3];
    EXPECT_NEAR(kDY, std::hypot(aoX, aoY), 1e-9);
    EXPECT_NEAR(kDX, std::hypot(obX, obY), 1e-9);
    EXPECT_NEAR(0, aoX * obX + aoY * obY, 1e-9);

    for (auto dir : {std::pair{4.0, 0.0}, std::pair{0.0, 3.0}}) {
        g.KataLeg = dir.first;
        g.KATA_Y1 = dir.second;
        ASSERT_EQ(0, Take("12", k, 0));
        EXPECT_DOUBLE_EQ(kX0 + kDX, k.v[0]);
        EXPECT_DOUBLE_EQ(kY0 - kDY, k.v[1]);
        EXPECT_DOUBLE_EQ(kX0 + kDX, k.v[2]);
        EXPECT_DOUBLE_EQ(kX0 + 2 * kDX, k.v[4]);
    }
}

// Mode 1 asks first (Cancel gives up); modes 1 and 2 refuse a grid without
// sheet size or sheets per row with text 1349, mode 0 fails silently.
TEST_F(KataSheetTest, ModesAskAndCheckTheGrid)
{
    Attended();
    Corners k;
    kit::PushScriptedAnswer(1); // Cancel
    EXPECT_EQ(-1, Take("3", k, 1));
    EXPECT_EQ(-1, k.v[0]);
    const std::string q = Questions();
    EXPECT_NE(q.find("Eckpunkte"), std::string::npos) << q;

    mNetz->GenData()->BLAETTER_R = 0;
    for (int mode : {1, 2}) {
        if (mode == 1)
            kit::PushScriptedAnswer(0); // OK
        EXPECT_EQ(-1, Take("3", k, mode)) << mode;
        EXPECT_NE(Questions().find("Blattraster"), std::string::npos) << mode;
    }
    EXPECT_EQ(-1, Take("3", k, 0));
    EXPECT_EQ(std::string::npos, Questions().find("Blattraster")) << "mode 0 checks no grid";
    EXPECT_EQ(-1, k.v[0]);
}

// The digitizer takes A, O and B of the sheet as its world reference
// points once the user agrees.
TEST_F(KataSheetTest, SheetAsDigitizerReference)
{
    Attended();
    gDigiData = DigiData{};
    kit::PushScriptedAnswer(0);
    ASSERT_EQ(0, KataSheetToDigitizer("11"));
    EXPECT_DOUBLE_EQ(kX0, gDigiData.x0Wrld);
    EXPECT_DOUBLE_EQ(kY0 - kDY, gDigiData.y0Wrld);
    EXPECT_DOUBLE_EQ(kX0, gDigiData.x1Wrld);
    EXPECT_DOUBLE_EQ(kY0 - 2 * kDY, gDigiData.y1Wrld);
    EXPECT_DOUBLE_EQ(kX0 + kDX, gDigiData.x2Wrld);
    EXPECT_DOUBLE_EQ(kY0 - 2 * kDY, gDigiData.y2Wrld);
    kit::PushScriptedAnswer(1);
    gDigiData = DigiData{};
    EXPECT_EQ(-1, KataSheetToDigitizer("11"));
    EXPECT_EQ(0, gDigiData.x0Wrld);
}

// Showing a sheet: the print scale becomes the dialog's scale and the view
// fits the sheet into the use area.
TEST_F(KataSheetTest, PrintSheetFitsTheSheet)
{
    std::snprintf(gKataData.LastBlattName, sizeof gKataData.LastBlattName, "%s", "11");
    gKataData.UserWrldScale = 2500;
    KataPrintSheet();
    EXPECT_EQ(2500, gOptnPrn.UserWrldScale);
    EXPECT_EQ(0, gKataData.PreviewActive) << "only the preview lays the sheet out";
    EXPECT_DOUBLE_EQ(kX0, gKataData.SheetRect.x1);
    EXPECT_DOUBLE_EQ(kY0 - 2 * kDY, gKataData.SheetRect.y1);
    EXPECT_DOUBLE_EQ(kX0 + kDX, gKataData.SheetRect.x2);
    EXPECT_DOUBLE_EQ(kY0 - kDY, gKataData.SheetRect.y2);
    ExpectSheetFitsUseArea(kX0, kY0 - 2 * kDY, kX0 + kDX, kY0 - kDY);
}

// The cadastre print dialog: OK with a name that is neither in the name
// table nor a number shows text 2923 and leaves the view as it was; OK
// with a sheet number shows that sheet.
class KataPrintDialogTest : public KataSheetTest {
protected:
    void SetUp() override
    {
        KataSheetTest::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
    }
    void TearDown() override
    {
        kit::SetUnattended(true);
        xvt_app_destroy();
        KataSheetTest::TearDown();
    }
    // Runs the dialog, types the sheet name and presses OK.
    static int RunWithName(CKataPrintDialog& dlg, const char* name)
    {
        kit::PostToGuiThread([&dlg, name] {
            const WINDOW win = dlg.Win();
            ASSERT_NE(NULL_WIN, win);
            xvt_vobj_set_title(xvt_win_get_ctl(win, 1337), name);
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = 1;
            xvt_win_dispatch_event(win, &ev);
        });
        return dlg.Run(0);
    }
};

TEST_F(KataPrintDialogTest, BadNameKeepsTheView)
{
    CKataPrintDialog dlg;
    const CViewTransform before = gWorldView;
    EXPECT_EQ(1, RunWithName(dlg, "12a"));
    EXPECT_STREQ("12a", gKataData.LastBlattName);
    EXPECT_TRUE(Refused(Questions()));
    ExpectSameView(gWorldView, before, 0);

    EXPECT_EQ(1, RunWithName(dlg, "11"));
    EXPECT_FALSE(Refused(Questions()));
    ExpectSheetFitsUseArea(kX0, kY0 - 2 * kDY, kX0 + kDX, kY0 - kDY);
}

// The grid over the view: column and row lines one sheet apart starting at
// the origin, axis-parallel without a row direction; names in the sheets,
// from the name table first and then by number.
class KataGridTest : public KataSheetTest {
protected:
    void SetUp() override
    {
        KataSheetTest::SetUp();
        // The origin at view (110, 920); a sheet 100 x 50 view units.
        gWorldView = CViewTransform{};
        gWorldView.Cos = 1;
        gWorldView.Scalx = gWorldView.Scaly = 1.0;
        gWorldView.AxisxOff = 110 - kX0;
        gWorldView.AxisyOff = 920 - kY0;
        gSize.PixPerMm = 3.7f;
        gApplWin.WinRect.Set(0, 224, 1000, 1025, GSS);
        gApplWin.WinRect.SyncPixels();
        gOptnGraf.KatNo = 0;
        TakeDrawRecord();
    }

    struct Line {
        int x1, y1, x2, y2;
    };
    static std::vector<Line> Lines(const std::vector<std::string>& rec, const char* prefix)
    {
        std::vector<Line> out;
        for (const std::string& s : rec) {
            Line l{};
            char fmt[64];
            std::snprintf(fmt, sizeof fmt, "%s (%%d,%%d) (%%d,%%d)", prefix);
            if (std::sscanf(s.c_str(), fmt, &l.x1, &l.y1, &l.x2, &l.y2) == 4)
                out.push_back(l);
        }
        return out;
    }
};

TEST_F(KataGridTest, AxisParallelLinesOneSheetApart)
{
    UpdateKataGrid();
    const auto rec = TakeDrawRecord();
    const auto cols = Lines(rec, "KataGridColumn");
    const auto rows = Lines(rec, "HcDevDrawPolyline 2");
    // Columns at 110, 210, ... up to the first one at or beyond x 1000.
    ASSERT_EQ(10u, cols.size());
    for (size_t i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(110 + 100 * int(i), cols[i].x1);
        EXPECT_EQ(cols[i].x1, cols[i].x2) << "axis-parallel";
        EXPECT_EQ(224, cols[i].y1);
        EXPECT_EQ(1025, cols[i].y2);
    }
    // Rows at 920, 870, ... down to the first one at or below y 224.
    ASSERT_EQ(15u, rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(920 - 50 * int(i), rows[i].y1);
        EXPECT_EQ(rows[i].y1, rows[i].y2);
        EXPECT_EQ(0, rows[i].x1);
        EXPECT_EQ(1000, rows[i].x2);
    }
}

TEST_F(KataGridTest, TurnedGridTiltsItsLines)
{
    mNetz->GenData()->KataLeg = 4;
    mNetz->GenData()->KATA_Y1 = 1;
    UpdateKataGrid();
    const auto rec = TakeDrawRecord();
    const auto cols = Lines(rec, "KataGridColumn");
    const auto rows = Lines(rec, "HcDevDrawPolyline 2");
    ASSERT_FALSE(cols.empty());
    ASSERT_FALSE(rows.empty());
    // t = 1/4: a column leans by (top - bottom) / 4 to the left, a row
    // rises by its width / 4.
    EXPECT_NEAR(cols[0].x1 - cols[0].x2, (1025 - 224) / 4.0, 1.0);
    EXPECT_NEAR(rows[0].y2 - rows[0].y1, 1000 / 4.0, 1.0);
}

TEST_F(KataGridTest, SheetsUnderFiveMillimetresAreNotDrawn)
{
    gWorldView.Scalx = gWorldView.Scaly = 0.15; // 7.5 view units high: about 2 mm
    gStatusBarTextId = 0;
    UpdateKataGrid();
    for (const std::string& s : TakeDrawRecord())
        EXPECT_EQ(std::string::npos, s.find("KataGridColumn")) << s;
    EXPECT_EQ(1689, gStatusBarTextId) << "the status bar says so on the screen";
}

TEST_F(KataGridTest, SheetNamesFromTheTableThenByNumber)
{
    SetNames({"Erstes", "Zweites", "Drittes"});
    gOptnGraf.KatNo = 1;
    mNetz->GenData()->BLAETTER_R = 5;
    gWorldView.Scalx = gWorldView.Scaly = 2.0; // sheets 200 x 100: names 33 units high
    gWorldView.AxisxOff = 10 - 2 * kX0;
    gWorldView.AxisyOff = 1000 - 2 * kY0;
    UpdateKataGrid();
    // The texts drawn: "DrwTxDrawPlotText x y text".
    std::vector<std::string> texts;
    for (const std::string& s : TakeDrawRecord()) {
        int x = 0, y = 0, n = 0;
        if (std::sscanf(s.c_str(), "DrwTxDrawPlotText %d %d %n", &x, &y, &n) == 2 && n > 0)
            texts.push_back(s.substr(size_t(n)));
    }
    ASSERT_GE(texts.size(), 10u);
    const std::vector<std::string> first(texts.begin(), texts.begin() + 6);
    EXPECT_EQ((std::vector<std::string>{"Erstes", "Zweites", "Drittes", "4", "5", "6"}), first);
    EXPECT_EQ(1, std::count(texts.begin(), texts.end(), "Erstes")) << "each sheet once";
}

} // namespace
