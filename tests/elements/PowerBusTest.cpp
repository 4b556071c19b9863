// Power buses of electric networks: when a bus is a bar, the bar's pen,
// the second point following a move and the second-point columns read
// and written (read back by dbfread).
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kBusFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); XRECHTS2 N(12,3); YHOCH2 N(12,3); "
                                   "X_SCHEMA2 N(12,3); Y_SCHEMA2 N(12,3)";

class PowerBusTest : public DrawWindowFixture {
protected:
    void TearDown() override
    {
        gBulkUpdate = 0;
        ResetStrPartCache();
        DrawWindowFixture::TearDown();
    }

    // B1 a bar from (1000, 1000) to (1100, 1000), B2 a bus without a second
    // point; lines as given.
    void Open(const std::vector<std::string>& lines = {})
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(mDir, {
                                          {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                          {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('E', True)"}},
                                          {"KTEST.DBF", kBusFields,
                                           {"('B1', 1000, 1000, 1100, 1000, 0, 0)", "('B2', 1200, 1000, 0, 0, 0, 0)",
                                            "('B3', 1400, 1000, 0, 0, 0, 0)"}},
                                          {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)",
                                           lines},
                                      });
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        SetView();
        gSize.PixPerMm = 3.7f;
    }

    CPwrBusObj* Bus(int n) { return dynamic_cast<CPwrBusObj*>(Kno(n)); }

    std::vector<std::string> Column(const std::string& column)
    {
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(repr(r[sys.argv[2]]).strip())
)";
        std::string out;
        EXPECT_EQ(0,
                  zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / "KTEST.DBF").string(), column}, out))
            << out;
        std::vector<std::string> values;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            values.push_back(line);
        return values;
    }
};

} // namespace

// A second point on the position, or any integer coordinate exactly 0,
// means a node; a bar must be longer than the standard node height, in
// bulk mode longer than 0.
TEST_F(PowerBusTest, WhenABusIsABar)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CPwrBusObj* bus = Bus(1);
    ASSERT_NE(nullptr, bus);
    EXPECT_NEAR(1100.0, bus->mSecondPos.WorldX(), 1e-6);
    struct Case {
        double x, y, x2, y2;
        int bulk, bar;
    };
    const Case cases[] = {
        {50, 50, 150, 50, 0, 1}, {50, 50, 50, 50, 0, 0},  {0, 50, 150, 50, 0, 0}, {50, 0, 150, 50, 0, 0},
        {50, 50, 150, 0, 0, 0},  {50, 50, 0, 50, 0, 0},   {50, 50, 55, 50, 0, 0}, {50, 50, 55, 50, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " " << c.y << " " << c.x2 << " " << c.y2 << " " << c.bulk);
        bus->mPos.SetDev(c.x, c.y);
        bus->mSecondPos.SetDev(c.x2, c.y2);
        gBulkUpdate = c.bulk;
        EXPECT_EQ(c.bar, bus->IsBar());
    }
}

// A bar shorter than 10 size units gets pen width 0 (the thinnest line);
// a longer one the width of 4 points; a bus that is not a bar its own.
TEST_F(PowerBusTest, BarPenWidth)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CPwrBusObj* bus = Bus(1);
    bus->mPos.SetDev(50.0, 50.0);
    bus->mSecondPos.SetDev(80.0, 50.0); // 30 < 37
    ASSERT_EQ(1, bus->IsBar());
    EXPECT_EQ(0, bus->LineWidth());
    bus->mSecondPos.SetDev(150.0, 50.0);
    EXPECT_GE(bus->LineWidth(), 5);
    bus->mSecondPos = bus->mPos;
    EXPECT_EQ(ScaleLineWidth(0), bus->LineWidth());
}

// Moving a bus that is not a bar keeps its second point on the position;
// a bar takes its second point along.
TEST_F(PowerBusTest, MoveKeepsOrCarriesTheSecondPoint)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CPwrBusObj* node = Bus(2);
    node->mPos.SetDev(200.0, 50.0);
    node->mSecondPos = CWorldPoint();
    ASSERT_EQ(0, node->IsBar());
    node->MoveBy(CWorldPoint(10.0, 20.0));
    EXPECT_DOUBLE_EQ(210.0, node->mSecondPos.x);
    EXPECT_DOUBLE_EQ(70.0, node->mSecondPos.y);
    EXPECT_DOUBLE_EQ(node->mPos.x, node->mSecondPos.x);

    CPwrBusObj* bar = Bus(1);
    bar->mPos.SetDev(50.0, 50.0);
    bar->mSecondPos.SetDev(150.0, 50.0);
    ASSERT_EQ(1, bar->IsBar());
    bar->MoveBy(CWorldPoint(10.0, 20.0));
    EXPECT_DOUBLE_EQ(60.0, bar->mPos.x);
    EXPECT_DOUBLE_EQ(160.0, bar->mSecondPos.x);
    EXPECT_DOUBLE_EQ(70.0, bar->mSecondPos.y);
}

// StorePos writes the second point into XRECHTS2/YHOCH2 and, for both
// views, into X_SCHEMA2/Y_SCHEMA2; reading the network again gives it back.
TEST_F(PowerBusTest, SecondPointColumnsRoundTrip)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CPwrBusObj* bus = Bus(1);
    bus->mSecondPos.SetWorld(1300.5, 1050.25);
    ASSERT_EQ(0, bus->StorePos(1));
    ASSERT_EQ(0, mNetz->Flush());
    EXPECT_EQ(Column("XRECHTS2"), (std::vector<std::string>{"1300.5", "0.0", "0.0"}));
    EXPECT_EQ(Column("YHOCH2"), (std::vector<std::string>{"1050.25", "0.0", "0.0"}));
    EXPECT_EQ(Column("X_SCHEMA2"), (std::vector<std::string>{"1300.5", "0.0", "0.0"}));
    bus->mSecondPos.SetWorld(1400.0, 1000.0);
    ASSERT_EQ(0, bus->StorePos(0));
    ASSERT_EQ(0, mNetz->Flush());
    EXPECT_EQ(Column("XRECHTS2"), (std::vector<std::string>{"1400.0", "0.0", "0.0"}));
    EXPECT_EQ(Column("X_SCHEMA2"), (std::vector<std::string>{"1300.5", "0.0", "0.0"}));
    mNetz->CloseNetwork();
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    EXPECT_NEAR(1400.0, Bus(1)->mSecondPos.WorldX(), 1e-6);
    EXPECT_NEAR(1000.0, Bus(1)->mSecondPos.WorldY(), 1e-6);
}

// A bus still being placed (appended, no record yet) keeps its position
// for the record its placement appends: no table is read past its end and
// the records there keep their values.
TEST_F(PowerBusTest, ABusWithoutRecordStoresNoPosition)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    auto* bus = dynamic_cast<CPwrBusObj*>(mNetz->Obj(KNOMNGR)->AddObjects(1));
    ASSERT_NE(bus, nullptr);
    ASSERT_EQ(bus->RecNo(), mNetz->Obj(KNOMNGR)->DB()->RecCount());
    bus->mPos.SetWorld(1500.0, 1000.0);
    bus->mSecondPos.SetWorld(1600.0, 1000.0);
    const size_t from = TraceText().size();
    EXPECT_GE(bus->StorePos(1), 0);
    EXPECT_EQ(TraceText().find("DBF error", from), std::string::npos) << TraceText().substr(from);
    mNetz->Obj(KNOMNGR)->RemoveLast();
    ASSERT_EQ(0, mNetz->Flush());
    EXPECT_EQ(Column("XRECHTS2"), (std::vector<std::string>{"1100.0", "0.0", "0.0"}));
}

// Near end 2 of a bar only that end moves; a line end on the bar slides
// along it; pulled more than 50 units away it is dropped onto the bus under
// the mouse, whose record the table editor is asked to open.
TEST_F(PowerBusTest, DragsAtABar)
{
    Open({"('B1', 'B3', 1, 3)"});
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.Grid = 0;
    CPwrBusObj* bar = Bus(1);
    bar->mPos.SetDev(50.0, 50.0);
    bar->mSecondPos.SetDev(250.0, 50.0);
    Bus(2)->mPos.SetDev(150.0, 200.0);
    Bus(3)->mPos.SetDev(400.0, 50.0);
    for (int n = 1; n <= 3; ++n) {
        Kno(n)->SetDisplayClass(3);
        Kno(n)->SetShown(1);
    }
    ASSERT_EQ(1, bar->IsBar());
    CWorldPoint out;
    bar->BeginMove(CWorldPoint(248.0, 51.0));
    EXPECT_EQ(2, CPwrBusObj::mGrabbedEnd);
    bar->DragMove(&out, CWorldPoint(298.0, 81.0), 1);
    bar->EndMove(&out);
    EXPECT_DOUBLE_EQ(0.0, out.x);
    EXPECT_DOUBLE_EQ(300.0, bar->mSecondPos.x);
    EXPECT_DOUBLE_EQ(80.0, bar->mSecondPos.y);
    EXPECT_DOUBLE_EQ(50.0, bar->mPos.x);
    EXPECT_DOUBLE_EQ(50.0, bar->mPos.y);
    bar->mSecondPos.SetDev(250.0, 50.0);

    auto* line = dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    ASSERT_NE(nullptr, line);
    ASSERT_TRUE(line->mStart.IsLinkedTo(bar));
    line->SetShown(1);
    line->mStart.SetOwnPos(CWorldPoint(200.0, 50.0));
    ResetStrPartCache();
    bar->BeginMove(CWorldPoint(201.0, 51.0));
    ASSERT_EQ(line, CPwrBusObj::mDraggingObj);
    // Within 50 units the end stays on the bar.
    bar->DragMove(&out, CWorldPoint(150.0, 80.0), 1);
    EXPECT_EQ(0, CPwrBusObj::mLeftBar);
    bar->EndMove(&out);
    EXPECT_NEAR(150.0, line->mStart.Pos(0)->x, 1.0);
    EXPECT_NEAR(50.0, line->mStart.Pos(0)->y, 1.0);
    EXPECT_TRUE(line->mStart.IsLinkedTo(bar));

    ResetStrPartCache();
    bar->BeginMove(CWorldPoint(150.0, 51.0));
    ASSERT_EQ(line, CPwrBusObj::mDraggingObj);
    bar->DragMove(&out, CWorldPoint(150.0, 100.0), 1);
    EXPECT_EQ(0, CPwrBusObj::mLeftBar);
    bar->DragMove(&out, CWorldPoint(150.0, 101.0), 1);
    EXPECT_EQ(1, CPwrBusObj::mLeftBar);
    EXPECT_EQ(nullptr, CPwrBusObj::mDropBus);
    bar->DragMove(&out, CWorldPoint(150.0, 200.0), 1);
    EXPECT_EQ(Bus(2), CPwrBusObj::mDropBus);
    bar->EndMove(&out);
    EXPECT_TRUE(line->mStart.IsLinkedTo(Bus(2)));
    EXPECT_NE(std::string::npos, TraceText().find("OpenEdiWin(2, 0, 1)"));
    ASSERT_EQ(0, mNetz->Flush());
    EXPECT_EQ(Column("KNAM").size(), 3u);
}

// A bar is redrawn over both ends; while an end is dragged only the
// grabbed point. A newly placed bus keeps its second point on its position
// and is no bar.
TEST_F(PowerBusTest, RedrawAreaAndPlacing)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.Grid = 0;
    CPwrBusObj* bar = Bus(1);
    bar->mPos.SetDev(50.0, 50.0);
    bar->mSecondPos.SetDev(250.0, 90.0);
    ASSERT_EQ(1, bar->IsBar());
    float r[4];
    bar->RedrawRect(r);
    EXPECT_LT(r[0], 50.0f);
    EXPECT_LT(r[1], 50.0f);
    EXPECT_GT(r[2], 250.0f);
    EXPECT_GT(r[3], 90.0f);
    EXPECT_LT(r[2] - r[0], 220.0f);
    CPwrBusObj::mGrabbedEnd = 2;
    bar->RedrawRect(r);
    EXPECT_NEAR(250.0f, (r[0] + r[2]) / 2, 1e-3);
    EXPECT_LT(r[2] - r[0], 20.0f);
    CPwrBusObj::mGrabbedEnd = 0;

    const CWorldPoint at(120.0, 130.0);
    EXPECT_EQ(0, Bus(2)->NewMouseMove(&at));
    EXPECT_DOUBLE_EQ(120.0, Bus(2)->mSecondPos.x);
    EXPECT_DOUBLE_EQ(130.0, Bus(2)->mSecondPos.y);
    EXPECT_EQ(0, Bus(2)->IsBar());
}

// A grid snap while the second point of a bar is grabbed puts that point,
// not the position, onto the grid.
TEST_F(PowerBusTest, GridSnapOfTheGrabbedEnd)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    mNetz->mLengthInMetres = 1;
    const CViewTransform savedView = gWorldView;
    const CViewArea savedArea = gCurViewArea;
    const float savedGrid = gGridWidth;
    gWorldView = CViewTransform{};
    gWorldView.Cos = 1;
    gCurViewArea = CViewArea{0, 0, 1000, 1000};
    gGridWidth = 10;
    CPwrBusObj* bar = Bus(1);
    bar->mPos.SetDev(53.0, 53.0);
    bar->mSecondPos.SetDev(256.0, 58.0);
    CWorldPoint off;
    off.SetDev(20.0, 30.0);
    CWorldPoint out;
    CPwrBusObj::mGrabbedEnd = 2;
    bar->SnapOffsetToGrid(&out, off);
    CPwrBusObj::mGrabbedEnd = 0;
    CWorldPoint whole;
    bar->SnapOffsetToGrid(&whole, off);
    gWorldView = savedView;
    gCurViewArea = savedArea;
    gGridWidth = savedGrid;
    EXPECT_DOUBLE_EQ(280.0, bar->mSecondPos.x + out.x);
    EXPECT_DOUBLE_EQ(90.0, bar->mSecondPos.y + out.y);
    // Nothing grabbed: the position lands on the grid.
    EXPECT_DOUBLE_EQ(70.0, bar->mPos.x + whole.x);
    EXPECT_DOUBLE_EQ(80.0, bar->mPos.y + whole.y);
}

// A bar with an own line type is drawn as the object's own polyline (its
// line type, the current pen) instead of with the bar's pen.
TEST_F(PowerBusTest, BarWithOwnLineIsItsOwnPolyline)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CPwrBusObj* bar = Bus(1);
    bar->mPos.SetDev(50.0, 50.0);
    bar->mSecondPos.SetDev(250.0, 50.0);
    ASSERT_EQ(1, bar->IsBar());
    const int barPen = bar->LineWidth();
    const auto polylines = [&] {
        (void)TakeDrawRecord();
        bar->DrawShape(0);
        std::vector<std::string> out;
        for (const std::string& line : TakeDrawRecord())
            if (line.rfind("DrawPolylineWithLineType", 0) == 0)
                out.push_back(line);
        return out;
    };
    EXPECT_EQ(std::vector<std::string>{"DrawPolylineWithLineType 2 0 " + std::to_string(barPen)}, polylines());
    bar->mAttribs.SetLineType(3);
    // A current pen other than the bar's, whatever earlier drawing left.
    const int savedPen = gDrawState.LineWidth;
    const int pen = barPen + 1;
    gDrawState.LineWidth = pen;
    EXPECT_EQ(std::vector<std::string>{"DrawPolylineWithLineType 2 3 " + std::to_string(pen)}, polylines());
    gDrawState.LineWidth = savedPen;
    bar->mAttribs.SetLineType(0);
}

// Erasing a short-circuited bar clears the rectangle spanning its ends
// (moved by half its size, grown by 32 pixels) and the icon drawn beside
// its position, which on a long bar lies outside that rectangle.
TEST_F(PowerBusTest, ErasingAShortedBarLeavesNoMark)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::WriteDbfTables(mDir, {
                                      {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                      {"GTEST.DBF", "MEDI C(1)", {"('E',)"}},
                                      {"KTEST.DBF", "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); XRECHTS2 N(12,3); "
                                                    "YHOCH2 N(12,3); ISSHORT L",
                                       {"('B1', 1000, 1000, 1100, 1000, True)"}},
                                      {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)", {}},
                                  });
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    SetView();
    Window();
    ASSERT_FALSE(HasFatalFailure());
    CPwrBusObj* bar = Bus(1);
    bar->mPos.SetDev(20.0, 100.0);
    bar->mSecondPos.SetDev(220.0, 100.0);
    ASSERT_EQ(1, bar->IsBar());
    bar->SetDisplayClass(0);
    gOptnGraf.KStateBox = 0;
    (void)TakeDrawRecord();
    bar->DrawShortMark(0);
    std::vector<std::string> rec = TakeDrawRecord();
    int iconX = 0;
    int iconY = 0;
    for (const std::string& line : rec)
        if (line.rfind("HcDevDrawIcon", 0) == 0)
            std::sscanf(line.c_str(), "HcDevDrawIcon %d %d", &iconX, &iconY);
    ASSERT_GT(iconX, 0) << ::testing::PrintToString(rec);
    // A pixel inside the icon, left of the bar's moved rectangle.
    ASSERT_LT(iconX + 10, 120 - 32);
    ASSERT_NE(0xFFFFFFu, Pixel(iconX + 10, iconY - 12));

    gColors.PictBg = 4;
    bar->DrawShape(1);
    rec = TakeDrawRecord();
    EXPECT_NE(rec.end(), std::find(rec.begin(), rec.end(), "HcDevDrawRect 88 68 352 132"))
        << ::testing::PrintToString(rec);
    const uint32_t bg = uint32_t(ColorOfIndex(4)) & 0xFFFFFF;
    for (auto [x, y] : {std::pair{iconX + 10, iconY - 12}, {iconX, iconY}, {200, 120}})
        EXPECT_EQ(bg, Pixel(x, y)) << x << "," << y;
    gColors.PictBg = 9;
}

// With value texts on, an active bar places its texts at the middle of the
// bar along its direction with the bar's pen width instead of writing its
// name; with them off the name is written above the middle.
TEST_F(PowerBusTest, ValueTextsGoAlongTheBar)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CPwrBusObj* bar = Bus(1);
    bar->mPos.SetDev(50.0, 50.0);
    bar->mSecondPos.SetDev(250.0, 50.0);
    ASSERT_EQ(1, bar->IsBar());
    ASSERT_EQ(1, bar->IsActive());
    const int pen = bar->LineWidth();
    const auto texts = [&] {
        (void)TakeDrawRecord();
        bar->DrawShape(0);
        std::vector<std::string> out;
        for (const std::string& line : TakeDrawRecord())
            if (line.rfind("PlotText", 0) == 0 || line.rfind("HcDevDrawText", 0) == 0)
                out.push_back(line);
        return out;
    };
    const auto saved = gOptnGraf;
    gOptnGraf.StndNodes = 1;
    gOptnGraf.FachNodes = 1;
    gOptnGraf.FachData = 1;
    std::vector<std::string> rec = texts();
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ("PlotTextPlace 150 50 1 0 0 0 " + std::to_string(pen) + " 0", rec.front())
        << ::testing::PrintToString(rec);
    for (const std::string& line : rec)
        EXPECT_NE(0u, line.rfind("HcDevDrawText", 0)) << line;

    gOptnGraf.FachData = 0;
    rec = texts();
    ASSERT_EQ(1u, rec.size()) << ::testing::PrintToString(rec);
    EXPECT_EQ(0u, rec.front().rfind("HcDevDrawText 150", 0)) << rec.front();
    gOptnGraf = saved;
}
