// The thermal blocks of the report's network summary: the heat balance of
// the network (feed, consumption, losses and their total from the feeding
// nodes or the heat generators, the heat exchangers and the pipes) with the
// lowest differential pressure of the heat exchangers, and the values of
// the consumption profiles that consumers and meters use at the network's
// start time, in the order of the profile catalogue.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/editor/EdiLabelValue.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace {

constexpr int kTxtFeed = 2845;
constexpr int kTxtConsumption = 2846;
constexpr int kTxtLosses = 2847;
constexpr int kTxtConsumptionAndLosses = 2848;
constexpr int kTxtTotal = 2849;
constexpr int kTxtLowestDp = 2850;
constexpr int kTxtProfiles = 2881;
constexpr int kTxtProfileTime = 2882;
constexpr int kTxtProfileHead = 2883;
constexpr int kTxtProfileValueHead = 2884;
constexpr int kProfileCatalogue = 4;
constexpr int16_t kProfileNameFld = 1;
constexpr int kFirstHourFld = 4;
constexpr double kNoDp = 1e20;

// The sums of the heat balance in kW and t/h; P the lowest differential
// pressure of the heat exchangers.
struct HeatSums {
    double HS = 0, HR = 0, FS = 0, FR = 0;
    double HXPlus = 0, QXPlus = 0, HXMinus = 0, QXMinus = 0;
    double L = 0;
    double P = kNoDp;
};

// Calls visit for every object of manager typ whose objects are in memory.
void ForEachObj(CNetzManager& netz, uint16_t typ, const std::function<void(CGraficObjwDB&, CFldMap&)>& visit)
{
    CKyxObjArr* mngr = typ <= netz.mMaxObj ? netz.mObjects[typ] : nullptr;
    if (!mngr || !mngr->DataInMem() || !mngr->FldMap())
        return;
    CFldMap& map = *mngr->FldMap();
    for (int32_t n = 1; n <= mngr->Count(); ++n)
        if (auto* obj = dynamic_cast<CGraficObjwDB*>(mngr->GetObj(n)))
            visit(*obj, map);
}

double Heat(CGraficObjwDB& obj, CFldMap& map)
{
    return obj.dGetFld(map[CFldMap::kWaermeMeng]);
}

HeatSums SumHeat(CNetzManager& netz)
{
    HeatSums s;
    CFldRef supply("SUPPLY");
    CFldRef inflow("ZUFLUSS");
    ForEachObj(netz, KNOMNGR, [&](CGraficObjwDB& obj, CFldMap& map) {
        auto* kno = dynamic_cast<CKnoObj*>(&obj);
        if (!kno || !kno->HasState(KNOSTATE_FLOWUNKNOWN))
            return;
        const bool feed = obj.GetLogical(supply) != 0;
        (feed ? s.HS : s.HR) += Heat(obj, map);
        (feed ? s.FS : s.FR) += obj.dGetFld(inflow);
    });
    CFldRef flow("FLUSS");
    CFldRef dp("DP");
    ForEachObj(netz, WAEMNGR, [&](CGraficObjwDB& obj, CFldMap& map) {
        const double w = Heat(obj, map);
        (w > 0 ? s.HXPlus : s.HXMinus) += w;
        (w > 0 ? s.QXPlus : s.QXMinus) -= obj.dGetFld(flow);
        s.P = std::min(s.P, obj.dGetFld(dp));
    });
    CKyxObjArr* generators = HEATGENERATORMNGR <= netz.mMaxObj ? netz.mObjects[HEATGENERATORMNGR] : nullptr;
    if (generators && generators->Count() > 0) {
        s.HS = s.HR = s.FS = s.FR = 0;
        ForEachObj(netz, HEATGENERATORMNGR, [&](CGraficObjwDB& obj, CFldMap& map) {
            const double w = Heat(obj, map);
            if (w > 0)
                s.HS += w;
            else
                s.HR -= w;
            (w > 0 ? s.FS : s.FR) += obj.dGetFld(inflow);
        });
    }
    ForEachObj(netz, LEIMNGR, [&](CGraficObjwDB& obj, CFldMap& map) {
        auto* pipe = dynamic_cast<CStrObj*>(&obj);
        if (!pipe || !pipe->IsHeatExchanging())
            s.L += Heat(obj, map);
    });
    return s;
}

std::string FieldText(CDbObj& db, int16_t no)
{
    char text[256] = {};
    db.GetText(no, text);
    return TrimBlanks(text);
}

} // namespace

void CFixedDbView::PrintHeatBalance(int x1, int x2, int* y, int* lines)
{
    if (!gNetzMngr)
        return;
    const HeatSums s = SumHeat(*gNetzMngr);
    const double f = (s.HS + s.HXPlus) / 1000;
    const double qf = s.FS + s.QXPlus;
    const double c = (s.HXMinus - s.HR) / 1000;
    const double qc = s.QXMinus + s.FR;
    const double e = s.L / 1000;
    const double ePct = s.HXMinus != 0 ? s.L / s.HXMinus * 100 : 100;
    const double t = f + c + e;
    const double tPct = f != 0 ? t / f * 100 : 100;
    PrintRule(x1, x2, y, lines);
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, GetStr1(kTxtFeed), "%8.3lf MW    %8.3lf t/h", f, qf);
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, GetStr1(kTxtConsumption), "%8.3lf MW    %8.3lf t/h", c, qc);
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, GetStr1(kTxtLosses), "%8.3lf MW    %8.3lf %%", e, ePct);
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, GetStr1(kTxtConsumptionAndLosses), "%8.3lf MW", c + e);
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, GetStr1(kTxtTotal), "%8.3lf MW    %8.3lf %%", t, tPct);
    // Without heat exchangers there is no differential pressure to show.
    if (s.P < kNoDp)
        (void)EdiPrintLabelValue(*this, x1, x2, y, lines, GetStr1(kTxtLowestDp), "%8.3lf Bar", s.P);
    else
        (void)EdiPrintLabelValue(*this, x1, x2, y, lines, GetStr1(kTxtLowestDp), "%s", "");
}

void CFixedDbView::PrintProfileSummary(int x1, int x2, int* y, int* lines)
{
    if (!gNetzMngr)
        return;
    std::set<std::string> used;
    for (uint16_t typ : {ABNMNGR, METERMNGR})
        ForEachObj(*gNetzMngr, typ, [&](CGraficObjwDB& obj, CFldMap& map) {
            char text[256] = {};
            obj.GetStr(map[CFldMap::kProfil], text);
            if (!IsBlankStr(text))
                used.insert(TrimBlanks(text));
        });
    if (used.empty())
        return;
    const double start = gNetzMngr->GenData()->ZEITVON;
    char time[256] = {};
    std::snprintf(time, sizeof time, GetStr1(kTxtProfileTime), start);
    PrintRule(x1, x2, y, lines);
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, GetStr1(kTxtProfiles), "%s", "");
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, time, "%s", "");
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, "", "%s", "");
    (void)EdiPrintLabelValue(*this, x1, x2, y, lines, GetStr1(kTxtProfileHead), "%s", GetStr2(kTxtProfileValueHead));
    char path[512] = {};
    GetTypeTableFileName(kProfileCatalogue, path);
    CKyxDbObj catalogue;
    if (!path[0] || catalogue.Open(path, 1) != 0)
        return;
    const int16_t valueFld = int16_t(int(start) + kFirstHourFld);
    for (int32_t r = 0; r < catalogue.RecCount(); ++r) {
        if (catalogue.ReadRec(r) < 0)
            continue;
        const std::string name = FieldText(catalogue, kProfileNameFld);
        if (used.count(name))
            (void)EdiPrintLabelValue(*this, x1, x2, y, lines, name.c_str(), "%s",
                                     FieldText(catalogue, valueFld).c_str());
    }
    catalogue.Close();
}
