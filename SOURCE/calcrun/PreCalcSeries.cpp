// Elements in series and the supply of thermal networks. Two regulators,
// check valves or two-pole tanks where one starts at the node the other
// ends at cannot be calculated: that refuses the calculation. A thermal
// network needs its return temperature and a supply node, which no heat
// exchanger may end at and no heat generator may start at.
#include "SOURCE/calcrun/PreCalcCheckList.h"
#include "SOURCE/calcrun/PreCalcCommon.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/shell/StatusMessages.h"

#include <cstdio>
#include <unordered_map>

using namespace precalc;

namespace {

constexpr int kTxtInSeries = 1981;
constexpr int kTxtNoSupplyNode = 1956;
constexpr int kTxtAtSupplyNodes = 1957;
constexpr int kTxtExchangerAtSupply = 1958;
constexpr int kTxtGeneratorAtSupply = 1959;
constexpr int kTxtPressureMaintenance = 1960;
constexpr int kTxtNoReturnTemp = 1961;
constexpr uint16_t kSeriesTypes[] = {REGMNGR, RUCKMNGR, RESERVOIR2PMNGR};

// An error message that is also a line of the check log.
template <class... Args>
void Error(int textNo, Args... args)
{
    char text[1024];
    if constexpr (sizeof...(args) == 0)
        std::snprintf(text, sizeof text, "%s", GetStr1(textNo));
    else
        std::snprintf(text, sizeof text, GetStr1(textNo), args...);
    LogLine("%s\n", text);
    StatusLog2Msg(kError, kStatusKind, "%s", text);
}

void ReportPair(CKnoObj& node, CKyxDrawObj& ending, CKyxDrawObj& starting)
{
    char name[256] = {};
    node.GetName(name);
    Error(kTxtInSeries, long(node.ArrNo()), name, ending.TypeName(), long(ending.ArrNo()), starting.TypeName(),
          long(starting.ArrNo()));
}

bool IsSupplyNode(CKnoObj* node)
{
    return node && Logical(*node, "SUPPLY");
}

// Generators hang on their start node as a link or on their node.
CKnoObj* GeneratorNode(CKyxDrawObj& obj)
{
    CKnoObj* node = StartNode(obj);
    return node ? node : DepNode(obj);
}

} // namespace

int CheckSeriesElements()
{
    if (IsElectricMedium(gNetzMngr->Medium()))
        return 0;
    std::unordered_map<CKnoObj*, CKyxDrawObj*> endingAt;
    for (const uint16_t t : kSeriesTypes)
        ForEachObj(t, [&](CKyxDrawObj& obj) {
            if (CKnoObj* end = EndNode(obj))
                endingAt.emplace(end, &obj);
        });
    int result = 0;
    for (const uint16_t t : kSeriesTypes)
        ForEachObj(t, [&](CKyxDrawObj& obj) {
            CKnoObj* start = StartNode(obj);
            if (!start || result == -2 || !endingAt.contains(start))
                return;
            CKyxDrawObj* other = endingAt[start];
            if (!other) {
                InternalError("otherObj", 0, "KyxCalcCheck", 207);
                result = -2;
                return;
            }
            ReportPair(*start, *other, obj);
            result = -1;
        });
    return result == 0 ? 0 : -1;
}

void CheckThermalSupply()
{
    const GenFileParams* gen = gNetzMngr->GenData();
    if (!IsThermalMedium(gNetzMngr->Medium()) || !gen || gen->SUPPLYONLY)
        return;
    if (gen->TEMPR == 0)
        Error(kTxtNoReturnTemp);
    bool anySupply = false;
    ForEachObj(KNOMNGR, [&](CKyxDrawObj& obj) { anySupply = anySupply || Logical(obj, "SUPPLY"); });
    if (!anySupply)
        Error(kTxtNoSupplyNode);
    CMsgCollector atSupply(kTxtAtSupplyNodes, kError, kStatusKind, 0);
    ForEachObj(WAEMNGR, [&](CKyxDrawObj& obj) {
        CKnoObj* node = EndNode(obj);
        if (!IsSupplyNode(node))
            return;
        atSupply.Add(obj.MngrIndex(), obj.ArrNo());
        LogLine(GetStr1(kTxtExchangerAtSupply), node->TypeName(), long(node->ArrNo()), obj.TypeName(),
                long(obj.ArrNo()));
        LogLine("\n");
    });
    ForEachObj(HEATGENERATORMNGR, [&](CKyxDrawObj& obj) {
        CKnoObj* node = GeneratorNode(obj);
        if (IsSupplyNode(node)) {
            atSupply.Add(obj.MngrIndex(), obj.ArrNo());
            LogLine(GetStr1(kTxtGeneratorAtSupply), node->TypeName(), long(node->ArrNo()), obj.TypeName(),
                    long(obj.ArrNo()));
            LogLine("\n");
        }
        if (Logical(obj, "PMAINTEN") && !Logical(obj, "UNKNOWHEAT"))
            StatusLog2Msg(kWarning, kStatusKind, GetStr1(kTxtPressureMaintenance), obj.TypeName(), long(obj.ArrNo()));
    });
    (void)atSupply.Report();
}
