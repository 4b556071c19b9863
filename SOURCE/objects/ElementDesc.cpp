// Element type descriptions and the element type table: registering and
// finding descriptions, and the members of a description that the table
// storage reads and fills (static field records, default field definitions,
// field map, field-list group names).
#include "SOURCE/objects/ElementDesc.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstdio>
#include <cstring>

CElementMngr* gElementMngr = nullptr;

namespace {

constexpr const char* kSrc = "KYXEMNGR";

// The description handed out for a bad type: all members zero.
CElementDesc& FallbackDesc()
{
    static CElementDesc desc;
    return desc;
}

int FldMapKind(uint32_t Flags)
{
    int kind = 0;
    if (Flags & 0x1000)
        kind = 1;
    if (Flags & 0x2000)
        kind = 2;
    if (Flags & 0x4000)
        kind = 3;
    return kind;
}

} // namespace

CElementDesc::CElementDesc() = default;

CElementDesc::CElementDesc(const char* IDTag, uint32_t Flags, uint16_t TypeCode,
                           const StaticFldDesc* StaticFldDescs)
    : mFlags(Flags), mTypeCode(TypeCode), mHasObjects(TypeCode ? 1 : 0),
      mFldMap(std::make_unique<CFldMap>(FldMapKind(Flags))), mStaticFldDescs(CopyStaticFldDescs(StaticFldDescs))
{
    std::snprintf(mIDTag, sizeof mIDTag, "%s", IDTag ? IDTag : "");
}

CElementDesc::~CElementDesc() = default;

const StaticFldDesc* CElementDesc::StaticFldDescs() const
{
    return mStaticFldDescs.empty() ? nullptr : mStaticFldDescs.data();
}

void CElementDesc::AddStaticFldDescs(const StaticFldDesc* StaticFldDescs2)
{
    if (mStaticFldDescs.empty() || !StaticFldDescs2) {
        AssertFailed("mStaticFldDescs && StaticFldDescs2", kSrc, __LINE__);
        return;
    }
    mStaticFldDescs = MergeStaticFldDescs(mStaticFldDescs.data(), StaticFldDescs2);
}

CDefaultFldDef* CElementDesc::DefaultFldDefs()
{
    return mDefaultFldDefs.empty() ? nullptr : mDefaultFldDefs.data();
}

void CElementDesc::SetDefaultFldDefs(CDefaultFldDefList List)
{
    if (!List.empty() && List.back().Ref.Name()[0])
        List.push_back(CDefaultFldDef{});
    mDefaultFldDefs = std::move(List);
}

std::unique_ptr<CFldMap> CElementDesc::CopyFldMap() const
{
    if (!mFldMap) {
        AssertFailed("theFldMapCopy", kSrc, __LINE__);
        return nullptr;
    }
    return std::make_unique<CFldMap>(*mFldMap);
}

void CElementDesc::SetGroupName(int Index, const char* Name)
{
    if (Index < 0 || Index >= MAXFLDLISTGROUPCOUNT) {
        AssertFailed("Index < MAXFLDLISTGROUPCOUNT", kSrc, __LINE__);
        return;
    }
    if (!mGroupNames)
        mGroupNames = std::make_unique<std::array<std::string, MAXFLDLISTGROUPCOUNT>>();
    (*mGroupNames)[size_t(Index)] = std::string(" [ ") + (Name ? Name : "") + " ]";
}

const char* CElementDesc::GroupName(int Index) const
{
    if (!mGroupNames || Index < 0 || Index >= MAXFLDLISTGROUPCOUNT)
        return "";
    return (*mGroupNames)[size_t(Index)].c_str();
}

int CElementMngr::HasDesc(int i) const
{
    if (i < 0 || i >= mCount) {
        InternalError("i >= 0 && i < mCount", i, kSrc, __LINE__);
        return 0;
    }
    return mDescs[size_t(i)] ? 1 : 0;
}

CElementDesc* CElementMngr::Get(int i)
{
    if (i < 0 || i >= mCount) {
        InternalError("i >= 0 && i < mCount", i, kSrc, __LINE__);
        return &FallbackDesc();
    }
    if (!mDescs[size_t(i)]) {
        InternalError("mDescs[i]", i, kSrc, __LINE__);
        return &FallbackDesc();
    }
    return mDescs[size_t(i)].get();
}

int CElementMngr::Add(int Pos, std::unique_ptr<CElementDesc> Desc)
{
    if (Pos == -1)
        Pos = mCount;
    if (Pos != mCount) {
        AssertFailed("Pos == mCount", kSrc, __LINE__);
        return 0;
    }
    if (mCount >= MAXELEMENTDESCS) {
        AssertFailed("mCount < MAXMNGROBJCTS", kSrc, __LINE__);
        return 0;
    }
    if (!Desc) {
        AssertFailed("Desc", kSrc, __LINE__);
        return 0;
    }
    mDescs[size_t(Pos)] = std::move(Desc);
    ++mCount;
    return 0;
}

CElementDesc* GetElementDesc(int Typ)
{
    if (!gElementMngr || !gElementMngr->HasDesc(Typ)) {
        InternalError("gElementMngr->HasDesc(i)", Typ, kSrc, __LINE__);
        return &FallbackDesc();
    }
    return gElementMngr->Get(Typ);
}

uint16_t GetMngrIndex(const char* IDTag)
{
    if (!IDTag || !*IDTag || !gElementMngr)
        return 0;
    for (int t = 1; t <= gElementMngr->Count(); ++t)
        if (gElementMngr->HasDesc(t) && std::strcmp(gElementMngr->Get(t)->IDTag(), IDTag) == 0)
            return uint16_t(t);
    if (!IsBlankStr(IDTag))
        TraceMsg(0, "GetMngrIndex: ZOLVEX Objekt Typ \"%s\" nicht gefunden\n", IDTag);
    return 0;
}
