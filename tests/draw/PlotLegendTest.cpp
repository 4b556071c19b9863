// The plot legend over a small open network: fold marks only on paper of
// A0 to A3, the information block at the bottom of the column directly
// above its lower limit, the project list's heading and closing line with
// and without projects, and a title without its file.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotLegend.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/views/MapWin.h"
#include "platform/kit/App.h"
#include "platform/kit/Window.h"
#include "tests/draw/LegendFont.h"
#include "tests/views/ZoomFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zlxtest;

// A text drawn: its reference point and text.
struct DrawnText {
    int x;
    int y;
    std::string text;
};

std::vector<DrawnText> Texts(const std::vector<std::string>& rec)
{
    std::vector<DrawnText> out;
    for (const std::string& s : rec) {
        int x = 0, y = 0, n = 0;
        if (std::sscanf(s.c_str(), "DrwTxDrawPlotText %d %d %n", &x, &y, &n) == 2 && n > 0)
            out.push_back({x, y, s.substr(size_t(n))});
    }
    return out;
}

// The horizontal lines drawn: their y.
std::vector<int> Rules(const std::vector<std::string>& rec)
{
    std::vector<int> out;
    for (const std::string& s : rec) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (std::sscanf(s.c_str(), "HcDevDrawPolyline 2 (%d,%d) (%d,%d)", &x1, &y1, &x2, &y2) == 4 && y1 == y2)
            out.push_back(y1);
    }
    return out;
}

const DrawnText* Find(const std::vector<DrawnText>& texts, const std::string& text)
{
    for (const DrawnText& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// A sheet 800 x 700 with its legend column of 200 units at the right, on
// a graphic area that reaches above it; a stroke font whose characters are
// 10 units high at the small size.
class PlotLegendTest : public ZoomFixture {
protected:
    void SetUp() override
    {
        ZoomFixture::SetUp();
        OpenTraceFile();
        mKeptPrn = gOptnPrn;
        mKeptGraf = gOptnGraf;
        mKeptKata = gKataData;
        mKeptFont = gApplSetup.VfFach;
        mKeptLegendY = gLegendY;
        gApplSetup.VfFach = MakeBoxStrokeFont(10, false);
        gOptnGraf.FachTrueType = 0;
        gSize.PixPerMm = 4;
        gSize.PrintPixPerMm = 4;
        gSize.LegTextS = 10;
        gSize.LegTextM = 14;
        gSize.LegTextL = 20;
        gSize.LegendWidth = 200;
        gApplWin.SheetRect.Set(100, 260, 900, 960, GSS);
        gApplWin.SheetRect.SyncPixels();
        gApplWin.LegendLeft = 700;
        gApplWin.InfoRect.Set(600, 260, 900, 400, GSS);
        gKataData.PreviewActive = 0;
        gOptnPrn.Legend = 1;
        gOptnPrn.Frame = 0;
        gOptnPrn.NetzInfo = 1;
        gOptnPrn.InfoOnBottom = 0;
        gOptnPrn.MassLegen = 0;
        gOptnPrn.FachLegend = 0;
        gOptnPrn.EbTitel = 0;
        gOptnPrn.SymLeg = 0;
        gOptnPrn.ColorLeg = 0;
        gOptnPrn.FoldMarkers = 0;
        gOptnGraf.DinLegend = 0;
        gOptnGraf.UseLegendPict = 0;
        gOptnGraf.MapPrn = 0;
        gModes.OutDev = 1;
        mNetz->SetNetName("Probenetz");
        mKeptDir = mNetz->NetDir();
        mNetz->SetNetDir({}); // the network file's path fits on one line
        TakeDrawRecord();
    }
    void TearDown() override
    {
        gOptnPrn = mKeptPrn;
        gOptnGraf = mKeptGraf;
        gKataData = mKeptKata;
        gApplSetup.VfFach = mKeptFont;
        gLegendY = mKeptLegendY;
        gModes.OutDev = 1;
        mNetz->SetNetDir(mKeptDir);
        TakeDrawRecord();
        ZoomFixture::TearDown();
    }

    OptnPrn mKeptPrn;
    OptnGraf mKeptGraf;
    KataData mKeptKata;
    std::shared_ptr<VectorFont> mKeptFont;
    int32_t mKeptLegendY = 0;
    std::filesystem::path mKeptDir;
};

// The information block on top, or with InfoOnBottom directly above the
// column's lower limit (the sheet's lower edge, or the DIN block's upper
// edge), with the project list above it.
TEST_F(PlotLegendTest, InformationBlockAtTheTopOrDirectlyAboveTheLowerLimit)
{
    gOptnPrn.EbTitel = 1;
    for (int din : {0, 1}) {
        gOptnGraf.DinLegend = din;
        for (int bottom : {0, 1}) {
            gOptnPrn.InfoOnBottom = bottom;
            // The title block lays out its box as it draws; the column
            // ends at the box it finds.
            const int lower = din ? int(gApplWin.InfoRect.y2) : 260;
            DrawPlotLegend();
            const auto rec = TakeDrawRecord();
            const auto texts = Texts(rec);
            const DrawnText* name = Find(texts, "Probenetz");
            const DrawnText* projects = Find(texts, GetStr1(711));
            const DrawnText* path = nullptr;
            for (const DrawnText& t : texts)
                if (t.text.size() >= 13 && t.text.compare(t.text.size() - 13, 13, "Probenetz.zlx") == 0)
                    path = &t;
            ASSERT_NE(nullptr, name) << din << bottom;
            ASSERT_NE(nullptr, projects) << din << bottom;
            ASSERT_NE(nullptr, path) << din << bottom;
            EXPECT_LT(path->y, name->y);
            if (!bottom) {
                EXPECT_GT(path->y, projects->y);
                EXPECT_LT(name->y, 960) << "one large line below the sheet's top";
                EXPECT_GE(name->y, 960 - 25);
                continue;
            }
            EXPECT_LT(name->y, projects->y) << "the projects stay above the information";
            // The block's last line ends at the limit.
            EXPECT_GE(path->y, lower) << din;
            EXPECT_LE(path->y, lower + 25) << din;
            // A rule across the column right above the block.
            const auto rules = Rules(rec);
            EXPECT_NE(std::find_if(rules.begin(), rules.end(), [&](int y) { return y > name->y && y <= name->y + 25; }),
                      rules.end());
        }
    }
}

// The project list: its heading and closing line also without projects;
// each project with its marks of the visible and active bits.
TEST_F(PlotLegendTest, ProjectListHeadingAndClosingLine)
{
    gLegendY = 900;
    mNetz->Data()->ProjectMap().Clear();
    DrawProjectList();
    auto rec = TakeDrawRecord();
    auto texts = Texts(rec);
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(GetStr1(711), texts[0].text);
    EXPECT_LT(texts[0].y, 900);
    EXPECT_GE(texts[0].y, 900 - 25);
    auto rules = Rules(rec);
    ASSERT_EQ(1u, rules.size());
    EXPECT_LT(rules[0], texts[0].y);
    EXPECT_EQ(rules[0], gLegendY) << "the cursor stays at the closing line";

    CProjectRec* shown = mNetz->Data()->ProjectMap().Add(1, "Bestand");
    shown->mFlags = PRJ_VISIBLE | PRJ_ACTIVE;
    CProjectRec* hidden = mNetz->Data()->ProjectMap().Add(2, "Planung");
    hidden->mFlags = PRJ_ACTIVE;
    gLegendY = 900;
    DrawProjectList();
    texts = Texts(TakeDrawRecord());
    int visible = 0, active = 0;
    for (const DrawnText& t : texts) {
        visible += t.text == GetStr1(716);
        active += t.text == GetStr1(3586);
    }
    EXPECT_EQ(1, visible);
    EXPECT_EQ(2, active);
    EXPECT_NE(nullptr, Find(texts, "Bestand"));
    EXPECT_NE(nullptr, Find(texts, "Planung"));
    mNetz->Data()->ProjectMap().Clear();
}

// A table without its file asserts and draws nothing.
TEST_F(PlotLegendTest, FieldTitlesNeedATable)
{
    EXPECT_EQ(-1, PlotFldTitles(nullptr));
    EXPECT_NE(TraceText().find("theDB"), std::string::npos);
}

// Fold marks: never on the screen nor on A4; on A3 paper two marks on each
// side of the long edges, 125 and 230 mm from the corner, 5 mm long.
class FoldMarksTest : public PlotLegendTest {
protected:
    void SetUp() override
    {
        PlotLegendTest::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 200};
        mWin = xvt_win_create(W_DOC, &rct, "Blatt", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; },
                              0);
        ASSERT_NE(NULL_WIN, mWin);
        mKeptWin = gApplWin.GrafWin;
        gApplWin.GrafWin = mWin;
        gSize.PixPerMm = 1;
        gApplWin.SheetRect.Set(0, 0, 200, 300, GSS); // portrait
    }
    void TearDown() override
    {
        gApplWin.GrafWin = mKeptWin;
        xvt_app_destroy();
        PlotLegendTest::TearDown();
    }
    std::vector<std::string> Marks()
    {
        TakeDrawRecord();
        DrawFoldMarks();
        std::vector<std::string> out;
        for (const std::string& s : TakeDrawRecord())
            if (s.rfind("HcDevDrawPolyline", 0) == 0)
                out.push_back(s);
        return out;
    }
    WINDOW mWin = NULL_WIN;
    WINDOW mKeptWin = NULL_WIN;
};

TEST_F(FoldMarksTest, OnlyOnPaperOfA0ToA3)
{
    gOptnPrn.DevSize = 3;
    gModes.OutDev = 1;
    EXPECT_TRUE(Marks().empty()) << "none on the screen";
    gModes.OutDev = 2;
    gOptnPrn.DevSize = 4;
    EXPECT_TRUE(Marks().empty()) << "none on A4";
    gOptnPrn.DevSize = 3;
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    const int w = client.right - client.left;
    EXPECT_EQ((std::vector<std::string>{"HcDevDrawPolyline 2 (0,125) (5,125)",
                                        "HcDevDrawPolyline 2 (" + std::to_string(w - 5) + ",125) (" +
                                            std::to_string(w) + ",125)",
                                        "HcDevDrawPolyline 2 (0,230) (5,230)",
                                        "HcDevDrawPolyline 2 (" + std::to_string(w - 5) + ",230) (" +
                                            std::to_string(w) + ",230)"}),
              Marks());
}

} // namespace
