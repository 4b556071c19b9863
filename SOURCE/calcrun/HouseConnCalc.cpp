// House-connection calculation: pipes cut at their connections, house
// pipes between their end objects, heights and flow flags.
#include "SOURCE/calcrun/HouseConnCalc.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/tables/CFldRef.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kSrc = "KYXHACALC";

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr && m >= 1 && m <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(m) : nullptr;
}

template <class T>
T* ObjOf(uint16_t m, int32_t n)
{
    CKyxObjArr* mngr = Mngr(m);
    return mngr && n >= 1 && n <= mngr->Count() ? dynamic_cast<T*>(mngr->GetObj(n)) : nullptr;
}

int32_t CountOf(uint16_t m)
{
    CKyxObjArr* mngr = Mngr(m);
    return mngr ? mngr->Count() : 0;
}

bool LinkOk(const CCalcData& Cd, int64_t L)
{
    return L >= 0 && L < Cd.lmax;
}

bool NodeOk(const CCalcData& Cd, int64_t N)
{
    return N >= 0 && N < Cd.nkmax;
}

int BadIndex(const char* What, int64_t Index)
{
    InternalError(What, int32_t(Index), kSrc, __LINE__);
    return -1;
}

// The fire-flow reserve lies behind the pipe manager's own links: the
// sections after it move by its size.
int32_t AfterPipeReserve()
{
    return gCalcRunState.FireFlowMode != 0 ? 2 * gCalcRunState.HydReserve : 0;
}

CHConObj* NextCon(CHConObj* Con)
{
    return dynamic_cast<CHConObj*>(Con->Next());
}

CHConObj* FirstCon(CLeiObj* Pipe)
{
    return dynamic_cast<CHConObj*>(Pipe->GetFirstDepObj(1035));
}

void SetClosed(CCalcData& Cd, int32_t L, bool Closed)
{
    Cd.sni[L] = int16_t(Closed ? (Cd.sni[L] | kLinkClosed) : (Cd.sni[L] & ~kLinkClosed));
}

// The length of a piece between two places (percent) of a pipe whose
// solver length is Len: never below 1.
float PieceLength(float From, float To, float Len)
{
    return std::max(1.0f, (To - From) * 0.01f * Len);
}

// One connection's piece, from its node to the next connection's node or
// to the pipe's end.
int SetupConLink(CCalcData& Cd, CHConObj& Con, int32_t Base, int32_t NodeBase)
{
    const int32_t a = Con.ArrNo();
    const int64_t L = int64_t(Base) + a - 1;
    if (!LinkOk(Cd, L))
        return BadIndex("FirstPipeConLinkNo + a - 1 < lmax", L);
    auto* pipe = dynamic_cast<CLeiObj*>(Con.Lei());
    const int32_t old = Con.LeiNo() - 1;
    if (Con.IsInactive() || Con.LeiNo() == 0 || !pipe) {
        SetClosed(Cd, int32_t(L), true);
        return 0;
    }
    if (CopyLinkData(Cd, int32_t(L), old) != 0)
        return -1;
    CHConObj* next = NextCon(&Con);
    const float e = next ? next->StrPos() : 100.0f;
    Cd.rol[L] = PieceLength(Con.StrPos(), e, Cd.rol[old]);
    Cd.knoa[L] = NodeBase + a;
    if (next)
        Cd.knob[L] = NodeBase + next->ArrNo();
    if (!NodeOk(Cd, int64_t(Cd.knoa[L]) - 1) || !NodeOk(Cd, int64_t(Cd.knob[L]) - 1))
        return BadIndex("knoa, knob <= kmax", L);
    SetClosed(Cd, int32_t(L), IsPipeShutBetween(pipe, Con.StrPos(), e) != 0);
    return 0;
}

// A pipe's first piece, from its start node to its first connection; the
// pipe's own link is closed. A pipe without connections closes the piece.
int SetupFirstPiece(CCalcData& Cd, CLeiObj& Pipe, int32_t Base, int32_t NodeBase)
{
    const int32_t a = Pipe.ArrNo();
    const int64_t P = int64_t(Base) + a - 1;
    if (!LinkOk(Cd, P) || !LinkOk(Cd, a - 1))
        return BadIndex("FirstPipeSegLinkNo + a - 1 < lmax", P);
    CHConObj* first = FirstCon(&Pipe);
    if (!first) {
        SetClosed(Cd, int32_t(P), true);
        return 0;
    }
    if (CopyLinkData(Cd, int32_t(P), a - 1) != 0)
        return -1;
    Cd.rol[P] = PieceLength(0, first->StrPos(), Cd.rol[a - 1]);
    Cd.knob[P] = NodeBase + first->ArrNo();
    if (!NodeOk(Cd, int64_t(Cd.knob[P]) - 1))
        return BadIndex("knob <= kmax", P);
    SetClosed(Cd, a - 1, true);
    SetClosed(Cd, int32_t(P), IsPipeShutBetween(&Pipe, 0, first->StrPos()) != 0);
    return 0;
}

// Element size of an entry's cache type (1 logical, 2 16-bit, 3 32-bit,
// 4 float, 5 double).
size_t CacheElemSize(int Typ)
{
    switch (Typ) {
    case 2:
        return 2;
    case 5:
        return 8;
    default:
        return 4;
    }
}

template <class T>
void CopyEntry(T* Arr, int32_t To, int32_t From)
{
    if (Arr)
        Arr[To] = Arr[From];
}

// The pipe entries of the automatically calculated fields are per link too.
void CopyAutoCalcLinkData(CCalcData& Cd, int32_t To, int32_t From)
{
    for (const CAutoCalcFld& e : gAutoCalcFlds.mData) {
        if (!e.mUsed || e.mTyp != LEIMNGR || (e.mFlags & AUTOCALCF_DERIVED))
            continue;
        for (CAutoCalcBinding& slot : Cd.acfld) {
            if (slot.mName != e.mFld.Name() || !slot.mArr || std::max(To, From) >= slot.mCount)
                continue;
            const size_t size = CacheElemSize(e.mCacheTyp);
            char* arr = static_cast<char*>(slot.mArr);
            std::memmove(arr + size * size_t(To), arr + size * size_t(From), size);
        }
    }
}

// Height carried along one end of a house pipe: the end at I takes the
// height of the end at J when it is a meter or a house without height.
bool CarryHeight(CCalcData& Cd, CCoreGraficObj* End, int32_t I, int32_t J)
{
    if (!End || (End->MngrIndex() != METERMNGR && End->MngrIndex() != HAUMNGR))
        return false;
    if (Cd.gh[I] != 0 || Cd.gh[J] == 0)
        return false;
    Cd.gh[I] = Cd.gh[J];
    return true;
}

// One pass over the house pipes; the number of heights it set, or -1.
int HeightPass(CCalcData& Cd)
{
    int changes = 0;
    const int32_t count = CountOf(HLEIMNGR);
    for (int32_t k = 1; k <= count; ++k) {
        auto* pipe = ObjOf<CStrObj>(HLEIMNGR, k);
        if (!pipe) {
            AssertFailed("theLei", kSrc, __LINE__);
            return -1;
        }
        CCoreGraficObj* start = pipe->StartKno();
        CCoreGraficObj* end = pipe->EndKno();
        if (!start || !end)
            continue;
        const int32_t i = CalcNodeIndexOf(start) - 1;
        const int32_t j = CalcNodeIndexOf(end) - 1;
        if (!NodeOk(Cd, i) || !NodeOk(Cd, j))
            continue;
        const bool changed = CarryHeight(Cd, start, i, j) || CarryHeight(Cd, end, j, i);
        if (changed) {
            pipe->mState |= kHousePipeHeightMark;
            ++changes;
        }
    }
    return changes;
}

} // namespace

int32_t FirstPipeConNodeNo()
{
    return CalcGroupBase(CALCGRP_NODES, PIPECONMNGR, 0);
}

int32_t FirstPipeSegLinkNo()
{
    return CalcGroupBase(CALCGRP_PIPES, LEIMNGR, 1) + AfterPipeReserve();
}

int32_t FirstPipeConLinkNo()
{
    return CalcGroupBase(CALCGRP_PIPES, PIPECONMNGR, 0) + AfterPipeReserve();
}

int32_t FirstHousePipeLinkNo()
{
    return CalcGroupBase(CALCGRP_PIPES, HLEIMNGR, 0) + AfterPipeReserve();
}

int SetHousePipeNodes(CCalcData& Cd)
{
    const int32_t base = FirstHousePipeLinkNo();
    const int32_t count = CountOf(HLEIMNGR);
    for (int32_t k = 1; k <= count; ++k) {
        auto* pipe = ObjOf<CStrObj>(HLEIMNGR, k);
        if (!pipe) {
            AssertFailed("theLei", kSrc, __LINE__);
            return -1;
        }
        const int64_t L = int64_t(base) + k - 1;
        if (!LinkOk(Cd, L))
            return BadIndex("FirstHousePipeLinkNo + k - 1 < lmax", L);
        CCoreGraficObj* start = pipe->StartKno();
        CCoreGraficObj* end = pipe->EndKno();
        const int32_t a = start ? CalcNodeIndexOf(start) : 0;
        const int32_t b = end ? CalcNodeIndexOf(end) : 0;
        if (!NodeOk(Cd, int64_t(a) - 1) || !NodeOk(Cd, int64_t(b) - 1))
            return BadIndex("house pipe end <= kmax", k);
        Cd.knoa[L] = a;
        Cd.knob[L] = b;
    }
    return 0;
}

int SetupHouseConnLinks(CCalcData& Cd)
{
    const int32_t nodeBase = FirstPipeConNodeNo();
    const int32_t conBase = FirstPipeConLinkNo();
    for (int32_t a = 1; a <= CountOf(PIPECONMNGR); ++a) {
        CHConObj* con = ObjOf<CHConObj>(PIPECONMNGR, a);
        if (!con)
            return BadIndex("theCon", a);
        if (SetupConLink(Cd, *con, conBase, nodeBase) != 0)
            return -1;
    }
    const int32_t segBase = FirstPipeSegLinkNo();
    for (int32_t a = 1; a <= CountOf(LEIMNGR); ++a) {
        CLeiObj* pipe = ObjOf<CLeiObj>(LEIMNGR, a);
        if (!pipe) {
            AssertFailed("theLei", kSrc, __LINE__);
            return -1;
        }
        if (SetupFirstPiece(Cd, *pipe, segBase, nodeBase) != 0)
            return -1;
    }
    return 0;
}

int PrepareHouseNodeHeights(CCalcData& Cd)
{
    static CFldRef sCalcGeoH("CALCGEOH", 0);
    const int32_t base = FirstPipeConNodeNo();
    for (int32_t a = 1; a <= CountOf(PIPECONMNGR); ++a) {
        CHConObj* con = ObjOf<CHConObj>(PIPECONMNGR, a);
        const int64_t b = int64_t(base) + a - 1;
        if (!con || !NodeOk(Cd, b))
            continue;
        if (Cd.gh[b] == 0 && con->LeiNo() > 0
            && InterpolateNewNode(Cd, int32_t(b), con->LeiNo() - 1, con->StrPos() * 0.01) != 0)
            return -1;
        con->SetFloat(sCalcGeoH, Cd.gh[b]);
    }
    for (;;) {
        const int changes = HeightPass(Cd);
        if (changes < 0)
            return -1;
        if (changes == 0)
            return 0;
    }
}

int MapHouseConnFlows(CCalcData& Cd)
{
    const int32_t conBase = FirstPipeConLinkNo();
    const int32_t cons = CountOf(PIPECONMNGR);
    for (int32_t a = 1; a <= cons; ++a)
        if (CHConObj* con = ObjOf<CHConObj>(PIPECONMNGR, a))
            con->mHConFlags &= ~3u;
    for (int32_t a = 1; a <= cons; ++a) {
        CHConObj* con = ObjOf<CHConObj>(PIPECONMNGR, a);
        const int64_t L = int64_t(conBase) + a - 1;
        if (!con)
            continue;
        if (!LinkOk(Cd, L))
            return BadIndex("FirstPipeConLinkNo + a - 1 < lmax", L);
        const float q = Cd.q[L];
        if (std::fabs(q) < kHouseConnMinFlow)
            continue;
        if (q < 0) {
            con->mHConFlags |= 2;
        } else if (CHConObj* next = NextCon(con)) {
            next->mHConFlags |= 1;
        } else if (auto* pipe = dynamic_cast<CStrObj*>(con->Lei())) {
            pipe->SetFlowState(q);
        }
    }
    const int32_t segBase = FirstPipeSegLinkNo();
    for (int32_t a = 1; a <= CountOf(LEIMNGR); ++a) {
        CLeiObj* pipe = ObjOf<CLeiObj>(LEIMNGR, a);
        const int64_t P = int64_t(segBase) + a - 1;
        if (!pipe)
            continue;
        if (!LinkOk(Cd, P))
            return BadIndex("FirstPipeSegLinkNo + a - 1 < lmax", P);
        const float q = Cd.q[P];
        if ((Cd.sni[P] & kLinkClosed) || std::fabs(q) < kHouseConnMinFlow)
            continue;
        CHConObj* first = FirstCon(pipe);
        if (first && q > 0)
            first->mHConFlags |= 1;
        else
            pipe->SetFlowState(q);
    }
    return 0;
}

int IsPipeShutBetween(CLeiObj* Pipe, float From, float To)
{
    if (!Pipe) {
        AssertFailed("theLei", kSrc, __LINE__);
        return 0;
    }
    if (Pipe->IsInactive())
        return 1;
    for (CCoreGraficObj* o = Pipe->GetFirstDepObj(1011); o;) {
        auto* hys = dynamic_cast<CHysObj*>(o);
        if (!hys)
            break;
        const float at = hys->StrPos();
        if (hys->IsShutOff() && at >= From && at <= To)
            return 1;
        o = hys->Next();
    }
    return 0;
}

int InterpolateNewNode(CCalcData& Cd, int32_t NewNodeNo, int32_t OldLeiNo, double Fraction)
{
    if (!LinkOk(Cd, OldLeiNo)) {
        AssertFailed("OldLeiNo >= 0 && OldLeiNo < CalcData->lmax", kSrc, __LINE__);
        return -1;
    }
    if (!NodeOk(Cd, NewNodeNo)) {
        AssertFailed("NewNodeNo >= 0 && NewNodeNo < CalcData->kmax", kSrc, __LINE__);
        return -1;
    }
    const int64_t a = int64_t(Cd.knoa[OldLeiNo]) - 1;
    const int64_t b = int64_t(Cd.knob[OldLeiNo]) - 1;
    if (!NodeOk(Cd, a) || !NodeOk(Cd, b)) {
        AssertFailed("knoa, knob of OldLeiNo <= CalcData->kmax", kSrc, __LINE__);
        return -1;
    }
    const double h1 = Cd.gh[a];
    const double h2 = Cd.gh[b];
    Cd.gh[NewNodeNo] = float(h1 + (h2 - h1) * Fraction);
    return 0;
}

int CopyLinkData(CCalcData& Cd, int32_t To, int32_t From)
{
    if (!LinkOk(Cd, To) || !LinkOk(Cd, From))
        return BadIndex("To, From < lmax", LinkOk(Cd, To) ? From : To);
    if (To == From)
        return 0;
    CopyEntry(Cd.knoa, To, From);
    CopyEntry(Cd.knob, To, From);
    CopyEntry(Cd.q, To, From);
    CopyEntry(Cd.rol, To, From);
    CopyEntry(Cd.dr, To, From);
    CopyEntry(Cd.rh, To, From);
    CopyEntry(Cd.ze, To, From);
    CopyEntry(Cd.wdz, To, From);
    CopyEntry(Cd.fl, To, From);
    CopyEntry(Cd.sni, To, From);
    CopyEntry(Cd.sni2, To, From);
    CopyEntry(Cd.isnum, To, From);
    CopyEntry(Cd.linkwk1, To, From);
    CopyEntry(Cd.lkond, To, From);
    CopyEntry(Cd.tu, To, From);
    CopyEntry(Cd.qw, To, From);
    CopyEntry(Cd.vm, To, From);
    CopyEntry(Cd.re, To, From);
    CopyEntry(Cd.lambda, To, From);
    CopyEntry(Cd.ploss, To, From);
    CopyEntry(Cd.conprice, To, From);
    CopyEntry(Cd.diaprice, To, From);
    CopyEntry(Cd.raunomi, To, From);
    CopyEntry(Cd.rauvari, To, From);
    CopyEntry(Cd.zetanomi, To, From);
    CopyEntry(Cd.pipevol, To, From);
    CopyEntry(Cd.gasvol, To, From);
    CopyEntry(Cd.q0, To, From);
    CopyEntry(Cd.opttyp, To, From);
    CopyEntry(Cd.optval, To, From);
    CopyAutoCalcLinkData(Cd, To, From);
    return 0;
}
