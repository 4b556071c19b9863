// Memory status, the accounting table and the small helpers of the editing
// and drawing code (with the drawing recorder standing in for the devices).
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/objects/WorldPoint.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using zlxtest::BaseFixture;

// The drawing calls that reached the output device, one line each.
std::vector<std::string> sDrawRecord;

// An output device that records its calls and, like a device that is not
// there, draws nothing.
DrawHooks RecordingDevice()
{
    DrawHooks hooks = CurDrawHooks();
    hooks.Polyline = [](WINDOW, int count, const PNT* points) {
        std::string line = "HcDevDrawPolyline " + std::to_string(count);
        for (int i = 0; i < count; ++i)
            line += " (" + std::to_string(points[i].h) + "," + std::to_string(points[i].v) + ")";
        sDrawRecord.push_back(line);
        return -1;
    };
    hooks.TextPlace = [](int x, int y, float dirX, float dirY, int offset, int position, int symbolSize,
                         float maxWidth) {
        char line[160];
        std::snprintf(line, sizeof line, "PlotTextPlace %d %d %g %g %d %d %d %g", x, y, dirX, dirY, offset, position,
                      symbolSize, maxWidth);
        sDrawRecord.push_back(line);
        return 0;
    };
    hooks.TextDraw = [](const char* text) {
        sDrawRecord.push_back(std::string("PlotTextDraw ") + text);
        return -1;
    };
    return hooks;
}

// A point at the view position (x, y), its drawing copy left at 0: the
// closeness test reads the view position only.
CWorldPoint ViewPoint(double x, double y)
{
    CWorldPoint p;
    p.x = x;
    p.y = y;
    return p;
}

// Settings with the creation of new elements switched off.
BaseSettings NoNewElements()
{
    BaseSettings settings;
    settings.DenyNewElements = 1;
    return settings;
}

class MemoryStatus : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        sDrawRecord.clear();
    }
};

TEST_F(MemoryStatus, StatusLine)
{
    char buf[256];
    const std::string line = GetMemoryStatusStr(buf);
    EXPECT_LE(line.size(), 254u);
    EXPECT_EQ(line.rfind(std::to_string(GetTotalPhysMB()) + "MB RAM | PhysAvailHeap: ", 0), 0u);
    EXPECT_NE(line.find(" Disk Free | ZOLVEX uses "), std::string::npos);
    EXPECT_GT(GetAvailVirtualKB(), 0);
    char header[256];
    EXPECT_EQ(std::string(GetComputerDateHeader(header, sizeof header)).substr(0, 1), "\n");
}

TEST_F(MemoryStatus, AccountingTableIsFramed)
{
    gTraceLevel = 1;
    EXPECT_EQ(LogMemoryAccounting(), 0);
    const std::string trace = TraceText();
    const std::string line80 = std::string(80, '=') + "\n";
    EXPECT_NE(trace.find(line80 + "  AlloCount |Size Obj Bytes  |Flds Virt.DB    |  Local IDs |ID Count|\n" + line80),
              std::string::npos);
    EXPECT_NE(trace.find("Total accounted: "), std::string::npos);
}

TEST_F(MemoryStatus, AccessTest)
{
    EXPECT_EQ(CanEditObjType(0, 2, 1), 0);
    EXPECT_NE(TraceText().find("Mode == OBJ_ACCESS_CREATE"), std::string::npos);
    EXPECT_EQ(CanEditObjType(0, 1, 1), 1);
    zlxtest::ScopedSettings settings(NoNewElements);
    EXPECT_EQ(CanEditObjType(0, 1, 1), 0);
}

TEST_F(MemoryStatus, Geometry)
{
    CWorldPoint start(0, 0);
    CWorldPoint flat(10, 4);
    ConstrainLineEnd(start, flat, 0);
    EXPECT_EQ(flat.IntX(), 10);
    EXPECT_EQ(flat.IntY(), 0);
    CWorldPoint diagonal(10, 6);
    ConstrainLineEnd(start, diagonal, 0);
    EXPECT_EQ(diagonal.IntX(), 8);
    EXPECT_EQ(diagonal.IntY(), 8);
    EXPECT_EQ(PointsClose(CWorldPoint(0, 0), ViewPoint(10.9, 10.9)), 1);
    EXPECT_EQ(PointsClose(CWorldPoint(0, 0), CWorldPoint(11, 0)), 0);
    int box[4];
    MakeSelectBoxFromCorners(box, CWorldPoint(5, 1), CWorldPoint(2, 9));
    EXPECT_EQ((std::vector<int>{box[0], box[1], box[2], box[3]}), (std::vector<int>{9, 1, 2, 5}));
    EXPECT_EQ(IsAllZero("", 0), 1);
    EXPECT_FLOAT_EQ(PointsToMm(72, 1), 25.4f);
    EXPECT_FLOAT_EQ(PointsToMm(72, 0), 1.0f);
    uint32_t v = 0x11223344;
    SwapBytes4(&v);
    EXPECT_EQ(v, 0x44332211u);
    EXPECT_STREQ(GetLengthUnitName(), "km");
}

TEST_F(MemoryStatus, DrawingGoesToTheRecorder)
{
    zlxtest::ScopedDrawHooks device(RecordingDevice());
    gOutputScale = 1;
    gPlotTextSize = -9;
    EXPECT_EQ(DrawLineDev(CWorldPoint(0, 0), CWorldPoint(40, 0)), -1);
    DrawLineMidText(CWorldPoint(0, 0), CWorldPoint(40, 0), "DN 100");
    DrawLineMidText(CWorldPoint(0, 0), CWorldPoint(5, 0), "short");
    EXPECT_EQ(sDrawRecord, (std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (40,0)",
                                                     "PlotTextPlace 20 0 1 0 3 0 0 0", "PlotTextDraw DN 100"}));
}

} // namespace
