// The calc-object table, the solver numbering and the node marks.
#include "SOURCE/calcctl/CalcObjTable.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr const char* kSrc = "KYXZCALC";

template <class F>
void ForActiveRows(int Kind, F&& f)
{
    for (const CCalcObjRow* r = kCalcObjTable; r->Kind != 0; ++r)
        if (r->Kind == Kind && IsCalcRowActive(*r))
            if (!f(*r))
                return;
}

CKyxObjArr* Mngr(uint16_t m)
{
    if (!gNetzMngr || m == 0 || m > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(m);
}

} // namespace

const CCalcObjRow kCalcObjTable[] = {
    {CALCOBJ_NODE, KNOMNGR, CALCGRP_NODES, 0, 0},
    {CALCOBJ_NODE, PIPECONMNGR, CALCGRP_NODES, 0, CALCOBJF_HOUSE},
    {CALCOBJ_NODE, HKNOMNGR, CALCGRP_NODES, 0, CALCOBJF_HOUSE},
    {CALCOBJ_NODE, METERMNGR, CALCGRP_NODES, 0, CALCOBJF_HOUSE},
    {CALCOBJ_NODE, HAUMNGR, CALCGRP_NODES, 0, CALCOBJF_HOUSE},
    {CALCOBJ_LINK, LEIMNGR, CALCGRP_PIPES, 0, 0},
    {CALCOBJ_LINK, HEATGENERATORMNGR, CALCGRP_PIPES, 0, 0},
    {CALCOBJ_LINK, WAEMNGR, CALCGRP_PIPES, 0, 0},
    {CALCOBJ_LINK, CONDENSREMOVERMNGR, CALCGRP_PIPES, 0, 0},
    {CALCOBJ_LINK, HLEIMNGR, CALCGRP_PIPES, 0, CALCOBJF_HOUSE},
    {CALCOBJ_LINK, PIPECONMNGR, CALCGRP_PIPES, 0, CALCOBJF_HOUSE | CALCOBJF_MAPPED},
    {CALCOBJ_LINK, LEIMNGR, CALCGRP_PIPES, 0, CALCOBJF_HOUSE | CALCOBJF_MAPPED},
    {CALCOBJ_LINK, VENMNGR, CALCGRP_VALVES, 0, 0},
    {CALCOBJ_LINK, REGKLAPMNGR, CALCGRP_VALVES, 0, 0},
    {CALCOBJ_LINK, PUMMNGR, CALCGRP_PUMPS, 0, 0},
    {CALCOBJ_LINK, REGMNGR, CALCGRP_REGULATORS, 0, 0},
    {CALCOBJ_LINK, RUCKMNGR, CALCGRP_REGULATORS, 0, 0},
    {0, 0, 0, 0, 0},
};

int IsCalcRowActive(const CCalcObjRow& Row)
{
    return !(Row.Flags & CALCOBJF_HOUSE) || gCalcRunState.HouseAssign ? 1 : 0;
}

int32_t CalcMngrCount(uint16_t m)
{
    CKyxObjArr* mngr = Mngr(m);
    return mngr ? mngr->RecCount() : 0;
}

int CountCalcObjects(int Group)
{
    int n = 0;
    for (const CCalcObjRow* r = kCalcObjTable; r->Kind != 0; ++r)
        if (r->Group == Group && IsCalcRowActive(*r))
            n += CalcMngrCount(r->Mngr);
    return n;
}

int CalcGroupBase(int Group, uint16_t m, int Nth)
{
    int n = 0;
    int seen = 0;
    for (const CCalcObjRow* r = kCalcObjTable; r->Kind != 0; ++r) {
        if (r->Group != Group || !IsCalcRowActive(*r))
            continue;
        if (r->Mngr == m && seen++ == Nth)
            return n;
        n += CalcMngrCount(r->Mngr);
    }
    InternalError("Row of Mngr in Group", m, kSrc, __LINE__);
    return n;
}

int CalcKindBase(uint16_t m)
{
    CKyxObjArr* mngr = Mngr(m);
    const int kind = mngr && mngr->IsStrek() ? CALCOBJ_LINK : CALCOBJ_NODE;
    int n = 0;
    bool found = false;
    ForActiveRows(kind, [&](const CCalcObjRow& r) {
        if (r.Mngr == m) {
            found = true;
            return false;
        }
        n += CalcMngrCount(r.Mngr);
        return true;
    });
    if (!found)
        InternalError("Row of Mngr in Kind", m, kSrc, __LINE__);
    return n;
}

int CalcNodeIndex(uint16_t m, int32_t N)
{
    if (m == 0)
        return 0;
    int base = 0;
    for (const CCalcObjRow* r = kCalcObjTable; r->Kind != 0; ++r) {
        if (r->Kind != CALCOBJ_NODE)
            continue;
        if (r->Mngr == m)
            return N + base;
        base += CalcMngrCount(r->Mngr);
    }
    return 0;
}

int CalcNodeIndexOf(CCoreGraficObj* Obj)
{
    if (!Obj || Obj->MngrIndex() == 0 || Obj->ArrNo() == 0) {
        AssertFailed("theObj.ClientID()", kSrc, __LINE__);
        return -1;
    }
    return CalcNodeIndex(uint16_t(Obj->MngrIndex()), Obj->ArrNo());
}

const char* GetCalcObjName(int Kind, int32_t I, int16_t* MngrOut, int32_t* ObjNo)
{
    if (I < 1) {
        AssertFailed("No > 0", kSrc, __LINE__);
        return "xx";
    }
    const char* name = nullptr;
    bool anyRow = false;
    ForActiveRows(Kind, [&](const CCalcObjRow& r) {
        anyRow = true;
        const int32_t count = CalcMngrCount(r.Mngr);
        if (I <= count) {
            if (MngrOut)
                *MngrOut = int16_t(r.Mngr);
            if (ObjNo)
                *ObjNo = I;
            CKyxObjArr* mngr = Mngr(r.Mngr);
            name = mngr ? mngr->Name() : "";
            return false;
        }
        I -= count;
        return true;
    });
    if (name)
        return name;
    return anyRow ? "?#*6$??" : "";
}

const char* GetCalcObjNameEx(int Kind, int32_t I, int16_t* MngrOut, int32_t* ObjNo, const CCalcData* Cd)
{
    if (gCalcRunState.FireFlowMode != 0 && Cd && Kind == CALCOBJ_LINK && I >= 1 && I <= Cd->llei) {
        CKyxObjArr* mngr = Mngr(LEIMNGR);
        return mngr ? mngr->Name() : "";
    }
    return GetCalcObjName(Kind, I, MngrOut, ObjNo);
}

void SplitCombinedNo(int KeyTyp, int32_t No, int* Typ, int32_t* ObjNo)
{
    int typ = KeyTyp;
    int32_t no = No;
    if (KeyTyp == WAEMNGR) {
        const int32_t exchangers = CalcMngrCount(WAEMNGR);
        if (no > exchangers) {
            typ = CONDENSREMOVERMNGR;
            no -= exchangers;
        }
    }
    if (Typ)
        *Typ = typ;
    if (ObjNo)
        *ObjNo = no;
}

int64_t CalcGroupCacheBytes(int Group)
{
    int64_t bytes = 0;
    for (const CCalcObjRow* r = kCalcObjTable; r->Kind != 0; ++r) {
        if (r->Group != Group || !IsCalcRowActive(*r))
            continue;
        CKyxObjArr* mngr = Mngr(r->Mngr);
        if (mngr && mngr->HasOwnTableFile())
            bytes += mngr->DB()->CacheBytes();
    }
    return bytes;
}

void MarkCalcNodes()
{
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    if (!nodes)
        return;
    constexpr uint32_t kMarks = CALCMARK_CONNECTED | CALCMARK_REGULATOR | CALCMARK_RESERVOIR2P | CALCMARK_REGEND;
    for (int32_t i = 1; i <= nodes->Count(); ++i)
        nodes->GetObj(i)->mState &= ~kMarks;
    const auto mark = [](CCoreGraficObj* node, uint32_t bits) {
        if (node && node->ArrNo() > 0 && node->MngrIndex() == KNOMNGR)
            node->mState |= bits;
    };
    for (uint16_t m = 1; m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* mngr = gNetzMngr->Obj(m);
        if (!mngr || !mngr->IsStrek())
            continue;
        for (int32_t i = 1; i <= mngr->Count(); ++i) {
            auto* link = dynamic_cast<CStrObj*>(mngr->GetObj(i));
            if (!link)
                continue;
            CCoreGraficObj* start = link->mStart.IsLinked() ? link->mStart.KnoObj() : nullptr;
            CCoreGraficObj* end = link->mEnd.IsLinked() ? link->mEnd.KnoObj() : nullptr;
            if (m == REGMNGR) {
                mark(start, CALCMARK_REGULATOR);
                mark(end, CALCMARK_REGULATOR | CALCMARK_REGEND);
            } else {
                mark(start, CALCMARK_CONNECTED);
            }
            mark(end, CALCMARK_CONNECTED);
            if (m == RESERVOIR2PMNGR) {
                mark(start, CALCMARK_RESERVOIR2P);
                mark(end, CALCMARK_RESERVOIR2P);
            }
        }
    }
}
