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

// The pipe ending at a placed node takes the node's new place as its own
// end point and spans it, as after the node's own move.
TEST_F(EntflechtModeTest, ThePipesOfAPlacedNodeFollowIt)
{
    OpenNet('W', {NodeRow("A", 0, 0), NodeRow("B", 100, 0)}, {PipeRow("A", "B")});
    SetView();
    ASSERT_EQ(0, CreateOpModes());
    SetOpMode(kUntangle);
    ASSERT_EQ(1, Mode().mCurKnoNo);
    auto* pipe = dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    ASSERT_NE(nullptr, pipe);
    // Already at the press, before the release ends the drag.
    const CWorldPoint at(-500, 400);
    ASSERT_EQ(0, Mode().MouseDown(at, nullptr));
    ASSERT_NE(nullptr, pipe->StartPos(1));
    EXPECT_EQ(at.WorldX(), pipe->StartPos(1)->WorldX());
    EXPECT_EQ(at.WorldY(), pipe->StartPos(1)->WorldY());
    float after[4];
    pipe->Rect(after);
    EXPECT_LE(after[0], float(at.x)) << "the pipe's rectangle reaches the new end";
    EXPECT_GE(after[3], float(at.y));
    ASSERT_EQ(0, Mode().MouseUp(at, nullptr));
    EXPECT_EQ(at.WorldX(), pipe->StartPos(1)->WorldX());
    EXPECT_EQ(d_None, gModes.CurOpMode);
}

// The press begins the standard mode's drag of the node: moved with the
// button held, the node ends where the button is released, and the press
// points of earlier nodes do not shift later ones.
TEST_F(EntflechtModeTest, APressPlacesTheNodeAndADragMovesItOn)
{
    OpenNet('W', {NodeRow("A", 0, 0), NodeRow("B", 0, 0), NodeRow("C", 900, 900)}, {});
    SetView();
    ASSERT_EQ(0, CreateOpModes());
    SetOpMode(kUntangle);
    ASSERT_EQ(1, Mode().mCurKnoNo);

    const CWorldPoint pressed(200, 300);
    const CWorldPoint released(260, 240);
    Mode().mButton = MOUSE_BUTTON_PRIMARY + 1;
    ASSERT_EQ(0, Mode().MouseDown(pressed, nullptr));
    EXPECT_EQ(1, Mode().mDragging) << "the press begins a drag";
    EXPECT_EQ(pressed.WorldX(), Kno(1)->Pos()->WorldX());
    ASSERT_EQ(0, Mode().MouseMove(CWorldPoint(230, 270), nullptr));
    ASSERT_EQ(0, Mode().MouseMove(released, nullptr));
    ASSERT_EQ(0, Mode().MouseUp(released, nullptr));
    Mode().mButton = 0;
    EXPECT_EQ(released.WorldX(), Kno(1)->Pos()->WorldX());
    EXPECT_EQ(released.WorldY(), Kno(1)->Pos()->WorldY());
    EXPECT_EQ(2, Mode().mCurKnoNo);

    const CWorldPoint second(-120, 80);
    Click(second);
    EXPECT_EQ(second.WorldX(), Kno(2)->Pos()->WorldX());
    EXPECT_EQ(second.WorldY(), Kno(2)->Pos()->WorldY());
    EXPECT_EQ(d_None, gModes.CurOpMode);

    mNetz->CloseNetwork();
    const std::string rows = zlxtest::ReadDbfWithDbfread(mDir / "KTEST.DBF");
    EXPECT_NE(std::string::npos, rows.find(Row("A", released))) << rows;
    EXPECT_NE(std::string::npos, rows.find(Row("B", second))) << rows;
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
// written to the file as dbfread reads it, and the pipe's end with it; a
// cancelled question and a grid width of 0 (only text 1415, no question)
// move nothing.
TEST_F(EntflechtModeTest, SnapMovesEveryNodeToTheNearestGridPoint)
{
    const float savedWidth = gUserSizes.GridWidth;
    const int32_t savedScheme = gOptnGraf.Scheme;
    const int savedBatch = gBatchMode;
    const int savedUnattended = gUnattendedRun;
    gBatchMode = 0; // the questions take the scripted answers
    gUnattendedRun = 0;
    OpenNet('W', {NodeRow("A", 149, 251), NodeRow("B", -49, 50), NodeRow("C", 0, 0)}, {PipeRow("A", "B")});
    gOptnGraf.Scheme = 0;
    auto* pipe = dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    ASSERT_NE(nullptr, pipe);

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
    ASSERT_NE(nullptr, pipe->EndPos(1));
    EXPECT_EQ(0, pipe->EndPos(1)->WorldX()) << "the pipe's end follows its node";
    EXPECT_EQ(100, pipe->EndPos(1)->WorldY());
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
