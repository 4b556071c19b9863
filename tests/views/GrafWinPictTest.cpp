// The picture cache of the main graphic window, counted by the kit: a
// repaint of an unchanged view only replays, a changed node size or a
// dropped picture records anew, an invalid option draws nothing; the drag
// state, the clipping of drawing passes and the start picture.
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinPict.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinSplash.h"
#include "SOURCE/views/Zoom.h"
#include "SOURCE/views/ZoomState.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawPict.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

long NoEvents(WINDOW, EVENT*)
{
    return 0;
}

class GrafWinPict : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        gTraceLevel = 1;
        OpenTraceFile();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, NoEvents, &config));
        const RCT rct{0, 0, kHeight, kWidth};
        gApplWin.GrafWin = xvt_win_create(W_DOC, &rct, "graf", 0, NULL_WIN, 0, EM_ALL, NoEvents, 0);
        ASSERT_NE(gApplWin.GrafWin, NULL_WIN);
        gApplWin.GSSyMax = kHeight;
        gApplWin.WinRect.Set(0, 0, kWidth, kHeight, GSS);
        gModes.OutDev = 1;
        gModes.OptnPreview = 0;
        gExport = 0;
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mIsOpen = 1;
        mNetz->Data()->mKnoDisplayClass = 3;
        gNetzMngr = mNetz.get();
        kit::ResetPictCounters();
    }

    void TearDown() override
    {
        FreePictCache();
        FreeSplash();
        gNetzMngr = nullptr;
        mNetz.reset();
        gModes.OutDev = 1;
        gModes.OptnPreview = 0;
        gApplWin = ApplWin{};
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    static COLOR Pixel(int x, int y) { return kit::GetPixel(gApplWin.GrafWin, x, y); }
    static COLOR PictBg() { return COLOR(xColorMap[size_t(gColors.PictBg)]) & COLOR_RGB_MASK; }

    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(GrafWinPict, SecondPaintOfAnUnchangedViewOnlyReplays)
{
    // An opened network counts as painted from its first paint on, so that
    // later zooms keep its axis ratio.
    TakeOverAxisRatio();
    EXPECT_EQ(ZoomNetPainted(), 0);
    ASSERT_EQ(0, PaintGrafWin(d_Erase));
    EXPECT_EQ(ZoomNetPainted(), 1);
    EXPECT_NE(gGrafPict, nullptr);
    EXPECT_EQ(gGrafPictRecording, 0);
    EXPECT_EQ(gGrafPictRect.right, kWidth);
    EXPECT_EQ(gGrafPictRect.bottom, kHeight);
    kit::PictCounters c = kit::GetPictCounters();
    EXPECT_EQ(c.Opened, 1);
    EXPECT_EQ(c.Closed, 1);
    EXPECT_EQ(c.Replayed, 1) << "the new picture is replayed once";
    EXPECT_EQ(Pixel(5, 5), PictBg());

    // Whatever covered the window, the replay brings the picture back.
    xvt_dwin_clear(gApplWin.GrafWin, 0x00FF00);
    ASSERT_EQ(0, PaintGrafWin(d_NotErase));
    c = kit::GetPictCounters();
    EXPECT_EQ(c.Opened, 1) << "nothing recorded";
    EXPECT_EQ(c.Replayed, 2);
    EXPECT_EQ(Pixel(5, 5), PictBg());
    const std::string trace = Trace();
    EXPECT_NE(trace.find("PictureOpen: "), std::string::npos);
    EXPECT_NE(trace.find("PictureDraw: "), std::string::npos);
}

// Without a picture, option 3 draws over the window without recording,
// unless the node sizes changed since the last paint.
TEST_F(GrafWinPict, NotEraseRecordsOnlyAfterANodeSizeChange)
{
    struct Case {
        bool sizeChanged;
        long recorded;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        ASSERT_EQ(0, PaintGrafWin(d_Erase));
        FreePictCache();
        if (c.sizeChanged)
            mNetz->Data()->mKnoDisplayClass = mNetz->Data()->mKnoDisplayClass == 3 ? 2 : 3;
        const long before = kit::GetPictCounters().Opened;
        ASSERT_EQ(0, PaintGrafWin(d_NotErase));
        EXPECT_EQ(kit::GetPictCounters().Opened - before, c.recorded) << "size changed " << c.sizeChanged;
        EXPECT_EQ(gGrafPict != nullptr, c.recorded == 1);
        EXPECT_EQ(mNetz->Data()->mKnoDisplayClassPainted, mNetz->Data()->mKnoDisplayClass);
    }
}

TEST_F(GrafWinPict, InvalidateDropsThePictureAndQueuesARepaint)
{
    ASSERT_EQ(0, PaintGrafWin(d_Erase));
    ASSERT_NE(gGrafPict, nullptr);
    InvalidateGrafWin();
    EXPECT_EQ(gGrafPict, nullptr);
    kit::PictCounters c = kit::GetPictCounters();
    EXPECT_EQ(c.Destroyed, 1);
    EXPECT_EQ(c.Live, 0);
    ASSERT_EQ(0, PaintGrafWin(d_Erase));
    EXPECT_EQ(kit::GetPictCounters().Opened, 2) << "the next paint records anew";
}

// The view menu's redraw command finds the visible objects anew and drops
// the picture, so that the next paint draws the network again.
TEST_F(GrafWinPict, RedrawCommandDropsThePicture)
{
    ASSERT_EQ(0, PaintGrafWin(d_Erase));
    ASSERT_NE(gGrafPict, nullptr);
    DoMenuCommand(20203);
    EXPECT_EQ(gGrafPict, nullptr);
    EXPECT_EQ(kit::GetPictCounters().Destroyed, 1);
    EXPECT_NE(Trace().find("DoMenuCommand 20203"), std::string::npos);
    EXPECT_EQ(Trace().find("Menu command 20203: not available yet"), std::string::npos);
}

TEST_F(GrafWinPict, InvalidOptionAssertsAndDrawsNothing)
{
    xvt_dwin_clear(gApplWin.GrafWin, 0x00FF00);
    for (int option : {1, 2, -1, 4}) {
        EXPECT_EQ(-1, PaintGrafWin(option));
        EXPECT_EQ(Pixel(5, 5), 0x00FF00u) << option;
    }
    EXPECT_EQ(kit::GetPictCounters().Opened, 0);
    EXPECT_EQ(kit::GetPictCounters().Replayed, 0);
    EXPECT_NE(Trace().find("Option == 0 || Option == d_NotErase"), std::string::npos);
}

TEST_F(GrafWinPict, PrinterNeitherRecordsNorReplays)
{
    ASSERT_EQ(0, PaintGrafWin(d_Erase));
    gModes.OutDev = 0;
    const kit::PictCounters before = kit::GetPictCounters();
    ASSERT_EQ(0, PaintGrafWin(d_Erase));
    const kit::PictCounters after = kit::GetPictCounters();
    EXPECT_EQ(after.Opened, before.Opened);
    EXPECT_EQ(after.Replayed, before.Replayed);
}

TEST_F(GrafWinPict, ScreenDragStateNeedsScreenSelectionNoRecordingNoExport)
{
    struct Case {
        int outDev, select, recording, exporting, expected;
    };
    const Case cases[] = {
        {1, 1, 0, 0, 1}, {0, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 1, 1, 0, 0}, {1, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        gModes.OutDev = c.outDev;
        mNetz->mSelSummary = c.select;
        gGrafPictRecording = c.recording;
        gExport = c.exporting;
        EXPECT_EQ(IsScreenDragState(), c.expected)
            << c.outDev << " " << c.select << " " << c.recording << " " << c.exporting;
    }
    gGrafPictRecording = 0;
    gExport = 0;
}

// On the printer the window rectangle becomes the clip (kit y = GSSyMax -
// y); on the screen outside the preview nothing is clipped.
TEST_F(GrafWinPict, DrawingPassClipsOnlyOffTheScreen)
{
    gApplWin.WinRect.Set(10, 20, 110, 60, GSS);
    RCT clip{};
    SetGrafClip(0);
    xvt_dwin_get_clip(gApplWin.GrafWin, &clip);
    EXPECT_EQ(clip.right, kWidth) << "screen: no clip";

    gModes.OutDev = 0;
    SetGrafClipDefault();
    xvt_dwin_get_clip(gApplWin.GrafWin, &clip);
    EXPECT_EQ(clip.left, 10);
    EXPECT_EQ(clip.right, 110);
    EXPECT_EQ(clip.top, kHeight - 60);
    EXPECT_EQ(clip.bottom, kHeight - 20);
    ClearGrafWinClip();
    xvt_dwin_get_clip(gApplWin.GrafWin, &clip);
    EXPECT_EQ(clip.right, kWidth);
}

// In the preview with a legend column, pass 1 ends at the legend box's
// left edge less half the frame width, pass 2 lies above the box.
TEST_F(GrafWinPict, PreviewLegendSplitsTheDrawingPasses)
{
    gModes.OptnPreview = 1;
    gOptnGraf.DinLegend = 1;
    gSize.PixPerMm = 4.0f;  // half frame width 1.4
    gApplWin.GrafRect.Set(0, 0, kWidth, kHeight, GSS);
    gApplWin.SheetRect.Set(20, 20, 380, 280, GSS);
    gApplWin.LegendLeft = 300.0f;
    gApplWin.InfoRect.Set(300, 20, 380, 100, GSS);
    RCT clip{};
    SetGrafClip(1);
    xvt_dwin_get_clip(gApplWin.GrafWin, &clip);
    EXPECT_EQ(clip.left, 21);
    EXPECT_EQ(clip.right, 298) << "DevInt(300 - 1.4)";
    SetGrafClip(2);
    xvt_dwin_get_clip(gApplWin.GrafWin, &clip);
    EXPECT_EQ(clip.left, 298);
    EXPECT_EQ(clip.bottom, kHeight - 101) << "DevInt(1.4 + 100)";
    gOptnGraf.DinLegend = 0;
    gSize = SizeRec{};
}

TEST_F(GrafWinPict, StartPictureShowsTheBitmapCentredOnWhite)
{
    gTraceLevel = 0;
    ASSERT_EQ(1, LoadSplash());
    EXPECT_EQ(gSplashLoaded, 1);
    // The bitmap is 360 x 150 and framed in dark blue.
    const int x0 = kWidth / 2 - 180, y0 = kHeight / 2 - 75;
    EXPECT_EQ(Pixel(x0, y0), 0x14326Eu);
    EXPECT_EQ(Pixel(x0 - 1, y0), COLOR_WHITE & COLOR_RGB_MASK);
    EXPECT_EQ(Pixel(x0 + 359, y0 + 149), 0x14326Eu);
    EXPECT_EQ(Pixel(x0 + 360, y0 + 149), COLOR_WHITE & COLOR_RGB_MASK);
    EXPECT_EQ(gApplWin.KyxWinRct.right, kWidth);
    FreeSplash();
    EXPECT_EQ(gSplashLoaded, 0);
    DrawSplash();
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), COLOR_WHITE & COLOR_RGB_MASK) << "released: white";
}

TEST_F(GrafWinPict, UnreadableStartBitmapLeavesTheWindowWhite)
{
    xvt_dwin_clear(gApplWin.GrafWin, 0x00FF00);
    setenv("ZLX_RES_DIR", mScratch.path().c_str(), 1);
    const int loaded = LoadSplash();
    unsetenv("ZLX_RES_DIR");
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(gSplashLoaded, 0);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), COLOR_WHITE & COLOR_RGB_MASK);
}

} // namespace
