// Raster images of the imaging layer against files made and read back by
// GDAL's tools and python3-PIL: file information, loading, the grey test
// and conversion, rotation with white fill, saving in a format and depth,
// and painting into a kit window with the three raster operations.
#include "platform/imaging/Raster.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawRaster.h"
#include "platform/kit/Window.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace zlxtest;

std::string RunTool(std::vector<std::string> argv)
{
    std::string out;
    EXPECT_EQ(0, RunCapture(argv, out)) << out;
    return out;
}

std::string Pil(const std::string& script, const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {kPython, "-c", "import sys\nfrom PIL import Image\n" + script};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv);
}

class RasterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLX_REQUIRE_ORACLE(kPython);
        ZLX_REQUIRE_ORACLE("gdal_translate");
        // Colour: red left half, white right half; grey: one value.
        Pil("im = Image.new('RGB', (40, 20), (255, 255, 255))\n"
            "im.paste((200, 30, 30), (0, 0, 20, 20))\n"
            "im.save(sys.argv[1])\n"
            "Image.new('L', (30, 10), 77).save(sys.argv[2])\n",
            {Path("colour.png"), Path("grey.png")});
    }
    std::string Path(const char* name) const { return (mDir / name).string(); }

    ScratchDir mDir;
};

TEST_F(RasterTest, AGeoTiffOfGdalTranslateHasItsSizeDepthAndFormat)
{
    RunTool({"gdal_translate", "-q", "-of", "GTiff", "-co", "TFW=YES", "-a_ullr", "1000", "2100", "1040", "2080",
         Path("colour.png"), Path("geo.tif")});
    img::FileInfo info;
    ASSERT_EQ(img::kSuccess, img::ReadFileInfo(Path("geo.tif"), info));
    EXPECT_EQ(40, info.Width);
    EXPECT_EQ(20, info.Height);
    EXPECT_EQ(24, info.BitsPerPixel);
    EXPECT_EQ(img::kFormatTiff, info.FormatId);
    EXPECT_EQ("GeoTIFF", info.Format);
    EXPECT_EQ(2400, info.MemBytes);
    EXPECT_EQ(int64_t(std::filesystem::file_size(Path("geo.tif"))), info.FileBytes);
    img::Raster r;
    ASSERT_EQ(img::kSuccess, img::LoadRaster(Path("geo.tif"), r));
    EXPECT_EQ(3, r.Channels);
    EXPECT_EQ(200, r.Pixels[0]);
    EXPECT_FALSE(img::IsGrey(r));
    EXPECT_EQ(img::kErrFileNotFound, img::ReadFileInfo(Path("none.tif"), info));
    EXPECT_EQ(img::kErrFileNotFound, img::LoadRaster(Path("none.tif"), r));
    mDir.write("text.tif", "no picture here");
    EXPECT_EQ(img::kErrFileFormat, img::ReadFileInfo(Path("text.tif"), info));
    EXPECT_EQ(img::kErrFileFormat, img::LoadRaster(Path("text.tif"), r));
}

TEST_F(RasterTest, GreyFilesLoadWithOneChannelColourOnesConvertByLuminance)
{
    img::Raster grey;
    ASSERT_EQ(img::kSuccess, img::LoadRaster(Path("grey.png"), grey));
    EXPECT_EQ(1, grey.Channels);
    EXPECT_EQ(77, grey.Pixels[0]);
    EXPECT_TRUE(img::IsGrey(grey));
    // A colour bitmap of grey pixels is no grey bitmap.
    img::Raster greyPixels{2, 1, 3, {50, 50, 50, 90, 90, 90}};
    EXPECT_FALSE(img::IsGrey(greyPixels));
    img::Raster colour;
    ASSERT_EQ(img::kSuccess, img::LoadRaster(Path("colour.png"), colour));
    ASSERT_EQ(img::kSuccess, img::ToGrey8(colour));
    EXPECT_EQ(1, colour.Channels);
    EXPECT_EQ(800u, colour.Pixels.size());
    EXPECT_EQ(81, colour.Pixels[0]);
    EXPECT_EQ(255, colour.Pixels[39]);
}

TEST_F(RasterTest, AStoppedLoadGivesTheAbortCode)
{
    Pil("Image.effect_noise((600, 600), 60).convert('RGB').save(sys.argv[1])\n", {Path("noise.bmp")});
    img::Raster r;
    int calls = 0;
    EXPECT_EQ(img::kErrUserAbort, img::LoadRaster(Path("noise.bmp"), r, [&calls](int) { return ++calls < 2; }));
    EXPECT_TRUE(r.Empty());
}

TEST_F(RasterTest, RotationTurnsClockwiseIntoAnEnlargedWhiteBitmap)
{
    img::Raster r;
    ASSERT_EQ(img::kSuccess, img::LoadRaster(Path("colour.png"), r));
    ASSERT_EQ(img::kSuccess, img::Rotate(r, 90));
    EXPECT_EQ(20, r.Width);
    EXPECT_EQ(40, r.Height);
    EXPECT_EQ(200, r.Pixels[(5 * 20 + 10) * 3]);
    EXPECT_EQ(255, r.Pixels[(35 * 20 + 10) * 3 + 1]);
    ASSERT_EQ(img::kSuccess, img::LoadRaster(Path("colour.png"), r));
    ASSERT_EQ(img::kSuccess, img::Rotate(r, 30));
    EXPECT_EQ(45, r.Width);
    EXPECT_EQ(38, r.Height);
    EXPECT_EQ(255, r.Pixels[(37 * 45 + 44) * 3]);
    EXPECT_EQ(255, r.Pixels[0]);
}

TEST_F(RasterTest, SavedFilesReadBackInTheirFormatAndDepth)
{
    img::Raster r;
    ASSERT_EQ(img::kSuccess, img::LoadRaster(Path("colour.png"), r));
    ASSERT_EQ(img::kSuccess, img::SaveRaster(Path("plan.gif"), r, img::kFormatGif, 8, 32));
    ASSERT_EQ(img::kSuccess, img::SaveRaster(Path("plan.jpg"), r, img::kFormatJpeg, 24, 32));
    ASSERT_EQ(img::kSuccess, img::SaveRaster(Path("grey.tif"), r, img::kFormatTiff, 8, 0));
    ASSERT_EQ(img::kSuccess, img::SaveRaster(Path("plan.png"), r, img::kFormatPng, 24, 0));
    const std::string out = Pil("for f in sys.argv[1:]:\n"
                                "    im = Image.open(f)\n"
                                "    rgb = im.convert('RGB')\n"
                                "    print(im.format, im.mode, im.size, rgb.getpixel((5, 5))[0] > 70, "
                                "min(rgb.getpixel((35, 5))) > 245)\n",
                                {Path("plan.gif"), Path("plan.jpg"), Path("grey.tif"), Path("plan.png")});
    EXPECT_EQ("GIF P (40, 20) True True\nJPEG RGB (40, 20) True True\nTIFF P (40, 20) True True\n"
              "PNG RGB (40, 20) True True\n",
              out);
    // gdalinfo reads the GIF as one byte band with a colour table.
    const std::string gdal = RunTool({"gdalinfo", Path("plan.gif")});
    EXPECT_NE(std::string::npos, gdal.find("Driver: GIF/"));
    EXPECT_NE(std::string::npos, gdal.find("Type=Byte, ColorInterp=Palette"));
    // A write that fails leaves nothing behind and says so.
    EXPECT_EQ(img::kErrFileWrite, img::SaveRaster(Path("none/x.gif"), r, img::kFormatGif, 8, 0));
    EXPECT_EQ(img::kErrFileWrite, img::SaveRaster(Path("none/x.jpg"), r, img::kFormatJpeg, 24, 0));
    EXPECT_EQ(img::kErrBitPerPixel, img::SaveRaster(Path("x.jpg"), r, img::kFormatJpeg, 16, 0));
    EXPECT_EQ(img::kErrFeatureNotSupported, img::SaveRaster(Path("x.xyz"), r, 999, 24, 0));
    EXPECT_FALSE(std::filesystem::exists(Path("x.xyz.zlxtmp")));
}

// A headless kit window of 10 x 10 painted red.
class RasterPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        const RCT rct{0, 0, 10, 10};
        mWin = xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(NULL_WIN, mWin);
        xvt_dwin_clear(mWin, 0xFF0000);
    }
    void TearDown() override
    {
        if (mApp)
            xvt_app_destroy();
    }
    // The window's pixel (x, y) as 0xRRGGBB.
    uint32_t Pixel(int x, int y)
    {
        int w = 0;
        int h = 0;
        std::vector<uint8_t> rgb;
        const RCT one{y, x, y + 1, x + 1};
        EXPECT_TRUE(kit::CaptureWindowRgb(mWin, &one, w, h, rgb));
        return rgb.size() < 3 ? 0 : uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
    }

    bool mApp = false;
    WINDOW mWin = NULL_WIN;
};

TEST_F(RasterPaintTest, WhiteIsLeftOutOrAndedOrCopiedAsTheOperationSays)
{
    // A grey image of two pixels, black and white, stretched over 8 x 4.
    const uint8_t pixels[2] = {0, 255};
    const kit::RasterView view{2, 1, 1, pixels, nullptr};
    const RCT dest{0, 0, 4, 8};
    const RCT clip{0, 0, 10, 10};
    kit::DrawRaster(mWin, view, dest, clip, kit::RasterOp::TransparentWhite);
    EXPECT_EQ(0x000000u, Pixel(1, 1));
    EXPECT_EQ(0xFF0000u, Pixel(6, 1));
    EXPECT_EQ(0xFF0000u, Pixel(1, 6));
    xvt_dwin_clear(mWin, 0xFF0000);
    kit::DrawRaster(mWin, view, dest, clip, kit::RasterOp::And);
    EXPECT_EQ(0x000000u, Pixel(1, 1));
    EXPECT_EQ(0xFF0000u, Pixel(6, 1));
    kit::DrawRaster(mWin, view, dest, clip, kit::RasterOp::Copy);
    EXPECT_EQ(0xFFFFFFu, Pixel(6, 1));
    // Through a palette, and only inside the clip.
    xvt_dwin_clear(mWin, 0xFF0000);
    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = 0x9E9E9E;
    palette[255] = 0x00FF00;
    const kit::RasterView mapped{2, 1, 1, pixels, palette};
    const RCT left{0, 0, 10, 2};
    kit::DrawRaster(mWin, mapped, dest, left, kit::RasterOp::Copy);
    EXPECT_EQ(0x9E9E9Eu, Pixel(1, 1));
    EXPECT_EQ(0xFF0000u, Pixel(3, 1));
}

// Zoomed in so far that the picture's corners lie beyond the int range, the
// window still shows the pixel under it; a picture wider than an image
// surface can be is drawn all the same, sampled down.
TEST_F(RasterPaintTest, APictureZoomedInFarAndOneWiderThanASurfaceAreDrawn)
{
    const uint8_t row[4] = {0, 100, 200, 50};
    const kit::RasterView four{4, 1, 1, row, nullptr};
    const RCT clip{0, 0, 10, 10};
    const double width = 4e10;
    // The middle of pixel 2 lies at x = 5.
    const kit::RasterPlace far{5 - 2.5 * width / 4, -1e9, 5 + 1.5 * width / 4, 1e9};
    kit::DrawRaster(mWin, four, far, clip, kit::RasterOp::Copy);
    EXPECT_EQ(0xC8C8C8u, Pixel(0, 0));
    EXPECT_EQ(0xC8C8C8u, Pixel(9, 9));

    xvt_dwin_clear(mWin, 0xFF0000);
    constexpr int kWide = 40000;
    std::vector<uint8_t> wide(size_t(kWide) * 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < kWide; ++x)
            wide[size_t(y) * kWide + size_t(x)] = x < kWide / 2 ? 0 : 255;
    const kit::RasterView view{kWide, 2, 1, wide.data(), nullptr};
    kit::DrawRaster(mWin, view, RCT{0, 0, 10, 10}, clip, kit::RasterOp::Copy);
    EXPECT_EQ(0x000000u, Pixel(2, 5));
    EXPECT_EQ(0xFFFFFFu, Pixel(7, 5));
}

} // namespace
