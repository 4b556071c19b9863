// The raster image store: grey conversion on load, the grey level and
// palette of pictures, saving in a format and depth as python3-PIL reads
// the file back, rotation with white fill, painting with white left out,
// and the imaging error texts.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/maps/RasterImage.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace zlxtest;

// Runs a python3-PIL script with the given arguments; its output.
std::string Pil(const std::string& script, std::vector<std::string> args)
{
    std::vector<std::string> argv = {kPython, "-c", "import sys\nfrom PIL import Image\n" + script};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out;
    EXPECT_EQ(0, RunCapture(argv, out)) << out;
    return out;
}

class RasterImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLX_REQUIRE_ORACLE(kPython);
        mSaved = gPicMngrOptions;
        // A colour TIFF (red left half, white right half) and a grey one.
        Pil("im = Image.new('RGB', (40, 20), (255, 255, 255))\n"
            "im.paste((200, 30, 30), (0, 0, 20, 20))\n"
            "im.save(sys.argv[1])\n"
            "Image.new('L', (30, 10), 77).save(sys.argv[2])\n",
            {Colour(), Grey()});
    }
    void TearDown() override { gPicMngrOptions = mSaved; }

    std::string Colour() const { return (mDir / "colour.tif").string(); }
    std::string Grey() const { return (mDir / "grey.tif").string(); }

    ScratchDir mDir;
    PicMngrOptions mSaved;
};

TEST_F(RasterImageTest, AColourFileLoadsAsGreyWhenPicturesAreGreyAGreyFileStaysAsItIs)
{
    gPicMngrOptions.PictsGreyOnWhite = 1;
    CRasterImage colour;
    ASSERT_EQ(Success, colour.Load(Colour().c_str(), 0, IMGLOAD_GREYOPTION));
    ASSERT_EQ(1, colour.FileLoaded());
    EXPECT_EQ(1, colour.Image()->Channels);
    EXPECT_EQ(0, colour.KeptInColor());
    // Luminance of (200, 30, 30).
    EXPECT_EQ(81, colour.Image()->Pixels[0]);
    EXPECT_EQ(255, colour.Image()->Pixels[39]);
    EXPECT_EQ(40, colour.mWidth);
    EXPECT_EQ(24, colour.mBitsPerPixel);

    CRasterImage grey;
    ASSERT_EQ(Success, grey.Load(Grey().c_str(), 0, IMGLOAD_GREYOPTION));
    EXPECT_EQ(1, grey.Image()->Channels);
    EXPECT_EQ(1, grey.KeptInColor());
    EXPECT_EQ(77, grey.Image()->Pixels[5]);
    EXPECT_EQ(8, grey.mBitsPerPixel);

    // A 24-bit file of black and white pixels is a colour file all the same.
    const std::string blackWhite = (mDir / "black.tif").string();
    Pil("im = Image.new('RGB', (30, 10), (0, 0, 0))\n"
        "im.paste((255, 255, 255), (10, 0, 20, 10))\n"
        "im.save(sys.argv[1])\n",
        {blackWhite});
    CRasterImage black;
    ASSERT_EQ(Success, black.Load(blackWhite.c_str(), 0, IMGLOAD_GREYOPTION));
    EXPECT_EQ(1, black.Image()->Channels);
    EXPECT_EQ(0, black.KeptInColor());
    EXPECT_EQ(24, black.mBitsPerPixel);
    EXPECT_EQ(0, black.Image()->Pixels[0]);
    EXPECT_EQ(255, black.Image()->Pixels[15]);

    // Without the option, or without the flag, the colours stay.
    gPicMngrOptions.PictsGreyOnWhite = 0;
    CRasterImage kept;
    ASSERT_EQ(Success, kept.Load(Colour().c_str(), 0, IMGLOAD_GREYOPTION));
    EXPECT_EQ(3, kept.Image()->Channels);
    EXPECT_EQ(1, kept.KeptInColor());
    CRasterImage forced;
    ASSERT_EQ(Success, forced.Load(Colour().c_str(), 0, IMGLOAD_FORCEGREY));
    EXPECT_EQ(0, forced.KeptInColor());
    EXPECT_EQ(0, forced.Free());
    EXPECT_EQ(0, forced.FileLoaded());
}

TEST_F(RasterImageTest, MissingAndUnreadableFilesGiveTheirCodes)
{
    CRasterImage image;
    EXPECT_EQ(img::kErrFileNotFound, image.Load((mDir / "none.tif").string().c_str(), 0, 0));
    EXPECT_EQ(0, image.FileLoaded());
    const std::string text = mDir.write("text.tif", "not a picture at all").string();
    EXPECT_EQ(ErrFileFormat, image.Load(text.c_str(), 0, 0));
    EXPECT_EQ(0, image.FileLoaded());
}

TEST_F(RasterImageTest, TheGreyLevelAndThePaletteFromBackgroundToGrey)
{
    gPicMngrOptions.BlackSetScreen = 38;
    gPicMngrOptions.BlackSetPrint = 10;
    gModes.OutDev = 1;
    EXPECT_EQ(0x9E9E9Eu, PictureBlackLevelColor());
    gModes.OutDev = HcDev;
    EXPECT_EQ(0xE5E5E5u, PictureBlackLevelColor());
    gModes.OutDev = 1;
    const auto& p = GreyPalette(0xFFFFFF, 0x9E9E9E);
    EXPECT_EQ(0x9E9E9Eu, p[0]);
    EXPECT_EQ(0xFFFFFFu, p[254]);
    EXPECT_EQ(0xFFFFFFu, p[255]);
    const auto& q = GreyPalette(0x0000FF, 0x9E9E9E);
    EXPECT_EQ(0x9E9E9Eu, q[0]);
    EXPECT_EQ(0x0000FFu, q[255]);
    EXPECT_EQ(0x4F4FCEu, q[127]); // halfway, each channel on its own
}

TEST_F(RasterImageTest, SavedFilesHaveTheFormatAndDepthAsked)
{
    CRasterImage image;
    ASSERT_EQ(Success, image.Load(Colour().c_str(), 0, 0));
    const std::string gif = (mDir / "plan.gif").string();
    const std::string jpg = (mDir / "plan.jpg").string();
    ASSERT_EQ(Success, image.SaveAs(gif.c_str(), img::kFormatGif, 8, 32));
    ASSERT_EQ(Success, image.SaveAs(jpg.c_str(), img::kFormatJpeg, 24, 32));
    const std::string out = Pil("for f in sys.argv[1:]:\n"
                                "    im = Image.open(f)\n"
                                "    px = im.convert('RGB').getpixel((5, 5))\n"
                                "    print(im.format, im.mode, im.size, px[0] > 150 and px[1] < 90, "
                                "min(im.convert('RGB').getpixel((35, 5))) > 245)\n",
                                {gif, jpg});
    EXPECT_EQ("GIF P (40, 20) True True\nJPEG RGB (40, 20) True True\n", out);

    // The format and depth of the file it came from.
    const std::string again = (mDir / "again.tif").string();
    ASSERT_EQ(Success, image.Save(again.c_str()));
    EXPECT_EQ("TIFF RGB (40, 20)\n", Pil("im = Image.open(sys.argv[1])\nprint(im.format, im.mode, im.size)\n", {again}));
    // A failed write leaves no file and says so.
    EXPECT_EQ(img::kErrFileWrite, image.SaveAs((mDir / "no/dir/x.gif").string().c_str(), img::kFormatGif, 8, 0));
}

TEST_F(RasterImageTest, TheScreenShotNameDecidesItsFormat)
{
    struct Case {
        const char* Chosen;
        const char* File;
        int Format;
        int Bits;
    };
    for (const Case& c : {Case{"/p/plan.gif", "/p/plan.gif", img::kFormatGif, 8},
                          Case{"/p/PLAN.GIF", "/p/PLAN.GIF", img::kFormatGif, 8},
                          Case{"/p/plan", "/p/plan.jpg", img::kFormatJpeg, 24},
                          Case{"/p/plan.jpeg", "/p/plan.jpeg", img::kFormatJpeg, 24}}) {
        int format = 0;
        int bits = 0;
        EXPECT_EQ(c.File, ScreenShotFile(c.Chosen, &format, &bits)) << c.Chosen;
        EXPECT_EQ(c.Format, format) << c.Chosen;
        EXPECT_EQ(c.Bits, bits) << c.Chosen;
    }
}

TEST_F(RasterImageTest, RotationEnlargesTheBitmapAndFillsItWhite)
{
    CRasterImage image;
    ASSERT_EQ(Success, image.Load(Colour().c_str(), 0, 0));
    EXPECT_EQ(0, image.Rotate(90));
    EXPECT_EQ(20, image.mWidth);
    EXPECT_EQ(40, image.mHeight);
    // Clockwise: the red left half is now at the top.
    const auto& px = image.Image()->Pixels;
    EXPECT_EQ(200, px[(5 * 20 + 10) * 3]);
    EXPECT_EQ(255, px[(35 * 20 + 10) * 3 + 1]);
    ASSERT_EQ(Success, image.Load(Colour().c_str(), 0, 0));
    EXPECT_EQ(0, image.Rotate(30));
    EXPECT_EQ(45, image.mWidth);  // 40 cos 30 + 20 sin 30 = 44.6
    EXPECT_EQ(38, image.mHeight); // 40 sin 30 + 20 cos 30 = 37.3
    // The corner outside the turned picture is white.
    EXPECT_EQ(255, image.Image()->Pixels[(37 * 45 + 44) * 3]);
}

TEST_F(RasterImageTest, ErrorTextsNameKnownCodesAndThePath)
{
    char head[512];
    std::snprintf(head, sizeof head, GetStr1(1460), -9);
    EXPECT_EQ(std::string(head) + "\n (ERROR_FILE_FORMAT - Invalid file format)\n/p/a.tif", KitErrorText("/p/a.tif", -9));
    std::snprintf(head, sizeof head, GetStr1(1460), -20);
    EXPECT_EQ(std::string(head) + "\n/p/a.tif", KitErrorText("/p/a.tif", -20));
    EXPECT_EQ(nullptr, KitErrorName(-20));
    EXPECT_STREQ("ERROR_NORMAL_ABORT", KitErrorName(-29));
    // The whole message stays within 512 bytes.
    EXPECT_EQ(511u, KitErrorText(std::string(600, 'x').c_str(), -1).size());
}

} // namespace
