// The drop dispatcher: which pair of element types means what, its answer
// in the test mode, its own question and its effect on the records or the
// topology.
#include "SOURCE/elements/KyxDrop.h"
#include "SOURCE/elements/KyxDropFx.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr const char* kSrc = "KYXDROP";
constexpr int kTxtFieldMissing = 2535;

enum class DropKind {
    None,
    MeterOnHouse,
    MeterOnPipe,
    MeterOnNode,
    HouseOnNode,
    TankOnPump,
    NodeOnNode,
    DrainOnNode,
    DrainOnGauge,
    NodeOnHeatGen,
    ClientOnAny,
    LabelOnAny,
    BendOnNode,
    OnPipe,
    SupportOnNode,
    KksOnPipe,
    HouseNodeOnConn,
};

// The first place of target's manager in the parent list of o's type;
// -1 when it is none. A pipe connection is never a child of a house pipe.
int ParentPos(CKyxDrawObj* o, int target)
{
    if (o->MngrIndex() == PIPECONMNGR && target == HLEIMNGR)
        return -1;
    CElementDesc* desc = o->Manager() ? o->Manager()->Desc() : nullptr;
    for (int i = 0; desc && i < desc->ParentCount(); ++i)
        if (desc->Parent(i) == target)
            return i;
    return -1;
}

int IsInLineType(CKyxDrawObj* o)
{
    CElementDesc* desc = o->Manager() ? o->Manager()->Desc() : nullptr;
    return desc ? desc->IsInLineStrDep() : 0;
}

DropKind Classify(CKyxDrawObj* o, CKyxDrawObj* t)
{
    const int om = o->MngrIndex();
    const int tm = t->MngrIndex();
    struct Pair {
        int Object, Target;
        DropKind Kind;
    };
    static constexpr Pair kPairs[] = {
        {METERMNGR, HAUMNGR, DropKind::MeterOnHouse},     {METERMNGR, LEIMNGR, DropKind::MeterOnPipe},
        {METERMNGR, KNOMNGR, DropKind::MeterOnNode},      {HAUMNGR, KNOMNGR, DropKind::HouseOnNode},
        {BEHMNGR, PUMMNGR, DropKind::TankOnPump},         {KNOMNGR, KNOMNGR, DropKind::NodeOnNode},
        {FLAMNGR, KNOMNGR, DropKind::DrainOnNode},        {FLAMNGR, SWMM_RAINGAGE_MNGR, DropKind::DrainOnGauge},
        {KNOMNGR, HEATGENERATORMNGR, DropKind::NodeOnHeatGen},
    };
    for (const Pair& p : kPairs)
        if (p.Object == om && p.Target == tm)
            return p.Kind;
    if ((om == MEASUREPOINTSMNGR || om == LBLMNGR) && HasIDName(t))
        return om == LBLMNGR ? DropKind::LabelOnAny : DropKind::ClientOnAny;
    if ((om == KNIMNGR && tm == KNOMNGR) || (om == HKNIMNGR && tm == HKNOMNGR))
        return DropKind::BendOnNode;
    if (IsInLineType(o) && ParentPos(o, tm) >= 0 && !(om == SUPPORTMNGR && tm == KNOMNGR))
        return DropKind::OnPipe;
    if (om == SUPPORTMNGR && tm == KNOMNGR)
        return DropKind::SupportOnNode;
    if (om == KKSENGINEMNGR && tm == LEIMNGR)
        return DropKind::KksOnPipe;
    if (om == HKNOMNGR && (tm == PIPECONMNGR || tm == HAUMNGR))
        return DropKind::HouseNodeOnConn;
    return DropKind::None;
}

// Regulators, tanks and generators at a node leave no room for a meter;
// withStart also counts regulators that start there.
int NodeIsFree(CCoreGraficObj* node, int withStart)
{
    auto* kno = dynamic_cast<CKnoObj*>(node);
    return kno && kno->CountConnectedObjs(0, 0, withStart, 1, 1, 0, 1, 0, 0, 0) == 0 ? 1 : 0;
}

int TestOnPipe(CKyxDrawObj* o, CKyxDrawObj* t)
{
    const int om = o->MngrIndex();
    const int tm = t->MngrIndex();
    if (om == HPIPEVALVEMNGR && tm == LEIMNGR)
        return 0;
    if (om == HYDMNGR && tm == HLEIMNGR && gNetzMngr) {
        CKyxObjArr* valves = gNetzMngr->Obj(HPIPEVALVEMNGR);
        if (valves && valves->HasDB())
            return 0;
    }
    auto* dep = dynamic_cast<CVirtStrDepObj*>(o);
    CCoreGraficObj* on = dep ? dep->Lei() : nullptr;
    return on && on != t ? 1 : 0;
}

// The pipe table must have both KKS columns; each missing one is named.
int TestKksPipe(CKyxDrawObj* t)
{
    if (!t->HasDB())
        return 0;
    for (const char* name : {"KKSNAME", "KKSNO"}) {
        CFldRef ref(name);
        if (t->DB()->CheckFldRef(ref) <= 0)
            MessageDlog(GetStr1(kTxtFieldMissing), name, t->DB()->Path());
    }
    return 1;
}

int TestNodeOnNode(CKyxDrawObj* o)
{
    if (!gNetzMngr || !IsElectricMedium(gNetzMngr->Medium()))
        return 1;
    if (!dynamic_cast<CPwrBusObj*>(o)) {
        AssertFailed("theBus", kSrc, __LINE__);
        return 0;
    }
    return CPwrBusObj::mDraggingObj || CPwrBusObj::mGrabbedEnd ? 0 : 1;
}

int TestBend(CKyxDrawObj* o, CKyxDrawObj* t)
{
    auto* kni = dynamic_cast<CKniObj*>(o);
    if (!kni)
        return AssertFailed("theKni", kSrc, __LINE__), 0;
    if (!dynamic_cast<CStrObj*>(kni->Lei()))
        return AssertFailed("theLei", kSrc, __LINE__), 0;
    if (!dynamic_cast<CKnoObj*>(t))
        return AssertFailed("theKno", kSrc, __LINE__), 0;
    return 1;
}

int Test(DropKind kind, CKyxDrawObj* o, CKyxDrawObj* t)
{
    switch (kind) {
    case DropKind::None:
        return 0;
    case DropKind::MeterOnPipe: {
        auto* pipe = dynamic_cast<CStrObj*>(t);
        return pipe && (NodeIsFree(pipe->StartKno(), 1) || NodeIsFree(pipe->EndKno(), 1)) ? 1 : 0;
    }
    case DropKind::MeterOnNode:
        return NodeIsFree(t, 0);
    case DropKind::NodeOnNode:
        return TestNodeOnNode(o);
    case DropKind::NodeOnHeatGen:
        return FirstExchangerAt(o) ? 1 : 0;
    case DropKind::BendOnNode:
        return TestBend(o, t);
    case DropKind::OnPipe:
        return TestOnPipe(o, t);
    case DropKind::KksOnPipe:
        return TestKksPipe(t);
    default:
        return 1;
    }
}

int Execute(DropKind kind, CKyxDrawObj* o, CKyxDrawObj* t, const CWorldPoint& point)
{
    switch (kind) {
    case DropKind::MeterOnHouse:
        return DropMeterOnHouse(o, t);
    case DropKind::MeterOnPipe:
        return DropMeterOnPipe(o, dynamic_cast<CStrObj*>(t), point);
    case DropKind::MeterOnNode:
        return DropMeterOnNode(o, t);
    case DropKind::HouseOnNode:
        return DropHouseOnNode(o, t);
    case DropKind::TankOnPump:
        return DropTankOnPump(o, t);
    case DropKind::NodeOnNode:
        return DropNodeOnNode(o, t);
    case DropKind::DrainOnNode:
        return DropDrainOnNode(o, t);
    case DropKind::DrainOnGauge:
    case DropKind::ClientOnAny:
        return DropAsClient(o, t, 1);
    case DropKind::LabelOnAny:
        return DropLabel(o, t);
    case DropKind::NodeOnHeatGen:
        return DropNodeOnHeatGen(o, t);
    case DropKind::BendOnNode:
        return DropBendOnNode(dynamic_cast<CKniObj*>(o), t);
    case DropKind::OnPipe:
        return DropOnPipe(o, dynamic_cast<CStrObj*>(t), point);
    case DropKind::SupportOnNode:
        return DropSupportOnNode(o, t);
    case DropKind::KksOnPipe:
        return DropKksOnPipe(o, t);
    case DropKind::HouseNodeOnConn:
        return DropHouseNode(o, t);
    case DropKind::None:
        break;
    }
    return 0;
}

int AsksOwnQuestion(DropKind kind)
{
    switch (kind) {
    case DropKind::MeterOnHouse:
    case DropKind::TankOnPump:
    case DropKind::NodeOnNode:
    case DropKind::NodeOnHeatGen:
    case DropKind::BendOnNode:
    case DropKind::HouseNodeOnConn:
        return 1;
    default:
        return 0;
    }
}

} // namespace

int DropOnto(CCoreGraficObj* object, CCoreGraficObj* target, const CWorldPoint& point, int testOnly, int* quiet)
{
    auto* o = dynamic_cast<CKyxDrawObj*>(object);
    auto* t = dynamic_cast<CKyxDrawObj*>(target);
    if (!o || !t || o == t)
        return 0;
    const DropKind kind = Classify(o, t);
    if (kind != DropKind::None && AsksOwnQuestion(kind) && quiet)
        *quiet = 1;
    if (testOnly)
        return Test(kind, o, t);
    return Execute(kind, o, t, point);
}
