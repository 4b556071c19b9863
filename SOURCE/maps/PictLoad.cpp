// Loading the image of a background picture, one picture at a time, as the
// picture manager and its background job ask for it: the file checked
// (and found where it was moved to), then loaded by the picture's child; a
// picture whose file format cannot be read is marked and not tried again.
// A worker of the load job counts as a reader of the pictures while it
// loads one, so that no picture is freed under it.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/netmodel/ImageLoadThread.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"

int CPicCoreObj::ReadPicture()
{
    if (!CheckPictureFile(0))
        return -1;
    CPictureInterface* child = Child();
    if (!child)
        return -1;
    const int result = child->Load();
    if (result == PICT_BAD_FORMAT)
        mLoadFailed = 1;
    return result;
}

int CPicArr::ReadPict(int32_t objNo, CImageLoadThread* job)
{
    auto* pic = dynamic_cast<CPicCoreObj*>(GetObj(objNo));
    if (!pic)
        return -1;
    if (job) {
        // A worker starts a picture only while its job is not aborted, and
        // reads the picture's state only as a reader; a free aborts the job
        // first and then waits until no worker reads.
        std::lock_guard lock(mPicLock);
        if (job->mOwner && job->mOwner->IsAborted())
            return -1;
        ++mReaders;
    }
    const int result = ReadPictAsReader(objNo, *pic);
    if (job) {
        {
            std::lock_guard lock(mPicLock);
            --mReaders;
        }
        mNoReaders.notify_all();
    }
    return result;
}

int CPicArr::ReadPictAsReader(int32_t objNo, CPicCoreObj& pic)
{
    if (pic.IsLoaded())
        return 0;
    if (pic.mLoadFailed)
        return PICT_BAD_FORMAT;
    TraceMsg(1, "Tryin to Read Pict %ld\n", long(objNo));
    const int result = pic.ReadPicture();
    if (result == PICT_OUT_OF_MEMORY)
        TraceMsg(0, "Unable to Read Pict %ld, Err = OUTOFMEM\n", long(objNo));
    else if (result != 0)
        TraceMsg(0, "Unable to Read Pict %ld, Err = %d\n", long(objNo), result);
    else
        TraceMsg(1, "I did *** Read Pict %ld\n", long(objNo));
    if (result == 0 && IsApplThread())
        StatusAddPos(pic.mKbNeeded);
    return result;
}
