// The node checks: nodes without a ground height among nodes with one,
// nodes with a fixed pressure or inflow that no tank, regulator or heat
// element holds, and regulators, check valves or heat exchangers whose two
// nodes lie at different heights.
#include "SOURCE/calcrun/PreCalcCheckList.h"
#include "SOURCE/calcrun/PreCalcCommon.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/netmodel/MediaPredicates.h"

#include <unordered_set>

using namespace precalc;

namespace {

constexpr int kTxtNoHeight = 3030;
constexpr int kTxtNoHeightLine = 2971;
constexpr int kTxtFixedWithoutHolder = 5017;
constexpr int kTxtHeightsDiffer = 3224;
constexpr int kTxtHeightsDifferLine = 3350;

using NodeSet = std::unordered_set<const CKnoObj*>;

double Height(CKnoObj& node)
{
    return Field(node, "GEOH");
}

bool HasObjects(uint16_t t)
{
    const CKyxObjArr* mngr = Mngr(t);
    return mngr && mngr->Count() > 0;
}

// The nodes that hold a fixed pressure or inflow by an object on them, and
// the regulator inlets.
void CollectHolders(NodeSet& holders, NodeSet& inlets)
{
    auto add = [&holders](CKnoObj* node) {
        if (node)
            holders.insert(node);
    };
    ForEachObj(BEHMNGR, [&](CKyxDrawObj& obj) { add(DepNode(obj)); });
    for (const uint16_t t : {RESERVOIR2PMNGR, HEATGENERATORMNGR, WAEMNGR})
        ForEachObj(t, [&](CKyxDrawObj& obj) {
            add(StartNode(obj) ? StartNode(obj) : DepNode(obj));
            add(EndNode(obj));
        });
    ForEachObj(REGMNGR, [&](CKyxDrawObj& obj) {
        add(EndNode(obj));
        if (CKnoObj* start = StartNode(obj))
            inlets.insert(start);
    });
}

} // namespace

void CheckMissingHeights()
{
    if (IsElectricMedium(gNetzMngr->Medium()) || !HasField(KNOMNGR, "GEOH"))
        return;
    int32_t without = 0;
    int32_t with = 0;
    ForEachObj(KNOMNGR, [&](CKyxDrawObj& obj) { ++(Field(obj, "GEOH") == 0 ? without : with); });
    if (without == 0 || with == 0)
        return;
    CMsgCollector collector(kTxtNoHeight, kError, kStatusKind, KNOMNGR);
    ForEachObj(KNOMNGR, [&](CKyxDrawObj& obj) {
        if (Field(obj, "GEOH") != 0)
            return;
        char name[256] = {};
        obj.GetName(name);
        collector.Add(KNOMNGR, obj.ArrNo());
        LogLine(GetStr1(kTxtNoHeightLine), obj.TypeName(), long(obj.ArrNo()), name);
        LogLine("\n");
    });
    LogLine("\n");
    (void)collector.Report();
}

void CheckPressureDefinedNodes()
{
    if (!HasObjects(HEATGENERATORMNGR) && !HasObjects(WAEMNGR) && !HasObjects(BEHMNGR) &&
        !HasObjects(RESERVOIR2PMNGR) && !HasObjects(REGMNGR))
        return;
    NodeSet holders;
    NodeSet inlets;
    CollectHolders(holders, inlets);
    CMsgCollector collector(kTxtFixedWithoutHolder, kWarning, kStatusKind, KNOMNGR);
    ForEachObj(KNOMNGR, [&](CKyxDrawObj& obj) {
        auto* node = dynamic_cast<CKnoObj*>(&obj);
        if (!node || holders.contains(node) || !HasFixingFlag(*node))
            return;
        if (inlets.contains(node) && node->CountConnectedObjs(0, 1, 0, 0, 0, 0, 1, 0, 0, 0) == 1)
            return;
        collector.Add(KNOMNGR, obj.ArrNo());
    });
    if (collector.Count() > 0)
        LogLine("\n");
    (void)collector.Report();
}

void CheckEqualNodeHeights(uint16_t type)
{
    if (IsElectricMedium(gNetzMngr->Medium()))
        return;
    CMsgCollector collector(kTxtHeightsDiffer, kError, kStatusKind, type);
    ForEachObj(type, [&](CKyxDrawObj& obj) {
        CKnoObj* start = StartNode(obj);
        CKnoObj* end = EndNode(obj);
        if (!start || !end || Height(*start) == Height(*end))
            return;
        collector.Add(type, obj.ArrNo());
        LogLine(GetStr1(kTxtHeightsDifferLine), obj.TypeName(), long(obj.ArrNo()));
        LogLine("\n");
    });
    if (collector.Count() > 0)
        LogLine("\n");
    (void)collector.Report();
}
