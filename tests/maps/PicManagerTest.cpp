// The picture manager over a network with pictures: the memory limit, the
// hidden pictures freed least recently shown first, the refused second run,
// the raster pictures loaded by the worker threads when every memory need
// is known and one after the other (and measured) otherwise, and freeing
// while the workers load.
#include "tests/maps/PictureFixture.h"

#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/maps/PicReload.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/netmodel/ImageLoadThread.h"
#include "SOURCE/objects/CoreGraficObj.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace zlxtest;

TEST(PictureMemoryLimit, TheSmallerOfTheOptionAndThreeQuartersOfThePhysicalMemory)
{
    struct Case {
        int64_t CacheMB;
        uint64_t PhysMB;
        int64_t LimitKB;
    };
    for (const Case& c : {Case{128, 512, 131072}, Case{128, 128, 99072}, Case{1, 4096, 1024}, Case{0, 64, 0}})
        EXPECT_EQ(c.LimitKB, PictureLoadLimitKB(c.CacheMB, c.PhysMB)) << c.CacheMB << " MB, " << c.PhysMB;
    EXPECT_EQ(129 * 768, PictureMemoryLimitKB(128));
}

class PicManagerTest : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        mSavedCache = gOptn.DefPicCacheSize;
        gMultiThreader.Stop();
        ASSERT_EQ(0, gMultiThreader.Start(3));
    }
    void TearDown() override
    {
        gMultiThreader.Stop();
        gOptn.DefPicCacheSize = mSavedCache;
        gApplState.ReadingPictures = 0;
        PictureFixture::TearDown();
    }

    // n pictures p1.png ... with the stored memory figure needRamKB.
    void OpenPictures(int n, int needRamKB)
    {
        std::vector<std::string> rows;
        for (int i = 1; i <= n; ++i) {
            const fs::path file = mPics / ("p" + std::to_string(i) + ".png");
            MakePicture(file, 60, 40, true);
            rows.push_back(PicRow(file.string(), 0, 0, needRamKB));
        }
        OpenWithPictures(rows);
        for (int i = 1; i <= n; ++i) {
            Pic(i)->FreePicture();
            Show(i, true);
        }
    }
    void Show(int n, bool on)
    {
        if (on)
            Pic(n)->mState |= OBJSTATE_SHOWN;
        else
            Pic(n)->mState &= ~OBJSTATE_SHOWN;
    }
    CPicArr& Pics() { return dynamic_cast<CPicArr&>(*mNetz->Obj(PICMNGR)); }

    int32_t mSavedCache = 0;
};

TEST_F(PicManagerTest, HiddenPicturesAreFreedLeastRecentlyShownFirstAndOnlyAsFarAsNeeded)
{
    OpenPictures(4, 300);
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(0, Pic(i)->ReadPicture());
    const int stamps[] = {5, 2, 7};
    for (int i = 1; i <= 3; ++i) {
        Pic(i)->mUseStamp = stamps[i - 1];
        Show(i, false);
    }
    // 900 KB loaded and 300 KB waiting against 1024 KB: one picture goes.
    gOptn.DefPicCacheSize = 1;
    Pics().LoadPictures();
    EXPECT_EQ(1, Pic(1)->IsLoaded());
    EXPECT_EQ(0, Pic(2)->IsLoaded()) << "stamp 2 is the oldest";
    EXPECT_EQ(1, Pic(3)->IsLoaded());
    EXPECT_EQ(1, Pic(4)->IsLoaded()) << "the shown picture is loaded";
    EXPECT_EQ(900u, Pics().GetPictureMemory());
    EXPECT_EQ(1200u, Pics().GetAllPicturesMemory());
    // Shown pictures are never freed, whatever the limit.
    Show(1, true);
    Show(3, true);
    Pics().LoadPictures();
    EXPECT_EQ(1, Pic(1)->IsLoaded());
    EXPECT_EQ(1, Pic(3)->IsLoaded());
    // The first run loaded and counted a generation; the second loaded
    // nothing, stamped the shown pictures with it and counted none.
    EXPECT_EQ(1, Pics().LoadGeneration());
    EXPECT_EQ(1, Pic(1)->mUseStamp) << "shown and loaded pictures are stamped";
}

TEST_F(PicManagerTest, ASecondRunWhileOneRunsReturnsAtOnce)
{
    OpenPictures(2, 100);
    gApplState.ReadingPictures = 1;
    Pics().LoadPictures();
    EXPECT_EQ(0, Pic(1)->IsLoaded());
    EXPECT_NE(std::string::npos, Trace().find("! gApplState.ReadingPictures"));
    EXPECT_EQ(1, gApplState.ReadingPictures) << "the running run keeps its flag";
    gApplState.ReadingPictures = 0;
    Pics().LoadPictures();
    EXPECT_EQ(1, Pic(1)->IsLoaded());
    EXPECT_EQ(0, gApplState.ReadingPictures);
}

TEST_F(PicManagerTest, MeasuredPicturesLoadOnTheWorkersAndAnUnmeasuredOneMakesAllLoadInTurn)
{
    OpenPictures(6, 50);
    Pics().LoadPictures();
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(1, Pic(i)->IsLoaded()) << i;
        EXPECT_EQ(50, Pic(i)->mNeedRamKB) << "the job measures nothing";
    }
    EXPECT_NE(std::string::npos, Trace().find("CImageLoadThread"));
    // One picture without a figure: all are loaded in turn and it is measured.
    Pics().FreePictures(0);
    Pic(4)->mNeedRamKB = 0;
    Pics().LoadPictures();
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(1, Pic(i)->IsLoaded()) << i;
    EXPECT_GT(Pic(4)->mNeedRamKB, 0);
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c",
                             "import sys, dbfread\n"
                             "print(list(dbfread.DBF(sys.argv[1]))[3]['NEEDRAMKB'], end='')",
                             (mDir / "XTEST.PIC").string()},
                            out));
    EXPECT_EQ(std::to_string(Pic(4)->mNeedRamKB), out) << "the figure is written into the record";
}

TEST_F(PicManagerTest, FreeingWhileAWorkerLoadsWaitsForItAndLosesNoImage)
{
    OpenPictures(12, 40);
    // A worker of a load job reads the pictures one after the other while
    // this thread frees them all, again and again.
    CImageLoadThread job;
    job.mOwner = &gMultiThreader;
    for (int round = 0; round < 3; ++round) {
        std::atomic<int> done{0};
        std::thread worker([&] {
            for (int i = 1; i <= 12; ++i)
                (void)Pics().ReadPict(i, &job);
            done = 1;
        });
        while (!done)
            Pics().FreePictures(0);
        worker.join();
        Pics().FreePictures(0);
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(0, Pic(i)->IsLoaded()) << i;
    }
    // An aborted job starts no further picture.
    gMultiThreader.SetAbort();
    EXPECT_EQ(-1, Pics().ReadPict(1, &job));
    EXPECT_EQ(0, Pic(1)->IsLoaded());
    EXPECT_EQ(0, Pics().ReadPict(1, nullptr)) << "outside a job the abort does not count";
}

TEST_F(PicManagerTest, TheCheckAfterOpeningCountsTheMissingFiles)
{
    MakePicture(mPics / "da.png");
    OpenWithPictures({PicRow((mPics / "da.png").string()), PicRow("/nirgends/weg1.png"),
                      PicRow((mPics / "weg2.png").string())});
    EXPECT_EQ(0, Pics().CheckPictureFiles());
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find("CheckPictureFiles: 2 pictures not found"));
    EXPECT_NE(std::string::npos, trace.find("MessageDlog: \"2 "));
    EXPECT_NE(std::string::npos, trace.find("Directory \"/nirgends\" of Picture \"weg1.png\" is invalid"));
    EXPECT_EQ(0, FreePicturesOfType(0));
}

TEST_F(PicManagerTest, ReloadingAfterNewOptionsLoadsTheShownPicturesAgain)
{
    OpenPictures(2, 30);
    Pics().LoadPictures();
    ASSERT_EQ(1, Pic(1)->IsLoaded());
    Show(2, false);
    EXPECT_EQ(0, ReloadBackgroundPictures(0));
    EXPECT_EQ(1, Pic(1)->IsLoaded());
    EXPECT_EQ(0, Pic(2)->IsLoaded()) << "a hidden picture is freed and not loaded again";
}

} // namespace
