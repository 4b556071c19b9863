// The picture-loading job: which pictures of its slice it loads, and how a
// picture that runs out of memory stops the whole load.
#include "tests/objects/ClientIDFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/netmodel/ImageLoadThread.h"
#include "SOURCE/objects/ElementClasses.h"

#include <vector>

namespace {

using namespace zlxtest;

// Records the pictures it is asked to load; picture mFailAt runs out of
// memory.
class CRecordingLoad : public CImageLoadThread {
public:
    int ReadPict(int32_t arrNo) override
    {
        mLoaded.push_back(arrNo);
        return arrNo == mFailAt ? PICT_OUT_OF_MEMORY : 0;
    }
    std::vector<int32_t> mLoaded;
    int32_t mFailAt = 0;
};

class ImageLoadThreadTest : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        Make(PICMNGR, "PICTURE", 1022);
        mNetz->mObjects[PICMNGR] = &Arr(PICMNGR);
        // 1 shown, 2 hidden, 3 deleted, 4 of class 1030, 5 and 6 shown.
        for (int n = 1; n <= 6; ++n) {
            auto* pic = dynamic_cast<CPicCoreObj*>(Arr(PICMNGR).AddObj(MakeElement(1022, &Arr(PICMNGR))));
            ASSERT_NE(pic, nullptr);
            if (n != 2)
                pic->mState |= OBJSTATE_SHOWN;
            if (n == 3)
                pic->mState |= OBJSTATE_DELETED;
            if (n == 4)
                pic->mTypeCode = 1030;
        }
        gPictLoadAbort = 0;
    }
    void TearDown() override
    {
        gPictLoadAbort = 0;
        ClientIDFixture::TearDown();
    }
};

TEST_F(ImageLoadThreadTest, LoadsTheShownPicturesOfItsSlice)
{
    CRecordingLoad job;
    job.mFirst = 1;
    job.mLast = 6;
    job.Run();
    EXPECT_EQ(job.mLoaded, (std::vector<int32_t>{1, 5, 6}));

    CRecordingLoad slice;
    slice.mFirst = 2;
    slice.mLast = 5;
    slice.Run();
    EXPECT_EQ(slice.mLoaded, (std::vector<int32_t>{5}));
    EXPECT_EQ(gPictLoadAbort.load(), 0);
    EXPECT_EQ(job.RunThreaded(), 1);
}

TEST_F(ImageLoadThreadTest, RunningOutOfMemoryStopsEveryWorker)
{
    CMultiThreader pool;
    CRecordingLoad job;
    job.mOwner = &pool;
    job.mFirst = 1;
    job.mLast = 6;
    job.mFailAt = 5;
    job.Run();
    EXPECT_EQ(job.mLoaded, (std::vector<int32_t>{1, 5}));
    EXPECT_EQ(gPictLoadAbort.load(), 1);
    EXPECT_NE(pool.IsAborted(), 0);

    // A worker that starts after the abort loads nothing.
    CRecordingLoad late;
    late.mOwner = &pool;
    late.mFirst = 1;
    late.mLast = 6;
    late.Run();
    EXPECT_TRUE(late.mLoaded.empty());
}

} // namespace
