// The network's connection list with its shortcut, and the walk over the
// links at a node.
#include "SOURCE/netmodel/KnoConList.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"

CKnoConList gKnoConList;
CGrowArr* gConList = nullptr;

namespace {

// Keeps the shortcut equal to the list's entries; passes result on.
template <class T>
T Refreshed(T result)
{
    gConList = gKnoConList.mConList;
    return result;
}

} // namespace

int BuildGlobalConList(int16_t knoMngr, int16_t strMngr)
{
    gKnoConList.ClearConList();
    return Refreshed(gKnoConList.BuildConList(knoMngr, strMngr));
}

void ClearGlobalConList()
{
    gKnoConList.ClearConList();
    gConList = nullptr;
}

int AllocGlobalConList(int32_t count)
{
    return Refreshed(gKnoConList.AllocConList(count, 1, 2));
}

int AddStrToGlobalConList(int32_t startNo, int32_t endNo, int32_t linkNo)
{
    return Refreshed(gKnoConList.AddStr(startNo, endNo, linkNo));
}

int AddObjToGlobalConList(CCoreGraficObj* link, int32_t linkNo)
{
    return Refreshed(gKnoConList.AddStrObj(link, linkNo));
}

int RemoveStrFromGlobalConList(CCoreGraficObj* link, int32_t linkNo)
{
    return Refreshed(gKnoConList.RemoveStrObj(link, linkNo));
}

int RemoveStrGlobal(int32_t startNo, int32_t endNo, int32_t linkNo)
{
    return Refreshed(gKnoConList.RemoveStr(startNo, endNo, linkNo));
}

CCoreGraficObj* GetConListLinkObj(int32_t linkNo)
{
    return gKnoConList.GetStrObj(linkNo);
}

int32_t GlobalConCount(int32_t nodeNo)
{
    return gKnoConList.ConCount(nodeNo);
}

int NextConGlobal(int32_t nodeNo, int32_t& otherNode, CCoreGraficObj*& link, int32_t& pos)
{
    return gKnoConList.NextCon(nodeNo, otherNode, link, pos);
}

CCoreGraficObj* FindStrBetweenGlobal(int32_t nodeA, int32_t nodeB)
{
    return gKnoConList.FindStrBetween(nodeA, nodeB);
}

int IsGlobalConList(int16_t knoMngr, int16_t strMngr)
{
    return gKnoConList.IsBuilt() && gKnoConList.mKnoMngr == knoMngr && gKnoConList.mStrMngr == strMngr ? 1 : 0;
}

CKnoConIter::CKnoConIter(CCoreGraficObj* node) : mKno(node)
{
    CKyxObjArr* nodes = node ? node->Manager() : nullptr;
    if (!nodes || !gNetzMngr)
        return;
    const int16_t knoMngr = int16_t(nodes->MngrIndex());
    mStrMngr = knoMngr == HKNOMNGR ? HLEIMNGR : LEIMNGR;
    mStrCount = gNetzMngr->StrCount(nodes);
    if (mStrCount < 0)
        mStrCount = 0;
    mUseList = IsGlobalConList(knoMngr, int16_t(mStrMngr)) != 0;
    if (mUseList && mStrMngr <= gNetzMngr->mMaxObj)
        mStrNo = gNetzMngr->Obj(mStrMngr)->Count() + 1;
    Next();
}

CCoreGraficObj* CKnoConIter::Next()
{
    mStr = nullptr;
    auto* node = dynamic_cast<CKyxDrawObj*>(mKno);
    if (!node)
        return nullptr;
    const auto belongs = [node](CCoreGraficObj* obj) {
        auto* link = dynamic_cast<CKyxDrawObj*>(obj);
        return link && !link->IsDeleted() && link->IsChildOf(node);
    };
    if (mUseList) {
        while (mListPos < gKnoConList.ConCount(node->ArrNo())) {
            CCoreGraficObj* link = gKnoConList.ConListGetObj(node->ArrNo(), mListPos++);
            if (belongs(link))
                return mStr = link;
        }
    }
    while (mStrNo <= mStrCount) {
        CCoreGraficObj* link = gNetzMngr->GetStr(node->Manager(), mStrNo++);
        if (belongs(link))
            return mStr = link;
    }
    return nullptr;
}
