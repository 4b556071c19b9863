// The flow paths of the consumers: the run over the start nodes with one
// steady-state calculation each, the tracer qualities seeded before the
// solver (one per feed) and the evaluation at the start node after it,
// with the protocol, the pipe-class statistics and the pipes' PATHPART.
#include "SOURCE/tools/FlowPaths.h"
#include "SOURCE/tools/FlowPathsPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "calc/CCALC/CalcData.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int kTxtNoMemory = 1311;
constexpr int kTxtSearching = 3792;
constexpr int kTxtStartNode = 3797;
constexpr int kTxtStartFlow = 3802;
constexpr int kTxtSource = 3803;
constexpr int kTxtAllSources = 3804;
constexpr int kTxtSourceClasses = 3805;
// Node mark of the thermal sources of the run.
constexpr uint32_t kThermalSource = 0x4000;
constexpr const char* kRule = "===============================================================\n";

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr ? gNetzMngr->Obj(m) : nullptr;
}

bool Thermal()
{
    return IsThermalMedium(NetMedium()) != 0;
}

bool Live(CCoreGraficObj* obj)
{
    return obj && !obj->IsDeleted() && !obj->IsInactive();
}

// The node a heat generator, consumer or heat exchanger hangs on.
int32_t NodeOf(CCoreGraficObj* obj)
{
    if (auto* dep = dynamic_cast<CKnoDependentObj*>(obj)) {
        CCoreGraficObj* node = dep->mKnoLink.KnoObj();
        return node ? node->ArrNo() : 0;
    }
    if (auto* link = dynamic_cast<CStrObj*>(obj))
        return link->mStart.mKnoNo;
    return 0;
}

template <class Fn>
void ForEachLive(uint16_t m, Fn fn)
{
    CKyxObjArr* arr = Mngr(m);
    for (int32_t n = 1; arr && n <= arr->Count(); ++n)
        if (CCoreGraficObj* obj = arr->GetObj(n); Live(obj))
            fn(obj);
}

void MarkThermalSources()
{
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n)
        if (CCoreGraficObj* node = nodes->GetObj(n))
            node->mState &= ~kThermalSource;
    CFldRef zufluss("ZUFLUSS", 0);
    ForEachLive(HEATGENERATORMNGR, [&](CCoreGraficObj* gen) {
        auto* rec = dynamic_cast<CGraficObjwDB*>(gen);
        if (CGraficObjwDB* node = flowpaths::NodeObj(NodeOf(gen)); rec && node && rec->GetFloat(zufluss) > 0)
            node->mState |= kThermalSource;
    });
}

bool IsSource(CGraficObjwDB* node, bool thermal)
{
    if (thermal)
        return (node->mState & kThermalSource) != 0;
    auto* kno = dynamic_cast<CKnoObj*>(node);
    return kno && kno->HasState(KNOSTATE_PRESSFIXED);
}

int32_t SolverNode(int32_t no)
{
    return CalcNodeIndex(KNOMNGR, no) - 1;
}

// Takes the next quality of the calculation data for the source node:
// the count is checked before anything is taken. 0, or -1.
int AddQuality(CCalcData* cd, int32_t node, bool thermal)
{
    flowpaths::FlowRun& run = flowpaths::Run();
    if (cd->qualcount + 1 > MAXQUALCOUNT - 1) {
        AssertFailed("CalcData->qualcount < MAXQUALCOUNT", "Fweg", __LINE__);
        return -1;
    }
    const size_t n = size_t(std::max<int32_t>(cd->nkmax, 1));
    std::unique_ptr<float[]> arr(new (std::nothrow) float[n]());
    std::unique_ptr<float[]> second(thermal ? new (std::nothrow) float[n]() : nullptr);
    if (!arr || (thermal && !second))
        return -1;
    const int32_t k = SolverNode(node);
    if (k >= 0 && size_t(k) < n)
        (thermal ? second : arr)[size_t(k)] = 1.0f;
    cd->quali[cd->qualcount] = arr.get();
    cd->qualm[cd->qualcount] = second.get();
    ++cd->qualcount;
    run.quals.push_back(std::move(arr));
    run.given.push_back(std::move(second));
    run.sources.push_back(node);
    return 0;
}

// Every regulator closed for the calculation.
void CloseRegulators(CCalcData* cd)
{
    CKyxObjArr* regs = Mngr(REGMNGR);
    if (!regs || !cd->sni)
        return;
    const int32_t base = flowpaths::LinkBase(REGMNGR);
    for (int32_t n = 1; base >= 0 && n <= regs->Count(); ++n)
        if (base + n - 1 < cd->lmax)
            cd->sni[base + n - 1] |= SNI_OFF;
}

void FreeQualities(CCalcData* cd)
{
    flowpaths::FlowRun& run = flowpaths::Run();
    for (int32_t k = run.base; k < cd->qualcount && k < MAXQUALCOUNT; ++k)
        cd->quali[k] = cd->qualm[k] = nullptr;
    cd->qualcount = std::min(cd->qualcount, run.base);
    run.quals.clear();
    run.given.clear();
}

int SeedQualities(CCalcData* cd)
{
    flowpaths::FlowRun& run = flowpaths::Run();
    run.quals.clear();
    run.given.clear();
    run.sources.clear();
    run.base = cd->qualcount;
    const bool thermal = Thermal();
    if (thermal)
        MarkThermalSources();
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n) {
        auto* node = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(n));
        if (Live(node) && IsSource(node, thermal) && AddQuality(cd, n, thermal) != 0) {
            FreeQualities(cd);
            return -1;
        }
    }
    if (gOptnTool.RoutOnlyForTeilnetz)
        CloseRegulators(cd);
    return 0;
}

} // namespace

namespace flowpaths {

FlowRun& Run()
{
    static FlowRun run;
    return run;
}

int32_t NodeCount()
{
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    return nodes ? nodes->Count() : 0;
}

CGraficObjwDB* NodeObj(int32_t no)
{
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    return nodes && no >= 1 && no <= nodes->Count() ? dynamic_cast<CGraficObjwDB*>(nodes->GetObj(no)) : nullptr;
}

int32_t LinkBase(uint16_t m)
{
    int32_t k = 0;
    for (const CCalcObjRow* r = kCalcObjTable; r->Kind != 0; ++r) {
        if (r->Kind != CALCOBJ_LINK || !IsCalcRowActive(*r))
            continue;
        if (r->Mngr == m)
            return k;
        k += CalcMngrCount(r->Mngr);
    }
    return -1;
}

double LinkFlow(const CCalcData* cd, CStrObj* link)
{
    const int32_t base = LinkBase(uint16_t(link->MngrIndex()));
    const int32_t k = base + link->ArrNo() - 1;
    return cd && cd->q && base >= 0 && k >= 0 && k < cd->lmax ? double(cd->q[k]) : 0.0;
}

double Concentration(const CCalcData* cd, int q, int32_t no)
{
    if (!cd || q < 0 || q >= cd->qualcount || q >= MAXQUALCOUNT || !cd->quali[q])
        return 0.0;
    const int32_t k = SolverNode(no);
    return k >= 0 && k < cd->nkmax ? double(cd->quali[q][k]) : 0.0;
}

double FlowTolerance()
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return gen ? double(gen->TOLQ) : 0.0;
}

double PipeFlowOf(const CRoutPathCtx& ctx, CStrObj* pipe)
{
    const int32_t n = pipe->ArrNo();
    return ctx.mPipeFlow && n >= 0 && n < ctx.mPipeFlow->mCount ? ctx.mPipeFlow->mData[n] : 0.0;
}

void AddPipeFlow(CRoutPathCtx& ctx, CStrObj* pipe, double flow)
{
    const int32_t n = pipe->ArrNo();
    if (ctx.mPipeFlow && n >= 0 && n < ctx.mPipeFlow->mCount)
        ctx.mPipeFlow->mData[n] += flow;
}

} // namespace flowpaths

int CFarArr::Alloc(const char* name, int32_t count)
{
    Free();
    try {
        mBlock.assign(size_t(std::max<int32_t>(count, 0)), 0.0);
    } catch (const std::bad_alloc&) {
        MessageDlogTxt(kTxtNoMemory);
        return -1;
    }
    mData = mBlock.data();
    mCount = count;
    mName = name ? name : "";
    return 0;
}

void CFarArr::Free()
{
    std::vector<double>().swap(mBlock);
    mData = nullptr;
    mCount = 0;
    mName = "del";
}

namespace {

// The flow at the start node: a heat exchanger's flow there in thermal
// media (0 without one), else the node's outflow.
double StartFlow(CCalcData* cd, int32_t s)
{
    if (Thermal()) {
        double q = 0;
        bool found = false;
        ForEachLive(WAEMNGR, [&](CCoreGraficObj* obj) {
            auto* link = dynamic_cast<CStrObj*>(obj);
            if (!found && link && link->mStart.mKnoNo == s) {
                q = flowpaths::LinkFlow(cd, link);
                found = true;
            }
        });
        return q;
    }
    const int32_t k = SolverNode(s);
    return cd->qe && k >= 0 && k < cd->nkmax ? -double(cd->qe[k]) : 0.0;
}

// The run's qualities present at the start node, the largest share first
// (equal ones in quality order).
std::vector<int> QualitiesAt(CCalcData* cd, int32_t s)
{
    std::vector<int> found;
    for (int j = flowpaths::Run().base; j < cd->qualcount; ++j)
        if (flowpaths::Concentration(cd, j, s) > 0)
            found.push_back(j);
    std::stable_sort(found.begin(), found.end(), [&](int a, int b) {
        return flowpaths::Concentration(cd, a, s) > flowpaths::Concentration(cd, b, s);
    });
    return found;
}

std::string NameOf(CCoreGraficObj* obj)
{
    char buf[256] = {};
    auto* rec = dynamic_cast<CGraficObjwDB*>(obj);
    return rec ? rec->GetName(buf) : "";
}

void LogSourceHeader(int32_t source)
{
    if (gOptnTool.RoutShowDetails)
        RoutLogPrintf("\n    ");
    RoutLogPrintf(GetStr1(kTxtSource), NameOf(flowpaths::NodeObj(source)).c_str());
    CFldRef langname("LANGNAME", 0);
    ForEachLive(HEATGENERATORMNGR, [&](CCoreGraficObj* gen) {
        char buf[256] = {};
        if (auto* rec = dynamic_cast<CGraficObjwDB*>(gen); rec && NodeOf(gen) == source)
            RoutLogPrintf("    -> %s %d (\"%s\")\n\n", gen->TypeName(), int(gen->ArrNo()), rec->GetStr(langname, buf));
    });
    if (gOptnTool.RoutShowDetails)
        RoutLogPrintf("    %s", kRule);
}

// Both passes of the paths of quality j into s; its statistics and
// per-pipe flows are added to the totals.
int TraceQuality(CCalcData* cd, int32_t s, int j, double startFlow, size_t qualCount, CRoutClassStats& total,
                 CFarArr& totalFlow)
{
    const int32_t source = flowpaths::Run().sources[size_t(j - flowpaths::Run().base)];
    const double c = flowpaths::Concentration(cd, j, s);
    LogSourceHeader(source);
    CFarArr oneFlow;
    if (oneFlow.Alloc("oneQualStrFlow", totalFlow.mCount) != 0)
        return -1;
    CRoutClassStats stats;
    for (int pass = 0; pass < 2; ++pass) {
        StatusAddPos(1);
        (void)StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTxtSearching));
        CRoutPathCtx ctx;
        ctx.mCd = cd;
        ctx.mStats = &stats;
        ctx.mQual = j;
        ctx.mPipeFlow = &oneFlow;
        ctx.mPass = pass;
        (void)ctx.Search(s, c * startFlow, 1.0, int(c), "", 0);
    }
    if (qualCount > 1 && gOptnTool.RoutShowDetails && gOptnTool.ShowPipeUsage) {
        RoutLogPrintf(GetStr1(kTxtSourceClasses), NameOf(flowpaths::NodeObj(source)).c_str());
        RoutLogPrintf("    %s", kRule);
        LogClassStats(&stats, "    ", 1);
    }
    total.Add(stats);
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    for (int32_t n = 1; pipes && n <= pipes->Count() && n < totalFlow.mCount; ++n)
        if (Live(pipes->GetObj(n)))
            totalFlow.mData[n] += oneFlow.mData[n];
    return 0;
}

void WritePathParts(const CFarArr& totalFlow, double startFlow)
{
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    CFldRef pathpart("PATHPART", 0);
    for (int32_t n = 1; pipes && n <= pipes->Count() && n < totalFlow.mCount; ++n) {
        auto* pipe = dynamic_cast<CGraficObjwDB*>(pipes->GetObj(n));
        if (Live(pipe))
            (void)pipe->SetFloat(pathpart, startFlow != 0 ? float(totalFlow.mData[n] / startFlow * 100.0) : 0.0f);
    }
}

void EvaluateStartNode(CCalcData* cd)
{
    const int32_t s = flowpaths::Run().startNode;
    (void)BuildGlobalConList(KNOMNGR, LEIMNGR);
    RoutLogPrintf("\n%s", kRule);
    RoutLogPrintf(GetStr1(kTxtStartNode), long(s), NameOf(flowpaths::NodeObj(s)).c_str());
    const double q = StartFlow(cd, s);
    RoutLogPrintf(GetStr1(kTxtStartFlow), q, RoutFlowUnit());
    if (gOptnTool.RoutShowDetails || gOptnTool.ShowPipeUsage)
        RoutLogPrintf("%s", kRule);
    const std::vector<int> quals = QualitiesAt(cd, s);
    CRoutClassStats total;
    CFarArr totalFlow;
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    if (totalFlow.Alloc("totalStrFlow", (pipes ? pipes->Count() : 0) + 1) == 0) {
        StatusSetMax(long(2 * quals.size()));
        for (int j : quals)
            if (TraceQuality(cd, s, j, q, quals.size(), total, totalFlow) != 0)
                break;
        if (flowpaths::Run().startCount == 1)
            WritePathParts(totalFlow, q);
    }
    if (gOptnTool.RoutShowDetails)
        RoutLogPrintf("\n");
    if (gOptnTool.ShowPipeUsage) {
        RoutLogPrintf("%s", GetStr1(kTxtAllSources));
        LogClassStats(&total, "", 1);
    }
    RoutLogPrintf("\n");
    ClearGlobalConList();
}

} // namespace

int RouteFlowPathsCalcCallback(CCalcData* cd, int phase)
{
    if (!cd)
        return -1;
    flowpaths::FlowRun& run = flowpaths::Run();
    if (phase == 0) {
        run.seedFailed = SeedQualities(cd) != 0;
        return run.seedFailed ? -1 : 0;
    }
    if (!run.seedFailed)
        EvaluateStartNode(cd);
    FreeQualities(cd);
    return 0;
}
