// Maximum-flow determination: the candidate marks, the limit judgement of
// a calculation, the fields and texts of nodes, the users' inflows kept
// across the repeated calculations and the scope of a run.
#include "SOURCE/calcrun/MaxFlow.h"
#include "SOURCE/calcrun/MaxFlowPriv.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <strings.h>

namespace maxfl {

State& S()
{
    static State state;
    return state;
}

Fields& F()
{
    static Fields fields;
    return fields;
}

int32_t NodeCount()
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    return nodes ? nodes->Count() : 0;
}

CGraficObjwDB* Node(int32_t No)
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    return nodes && No >= 1 && No <= nodes->Count() ? dynamic_cast<CGraficObjwDB*>(nodes->GetObj(No)) : nullptr;
}

const char* FlowUnit()
{
    const char* unit = UnitPlaceholderText("StrLsm3");
    if (unit && *unit)
        return unit;
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    return gen && gen->USELPERSEC ? "l/s" : "m3/h";
}

const char* Describe(CGraficObjwDB& Obj, char* Buf)
{
    *Buf = 0;
    return Obj.Describe(Buf);
}

const char* Name(CGraficObjwDB& Obj, char* Buf)
{
    *Buf = 0;
    return Obj.GetName(Buf);
}

bool IsNotAvailable(CGraficObjwDB& Obj, CFldRef& Ref)
{
    char text[256];
    const char* t = Obj.GetStr(Ref, text);
    while (*t == ' ')
        ++t;
    return strncasecmp(t, "N/A", 3) == 0 && (t[3] == 0 || t[3] == ' ');
}

void SetNumber(CGraficObjwDB& Obj, CFldRef& Ref, double Value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", Value);
    (void)Obj.SetStr(Ref, text);
}

double GetNumber(CGraficObjwDB& Obj, CFldRef& Ref)
{
    char text[256];
    return std::atof(Obj.GetStr(Ref, text));
}

void ClearNodeResults(CGraficObjwDB& Obj)
{
    (void)Obj.SetStr(F().QMax, "N/A");
    (void)Obj.SetStr(F().QReserv, "N/A");
    (void)Obj.SetStr(F().QMaxErr, "");
}

void ForEachConsumer(int UseSelection, const std::function<void(CGraficObjwDB&, CGraficObjwDB&)>& Fn)
{
    CObjPtr<> it;
    it.Init(ABNMNGR, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE | (UseSelection ? OBJPTR_USESELECTION : 0));
    for (; it.mArrNo <= it.mCount; it.Next()) {
        auto* consumer = dynamic_cast<CKnoDependentObj*>(it.Obj());
        CCoreGraficObj* linked = consumer ? consumer->mKnoLink.KnoObj() : nullptr;
        // An unlinked consumer gives the node manager's dummy object.
        auto* node = linked && linked->ArrNo() >= 1 ? dynamic_cast<CGraficObjwDB*>(linked) : nullptr;
        if (node)
            Fn(*consumer, *node);
    }
}

void MarkConsumerNodes(int UseSelection)
{
    ForEachConsumer(UseSelection, [](CGraficObjwDB&, CGraficObjwDB& Node) { Node.mState |= kMaxFlowCandidate; });
}

bool HasConsumers()
{
    CKyxObjArr* consumers = gNetzMngr ? gNetzMngr->Obj(ABNMNGR) : nullptr;
    if (consumers && consumers->Count() > 0)
        return true;
    MessageDlog(GetStr1(kTxtNoObjects), consumers && consumers->Name() ? consumers->Name() : "");
    return false;
}

InputInflows::InputInflows()
{
    const int32_t n = NodeCount();
    mInflow.resize(size_t(n));
    for (int32_t k = 1; k <= n; ++k)
        if (CGraficObjwDB* node = Node(k))
            mInflow[size_t(k - 1)] = node->GetFloat(F().Zufluss);
}

float InputInflows::Of(int32_t No) const
{
    return No >= 1 && size_t(No) <= mInflow.size() ? mInflow[size_t(No - 1)] : 0;
}

void InputInflows::Restore(int32_t No) const
{
    if (CGraficObjwDB* node = Node(No); node && size_t(No) <= mInflow.size())
        (void)node->SetFloat(F().Zufluss, mInflow[size_t(No - 1)]);
}

void InputInflows::RestoreCandidates() const
{
    for (int32_t k = 1; k <= int32_t(mInflow.size()); ++k)
        if (CGraficObjwDB* node = Node(k); node && (node->mState & kMaxFlowCandidate))
            Restore(k);
}

RunScope::RunScope(CalcCallback Callback, int Batch)
    : mParams(*gNetzMngr->GenData()), mCallback(SetCalcCallback(Callback)), mBatch(gBatchMode.load())
{
    if (Batch)
        gBatchMode = 1;
}

RunScope::~RunScope()
{
    gBatchMode = mBatch;
    (void)SetCalcCallback(mCallback);
    CloseStatusWinIfTemp();
    RestoreParams();
}

void RunScope::RestoreBatch()
{
    gBatchMode = mBatch;
}

void RunScope::RestoreParams()
{
    if (gNetzMngr && gNetzMngr->GenData())
        *gNetzMngr->GenData() = mParams;
}

SeriesRunScope::SeriesRunScope() : mSaved(gCalcRunState.SeriesRun)
{
    gCalcRunState.SeriesRun = 1;
}

SeriesRunScope::~SeriesRunScope()
{
    gCalcRunState.SeriesRun = mSaved;
}

} // namespace maxfl

using namespace maxfl;

int MarkMaxFlowNodes(int* useSelection, int* count)
{
    if (!HasConsumers())
        return -1;
    *useSelection = gOptnTool.UseSelection;
    const int32_t n = NodeCount();
    const bool online = IsOnlineMode() != 0;
    for (int32_t k = 1; k <= n; ++k) {
        CGraficObjwDB* node = Node(k);
        if (!node)
            continue;
        node->mState &= ~kMaxFlowCandidate;
        if (online && node->Selected())
            node->mState |= kMaxFlowCandidate;
    }
    MarkConsumerNodes(*useSelection);
    *count = 0;
    for (int32_t k = 1; k <= n; ++k)
        if (CGraficObjwDB* node = Node(k); node && !node->IsDeleted() && (node->mState & kMaxFlowCandidate))
            ++*count;
    return 0;
}

bool MaxFlowLimitViolated()
{
    return S().sgViolKno != 0 || CalcFailed() != 0 || gCalcLimitFlag != 0;
}
