// The relocation of the pictures' directories with a script standing for
// the user: the survey's rows and counts, the missing pictures of a moved
// directory relocated while the found ones stay, the question before OK
// leaves missing pictures where they are, a new directory that does not
// exist refused, and relocating without checking the files.
#include "tests/maps/PictureFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/maps/PicRelocate.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "tests/elemdlg/ModalDialogScript.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace zlxtest;

class PicRelocateTest : public PictureFixture, public ModalDialogScript {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mSavedBatchMode = gBatchMode;
        kit::ClearScriptedAnswers();
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        kit::SetUnattended(true);
        gBatchMode = mSavedBatchMode;
        xvt_app_destroy();
        PictureFixture::TearDown();
    }

    // Ten pictures: four in "Fest", six in "Alt" of which four were moved
    // to "Neu".
    void OpenMovedNetwork()
    {
        mFixed = mScratch.path() / "Fest";
        mOld = mScratch.path() / "Alt";
        mNew = mScratch.path() / "Neu";
        for (const fs::path& d : {mFixed, mOld, mNew})
            fs::create_directories(d);
        std::vector<std::string> rows;
        for (int i = 1; i <= 4; ++i) {
            MakePicture(mFixed / ("f" + std::to_string(i) + ".png"));
            rows.push_back(PicRow((mFixed / ("f" + std::to_string(i) + ".png")).string()));
        }
        for (int i = 1; i <= 6; ++i) {
            const std::string name = "m" + std::to_string(i) + ".png";
            MakePicture((i <= 4 ? mNew : mOld) / name);
            rows.push_back(PicRow((mOld / name).string()));
        }
        OpenWithPictures(rows);
        gBatchMode = 0;
        kit::SetUnattended(false);
    }
    std::string Dir(int n) { return Pic(n)->mFileSpec.dirPath; }
    // Every note and question so far, from the trace and the question log.
    std::string Said()
    {
        std::string all = Trace();
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    fs::path mFixed, mOld, mNew;
    int mSavedBatchMode = 0;
};

TEST_F(PicRelocateTest, TheSurveyCountsThePicturesAndTheMissingFilesPerDirectory)
{
    OpenMovedNetwork();
    PictList list = SurveyPictureDirs();
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(mOld.string(), list.begin()->first) << "rows in byte order: Alt before Fest";
    EXPECT_EQ(6, list[mOld.string()].count);
    EXPECT_EQ(4, list[mOld.string()].missing);
    EXPECT_EQ(4, list[mFixed.string()].count);
    EXPECT_EQ(0, list[mFixed.string()].missing);
    EXPECT_EQ(0, PictureRelocateDataValid(NULL_WIN, &list, 1)) << "nothing to relocate yet";
    char row[1200];
    char missing[64];
    std::snprintf(missing, sizeof missing, GetStr1(3436), 4);
    EXPECT_EQ(std::string("\t") + missing + "\t" + mOld.string(),
              FormatRelocRow(row, sizeof row, mOld.string(), list[mOld.string()]));
}

TEST_F(PicRelocateTest, ModeTwoRelocatesOnlyTheMissingPicturesOfTheMovedDirectory)
{
    OpenMovedNetwork();
    const std::string newDir = mNew.string();
    OnOpen([newDir](WINDOW dlg) {
        EXPECT_EQ(2, xvt_list_count_all(Ctl(dlg, 10)));
        xvt_list_set_sel(Ctl(dlg, 10), 0, true);
        Click(dlg, 10);
        Click(dlg, 103);
        xvt_vobj_set_title(Ctl(dlg, 203), newDir.c_str());
        Click(dlg, 1);
    });
    RelocatePictures();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(mFixed.string(), Dir(i)) << i;
    for (int i = 5; i <= 8; ++i)
        EXPECT_EQ(mNew.string(), Dir(i)) << i;
    for (int i = 9; i <= 10; ++i)
        EXPECT_EQ(mOld.string(), Dir(i)) << "found where it was: " << i;
    EXPECT_EQ((mNew / "m1.png").string(), StoredPath(4));
    EXPECT_EQ((mOld / "m5.png").string(), StoredPath(8));
    char done[128];
    std::snprintf(done, sizeof done, GetStr1(3429), 4);
    EXPECT_NE(std::string::npos, Said().find(done));
}

TEST_F(PicRelocateTest, OkAsksFirstWhenMissingPicturesStayAndRefusesADirectoryThatDoesNotExist)
{
    OpenMovedNetwork();
    char asked[256];
    std::snprintf(asked, sizeof asked, GetStr1(3557), 1, 4);
    const std::string fixedDir = mFixed.string();
    const std::string gone = (mScratch.path() / "Nirgends").string();
    bool keptOpen = false;
    bool refused = false;
    OnOpen([&](WINDOW dlg) {
        // Fest (row 1) to relocate all, Alt (row 0) with its missing
        // pictures kept: OK asks, and Cancel there keeps the dialog.
        xvt_list_set_sel(Ctl(dlg, 10), 1, true);
        Click(dlg, 10);
        Click(dlg, 102);
        xvt_vobj_set_title(Ctl(dlg, 203), gone.c_str());
        kit::PushScriptedAnswer(1);
        Click(dlg, 1);
        keptOpen = xvt_vobj_is_valid(dlg);
        // Going on: the new directory does not exist, so OK is refused.
        kit::PushScriptedAnswer(0);
        Click(dlg, 1);
        refused = xvt_vobj_is_valid(dlg);
        Click(dlg, 2);
    });
    RelocatePictures();
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(refused);
    const std::string said = Said();
    EXPECT_NE(std::string::npos, said.find(asked)) << said.substr(said.size() > 2000 ? said.size() - 2000 : 0);
    EXPECT_NE(std::string::npos, said.find(gone)) << "message 2609 names the directory";
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(fixedDir, Dir(i)) << "Cancel moves nothing";
}

TEST_F(PicRelocateTest, WithoutCheckingAPictureMovesEvenWhenItsFileIsNotThere)
{
    OpenMovedNetwork();
    PictList list = SurveyPictureDirs();
    PictDirEntry& fixed = list[mFixed.string()];
    fixed.mode = 1;
    fixed.newDir = mNew.string();
    int notFound = 0;
    EXPECT_EQ(0, ApplyPictureRelocation(list, &notFound));
    EXPECT_EQ(4, notFound) << "f1..f4 are not in Neu";
    EXPECT_EQ(mFixed.string(), Dir(1));
    EXPECT_EQ((mFixed / "f1.png").string(), StoredPath(0)) << "a picture that is not moved keeps its record";
    fixed.flags |= PICTRELOC_UNCHECKED;
    EXPECT_EQ(4, ApplyPictureRelocation(list, &notFound));
    EXPECT_EQ(0, notFound);
    EXPECT_EQ(mNew.string(), Dir(1));
    EXPECT_EQ((mNew / "f1.png").string(), StoredPath(0));
}

} // namespace
