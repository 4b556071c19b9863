// Maximum flow with all candidates at once: every candidate node is held
// at its lower pressure limit in the same calculation; a candidate that
// would need a feed to stay there is released and keeps its own inflow
// from the next cycle on. The cycles end when one releases nothing new,
// or after twice the solver's iteration limit.
#include "SOURCE/calcrun/MaxFlow.h"
#include "SOURCE/calcrun/MaxFlowPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CVirtualDb.h"
#include "SOURCE/tables/OneObjFld.h"

#include <algorithm>
#include <new>

using namespace maxfl;

namespace {

constexpr const char* kSrc = "KYXMAXQ";

// The columns the solver reads and writes in place must be single floats.
bool FloatColumns()
{
    CKyxDbObj* db = gNetzMngr->Obj(KNOMNGR)->DB();
    struct Column {
        CFldRef ref;
        const char* condition;
    };
    Column columns[] = {
        {CFldRef("PMESS", 0), "gNetzMngr->Obj(KNOMNGR)->DB()->FldDesc(KNOFLDMESSDRUCK)->CacheTyp == TYPFLOAT"},
        {CFldRef("ZUFLUSS", 0), "gNetzMngr->Obj(KNOMNGR)->DB()->FldDesc(KNOFLDZUFLUSS)->CacheTyp == TYPFLOAT"},
    };
    for (Column& c : columns) {
        const OneObjFld* desc = db && db->CheckFldRef(c.ref) > 0 ? db->FldDescOfRef(c.ref) : nullptr;
        if (!desc || desc->CacheTyp != TYPFLOAT) {
            AssertFailed(c.condition, kSrc, __LINE__);
            return false;
        }
    }
    return true;
}

// Results emptied, working marks cleared, candidates marked.
void PrepareNodes()
{
    for (int32_t k = 1; k <= NodeCount(); ++k) {
        CGraficObjwDB* node = Node(k);
        if (!node)
            continue;
        ClearNodeResults(*node);
        node->mState &= ~(kMaxFlowCandidate | kMaxFlowReleased);
    }
    MarkConsumerNodes(gOptnTool.UseSelection);
}

// The nodes that would have needed a feed in the cycle.
void LogReleased()
{
    char desc[512];
    const char* unit = FlowUnit();
    for (int32_t k = 1; k <= NodeCount(); ++k) {
        CGraficObjwDB* node = Node(k);
        if (!node)
            continue;
        const double qmax = GetNumber(*node, F().QMax);
        if (qmax >= 0)
            continue;
        Describe(*node, desc);
        CurLogPrintf(kLogError, GetStr1(kTxtNeedsFeed), long(k), desc, -qmax, unit);
        const float old = size_t(k) <= S().sgOldFluss.size() ? S().sgOldFluss[size_t(k - 1)] : 0;
        CurLogPrintf(kLogError, GetStr1(kTxtInputDraw), desc, double(-old), unit);
    }
}

// One cycle: false when the cycles end.
bool Cycle(int Round, int Rounds, const InputInflows& Inputs)
{
    State& s = S();
    s.sgReleasedCount = 0;
    s.sgNoLimitCount = 0;
    s.sgChanged = 0;
    s.sgSumQ = 0;
    CurLogPrintf(kLogError, GetStr1(kTxtCycle), Round + 1);
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(kTxtCycle), Round + 1);
    if (StatusProgress(0, 0, Round, Rounds, "%s", text))
        return false;
    Inputs.RestoreCandidates();
    if (CalcSteadyState() != 0) {
        CurLogPrintf(kLogError, "%s\n", GetStr1(kTxtCalcFailedLine));
        MessageDlog("%s", GetStr1(kTxtCalcFailed));
        return false;
    }
    if (gCalcLimitFlag)
        CurLogPrintf(kLogError, "%s", GetStr1(kTxtRangeLeft));
    if (gNetzMngr->GenData()->USELPERSEC)
        s.sgSumQ *= 3.6;
    CurLogPrintf(kLogError, GetStr1(kTxtCycleSum), s.sgSumQ, FlowUnit());
    if (s.sgChanged == 0)
        return false;
    LogReleased();
    CurLogPrintf(kLogError, "%s", GetStr1(kTxtCycleEnd));
    return true;
}

} // namespace

void DetermineMaxFlowAll()
{
    if (!gNetzMngr || !gNetzMngr->GenData() || !HasConsumers())
        return;
    PrepareNodes();
    if (!FloatColumns())
        return;
    State& s = S();
    try {
        s.sgOldFluss.assign(size_t(NodeCount()), 0.0f);
    } catch (const std::bad_alloc&) {
        MessageDlog("%s", GetStr1(kTxtNoMemory));
        return;
    }
    const InputInflows inputs;
    {
        RunScope scope(MaxFlowAllCallback, 0);
        const int rounds = 2 * std::max(0, int(scope.Params().IMAX));
        (void)StatusWinOpen(1, rounds, 1, 0, "%s", GetStr1(kTxtProgress));
        for (int r = 0; r < rounds && Cycle(r, rounds, inputs); ++r) {
        }
        inputs.RestoreCandidates();
    }
    if (s.sgNoLimitCount != 0)
        MessageDlog(GetStr1(kTxtNoLimit), int(s.sgNoLimitCount));
    if (s.sgReleasedCount != 0)
        MessageDlog(GetStr1(kTxtReleased), int(s.sgReleasedCount));
    s.sgOldFluss = {};
}

void MaxFlowAllCallback(CCalcData* Cd, int Phase)
{
    State& s = S();
    const int32_t n = std::min<int32_t>({Cd->nkmax, NodeCount(), int32_t(s.sgOldFluss.size())});
    if (Phase == 0) {
        std::copy(Cd->qe, Cd->qe + n, s.sgOldFluss.begin());
        for (int32_t i = 0; i < n; ++i) {
            CGraficObjwDB* node = Node(i + 1);
            if (!node || (node->mState & kMaxFlowReleased) || !(node->mState & kMaxFlowCandidate))
                continue;
            const float limit = node->GetFloat(F().PLimitLow);
            if (limit <= 0) {
                ++s.sgNoLimitCount;
                continue;
            }
            Cd->p[i] = limit;
            Cd->kni[i] |= kKniHeld;
        }
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        CGraficObjwDB* node = Node(i + 1);
        if (!node)
            continue;
        if (node->mState & kMaxFlowCandidate) {
            const float qe = Cd->qe[i];
            if (qe > 0) {
                s.sgChanged = 1;
                node->mState |= kMaxFlowReleased;
            }
            SetNumber(*node, F().QMax, -qe);
            SetNumber(*node, F().QReserv, -(qe - s.sgOldFluss[size_t(i)]));
            Cd->kni[i] &= int16_t(~kKniHeld);
        }
        if (node->mState & kMaxFlowReleased)
            ++s.sgReleasedCount;
        if (!node->IsInactive() && !(node->mLayerWord & kFlagTransparent) && !(Cd->kni[i] & kKniNoSum)
            && Cd->p[i] != 0 && Cd->qe[i] < 0)
            s.sgSumQ -= Cd->qe[i];
    }
}
