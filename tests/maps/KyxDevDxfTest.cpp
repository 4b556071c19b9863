// The DXF-file output device: kit coordinates written as world
// coordinates (turned over at the drawing height, then through the inverse
// view), every entity kind read back and audited by ezdxf, the status of
// the last operation, and the view export that is refused.
#include "SOURCE/maps/KyxDevDxf.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/objects/WorldView.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

class KyxDevDxf : public ::testing::Test {
protected:
    void SetUp() override
    {
        mView = gWorldView;
        mYMax = gApplWin.GSSyMax;
        mColor = gGraphxState.ColorIdx;
        // World (x, y) lies at view ((x - 100) * 2, (y - 50) * 2) + the
        // use rectangle's corner; the kit's y runs down from 1000.
        gWorldView = CViewTransform{.Scalx = 2, .Scaly = 2, .AxisxOff = -100, .AxisyOff = -50, .Cos = 1, .Sin = 0};
        gApplWin.GSSyMax = 1000;
        gGraphxState.ColorIdx = 3;
    }
    void TearDown() override
    {
        gWorldView = mView;
        gApplWin.GSSyMax = mYMax;
        gGraphxState.ColorIdx = mColor;
    }
    // The kit point of a world point.
    static PNT Kit(double wx, double wy)
    {
        double vx = 0;
        double vy = 0;
        WorldToDev(wx, wy, &vx, &vy, 0);
        return PNT{.v = int32_t(std::lround(1000 - vy)), .h = int32_t(std::lround(vx))};
    }

    CViewTransform mView;
    int32_t mYMax = 0;
    int mColor = 0;
};

TEST_F(KyxDevDxf, KitCoordinatesComeBackAsWorldCoordinates)
{
    const PNT p = Kit(130, 80);
    double wx = 0;
    double wy = 0;
    DevToWorldExport(p.h, p.v, &wx, &wy);
    EXPECT_DOUBLE_EQ(wx, 130);
    EXPECT_DOUBLE_EQ(wy, 80);
    // One kit unit down is half a world unit south at scale 2.
    DevToWorldExport(p.h, p.v + 1, &wx, &wy);
    EXPECT_DOUBLE_EQ(wy, 79.5);
}

TEST_F(KyxDevDxf, EzdxfReadsEveryEntityInWorldCoordinates)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string probe;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", "import ezdxf"}, probe) != 0) {
        if (zlxtest::InCI())
            FAIL() << "python3-ezdxf is missing; run scripts/setup";
        GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    zlxtest::ScratchDir dir;
    const std::string file = (dir / "view.dxf").string();
    KYXOutputDeviceDXF dev;
    ASSERT_EQ(dev.Open(file.c_str()), 0);
    EXPECT_EQ(dev.mFileName, file);
    const PNT line[] = {Kit(100, 50), Kit(110, 60), Kit(120, 50)};
    dev.DrawPolyline(NULL_WIN, line, 3);
    EXPECT_EQ(dev.mStatus, 0);
    const PNT a = Kit(100, 60);
    const PNT b = Kit(104, 52);
    const RCT rect{.top = a.v, .left = a.h, .bottom = b.v, .right = b.h};
    dev.DrawRect(NULL_WIN, &rect);
    dev.DrawOval(NULL_WIN, &rect);
    dev.DrawPie(NULL_WIN, &rect, 0, 0, 1, 1);
    dev.DrawArc(NULL_WIN, &rect, 0, 0, 1, 1);
    // The OEM sharp s becomes the Windows one; the length cuts the text.
    const PNT t = Kit(101, 51);
    dev.DrawText(NULL_WIN, t.h, t.v, "Stra\xe1" "e 12", 6);
    gGraphxState.ColorIdx = 5;
    dev.DrawWorldText(t.h, t.v, 8.0, "Nord", 90.0, 0);
    EXPECT_EQ(dev.mStatus, 0);
    dev.Close();
    EXPECT_EQ(dev.mStatus, 0);
    EXPECT_TRUE(dev.mFileName.empty());

    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, (zlxtest::SourceDir() / "tests/maps/dxf_audit.py").string(),
                                      file},
                                     out))
        << out;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    const std::vector<std::string> expected = {
        "errors 0",
        "fixes 0",
        "acadver AC1009",
        "codepage ANSI_1252",
        "layers 0",
        "POLYLINE 0 3 100,50;110,60;120,50 3",
        "POLYLINE 1 5 100,60;104,60;104,52;100,52;100,60 3",
        "CIRCLE 102,56 2 3",
        // "Straße" in UTF-8, height 10, angle 0.
        "TEXT 101,51 10 0 3 53747261c39f65",
        // Height 8 at scale 2, halved.
        "TEXT 101,51 2 90 5 4e6f7264",
    };
    EXPECT_EQ(lines, expected) << out;
}

TEST_F(KyxDevDxf, StatusOfTheLastOperation)
{
    KYXOutputDeviceDXF dev;
    EXPECT_EQ(dev.mStatus, 0) << "a new device";
    const PNT line[] = {{0, 0}, {10, 10}};
    dev.DrawPolyline(NULL_WIN, line, 2);
    EXPECT_EQ(dev.mStatus, 1) << "no file open";
    dev.Close();
    EXPECT_EQ(dev.mStatus, 1);

    zlxtest::ScratchDir dir;
    const std::string missing = (dir / "missing/view.dxf").string();
    EXPECT_EQ(dev.Open(missing.c_str()), ENOENT);
    EXPECT_EQ(dev.mStatus, 2);
    EXPECT_TRUE(dev.mFileName.empty()) << "the device stays closed";

    // A write beyond the file-size limit: status 2, drawing goes on, and
    // the failed file is not left under its name.
    const std::filesystem::path big = dir / "big.dxf";
    {
        zlxtest::FileSizeLimit limit(2048);
        ASSERT_EQ(dev.Open(big.c_str()), 0);
        const RCT r{.top = 0, .left = 0, .bottom = 10, .right = 10};
        for (int i = 0; i < 2000 && dev.mStatus == 0; ++i)
            dev.DrawOval(NULL_WIN, &r);
        EXPECT_EQ(dev.mStatus, 2);
        dev.DrawOval(NULL_WIN, &r);
        EXPECT_EQ(dev.mStatus, 2);
        dev.Close();
        EXPECT_EQ(dev.mStatus, 2);
    }
    EXPECT_FALSE(std::filesystem::exists(big));
    EXPECT_TRUE(dev.mFileName.empty());
}

TEST_F(KyxDevDxf, TheViewExportIsRefusedAndWritesNothing)
{
    zlxtest::ScratchDir dir;
    const std::filesystem::path file = dir / "view.dxf";
    EXPECT_EQ(DxfPdfExport(file.c_str(), 0), -1);
    EXPECT_EQ(DxfPdfExport(file.c_str(), 1), -1);
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
