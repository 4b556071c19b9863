// The PDF-file output device: what the export draws lands on one page of
// the asked size in a PDF file that poppler reads, whatever window the
// caller names; a file that cannot be written leaves nothing.
#include "SOURCE/maps/KyxDevPdf.h"

#include "SOURCE/maps/KyxDevDxf.h"
#include "platform/kit/App.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class KyxDevPdf : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    zlxtest::ScratchDir mDir;
};

// The grey value of a pixel of a PGM file that pdftoppm wrote.
int GreyAt(const fs::path& pgm, int x, int y)
{
    std::ifstream in(pgm, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    const std::string pixels((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = size_t(y) * size_t(width) + size_t(x);
    return magic == "P5" && x < width && y < height && at < pixels.size() ? static_cast<unsigned char>(pixels[at]) : -1;
}

TEST_F(KyxDevPdf, ShapesLandOnOnePageOfTheAskedSize)
{
    ZLX_REQUIRE_ORACLE("pdftoppm");
    const fs::path pdf = mDir / "chart.pdf";
    // 400 x 200 pixels of a window at 96 pixels per inch, 16 units each.
    KYXOutputDevicePDF device(400 * 16, 200 * 16, 96 * 16);
    ASSERT_EQ(0, device.Open(pdf.c_str()));
    EXPECT_EQ(0, device.mStatus);
    const PNT line[] = {{1600, 160}, {1600, 3040}}; // (v, h): a row at y 100 px from x 10 to 190
    device.DrawPolyline(NULL_WIN, line, 2);
    const RCT box{2400, 4800, 3040, 5920}; // y 150..190, x 300..370
    device.DrawRect(NULL_WIN, &box);
    device.Close();
    EXPECT_EQ(0, device.mStatus);
    EXPECT_EQ(NULL_WIN, device.Page());

    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdfinfo", pdf.string()}, info)) << info;
    EXPECT_NE(std::string::npos, info.find("Pages:           1\n")) << info;
    EXPECT_NE(std::string::npos, info.find("300 x 150 pts")) << info;
    const fs::path prefix = mDir / "page";
    ASSERT_EQ(0, zlxtest::RunCapture({"pdftoppm", "-r", "96", "-gray", "-singlefile", pdf.string(), prefix.string()},
                                     info))
        << info;
    const fs::path pgm = prefix.string() + ".pgm";
    EXPECT_LT(GreyAt(pgm, 100, 100), 128) << "the line";
    EXPECT_GT(GreyAt(pgm, 100, 60), 200) << "paper beside it";
    EXPECT_LT(GreyAt(pgm, 300, 170), 128) << "the filled box";
}

TEST_F(KyxDevPdf, AFileThatCannotBeWrittenLeavesNothing)
{
    const fs::path pdf = mDir / "no such dir" / "chart.pdf";
    KYXOutputDevicePDF device(1600, 1600, 1536);
    EXPECT_NE(0, device.Open(pdf.c_str()));
    EXPECT_EQ(2, device.mStatus);
    device.Close();
    EXPECT_EQ(1, device.mStatus) << "nothing open";
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_NE(0, KYXOutputDevicePDF(0, 100, 1536).Open((mDir / "empty.pdf").c_str()));
}

// Without a chart window that shows a chart there is nothing to draw: the
// export says so and writes no file.
TEST_F(KyxDevPdf, ExportWithoutAChartWindowFails)
{
    const fs::path pdf = mDir / "view.pdf";
    EXPECT_EQ(-1, PdfChartExport(pdf.c_str()));
    EXPECT_FALSE(fs::exists(pdf));
}

} // namespace
