// The picture import commands with a script standing for the user: the
// sheet numbers of a series, a directory whose georeference files are
// passed over while its pictures go to their world file or their sheet,
// a file that cannot be read removed again, and one picture inserted and
// placed by its world file.
#include "tests/maps/PictureFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/elemdlg/BilderSerieDlog.h"
#include "SOURCE/maps/PicImport.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "platform/kit/App.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Question.h"
#include "tests/elemdlg/ModalDialogScript.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

using namespace zlxtest;

TEST(PictureSeriesSheets, TheNumberAtTheEndCountsOnAndNinesCarry)
{
    struct Case {
        const char* Sheet;
        const char* Next;
        int Result;
    };
    for (const Case& c : {Case{"999999", "1000000", 0}, Case{"0998", "0999", 0}, Case{"0999", "1000", 0},
                          Case{"9", "10", 0}, Case{"Blatt 7", "Blatt 8", 0}, Case{"Blatt 09", "Blatt 10", 0},
                          Case{"", "1", 0}, Case{"9999999", "10000000", 0}, Case{"Nord", "Nord", -1},
                          Case{"123456789012345", "123456789012346", 0},
                          Case{"999999999999999", "999999999999999", -1}}) {
        char sheet[128];
        std::snprintf(sheet, sizeof sheet, "%s", c.Sheet);
        EXPECT_EQ(c.Result, NextSeriesSheet(sheet, sizeof sheet)) << c.Sheet;
        EXPECT_STREQ(c.Next, sheet) << c.Sheet;
    }
}

TEST(ViewPictureName, TheFirstFreeNumberAfterTheNetworksName)
{
    const fs::path dir = fs::temp_directory_path() / ("zlx-viewpic-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    EXPECT_EQ("NETZ.000", FreeViewPictureName(dir, "NETZ"));
    std::ofstream(dir / "NETZ.000") << "x";
    std::ofstream(dir / "NETZ.001") << "x";
    std::ofstream(dir / "NETZ.003") << "x";
    EXPECT_EQ("NETZ.002", FreeViewPictureName(dir, "NETZ"));
    for (int n = 0; n < 1000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "NETZ.%03d", n);
        std::ofstream(dir / name) << "x";
    }
    EXPECT_EQ("", FreeViewPictureName(dir, "NETZ")) << "all thousand names taken";
    fs::remove_all(dir);
}

class PicImportTest : public PictureFixture, public ModalDialogScript {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mSavedBatchMode = gBatchMode;
        kit::ClearScriptedAnswers();
        kit::ClearFileDialogAnswers();
        std::memcpy(mSavedSheet, gKataData.LastBlattName, sizeof mSavedSheet);
        RegisterVarDlogs();
    }
    void TearDown() override
    {
        DeleteVarDlogs();
        gBilderSerieLayer = mSavedLayer;
        std::memcpy(gKataData.LastBlattName, mSavedSheet, sizeof mSavedSheet);
        kit::ClearScriptedAnswers();
        kit::ClearFileDialogAnswers();
        kit::SetUnattended(true);
        gBatchMode = mSavedBatchMode;
        xvt_app_destroy();
        PictureFixture::TearDown();
    }
    // A sheet grid of 10 sheets of 200 x 100 per row from (1000, 5000).
    void SheetGrid()
    {
        GenFileParams& g = *mNetz->GenData();
        g.KATA_X0 = 1000;
        g.KATA_Y0 = 5000;
        g.KATA_DELTX = 200;
        g.KATA_DELTY = 100;
        g.BLAETTER_R = 10;
        g.KATA_Y1 = 0;
    }
    // A user at the screen answers from here on (opening the network asks
    // nothing of anyone).
    static void Attend()
    {
        gBatchMode = 0;
        kit::SetUnattended(false);
    }
    // The pictures' file names, in their order.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 1; i <= mNetz->Obj(PICMNGR)->Count(); ++i)
            names.push_back(Pic(i)->mFileSpec.name);
        return names;
    }

    char mSavedSheet[sizeof gKataData.LastBlattName] = {};
    int16_t mSavedLayer = gBilderSerieLayer;
    int mSavedBatchMode = 0;
};

TEST_F(PicImportTest, ADirectorySeriesSkipsTheGeoreferenceFilesAndPlacesEachPicture)
{
    const fs::path dir = mScratch.path() / "Serie";
    fs::create_directories(dir);
    MakePicture(dir / "a.tif", 40, 20);
    std::ofstream(dir / "a.tfw") << "0.5\n0\n0\n-0.5\n3000\n7000\n";
    std::ofstream(dir / "b.wld") << "1\n0\n0\n-1\n0\n0\n";
    MakePicture(dir / "c.png", 30, 30);
    std::ofstream(dir / "d.png") << "no picture";
    MakePicture(mPics / "alt.png");
    OpenWithPictures({PicRow((mPics / "alt.png").string())});
    SheetGrid();
    Attend();
    std::snprintf(gKataData.LastBlattName, sizeof gKataData.LastBlattName, "0998");
    gBilderSerieLayer = 0;
    OnOpen([](WINDOW dlg) { Click(dlg, BILDERSERIE_DIRECTORY); });
    kit::PushFileDialogAnswer(FL_CHOSEN, {dir.string()});
    kit::PushScriptedAnswer(0); // import the five files
    ImportPictureSeries();
    EXPECT_EQ((std::vector<std::string>{"alt.png", "a.tif", "c.png"}), Names())
        << "the georeference files are passed over, the unreadable file is removed again";
    EXPECT_EQ(0, gPicSeriesRunning);
    // a.tif by its world file (whose C and F are its upper left pixel's
    // centre), c.png on sheet 999 (the ninth of row 100).
    EXPECT_NEAR(2999.75, Pic(2)->CornerX(0), 1e-6);
    EXPECT_NEAR(7000.25, Pic(2)->CornerY(0), 1e-6);
    EXPECT_NEAR(3019.75, Pic(2)->CornerX(2), 1e-6);
    EXPECT_NEAR(6990.25, Pic(2)->CornerY(2), 1e-6);
    EXPECT_NEAR(1000 + 8 * 200, Pic(3)->CornerX(0), 1e-6);
    EXPECT_NEAR(5000 - 99 * 100 - 100, Pic(3)->CornerY(0), 1e-6);
    EXPECT_NEAR(1000 + 9 * 200, Pic(3)->CornerX(2), 1e-6);
    EXPECT_NEAR(5000 - 99 * 100, Pic(3)->CornerY(2), 1e-6);
    EXPECT_STREQ("1001", gKataData.LastBlattName) << "0998 a.tif, 0999 c.png, 1000 d.png";
    EXPECT_EQ(0, Pic(2)->IsLoaded()) << "a series keeps no image in memory";
    // The records hold the new pictures.
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c",
                             "import sys, dbfread\n"
                             "print(*[r['PATH'] for r in dbfread.DBF(sys.argv[1])], sep='|', end='')",
                             (mDir / "XTEST.PIC").string()},
                            out));
    EXPECT_EQ((mPics / "alt.png").string() + "|" + (dir / "a.tif").string() + "|" + (dir / "c.png").string(), out);
}

TEST_F(PicImportTest, ASeriesOfOneFileAsksNothingAndGoesOnUntilTheFileDialogIsCancelled)
{
    MakePicture(mPics / "alt.png");
    MakePicture(mPics / "eins.png", 20, 20);
    OpenWithPictures({PicRow((mPics / "alt.png").string())});
    SheetGrid();
    Attend();
    std::snprintf(gKataData.LastBlattName, sizeof gKataData.LastBlattName, "3");
    OnOpen([](WINDOW dlg) { Click(dlg, 1); });
    kit::PushFileDialogAnswer(FL_CHOSEN, {(mPics / "eins.png").string()});
    kit::PushFileDialogAnswer(FL_CANCELLED);
    (void)kit::TakeQuestionLog();
    (void)kit::TakeFileDialogRequests();
    const size_t traced = Trace().size();
    ImportPictureSeries();
    ASSERT_EQ((std::vector<std::string>{"alt.png", "eins.png"}), Names());
    EXPECT_STREQ("4", gKataData.LastBlattName);
    char asked[128];
    std::snprintf(asked, sizeof asked, GetStr1(2895), 1);
    std::string said = Trace().substr(traced);
    for (const std::string& line : kit::TakeQuestionLog())
        said += line;
    EXPECT_EQ(std::string::npos, said.find(asked)) << "one file needs no confirmation";
    EXPECT_NEAR(1000 + 2 * 200, Pic(2)->CornerX(0), 1e-6) << "sheet 3";
    EXPECT_EQ(2u, kit::TakeFileDialogRequests().size()) << "the files, then the next files";
}

TEST_F(PicImportTest, OneInsertedPictureIsPlacedByItsWorldFileAndGetsItsDialog)
{
    MakePicture(mPics / "alt.png");
    MakePicture(mPics / "neu.tif", 200, 100);
    std::ofstream(mPics / "neu.tfw") << "0.5\n0\n0\n-0.5\n1000\n2000\n";
    OpenWithPictures({PicRow((mPics / "alt.png").string())});
    Attend();
    kit::PushFileDialogAnswer(FL_CHOSEN, {(mPics / "neu.tif").string()});
    EXPECT_EQ(0, InsertPicture());
    ASSERT_EQ(2, mNetz->Obj(PICMNGR)->Count());
    CPicCoreObj& p = *Pic(2);
    EXPECT_STREQ("neu.tif", p.mFileSpec.name);
    EXPECT_EQ(1, p.IsLoaded());
    EXPECT_FLOAT_EQ(0.5f, p.mAspRatio);
    EXPECT_NEAR(999.75, p.CornerX(0), 1e-6);
    EXPECT_NEAR(1099.75, p.CornerX(2), 1e-6);
    EXPECT_NEAR(1950.25, p.CornerY(2), 1e-6);
    // A cancelled dialog inserts nothing; an unreadable file is removed.
    kit::PushFileDialogAnswer(FL_CANCELLED);
    EXPECT_NE(0, InsertPicture());
    std::ofstream(mPics / "kaputt.png") << "no picture";
    kit::PushFileDialogAnswer(FL_CHOSEN, {(mPics / "kaputt.png").string()});
    EXPECT_NE(0, InsertPicture());
    EXPECT_EQ(2, mNetz->Obj(PICMNGR)->Count());
}

} // namespace
