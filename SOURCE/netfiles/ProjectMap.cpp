// Project records and the map of a network's projects: copies, lookups by
// ID, title and key, free IDs, flag counts, and the current layer.
#include "SOURCE/netfiles/ProjectMap.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Index of the layer table in the catalogue table list.
constexpr int kLayerTypeTable = 12;

} // namespace

uint32_t CProjectRec::LoadFlags() const
{
    // A plain field for the readers of the list; jobs reach it atomically.
    return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(mFlags)).load(std::memory_order_relaxed);
}

void CProjectRec::SetFlagBits(uint32_t mask)
{
    std::atomic_ref<uint32_t>(mFlags).fetch_or(mask, std::memory_order_relaxed);
}

void CProjectRec::MakeKey()
{
    std::snprintf(mKey, sizeof mKey, "$%04d", int(mID));
}

CProjectMap::CProjectMap(const CProjectMap& other)
    : mProjMap(other.mProjMap), mUnknownLayerWarned(other.mUnknownLayerWarned.load()),
      mTableUnread(other.mTableUnread)
{
}

CProjectMap& CProjectMap::operator=(const CProjectMap& other)
{
    if (this != &other) {
        mProjMap = other.mProjMap;
        mUnknownLayerWarned = other.mUnknownLayerWarned.load();
        mTableUnread = other.mTableUnread;
    }
    return *this;
}

CProjectRec* CProjectMap::FindID(uint16_t ID)
{
    auto it = mProjMap.find(ID);
    return it == mProjMap.end() ? nullptr : &it->second;
}

const CProjectRec* CProjectMap::FindID(uint16_t ID) const
{
    auto it = mProjMap.find(ID);
    return it == mProjMap.end() ? nullptr : &it->second;
}

CProjectMap::Map::iterator CProjectMap::FindTitle(const char* Title)
{
    for (auto it = mProjMap.begin(); it != mProjMap.end(); ++it)
        if (std::strcmp(it->second.mTitle, Title) == 0)
            return it;
    return mProjMap.end();
}

CProjectMap::Map::iterator CProjectMap::FindKey(const char* Key)
{
    for (auto it = mProjMap.begin(); it != mProjMap.end(); ++it)
        if (std::strcmp(it->second.mKey, Key) == 0)
            return it;
    return mProjMap.end();
}

CProjectRec* CProjectMap::FindKeyRec(const char* Key)
{
    auto it = FindKey(Key);
    return it == mProjMap.end() ? nullptr : &it->second;
}

CProjectRec* CProjectMap::Add(uint16_t ID, const char* Title)
{
    auto [it, added] = mProjMap.try_emplace(ID);
    if (added) {
        it->second.mID = ID;
        std::snprintf(it->second.mTitle, sizeof it->second.mTitle, "%s", Title ? Title : "");
    }
    return &it->second;
}

bool CProjectMap::Insert(const CProjectRec& Rec)
{
    return mProjMap.try_emplace(Rec.mID, Rec).second;
}

void CProjectMap::Clear()
{
    mProjMap = Map(8);
    mUnknownLayerWarned = 0;
}

uint16_t CProjectMap::NextFreeID() const
{
    if (mProjMap.empty())
        return 1;
    uint16_t last = 0;
    for (const auto& entry : mProjMap)
        last = entry.first;
    // Every one of the 65535 IDs may be in use: the search ends after one
    // round instead of running on for ever.
    uint16_t candidate = last;
    for (int32_t step = 0; step < PRJ_MAXID; ++step) {
        candidate = uint16_t(candidate + 1);
        if (candidate != 0 && !mProjMap.count(candidate))
            return candidate;
    }
    TraceMsg(0, "CProjectMap::NextFreeID: all %ld project IDs are in use\n", long(PRJ_MAXID));
    return 0;
}

int CProjectMap::CountFlag(uint32_t Mask) const
{
    int count = 0;
    for (const auto& entry : mProjMap)
        if (entry.second.LoadFlags() & Mask)
            ++count;
    return count;
}

void CProjectMap::ClearFlag(uint32_t Mask)
{
    for (auto& entry : mProjMap)
        entry.second.mFlags &= ~Mask;
}

int CProjectMap::TakeUnknownLayerWarning()
{
    return mUnknownLayerWarned.exchange(1) == 0 ? 1 : 0;
}

int CurrentLayerID()
{
    const CTypeTableDef* def = gTypeTableList[kLayerTypeTable];
    return def ? std::atoi(def->mCurValue) : 0;
}

void SetCurrentLayerID(int ID)
{
    CTypeTableDef* def = gTypeTableList[kLayerTypeTable];
    if (!def)
        return;
    if (ID == 0)
        def->mCurValue[0] = '\0';
    else
        std::snprintf(def->mCurValue, sizeof def->mCurValue, "%d", ID);
}
