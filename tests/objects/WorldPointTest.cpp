// Points of the network: world and view conversions, the rounding rules,
// grid snapping, the raw flag and the binary form of a point.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/objects/WorldView.h"

#include <cstring>

namespace {

using zlxtest::ScratchDir;

class WorldPoints : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        saved = gWorldView;
        savedOutDev = gModes.OutDev;
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        gCurViewArea = CViewArea{0, 0, 10000, 10000};
    }
    void TearDown() override
    {
        gWorldView = saved;
        gSuppressViewRotation = 0;
        gCurViewArea = CViewArea{};
        gModes.OutDev = savedOutDev;
        gExport = 0;
        BaseFixture::TearDown();
    }
    CViewTransform saved;
    int savedOutDev = 1;
};

TEST_F(WorldPoints, WorldAndViewConvertBothWays)
{
    gWorldView = CViewTransform{2, 3, 10, -4, 1, 0};
    CWorldPoint p;
    p.SetWorld(5, 7);
    EXPECT_DOUBLE_EQ(p.x, 20);
    EXPECT_DOUBLE_EQ(p.y, 17);
    EXPECT_EQ(p.IntX(), 20);
    EXPECT_DOUBLE_EQ(p.WorldX(), 5);
    EXPECT_DOUBLE_EQ(p.WorldY(), 7);

    // A quarter turn scaled by 2 (c and s need not be normalised).
    gWorldView = CViewTransform{1, 1, 0, 0, 0, 2};
    p.SetWorld(1, 0);
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.y, 2);
    EXPECT_DOUBLE_EQ(p.WorldX(), 1);
    EXPECT_NEAR(p.WorldY(), 0, 1e-12);
}

TEST_F(WorldPoints, ZeroScaleReportsAndPassesTheValueThrough)
{
    OpenTraceFile();
    gWorldView.Scalx = 0;
    CWorldPoint p(12.5, 0.0);
    EXPECT_DOUBLE_EQ(p.WorldX(), 12.5);
    EXPECT_NE(TraceText().find("gWorldView.Scalx != d_f0"), std::string::npos);
}

TEST_F(WorldPoints, RawPointsDoNotTurnWhenPicturesStayUpright)
{
    gWorldView = CViewTransform{1, 1, 0, 0, 0, 1};
    CWorldPoint raw;
    raw.SetRaw(1);
    CWorldPoint plain;
    gSuppressViewRotation = 1;
    raw.SetWorld(3, 4);
    plain.SetWorld(3, 4);
    EXPECT_DOUBLE_EQ(raw.x, 3);
    EXPECT_DOUBLE_EQ(raw.y, 4);
    EXPECT_DOUBLE_EQ(plain.x, -4);
    EXPECT_DOUBLE_EQ(plain.y, 3);

    // Assignment copies the position, never the flag.
    CWorldPoint dst;
    dst = raw;
    EXPECT_FALSE(dst.IsRaw());
    EXPECT_DOUBLE_EQ(dst.x, 3);
    raw = plain;
    EXPECT_TRUE(raw.IsRaw());
    EXPECT_DOUBLE_EQ(raw.x, -4);
}

TEST_F(WorldPoints, RoundingClampsToTheDrawingTarget)
{
    struct Case {
        int outDev;
        int exportOn;
        double v;
        int expected;
    };
    const Case cases[] = {
        {1, 0, 40000.0, 32767},     {1, 0, -40000.0, -32768},         {1, 1, 40000.0, 40000},
        {0, 0, 40000.0, 40000},     {0, 0, 3e9, 2147483647},          {0, 0, 2147483647.5, 2147483647},
        {0, 0, -3e9, -2147483647 - 1}, {0, 0, -7.9, -7},
    };
    for (const Case& c : cases) {
        gModes.OutDev = c.outDev;
        gExport = c.exportOn;
        CWorldPoint p;
        p.SetDevX(c.v);
        EXPECT_EQ(p.IntX(), c.expected) << c.v;
    }
}

TEST_F(WorldPoints, ConstructorsRoundForTheDrawingTarget)
{
    EXPECT_EQ(CWorldPoint(40000.0, -40000.0).IntX(), 32767);
    EXPECT_EQ(CWorldPoint(40000.0f, -40000.0f).IntY(), -32768);
    gExport = 1;
    EXPECT_EQ(CWorldPoint(40000.0, -40000.0).IntX(), 40000);
    EXPECT_EQ(CWorldPoint(40000.0, -40000.7).IntY(), -40000);
    // Integer points keep their integers.
    gExport = 0;
    EXPECT_EQ(CWorldPoint(40000, 7).IntX(), 40000);
}

TEST_F(WorldPoints, NoPictureOffersASnapPoint)
{
    CWorldPoint p(12.5, 7.25);
    EXPECT_EQ(p.SnapToPicture(), 0);
    EXPECT_DOUBLE_EQ(p.x, 12.5);
    EXPECT_DOUBLE_EQ(p.y, 7.25);
}

TEST_F(WorldPoints, SnapsHalfUpToTheGrid)
{
    CWorldPoint p;
    p.SetWorld(149.9, 150.0);
    p.SnapToGrid();
    EXPECT_DOUBLE_EQ(p.WorldX(), 100);
    EXPECT_DOUBLE_EQ(p.WorldY(), 200);

    // A grid coarser than half the view area is not used.
    gCurViewArea = CViewArea{0, 0, 150, 150};
    p.SetWorld(149.9, 150.0);
    p.SnapToGrid();
    EXPECT_DOUBLE_EQ(p.WorldX(), 149.9);
}

TEST_F(WorldPoints, OperatorsAndRectangles)
{
    CWorldPoint a(1.5, 2.5);
    CWorldPoint b(10, 20);
    a += b;
    EXPECT_EQ(a.IntX(), 11);
    EXPECT_EQ(a.IntY(), 22);
    a *= 2.0f;
    EXPECT_DOUBLE_EQ(a.x, 23);
    CWorldPoint out;
    out.SetRaw(1);
    a.Sub(out, b);
    EXPECT_FALSE(out.IsRaw());
    EXPECT_DOUBLE_EQ(out.y, 25);
    EXPECT_TRUE(CWorldPoint(5, 1) < CWorldPoint(1, 2));
    EXPECT_TRUE(CWorldPoint(1, 2) < CWorldPoint(5, 2));
    EXPECT_DOUBLE_EQ(CWorldPoint(0, 0).Dist(CWorldPoint(3, 4)), 5);
    RCT r{};
    CWorldPoint(100, 50).DevRect(r, 3, 2);
    EXPECT_EQ(r.left, 97);
    EXPECT_EQ(r.right, 103);
    EXPECT_EQ(r.top, 48);
    EXPECT_EQ(r.bottom, 52);
}

TEST_F(WorldPoints, BinaryFormByFileVersion)
{
    gWorldView = CViewTransform{2, 2, 0, 0, 1, 0};
    const auto path = Temp("points.bin");
    struct Case {
        const char* version;
        long bytes;
    };
    for (const Case& c : {Case{"3.0", 8}, Case{"3.1", 16}}) {
        CWorldPoint p;
        p.SetWorld(1.25, -3.5);
        {
            CBinFile f;
            ASSERT_TRUE(f.Open(path, "wb"));
            EXPECT_EQ(p.ReadWrite(1, f, VersionStrToInt(c.version)), 0);
        }
        const std::string bytes = ScratchDir::read(path);
        ASSERT_EQ(long(bytes.size()), c.bytes) << c.version;
        if (c.bytes == 16) {
            double wx = 0;
            std::memcpy(&wx, bytes.data(), 8); // the build host is little-endian
            EXPECT_DOUBLE_EQ(wx, 1.25);
        } else {
            EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\xa0\x3f", 4)); // 1.25f
        }
        CWorldPoint q;
        CBinFile f;
        ASSERT_TRUE(f.Open(path, "rb"));
        EXPECT_EQ(q.ReadWrite(0, f, VersionStrToInt(c.version)), 0);
        EXPECT_DOUBLE_EQ(q.WorldY(), -3.5);
        // A short file leaves the point as it was.
        CWorldPoint r;
        EXPECT_EQ(r.ReadWrite(0, f, VersionStrToInt(c.version)), -1);
        EXPECT_DOUBLE_EQ(r.x, 0);
    }
}

} // namespace
