// Freeing and measuring the loaded images of the background pictures, the
// memory limit of the pictures, and the switch that keeps pictures out of
// a DXF export's drawing. An image is freed only under the picture
// manager's lock, once a running load job has been aborted and none of its
// workers reads a picture any more, so that no worker loses the image it
// is reading.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/maps/PictInterface.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"

#include <algorithm>
#include <tuple>
#include <vector>

int gDxfExportActive = 0;

namespace {

constexpr int64_t kKBPerMB = 1024;
// Three quarters of a MB in KB.
constexpr int64_t kLimitKBPerMB = 3072 / 4;

CPicCoreObj* PictureAt(CPicArr& arr, int32_t i)
{
    auto* pic = dynamic_cast<CPicCoreObj*>(arr.GetObj(i));
    return pic && !pic->IsDeleted() ? pic : nullptr;
}

} // namespace

int64_t PictureMemoryLimitKB(uint64_t physMB)
{
    return int64_t(physMB + 1) * kLimitKBPerMB;
}

int64_t PictureLoadLimitKB(int64_t cacheMB, uint64_t physMB)
{
    return std::min(cacheMB * kKBPerMB, PictureMemoryLimitKB(physMB));
}

std::unique_lock<std::mutex> CPicArr::LockWithoutReaders()
{
    if (mJobRunning)
        (void)gMultiThreader.SetAbort(); // the workers stop before their next picture
    std::unique_lock lock(mPicLock);
    mNoReaders.wait(lock, [this] { return mReaders == 0; });
    return lock;
}

void CPicArr::FreeLocked(CPicCoreObj* pic)
{
    const std::unique_lock lock = LockWithoutReaders();
    if (CPictureInterface* child = pic->mChild.get(); child && child->IsLoaded())
        child->Free();
}

void CPicArr::FreePicture(CPicCoreObj* pic)
{
    if (pic)
        FreeLocked(pic);
}

void CPicArr::FreePictures(int Type)
{
    int32_t freed = 0;
    {
        const std::unique_lock lock = LockWithoutReaders();
        for (int32_t i = 1; i <= mCount; ++i) {
            auto* pic = dynamic_cast<CPicCoreObj*>(GetObj(i));
            CPictureInterface* child = pic ? pic->mChild.get() : nullptr;
            if (!child || !child->IsLoaded() || (Type != 0 && pic->Typ() != Type))
                continue;
            child->Free();
            ++freed;
        }
    }
    TraceMsg(1, "FreePictures(%d): %ld images freed\n", Type, long(freed));
}

uint64_t CPicArr::FreeHiddenPictures(uint64_t excessKB)
{
    // Hidden loaded pictures by (use stamp, object number), oldest first.
    std::vector<std::tuple<int32_t, int32_t, CPicCoreObj*>> hidden;
    for (int32_t i = 1; i <= mCount; ++i)
        if (CPicCoreObj* pic = PictureAt(*this, i); pic && !pic->IsShown() && pic->IsLoaded())
            hidden.emplace_back(pic->mUseStamp, i, pic);
    std::sort(hidden.begin(), hidden.end());
    uint64_t freed = 0;
    for (const auto& [stamp, objNo, pic] : hidden) {
        if (freed >= excessKB)
            break;
        freed += pic->PictureMemoryKB();
        TraceMsg(1, "Freeing hidden Pict %ld (stamp %ld)\n", long(objNo), long(stamp));
        FreeLocked(pic);
    }
    return freed;
}

uint64_t CPicArr::GetPictureMemory()
{
    uint64_t kb = 0;
    for (int32_t i = 1; i <= mCount; ++i)
        if (CPicCoreObj* pic = PictureAt(*this, i); pic && pic->IsLoaded())
            kb += pic->PictureMemoryKB();
    return kb;
}

uint64_t CPicArr::GetAllPicturesMemory()
{
    uint64_t kb = 0;
    for (int32_t i = 1; i <= mCount; ++i)
        if (CPicCoreObj* pic = PictureAt(*this, i))
            kb += pic->PictureMemoryKB();
    return kb;
}

int FreePicturesOfType(int type)
{
    if (gNetzMngr)
        if (auto* pics = dynamic_cast<CPicArr*>(gNetzMngr->Obj(PICMNGR)))
            pics->FreePictures(type);
    return 0;
}
