// The two curve points of a parallel pipe: at its ends, moved in along the
// line and out to the side by the parallel distance, so that the pipe is
// drawn beside the others between the same nodes.
#include "SOURCE/netfiles/Bends6To7.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netfiles/MigrateCommon.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int16_t kHeatExchangerCode = 1031;

struct Pt {
    double x = 0, y = 0;
};

// The pipe's end points: during the open the nodes' stored coordinates,
// else their positions in the view.
bool PipeEnds(CStrObj* pipe, bool opening, Pt& a, Pt& b)
{
    if (opening) {
        auto* start = dynamic_cast<CGraficObjwDB*>(pipe->StartKno());
        auto* end = dynamic_cast<CGraficObjwDB*>(pipe->EndKno());
        if (!start || !end)
            return false;
        CFldRef x("XRECHTS");
        CFldRef y("YHOCH");
        a = {start->dGetFld(x), start->dGetFld(y)};
        b = {end->dGetFld(x), end->dGetFld(y)};
        return true;
    }
    const CWorldPoint* p = pipe->StartPos(0);
    const CWorldPoint* q = pipe->EndPos(0);
    if (!p || !q)
        return false;
    a = {p->x, p->y};
    b = {q->x, q->y};
    return true;
}

// The ends moved in along the line by the offset d (at most a sixth of
// the length) and to the side by that times half the parallel number
// rounded up; the side alternates with the parallel number and with the
// order of the end nodes, as the pipe is drawn.
void OffsetEnds(CStrObj* pipe, double d, Pt& a, Pt& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return;
    const double ux = dx / len;
    const double uy = dy / len;
    d = std::min(d, len / 6);
    const int parallel = pipe->ParallelNo();
    const double r = double((parallel + 1) / 2) * d;
    auto* start = pipe->StartKno();
    auto* end = pipe->EndKno();
    const int k = start && end && end->ArrNo() >= start->ArrNo() ? parallel + 1 : parallel;
    const double nx = k % 2 ? uy : -uy;
    const double ny = k % 2 ? -ux : ux;
    a = {a.x + d * ux + r * nx, a.y + d * uy + r * ny};
    b = {b.x - d * ux + r * nx, b.y - d * uy + r * ny};
}

// Curve point no of pipe at p in the network being opened: its record
// with the stored coordinates and the pipe's references, then its object
// read from it.
CKniObj* NewOpeningKni(CKyxObjArr* knis, CStrObj* pipe, const Pt& p, int no)
{
    CKyxDbObj* db = knis->DB();
    if (db->Append(0, 0) != 0)
        return nullptr;
    CFldMap* map = knis->FldMap();
    char name[256] = {};
    PutColText(db, map->Get(CFldMap::kXPos), std::to_string(p.x).c_str());
    PutColText(db, map->Get(CFldMap::kYPos), std::to_string(p.y).c_str());
    auto* start = dynamic_cast<CGraficObjwDB*>(pipe->StartKno());
    auto* end = dynamic_cast<CGraficObjwDB*>(pipe->EndKno());
    PutColText(db, map->Get(CFldMap::kKnoName), start ? start->GetName(name) : "");
    PutColText(db, map->Get(CFldMap::kEndName), end ? end->GetName(name) : "");
    PutColText(db, map->Get(CFldMap::kParallel), std::to_string(pipe->ParallelNo()).c_str());
    PutColText(db, map->Get(CFldMap::kSNum), std::to_string(pipe->ArrNo()).c_str());
    CFldRef knickNo("KNICKNO");
    PutColText(db, knickNo, std::to_string(no).c_str());
    if (db->Flush() < 0)
        return nullptr;
    return dynamic_cast<CKniObj*>(NewFromRec(knis, db->RecCount() - 1));
}

// Curve point no of pipe at view position p outside an open.
CKniObj* NewViewKni(CKyxObjArr* knis, CStrObj* pipe, const Pt& p, int no)
{
    auto* kni = dynamic_cast<CKniObj*>(knis->AddObjects(1));
    if (!kni)
        return nullptr;
    if (kni->InitNewRec() != 0) {
        knis->RemoveLast();
        return nullptr;
    }
    kni->mPos.SetDev(p.x, p.y);
    if (kni->SetStr(pipe, no, 0) != 0 || kni->StorePos(1) < 0) {
        kni->SetDeleted(1);
        (void)kni->FlushRec();
        return nullptr;
    }
    return kni;
}

} // namespace

int AddParallelKnis(CStrObj* pipe)
{
    auto* link = dynamic_cast<CStrKniObj*>(pipe);
    if (!link || pipe->ParallelNo() == 0 || link->CountKnis() > 0 || pipe->Typ() == kHeatExchangerCode)
        return 0;
    CKyxObjArr* knis = MigrMngr(KNIMNGR);
    if (!knis || PrepareMngr(KNIMNGR, 1, 0, 0, nullptr) != 0)
        return -1;
    if (!knis->DB() || !knis->DB()->HasFile()) {
        ZLX_ASSERT(!"gNetzMngr->Obj(KNIMNGR)->DB()->HasFile()");
        return -1;
    }
    const bool opening = gApplState.ReadingNetz != 0;
    if (!opening && knis->Count() != knis->DB()->RecCount())
        return 0;
    double d = gUserSizes.NewParallOff;
    if (!gNetzMngr->mLengthInMetres)
        d /= 1000;
    if (!opening)
        d *= gWorldView.Scalx;
    Pt a, b;
    if (!PipeEnds(pipe, opening, a, b))
        return 0;
    OffsetEnds(pipe, d, a, b);
    for (const auto& [p, no] : {std::pair{a, 1}, std::pair{b, 2}}) {
        CKniObj* kni = opening ? NewOpeningKni(knis, pipe, p, no) : NewViewKni(knis, pipe, p, no);
        if (!kni) {
            TraceMsg(0, "Pipe %d: curve point %d could not be made\n", int(pipe->ArrNo()), no);
            link->InvalidateKnis();
            return -1;
        }
        (void)RegisterNewObjZOLVEXID(kni);
    }
    link->InvalidateKnis();
    const int32_t records = knis->DB()->RecCount();
    EdiRecordChanged(KNIMNGR, records - 2);
    EdiRecordChanged(KNIMNGR, records - 1);
    return 0;
}
