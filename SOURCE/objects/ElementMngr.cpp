// The element manager: registering descriptors at their manager index,
// looking them up by index and by ID tag, the ID-tag texts, the updates of
// names and object sizes, and the unique short tags.
#include "SOURCE/objects/ElementMngr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/BmpPicture.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

CElementMngr* gElementMngr = nullptr;

namespace {

constexpr const char* kSrc = "KYXEMNGR";

// The descriptor handed out for a bad type: all fields zero.
CElementDesc& FallbackDesc()
{
    static CElementDesc desc;
    return desc;
}

} // namespace

CElementMngr::CElementMngr() = default;

CElementMngr::CElementMngr(AllElementTypes)
{
    BuildObjectTypes();
}

CElementMngr::~CElementMngr()
{
    if (gElementMngr == this)
        gElementMngr = nullptr;
}

int CElementMngr::HasDesc(int i) const
{
    if (i < 0 || i >= mCount) {
        InternalError("i >= 0 && i < mCount", i, kSrc, __LINE__);
        return 0;
    }
    return mDescs[size_t(i)] ? 1 : 0;
}

CElementDesc* CElementMngr::Get(int i) const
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
    // A full registry refuses the descriptor: slot 128 does not exist.
    if (mCount >= MAXMNGROBJCTS) {
        AssertFailed("mCount < MAXMNGROBJCTS", kSrc, __LINE__);
        return 0;
    }
    if (mDescs[size_t(Pos)]) {
        AssertFailed("mDescs[Pos] == NULL", kSrc, __LINE__);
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

uint16_t GetMngrIndex(const char* IDTag, int ShowMsg)
{
    if (!IDTag || !*IDTag)
        return 0;
    if (gElementMngr)
        for (int t = 1; t <= gElementMngr->Count(); ++t)
            if (gElementMngr->HasDesc(t) && std::strcmp(gElementMngr->Get(t)->IDTag(), IDTag) == 0)
                return uint16_t(t);
    if (ShowMsg)
        StatusBarPrintf(GetStr1(2684), IDTag);
    else
        TraceMsg(0, "GetMngrIndex: ZOLVEX Objekt Typ \"%s\" nicht gefunden\n", IDTag);
    return 0;
}

uint16_t GetMngrIndexWithMsg(const char* IDTag)
{
    return GetMngrIndex(IDTag, 1);
}

const char* MngrIDTag(int Typ)
{
    if (Typ == 0)
        return "";
    if (!gElementMngr || Typ < 1 || Typ > gElementMngr->Count() || !gElementMngr->HasDesc(Typ))
        return "???";
    return gElementMngr->Get(Typ)->IDTag();
}

char* CopyMngrIDTag(int Typ, char* Dst)
{
    std::strcpy(Dst, MngrIDTag(Typ));
    return Dst;
}

const char* GetElementListName(int Typ)
{
    return GetElementDesc(Typ)->Name();
}

void UpdateElementNames()
{
    if (!gElementMngr)
        return;
    for (int t = 1; t <= gElementMngr->Count(); ++t)
        if (gElementMngr->HasDesc(t))
            gElementMngr->Get(t)->UpdateNames();
}

void UpdateObjSizes()
{
    if (!gElementMngr)
        return;
    for (int t = 0; t <= gElementMngr->Count(); ++t)
        if (gElementMngr->HasDesc(t))
            gElementMngr->Get(t)->UpdateObjSize();
}

void MakeShortTagsUnique()
{
    if (!gElementMngr)
        return;
    const int count = gElementMngr->Count();
    std::set<std::string> used;
    for (int t = 1; t <= count; ++t)
        if (gElementMngr->HasDesc(t) && !IsBlankStr(gElementMngr->Get(t)->ShortTag()))
            used.insert(gElementMngr->Get(t)->ShortTag());
    for (int t = 1; t <= count; ++t) {
        if (!gElementMngr->HasDesc(t))
            continue;
        CElementDesc* desc = gElementMngr->Get(t);
        if (!IsBlankStr(desc->ShortTag()) || IsBlankStr(desc->IDTag()))
            continue;
        char tag[4] = {};
        StrCopyN(tag, desc->IDTag(), sizeof tag);
        while (used.count(tag)) {
            if (tag[2] == '9') {
                // Every candidate up to '9' is taken: keep the last one.
                AssertFailed("Tag[2] != '9'", kSrc, __LINE__);
                break;
            }
            // A letter (or a tag of two characters) goes on with '1', a digit counts up.
            tag[2] = tag[2] >= 'A' || tag[2] == 0 ? '1' : char(tag[2] + 1);
        }
        desc->SetShortTag(tag);
        used.insert(tag);
    }
}
