// While the automatic tests run, every print job goes into the run's next
// PDF file of the test directory, whatever printer its record names; the
// record itself keeps its printer.
#include "SOURCE/shell/PrintRec.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"
#include "tests/autotest/AutoTestFixture.h"

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace zlxtest;

constexpr const char* kOfficePrinter = "Office Laser";

class PrintToFileTest : public AutoTestFixture {
protected:
    void SetUp() override
    {
        AutoTestFixture::SetUp();
        mDefaultPdf = mScratch.path() / "default.pdf";
        kit::SetDefaultPrintFile(mDefaultPdf.string());
        mRec.CheckRecord(1);
        ASSERT_TRUE(mRec.HasRecord());
        kit::PrintSetup s;
        ASSERT_TRUE(kit::ReadPrintSetup(mRec.mRecord.data(), long(mRec.mRecord.size()), s));
        s.printer = kOfficePrinter;
        s.outputFile.clear();
        ASSERT_TRUE(kit::WritePrintSetup(mRec.mRecord.data(), long(mRec.mRecord.size()), s));
    }
    void TearDown() override
    {
        mRec.Destroy();
        kit::SetDefaultPrintFile({});
        AutoTestFixture::TearDown();
    }

    // One page with `text`; the job's result.
    int PrintPage(const char* text)
    {
        if (mRec.OpenPrintJob("Probe", 1, 0, nullptr, nullptr) != 0)
            return -1;
        while (mRec.NextBand())
            xvt_dwin_draw_text(mRec.mWin, mRec.mPrintRect.left, mRec.mPrintRect.top + 50, text, -1);
        return mRec.ClosePrintJob();
    }

    std::string HeldPrinter() const
    {
        kit::PrintSetup s;
        EXPECT_TRUE(kit::ReadPrintSetup(mRec.mRecord.data(), long(mRec.mRecord.size()), s));
        return s.printer;
    }

    CPrintRec mRec;
    fs::path mDefaultPdf;
};

TEST_F(PrintToFileTest, EveryJobOfARunGoesIntoItsOwnPdfOfTheTestDirectory)
{
    ZLX_REQUIRE_ORACLE("pdftotext");
    CTestStatus& status = StartStatus();
    const fs::path dir = mScratch.path() / "AUTO_TEST";
    fs::create_directories(dir);
    status.PrintDir = dir;
    ASSERT_EQ(0, PrintPage("Erster Druck"));
    ASSERT_EQ(0, PrintPage("Zweiter Druck"));
    for (const auto& [name, text] : {std::pair{"Print-01.pdf", "Erster Druck"}, {"Print-02.pdf", "Zweiter Druck"}}) {
        const fs::path pdf = dir / name;
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        std::string out;
        ASSERT_EQ(0, RunCapture({"pdftotext", pdf.string(), "-"}, out)) << pdf;
        EXPECT_NE(std::string::npos, out.find(text)) << out;
    }
    EXPECT_EQ(kOfficePrinter, HeldPrinter());
    EXPECT_FALSE(fs::exists(mDefaultPdf));
}

TEST_F(PrintToFileTest, OutsideARunNoPrintIsRedirected)
{
    std::string path;
    EXPECT_FALSE(AutoTestPrintFile(path));
    CTestStatus& status = StartStatus();
    status.PrintDir = mScratch.path();
    gAutoTestRunning = 0;
    EXPECT_FALSE(AutoTestPrintFile(path));
    EXPECT_TRUE(path.empty());
}

} // namespace
