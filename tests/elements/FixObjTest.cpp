// Elevation points and the point-object base over a real network: reading
// the height, the entry state and the position of the current view (a
// missing column reads 0), writing the position for one view or both as
// dbfread reads it back, the hit and view tests of a point symbol, and the
// drawing of the symbol and its height text through the output device.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "tests/support/GdalTables.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Question.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kFixFields =
    "PUNKTNO C(10); XRECHTS N(12,3); YHOCH N(12,3); X_SCHEMA N(12,3); Y_SCHEMA N(12,3); GEOH N(8,2); EINGABE L";

class FixObjTest : public ElementsFixture {
protected:
    void TearDown() override
    {
        gFixSymSize = 3;
        gOptnGraf.Scheme = 0;
        ElementsFixture::TearDown();
    }

    void OpenFix(const std::vector<std::string>& rows, const char* fields = kFixFields)
    {
        OpenNet('W', {NodeRow("K1", 0, 0)}, {}, {{"ETEST.DBF", fields, rows}});
    }
    CFixObj* Fix(int n) { return dynamic_cast<CFixObj*>(mNetz->Obj(FIXMNGR)->GetObj(n)); }
};

TEST_F(FixObjTest, ReadsHeightEntryAndPositionOfTheView)
{
    struct Case {
        int scheme;
        const char* fields;
        std::string row;
        float geoh;
        uint32_t flags;
        double x, y;
    };
    const Case cases[] = {
        {0, kFixFields, "('P1', 1000.5, 2000.25, 7.0, 8.0, 123.45, True)", 123.45f, 0, 1000.5, 2000.25},
        {1, kFixFields, "('P1', 1000.5, 2000.25, 7.0, 8.0, 123.45, False)", 123.45f, 1, 7.0, 8.0},
        // Without EINGABE and GEOH columns: height 0, not entered, silently.
        {0, "PUNKTNO C(10); XRECHTS N(12,3); YHOCH N(12,3)", "('P1', 1000.5, 2000.25)", 0.0f, 1, 1000.5, 2000.25},
        // Without the schematic columns the schematic view reads 0.
        {1, "PUNKTNO C(10); XRECHTS N(12,3); YHOCH N(12,3)", "('P1', 1000.5, 2000.25)", 0.0f, 1, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " " + c.row + " scheme " + std::to_string(c.scheme));
        gOptnGraf.Scheme = c.scheme;
        OpenFix({c.row}, c.fields);
        ASSERT_FALSE(HasFatalFailure());
        CFixObj* fix = Fix(1);
        ASSERT_NE(nullptr, fix);
        EXPECT_FLOAT_EQ(c.geoh, fix->mGeoH);
        EXPECT_EQ(c.flags, fix->mFixFlags);
        EXPECT_NEAR(c.x, fix->mPos.WorldX(), 1e-6);
        EXPECT_NEAR(c.y, fix->mPos.WorldY(), 1e-6);
        EXPECT_EQ(std::string::npos, TraceText().find("Internal Error"));
        mNetz->CloseNetwork();
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
}

// StorePos(1) writes both coordinate pairs; in the schematic view
// StorePos(0) writes only the schematic pair. dbfread reads the table.
TEST_F(FixObjTest, StorePosWritesOneViewOrBoth)
{
    OpenFix({"('P1', 1000.0, 2000.0, 7.0, 8.0, 1.0, True)", "('P2', 1000.0, 2000.0, 7.0, 8.0, 1.0, True)"});
    ASSERT_FALSE(HasFatalFailure());
    Fix(1)->mPos.SetWorld(1111.5, 2222.5);
    EXPECT_EQ(0, Fix(1)->StorePos(1));
    gOptnGraf.Scheme = 1;
    Fix(2)->mPos.SetWorld(33.5, 44.5);
    EXPECT_EQ(0, Fix(2)->StorePos(0));
    gOptnGraf.Scheme = 0;
    mNetz->CloseNetwork();
    const std::string text = zlxtest::ReadDbfWithDbfread(mDir / "ETEST.DBF");
    EXPECT_NE(std::string::npos, text.find("R P1|1111.5|2222.5|1111.5|2222.5|")) << text;
    EXPECT_NE(std::string::npos, text.find("R P2|1000.0|2000.0|33.5|44.5|")) << text;
}

// Moving a point in the schematic view moves only its schematic columns.
TEST_F(FixObjTest, MovingInTheSchematicViewWritesOnlyTheSchematicPair)
{
    gOptnGraf.Scheme = 1;
    OpenFix({"('P1', 1000.0, 2000.0, 7.0, 8.0, 1.0, True)", "('P2', 1000.0, 2000.0, 7.0, 8.0, 1.0, True)"});
    ASSERT_FALSE(HasFatalFailure());
    const double wx = Fix(1)->mPos.WorldX();
    const double wy = Fix(1)->mPos.WorldY();
    ASSERT_NEAR(7.0, wx, 1e-9);
    CWorldPoint target;
    target.SetWorld(wx + 3.0, wy - 2.0);
    EXPECT_EQ(0, Fix(1)->Move(target - Fix(1)->mPos));
    gOptnGraf.Scheme = 0;
    mNetz->CloseNetwork();
    const std::string text = zlxtest::ReadDbfWithDbfread(mDir / "ETEST.DBF");
    EXPECT_NE(std::string::npos, text.find("R P1|1000.0|2000.0|10.0|6.0|")) << text;
}

// A 3-pixel symbol with the pick tolerance 5: 6 pixels off still hits, 7
// do not; a symbol box touching the view counts as in view.
TEST_F(FixObjTest, HitAndViewTestsOfAPointSymbol)
{
    OpenFix({"('P1', 1000.0, 2000.0, 7.0, 8.0, 1.0, True)"});
    ASSERT_FALSE(HasFatalFailure());
    CFixObj* fix = Fix(1);
    gFixSymSize = 3;
    gOptn.SearchWPoint = 5;
    fix->mPos.SetDev(100, 100);
    struct Hit {
        int dx, dy, hit;
    };
    for (const Hit h : {Hit{6, 0, 1}, Hit{7, 0, 0}, Hit{0, -6, 1}, Hit{0, -7, 0}, Hit{-6, 6, 1}, Hit{-7, 6, 0}}) {
        const CWorldPoint p(100 + h.dx, 100 + h.dy);
        EXPECT_EQ(h.hit, fix->IsPointInRect(&p)) << h.dx << "," << h.dy;
    }
    gApplWin.WinRect.Set(0, 0, 50, 50, GSS);
    struct View {
        int x, y, shown;
    };
    for (const View v : {View{55, 25, 1}, View{56, 25, 0}, View{25, -5, 1}, View{25, -6, 0}, View{25, 25, 1}}) {
        fix->mPos.SetDev(v.x, v.y);
        EXPECT_EQ(v.shown, fix->IsInView()) << v.x << "," << v.y;
        EXPECT_EQ(v.shown, fix->IsShown()) << v.x << "," << v.y;
    }
}

TEST_F(FixObjTest, SymbolAndHeightTextDrawnThroughTheDevice)
{
    OpenFix({"('P1', 1000.0, 2000.0, 7.0, 8.0, 123.45, True)", "('P2', 1000.0, 2000.0, 7.0, 8.0, 5.5, False)"});
    ASSERT_FALSE(HasFatalFailure());
    gFixSymSize = 9; // s = 9, t = 6
    gOptnGraf.FixText = 1;
    gOptnGraf.FixPntNo = 0;
    gOptnGraf.FachData = 0;
    Fix(1)->mPos.SetDev(100, 200);
    Fix(2)->mPos.SetDev(300, 200);
    TakeDrawRecord();
    Fix(1)->DrawShape(0);
    // The height text in a font twice the symbol size, in the line colour.
    const std::vector<std::string> entered = {"HcDevDrawOval 96 196 104 204",
                                              "HcDevDrawPolyline 4 (91,194) (109,194) (100,212) (91,194)",
                                              "DrwTxSetFontGrafWinEx 18 1 1 0 1 0 0 0 0",
                                              "HcDevDrawText 109 200 1 123.45 m"};
    EXPECT_EQ(entered, TakeDrawRecord());
    Fix(2)->DrawShape(0);
    const std::vector<std::string> notEntered = {"HcDevDrawOval 296 196 304 204", "HcDevDrawOval 291 191 309 209",
                                                 "DrwTxSetFontGrafWinEx 18 1 1 0 1 0 0 0 0",
                                                 "HcDevDrawText 309 200 1 5.50 m"};
    EXPECT_EQ(notEntered, TakeDrawRecord());
    // Below the line width on the screen only the dot is drawn.
    gFixSymSize = 0;
    gModes.OutDev = 1;
    Fix(1)->DrawShape(0);
    EXPECT_EQ(std::vector<std::string>{"HcDevDrawDot 100 200"}, TakeDrawRecord());
}

// The value texts of the plot-field list go below the symbol, one line
// under the other, after the height text in the window's text style;
// erasing draws them in the background colour. The repaint area grows by
// the room of both kinds of text.
TEST_F(FixObjTest, ValueTextsBelowTheSymbolAndTheirRoomInTheRepaintArea)
{
    OpenFix({"('P1', 1000.0, 2000.0, 7.0, 8.0, 123.45, True)"});
    ASSERT_FALSE(HasFatalFailure());
    CKyxDbObj* db = mNetz->Obj(FIXMNGR)->DB();
    ASSERT_NE(nullptr, db);
    db->GrafFlds().Clear();
    ASSERT_LT(0, db->GrafFlds().Insert(db->FldNo("PUNKTNO"), -1));
    ASSERT_LT(0, db->GrafFlds().Insert(db->FldNo("GEOH"), -1));
    gDrawWin = NULL_WIN;
    gFixSymSize = 9;
    gOptnGraf.FixText = 0;
    gOptnGraf.FixPntNo = 0;
    gOptnGraf.FachData = 0;
    CFixObj* fix = Fix(1);
    fix->mPos.SetDev(100, 200);
    float bare[4];
    fix->RedrawRect(bare);

    gOptnGraf.FixText = 1;
    gOptnGraf.FachData = 1;
    gTextStyle = 3;
    TakeDrawRecord();
    fix->DrawShape(0);
    std::vector<std::string> texts;
    for (const std::string& l : TakeDrawRecord())
        if (l.rfind("DrwTxSetFontGrafWinEx", 0) == 0 || l.rfind("PlotText", 0) == 0)
            texts.push_back(l);
    const std::vector<std::string> drawn = {"DrwTxSetFontGrafWinEx 18 1 1 0 1 0 1 1 0",
                                            "PlotTextSetup 100 189 0 13 1 0 0 0 1", "PlotTextDraw P1",
                                            "PlotTextDraw 123.45"};
    EXPECT_EQ(drawn, texts);
    EXPECT_EQ(0, gTextStyle);
    // The point's position stays where the view put it.
    EXPECT_EQ(100, fix->mPos.IntX());

    fix->DrawShape(1);
    EXPECT_EQ(gColors.PictBg, gDrawState.ColorIndex);
    const std::vector<std::string> erased = TakeDrawRecord();
    EXPECT_NE(erased.end(), std::find(erased.begin(), erased.end(), "DrwTxSetFontGrafWinEx 18 1 1 0 1 9 0 0 0"));

    // 12 characters each side and two rows on top for the height text;
    // half the widest value text each side and the rows of the value
    // texts below (plot characters of 7 x 13 without a window).
    float grown[4];
    fix->RedrawRect(grown);
    EXPECT_FLOAT_EQ(bare[0] - 12 * 7 - 3 * 7, grown[0]);
    EXPECT_FLOAT_EQ(bare[2] + 12 * 7 + 3 * 7, grown[2]);
    EXPECT_FLOAT_EQ(bare[3] + 2 * 13, grown[3]);
    EXPECT_FLOAT_EQ(bare[1] - 2 * 13, grown[1]);

    // A worker sets no font and reads no record: the height texts' room only.
    TakeDrawRecord();
    float worker[4];
    std::thread([&] { fix->RedrawRect(worker); }).join();
    EXPECT_TRUE(TakeDrawRecord().empty());
    EXPECT_FLOAT_EQ(bare[0] - 12 * 7, worker[0]);
    EXPECT_FLOAT_EQ(bare[1], worker[1]);
}

// Another elevation point at the position: the question (texts 214, 215,
// 1332 naming it) answered with its first button refuses, the second
// accepts; a bulk update asks nothing; a free position asks nothing.
TEST_F(FixObjTest, AskIfPosTakenAsksAboutAnotherObjectAtThePosition)
{
    OpenFix({"('P1', 1000.0, 2000.0, 7.0, 8.0, 1.0, True)", "('P2', 1000.0, 2000.0, 7.0, 8.0, 2.0, True)"});
    ASSERT_FALSE(HasFatalFailure());
    Fix(1)->mPos.SetDev(100, 100);
    Fix(2)->mPos.SetDev(100, 100);
    gBatchMode = 0;
    struct Case {
        int bulk;
        int answer; // -1: no question expected
        int result;
    };
    for (const Case c : {Case{0, 0, -1}, Case{0, 1, 0}, Case{1, -1, 0}}) {
        SCOPED_TRACE(std::to_string(c.bulk) + " " + std::to_string(c.answer));
        const size_t before = TraceText().size();
        kit::ClearScriptedAnswers();
        if (c.answer >= 0)
            kit::PushScriptedAnswer(c.answer);
        gBulkUpdate = c.bulk;
        EXPECT_EQ(c.result, Fix(2)->AskIfPosTaken());
        gBulkUpdate = 0;
        const std::string trace = TraceText().substr(before);
        if (c.answer < 0) {
            EXPECT_EQ(std::string::npos, trace.find("Ask4 Dlog")) << trace;
            continue;
        }
        EXPECT_NE(std::string::npos, trace.find("An dieser Position liegt bereits")) << trace;
        EXPECT_NE(std::string::npos, trace.find(c.answer == 0 ? "Button 1: \"Abbre&chen\"" : "Button 2: \"&Weiter\""))
            << trace;
    }
    Fix(2)->mPos.SetDev(300, 100);
    EXPECT_EQ(0, Fix(2)->AskIfPosTaken());
    kit::ClearScriptedAnswers();
}

} // namespace
