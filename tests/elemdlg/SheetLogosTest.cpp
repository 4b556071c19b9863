// The logos of a printed sheet: stacked at natural size from the top, sent
// to the right of a logo that ends near the area's lower edge, left out
// with the title block; the legend picture at its scale in the sheet's
// lower right corner; the logo list's file records read back, and a count
// or a record that the file cannot hold fails the read. Images are
// written by python3-pil; placement is read from the window's pixels.
#include "SOURCE/elemdlg/SheetLogos.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWin.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kWinH = 400;

class SheetLogos : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, kWinH, 300};
        mWin = xvt_win_create(W_DOC, &rct, "Blatt", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        ASSERT_NE(NULL_WIN, mWin);
        mSavedWin = gApplWin;
        mSavedGraf = gOptnGraf;
        mSavedMm = gSize.PixPerMm;
        mSavedDraw = gDrawWin;
        mSavedList = LogoImageList;
        gApplWin.GSSyMax = 0;
        gApplWin.GrafWin = mWin;
        gDrawWin = mWin;
        gSize.PixPerMm = 2.0f;
        gOptnGraf.DinLegend = 0;
        LogoImageList = &mList;
    }
    void TearDown() override
    {
        gApplWin = mSavedWin;
        gOptnGraf = mSavedGraf;
        gSize.PixPerMm = mSavedMm;
        gDrawWin = mSavedDraw;
        LogoImageList = mSavedList;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    bool HavePil()
    {
        std::string out;
        if (zlxtest::RunCapture({zlxtest::kPython, "-c", "import PIL"}, out) == 0)
            return true;
        if (zlxtest::InCI())
            ADD_FAILURE() << "python3-pil is missing; run scripts/setup";
        return false;
    }
    // An image of one colour; dpi 0 writes no resolution.
    FileSpec MakeImage(const char* name, int width, int height, uint32_t rgb, double dpi = 0)
    {
        FileSpec spec;
        std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", mDir.path().c_str());
        std::snprintf(spec.name, sizeof spec.name, "%s", name);
        char colour[64];
        std::snprintf(colour, sizeof colour, "(%u, %u, %u)", rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
        const std::string dpiArg = dpi > 0 ? ", dpi=(" + std::to_string(dpi) + "," + std::to_string(dpi) + ")" : "";
        const std::string script = "from PIL import Image\nImage.new('RGB', (" + std::to_string(width) + "," +
                                   std::to_string(height) + "), " + colour + ").save('" + (mDir / name).string() +
                                   "'" + dpiArg + ")\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
        return spec;
    }
    void AddLogo(const FileSpec& spec)
    {
        std::vector<char> rec(size_t(mList.Size()), '\0');
        LogoSpecToRecord(spec, rec.data());
        ASSERT_EQ(0, mList.AppendData(rec.data(), 1));
    }
    // The pixel at device x and device y (y up).
    uint32_t AtDev(int x, int y) { return kit::GetPixel(mWin, x, kWinH - 1 - y) & 0xFFFFFF; }

    WINDOW mWin = NULL_WIN;
    CLogoImageList mList;
    zlxtest::ScratchDir mDir;
    ApplWin mSavedWin;
    OptnGraf mSavedGraf;
    float mSavedMm = 0;
    WINDOW mSavedDraw = NULL_WIN;
    CLogoImageList* mSavedList = nullptr;
};

TEST_F(SheetLogos, SmallLogosKeepTheirSizeStackedFromTheTop)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    if (!HavePil())
        GTEST_SKIP() << "python3-pil is not installed";
    AddLogo(MakeImage("a.png", 40, 20, kRed));
    AddLogo(MakeImage("b.png", 30, 30, kGreen));
    int r[4] = {0, 0, 200, 300};
    PlaceLogos(mWin, r);
    // 1 mm (2 units) inside the area: a from y 298 down to 278, b 2 below.
    EXPECT_EQ(kRed, AtDev(2, 297));
    EXPECT_EQ(kRed, AtDev(41, 279));
    EXPECT_EQ(kWhite, AtDev(43, 290)) << "a keeps its 40 pixels";
    EXPECT_EQ(kGreen, AtDev(2, 275));
    EXPECT_EQ(kGreen, AtDev(31, 247));
    EXPECT_EQ(kWhite, AtDev(2, 244));
    EXPECT_EQ((std::vector<int>{0, 0, 200, 246}), std::vector<int>(r, r + 4));
}

TEST_F(SheetLogos, ALogoNearTheLowerEdgeSendsTheNextToItsRightWhenThereIsRoom)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    if (!HavePil())
        GTEST_SKIP() << "python3-pil is not installed";
    AddLogo(MakeImage("a.png", 40, 20, kRed));
    AddLogo(MakeImage("b.png", 30, 30, kGreen));
    AddLogo(MakeImage("c.png", 20, 20, kBlue));
    // a ends 38 above the lower edge (more than 10 mm): b below it; b ends
    // 6 above it, with 168 left to its right: c beside b.
    int r[4] = {0, 0, 200, 60};
    PlaceLogos(mWin, r);
    EXPECT_EQ(kRed, AtDev(2, 57));
    EXPECT_EQ(kGreen, AtDev(2, 35));
    EXPECT_EQ(kBlue, AtDev(35, 35));
    EXPECT_EQ(kBlue, AtDev(53, 17));

    // Without 10 mm to its right the next one goes below b.
    mList.DeleteAll();
    xvt_dwin_clear(mWin, COLOR_WHITE);
    AddLogo(MakeImage("b.png", 30, 30, kGreen));
    AddLogo(MakeImage("c.png", 20, 20, kBlue));
    int narrow[4] = {0, 0, 50, 36};
    PlaceLogos(mWin, narrow);
    EXPECT_EQ(kGreen, AtDev(2, 33));
    EXPECT_EQ(kWhite, AtDev(35, 33)) << "c is not beside b";
    EXPECT_LE(narrow[3], 6);
}

TEST_F(SheetLogos, TheColumnMovesBelowTheLogosAndTheTitleBlockLeavesThemOut)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    if (!HavePil())
        GTEST_SKIP() << "python3-pil is not installed";
    AddLogo(MakeImage("a.png", 40, 20, kRed));
    gApplWin.SheetRect.Set(0, 0, 200, 300, GSS);
    gApplWin.LegendLeft = 0;
    gLegendY = 300;
    gOptnGraf.DinLegend = 1;
    DrawSheetLogos(mWin);
    EXPECT_EQ(300, gLegendY);
    EXPECT_EQ(kWhite, AtDev(2, 297));

    gOptnGraf.DinLegend = 0;
    DrawSheetLogos(mWin);
    EXPECT_EQ(kRed, AtDev(2, 297));
    EXPECT_EQ(276, gLegendY) << "1 mm below the lowest logo";
}

TEST_F(SheetLogos, TheLegendPictureAtScale200IsTwiceItsSizeInTheLowerRightCorner)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    if (!HavePil())
        GTEST_SKIP() << "python3-pil is not installed";
    // 25.4 dots per inch: one pixel is one millimetre.
    gOptnGraf.LegendPictFileSpec = MakeImage("legend.png", 20, 10, kRed, 25.4);
    gOptnGraf.LegendPictScale = 200;
    gApplWin.SheetRect.Set(0, 0, 300, 400, GSS);
    DrawLegendPicture();
    // 2 units per mm at 200 %: 80 wide and 40 high.
    // (The resolution is stored in whole pixels per metre and read back in
    // whole dots per inch: allow two units.)
    const float* area = LegendPictureArea();
    const float expected[4] = {220, 0, 300, 40};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(expected[i], area[i], 2.0f) << i;
    EXPECT_EQ(kRed, AtDev(222, 2));
    EXPECT_EQ(kRed, AtDev(297, 37));
    EXPECT_EQ(kWhite, AtDev(217, 20));
    EXPECT_EQ(kWhite, AtDev(250, 43));

    // A picture that cannot be read leaves the area as it was.
    std::snprintf(gOptnGraf.LegendPictFileSpec.name, sizeof gOptnGraf.LegendPictFileSpec.name, "missing.png");
    DrawLegendPicture();
    EXPECT_NEAR(220.0f, LegendPictureArea()[0], 2.0f);
}

class LogoListFile : public zlxtest::BaseFixture {
protected:
    std::filesystem::path Path() const { return mScratch.path() / "logos.bin"; }
    static constexpr int32_t kVersion = 1801;
};

TEST_F(LogoListFile, EntriesReadBackAsFileRecords)
{
    CLogoImageList list;
    const char* names[] = {"Stadtwerke \xC4rger.bmp", "logo 2.png"};
    for (const char* name : names) {
        FileSpec spec;
        std::snprintf(spec.dirPath, sizeof spec.dirPath, "/daten/logos mit leer");
        std::snprintf(spec.name, sizeof spec.name, "%s", name);
        std::snprintf(spec.type, sizeof spec.type, "BMP");
        std::vector<char> rec(780, '\0');
        LogoSpecToRecord(spec, rec.data());
        ASSERT_EQ(0, list.AppendData(rec.data(), 1));
    }
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(Path(), "wb"));
        ASSERT_EQ(0, list.ReadWrite(1, file, kVersion));
        ASSERT_EQ(0, file.Close());
    }
    CLogoImageList back;
    CBinFile file;
    ASSERT_TRUE(file.Open(Path(), "rb"));
    ASSERT_EQ(0, back.ReadWrite(0, file, kVersion));
    ASSERT_EQ(2, back.Count());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(0, std::memcmp(list.Data(i), back.Data(i), 780)) << i;
    char line[256];
    EXPECT_STREQ("logo 2.png", back.LineText(line, 1));
}

TEST_F(LogoListFile, ACountOrRecordTheFileCannotHoldFailsTheRead)
{
    CLogoImageList list;
    FileSpec spec;
    std::snprintf(spec.dirPath, sizeof spec.dirPath, "/logos");
    std::snprintf(spec.name, sizeof spec.name, "a.png");
    std::vector<char> rec(780, '\0');
    LogoSpecToRecord(spec, rec.data());
    ASSERT_EQ(0, list.AppendData(rec.data(), 1));
    ASSERT_EQ(0, list.AppendData(rec.data(), 1));
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(Path(), "wb"));
        ASSERT_EQ(0, list.ReadWrite(1, file, kVersion));
        ASSERT_EQ(0, file.Close());
    }
    // Cut inside the second file record.
    const auto size = std::filesystem::file_size(Path());
    std::filesystem::resize_file(Path(), size - 100);
    CLogoImageList back;
    ASSERT_EQ(0, back.AppendData(rec.data(), 1));
    CBinFile file;
    ASSERT_TRUE(file.Open(Path(), "rb"));
    EXPECT_EQ(-1, back.ReadWrite(0, file, kVersion));
    EXPECT_EQ(0, back.Count());
}

} // namespace
