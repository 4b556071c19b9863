// Maximum flow node by node: each candidate is held at its lower pressure
// limit; when that makes another node fall below its own limit, the
// node's draw is found by bisection over repeated calculations, between
// no draw and the draw at its limit. Then every consumer gets the reserve
// of its node, bounded by its technical maximum.
#include "SOURCE/calcrun/MaxFlow.h"
#include "SOURCE/calcrun/MaxFlowPriv.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace maxfl;

namespace {

// How the search of one node ended: go on with the next node, or stop the
// procedure (a calculation could not be made).
enum class Outcome { Next, Stop };

CFldRef sQTechMax("QTECHMAX", 0);
CFldRef sAbfluss("ABFLUSS", 0);

// A calculation of node No from its own input inflow: false when it could
// not be made (message 2118 shown to the user).
bool Calculate(int32_t No, const InputInflows& Inputs, RunScope& Scope)
{
    Inputs.Restore(No);
    if (CalcSteadyState() == 0)
        return true;
    Scope.RestoreBatch();
    MessageDlog("%s", GetStr1(kTxtCalcFailed));
    return false;
}

void LogCalcState()
{
    if (CalcFailed())
        CurLogPrintf(kLogError, "%s\n", GetStr1(kTxtCalcFailedLine));
    if (gCalcLimitFlag)
        CurLogPrintf(kLogError, "%s", GetStr1(kTxtRangeLeft));
}

// The detail line after a bisection step: why the step broke a limit.
void LogStepDetail()
{
    const State& s = S();
    if (s.sgViolKno != 0) {
        CGraficObjwDB* viol = Node(s.sgViolKno);
        const float prech = viol ? viol->GetFloat(F().PRech) : s.sgViolPress;
        const float limit = viol ? NodeLowerPressLimit(*viol) : 0;
        CurLogPrintf(kLogNote, " Druckunterschreitung an Knoten %d (ist=%.3fbar, pMin=%.3fbar); ", int(s.sgViolKno),
                     double(prech), double(limit));
    } else if (CalcFailed()) {
        CurLogPrintf(kLogNote, " Berechnung fehlgeschlagen; ");
    } else if (const GenFileParams* gen = gNetzMngr->GenData(); gen->VIOLATP != 0 || gen->VIOLATX != 0) {
        CurLogPrintf(kLogNote, " Grenzwertverletzungen (%d Druck; %d andere); ", int(gen->VIOLATP),
                     int(gen->VIOLATX));
    }
}

struct Search {
    int32_t No;
    CGraficObjwDB& Node;
    long K;
    long Count;
    const InputInflows& Inputs;
    RunScope& Scope;
};

// The bisection over the node's draw; ok tells whether it converged.
Outcome Bisect(Search& x, bool& ok)
{
    State& s = S();
    char desc[512];
    Describe(x.Node, desc);
    const char* unit = FlowUnit();
    if (s.sgViolKno != 0) {
        char violDesc[512] = {};
        CGraficObjwDB* viol = Node(s.sgViolKno);
        if (viol)
            Describe(*viol, violDesc);
        CurLogPrintf(kLogNote, GetStr1(kTxtViolNode), long(s.sgViolKno), violDesc, double(s.sgViolPress),
                     viol ? double(viol->GetFloat(F().PLimitLow)) : 0.0);
    }
    const SeriesRunScope series;
    const GenFileParams& gen = x.Scope.Params();
    const int steps = 2 * std::max(0, int(gen.IMAX));
    const bool details = gOptnTool.RoutShowDetails != 0;
    s.sgTrialFlow = x.Node.GetFloat(F().Zufluss);
    float prev = 0;
    for (s.sgStep = 1; s.sgStep < steps; ++s.sgStep) {
        const float d = std::fabs(s.sgTrialFlow - prev);
        if (gen.TOLP > d)
            break;
        const bool violated = MaxFlowLimitViolated();
        prev = s.sgTrialFlow;
        s.sgTrialFlow += violated ? d * 0.5f : -d * 0.5f;
        s.sgViolKno = 0;
        const float pBefore = x.Node.GetFloat(F().PRech);
        char text[1024];
        std::snprintf(text, sizeof text, GetStr1(kTxtStep), desc, int(s.sgStep), double(-s.sgTrialFlow), unit);
        if (StatusProgress(0, 0, x.K, x.Count, "%s", text))
            break;
        if (details)
            CurLogPrintf(kLogNote, "\n    p=%.3f q=%f", double(pBefore), double(-s.sgTrialFlow));
        if (!Calculate(x.No, x.Inputs, x.Scope))
            return Outcome::Stop;
        if (details)
            LogStepDetail();
        const float pAfter = x.Node.GetFloat(F().PRech);
        if (!MaxFlowLimitViolated() && 2 * gen.TOLP >= std::fabs(pBefore - pAfter) && 2 * gen.TOLQ >= d) {
            ok = true;
            break;
        }
    }
    if (details)
        CurLogPrintf(kLogNote, "\n    ");
    char name[512];
    CurLogPrintf(kLogNote, GetStr1(kTxtSteps), int(s.sgStep));
    CurLogPrintf(kLogNote, GetStr1(kTxtQMax), GetNumber(x.Node, F().QMax), unit);
    CurLogPrintf(kLogNote, GetStr1(kTxtFinalPress), long(x.No), Name(x.Node, name), double(s.sgCurPress));
    LogCalcState();
    return Outcome::Next;
}

// The search of one candidate node.
Outcome SearchNode(Search& x)
{
    State& s = S();
    char name[512];
    char desc[512];
    CurLogPrintf(kLogNote, GetStr1(kTxtNodeHead), long(x.No), Name(x.Node, name));
    s.sgStep = 0;
    s.sgCurKno = x.No;
    x.Scope.RestoreParams();
    s.sgViolKno = 0;
    if (!Calculate(x.No, x.Inputs, x.Scope))
        return Outcome::Stop;
    const char* unit = FlowUnit();
    CurLogPrintf(kLogNote, GetStr1(kTxtQMax), GetNumber(x.Node, F().QMax), unit);
    LogCalcState();
    bool ok = !MaxFlowLimitViolated();
    if (!ok) {
        const double inflow = x.Node.dGetFld(F().Zufluss);
        if (inflow > 0) {
            (void)x.Node.SetLogical(F().QMaxErr, 0);
            CurLogPrintf(kLogError, GetStr1(kTxtNeedsFeed), long(x.No), Describe(x.Node, desc), inflow, unit);
            return Outcome::Next;
        }
        const float prech = x.Node.GetFloat(F().PRech);
        const float limit = x.Node.GetFloat(F().PLimitLow);
        if (prech < limit) {
            CKyxDbObj* db = x.Node.DB();
            const OneObjFld* lowDesc = db->CheckFldRef(F().PLimitLow) > 0 ? db->FldDescOfRef(F().PLimitLow) : nullptr;
            const OneObjFld* pDesc = db->CheckFldRef(F().PRech) > 0 ? db->FldDescOfRef(F().PRech) : nullptr;
            CurLogPrintf(kLogError, GetStr1(kTxtBelowLimit), long(x.No), Describe(x.Node, desc),
                         lowDesc ? lowDesc->Text : "", double(limit), lowDesc ? lowDesc->Unit : "",
                         pDesc ? pDesc->Text : "", double(prech), pDesc ? pDesc->Unit : "");
            return Outcome::Next;
        }
        if (Bisect(x, ok) == Outcome::Stop)
            return Outcome::Stop;
    }
    (void)x.Node.SetLogical(F().QMaxErr, ok ? 0 : 1);
    if (!ok)
        CurLogPrintf(kLogNote, "%s", GetStr1(kTxtNotConverged));
    return Outcome::Next;
}

// The nodes one by one; the candidates are searched.
void SearchNodes(int Count)
{
    const InputInflows inputs;
    RunScope scope(MaxFlowNodeCallback, 1);
    (void)StatusWinOpen(1, Count, 1, 0, "%s", GetStr1(kTxtProgress));
    long k = 0;
    char desc[512];
    for (int32_t no = 1; no <= NodeCount(); ++no) {
        CGraficObjwDB* node = Node(no);
        if (!node || node->IsDeleted() || !(node->mState & kMaxFlowCandidate))
            continue;
        ++k;
        if (StatusProgress(0, 0, k, Count, "%s", Describe(*node, desc)))
            break;
        Search x{no, *node, k, Count, inputs, scope};
        const Outcome outcome = SearchNode(x);
        inputs.Restore(no);
        if (outcome == Outcome::Stop)
            break;
    }
}

// The reserve of every consumer from its node's results.
void ConsumerReserves(int UseSelection)
{
    ForEachConsumer(UseSelection, [](CGraficObjwDB& Consumer, CGraficObjwDB& Node) {
        if (IsNotAvailable(Node, F().QMax)) {
            (void)Consumer.SetStr(F().QReserv, "N/A");
            return;
        }
        double q = GetNumber(Node, F().QMax);
        const double tech = Consumer.dGetFld(sQTechMax);
        if (tech != 0 && tech < q)
            q = tech;
        const double r = q + Consumer.dGetFld(sAbfluss);
        SetNumber(Consumer, F().QReserv, std::min(r, GetNumber(Node, F().QReserv)));
    });
}

} // namespace

void DetermineMaxFlowPerNode()
{
    if (!gNetzMngr || !gNetzMngr->GenData())
        return;
    int useSelection = 0;
    int count = 0;
    if (MarkMaxFlowNodes(&useSelection, &count) != 0)
        return;
    // Every node's results are emptied first, so that no node keeps those
    // of an earlier run when the loop ends early.
    for (int32_t no = 1; no <= NodeCount(); ++no)
        if (CGraficObjwDB* node = Node(no))
            ClearNodeResults(*node);
    SearchNodes(count);
    ConsumerReserves(useSelection);
}

void MaxFlowNodeCallback(CCalcData* Cd, int Phase)
{
    State& s = S();
    const int32_t c = s.sgCurKno - 1;
    if (c < 0 || c >= Cd->nkmax)
        return;
    CGraficObjwDB* node = Node(s.sgCurKno);
    if (Phase == 0) {
        s.sgSavedKni = Cd->kni[c];
        s.sgSavedQe = Cd->qe[c];
        if (s.sgStep != 0) {
            Cd->qe[c] = s.sgTrialFlow;
        } else {
            Cd->p[c] = node ? node->GetFloat(F().PLimitLow) : 0;
            Cd->kni[c] |= kKniHeld;
        }
        return;
    }
    float pmin = 0;
    float pminSub = 0;
    int32_t low = 0;
    int32_t lowSub = 0;
    const int subNet = Cd->iknum ? Cd->iknum[c] : 0;
    if (FindMinPressNode(*Cd, pmin, low, subNet, pminSub, lowSub, 1) && low != c) {
        s.sgViolKno = low + 1;
        s.sgViolPress = Cd->p[low];
    }
    s.sgCurPress = Cd->p[c];
    if (node && !CalcFailed()) {
        SetNumber(*node, F().QMax, -Cd->qe[c]);
        SetNumber(*node, F().QReserv, -(Cd->qe[c] - s.sgSavedQe));
    }
    Cd->kni[c] = int16_t((Cd->kni[c] & ~kKniHeld) | (s.sgSavedKni & kKniHeld));
}
