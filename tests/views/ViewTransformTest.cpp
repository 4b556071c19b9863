// The device geometry of the graphic window: the screen's density and
// pens, margins and world-sized symbols held to the window, the sheet of
// the print preview with and without its legend strip, the 32-bit sizes of
// an export, a minimised window that keeps the previous geometry, the
// paper classes and sheet layout of a printer page, and scale
// denominators that stay inside the int range however far one zooms out.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/ViewTransform.h"
#include "platform/kit/App.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <string>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// A printer page of w x h centimetres at 300 dots per inch.
void SetPage(CPrintRec& rec, double wCm, double hCm)
{
    rec.mHres = rec.mVres = 300;
    rec.mWidth = int32_t(std::lround(wCm / 2.54 * 300));
    rec.mHeight = int32_t(std::lround(hCm / 2.54 * 300));
}

class ViewTransformTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        gTraceLevel = 1;
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, kHeight, kWidth};
        mWin = xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(NULL_WIN, mWin);
        xvt_vobj_get_client_rect(mWin, &mClient);
        mSavedWin = gApplWin;
        mSavedSize = gSize;
        mSavedView = gWorldView;
        mSavedPrinter = gGrafPrinter;
        gApplState.InitFinished = 1;
        gApplWin.GrafWin = mWin;
        gApplWin.GSSyMax = 1000;
        gWorldView.Scalx = gWorldView.Scaly = 1;
        gPreviewView = CViewTransform{};
        SetPage(mPrinter, 21.0, 29.7);
        gGrafPrinter = &mPrinter;
    }
    void TearDown() override
    {
        gApplWin = mSavedWin;
        gSize = mSavedSize;
        gWorldView = mSavedView;
        gGrafPrinter = mSavedPrinter;
        gUserSizes = UserSizes{};
        gOptnPrn = OptnPrn{};
        gModes.OutDev = 1;
        gModes.OptnPreview = 0;
        gExport = 0;
        gExportFactor = 1;
        gApplState.InitFinished = 0;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    WINDOW mWin = NULL_WIN;
    RCT mClient{};
    CPrintRec mPrinter;
    ApplWin mSavedWin;
    SizeRec mSavedSize;
    CViewTransform mSavedView;
    CPrintRec* mSavedPrinter = nullptr;
};

TEST_F(ViewTransformTest, ScreenTakesTheWindowAtTheScreenDensity)
{
    CalcViewTransform();
    EXPECT_FLOAT_EQ(3.7f, gSize.PixPerMm);
    EXPECT_FLOAT_EQ(1.0f, gSize.DevScalX);
    EXPECT_FLOAT_EQ(1.0f, gSize.SymScalX);
    EXPECT_EQ(1, gSize.LineWidth); // 1 pt = 1.305 units
    EXPECT_EQ(13, gSize.LegTextM); // 3.7 * 3.7
    EXPECT_EQ(9, gSize.LegTextS);
    EXPECT_EQ(16, gSize.LegTextL);
    EXPECT_EQ(7, gSize.MiniKnoX); // 2 mm
    EXPECT_EQ(55, gSize.BehY);    // 15 mm
    EXPECT_EQ(9, gSize.HydRadius); // 4 mm * 4/3, halved
    // GSS y grows upward from the bottom of the window at GSSyMax.
    const CWRect& g = gApplWin.GrafRect;
    EXPECT_EQ(0, g.x1);
    EXPECT_EQ(1000 - mClient.bottom, g.y1);
    EXPECT_EQ(mClient.right, g.x2);
    EXPECT_EQ(1001, g.y2);
    EXPECT_TRUE(gApplWin.WinRect == g);
    const CWRect& u = gApplWin.UseRect;
    EXPECT_DOUBLE_EQ(g.x1 + gSize.MarginX, u.x1);
    EXPECT_DOUBLE_EQ(g.x2 - gSize.MarginX, u.x2);
    EXPECT_DOUBLE_EQ(g.y1 + gSize.MarginY, u.y1);
}

TEST_F(ViewTransformTest, MarginsAndWorldSymbolsAreHeldToTheWindow)
{
    // Huge node boxes and a large zoom: the margin stops at a quarter of
    // the window's width, the elevation point and the house at 0.3 of it.
    gSize.KnoSymW = gSize.KnoSymH = gSize.KnoTextW = gSize.KnoTextH = 5000;
    gWorldView.Scalx = gWorldView.Scaly = 1e6;
    CalcViewTransform();
    const int width = gApplWin.WinRect.right - gApplWin.WinRect.left;
    EXPECT_EQ(width / 4, gSize.MarginX);
    EXPECT_EQ(width / 4, gSize.MarginY);
    EXPECT_EQ(int(0.3 * width), gSize.FixHalf);
    EXPECT_EQ(2 * gSize.FixHalf, gSize.FixSize);
    EXPECT_EQ(int(0.3 * width), gSize.HausHalf);
    EXPECT_EQ(gSize.HausHalf / 6, gSize.HausSixth);
    // The triangle closes on its first point.
    EXPECT_EQ(gSize.FixTri[0], gSize.FixTri[6]);
    EXPECT_EQ(gSize.FixTri[1], gSize.FixTri[7]);
    // Small boxes: five thin lines and half the box.
    gSize.KnoSymW = gSize.KnoSymH = gSize.KnoTextW = gSize.KnoTextH = 20;
    CalcViewTransform();
    EXPECT_EQ(5 + 10, gSize.MarginX);
}

TEST_F(ViewTransformTest, ExportSizesUseTheFullIntegerRange)
{
    // On the screen a size past 16 bits stops at 32767 ...
    gUserSizes.ScalStnd = 10000;
    CalcViewTransform();
    EXPECT_EQ(32767, gSize.MiniKnoX);
    // ... while a DXF export, drawn through the screen branch, keeps it.
    gUserSizes.ScalStnd = 1;
    gExport = 1;
    gExportFactor = 65535;
    CalcViewTransform();
    EXPECT_FLOAT_EQ(65535.0f, gSize.SymScalX);
    EXPECT_EQ(DevInt(double(65535.0f * 2.0f * 3.7f)), gSize.MiniKnoX);
    EXPECT_GT(gSize.MiniKnoX, 32767);
    EXPECT_EQ(mClient.right * 65535, gApplWin.KyxWinRct.right);
}

TEST_F(ViewTransformTest, EmptyWindowKeepsThePreviousGeometry)
{
    CalcViewTransform();
    const CWRect graf = gApplWin.GrafRect;
    const CWRect use = gApplWin.UseRect;
    const RCT none{0, 0, 0, 0};
    xvt_vobj_move(mWin, &none);
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    ASSERT_EQ(0, client.right - client.left);
    const std::string before = TraceText();
    CalcViewTransform();
    EXPECT_TRUE(graf == gApplWin.GrafRect);
    EXPECT_TRUE(use == gApplWin.UseRect);
    EXPECT_NE(TraceText().find("previous geometry kept", before.size()), std::string::npos);
    // The preview of a window that never had a size divides by nothing.
    gApplWin.GrafRect.Set(0, 0, 0, 0);
    gApplWin.KyxWinRct = KitRct{};
    gModes.OptnPreview = 1;
    gSize.DevScalX = 7;
    CalcViewTransform();
    EXPECT_FLOAT_EQ(7.0f, gSize.DevScalX);
    EXPECT_TRUE(std::isfinite(gSize.SymScalX));
}

TEST_F(ViewTransformTest, PreviewLaysOutTheSheetWithItsLegendStrip)
{
    gModes.OptnPreview = 1;
    CalcViewTransform();
    const ApplWin& a = gApplWin;
    EXPECT_EQ(4, gOptnPrn.DevSize);
    EXPECT_NEAR(55 * gSize.PixPerMm * 0.95, gSize.LegendWidth, 1e-3);
    EXPECT_FLOAT_EQ(float(a.SheetRect.x2 - gSize.LegendWidth), a.LegendLeft);
    EXPECT_DOUBLE_EQ(std::trunc(a.LegendLeft), a.WinRect.x2);
    EXPECT_NEAR(a.LegendLeft - gSize.MarginX, a.UseRect.x2, 1e-3);
    // The sheet lies inside the window; the symbol scale follows it.
    EXPECT_GE(a.SheetRect.x1, a.GrafRect.x1);
    EXPECT_LE(a.SheetRect.y2, a.GrafRect.y2);
    EXPECT_GT(gSize.DevScalX, 0);
    EXPECT_LT(gSize.DevScalX, 1);
    EXPECT_FLOAT_EQ(gSize.DevScalX, gSize.SymScalX);
    EXPECT_GE(gSize.LineWidth, 1);
    // A full sheet has no legend strip.
    gOptnPrn.FullSheet = 1;
    CalcViewTransform();
    EXPECT_FLOAT_EQ(float(a.SheetRect.x2), a.LegendLeft);
    EXPECT_NEAR(a.SheetRect.x2 - gSize.MarginX, a.UseRect.x2, 1e-3);
}

TEST_F(ViewTransformTest, PrinterTakesThePageAtItsResolution)
{
    CalcViewTransform();
    gApplWin.SavedGSSyMax = 1000;
    gModes.OutDev = 0;
    CalcViewTransform();
    const ApplWin& a = gApplWin;
    EXPECT_NEAR(300 / 25.4, gSize.PixPerMm, 1e-4);
    EXPECT_FLOAT_EQ(gSize.PixPerMm, gSize.PrintPixPerMm);
    // The page, 0.95 of it about its centre, with the legend strip cut
    // off the window without limit.
    const double w = mPrinter.mWidth - 1;
    const double h = mPrinter.mHeight - 1;
    EXPECT_NEAR(w * 0.95, a.SheetRect.xWidth(), 1e-6);
    EXPECT_NEAR(w, a.GrafRect.xWidth(), 1e-6);
    EXPECT_FLOAT_EQ(float(a.SheetRect.x2 - gSize.LegendWidth), a.LegendLeft);
    EXPECT_NEAR(a.LegendLeft, a.WinRect.x2, 1e-3);
    // Sheet scale: the larger extent against the screen's GSS height.
    EXPECT_NEAR(std::max(w, h) * 0.95 / 1000 * 0.95, gSize.DevScalX, 1e-4);
    // Thin lines are whole device units on paper.
    EXPECT_FLOAT_EQ(float(gSize.LineUnitX), gSize.LineUnitF);
    EXPECT_GT(gSize.LineWidth, 1);
    EXPECT_EQ(gSize.LineWidth > 1 ? 1 : 0, gWideLines);
    // The title block sits in the sheet's lower right corner: 72 columns
    // of 2.6 mm by 13 rows of 4.25 mm, inset by half the 0.7 mm pen (8
    // device units at 300 dpi, so 4).
    const double d = gSize.PixPerMm;
    EXPECT_NEAR(a.SheetRect.x2 - 4, a.InfoRect.x2, 1e-3);
    EXPECT_NEAR(a.SheetRect.y1 + 4, a.InfoRect.y1, 1e-3);
    EXPECT_NEAR(72 * 2.6 * d - 8, a.InfoRect.xWidth(), 1e-3);
    EXPECT_NEAR(13 * 4.25 * d - 8, a.InfoRect.yWidth(), 1e-3);
}

TEST_F(ViewTransformTest, StartFixesTheGssHeightToTheScreen)
{
    gApplState.InitFinished = 0;
    CalcViewTransform();
    RCT screen{};
    xvt_vobj_get_client_rect(reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), &screen);
    EXPECT_EQ(screen.bottom, gApplWin.GSSyMax);
    // Afterwards resizing changes the window rectangles, not the system.
    gApplState.InitFinished = 1;
    gApplWin.GSSyMax = 1234;
    CalcViewTransform();
    EXPECT_EQ(1234, gApplWin.GSSyMax);
}

TEST(PrintSheet, PaperClassesFollowTheLargerExtent)
{
    const struct {
        double w, h;
        int cls;
    } cases[] = {{29.7, 21.0, 4}, {21.0, 29.7, 4}, {42.0, 29.7, 3}, {59.4, 42.0, 2}, {84.1, 59.4, 1},
                 {118.9, 84.1, 0}, {32.9, 10, 4}, {33.1, 10, 3}};
    for (const auto& c : cases) {
        CPrintRec rec;
        SetPage(rec, c.w, c.h);
        EXPECT_EQ(c.cls, rec.PaperClass()) << c.w << " x " << c.h;
        const std::array<float, 5> factors{0.25f, 0.357f, 0.5f, 0.7094f, 1.0f};
        EXPECT_FLOAT_EQ(factors[size_t(c.cls)], PaperFactor(c.cls));
    }
    // Without a resolution an extent counts as 1 cm.
    CPrintRec none;
    none.mWidth = 100000;
    none.mHeight = 100000;
    EXPECT_EQ(4, none.PaperClass());
}

TEST(PrintSheet, PrintScaleShrinksTheSheetAboutItsCentre)
{
    const struct {
        float scale;
        double f;
    } factors[] = {{100, 0.95}, {5, 1}, {3, 1}, {55, 0.5}};
    for (const auto& c : factors)
        EXPECT_DOUBLE_EQ(c.f, PrintScaleFactor(c.scale)) << c.scale;

    CPrintRec rec;
    SetPage(rec, 21.0, 29.7);
    CWRect graf{GSS};
    graf.Set(0, 0, 2480, 3508);
    CWRect win{GSS}, sheet{GSS}, border{GSS};
    float pix = 0;
    rec.CalcSheet(1, graf, win, sheet, border, CViewTransform{}, pix, 5);
    EXPECT_DOUBLE_EQ(rec.mWidth - 1, sheet.x2);
    EXPECT_NEAR(300 / 25.4, pix, 1e-4);
    rec.CalcSheet(1, graf, win, sheet, border, CViewTransform{}, pix, 100);
    const double w = rec.mWidth - 1;
    EXPECT_NEAR(w * 0.95, sheet.xWidth(), 1e-9);
    EXPECT_NEAR(w / 2, (sheet.x1 + sheet.x2) / 2, 1e-9);
    EXPECT_TRUE(win == sheet);
    // The preview fits the page into the window less its margins.
    graf.Set(0, 0, 400, 300);
    rec.CalcSheet(0, graf, win, sheet, border, CViewTransform{}, pix, 5);
    EXPECT_LE(border.y2, 300);
    EXPECT_NEAR(sheet.yWidth() / sheet.xWidth(), double(rec.mHeight - 1) / (rec.mWidth - 1), 0.02);
    EXPECT_NEAR(300 / 25.4 / (rec.mWidth - 1) * sheet.xWidth(), pix, 1e-3);
}

TEST(ViewScale, DenominatorStaysInsideTheIntRange)
{
    const float pix = gSize.PixPerMm;
    gSize.PixPerMm = 3.7f;
    // Kilometre network: 3.7 * 1e6 / 3.7 = 1:1000000.
    EXPECT_EQ(1000000, ViewScaleDenominator(3.7));
    double scalx = 3.7;
    for (int i = 0; i < 300; ++i) {
        scalx /= 1.5;
        const int n = ViewScaleDenominator(scalx);
        ASSERT_GT(n, 0) << i;
        ASSERT_LE(n, INT_MAX) << i;
    }
    EXPECT_EQ(INT_MAX, ViewScaleDenominator(scalx));
    // No view: no scale.
    for (double bad : {0.0, -1.0, std::nan("")})
        EXPECT_EQ(0, ViewScaleDenominator(bad)) << bad;
    gSize.PixPerMm = pix;
}

} // namespace
