// The growable link-number entries of the nodes and the connection list
// over them.
#include "SOURCE/netmodel/KnoConList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr const char* kSrcGrow = "KYXARRGW";
constexpr const char* kSrc = "KYXKLINK";
constexpr int kTxtBuilding = 2341;

CKyxObjArr* Mngr(int16_t typ)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(uint16_t(typ));
}

// 1 when more than one type of the network has nodes.
bool SeveralNodeTypes()
{
    if (!gElementMngr)
        return false;
    int nodeTypes = 0;
    for (int i = 1; i <= gElementMngr->Count(); ++i) {
        const CElementDesc* desc = gElementMngr->HasDesc(i) ? gElementMngr->Get(i) : nullptr;
        if (desc && desc->TypeCode() == KNOOBJ)
            ++nodeTypes;
    }
    return nodeTypes > 1;
}

} // namespace

int32_t CGrowArr::Count() const
{
    const int32_t* keys = Keys();
    if (!keys)
        return 0;
    const int32_t cap = Capacity();
    int32_t n = 0;
    while (n < cap && keys[n] != 0)
        ++n;
    return n;
}

int32_t CGrowArr::Get(int32_t i) const
{
    return i >= 0 && i < Count() ? Keys()[i] : 0;
}

bool CGrowArr::Grow(int64_t newCount)
{
    if (newCount > INT32_MAX) {
        ReportInternalError("mData[1] == newCount", int32_t(newCount & 0x7fffffff), "Datatype too small", kSrcGrow,
                            __LINE__);
        return false;
    }
    auto* block = new (std::nothrow) int32_t[size_t(newCount)]();
    if (!block) {
        AssertFailed("p", kSrcGrow, __LINE__);
        return false;
    }
    const int32_t n = Count();
    std::copy(Keys(), Keys() + n, block);
    delete[] mOutside;
    mOutside = block;
    mData[0] = -1;
    mData[1] = int32_t(newCount);
    mData[2] = 0;
    mData[3] = 0;
    return true;
}

int32_t CGrowArr::Add(int32_t key)
{
    if (key <= 0)
        return 0;
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i)
        if (Keys()[i] == key)
            return i + 1;
    if (n + 2 > Capacity() && !Grow(int64_t(n) + kGrowStep))
        return 0;
    int32_t* keys = Keys();
    keys[n] = key;
    keys[n + 1] = 0;
    return n + 1;
}

int CGrowArr::Remove(int32_t key)
{
    const int32_t n = Count();
    int32_t* keys = Keys();
    for (int32_t i = 0; i < n; ++i) {
        if (keys[i] != key)
            continue;
        std::copy(keys + i + 1, keys + n + 1, keys + i);
        return 1;
    }
    return 0;
}

void CGrowArr::Free()
{
    delete[] mOutside;
    mOutside = nullptr;
    std::fill(mData, mData + kInline, 0);
}

CKnoConList::CKnoConList(int16_t knoMngr, int16_t strMngr) : mKnoMngr(knoMngr), mStrMngr(strMngr)
{
    ConListCheckMixedNodes();
}

CKnoConList::~CKnoConList()
{
    ClearConList();
}

void CKnoConList::ConListCheckMixedNodes()
{
    mMixed = 0;
    if (!SeveralNodeTypes())
        return;
    if (mKnoMngr != KNOMNGR && mKnoMngr != HKNOMNGR) {
        mMixed = 1;
        return;
    }
    const CElementDesc* desc = gElementMngr->HasDesc(mStrMngr) ? gElementMngr->Get(mStrMngr) : nullptr;
    const int parent = desc ? desc->GetParentMngr(KNOOBJ, 1) : 0;
    mMixed = parent != mKnoMngr ? 1 : 0;
}

int CKnoConList::AllocConList(int32_t count, int16_t knoMngr, int16_t strMngr)
{
    if (mConList) {
        AssertFailed("! mConList", kSrc, __LINE__);
        return 0;
    }
    mKnoMngr = knoMngr;
    mStrMngr = strMngr;
    ConListCheckMixedNodes();
    void* data = nullptr;
    if (count < 0 || !FarAlloc(data, mConListHandle, (int64_t(count) + 1) * int64_t(sizeof(CGrowArr))))
        return 0;
    std::memset(data, 0, (size_t(count) + 1) * sizeof(CGrowArr));
    mConList = static_cast<CGrowArr*>(data);
    mCount = count;
    return 1;
}

int CKnoConList::BuildConList(int16_t knoMngr, int16_t strMngr)
{
    CKyxObjArr* nodes = Mngr(knoMngr);
    CKyxObjArr* links = Mngr(strMngr);
    if (!nodes || !links || !AllocConList(nodes->Count(), knoMngr, strMngr))
        return -1;
    StatusBarTextIdKeep(kTxtBuilding);
    CObjPtr<> ptr;
    ptr.Init(links, 0);
    for (; ptr.mArrNo <= ptr.mCount; ptr.Next())
        AddStrObj(ptr.Obj(), ptr.mArrNo);
    StatusBarDefault();
    return 0;
}

void CKnoConList::ClearConList()
{
    if (!mConList)
        return;
    for (int32_t i = 0; i <= mCount; ++i)
        mConList[i].Free();
    void* data = mConList;
    FarFree(data, mConListHandle);
    mConList = nullptr;
    mCount = 0;
}

CGrowArr* CKnoConList::Entry(int32_t nodeNo)
{
    CKyxObjArr* nodes = Mngr(mKnoMngr);
    if (nodeNo < 0 || (nodes && nodeNo > nodes->Count())) {
        AssertFailed("No <= gNetzMngr->Obj(mKnoMngr)->Count()", kSrc, __LINE__);
        return &mConList[0];
    }
    return nodeNo <= mCount ? &mConList[nodeNo] : &mConList[0];
}

int32_t CKnoConList::ConCount(int32_t nodeNo)
{
    return mConList ? Entry(nodeNo)->Count() : 0;
}

CCoreGraficObj* CKnoConList::ConListGetObj(int32_t nodeNo, int32_t ndx)
{
    if (!mConList)
        return nullptr;
    const int32_t key = Entry(nodeNo)->Get(ndx);
    return key > 0 ? GetStrObj(key) : nullptr;
}

bool CKnoConList::Cover(int32_t maxNo)
{
    if (maxNo <= mCount)
        return true;
    void* data = mConList;
    if (!FarReAlloc(data, mConListHandle, (int64_t(maxNo) + 1) * int64_t(sizeof(CGrowArr))))
        return false;
    mConList = static_cast<CGrowArr*>(data);
    std::memset(static_cast<void*>(mConList + mCount + 1), 0, size_t(maxNo - mCount) * sizeof(CGrowArr));
    mCount = maxNo;
    return true;
}

int CKnoConList::AddStr(int32_t startNo, int32_t endNo, int32_t linkNo)
{
    if (!mConList || startNo < 0 || endNo < 0)
        return 0;
    if (!Cover(std::max(startNo, endNo)))
        return 0;
    if (startNo > 0)
        mConList[startNo].Add(linkNo);
    if (endNo > 0)
        mConList[endNo].Add(linkNo);
    return 1;
}

int CKnoConList::RemoveStr(int32_t startNo, int32_t endNo, int32_t linkNo)
{
    if (!mConList)
        return 0;
    if (startNo > 0 && startNo <= mCount)
        mConList[startNo].Remove(linkNo);
    if (endNo > 0 && endNo <= mCount)
        mConList[endNo].Remove(linkNo);
    return 1;
}

bool CKnoConList::EndsOf(CCoreGraficObj* link, int32_t& startNo, int32_t& endNo) const
{
    auto* str = dynamic_cast<CStrObj*>(link);
    if (!str || str->IsDeleted())
        return false;
    if (!mMixed) {
        startNo = str->mStart.mKnoNo;
        endNo = str->mEnd.mKnoNo;
        return true;
    }
    const auto noHere = [this](CCoreGraficObj* node) {
        return node && node->MngrIndex() == mKnoMngr ? node->ArrNo() : 0;
    };
    startNo = noHere(str->StartKno());
    endNo = noHere(str->EndKno());
    return true;
}

int CKnoConList::AddStrObj(CCoreGraficObj* link, int32_t linkNo)
{
    int32_t s = 0;
    int32_t e = 0;
    return EndsOf(link, s, e) ? AddStr(s, e, linkNo) : 0;
}

int CKnoConList::RemoveStrObj(CCoreGraficObj* link, int32_t linkNo)
{
    int32_t s = 0;
    int32_t e = 0;
    return EndsOf(link, s, e) ? RemoveStr(s, e, linkNo) : 0;
}

CCoreGraficObj* CKnoConList::GetStrObj(int32_t linkNo)
{
    CKyxObjArr* links = Mngr(mStrMngr);
    if (!links || linkNo < 1 || linkNo > links->Count())
        return nullptr;
    return links->GetObj(linkNo);
}

int CKnoConList::NextCon(int32_t nodeNo, int32_t& otherNode, CCoreGraficObj*& link, int32_t& pos)
{
    if (!mConList) {
        AssertFailed("mConList", kSrc, __LINE__);
        return 0;
    }
    const CGrowArr* entry = Entry(nodeNo);
    for (const int32_t n = entry->Count(); pos < n; ++pos) {
        CCoreGraficObj* candidate = GetStrObj(entry->Get(pos));
        int32_t s = 0;
        int32_t e = 0;
        if (!EndsOf(candidate, s, e))
            continue;
        if (s == nodeNo && e != 0) {
            otherNode = e;
        } else if (e == nodeNo && s != 0) {
            otherNode = s;
        } else {
            continue;
        }
        link = candidate;
        return 1;
    }
    return 0;
}

CCoreGraficObj* CKnoConList::FindStrBetween(int32_t nodeA, int32_t nodeB)
{
    if (mConList) {
        int32_t other = 0;
        CCoreGraficObj* link = nullptr;
        for (int32_t pos = 0; NextCon(nodeA, other, link, pos); ++pos)
            if (other == nodeB)
                return link;
    }
    CKyxObjArr* nodes = Mngr(mKnoMngr);
    CKyxObjArr* first = Mngr(KNOMNGR);
    CKyxObjArr* pipes = Mngr(mStrMngr);
    if (!nodes || !first || nodeA < 1 || nodeB < 1 || nodeA > nodes->Count() || nodeB > nodes->Count())
        return nullptr;
    auto* a = dynamic_cast<CKyxDrawObj*>(nodes->GetObj(nodeA));
    auto* b = dynamic_cast<CKyxDrawObj*>(nodes->GetObj(nodeB));
    const int32_t total = gNetzMngr->StrCount(first);
    for (int32_t i = (pipes ? pipes->Count() : 0) + 1; i <= total; ++i) {
        auto* link = dynamic_cast<CKyxDrawObj*>(gNetzMngr->GetStr(first, i));
        if (link && !link->IsDeleted() && link->IsChildOf(a) && link->IsChildOf(b))
            return link;
    }
    return nullptr;
}
