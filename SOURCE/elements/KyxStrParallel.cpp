// Parallel links: the links that join the same two nodes are numbered
// 0, 1, 2 ... in the order in which the network enumerates them, so that
// they can be drawn side by side.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int16_t kPipeCode = 1002;
constexpr int16_t kPumpCode = 1003;
constexpr int16_t kValveCode = 1004;
constexpr int16_t kRegulatorCode = 1007;

// The candidate links in the network's enumeration of the links at the
// node manager. With the global connection list the links of its link
// manager come from the start node's entry; the other link managers
// follow in enumeration order.
std::vector<CCoreGraficObj*> Candidates(const CKnoLink& start)
{
    std::vector<CCoreGraficObj*> out;
    CKyxObjArr* nodes = start.KnoMngr();
    if (!gNetzMngr || !nodes)
        return out;
    const int32_t n = gNetzMngr->StrCount(nodes);
    if (n <= 0)
        return out;
    CKyxObjArr* listed = gKnoConList.IsBuilt() && gKnoConList.mKnoMngr == nodes->MngrIndex() && !gKnoConList.mMixed &&
                                 start.mKnoNo > 0 && gKnoConList.mStrMngr > 0 &&
                                 gKnoConList.mStrMngr <= gNetzMngr->mMaxObj
                             ? gNetzMngr->Obj(uint16_t(gKnoConList.mStrMngr))
                             : nullptr;
    // The list stands in for the first link manager of the enumeration only.
    if (listed && listed->Count() > 0 && gNetzMngr->GetStr(nodes, 1)->Manager() != listed)
        listed = nullptr;
    if (!listed) {
        for (int32_t j = 1; j <= n; ++j)
            out.push_back(gNetzMngr->GetStr(nodes, j));
        return out;
    }
    const int32_t i = gKnoConList.ConCount(start.mKnoNo);
    const int32_t own = listed->Count();
    for (int32_t j = 0; j < i; ++j)
        if (CCoreGraficObj* obj = gKnoConList.ConListGetObj(start.mKnoNo, j))
            out.push_back(obj);
    for (int32_t j = own + 1; j <= n; ++j)
        out.push_back(gNetzMngr->GetStr(nodes, j));
    return out;
}

// Gives a renumbered link its new number on screen and in its record.
void Renumber(CStrObj* link, int k)
{
    link->Draw(1, 0);
    link->SetParallelNo(k);
    CKyxObjArr* mngr = link->Manager();
    if (mngr && mngr->mFldMap && link->GoToRec() == 0 &&
        link->DB()->CheckFldRef((*mngr->mFldMap)[CFldMap::kParallel]) > 0)
        link->SetInt((*mngr->mFldMap)[CFldMap::kParallel], k);
    ResetStrPartCache();
    if (link->FlushRec() < 0)
        TraceMsg(0, "%s %d: parallel number %d not written\n", link->TypeName(), int(link->ArrNo()), k);
    link->Draw(0, 0);
}

void SetFlag(int* flag)
{
    if (flag)
        *flag = 1;
}

} // namespace

int CStrObj::CountParallel(int renumber, int* hasPipe, int* hasValve, int* hasPump, int* hasRegulator, short mngr,
                           int* mngrCount)
{
    CCoreGraficObj* startObj = StartKno();
    CCoreGraficObj* endObj = EndKno();
    auto* start = dynamic_cast<CKyxDrawObj*>(startObj);
    auto* end = dynamic_cast<CKyxDrawObj*>(endObj);
    if (!start || !end || !mStart.IsLinked() || !mEnd.IsLinked())
        return 0;
    int k = 0;
    for (CCoreGraficObj* obj : Candidates(mStart)) {
        auto* link = dynamic_cast<CStrObj*>(obj);
        if (!link || link == this || link->IsDeleted() || !link->IsChildOf(start) || !link->IsChildOf(end))
            continue;
        const int16_t code = link->Typ();
        if (renumber && link->ParallelNo() != k &&
            (link->HasKnis() || code == kValveCode || code == kPumpCode))
            Renumber(link, k);
        ++k;
        if (code == kPipeCode)
            SetFlag(hasPipe);
        else if (code == kPumpCode)
            SetFlag(hasPump);
        else if (code == kValveCode)
            SetFlag(hasValve);
        else if (code == kRegulatorCode)
            SetFlag(hasRegulator);
        if (mngrCount && link->MngrIndex() == mngr)
            ++*mngrCount;
    }
    return k;
}

void CStrObj::RecalcParallel()
{
    const int k = CountParallel(1, nullptr, nullptr, nullptr, nullptr, 0, nullptr);
    SetParallelNo(k);
    CKyxObjArr* mngr = Manager();
    if (mngr && mngr->mFldMap && HasDB() && DB()->HasFile() && GoToRec() == 0 &&
        DB()->CheckFldRef((*mngr->mFldMap)[CFldMap::kParallel]) > 0)
        SetInt((*mngr->mFldMap)[CFldMap::kParallel], k);
    ResetStrPartCache();
    if (HasDB() && DB()->HasFile() && FlushRec() < 0)
        TraceMsg(0, "%s %d: parallel number %d not written\n", TypeName(), int(ArrNo()), k);
}
