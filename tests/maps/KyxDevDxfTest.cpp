// The DXF-file output device: kit coordinates written as world
// coordinates (turned over at the drawing height, then through the inverse
// view), every entity kind read back and audited by ezdxf, long lines and
// curves written whole, the state of the last operation, the device
// manager, and the view export with its failures.
#include "SOURCE/maps/KyxDevDxf.h"

#include "SOURCE/maps/DxfExport.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/objects/WorldView.h"
#include "platform/kit/FileDialogs.h"
#include "tests/maps/EzdxfCheck.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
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
    DxfDevToWorld(p.h, p.v, &wx, &wy);
    EXPECT_DOUBLE_EQ(wx, 130);
    EXPECT_DOUBLE_EQ(wy, 80);
    // One kit unit down is half a world unit south at scale 2.
    DxfDevToWorld(p.h, p.v + 1, &wx, &wy);
    EXPECT_DOUBLE_EQ(wy, 79.5);
}

TEST_F(KyxDevDxf, EzdxfReadsEveryEntityInWorldCoordinates)
{
    ZLX_REQUIRE_EZDXF();
    zlxtest::ScratchDir dir;
    const std::string file = (dir / "view.dxf").string();
    KYXOutputDeviceDXF dev;
    ASSERT_EQ(dev.Open(file.c_str()), 0);
    EXPECT_EQ(dev.mFileName, file);
    const PNT line[] = {Kit(100, 50), Kit(110, 60), Kit(120, 50)};
    dev.DrawPolyline(NULL_WIN, line, 3);
    EXPECT_EQ(dev.mState, 0);
    const PNT a = Kit(100, 60);
    const PNT b = Kit(104, 52);
    const RCT rect{.top = a.v, .left = a.h, .bottom = b.v, .right = b.h};
    dev.DrawRect(NULL_WIN, &rect);
    const PNT c = Kit(100, 56);
    const RCT square{.top = c.v, .left = c.h, .bottom = b.v, .right = b.h};
    dev.DrawOval(NULL_WIN, &square);
    // The OEM sharp s becomes the Windows one; the length cuts the text.
    const PNT t = Kit(101, 51);
    dev.DrawText(NULL_WIN, t.h, t.v, "Stra\xe1" "e 12", 6);
    gGraphxState.ColorIdx = 5;
    dev.DrawWorldText(t.h, t.v, 8.0, "Nord", 90.0, 5);
    EXPECT_EQ(dev.mState, 0);
    dev.Close();
    EXPECT_EQ(dev.mState, 0);
    EXPECT_TRUE(dev.mFileName.empty());

    std::string out;
    ASSERT_EQ(0, zlxtest::DxfAudit(file, out))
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
        "layers 0,COMMON",
        // Standard colour 3 (dark green) is AutoCAD colour 92.
        "POLYLINE 0 3 100,50;110,60;120,50 92",
        "POLYLINE 0 5 100,60;100,52;104,52;104,60;100,60 92",
        "CIRCLE 102,54 2 92",
        // "Straße" in UTF-8, height 10, angle 0.
        "TEXT 101,51 10 0 92 53747261c39f65",
        // Height 8 at scale 2, halved; its own colour 5 (yellow, ACI 2).
        "TEXT 101,51 2 90 2 4e6f7264",
    };
    EXPECT_EQ(lines, expected) << out;
}


// One polyline entity as ezdxf reads it back.
struct Polyline {
    bool closed = false;
    std::vector<DxfPoint> points;
    int color = 0;
};

std::vector<Polyline> ParsePolylines(const std::string& audit)
{
    std::vector<Polyline> out;
    std::istringstream in(audit);
    for (std::string kind; in >> kind;) {
        if (kind != "POLYLINE") {
            std::string rest;
            std::getline(in, rest);
            continue;
        }
        Polyline p;
        int closed = 0;
        size_t n = 0;
        std::string pts;
        in >> closed >> n >> pts >> p.color;
        p.closed = closed != 0;
        std::istringstream ps(pts);
        DxfPoint q{};
        char sep = 0;
        while (ps >> q.x >> sep >> q.y) {
            p.points.push_back(q);
            ps >> sep;
        }
        EXPECT_EQ(p.points.size(), n);
        out.push_back(std::move(p));
    }
    return out;
}

TEST_F(KyxDevDxf, LongLinesEllipsesArcsAndPiesAreWrittenWhole)
{
    ZLX_REQUIRE_EZDXF();
    zlxtest::ScratchDir dir;
    const std::string file = (dir / "shapes.dxf").string();
    KYXOutputDeviceDXF dev;
    ASSERT_EQ(dev.Open(file.c_str()), 0);
    // 5000 points along a zigzag: two entities sharing the 4096th point.
    std::vector<PNT> line;
    for (int i = 0; i < 5000; ++i)
        line.push_back(PNT{.v = int32_t(100 + i % 2), .h = int32_t(i)});
    dev.DrawPolyline(NULL_WIN, line.data(), int(line.size()));
    const PNT tri[] = {Kit(100, 50), Kit(110, 60), Kit(120, 50)};
    dev.DrawPolygon(NULL_WIN, tri, 3);
    // An ellipse 4 wide and 8 high around (102, 56); a circle of radius 2
    // around it for the arc and the pie from east to north.
    const PNT a = Kit(100, 60);
    const PNT b = Kit(104, 52);
    const RCT oval{.top = a.v, .left = a.h, .bottom = b.v, .right = b.h};
    dev.DrawOval(NULL_WIN, &oval);
    const PNT c = Kit(100, 58);
    const PNT d = Kit(104, 54);
    const RCT circle{.top = c.v, .left = c.h, .bottom = d.v, .right = d.h};
    const PNT east = Kit(110, 56);
    const PNT north = Kit(102, 70);
    dev.DrawArc(NULL_WIN, &circle, east.h, east.v, north.h, north.v);
    gGraphxState.ColorIdx = 12;
    dev.DrawPie(NULL_WIN, &circle, east.h, east.v, north.h, north.v);
    EXPECT_EQ(dev.mState, 0);
    dev.Close();
    ASSERT_EQ(dev.mState, 0);

    std::string out;
    ASSERT_EQ(0, zlxtest::DxfAudit(file, out))
        << out;
    ASSERT_NE(out.find("errors 0\nfixes 0\n"), std::string::npos) << out;
    const std::vector<Polyline> p = ParsePolylines(out);
    ASSERT_EQ(p.size(), 6u) << out;

    EXPECT_FALSE(p[0].closed);
    EXPECT_FALSE(p[1].closed);
    ASSERT_EQ(p[0].points.size(), 4096u);
    ASSERT_EQ(p[1].points.size(), 905u);
    EXPECT_EQ(p[0].points.back().x, p[1].points.front().x);
    EXPECT_EQ(p[0].points.back().y, p[1].points.front().y);
    double wx = 0;
    double wy = 0;
    DxfDevToWorld(4999, 101, &wx, &wy);
    EXPECT_NEAR(p[1].points.back().x, wx, 1e-2);
    EXPECT_NEAR(p[1].points.back().y, wy, 1e-2);

    EXPECT_FALSE(p[2].closed) << "a filled polygon: its outline, open";
    ASSERT_EQ(p[2].points.size(), 3u) << "no closing vertex is added";
    EXPECT_NEAR(p[2].points[2].x, 120, 1e-6);

    EXPECT_FALSE(p[3].closed) << "the ellipse, closed by its repeated first point";
    EXPECT_GE(p[3].points.size(), 32u);
    EXPECT_EQ(p[3].points.front().x, p[3].points.back().x);
    EXPECT_EQ(p[3].points.front().y, p[3].points.back().y);
    for (const DxfPoint& q : p[3].points)
        EXPECT_NEAR(std::pow((q.x - 102) / 2, 2) + std::pow((q.y - 56) / 4, 2), 1.0, 2e-3);

    // The audit prints six significant digits, hence the tolerances.
    // Counter-clockwise from east to north: the quarter up and right.
    for (int k : {4, 5}) {
        const Polyline& arc = p[size_t(k)];
        const size_t first = k == 5 ? 1 : 0;
        // The pie goes back to its centre at the end.
        const size_t end = k == 5 ? arc.points.size() - 1 : arc.points.size();
        EXPECT_FALSE(arc.closed);
        ASSERT_GT(arc.points.size(), first + 2);
        EXPECT_NEAR(arc.points[first].x, 104, 1e-6);
        EXPECT_NEAR(arc.points[first].y, 56, 1e-6);
        EXPECT_NEAR(arc.points[end - 1].x, 102, 1e-6);
        EXPECT_NEAR(arc.points[end - 1].y, 58, 1e-6);
        for (size_t i = first; i < end; ++i) {
            EXPECT_NEAR(std::hypot(arc.points[i].x - 102, arc.points[i].y - 56), 2.0, 2e-3);
            EXPECT_GE(arc.points[i].x, 102 - 1e-6);
            EXPECT_GE(arc.points[i].y, 56 - 1e-6);
        }
    }
    EXPECT_NEAR(p[5].points[0].x, 102, 1e-6) << "the pie starts at its centre";
    EXPECT_NEAR(p[5].points[0].y, 56, 1e-6);
    EXPECT_EQ(p[5].points.back().x, p[5].points[0].x);
    EXPECT_EQ(p[5].points.back().y, p[5].points[0].y);
    EXPECT_EQ(p[4].color, 92);
    EXPECT_EQ(p[5].color, 5) << "blue";
}

TEST_F(KyxDevDxf, StatusOfTheLastOperation)
{
    KYXOutputDeviceDXF dev;
    EXPECT_EQ(dev.mState, 0) << "a new device";
    const PNT line[] = {{0, 0}, {10, 10}};
    dev.DrawPolyline(NULL_WIN, line, 2);
    EXPECT_EQ(dev.mState, 1) << "no file open";
    dev.Close();
    EXPECT_EQ(dev.mState, 1);

    zlxtest::ScratchDir dir;
    const std::string missing = (dir / "missing/view.dxf").string();
    EXPECT_EQ(dev.Open(missing.c_str()), -3);
    EXPECT_EQ(dev.mState, 2);
    EXPECT_TRUE(dev.mFileName.empty()) << "the device stays closed";

    // A second device cannot open a second export file.
    const std::filesystem::path first = dir / "first.dxf";
    ASSERT_EQ(dev.Open(first.c_str()), 0);
    KYXOutputDeviceDXF other;
    EXPECT_EQ(other.Open((dir / "second.dxf").c_str()), -4);
    EXPECT_EQ(other.mState, 2);
    dev.Close();
    EXPECT_EQ(dev.mState, 0);

    // A write beyond the file-size limit: status 2, drawing goes on, and
    // the failed file is not left under its name.
    const std::filesystem::path big = dir / "big.dxf";
    {
        zlxtest::FileSizeLimit limit(2048);
        ASSERT_EQ(dev.Open(big.c_str()), 0);
        const RCT r{.top = 0, .left = 0, .bottom = 10, .right = 10};
        for (int i = 0; i < 2000 && dev.mState == 0; ++i)
            dev.DrawOval(NULL_WIN, &r);
        EXPECT_EQ(dev.mState, 2);
        dev.DrawOval(NULL_WIN, &r);
        EXPECT_EQ(dev.mState, 2);
        dev.Close();
        EXPECT_EQ(dev.mState, 2);
    }
    EXPECT_FALSE(std::filesystem::exists(big));
    EXPECT_TRUE(dev.mFileName.empty());
}

// The manager forwards to its current device and ignores calls without
// one; the program's manager holds the screen device again afterwards.
TEST_F(KyxDevDxf, TheManagerSwitchesBetweenScreenAndFile)
{
    KYXDevManager mgr;
    ASSERT_NE(dynamic_cast<KYXOutputDeviceXVT*>(mgr.mDevice.get()), nullptr) << "a new manager draws on the screen";
    mgr.mDevice.reset();
    EXPECT_EQ(mgr.Open("ignored.dxf"), 0);
    const PNT line[] = {{0, 0}, {10, 10}};
    mgr.DrawPolyline(NULL_WIN, line, 2);
    mgr.Close();

    // The older device is freed (the leak check would see it otherwise).
    EXPECT_EQ(mgr.UseXvtDevice(), 0);
    EXPECT_EQ(mgr.UseXvtDevice(), 0);
    EXPECT_NE(dynamic_cast<KYXOutputDeviceXVT*>(mgr.mDevice.get()), nullptr);

    zlxtest::ScratchDir dir;
    const std::filesystem::path file = dir / "switch.dxf";
    ASSERT_EQ(mgr.UseDxfDevice(), 0);
    auto* dxf = dynamic_cast<KYXOutputDeviceDXF*>(mgr.mDevice.get());
    ASSERT_NE(dxf, nullptr);
    EXPECT_TRUE(dxf->mFileName.empty()) << "installed closed";
    ASSERT_EQ(mgr.Open(file.c_str()), 0);
    mgr.DrawPolyline(NULL_WIN, line, 2);
    EXPECT_EQ(dxf->mState, 0);
    mgr.Close();
    EXPECT_EQ(dxf->mState, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    mgr.DrawPolyline(NULL_WIN, line, 2);
    EXPECT_EQ(dxf->mState, 1) << "drawing after Close writes nothing";
    EXPECT_EQ(mgr.UseXvtDevice(), 0);
    EXPECT_NE(dynamic_cast<KYXOutputDeviceXVT*>(gDevManager.mDevice.get()), nullptr);
}

// The view export: the DXF device for the time of the export, the screen
// device, drawing height and export flags back afterwards, whether the
// file could be written or not; a write that fails is reported.
TEST_F(KyxDevDxf, TheViewExportRestoresTheScreenAndReportsFailures)
{
    zlxtest::ScratchDir dir;
    const auto screenAgain = [] {
        EXPECT_NE(dynamic_cast<KYXOutputDeviceXVT*>(gDevManager.mDevice.get()), nullptr);
        EXPECT_EQ(0, gExport);
        EXPECT_EQ(1000, gApplWin.GSSyMax);
        EXPECT_EQ(1, gModes.OutDev);
        EXPECT_EQ(0, gDxfExportActive);
        EXPECT_EQ(nullptr, gDxfExportFile);
    };
    const std::filesystem::path file = dir / "view.dxf";
    EXPECT_EQ(0, DxfExportView(file.c_str()));
    EXPECT_TRUE(std::filesystem::exists(file));
    screenAgain();

    // Each failure is told with the system's own reason.
    const std::filesystem::path missing = dir / "missing" / "view.dxf";
    EXPECT_EQ(-3, DxfExportView(missing.c_str()));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(std::strerror(ENOENT), DXF_EXPORT::FailureReason());
    screenAgain();

    const std::filesystem::path small = dir / "small.dxf";
    {
        zlxtest::FileSizeLimit limit(64);
        EXPECT_EQ(-1, DxfExportView(small.c_str()));
    }
    EXPECT_EQ(std::strerror(EFBIG), DXF_EXPORT::FailureReason()) << "not an input/output error";
    EXPECT_FALSE(std::filesystem::exists(small)) << "a failed export leaves no file under its name";
    screenAgain();

    const std::filesystem::path pdf = dir / "view.pdf";
    EXPECT_EQ(-1, PdfChartExport(pdf.c_str()));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// An oval whose corners convert to (0, 0) and (40, 10) is no circle of
// radius 20: it is written as its own outline.
TEST_F(KyxDevDxf, AnUnequalOvalIsWrittenAsItsOutline)
{
    ZLX_REQUIRE_EZDXF();
    zlxtest::ScratchDir dir;
    const std::string file = (dir / "oval.dxf").string();
    KYXOutputDeviceDXF dev;
    ASSERT_EQ(dev.Open(file.c_str()), 0);
    const PNT a = Kit(0, 10);
    const PNT b = Kit(40, 0);
    const RCT oval{.top = a.v, .left = a.h, .bottom = b.v, .right = b.h};
    dev.DrawOval(NULL_WIN, &oval);
    dev.Close();
    ASSERT_EQ(dev.mState, 0);
    std::string out;
    ASSERT_EQ(0, zlxtest::DxfAudit(file, out))
        << out;
    EXPECT_EQ(out.find("CIRCLE"), std::string::npos) << out;
    const std::vector<Polyline> p = ParsePolylines(out);
    ASSERT_EQ(p.size(), 1u) << out;
    for (const DxfPoint& q : p[0].points)
        EXPECT_NEAR(std::pow((q.x - 20) / 20, 2) + std::pow((q.y - 5) / 5, 2), 1.0, 1e-4);
}

// The export command: a cancelled dialog writes nothing and leaves every
// state as it was; a chosen file gets the export and is proposed again.
TEST_F(KyxDevDxf, TheExportCommandAsksForTheFile)
{
    zlxtest::ScratchDir dir;
    const CViewTransform view = gWorldView;
    (void)kit::TakeFileDialogRequests();
    kit::PushFileDialogAnswer(FL_CANCELLED, {});
    DoDxfExport();
    std::vector<kit::FileDialogRequest> asked = kit::TakeFileDialogRequests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, kit::FileDialogKind::Save);
    EXPECT_EQ(asked[0].filter, "DXF");
    EXPECT_NE(dynamic_cast<KYXOutputDeviceXVT*>(gDevManager.mDevice.get()), nullptr);
    EXPECT_EQ(1000, gApplWin.GSSyMax);
    EXPECT_EQ(view.Scalx, gWorldView.Scalx);
    EXPECT_EQ(0, gExport);
    EXPECT_EQ(0, gDxfExportActive);
    EXPECT_EQ(nullptr, gDxfExportFile);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

    const std::filesystem::path file = dir / "PLAN.DXF";
    kit::PushFileDialogAnswer(FL_CHOSEN, {file.string()});
    DoDxfExport();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(nullptr, gDxfExportFile);
    EXPECT_NE(dynamic_cast<KYXOutputDeviceXVT*>(gDevManager.mDevice.get()), nullptr);

    // The next proposal lies in the directory of the last export.
    kit::PushFileDialogAnswer(FL_CANCELLED, {});
    DoDxfExport();
    asked = kit::TakeFileDialogRequests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(std::filesystem::path(asked[1].dir), dir.path()) << asked[1].dir;

    // A PDF name asks for the PDF of a chart window; without one nothing
    // is written, and no DXF file under that name either.
    const std::filesystem::path pdf = dir / "PLAN.Pdf";
    kit::PushFileDialogAnswer(FL_CHOSEN, {pdf.string()});
    DoDxfExport();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_NE(dynamic_cast<KYXOutputDeviceXVT*>(gDevManager.mDevice.get()), nullptr);
}

} // namespace
