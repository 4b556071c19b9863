// Project records by number and project titles of the open network.
#include "SOURCE/netfiles/ProjectMap.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

uint32_t CProjectRec::LoadFlags() const
{
    // A plain field for the readers of the list; jobs reach it atomically.
    return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(mFlags)).load(std::memory_order_relaxed);
}

void CProjectRec::SetFlagBits(uint32_t mask)
{
    std::atomic_ref<uint32_t>(mFlags).fetch_or(mask, std::memory_order_relaxed);
}

CProjectMap::CProjectMap(const CProjectMap& other) : mRecs(other.mRecs), mUnknownLayerWarned(other.mUnknownLayerWarned.load())
{
}

CProjectMap& CProjectMap::operator=(const CProjectMap& other)
{
    mRecs = other.mRecs;
    mUnknownLayerWarned = other.mUnknownLayerWarned.load();
    return *this;
}

CProjectRec* CProjectMap::FindID(int16_t No)
{
    auto it = mRecs.find(No);
    return it == mRecs.end() ? nullptr : &it->second;
}

CProjectRec* CProjectMap::Add(int16_t No, const char* Name)
{
    auto [it, added] = mRecs.try_emplace(No);
    if (added) {
        it->second.mNo = No;
        std::snprintf(it->second.mName, sizeof it->second.mName, "%s", Name ? Name : "");
    }
    return &it->second;
}

void CProjectMap::Clear()
{
    mRecs.clear();
    mUnknownLayerWarned = 0;
}

void CProjectMap::ClearFlag(uint32_t Mask)
{
    for (auto& [no, rec] : mRecs)
        rec.mFlags &= ~Mask;
}

int CProjectMap::ReadWrite(int Write, const char* Path)
{
    TraceMsg(0, "CProjectMap::ReadWrite: the project list \"%s\" can not be %s yet\n", Path ? Path : "",
             Write ? "written" : "read");
    return -1;
}

int CProjectMap::GetTypeProject(int Typ, uint16_t* /*ID*/, const char* Prefix)
{
    TraceMsg(1, "CProjectMap::GetTypeProject: no default layer can be made for type %d%s%s yet\n", Typ,
             Prefix ? " with prefix " : "", Prefix ? Prefix : "");
    return -1;
}

int CProjectMap::TakeUnknownLayerWarning()
{
    return mUnknownLayerWarned.exchange(1) == 0 ? 1 : 0;
}

int ProjectIdToTitle(char* text)
{
    char copy[64];
    std::snprintf(copy, sizeof copy, "%s", text);
    TrimBlanks(copy);
    const int16_t no = int16_t(std::atoi(copy));
    if (no == 0) {
        text[0] = 0;
        return 1;
    }
    if (!gNetzMngr || !gNetzMngr->Data())
        return 0;
    const CProjectRec* rec = gNetzMngr->Data()->ProjectMap().FindID(no);
    if (!rec)
        return 0;
    std::snprintf(text, 64, "%s", rec->mName);
    OemUmlautsToAnsi(text);
    return 1;
}
