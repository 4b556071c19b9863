// The list of recent views: its slots, the index of back and forward, and
// its record in the network's graphic file.
#include "SOURCE/shell/RecentViews.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>

namespace {

constexpr const char* kListCtx = "CRecentDoList";
constexpr const char* kViewCtx = "CRecentView";

int ReadWriteView(int write, CRecentView& view, CBinFile& file)
{
    CWRect& r = view.mRect;
    double coords[4] = {r.x1, r.y1, r.x2, r.y2};
    int16_t objSet = int16_t(view.mObjSet);
    if (ReadWriteDataSwap(write, coords, sizeof coords[0], 4, file, kViewCtx, 1) != 4 ||
        view.mObj.ReadWrite(write, file) != 0 || ReadWriteNum(write, objSet, file, kViewCtx) != 0)
        return -1;
    if (write)
        return 0;
    // The stored corners are taken as they are, not reordered.
    r = CWRect(World);
    r.x1 = coords[0];
    r.y1 = coords[1];
    r.x2 = coords[2];
    r.y2 = coords[3];
    r.SyncPixels();
    view.mObjSet = objSet;
    return 0;
}

} // namespace

void CRecentDoList::Clear()
{
    mViews.fill(CRecentView{});
    mCount = 0;
    mUsedNo = 0;
}

CRecentView& CRecentDoList::NewSlot()
{
    int slot = 0;
    if (mCount == 0 || mUsedNo == mCount - 1 || (mFlags & RECENTLIST_APPEND)) {
        if (mCount == RECENTCOUNT) {
            // The oldest view is dropped; the last slot is reused.
            std::move(mViews.begin() + 1, mViews.end(), mViews.begin());
            slot = RECENTCOUNT - 1;
        } else {
            slot = mCount++;
        }
    } else {
        // Views after the current one are dropped.
        slot = std::max(mUsedNo, -1) + 1;
        mCount = slot + 1;
    }
    mViews[size_t(slot)] = CRecentView{};
    mUsedNo = slot;
    return mViews[size_t(slot)];
}

int CRecentDoList::IndexOf(int arg) const
{
    switch (arg) {
    case RECENTVIEW_BACK: return (mFlags & RECENTLIST_STEPS) ? mUsedNo : mUsedNo - 1;
    case RECENTVIEW_FORWARD: return mUsedNo + 1;
    default: return arg;
    }
}

void CRecentDoList::CopyFrom(const CRecentDoList& other)
{
    mViews = other.mViews;
    mCount = other.mCount;
    mUsedNo = other.mUsedNo;
}

int CRecentDoList::ReadWrite(int write, CBinFile& file)
{
    int16_t count = int16_t(mCount);
    if (ReadWriteNum(write, count, file, kListCtx) != 0)
        return -1;
    if (write) {
        for (int i = 0; i < mCount; ++i)
            if (ReadWriteView(1, mViews[size_t(i)], file) != 0)
                return -1;
        return 0;
    }
    if (count < 0 || count > RECENTCOUNT) {
        TraceMsg(0, "%s: %d views stored, at most %d can be held: the record is damaged\n", kListCtx, int(count),
                 RECENTCOUNT);
        file.Fail();
        return -1;
    }
    CRecentDoList read(mFlags);
    for (int i = 0; i < count; ++i)
        if (ReadWriteView(0, read.mViews[size_t(i)], file) != 0)
            return -1;
    read.mCount = count;
    read.mUsedNo = count - 1;
    CopyFrom(read);
    return 0;
}
