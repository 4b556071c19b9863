// The sums of a node that the consumption passes add a consumer's value
// to: the ordinary inflow, for thermal media the inflow in kW apart from
// the mass flows with the node's largest return temperature, for electric
// media the active and reactive loads with their common exponents.
#include "SOURCE/loadprof/ConsumptionPasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/loadprof/ConsumptionValues.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>

namespace {

constexpr int kTxtInactiveNode = 3379;
constexpr int kTxtAddedPQ = 3566;
constexpr int kTxtAdded = 3720;
// Unit states of a thermal node: consumptions in kW, mass flows.
constexpr int16_t kStateKw = 0;
constexpr int16_t kStateFlow = 1;
// A node whose consumers are given both ways.
constexpr int16_t kMixedNode = 0x400;

// A deleted or inactive node of the open network (its objects in memory).
bool NodeIsOff(int32_t index)
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    if (!nodes || !nodes->DataInMem() || index + 1 > nodes->Count())
        return false;
    CCoreGraficObj* node = nodes->GetObj(index + 1);
    return node && (node->IsDeleted() || node->IsInactive());
}

// A column of the consumer's record; 0 when the table lacks it.
double ConsumerValue(CAbPtr& cursor, const char* name)
{
    CKyxDbObj* db = cursor.DB();
    const int16_t no = db ? db->FldNo(name) : int16_t(0);
    return no > 0 ? db->GetDouble(no) : 0.0;
}

bool ConsumerFlag(CAbPtr& cursor, const char* name)
{
    CKyxDbObj* db = cursor.DB();
    const int16_t no = db ? db->FldNo(name) : int16_t(0);
    return no > 0 && ReadLogicalCol(db, no, nullptr) != 0;
}

void AddThermal(const AbConsValue& value, CAbPtr& cursor, CLoadProfileEval& ctx, int32_t i)
{
    int16_t& state = ctx.mUnitStates.As<int16_t>()[i];
    const double v = value.Effective();
    if (ConsumerFlag(cursor, "ISKW")) {
        if (state == kStateFlow) {
            state |= kMixedNode;
        } else {
            state = kStateKw;
            float& sum = ctx.mHeatValues.As<float>()[i];
            sum += float(v);
            gAbverStat.AddProfiled(value, 1);
            AbverLogLine(2, GetStr1(kTxtAdded), v, "kW", long(i + 1), double(sum));
        }
    } else if (state != kStateKw) {
        state = kStateFlow;
        ctx.mNodeInflows[i] += float(v);
        gAbverStat.AddProfiled(value, 0);
        AbverLogLine(2, GetStr1(kTxtAdded), v, "th", long(i + 1), double(ctx.mNodeInflows[i]));
    } else {
        state |= kMixedNode;
    }
    float& tu = ctx.mNodeTemps.As<float>()[i];
    tu = std::max(tu, float(ConsumerValue(cursor, "TU")));
}

} // namespace

void AddConsumptionToNode(const AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int32_t NodeIndex)
{
    const int32_t i = NodeIndex;
    if (NodeIsOff(i)) {
        gAbverStat.mWarn3372.Count += 1;
        gAbverStat.mWarn3372.Amount += Value.Effective();
        gAbverStat.UndoLast();
        char name[256] = {};
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtInactiveNode), Cursor.Name(name, sizeof name));
    }
    if (Ctx.IsThermal()) {
        AddThermal(Value, Cursor, Ctx, i);
        return;
    }
    gAbverStat.AddProfiled(Value, 0);
    if (Ctx.IsElectrical()) {
        AddPQToNode(Value, Ctx, i);
        AbverLogLine(2, GetStr1(kTxtAddedPQ), Value.Override, Value.Second, long(i + 1),
                     Ctx.mPnLast ? double(Ctx.mPnLast[i]) : 0.0, Ctx.mQnLast ? double(Ctx.mQnLast[i]) : 0.0);
        return;
    }
    Ctx.mNodeInflows[i] += float(Value.Effective());
    AbverLogLine(2, GetStr1(kTxtAdded), Value.Effective(), "", long(i + 1), double(Ctx.mNodeInflows[i]));
}
