// The runoff of the drain areas of one node of the open network: the areas
// are read from their records, computed together, and each gets its peak
// coefficient written back.
#include "SOURCE/extcalc/RainRunoff.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/extcalc/DrainAreaNode.h"
#include "SOURCE/netmodel/DrawMeasureColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTxtNodeProgress = 3390;
constexpr const char* kRunoffLabel = "Regenabfluss";

CKyxObjArr* DrainAreas()
{
    return IsNetworkOpen() && gNetzMngr ? gNetzMngr->Obj(FLAMNGR) : nullptr;
}

CGraficObjwDB* LiveDrainArea(CKyxObjArr& Areas, int32_t No)
{
    if (No < 1 || No > Areas.Count())
        return nullptr;
    auto* obj = dynamic_cast<CGraficObjwDB*>(Areas.GetObj(No));
    return obj && !obj->IsDeleted() && !obj->IsStateHidden() ? obj : nullptr;
}

FLAECHE ReadDrainArea(CGraficObjwDB& Obj, int32_t No)
{
    FLAECHE f;
    char name[1024] = {};
    f.name = Obj.GetStr(FLAFLDNAME, name);
    f.paving = Obj.GetFloat(FLAFLDBEFESTIGNG);
    f.slope = Obj.GetFloat(FLAFLDNEIGUNG);
    f.inhabitants = Obj.GetFloat(FLAFLDEINWOHNER);
    f.givenCoeff = Obj.GetFloat(FLAFLDPSI);
    f.extraneous = Obj.GetFloat(FLAFLDQF);
    f.commercial = Obj.GetFloat(FLAFLDQGX);
    f.qg = Obj.GetFloat(FLAFLDQG);
    f.timeConstant = Obj.GetFloat(FLAFLDAG);
    f.bg = Obj.GetFloat(FLAFLDBG);
    f.area = Obj.GetFloat(FLAFLDAREA);
    f.objNo = No;
    f.consPerHead = Obj.GetFloat(FLAFLDCONSPRHEAD);
    f.useHours = Obj.GetFloat(FLAFLDUSEPDAYHRS);
    return f;
}

// The numbers of the node's drain areas: its list of the map, or every
// live drain area that drains into it.
std::vector<int32_t> AreasOfNode(CKyxObjArr& Areas, int32_t NodeNo, const DrainAreaMap* Map)
{
    if (Map) {
        const auto found = Map->find(NodeNo);
        return found == Map->end() ? std::vector<int32_t>{} : found->second;
    }
    std::vector<int32_t> nos;
    for (int32_t n = 1; n <= Areas.Count(); ++n)
        if (CGraficObjwDB* a = LiveDrainArea(Areas, n); a && DrainAreaNode(*a) == NodeNo)
            nos.push_back(n);
    return nos;
}

} // namespace

DrainAreaMap BuildDrainAreaMap()
{
    DrainAreaMap map;
    CKyxObjArr* areas = DrainAreas();
    for (int32_t n = 1; areas && n <= areas->Count(); ++n)
        if (CGraficObjwDB* a = LiveDrainArea(*areas, n))
            map[DrainAreaNode(*a)].push_back(n);
    return map;
}

int NodeRunoff(int32_t NodeNo, float* Series, float* DryWeatherTotal, const DrainAreaMap* Map)
{
    CKyxObjArr* areas = DrainAreas();
    if (!areas)
        return 1;
    if (NodeNo > 0 && NodeNo % 100 == 0)
        (void)BaseStatusProgress(0, 0, NodeNo, 0, GetStr1(kTxtNodeProgress), int(NodeNo));
    RunoffSum sum;
    sum.label = kRunoffLabel;
    for (int32_t no : AreasOfNode(*areas, NodeNo, Map))
        if (CGraficObjwDB* a = LiveDrainArea(*areas, no))
            sum.areas.push_back(ReadDrainArea(*a, no));
    const int result = ComputeRunoff(gNetzMngr->GenData(), sum);
    for (const FLAECHE& f : sum.areas)
        if (CGraficObjwDB* a = LiveDrainArea(*areas, f.objNo))
            (void)a->SetFloat(FLAFLDISTPSI, f.peakCoeff); // a table without ISTPSI keeps no coefficient
    if (Series)
        std::copy(std::begin(sum.series), std::end(sum.series), Series);
    if (DryWeatherTotal)
        *DryWeatherTotal = sum.dryWeather;
    return result;
}

int NodeRunoffSeries(int32_t NodeNo, float* Series, float* DryWeatherTotal)
{
    return NodeRunoff(NodeNo, Series, DryWeatherTotal, nullptr);
}
