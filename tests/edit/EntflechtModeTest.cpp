// The untangling mode over a real network: it places the nodes without
// position one after the other at the clicked points, writes their
// records (read back by dbfread), refuses to start when every node has a
// position, and ends in the standard mode after the last one.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/EntflechtMode.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Question.h"
#include "tests/support/GdalTables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kUntangle = 155;

class EntflechtModeTest : public ElementsFixture {
protected:
    void TearDown() override
    {
        DeleteOpModes();
        ElementsFixture::TearDown();
    }
    CEntflechtMode& Mode() { return dynamic_cast<CEntflechtMode&>(*gModes.OpModes[kUntangle]); }
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    // A press and release at a view point straight into the mode.
    void Click(const CWorldPoint& p)
    {
        ASSERT_EQ(0, Mode().MouseDown(p, nullptr));
        ASSERT_EQ(0, Mode().MouseUp(p, nullptr));
    }
    static std::string Row(const std::string& name, const CWorldPoint& p)
    {
        char text[128];
        std::snprintf(text, sizeof text, "R %s|%.1f|%.1f|", name.c_str(), p.WorldX(), p.WorldY());
        return text;
    }
};

TEST_F(EntflechtModeTest, PlacesTheUnplacedNodesOneByOneAndEndsInTheStandardMode)
{
    OpenNet('W', {NodeRow("A", 0, 0), NodeRow("B", 100, 0), NodeRow("C", 0, 0)}, {});
    ASSERT_EQ(0, CreateOpModes());
    SetOpMode(kUntangle);
    ASSERT_EQ(kUntangle, gModes.CurOpMode);
    EXPECT_EQ(1, Mode().mCurKnoNo);
    char text[256];
    char expected[256];
    std::snprintf(expected, sizeof expected, GetStr1(1414), "A");
    EXPECT_STREQ(expected, Mode().StatusText(text, sizeof text));

    const CWorldPoint first(50, 60);
    Click(first);
    EXPECT_EQ(3, Mode().mCurKnoNo) << "B has a position";
    EXPECT_EQ(3, Kno(1)->DisplayClass()) << "a placed node shows the standard symbol";
    std::snprintf(expected, sizeof expected, GetStr1(1414), "C");
    EXPECT_STREQ(expected, Mode().StatusText(text, sizeof text));

    const CWorldPoint second(70, 80);
    Click(second);
    EXPECT_EQ(0, Mode().mCurKnoNo);
    EXPECT_EQ(d_None, gModes.CurOpMode);
    EXPECT_NE(std::string::npos, Trace().find(GetStr1(1685)));
    EXPECT_EQ(first.WorldX(), Kno(1)->Pos()->WorldX());

    // With every node placed the mode is not entered.
    SetOpMode(kUntangle);
    EXPECT_EQ(d_None, gModes.CurOpMode);
    EXPECT_NE(std::string::npos, Trace().find("OpModess[155]->StartMode failed\n"));

    // The positions reached the file; B kept its own.
    mNetz->CloseNetwork();
    const std::string rows = zlxtest::ReadDbfWithDbfread(mDir / "KTEST.DBF");
    EXPECT_NE(std::string::npos, rows.find(Row("A", first))) << rows;
    EXPECT_NE(std::string::npos, rows.find("R B|100.0|0.0|")) << rows;
    EXPECT_NE(std::string::npos, rows.find(Row("C", second))) << rows;
}

// A press without a node to place moves nothing, and the status text then
// names no node.
TEST_F(EntflechtModeTest, WithoutACurrentNodeAPressDoesNothing)
{
    OpenNet('W', {NodeRow("A", 10, 20)}, {});
    ASSERT_EQ(0, CreateOpModes());
    Mode().mCurKnoNo = 0;
    EXPECT_EQ(0, Mode().MouseDown(CWorldPoint(5, 5), nullptr));
    EXPECT_EQ(10, Kno(1)->dGetFld(*Kno(1)->XFld()));
    char text[256];
    char expected[256];
    std::snprintf(expected, sizeof expected, GetStr1(1414), "");
    EXPECT_STREQ(expected, Mode().StatusText(text, sizeof text));
}

// A node with only its x coordinate 0 counts as placed; without any
// unplaced node the search shows text 1685 and gives 0.
TEST_F(EntflechtModeTest, OneCoordinateOfZeroCountsAsPlaced)
{
    OpenNet('W', {NodeRow("A", 0, 40), NodeRow("B", 30, 0), NodeRow("C", 0, 0)}, {});
    EXPECT_EQ(3, FindNextUnplacedNode(1));
    EXPECT_EQ(0, FindNextUnplacedNode(4));
    EXPECT_NE(std::string::npos, Trace().find(GetStr1(1685)));
}

// The grid command: each node to the nearest grid point (halves upward),
// written to the file as dbfread reads it; a cancelled question and a
// grid width of 0 (only text 1415, no question) move nothing.
TEST_F(EntflechtModeTest, SnapMovesEveryNodeToTheNearestGridPoint)
{
    const float savedWidth = gUserSizes.GridWidth;
    const int32_t savedScheme = gOptnGraf.Scheme;
    const int savedBatch = gBatchMode;
    const int savedUnattended = gUnattendedRun;
    gBatchMode = 0; // the questions take the scripted answers
    gUnattendedRun = 0;
    OpenNet('W', {NodeRow("A", 149, 251), NodeRow("B", -49, 50), NodeRow("C", 0, 0)}, {});
    gOptnGraf.Scheme = 0;

    gUserSizes.GridWidth = 0;
    kit::ClearScriptedAnswers();
    kit::TakeQuestionLog();
    EXPECT_EQ(-1, SnapAllNodesToGrid());
    const std::string log = Trace();
    EXPECT_NE(std::string::npos, log.find(GetStr1(1415)));
    EXPECT_EQ(std::string::npos, log.find(GetStr1(1416))) << "no question without a grid";

    gUserSizes.GridWidth = 100;
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(1); // the second question, for the geographic display, cancelled
    EXPECT_EQ(-1, SnapAllNodesToGrid());
    EXPECT_EQ(149, Kno(1)->Pos()->WorldX());

    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(3, SnapAllNodesToGrid());
    gUserSizes.GridWidth = savedWidth;
    gOptnGraf.Scheme = savedScheme;
    gBatchMode = savedBatch;
    gUnattendedRun = savedUnattended;
    mNetz->CloseNetwork();
    const std::string rows = zlxtest::ReadDbfWithDbfread(mDir / "KTEST.DBF");
    EXPECT_NE(std::string::npos, rows.find("R A|100.0|300.0|")) << rows;
    EXPECT_NE(std::string::npos, rows.find("R B|0.0|100.0|")) << rows;
    EXPECT_NE(std::string::npos, rows.find("R C|0.0|0.0|")) << rows;
}

} // namespace
