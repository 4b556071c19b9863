// Heat exchangers and heat generators between the element tables and the
// balancing's node arrays of thermal networks.
#include "SOURCE/loadprof/TypeTransfer.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldMap.h"

#include <cmath>

namespace {

constexpr int kFlowEntry = 41;
constexpr int kHeatEntry = 62;
constexpr int kTempEntry = 63;
constexpr int kIsKwEntry = 66;
constexpr uint32_t kNodeFlagged = 0x400;
constexpr uint32_t kNodeHasExchanger = 0x200;
constexpr int kTxtFlaggedHead = 2872;
constexpr int kTxtUnusedHead = 3116;
constexpr int kTxtFlagged = 3759;
constexpr int kTxtUnused = 3760;
constexpr int kError = 0x80000;

CKyxObjArr* Arr(uint16_t m)
{
    return gNetzMngr && m >= 1 && m <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(m) : nullptr;
}

struct ThermalArrays {
    float* flow = nullptr;
    float* heat = nullptr;
    int16_t* kind = nullptr;
    float* temp = nullptr;
    int32_t nodes = 0;

    explicit ThermalArrays(CLoadProfileEval& Ctx)
        : flow(Ctx.mOwnInflows.As<float>()), heat(Ctx.mHeatValues.As<float>()), kind(Ctx.mUnitStates.As<int16_t>()),
          temp(Ctx.mNodeTemps.As<float>())
    {
        CKyxObjArr* knos = Arr(KNOMNGR);
        nodes = knos ? knos->Count() : 0;
        // Each array holds one entry per node (and one spare).
        const auto fits = [&](const CAbverArr& a, size_t size) { return a.Bytes() >= size * size_t(nodes); };
        if (!fits(Ctx.mOwnInflows, 4) || !fits(Ctx.mHeatValues, 4) || !fits(Ctx.mUnitStates, 2)
            || !fits(Ctx.mNodeTemps, 4))
            flow = heat = temp = nullptr, kind = nullptr;
    }
    bool Ok() const { return flow && heat && kind && temp; }
};

// Index of the heat exchanger's start node in the node arrays; -1 when it
// starts at no node of the node table.
int32_t StartIndex(CStrObj& Link, int32_t Nodes)
{
    CCoreGraficObj* start = Link.StartKno();
    if (!start || start->MngrIndex() != KNOMNGR || start->ArrNo() < 1 || start->ArrNo() > Nodes)
        return -1;
    return start->ArrNo() - 1;
}

template <class F>
void ForExchangers(F&& Fn)
{
    CKyxObjArr* arr = Arr(WAEMNGR);
    CFldMap* map = arr ? arr->FldMap() : nullptr;
    for (int32_t n = 1; arr && map && n <= arr->Count(); ++n)
        if (auto* link = dynamic_cast<CStrObj*>(arr->GetObj(n)); link && !link->IsInactive())
            Fn(*link, *map);
}

template <class F>
void ForNodes(F&& Fn)
{
    CKyxObjArr* knos = Arr(KNOMNGR);
    for (int32_t n = 1; knos && n <= knos->Count(); ++n)
        if (CCoreGraficObj* node = knos->GetObj(n))
            Fn(*node, n);
}

void SetNodeTexts(CCoreGraficObj* Node, const char* DStatus, const char* FStatus)
{
    static CFldRef dstatus("DSTATUS", 0);
    static CFldRef fstatus("FSTATUS", 0);
    auto* node = dynamic_cast<CGraficObjwDB*>(Node);
    if (!node || node->MngrIndex() != KNOMNGR)
        return;
    (void)node->SetStr(dstatus, DStatus);
    (void)node->SetStr(fstatus, FStatus);
    node->RecordChanged(1);
}

} // namespace

int MarkHeatGenNodes(CLoadProfileEval& Ctx)
{
    if (!Ctx.IsThermal())
        return 0;
    static CFldRef maintain("PMAINTEN", 0);
    static CFldRef unknown("UNKNOWHEAT", 0);
    CKyxObjArr* arr = Arr(HEATGENERATORMNGR);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        auto* gen = dynamic_cast<CStrObj*>(arr->GetObj(n));
        if (!gen)
            continue;
        const char* d = gen->GetLogical(maintain) ? "!" : "";
        const char* f = gen->GetLogical(unknown) ? "?" : "";
        SetNodeTexts(gen->StartKno(), d, f);
        SetNodeTexts(gen->EndKno(), d, f);
    }
    return 0;
}

int ReadHeatExchangers(CLoadProfileEval& Ctx)
{
    if (!Ctx.IsThermal())
        return 0;
    ForNodes([](CCoreGraficObj& node, int32_t) { node.mState &= ~kNodeFlagged; });
    const ThermalArrays a(Ctx);
    if (!a.Ok())
        return -1;
    ForExchangers([&](CStrObj& link, CFldMap& map) {
        const int32_t n = StartIndex(link, a.nodes);
        if (n < 0)
            return;
        a.flow[n] = -float(link.dGetFld(map[kFlowEntry]));
        a.heat[n] = float(link.dGetFld(map[kHeatEntry]));
        a.kind[n] = link.GetLogical(map[kIsKwEntry]) ? 0 : 1;
        a.temp[n] = -float(link.dGetFld(map[kTempEntry]));
    });
    return 0;
}

int WriteHeatExchangers(CLoadProfileEval& Ctx)
{
    if (!Ctx.IsThermal())
        return 0;
    const ThermalArrays a(Ctx);
    if (!a.Ok())
        return -1;
    ForExchangers([&](CStrObj& link, CFldMap& map) {
        const int32_t n = StartIndex(link, a.nodes);
        if (n < 0)
            return;
        (void)link.SetDouble(map[kHeatEntry], a.heat[n]);
        (void)link.SetDouble(map[kFlowEntry], -a.flow[n]);
        (void)link.SetLogical(map[kIsKwEntry], a.kind[n] == 0 ? 1 : 0);
        (void)link.SetDouble(map[kTempEntry], std::fabs(a.temp[n]));
    });
    return 0;
}

int CheckHeatExchangers(CLoadProfileEval& Ctx)
{
    if (!Ctx.IsThermal())
        return 0;
    const ThermalArrays a(Ctx);
    if (!a.Ok())
        return -1;
    CMsgCollector flagged(kTxtFlaggedHead, kError, 0, KNOMNGR);
    CMsgCollector unused(kTxtUnusedHead, kError, 0, KNOMNGR);
    ForNodes([&](CCoreGraficObj& node, int32_t n) {
        if (node.mState & kNodeFlagged) {
            (void)flagged.Add(KNOMNGR, n);
            CurLogPrintf(LOG_ERROR, GetStr1(kTxtFlagged), node.TypeName(), int(n));
        }
        node.mState &= ~kNodeHasExchanger;
    });
    ForExchangers([&](CStrObj& link, CFldMap&) {
        if (CCoreGraficObj* start = link.StartKno(); start && start->MngrIndex() == KNOMNGR)
            start->mState |= kNodeHasExchanger;
    });
    ForNodes([&](CCoreGraficObj& node, int32_t n) {
        const size_t i = size_t(n - 1);
        if (node.mState & kNodeHasExchanger)
            return;
        if ((a.kind[i] == 0 && a.heat[i] != 0) || (a.kind[i] == 1 && a.flow[i] != 0)) {
            (void)unused.Add(KNOMNGR, n);
            CurLogPrintf(LOG_ERROR, GetStr1(kTxtUnused), node.TypeName(), int(n));
        }
    });
    (void)flagged.Report();
    (void)unused.Report();
    return 0;
}
