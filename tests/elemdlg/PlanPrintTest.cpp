// The print preview and the printing of the plan to the file printer: the
// print command outside the preview only opens it, the preview's picture
// colours and their return, the printable area and test squares that
// poppler finds at trace level 2, and failed jobs that leave the drawing
// state as it was.
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elemdlg/PlanPrint.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Print.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace zlxtest {
namespace {

namespace fs = std::filesystem;

class PlanPrintTest : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        OpenTraceFile();
        mSavedColors = gColors;
        mSavedModes = {gModes.OutDev, gModes.CurOpMode, gModes.CurMode, gModes.PrevOpMode};
        mSavedApplWin = gApplWin;
        // No standard windows come and go with the preview.
        mSavedOptn = gOptn;
        gOptn.MessBar = gOptn.ToolWin = gOptn.MapSig = gOptn.LegendSig = gOptn.LayerWin = 0;
        mPrinter = std::make_unique<CPrintRec>();
        gGrafPrinter = mPrinter.get();
        mPdf = mScratch.path() / "plan.pdf";
        kit::SetDefaultPrintFile(mPdf.string());
        // A square metre of paper holds the largest test square.
        kit::SetPageSetupScript([](kit::PrintSetup& setup) {
            setup.paperName = "custom_1000x1000mm";
            setup.widthMm = setup.heightMm = 1000;
            setup.dpi = 96;
            return true;
        });
        gModes.OptnPreview = 0;
    }
    void TearDown() override
    {
        if (gModes.OptnPreview)
            (void)TogglePreview();
        gGrafPrinter = nullptr;
        mPrinter.reset();
        kit::SetDefaultPrintFile({});
        kit::SetPageSetupScript({});
        gSubWinMgr.DeleteAll();
        gOptn = mSavedOptn;
        gColors = mSavedColors;
        gModes.OutDev = mSavedModes.OutDev;
        gModes.CurOpMode = mSavedModes.CurOpMode;
        gModes.CurMode = mSavedModes.CurMode;
        gModes.PrevOpMode = mSavedModes.PrevOpMode;
        gApplWin = mSavedApplWin;
        gDrawWin = NULL_WIN;
        gTraceLevel = 0;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    // What the job must give back: the drawing window, its height and the
    // screen output.
    struct DrawState {
        WINDOW win;
        int32_t height;
        int outDev;
        bool operator==(const DrawState&) const = default;
    };
    static DrawState Now() { return {gDrawWin, gApplWin.GSSyMax, gModes.OutDev}; }

    std::string PdfText() const
    {
        std::string out;
        EXPECT_EQ(0, RunCapture({"pdftotext", mPdf.string(), "-"}, out)) << out;
        return out;
    }

    std::unique_ptr<CPrintRec> mPrinter;
    fs::path mPdf;
    Colors mSavedColors;
    struct SavedModes {
        int OutDev;
        int CurOpMode;
        COpMode* CurMode;
        int PrevOpMode;
    } mSavedModes{};
    ApplWin mSavedApplWin;
    Optn mSavedOptn;
};

TEST_F(PlanPrintTest, PrintOutsideThePreviewOnlyOpensItAndLeavingRestoresTheColours)
{
    gColors.PictFg = 4;
    gColors.PictBg = 6;
    EXPECT_EQ(PrintPlan(), 0);
    EXPECT_EQ(gModes.OptnPreview, 1);
    EXPECT_FALSE(fs::exists(mPdf)) << "nothing printed yet";
    EXPECT_EQ(gColors.PictFg, 0) << "black on white in the preview";
    EXPECT_EQ(gColors.PictBg, 1);
    EXPECT_EQ(TogglePreview(), 0);
    EXPECT_EQ(gModes.OptnPreview, 0);
    EXPECT_EQ(gColors.PictFg, 4);
    EXPECT_EQ(gColors.PictBg, 6);
}

// A cancelled page setup is a cancel: no question whether to show the
// preview follows, while an accepted one asks it (answered yes here).
TEST_F(PlanPrintTest, CancelledPageSetupAsksNothingMore)
{
    kit::SetPageSetupScript([](kit::PrintSetup&) { return false; });
    EXPECT_EQ(PageSetupPlan(), 0);
    EXPECT_EQ(gModes.OptnPreview, 0);

    kit::SetPageSetupScript([](kit::PrintSetup&) { return true; });
    EXPECT_EQ(PageSetupPlan(), 0);
    EXPECT_EQ(gModes.OptnPreview, 1);
}

TEST_F(PlanPrintTest, TraceLevelTwoPrintsThePrintableAreaAndTheTestSquares)
{
    ZLX_REQUIRE_ORACLE("pdftotext");
    ASSERT_EQ(TogglePreview(), 0);
    gTraceLevel = 2;
    gApplWin.GSSyMax = 480;
    const DrawState before = Now();
    EXPECT_EQ(PrintPlan(), 0) << "the question is answered yes";
    EXPECT_TRUE(Now() == before) << "the drawing window, its height and the screen output come back";
    const std::string text = PdfText();
    EXPECT_NE(text.find("Printable Area"), std::string::npos) << text;
    for (const char* square : {"100mm * 100mm", "500mm * 500mm", "900mm * 900mm"})
        EXPECT_NE(text.find(square), std::string::npos) << square << "\n" << text;
}

TEST_F(PlanPrintTest, FailedJobsFailThePrintAndRestoreTheDrawingState)
{
    ASSERT_EQ(TogglePreview(), 0);
    gApplWin.GSSyMax = 480;
    const DrawState before = Now();

    // A directory in the PDF's place: the job cannot be finished.
    fs::create_directory(mPdf);
    EXPECT_EQ(PrintPlan(), -1);
    EXPECT_NE(TraceText().find(GetStr1(2223)), std::string::npos) << "a failed close: text 2223";
    EXPECT_TRUE(Now() == before);
    EXPECT_EQ(gGrafPrinter->mWin, NULL_WIN);

    // The output's directory is missing: no job opens and nothing changes.
    kit::SetDefaultPrintFile((mScratch.path() / "nowhere" / "plan.pdf").string());
    gGrafPrinter->FreeRecord();
    ASSERT_EQ(gGrafPrinter->PageSetupIfNone(), 0);
    EXPECT_EQ(PrintPlan(), -1);
    EXPECT_TRUE(Now() == before);
    EXPECT_EQ(gModes.OptnPreview, 1) << "the preview stays";
}

} // namespace
} // namespace zlxtest
