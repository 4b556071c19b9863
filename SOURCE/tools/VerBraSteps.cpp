// The two steps of the spatial consumption distribution: meters to the
// houses of their keys (with neighbouring house numbers where the house is
// missing) and houses to the node their house pipes reach or the nearest
// one.
#include "SOURCE/tools/VerBra.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/loadprof/DistributionMarks.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/loadprof/HouseConnLinks.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/loadprof/MeterPlacing.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tools/VerBraRecs.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

using verbra::Rec;

namespace {

constexpr int kTxtHouseProgress = 2769;
constexpr int kTxtMeterProgress = 2770;
constexpr int kTxtMeterNotFound = 2930;
constexpr int kTxtHouseAtNearest = 2935;
constexpr int kTxtHouseNotFound = 2936;
constexpr int kTxtMeterAtHouse = 2938;
constexpr int kTxtMeterInZone = 3135;
constexpr int kTxtHouseAtPipe = 3148;
constexpr int kTxtHouseByPipes = 3481;
constexpr long kMeterEvery = 10;
constexpr long kHouseEvery = 100;

bool OnHousePipe(CCoreGraficObj* obj)
{
    return (obj->mState & OBJSTATE_DISTRIBMARK) != 0;
}

// The house of a meter's key, else of a neighbouring house number.
VerBraHouse* FindHouse(CVerBraHouseMap& map, const Rec& meter, int32_t n)
{
    if (auto it = map.find(meter.Text("HAUSID")); it != map.end())
        return &it->second;
    if (!gOptnVer.UseNeighborHouses)
        return nullptr;
    const std::string street = meter.Text("STRANUM");
    const int number = std::atoi(meter.Text("HAUSNUM").c_str());
    for (int no : NeighborHouseNos(number, gOptnVer.UseNeighborHouseRange, gOptnVer.HauNums1OppositeLast)) {
        char houseNo[16], suffix[8] = {}, key[512] = {};
        std::snprintf(houseNo, sizeof houseNo, "%d", no);
        BuildHouseKey(METERMNGR, n - 1, key, sizeof key, street.c_str(), houseNo, suffix, sizeof suffix, 0);
        if (auto it = map.find(key); it != map.end())
            return &it->second;
    }
    return nullptr;
}

void ClearNode(const Rec& rec, const char* nameField)
{
    rec.Put(nameField, std::string());
    rec.Put("KNONUM", 0.0);
    rec.Put("ABSTAND", 0.0);
    rec.Put("PIPENO", 0.0);
    rec.Put("CLIENTTYP", 0.0);
    rec.Put("CLIENTID", std::string());
}

// Node, distance and, over pipes, the pipe found by the index.
void PutFound(const Rec& rec, const char* nameField, CCoreGraficObj* node, CCoreGraficObj* pipe, double dist)
{
    rec.Put(nameField, verbra::NodeName(node));
    rec.Put("KNONUM", double(node->ArrNo()));
    rec.Put("ABSTAND", dist);
    rec.Put("PIPENO", pipe ? double(pipe->ArrNo()) : 0.0);
    rec.Put("CLIENTTYP", pipe ? 2.0 : 0.0);
    rec.Put("CLIENTID", pipe ? verbra::IdName(pipe) : std::string());
}

class MeterStep {
public:
    MeterStep(CVerBraHouseMap& map, CQuadMap& index) : mMap(map), mIndex(index) {}
    int Meter(CCoreGraficObj* obj, int32_t n);

    int withoutNode = 0;
    int keyFailures = 0;
    int withoutHouse = 0;

private:
    int NotFound(int32_t n, bool needsNode);
    int Found(int32_t n, VerBraHouse& house, bool needsNode);
    void NodeInZone(const Rec& meter, int32_t n, int32_t house);
    void NodeOfHouse(const Rec& meter, int32_t n, int32_t house);

    CVerBraHouseMap& mMap;
    CQuadMap& mIndex;
};

int MeterStep::Meter(CCoreGraficObj* obj, int32_t n)
{
    const bool needsNode = gOptnVer.GetMeterNode && !OnHousePipe(obj) &&
                           (!gOptnVer.KeepExistMeterNode || Rec(METERMNGR, n).Num("KNONUM") == 0);
    if (const int byPlace = AssignMeterByPlace(n); byPlace != 0)
        return byPlace < 0 ? -1 : 0;
    if (UpdateHouseKeyOfObj(dynamic_cast<CGraficObjwDB*>(obj), 1) != 0) {
        ++keyFailures;
        return 0;
    }
    VerBraHouse* house = FindHouse(mMap, Rec(METERMNGR, n), n);
    return house ? Found(n, *house, needsNode) : NotFound(n, needsNode);
}

int MeterStep::NotFound(int32_t n, bool needsNode)
{
    ++withoutHouse;
    if (!needsNode)
        return 0;
    const Rec meter(METERMNGR, n);
    meter.Put("KNAM", std::string());
    meter.Put("KNONUM", 0.0);
    meter.Put("ABSTAND", 0.0);
    meter.Put("HAUSINDEX", 0.0);
    ++withoutNode;
    CurLogPrintf(LOG_ERROR, GetStr1(kTxtMeterNotFound), int(n));
    return meter.Write();
}

int MeterStep::Found(int32_t n, VerBraHouse& house, bool needsNode)
{
    const Rec houseRec(HAUMNGR, house.House);
    houseRec.Put("ZAEHLERANZ", houseRec.Num("ZAEHLERANZ") + 1);
    const CWorldPoint at(houseRec.Num("XRECHTS"), houseRec.Num("YHOCH"));
    if (houseRec.Write() != 0)
        return -1;
    if (gOptnVer.GetMeterLoc) {
        MeterTarget target{0, 0, 0, house.Placed, at};
        if (PlaceMeter(n, target, 1) != 0)
            return -1;
        house.Placed = target.Count;
    }
    if (!needsNode)
        return 0;
    const Rec meter(METERMNGR, n);
    const std::string zone = meter.Text("PZONE");
    if (gOptnVer.AssignByPressZone && strcasecmp(zone.c_str(), gOptnVer.StndPressZone) != 0)
        NodeInZone(meter, n, house.House);
    else
        NodeOfHouse(meter, n, house.House);
    return meter.Write();
}

void MeterStep::NodeInZone(const Rec& meter, int32_t n, int32_t house)
{
    CCoreGraficObj* pipe = nullptr;
    CKyxObjArr* houses = ElementArr(HAUMNGR);
    const CWorldPoint* pos = houses ? verbra::PosOf(houses->GetObj(house)) : nullptr;
    CCoreGraficObj* node = verbra::FindNearest(mIndex, pos, meter.Text("PZONE"), &pipe);
    if (!node) {
        ClearNode(meter, "KNAM");
        meter.Put("HAUSINDEX", 0.0);
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtMeterNotFound), int(n));
        ++withoutNode;
        return;
    }
    PutFound(meter, "KNAM", node, pipe, mIndex.mBestDist);
    meter.Put("HAUSINDEX", double(house));
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtMeterInZone), int(n), meter.Text("HAUSID").c_str(), mIndex.mBestDist);
}

void MeterStep::NodeOfHouse(const Rec& meter, int32_t n, int32_t house)
{
    const Rec h(HAUMNGR, house);
    const std::string name = h.Text("KNOTENNAME");
    const double node = h.Num("KNONUM");
    meter.Put("KNAM", name);
    meter.Put("KNONUM", node);
    meter.Put("ABSTAND", h.Num("ABSTAND"));
    meter.Put("HAUSINDEX", double(house));
    meter.Put("PIPENO", h.Num("PIPENO"));
    meter.Put("CLIENTTYP", h.Num("CLIENTTYP"));
    meter.Put("CLIENTID", h.Text("CLIENTID"));
    if (node == 0)
        ++withoutNode;
    CurLogPrintf(LOG_MAIN, GetStr1(kTxtMeterAtHouse), int(n), int(house), node == 0 ? "NULL!" : name.c_str());
}

class HouseStep {
public:
    explicit HouseStep(CQuadMap& index) : mIndex(index), mLinks(1) {}
    bool Ready() const { return mLinks.IsBuilt(); }
    int House(CCoreGraficObj* obj, int32_t n);

    int withoutNode = 0;

private:
    CQuadMap& mIndex;
    CHouseConnLinks mLinks;
};

int HouseStep::House(CCoreGraficObj* obj, int32_t n)
{
    const Rec house(HAUMNGR, n);
    if (!house.Ok())
        return -1;
    if (gOptnVer.KeepExistHausNode && !house.Text("KNOTENNAME").empty())
        return 0;
    if (CCoreGraficObj* node = mLinks.SupplyingNodeOf(obj)) {
        const Rec rec(HAUMNGR, n);
        PutFound(rec, "KNOTENNAME", node, nullptr, 0.0);
        CurLogPrintf(LOG_MAIN, GetStr1(kTxtHouseByPipes), int(n), verbra::NodeName(node).c_str());
        return rec.Write();
    }
    CCoreGraficObj* pipe = nullptr;
    const std::string zone = gOptnVer.AssignByPressZone ? gOptnVer.StndPressZone : "";
    CCoreGraficObj* node = verbra::FindNearest(mIndex, verbra::PosOf(obj), zone, &pipe);
    const Rec rec(HAUMNGR, n);
    if (!node) {
        ClearNode(rec, "KNOTENNAME");
        ++withoutNode;
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtHouseNotFound), int(n));
        return rec.Write();
    }
    PutFound(rec, "KNOTENNAME", node, pipe, mIndex.mBestDist);
    if (pipe)
        CurLogPrintf(LOG_MAIN, GetStr1(kTxtHouseAtPipe), int(n), verbra::NodeName(node).c_str(), int(pipe->ArrNo()),
                     mIndex.mBestDist);
    else
        CurLogPrintf(LOG_MAIN, GetStr1(kTxtHouseAtNearest), int(n), verbra::NodeName(node).c_str(),
                     mIndex.mBestDist);
    return rec.Write();
}

} // namespace

int AssignMetersToHouses(CVerBraHouseMap& Map, CQuadMap& Index, int* WithoutNode, int* KeyFailures,
                         int* WithoutHouse)
{
    MeterStep step(Map, Index);
    const int32_t total = verbra::VisitCount(METERMNGR);
    long done = 0;
    const int r = verbra::Visit(METERMNGR, verbra::VISIT_SELECTION, [&](CCoreGraficObj* obj, int32_t n) {
        if (StatusProgress(kMeterEvery, 1, done++, total, GetStr1(kTxtMeterProgress), step.withoutNode) != 0)
            return -1;
        return step.Meter(obj, n);
    });
    *WithoutNode = step.withoutNode;
    *KeyFailures = step.keyFailures;
    *WithoutHouse = step.withoutHouse;
    return r;
}

int AssignHousesToNodes(CQuadMap& Index, int* WithoutNode)
{
    HouseStep step(Index);
    if (!step.Ready())
        return -1;
    const int32_t total = verbra::VisitCount(HAUMNGR);
    long done = 0;
    const int r = verbra::Visit(HAUMNGR, verbra::VISIT_SELECTION, [&](CCoreGraficObj* obj, int32_t n) {
        if (StatusProgress(kHouseEvery, 1, done++, total, GetStr1(kTxtHouseProgress), step.withoutNode) != 0)
            return -1;
        return step.House(obj, n);
    });
    *WithoutNode = step.withoutNode;
    return r;
}
