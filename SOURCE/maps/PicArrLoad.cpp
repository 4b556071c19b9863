// A load run of the background pictures: the survey of what is shown and
// what waits for loading, the freeing of hidden pictures that keep the
// memory above the limit (least recently shown first), then the raster
// pictures on the worker threads when each waiting picture's memory need
// is known, or every waiting picture in turn on this thread, measured by
// the growth of the process while it loads. Running out of memory ends the
// run; a cancel in the status window ends the loading in turn.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/ImageLoadThread.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kTxtLoadingPictures = 2268;
constexpr int16_t kVectorPicture = 1030;

// Sets a flag for the lifetime of the guard.
class CFlagGuard {
public:
    explicit CFlagGuard(int& flag) : mFlag(flag) { mFlag = 1; }
    ~CFlagGuard() { mFlag = 0; }
    CFlagGuard(const CFlagGuard&) = delete;
    CFlagGuard& operator=(const CFlagGuard&) = delete;

private:
    int& mFlag;
};

bool NeedsLoading(CPicCoreObj& pic)
{
    return pic.IsShown() && !pic.IsLoaded() && !pic.mLoadFailed;
}

CPicCoreObj* LivePicture(CPicArr& arr, int32_t i)
{
    auto* pic = dynamic_cast<CPicCoreObj*>(arr.GetObj(i));
    return pic && !pic->IsDeleted() ? pic : nullptr;
}

// What the survey of a load run found.
struct LoadSurvey {
    int unmeasured = 0;
    int rasterCount = 0;
    int vectorCount = 0;
    int64_t neededKB = 0;
    int64_t rasterKB = 0;
    int64_t vectorKB = 0;
};

LoadSurvey Survey(CPicArr& arr, int32_t generation)
{
    LoadSurvey s;
    for (int32_t i = 1; i <= arr.mCount; ++i) {
        CPicCoreObj* pic = LivePicture(arr, i);
        if (!pic)
            continue;
        if (NeedsLoading(*pic)) {
            s.unmeasured += pic->mNeedRamKB == 0;
            s.neededKB += pic->PictureMemoryKB();
            if (pic->Typ() == kVectorPicture) {
                s.vectorKB += pic->mKbNeeded;
                ++s.vectorCount;
            } else {
                s.rasterKB += pic->mKbNeeded;
                ++s.rasterCount;
            }
        } else if (pic->IsShown() && pic->IsLoaded()) {
            pic->mUseStamp = generation;
        }
    }
    return s;
}

uint64_t PhysicalMB()
{
    return uint64_t(std::max(GetTotalPhysMB() - 1, 0));
}

// The memory figure of a picture measured while it loaded, written into
// its record.
void StoreMeasuredSize(CPicCoreObj& pic, int64_t grownBytes)
{
    // A load that left the process no larger still needed memory: the
    // figure is at least 1 KB, so the picture counts as measured.
    pic.mNeedRamKB = int32_t(std::max<int64_t>(grownBytes / 1024, 1));
    if (pic.HasDB() && pic.DB() && (pic.UpdateRec(1) != 0 || pic.FlushRec() < 0))
        TraceMsg(0, "Picture \"%s\": its measured size could not be written\n", pic.mFileSpec.name);
}

} // namespace

void CPicArr::RunLoadJob(int64_t jobKB)
{
    CImageLoadThread job{int16_t(MngrIndex())};
    mJobRunning = 1;
    if (gMultiThreader.Execute(&job, MT_DIVIDE, &job) == 1) {
        gMultiThreader.SetTotal(int(std::min<int64_t>(jobKB, INT32_MAX)));
        (void)gMultiThreader.WaitForAll(kTxtLoadingPictures, &job, nullptr); // an abort ends the job early
    }
    mJobRunning = 0;
}

void CPicArr::LoadSequentially(int anyUnmeasured, int64_t totalKB)
{
    StatusResetPos();
    StatusSetMax(long(std::min<int64_t>(totalKB, INT32_MAX)));
    const int readOnly = gNetzMngr && gNetzMngr->IsReadOnly();
    for (int32_t i = 1; i <= mCount && !gPictLoadAbort; ++i) {
        CPicCoreObj* pic = LivePicture(*this, i);
        if (!pic || !NeedsLoading(*pic) || (!anyUnmeasured && pic->Typ() != kVectorPicture))
            continue;
        const int64_t before = GetWorkingSetSize();
        const int result = ReadPict(i, nullptr);
        if (result == PICT_OUT_OF_MEMORY)
            break;
        if (StatusProgress(0, 0, 0, 0, "%s", pic->mFileSpec.name) != 0)
            break;
        if (result == 0 && pic->mNeedRamKB == 0 && !readOnly)
            StoreMeasuredSize(*pic, GetWorkingSetSize() - before);
    }
}

void CPicArr::LoadPictures()
{
    if (gApplState.ReadingPictures) {
        AssertFailed("! gApplState.ReadingPictures", __FILE__, __LINE__);
        return;
    }
    CFlagGuard reading(gApplState.ReadingPictures);
    if (mCount == 0)
        return;
    const LoadSurvey s = Survey(*this, mLoadGeneration);
    const int64_t limitKB = PictureLoadLimitKB(gOptn.DefPicCacheSize, PhysicalMB());
    const int64_t excessKB = int64_t(GetPictureMemory()) + s.neededKB - limitKB;
    if (excessKB > 0)
        (void)FreeHiddenPictures(uint64_t(excessKB)); // what could be freed; shown pictures stay
    if (s.rasterCount == 0 && s.vectorCount == 0)
        return;
    const int statusWasOpen = gStatusWindow != nullptr;
    gPictLoadAbort = 0;
    const int64_t totalKB = s.vectorKB + (s.unmeasured ? s.rasterKB : 0);
    const int64_t jobKB = s.unmeasured ? 0 : s.rasterKB;
    (void)StatusWinText(1, int(std::min<int64_t>(totalKB, INT32_MAX)), "%s", GetStr1(kTxtLoadingPictures));
    // Measured raster pictures load on the workers even when their sizes
    // sum to 0 KB; the rest in turn on this thread.
    if (!s.unmeasured && s.rasterCount != 0)
        RunLoadJob(jobKB);
    if (s.unmeasured || s.vectorCount != 0)
        LoadSequentially(s.unmeasured, totalKB);
    if (!gApplState.ReadingNetz && !statusWasOpen)
        CloseStatusWinIfTemp();
    ++mLoadGeneration;
    if (const uint64_t loadedKB = GetPictureMemory(); loadedKB != 0) {
        char status[512] = {};
        TraceMsg(1, "Picture memory: %llu KB loaded of %llu KB; %s\n", static_cast<unsigned long long>(loadedKB),
                 static_cast<unsigned long long>(GetAllPicturesMemory()), GetMemoryStatusStr(status));
    }
}
