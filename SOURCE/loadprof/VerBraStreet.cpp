// The distribution of meters by street and house number: the house index
// and the street index are built once per run; a meter whose key is in
// the house index goes to its target; otherwise its house number is
// located on the first pipe of its street whose ranges hold it, and a
// house is built there (with its house connection) or the meter is placed
// beside the pipe at the pipe's nearer end node. Later meters of the same
// address share the target through the house index.
#include "SOURCE/loadprof/VerBraStreet.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/loadprof/DistributionMarks.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/loadprof/HouseAssign.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/loadprof/MeterPlacing.h"
#include "SOURCE/loadprof/PressZone.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tools/HouseConnection.h"
#include "SOURCE/tools/HouseIndex.h"
#include "SOURCE/tools/StreetChain.h"
#include "SOURCE/tools/StreetIndex.h"
#include "SOURCE/tools/VerBraRecs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace {

constexpr int kTxtMeterCount = 2768;
constexpr int kTxtNotFoundProgress = 2770;
constexpr int kTxtHouseCount = 2863;
constexpr int kTxtCreatedProgress = 2864;
constexpr int kTxtHouseSummary = 2865;
constexpr int kTxtNotFound = 2930;
constexpr int kTxtAtNode = 2931;
constexpr int kTxtHouseBuilt = 2932;
constexpr int kTxtAtHouse = 2933;
constexpr int kTxtInterpolated = 2934;
constexpr int kTxtSummary = 2939;
constexpr int kTxtLogTitle = 2940;
constexpr int kTxtHeader = 3772;
// The distribution log VerBra.log and its error companion VerBra.err.
constexpr int kLogType = 13;
constexpr int kErrLogType = 14;
constexpr int kStatusLog = 3;
constexpr long kMeterEvery = 10;

struct Counts {
    int32_t meters = 0;
    int32_t assigned = 0;
    int32_t withoutKey = 0;
    int32_t notFound = 0;
    int32_t housesCreated = 0;
};

std::string Field(CDbObj* db, const char* name)
{
    char text[256] = {};
    if (const int16_t no = db->FldNo(name); no > 0)
        db->GetText(no, text);
    TrimBlanks(text);
    return text;
}

// The pipe's unit direction at Percent, from the points just before and
// just after it; (1, 0) for a pipe without length.
void DirectionAt(CStrObj* pipe, float percent, double& ux, double& uy)
{
    CWorldPoint a, b;
    (void)GetPointAtStrPos(&a, pipe, std::max(0.0f, percent - 0.5f), 0);
    (void)GetPointAtStrPos(&b, pipe, std::min(100.0f, percent + 0.5f), 0);
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    ux = len > 0 ? (b.x - a.x) / len : 1.0;
    uy = len > 0 ? (b.y - a.y) / len : 0.0;
}

// The house point beside the pipe: the offset of new houses on the right
// of the pipe's direction for side 0, on its left for side 1.
CWorldPoint HousePoint(CStrObj* pipe, const CWorldPoint& onPipe, float percent, int side)
{
    double ux = 1, uy = 0;
    DirectionAt(pipe, percent, ux, uy);
    const GenFileParams* gen = NetGenData();
    const double d = double(gOptnVer.ConstHausOffset) * gWorldView.Scalx * (gen && gen->OPTNMETER ? 1.0 : 0.001);
    const double sign = side == 1 ? -1.0 : 1.0;
    // The normal (uy, ux) taken with y downwards: x + uy d, y - ux d.
    return CWorldPoint(onPipe.x + sign * uy * d, onPipe.y - sign * ux * d);
}

// Where a house number was found: the pipe, the point on it, the position
// in percent and the side.
struct Location {
    CStrObj* pipe = nullptr;
    CWorldPoint point;
    float percent = 0;
    int side = 0;
};

class StreetRun {
public:
    StreetRun(CLogFile& log) : mLog(log) {}

    int Prepare()
    {
        if (PrepareDistributionMarks() != 0 || BuildHouseIndex(mHouses, HOUSEINDEX_RESETCOUNT) != 0 ||
            BuildStreetIndex(mStreets, 0) != 0)
            return -1;
        mLog.Printf(LOG_MAIN, GetStr1(kTxtHeader), gNetzMngr->NetName());
        if (gOptnVer.InterpolHauNums) {
            const int filled = Interpolate();
            if (filled < 0)
                return -1;
            mLog.Printf(LOG_MAIN, GetStr1(kTxtInterpolated), filled);
        }
        return 0;
    }

    // The missing house numbers of every street, filled in over all its
    // pipes whatever their pressure zones (the meters' number ranges are
    // kept by street alone), then handed to the street index, whose keys
    // carry the zones the meters are looked up in.
    int Interpolate()
    {
        CStreetIndex plain;
        if (BuildStreetIndex(plain, STREETINDEX_NOZONE) != 0)
            return -1;
        const int filled = CompleteStreetHausNos(plain);
        if (filled < 0)
            return -1;
        std::map<int32_t, CLeiHausNoRec> byPipe;
        for (const auto& [key, segment] : plain)
            byPipe.emplace(segment.Pipe, segment.Nos);
        for (auto& [key, segment] : mStreets)
            if (const auto it = byPipe.find(segment.Pipe); it != byPipe.end())
                segment.Nos = it->second;
        return filled;
    }

    int Meters()
    {
        CKyxObjArr* arr = ElementArr(METERMNGR);
        if (!arr)
            return -1;
        const bool selectedOnly = arr->SelectCount() > 0;
        const int32_t total = arr->Count();
        for (int32_t n = 1; n <= total; ++n) {
            const int32_t shown = gOptnVer.ConstructHouses ? mCounts.housesCreated : mCounts.notFound;
            if (StatusProgress(kMeterEvery, 1, n - 1, total,
                               GetStr1(gOptnVer.ConstructHouses ? kTxtCreatedProgress : kTxtNotFoundProgress),
                               int(shown)) != 0)
                return -1;
            auto* meter = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
            if (!meter || meter->IsDeleted() || (selectedOnly && !meter->Selected()))
                continue;
            ++mCounts.meters;
            if (Meter(meter, n) != 0)
                return -1;
        }
        return 0;
    }

    std::string Summary() const
    {
        char text[1024];
        if (gOptnVer.ConstructHouses)
            std::snprintf(text, sizeof text, GetStr1(kTxtHouseSummary), int(mCounts.housesCreated),
                          int(mCounts.withoutKey), int(mCounts.notFound));
        else
            std::snprintf(text, sizeof text, GetStr1(kTxtSummary), int(mCounts.assigned), int(mCounts.meters),
                          int(mCounts.withoutKey), int(mCounts.notFound));
        return text;
    }

private:
    // One meter: 0, or -1 when the run must end.
    int Meter(CGraficObjwDB* meter, int32_t n)
    {
        if (UpdateHouseKeyOfObj(meter, 1) != 0) {
            ++mCounts.withoutKey;
            return 0;
        }
        CDbObj* db = ElementTable(METERMNGR);
        if (!db || db->ReadRec(n - 1) < 0)
            return -1;
        if (!gOptnVer.ConstructHouses && gOptnVer.KeepExistMeterNode && db->GetLong(db->FldNo("KNONUM")) != 0)
            return 0;
        const int byPlace = AssignMeterByPlace(n);
        if (byPlace != 0)
            return byPlace < 0 ? -1 : 0;
        if (db->ReadRec(n - 1) < 0)
            return -1;
        const std::string key = AppendPressZone(db, "PZONE", Field(db, "HAUSID"));
        if (MeterTarget* target = FindHouseTarget(mHouses, key))
            return AtTarget(n, *target);
        return ByStreet(db, n, key);
    }

    int AtTarget(int32_t n, MeterTarget& target)
    {
        if (PlaceMeter(n, target, gOptnVer.GetMeterLoc) != 0)
            return -1;
        ++mCounts.assigned;
        if (target.House > 0) {
            if (AddHouseMeter(target.House) != 0)
                return -1;
            mLog.Printf(LOG_MAIN, GetStr1(kTxtAtHouse), int(n), int(target.House));
        } else {
            mLog.Printf(LOG_MAIN, GetStr1(kTxtAtNode), int(n), NodeName(target.Node).c_str(), int(target.Pipe));
        }
        return 0;
    }

    static int AddHouseMeter(int32_t house)
    {
        CDbObj* db = ElementTable(HAUMNGR);
        const int16_t col = db ? db->FldNo("ZAEHLERANZ") : int16_t(0);
        if (col <= 0)
            return 0;
        if (db->ReadRec(house - 1) < 0)
            return -1;
        db->PutDouble(col, db->GetDouble(col) + 1);
        return db->Flush() < 0 ? -1 : 0;
    }

    static std::string NodeName(int32_t node)
    {
        CKyxObjArr* nodes = ElementArr(KNOMNGR);
        return nodes && node > 0 && node <= nodes->Count() ? verbra::NodeName(nodes->GetObj(node)) : std::string();
    }

    // The first segment of the street whose ranges hold the house number.
    bool Locate(const std::string& street, const CHausNo& no, Location& at)
    {
        CKyxObjArr* pipes = ElementArr(LEIMNGR);
        for (auto [it, end] = mStreets.equal_range(street); it != end; ++it) {
            if (!LocateHausNo(it->second.Nos, no, &at.percent, &at.side))
                continue;
            at.pipe = dynamic_cast<CStrObj*>(pipes->GetObj(it->second.Pipe));
            return at.pipe && GetPointAtStrPos(&at.point, at.pipe, at.percent, 0) == 0;
        }
        return false;
    }

    int ByStreet(CDbObj* db, int32_t n, const std::string& key)
    {
        // The street is looked up under its key with the meter's zone; a
        // house built for the meter takes the street number alone.
        const std::string street = StreetNoKey(Field(db, "STRANUM").c_str());
        const std::string streetKey = AppendPressZone(db, "PZONE", street);
        const std::string houseNo = Field(db, "HAUSNUM");
        const std::string suffix = Field(db, "HAUSNOZUS");
        const CHausNo no = suffix.empty() ? CHausNo::FromText(houseNo.c_str())
                                          : CHausNo::FromTexts(houseNo.c_str(), suffix.c_str());
        Location at;
        CCoreGraficObj* node = Locate(streetKey, no, at) ? ChooseHouseNode(at.pipe, at.percent < 50 ? 1 : 0) : nullptr;
        if (!node)
            return NotFound(db, n);
        const CWorldPoint house = HousePoint(at.pipe, at.point, at.percent, at.side);
        if (gOptnVer.ConstructHouses)
            return BuildHouse(n, key, at, house, node, street, houseNo, suffix);
        MeterTarget target{0, node->ArrNo(), at.pipe->ArrNo(), 0, house};
        if (PlaceMeter(n, target, gOptnVer.GetMeterLoc) != 0)
            return -1;
        mHouses.emplace(key, target);
        mLog.Printf(LOG_MAIN, GetStr1(kTxtAtNode), int(n), verbra::NodeName(node).c_str(), int(at.pipe->ArrNo()));
        ++mCounts.assigned;
        return 0;
    }

    int BuildHouse(int32_t n, const std::string& key, const Location& at, const CWorldPoint& point,
                   CCoreGraficObj* node, const std::string& street, const std::string& houseNo,
                   const std::string& suffix)
    {
        CMoveableObj* house = CreateHouseAt(point, street.c_str(), houseNo.c_str(), suffix.c_str(), node);
        auto* rec = dynamic_cast<CGraficObjwDB*>(house);
        if (!rec)
            return -1;
        if (UpdateHouseKeyOfObj(rec, 1) == 0) {
            MeterTarget target{house->ArrNo(), 0, 0, 0, CWorldPoint()};
            if (PlaceMeter(n, target, gOptnVer.GetMeterLoc) != 0)
                return -1;
            mHouses.emplace(key, target);
        }
        if (ConnectHouseToPipe(at.pipe, at.percent, at.point, house, at.percent >= 50 ? 1 : 0) != 0)
            return -1;
        mLog.Printf(LOG_MAIN, GetStr1(kTxtHouseBuilt), int(n), int(house->ArrNo()), verbra::NodeName(node).c_str(),
                    int(at.pipe->ArrNo()));
        ++mCounts.housesCreated;
        return 0;
    }

    int NotFound(CDbObj* db, int32_t n)
    {
        mLog.Printf(LOG_ERROR, GetStr1(kTxtNotFound), int(n));
        ++mCounts.notFound;
        if (db->ReadRec(n - 1) < 0)
            return -1;
        if (const int16_t col = db->FldNo("KNAM"); col > 0)
            db->PutText(col, "");
        if (const int16_t col = db->FldNo("KNONUM"); col > 0)
            db->PutDouble(col, 0.0);
        if (db->Flush() < 0)
            return -1;
        if (CKyxObjArr* arr = ElementArr(METERMNGR); arr && n <= arr->Count())
            if (auto* meter = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n)))
                meter->ReadFromDB(db);
        return 0;
    }

    CLogFile& mLog;
    CHouseIndex mHouses;
    CStreetIndex mStreets;
    Counts mCounts;
};

int PrepareTypes()
{
    if (RequireMngrObjects({METERMNGR, LEIMNGR}) != 1)
        return -1;
    if (gOptnVer.ConstructHouses) {
        for (uint16_t mngr : {PIPECONMNGR, HLEIMNGR, HAUMNGR})
            if (PrepareMngrLoad(mngr, 1, 0, nullptr) != 0)
                return -1;
        return 0;
    }
    // The house index is built from the houses in memory.
    return ElementTable(HAUMNGR) && PrepareMngr(HAUMNGR, 0, 0, 0, nullptr) != 0 ? -1 : 0;
}

} // namespace

CMoveableObj* CreateHouseAt(const CWorldPoint& Point, const char* Street, const char* HouseNo, const char* Suffix,
                            CCoreGraficObj* Node)
{
    if (!dynamic_cast<CGraficObjwDB*>(Node)) {
        InternalError("theKno", 0, "VerBraStreet", __LINE__);
        return nullptr;
    }
    CMoveableObj* house = CreateAssignObject(Point, HAUMNGR, nullptr, nullptr, nullptr);
    auto* rec = dynamic_cast<CGraficObjwDB*>(house);
    if (!rec)
        return nullptr;
    const std::string nodeName = verbra::NodeName(Node);
    CFldRef street("STRANUM"), number("HAUSNUM"), suffix("HAUSNOZUS"), nodeNo("KNONUM"), name("KNOTENNAME");
    rec->SetStr(street, Street);
    rec->SetStr(number, HouseNo);
    rec->SetStr(suffix, Suffix);
    rec->SetLong(nodeNo, Node->ArrNo());
    rec->SetStr(name, nodeName.c_str());
    if (rec->FlushRec() != 0) {
        TakeOutNewObj(house);
        return nullptr;
    }
    house->Draw(0, 0);
    return house;
}

int DistributeByStreetAndHouseNo()
{
    if (!gNetzMngr || PrepareTypes() != 0)
        return -1;
    const int32_t meters = ElementRecords(METERMNGR);
    if (gOptnVer.ConstructHouses)
        StatusLog2Msg(STATUS_INFO, kStatusLog, GetStr1(kTxtHouseCount), int(meters));
    else
        StatusLog2Msg(STATUS_INFO, kStatusLog, GetStr1(kTxtMeterCount), int(meters));
    CUndoLock noUndo;
    CLogFile log(kLogType, kErrLogType, 0);
    StreetRun run(log);
    if (run.Prepare() != 0 || run.Meters() != 0) {
        log.Close();
        return -1;
    }
    const std::string summary = run.Summary();
    log.Printf(LOG_MAIN, "%s\n", summary.c_str());
    log.CloseAndShow(kTxtLogTitle, 0);
    (void)SendStatusEmail(GetStr1(kTxtLogTitle), 0, nullptr, "%s", summary.c_str());
    (void)WriteCurNetLog("VERBRA 2", "%s", summary.c_str());
    if (gOptnVer.ConstructHouses)
        (void)PrepareMngrLoad(HLEIMNGR, 0, 1, nullptr);
    return 0;
}
