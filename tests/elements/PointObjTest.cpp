// Point objects in hand-made arrays: dragging a corner point of a figure
// shows rubber lines to its neighbours in the run (around the ends of a
// closed figure only), and a point without a table pasted after a zoom
// keeps its place in the world.
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/InputAnchor.h"
#include "SOURCE/elements/KnoMngrJobs.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kPoints = 19;
constexpr uint16_t kPolys = 20;

class PointObjTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        mSavedView = gWorldView;
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        Make(kPoints, "POINT", 1019);
        Make(kPolys, "POLYGON", 1020, 0x20);
        Link(kPolys, kPoints);
    }
    void TearDown() override
    {
        gWorldView = mSavedView;
        ReleaseArrays();
        TablesFixture::TearDown();
    }

    // A polygon of four points at (10 i + 100, 20 i + 100).
    CPolObj* NewPolygon(int closed)
    {
        auto* pol = dynamic_cast<CPolObj*>(Arr(kPolys).AddObj(MakeElement(1020, &Arr(kPolys))));
        EXPECT_EQ(0, pol->Activate());
        pol->mPntCount = 4;
        EXPECT_EQ(0, pol->AppendPoints());
        for (int32_t i = pol->Start(); i < pol->Start() + pol->Count(); ++i)
            pol->PntSrvr(i)->mPos.SetDev(10.0 * i + 100, 20.0 * i + 100);
        pol->mPaintFlags = closed ? 2u : 0u;
        return pol;
    }

    // The start points of the two-point lines drawn while point n is
    // dragged a little: the anchors of the rubber lines.
    std::vector<std::string> AnchorLines(int32_t n)
    {
        auto* pnt = dynamic_cast<CPntObj*>(Arr(kPoints).GetObj(n));
        const CWorldPoint start = pnt->mPos;
        pnt->BeginMove(start);
        TakeDrawRecord();
        CWorldPoint out;
        pnt->DragMove(&out, CWorldPoint(start.IntX() + 3, start.IntY() + 3), 0);
        std::vector<std::string> lines;
        for (const std::string& l : TakeDrawRecord())
            if (l.rfind("HcDevDrawPolyline 2 ", 0) == 0)
                lines.push_back(l.substr(20, l.find(')') - 19));
        CWorldPoint end;
        pnt->EndMove(&end);
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        return lines;
    }

    CViewTransform mSavedView;
};

TEST_F(PointObjTest, FirstCornerAnchorsToItsNeighboursInTheRun)
{
    NewPolygon(1);
    // Closed: the second and the last corner.
    EXPECT_EQ((std::vector<std::string>{"(120,140)", "(140,180)"}), AnchorLines(1));
    // A middle corner: both neighbours either way.
    EXPECT_EQ((std::vector<std::string>{"(110,120)", "(130,160)"}), AnchorLines(2));
    dynamic_cast<CPolObj*>(Arr(kPolys).GetObj(1))->mPaintFlags = 0;
    // Open: the second corner only.
    EXPECT_EQ((std::vector<std::string>{"(120,140)"}), AnchorLines(1));
    EXPECT_EQ((std::vector<std::string>{"(130,160)"}), AnchorLines(4));
}

TEST_F(PointObjTest, PointWithoutTablePastedAfterAZoomKeepsItsWorldPlace)
{
    NewPolygon(0);
    auto* pnt = dynamic_cast<CPntObj*>(Arr(kPoints).GetObj(2));
    const double wx = pnt->mPos.WorldX();
    const double wy = pnt->mPos.WorldY();
    std::vector<char> buffer(size_t(Arr(kPoints).Size()));
    ASSERT_EQ(0, pnt->SaveToBuffer(buffer.data(), unsigned(buffer.size())));
    // Zoom in by two about the origin.
    gWorldView.Scalx = gWorldView.Scaly = 2;
    auto* copy = dynamic_cast<CPntObj*>(Arr(kPoints).AddObj(MakeElement(1019, &Arr(kPoints))));
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(0, copy->LoadFromBuffer(buffer.data(), unsigned(buffer.size())));
    EXPECT_DOUBLE_EQ(wx, copy->mPos.WorldX());
    EXPECT_DOUBLE_EQ(wy, copy->mPos.WorldY());
    EXPECT_DOUBLE_EQ(2 * pnt->mPos.x, copy->mPos.x);
    EXPECT_DOUBLE_EQ(2 * pnt->mPos.y, copy->mPos.y);
}

// A point draws its mark rectangle only while point marks are shown.
TEST_F(PointObjTest, PointMarksShowOnlyWhileSwitchedOn)
{
    NewPolygon(0);
    auto* pnt = dynamic_cast<CPntObj*>(Arr(kPoints).GetObj(1));
    TakeDrawRecord();
    gShowPointMarks = 0;
    EXPECT_EQ(0, pnt->DrawShape(0));
    EXPECT_TRUE(TakeDrawRecord().empty());
    gShowPointMarks = 1;
    pnt->DrawShape(0);
    gShowPointMarks = 0;
    EXPECT_EQ(std::vector<std::string>{"HcDevDrawRect 107 117 113 123"}, TakeDrawRecord());
}

// Placing corner points one after the other as the polyline input mode
// does: each joins the figure's run, is drawn with the segment to its
// predecessor and anchors the next rubber line; a click on the last
// point's pixel is refused.
TEST_F(PointObjTest, PlacedPointsJoinTheRunOfTheNewFigure)
{
    auto* pol = dynamic_cast<CPolObj*>(Arr(kPolys).AddObj(MakeElement(1020, &Arr(kPolys))));
    ASSERT_EQ(0, pol->Activate());
    ASSERT_EQ(0, pol->Count());
    auto place = [&](double x, double y) {
        auto* pnt = dynamic_cast<CPntObj*>(Arr(kPoints).AddObj(MakeElement(1019, &Arr(kPoints))));
        CWorldPoint at;
        at.SetDev(x, y);
        TakeDrawRecord();
        const int r = pnt->NewMouseMove(&at);
        if (r != 0)
            Arr(kPoints).RemoveLast();
        return r;
    };
    EXPECT_EQ(0, place(10, 20));
    EXPECT_EQ(1, pol->Count());
    EXPECT_EQ(10, gLastInputPnt.X);
    EXPECT_EQ(20, gLastInputPnt.Y);
    EXPECT_EQ(0, place(50, 60));
    EXPECT_EQ(2, pol->Count());
    const std::vector<std::string> drawn = TakeDrawRecord();
    EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), "HcDevDrawPolyline 2 (10,20) (50,60)"));
    EXPECT_EQ(1, dynamic_cast<CPntObj*>(Arr(kPoints).GetObj(2))->mClientNo);
    // The same pixel twice is refused and leaves the run as it was.
    EXPECT_EQ(-1, place(50.4, 60.2));
    EXPECT_EQ(2, pol->Count());
    EXPECT_EQ(50, gLastInputPnt.X);
}

// A figure whose table has columns for one point only takes that point
// and refuses the next with text 2698, keeping its run.
TEST_F(PointObjTest, NoColumnsForAnotherPointRefusesIt)
{
    const std::string path = MakeTable("POLYGON.DBF", {{"PNTCOUNT", 'N', 4, 0}, {"X1", 'N', 12, 3}, {"Y1", 'N', 12, 3}}, {});
    CKyxDbObj table;
    ASSERT_EQ(0, table.Open(path.c_str(), 0));
    Arr(kPolys).mDB = &table;
    auto* pol = dynamic_cast<CPolObj*>(Arr(kPolys).AddObj(MakeElement(1020, &Arr(kPolys))));
    ASSERT_EQ(0, pol->Activate());
    ASSERT_TRUE(pol->HasDB());
    CWorldPoint at;
    at.SetDev(10, 20);
    auto* first = dynamic_cast<CPntObj*>(Arr(kPoints).AddObj(MakeElement(1019, &Arr(kPoints))));
    EXPECT_EQ(0, first->NewMouseMove(&at));
    at.SetDev(30, 40);
    auto* second = dynamic_cast<CPntObj*>(Arr(kPoints).AddObj(MakeElement(1019, &Arr(kPoints))));
    EXPECT_EQ(-1, second->NewMouseMove(&at));
    EXPECT_EQ(1, pol->Count());
    EXPECT_NE(std::string::npos, Trace().find("keine Spalten")) << Trace();
    Arr(kPolys).mDB = nullptr;
}

// Erasing a corner of an open figure redraws only the segments that meet
// there.
TEST_F(PointObjTest, LinkedDrawingOfACornerIsItsTwoSegments)
{
    NewPolygon(0);
    auto* pnt = dynamic_cast<CPntObj*>(Arr(kPoints).GetObj(2));
    TakeDrawRecord();
    EXPECT_EQ(0, pnt->UnDraw(1, 0));
    std::vector<std::string> lines;
    for (const std::string& l : TakeDrawRecord())
        if (l.rfind("HcDevDrawPolyline", 0) == 0)
            lines.push_back(l);
    EXPECT_EQ((std::vector<std::string>{"HcDevDrawPolyline 2 (110,120) (120,140)",
                                        "HcDevDrawPolyline 2 (120,140) (130,160)"}),
              lines);
    // The last corner of the open run has only the segment before it.
    lines.clear();
    dynamic_cast<CPntObj*>(Arr(kPoints).GetObj(4))->UnDraw(0, 0);
    for (const std::string& l : TakeDrawRecord())
        if (l.rfind("HcDevDrawPolyline", 0) == 0)
            lines.push_back(l);
    EXPECT_EQ(std::vector<std::string>{"HcDevDrawPolyline 2 (130,160) (140,180)"}, lines);
}

TEST(NormalizeFloatRectTest, PairsComeInOrder)
{
    struct Case {
        float in[4];
        float out[4];
    };
    const Case cases[] = {{{1, 2, 3, 4}, {1, 2, 3, 4}}, {{2, 1, 4, 3}, {1, 2, 3, 4}}, {{-1, -5, 7, 7}, {-5, -1, 7, 7}}};
    for (const Case& c : cases) {
        float r[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        NormalizeFloatRect(r);
        EXPECT_EQ(std::vector<float>(c.out, c.out + 4), std::vector<float>(r, r + 4));
    }
}

} // namespace
