// The house-connection network's link lists and the walk from a house,
// meter or house node to the main-network node that supplies it.
#include "SOURCE/loadprof/HouseConnLinks.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/HouseConnCalc.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"

namespace {

constexpr const char* kSrc = "KYXHCONLINKS";

// The direction marks of a house pipe: walked only from its start (1) or
// only from its end (2).
constexpr int kDirFromStartOnly = 2;
constexpr int kDirFromEndOnly = 1;

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr && m >= 1 && m <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(m) : nullptr;
}

bool IsMainNode(CCoreGraficObj* o)
{
    return o && o->MngrIndex() == KNOMNGR;
}

// A node whose pressure is fixed takes no connection.
bool PressFixed(CCoreGraficObj* node)
{
    auto* kno = dynamic_cast<CKnoObj*>(node);
    return kno && kno->HasState(KNOSTATE_PRESSFIXED);
}

// The end node when the pipe is open between the connection and it.
CCoreGraficObj* OpenEnd(CCoreGraficObj* node, CLeiObj* pipe, float from, float to)
{
    if (!node || PressFixed(node) || IsPipeShutBetween(pipe, from, to))
        return nullptr;
    return node;
}

CCoreGraficObj* OtherEnd(CLeiObj* pipe, CCoreGraficObj* o)
{
    if (pipe->StartKno() == o)
        return pipe->EndKno();
    if (pipe->EndKno() == o)
        return pipe->StartKno();
    return nullptr;
}

} // namespace

CHouseConnLinks::CHouseConnLinks(int mode)
    : mMode(mode), mPipeLinks(HKNOMNGR, HLEIMNGR), mHALinks(HAUMNGR, HLEIMNGR), mMeterLinks(METERMNGR, HLEIMNGR)
{
    if (BuildLists())
        MarkNodeEnds();
}

bool CHouseConnLinks::BuildLists()
{
    if (mPipeLinks.BuildConList(HKNOMNGR, HLEIMNGR) != 0) {
        AssertFailed("! mPipeLinks.Build(HKNOMNGR, HLEIMNGR)", kSrc, __LINE__);
        return false;
    }
    if (mHALinks.BuildConList(HAUMNGR, HLEIMNGR) != 0) {
        AssertFailed("! mHALinks.Build(HAUMNGR, HLEIMNGR)", kSrc, __LINE__);
        return false;
    }
    if (mMeterLinks.BuildConList(METERMNGR, HLEIMNGR) != 0) {
        AssertFailed("! mMeterLinks.Build(METERMNGR, HLEIMNGR)", kSrc, __LINE__);
        return false;
    }
    return true;
}

void CHouseConnLinks::MarkNodeEnds()
{
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n)
        if (CCoreGraficObj* node = nodes->GetObj(n))
            node->mState &= ~(HCONLINK_ONEPIPE | HCONLINK_JUNCTION);
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
        if (!pipe)
            continue;
        for (CCoreGraficObj* end : {pipe->StartKno(), pipe->EndKno()})
            if (end)
                end->mState |= (end->mState & HCONLINK_ONEPIPE) ? HCONLINK_JUNCTION : HCONLINK_ONEPIPE;
    }
}

CKnoConList* CHouseConnLinks::ListFor(CCoreGraficObj* o)
{
    switch (o ? o->MngrIndex() : 0) {
    case HKNOMNGR:
        return &mPipeLinks;
    case HAUMNGR:
        return &mHALinks;
    case METERMNGR:
        return &mMeterLinks;
    default:
        return nullptr;
    }
}

int CHouseConnLinks::IsBlockedHousePipe(CLeiObj* pipe, CCoreGraficObj* from)
{
    if (!pipe) {
        AssertFailed("theLei", kSrc, __LINE__);
        return 1;
    }
    // Inactive, or a shut-off fitting anywhere on it.
    if (IsPipeShutBetween(pipe, 0.0f, 100.0f))
        return 1;
    const int mark = pipe->FlowState();
    if (from == pipe->EndKno() && mark == kDirFromStartOnly)
        return 1;
    if (from == pipe->StartKno() && mark == kDirFromEndOnly)
        return 1;
    return 0;
}

CCoreGraficObj* CHouseConnLinks::PipeConnNode(CHConObj* con)
{
    if (!con) {
        AssertFailed("theHCon", kSrc, __LINE__);
        return nullptr;
    }
    auto* pipe = dynamic_cast<CLeiObj*>(con->Lei());
    if (!pipe)
        return nullptr;
    const float p = con->StrPos();
    CCoreGraficObj* start = OpenEnd(pipe->StartKno(), pipe, 0.0f, p);
    CCoreGraficObj* end = OpenEnd(pipe->EndKno(), pipe, p, 100.0f);
    if (!start)
        return end;
    if (!end)
        return start;
    // Between two junctions the calculation's results follow the pipe's
    // flow: against a flow from the end the end supplies.
    const bool junctions = IsMainNode(start) && IsMainNode(end) && (start->mState & HCONLINK_JUNCTION) &&
                           (end->mState & HCONLINK_JUNCTION);
    if (mMode == 0 && junctions)
        return pipe->FlowState() == 2 ? end : start;
    return p <= 50.0f ? start : end;
}

CCoreGraficObj* CHouseConnLinks::SupplyingNodeOf(CCoreGraficObj* start)
{
    return Walk(start, nullptr, 0, nullptr);
}

CCoreGraficObj* CHouseConnLinks::Walk(CCoreGraficObj* o, CCoreGraficObj* from, int depth, CLeiObj* through)
{
    if (depth > kHouseConnMaxDepth || !o)
        return nullptr;
    CKnoConList* list = through ? nullptr : ListFor(o);
    if (!through && (!list || !list->IsBuilt()))
        return nullptr;
    const int32_t count = through ? 1 : list->ConCount(o->ArrNo());
    for (int32_t i = 0; i < count; ++i) {
        auto* pipe = through ? through : dynamic_cast<CLeiObj*>(list->ConListGetObj(o->ArrNo(), i));
        if (IsBlockedHousePipe(pipe, o))
            continue;
        CCoreGraficObj* t = OtherEnd(pipe, o);
        if (!t || t == from || t == o)
            continue;
        if (IsMainNode(t))
            return t;
        if (auto* con = dynamic_cast<CHConObj*>(t)) {
            if (CCoreGraficObj* found = BeyondConnection(con, o, depth, pipe))
                return found;
            continue;
        }
        if (CCoreGraficObj* found = Walk(t, o, depth + 1, nullptr))
            return found;
    }
    return nullptr;
}

CCoreGraficObj* CHouseConnLinks::BeyondConnection(CHConObj* t, CCoreGraficObj* o, int depth, CLeiObj* walked)
{
    CCoreGraficObj* n = PipeConnNode(t);
    if (!n)
        return nullptr;
    if (IsMainNode(n))
        return n;
    // The connection sits on a pipe of the house-connection network: the
    // walk goes on through that pipe from either end.
    auto* pipe = dynamic_cast<CLeiObj*>(t->Lei());
    if (pipe && pipe != walked) {
        for (CCoreGraficObj* end : {pipe->EndKno(), pipe->StartKno()})
            if (CCoreGraficObj* found = end ? Walk(end, nullptr, depth + 1, pipe) : nullptr)
                return found;
    }
    return Walk(t, o, depth + 1, nullptr);
}
