// The drawing surface on a kit window: aligned and cut texts with the
// screen's 16-bit rule, gradient areas and where they are left plain, zoom
// and scroll steps, the sizes prepared for screen, plan, export and paper,
// the export of lines, rectangles and polygons through the device manager
// with the surface's point hook (read back by ezdxf), and printing on the
// print thread into a PDF that poppler reads.
#include "SOURCE/charts/PortableGDI.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/maps/KyxDevDxf.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/PrintRec.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Print.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct DrawnText {
    int x, y;
    std::string text;
};

// Keeps what reaches the output device.
struct Received {
    std::vector<std::vector<PNT>> lines;
    std::vector<std::vector<PNT>> polygons;
    std::vector<RCT> rects;
    std::vector<DrawnText> texts;
};

class RecordingDevice : public KYXOutputDevice {
public:
    explicit RecordingDevice(Received& r) : mR(r) {}
    void DrawPolyline(WINDOW, const PNT* p, int n) override { mR.lines.emplace_back(p, p + n); }
    void DrawPolygon(WINDOW, const PNT* p, int n) override { mR.polygons.emplace_back(p, p + n); }
    void DrawRect(WINDOW, const RCT* r) override { mR.rects.push_back(*r); }
    void DrawText(WINDOW, int x, int y, const char* text, int) override { mR.texts.push_back({x, y, text}); }

private:
    Received& mR;
};

// A window of 400 x 300 and the device manager recording what it gets.
class PortableGDITest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 400};
        mWin = xvt_win_create(W_DOC, &rct, "Diagramm", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        ASSERT_NE(NULL_WIN, mWin);
        xvt_vobj_get_client_rect(mWin, &mClient);
        mSavedYMax = gApplWin.GSSyMax;
        gApplWin.GSSyMax = mClient.bottom;
        mSavedPrinter = gGrafPrinter;
    }
    void TearDown() override
    {
        (void)gDevManager.UseXvtDevice();
        gApplWin.GSSyMax = mSavedYMax;
        gGrafPrinter = mSavedPrinter;
        gExport = 0;
        gExportFactor = 1;
        kit::ClearScriptedAnswers();
        kit::SetDefaultPrintFile({});
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    void Record() { gDevManager.UseDevice(std::make_unique<RecordingDevice>(mGot)); }
    int Width(const char* text) { return xvt_dwin_get_text_width(mWin, text, -1); }

    WINDOW mWin = NULL_WIN;
    RCT mClient{};
    int32_t mSavedYMax = 0;
    CPrintRec* mSavedPrinter = nullptr;
    Received mGot;
};

TEST_F(PortableGDITest, TextsAlignAtTheirPointAndDecimalPoint)
{
    CPortableGDI gdi(mWin);
    gdi.SetTextFont(10, 0);
    Record();
    const struct {
        int align;
        const char* text;
        int expectedX;
    } cases[] = {
        {1, "12.50", 200},
        {3, "12.50", 200 - Width("12")},
        {3, "1.5e3", 200 - Width("1.5e3")},
        {3, "2.0E4", 200 - Width("2.0E4")},
        {3, "125", 200 - Width("125")},
        {4, "125", 200 - Width("125")},
        {2, "Wert", 200 - Width("Wert") / 2},
    };
    for (const auto& c : cases) {
        mGot.texts.clear();
        gdi.DrawText(200, 50, c.align, c.text);
        ASSERT_EQ(1u, mGot.texts.size()) << c.text;
        EXPECT_EQ(c.expectedX, mGot.texts[0].x) << "align " << c.align << " " << c.text;
        EXPECT_EQ(c.text, mGot.texts[0].text) << "the whole text is drawn";
    }
}

TEST_F(PortableGDITest, LongTextsAreCutAndFarPositionsSaturateOnTheScreenOnly)
{
    CPortableGDI gdi(mWin);
    Record();
    const std::string longText(300, 'x');
    gdi.DrawText(10, 20, 1, longText.c_str());
    ASSERT_EQ(1u, mGot.texts.size());
    EXPECT_EQ(std::string(255, 'x'), mGot.texts[0].text);

    gdi.DrawText(40000, -40000, 1, "a");
    EXPECT_EQ(32767, mGot.texts.back().x);
    EXPECT_EQ(-32768, mGot.texts.back().y);
    gExport = 1;
    gdi.DrawText(40000, -40000, 1, "a");
    EXPECT_EQ(40000, mGot.texts.back().x) << "an export keeps 32-bit positions";
    EXPECT_EQ(-40000, mGot.texts.back().y);
}

TEST_F(PortableGDITest, MeasuringLeavesTheCallersTextAndRepeats)
{
    CPortableGDI gdi(mWin);
    // "Grün" with the OEM letter of the old DOS tables.
    char text[] = "Gr\x81n";
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    gdi.GetTextExtent(text, &w1, &h1);
    gdi.GetTextExtent(text, &w2, &h2);
    EXPECT_STREQ("Gr\x81n", text);
    EXPECT_EQ(w1, w2);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(Width("Gr\xFCn"), w1) << "measured as the Windows letter";
}

TEST_F(PortableGDITest, GradientValuesOfTheAreaFill)
{
    const struct {
        COLOR color;
        int alpha;
        int top;
        COLOR bottom;
        int bottomAlpha;
    } cases[] = {
        {0x102030, 0, 220, 0x90A0B0, 170},
        {0xF08010, 100, 100, 0xFFFF90, 50},
        // Below 50 the bottom stays transparent, never wrapping to opaque.
        {0x000000, 30, 30, 0x808080, 0},
    };
    for (const auto& c : cases) {
        const GdiGradient g = GradientOf(c.color, c.alpha);
        EXPECT_EQ(c.top, g.topAlpha) << c.alpha;
        EXPECT_EQ(c.bottom, g.bottom & 0xFFFFFF) << c.alpha;
        EXPECT_EQ(c.bottomAlpha, g.bottomAlpha) << c.alpha;
    }
}

// An area under a curve: its top edge at GSS 250 (kit 50), closed along
// GSS 50 (kit 250).
constexpr int32_t kArea[] = {50, 250, 350, 250, 350, 50, 50, 50};

TEST_F(PortableGDITest, GradientAreaOnTheScreenFadesDownward)
{
    CPortableGDI gdi(mWin);
    xvt_dwin_clear(mWin, 0xFFFFFF);
    gdi.DrawPolygon(kArea, 4, 0x0000FF, 1, 1, 0);
    const COLOR top = kit::GetPixel(mWin, 200, 55) & 0xFFFFFF;
    const COLOR bottom = kit::GetPixel(mWin, 200, 245) & 0xFFFFFF;
    EXPECT_LT(XVT_COLOR_RED(top), 60) << std::hex << top;
    EXPECT_GT(XVT_COLOR_RED(bottom), XVT_COLOR_RED(top) + 100) << std::hex << bottom;
    // The outline runs through the first two points only: the curve is
    // drawn, the closing edges are not.
    EXPECT_EQ(0x0000FFu, kit::GetPixel(mWin, 200, 50) & 0xFFFFFF);
    EXPECT_NE(0x0000FFu, kit::GetPixel(mWin, 200, 250) & 0xFFFFFF);
}

TEST_F(PortableGDITest, GradientAreasArePlainOffTheScreen)
{
    const struct {
        const char* what;
        int exporting, screen, preview;
        size_t plain;
    } cases[] = {
        {"screen", 0, 1, 0, 0},
        {"export", 1, 1, 0, 1},
        {"paper", 0, 0, 0, 1},
        {"preview", 0, 1, 1, 1},
    };
    for (const auto& c : cases) {
        CPortableGDI gdi(mWin);
        mGot = {};
        Record();
        gExport = c.exporting;
        gdi.mScreen = c.screen;
        gdi.mPagePreview = c.preview;
        gdi.DrawPolygon(kArea, 4, 0x0000FF, 1, 1, 0);
        EXPECT_EQ(c.plain, mGot.polygons.size()) << c.what;
        if (c.plain) {
            ASSERT_EQ(4u, mGot.polygons[0].size());
            EXPECT_EQ(50, mGot.polygons[0][0].v) << "GSS y 250 turned at 300";
        }
    }
}

TEST_F(PortableGDITest, ZoomIntoARectangleByAtMostTen)
{
    CPortableGDI gdi(mWin);
    // A rectangle 20 times smaller than the client area.
    const float w = float(mClient.right) / 20, h = float(mClient.bottom) / 20;
    gdi.ZoomToRect(100, 100, 100 + w, 100 + h);
    EXPECT_DOUBLE_EQ(10, gdi.mTransform.sx);
    EXPECT_DOUBLE_EQ(10, gdi.mTransform.sy);
    EXPECT_DOUBLE_EQ(-1000, gdi.mTransform.ox);
    EXPECT_DOUBLE_EQ(-1000, gdi.mTransform.oy);

    const GdiTransform before = gdi.mTransform;
    gdi.ZoomToRect(50, 10, 50, 90);
    gdi.ZoomToRect(10, 40, 90, 40);
    EXPECT_DOUBLE_EQ(before.sx, gdi.mTransform.sx) << "no width or height: nothing";
    EXPECT_DOUBLE_EQ(before.ox, gdi.mTransform.ox);
}

TEST_F(PortableGDITest, ZoomOutKeepsTheCentreAndResetRestores)
{
    CPortableGDI gdi(mWin);
    gdi.ZoomToRect(100, 100, 200, 180);
    const auto device = [&](double x) { return x * gdi.mTransform.sx + gdi.mTransform.ox; };
    const double cx = mClient.right / 2.0;
    const double world = (cx - gdi.mTransform.ox) / gdi.mTransform.sx;
    gdi.ZoomOut();
    EXPECT_NEAR(cx, device(world), 1e-9);
    gdi.ZoomOut();
    gdi.ResetZoom();
    EXPECT_EQ(1, gdi.mTransform.sx);
    EXPECT_EQ(1, gdi.mTransform.sy);
    EXPECT_EQ(0, gdi.mTransform.ox);
    EXPECT_EQ(0, gdi.mTransform.oy);
}

TEST_F(PortableGDITest, ScrollStepsByCode)
{
    const double w = mClient.right, h = mClient.bottom;
    const double thumbShare = (16000 + 0) / 32767.0;
    const struct {
        int code;
        double dx, dy;
    } steps[] = {
        {SC_LINE_UP, double(int(w) / 10), -double(int(h) / 10)},
        {SC_LINE_DOWN, -double(int(w) / 10), double(int(h) / 10)},
        {SC_PAGE_UP, double(int(w) / 2), -double(int(h) / 2)},
        {SC_PAGE_DOWN, -double(int(w) / 2), double(int(h) / 2)},
    };
    for (const auto& s : steps) {
        CPortableGDI gdi(mWin);
        gdi.ScrollH(s.code, 0, NULL_WIN);
        gdi.ScrollV(s.code, 0, NULL_WIN);
        EXPECT_DOUBLE_EQ(s.dx, gdi.mTransform.ox) << s.code;
        EXPECT_DOUBLE_EQ(s.dy, gdi.mTransform.oy) << s.code;
    }
    for (const int code : {SC_THUMB, SC_THUMBTRACK}) {
        CPortableGDI gdi(mWin);
        gdi.mExtent.Set(0, 0, 1000, 600, GSS);
        gdi.ScrollH(code, 16000, NULL_WIN);
        gdi.ScrollV(code, 16000, NULL_WIN);
        EXPECT_NEAR(int(w) / 2 - 1150 * thumbShare, gdi.mTransform.ox, 1e-9);
        EXPECT_NEAR(int(h) / 2 - 750 * (1 - thumbShare), gdi.mTransform.oy, 1e-9);
    }
}

float PointSize(float points, float pxPerMm)
{
    return points / 72.0f * 25.4f * pxPerMm + 0.5f;
}

TEST_F(PortableGDITest, PrepareDeviceSizesOnTheScreenAndTheGraphicWindow)
{
    CPortableGDI gdi(mWin);
    gdi.PrepareDevice();
    EXPECT_FLOAT_EQ(3.7f, gdi.mPxPerMm);
    EXPECT_FLOAT_EQ(1.0f, gdi.mLineUnit);
    EXPECT_NEAR(13.55, gdi.mTextSize, 0.01);
    EXPECT_NEAR(21.38, gdi.mTitleSize, 0.01);
    EXPECT_EQ(mClient.right, gdi.mDevRect.right);

    gExport = 1;
    gExportFactor = 16;
    gdi.PrepareDevice();
    EXPECT_FLOAT_EQ(3.7f * 16, gdi.mPxPerMm);
    EXPECT_FLOAT_EQ(16.0f, gdi.mLineUnit);
    gExport = 0;
    gExportFactor = 1;

    const WINDOW saved = gApplWin.GrafWin;
    gApplWin.GrafWin = mWin;
    gdi.PrepareDevice();
    EXPECT_FLOAT_EQ(PointSize(gOptnTool.DefSizeChartObj, 3.7f), gdi.mTextSize);
    gApplWin.GrafWin = saved;
}

TEST_F(PortableGDITest, PagePreviewNeedsAPrinterRecordAndSizesForPaper)
{
    CPortableGDI gdi(mWin);
    gGrafPrinter = nullptr;
    EXPECT_EQ(0, gdi.SetPagePreview(1));
    EXPECT_EQ(0, gdi.mPagePreview) << "the mode stays";

    CPrintRec printer;
    gGrafPrinter = &printer;
    ASSERT_EQ(1, gdi.SetPagePreview(1));
    gdi.mPlotRect.Set(0, 0, mClient.right, mClient.bottom, GSS);
    gdi.PrepareDevice();
    EXPECT_GT(gdi.mPxPerMm, 0.1f);
    EXPECT_FLOAT_EQ(gdi.mPxPerMm * 0.2f, gdi.mLineUnit);
    EXPECT_FLOAT_EQ(PointSize(gOptnTool.DefSizePltChart, gdi.mPxPerMm), gdi.mTextSize);
    // The sheet of A4 fits the window upright.
    EXPECT_NEAR(297.0 / 210.0, gdi.mExtent.yWidth() / gdi.mExtent.xWidth(), 0.02);
    EXPECT_LE(gdi.mExtent.yWidth(), mClient.bottom);
    EXPECT_EQ(0, gdi.SetPagePreview(0));
    printer.Destroy();
}

TEST_F(PortableGDITest, PaintFillsAndFramesThePlotAreaOfTheCurrentClient)
{
    CPortableGDI gdi(mWin);
    xvt_dwin_clear(mWin, 0x00FF00);
    gdi.SetClientRect(RCT{10, 20, 110, 220});
    gdi.Paint(0);
    EXPECT_EQ(0xFFFFFFu, kit::GetPixel(mWin, 100, 50) & 0xFFFFFF) << "filled white";
    EXPECT_EQ(0x000000u, kit::GetPixel(mWin, 20, 50) & 0xFFFFFF) << "framed black";
    EXPECT_EQ(0x00FF00u, kit::GetPixel(mWin, 300, 50) & 0xFFFFFF) << "nothing outside";
    // A later client rectangle is painted as it is then.
    xvt_dwin_clear(mWin, 0x00FF00);
    gdi.SetClientRect(RCT{10, 20, 110, 320});
    gdi.Paint(0);
    EXPECT_EQ(0xFFFFFFu, kit::GetPixel(mWin, 300, 50) & 0xFFFFFF);
}

// A surface that draws one line, one rectangle and one polygon, and reads
// the export's point hook while it paints.
class ExportProbe : public CPortableGDI {
public:
    using CPortableGDI::CPortableGDI;
    void Draw() override
    {
        SetExportTransform(mExport);
        gDxfDevToDrawing(1100, 2050, &mHookX, &mHookY);
        DrawLine(1100, 2050, 3100, 2050, 0xFF0000, 3, 2);
        DrawRect(RCT{50, 100, 1050, 2100}, 0x00FF00, 1);
        static constexpr int32_t kTriangle[] = {100, 100, 2100, 100, 1100, 1100};
        DrawPolygon(kTriangle, 3, 0x0000FF, 1, 1, 0);
    }
    GdiTransform mExport{2000, 1000, 100, 50, 0, 0};
    double mHookX = 0, mHookY = 0;
};

TEST_F(PortableGDITest, ExportSendsShapesToTheDeviceThroughTheSurfacesHook)
{
    ExportProbe probe(mWin);
    Record();
    gExport = 1;
    gExportFactor = 65535;
    probe.Paint(0);
    EXPECT_DOUBLE_EQ((1100 - 100) / 2.0, probe.mHookX);
    EXPECT_DOUBLE_EQ(-(2050 - 50) / 2.0, probe.mHookY);
    EXPECT_EQ(&DxfDevToWorld, gDxfDevToDrawing) << "the usual hook is back after the paint";
    ASSERT_EQ(1u, mGot.lines.size()) << "the line reaches the device whole, line type ignored";
    EXPECT_EQ(1100, mGot.lines[0][0].h);
    EXPECT_EQ(3100, mGot.lines[0][1].h);
    ASSERT_EQ(1u, mGot.rects.size()) << "no white fill and no frame during an export";
    EXPECT_EQ(2100, mGot.rects[0].right);
    ASSERT_EQ(1u, mGot.polygons.size()) << "no gradient during an export";
    EXPECT_EQ(3u, mGot.polygons[0].size());
    // Text sizes shrink to the export's units.
    CPortableGDI sized(mWin);
    sized.PrepareDevice();
    const float text = sized.mTextSize;
    sized.SetExportTransform(GdiTransform{2000, 1000, 0, 0, 0, 0});
    EXPECT_FLOAT_EQ(text / 2, sized.mTextSize);
}

TEST_F(PortableGDITest, ExportedShapesLieWhereEzdxfFindsThem)
{
    std::string probeOut;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", "import ezdxf"}, probeOut) != 0) {
        if (zlxtest::InCI())
            FAIL() << "python3-ezdxf is missing; run scripts/setup";
        GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    const fs::path file = mScratch.path() / "chart.dxf";
    ASSERT_EQ(0, gDevManager.UseDxfDevice());
    ASSERT_EQ(0, gDevManager.Open(file.string().c_str()));
    gExport = 1;
    gExportFactor = 65535;
    ExportProbe probe(mWin);
    probe.Paint(0);
    gDevManager.Close();
    gExport = 0;
    const auto* dxf = static_cast<const KYXOutputDeviceDXF*>(gDevManager.mDevice.get());
    ASSERT_EQ(0, dxf->mState);

    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, (zlxtest::SourceDir() / "tests/maps/dxf_audit.py").string(),
                                      file.string()},
                                     out));
    EXPECT_NE(std::string::npos, out.find("errors 0")) << out;
    // (x - 100) / 2 and -(y - 50) / 2.
    EXPECT_NE(std::string::npos, out.find("POLYLINE 0 2 500,-1000;1500,-1000")) << out;
    // The rectangle from its first corner along y first; the filled
    // triangle as its open outline.
    EXPECT_NE(std::string::npos, out.find("POLYLINE 0 5 0,-0;0,-500;1000,-500;1000,-0;0,-0")) << out;
    // The triangle at GSS y 100 and 1100, turned at the window's height.
    const int h = gApplWin.GSSyMax;
    std::ostringstream tri;
    tri << "POLYLINE 0 3 0," << -(h - 100 - 50) / 2.0;
    EXPECT_NE(std::string::npos, out.find(tri.str())) << tri.str() << "\n" << out;
}

// A surface that notes where and how it was painted.
class PrintProbe : public CPortableGDI {
public:
    using CPortableGDI::CPortableGDI;
    void Draw() override
    {
        ++mPaints;
        mScreenSeen = mScreen;
        mThread = std::this_thread::get_id();
        DrawLine(mClient.left, mClient.top, mClient.right, mClient.bottom, 0x000000, 4);
    }
    const char* GetTitle() const override { return "Ganglinie"; }
    int mPaints = 0;
    int mScreenSeen = -1;
    std::thread::id mThread;
};

TEST_F(PortableGDITest, PrintAsksThenPaintsOnePageOnThePrintThread)
{
    ZLX_REQUIRE_ORACLE("pdfinfo");
    CPrintRec printer;
    gGrafPrinter = &printer;
    const fs::path pdf = mScratch.path() / "chart.pdf";
    kit::SetDefaultPrintFile(pdf.string());
    PrintProbe probe(mWin);
    // The question is put to the user, not answered by the batch rule.
    gBatchMode = 0;

    kit::PushScriptedAnswer(1); // Cancel
    EXPECT_EQ(-1, probe.Print());
    EXPECT_EQ(0, probe.mPaints);
    EXPECT_FALSE(fs::exists(pdf));

    kit::PushScriptedAnswer(0); // OK
    EXPECT_EQ(0, probe.Print());
    EXPECT_EQ(1, probe.mPaints) << "one band per page";
    EXPECT_EQ(0, probe.mScreenSeen);
    EXPECT_NE(std::this_thread::get_id(), probe.mThread);
    EXPECT_EQ(mWin, probe.mWin);
    EXPECT_EQ(0, probe.mNative);
    EXPECT_EQ(1, probe.mScreen);
    EXPECT_EQ(mClient.right, probe.GetClientRect().right) << "the window's rectangle is back";
    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdfinfo", pdf.string()}, info));
    EXPECT_NE(std::string::npos, info.find("Pages:           1\n")) << info;
    printer.Destroy();
}

TEST_F(PortableGDITest, PrintJobThatCannotOpenPrintsNothingAndFails)
{
    CPrintRec printer;
    gGrafPrinter = &printer;
    kit::SetDefaultPrintFile((mScratch.path() / "no such dir" / "chart.pdf").string());
    PrintProbe probe(mWin);
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(-1, probe.Print());
    EXPECT_EQ(0, probe.mPaints);
    EXPECT_EQ(mWin, probe.mWin);
    printer.Destroy();
}

} // namespace
