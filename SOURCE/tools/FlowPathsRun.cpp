// The run of the flow paths over the start nodes: one steady-state
// calculation with the tracer callback per start node, the network
// parameters restored around every calculation; and the run for the
// highlighted consumer or node alone.
#include "SOURCE/tools/FlowPaths.h"
#include "SOURCE/tools/FlowPathsPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/MaxFlow.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/ShowObject.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tools/RoutingDlog.h"
#include "SOURCE/views/NetChangedState.h"

namespace {

constexpr int kTxtCalcFailed = 2118;
constexpr int kTxtCalcFailedLine = 1309;
constexpr int kTxtRunTitle = 3473;
constexpr uint32_t kStartNode = kMaxFlowCandidate;

void FlowPathsHook(CCalcData* cd, int phase)
{
    (void)RouteFlowPathsCalcCallback(cd, phase);
}

// The callback, the running mark and the network parameters for the run
// and back after it, whichever way it ends.
class FlowRunScope {
public:
    explicit FlowRunScope(const GenFileParams& params) : mParams(params), mPrevious(SetCalcCallback(FlowPathsHook))
    {
        flowpaths::Run().running = true;
    }
    ~FlowRunScope()
    {
        flowpaths::Run().running = false;
        (void)SetCalcCallback(mPrevious);
        RestoreParams();
        CloseStatusWin(0);
    }
    FlowRunScope(const FlowRunScope&) = delete;
    FlowRunScope& operator=(const FlowRunScope&) = delete;
    void RestoreParams() const
    {
        if (gNetzMngr && gNetzMngr->GenData())
            *gNetzMngr->GenData() = mParams;
    }

private:
    GenFileParams mParams;
    CalcCallback mPrevious;
};

int CountStartNodes()
{
    int n = 0;
    for (int32_t k = 1; k <= flowpaths::NodeCount(); ++k)
        if (CGraficObjwDB* node = flowpaths::NodeObj(k); node && (node->mState & kStartNode))
            ++n;
    return n;
}

void ClearPathParts()
{
    CKyxObjArr* pipes = gNetzMngr->Obj(LEIMNGR);
    CFldRef pathpart("PATHPART", 0);
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n)
        if (auto* pipe = dynamic_cast<CGraficObjwDB*>(pipes->GetObj(n)))
            (void)pipe->SetFloat(pathpart, 0.0f);
}

// One calculation with start node s; a failure is reported and the run
// goes on.
void CalcStartNode(const FlowRunScope& scope, int32_t s)
{
    scope.RestoreParams();
    GenFileParams* gen = gNetzMngr->GenData();
    gen->QUALI = 1;
    gen->USEMESSDAT = 1;
    gCalcRunState.MessData = 1;
    flowpaths::Run().startNode = s;
    if (CalcSteadyState() == 0)
        return;
    flowpaths::Run().running = false;
    MessageDlogTxt(kTxtCalcFailed);
    if (CalcFailed())
        RoutLogPrintf("%s\n", GetStr1(kTxtCalcFailedLine));
}

} // namespace

int RouteFlowPaths()
{
    if (!gNetzMngr || !gNetzMngr->GenData())
        return -1;
    GenFileParams params = *gNetzMngr->GenData();
    params.IRESTART = 1;
    int useSelection = 0, count = 0;
    if (const int marked = MarkMaxFlowNodes(&useSelection, &count); marked != 0)
        return marked;
    (void)StatusWinOpen(1, count, 1, 0, "%s", GetStr1(kTxtRunTitle));
    const int savedMessData = gCalcRunState.MessData;
    {
        FlowRunScope scope(params);
        flowpaths::Run().startCount = CountStartNodes();
        ClearPathParts();
        long done = 0;
        for (int32_t k = 1; k <= flowpaths::NodeCount(); ++k) {
            CGraficObjwDB* node = flowpaths::NodeObj(k);
            if (!node || !(node->mState & kStartNode))
                continue;
            if (StatusProgress(0, 1, ++done, count, "%s", GetStr1(kTxtRunTitle)) != 0)
                break;
            CalcStartNode(scope, k);
        }
    }
    gCalcRunState.MessData = savedMessData;
    return 0;
}

namespace {

// The consumer on node no, or null.
CCoreGraficObj* ConsumerAt(int32_t no)
{
    CKyxObjArr* consumers = gNetzMngr->Obj(ABNMNGR);
    for (int32_t n = 1; consumers && n <= consumers->Count(); ++n) {
        auto* consumer = dynamic_cast<CKnoDependentObj*>(consumers->GetObj(n));
        if (!consumer || consumer->IsDeleted() || consumer->IsInactive())
            continue;
        CCoreGraficObj* node = consumer->mKnoLink.KnoObj();
        if (node && node->ArrNo() == no)
            return consumer;
    }
    return nullptr;
}

// The highlighted object, with a node or heat exchanger replaced by the
// consumer on its node when there is one.
// The highlighted object, or null.
CCoreGraficObj* HighlightedObj()
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(uint16_t(gGraphxState.HiLiteObj.Mngr)) : nullptr;
    const int32_t no = gGraphxState.HiLiteObj.ObjNo;
    return arr && no >= 1 && no <= arr->Count() ? arr->GetObj(no) : nullptr;
}

// The consumer on the node of a highlighted node or heat exchanger, else
// the object itself.
CCoreGraficObj* HighlightedTarget(CCoreGraficObj* obj)
{
    if (!obj)
        return nullptr;
    int32_t node = 0;
    if (obj->MngrIndex() == KNOMNGR)
        node = obj->ArrNo();
    else if (obj->MngrIndex() == WAEMNGR)
        if (auto* link = dynamic_cast<CStrObj*>(obj))
            node = link->mStart.mKnoNo;
    if (node > 0)
        if (CCoreGraficObj* consumer = ConsumerAt(node))
            return consumer;
    return obj;
}

} // namespace

int RouteFromHiLiteObj()
{
    CCoreGraficObj* shown = HighlightedObj();
    if (shown)
        (void)ShowObjectInGrafWin(shown, 0, 0, 0);
    CCoreGraficObj* target = HighlightedTarget(shown);
    if (!target) {
        AssertFailed("objRef.Valid()", "Fweg", __LINE__);
        return -1;
    }
    gNetzMngr->SelectAll(0, 0, 1, 0);
    if (target->MngrIndex() != ABNMNGR && target->MngrIndex() != KNOMNGR) {
        AssertFailed("objRef.Typ() == ABNMNGR || objRef.Typ() == KNOMNGR", "Fweg", __LINE__);
        return -1;
    }
    if (auto* drawn = dynamic_cast<CDrawGraficObj*>(target); drawn && !drawn->Selected())
        drawn->SetSelected(1);
    gNetzMngr->UpdateSelection();
    gOptnTool.RoutShowDetails = 0;
    gOptnTool.UseSelection = 1;
    RunRoutingMode(2);
    return 0;
}
