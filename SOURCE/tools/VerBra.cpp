// The consumption distribution's driver and its spatial mode: the house
// map keyed by house key, the spatial index over nodes or pipes, and the
// log VerBra.log with its summary.
#include "SOURCE/tools/VerBra.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/loadprof/DistributionMarks.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/loadprof/VerBraAverage.h"
#include "SOURCE/loadprof/VerBraStreet.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tools/VerBraRecs.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <cstring>

using verbra::Rec;

namespace {

constexpr int kTxtTool = 20251;
constexpr int kTxtStatus = 2768;
constexpr int kTxtWithoutHouse = 2771;
constexpr int kTxtHousesWithoutNode = 2772;
constexpr int kTxtMetersWithoutNode = 2773;
constexpr int kTxtHouseKeys = 2776;
constexpr int kTxtNoIndex = 2782;
constexpr int kTxtLogTitle = 2940;
constexpr int kTxtHeader = 3774;
constexpr int kTxtPressZone = 3901;
constexpr int kLogType = 13;
constexpr int kErrLogType = 14;
constexpr int kStatusLog = 3;
constexpr long kHouseEvery = 500;

void Insert(CVerBraHouseMap& map, const std::string& key, int32_t house)
{
    map.emplace(key, VerBraHouse{house, 0});
}

// The keys of the numbers of a composite house number: both parts of
// "12-16", the number of "12a".
void InsertNeighborKeys(CVerBraHouseMap& map, int32_t house)
{
    const Rec rec(HAUMNGR, house);
    const std::string street = rec.Text("STRANUM");
    const std::string number = rec.Text("HAUSNUM");
    const size_t dash = number.find('-');
    const std::string parts[] = {number.substr(0, dash), dash == std::string::npos ? "" : number.substr(dash + 1)};
    for (const std::string& part : parts) {
        char no[256] = {};
        std::strncpy(no, part.c_str(), sizeof no - 1);
        if (IsBlankStr(no))
            continue;
        KeepNumericChars(no);
        char key[512] = {}, suffix[8] = {};
        BuildHouseKey(HAUMNGR, house - 1, key, sizeof key, street.c_str(), no, suffix, sizeof suffix, 0);
        Insert(map, key, house);
    }
}

// The second pass: composite house numbers of the houses with a key.
void AddCompositeKeys(CVerBraHouseMap& map, const std::vector<int32_t>& keyed)
{
    for (int32_t house : keyed) {
        const std::string key = Rec(HAUMNGR, house).Text("HAUSID");
        if (!IsNumeric(key.c_str()))
            InsertNeighborKeys(map, house);
    }
}

std::string Summary(int32_t meters, int32_t houses, int withoutHouse, int housesWithoutNode, int metersWithoutNode)
{
    std::string text;
    char line[512];
    if (gOptnVer.GetMeterLoc && withoutHouse > 0) {
        std::snprintf(line, sizeof line, GetStr1(kTxtWithoutHouse), withoutHouse, int(meters));
        text += line;
    }
    if (gOptnVer.GetHausNode && housesWithoutNode > 0) {
        std::snprintf(line, sizeof line, GetStr1(kTxtHousesWithoutNode), housesWithoutNode, int(houses),
                      double(gOptnVer.MaxNodeMeterDist));
        text += line;
    }
    if (gOptnVer.GetMeterNode && metersWithoutNode > 0) {
        std::snprintf(line, sizeof line, GetStr1(kTxtMetersWithoutNode), metersWithoutNode, int(meters));
        text += line;
    }
    return text;
}

// The run of the spatial mode between its preparation and its summary.
class SpatialRun {
public:
    int Run();

private:
    int Prepare();
    int BuildIndex();
    int Steps();

    CVerBraHouseMap mHouses;
    CQuadMap mIndex;
    CLogFile* mLog = nullptr;
    int mMetersWithoutNode = 0;
    int mHousesWithoutNode = 0;
    int mKeyFailures = 0;
    int mWithoutHouse = 0;
};

int SpatialRun::Prepare()
{
    int loaded = 0;
    if (PrepareMngrLoad(HAUMNGR, 1, 0, &loaded) != 0)
        return -1;
    if (loaded)
        InvalidateGrafWin();
    long total = ElementRecords(HAUMNGR);
    if (gOptnVer.GetHausNode || gOptnVer.AssignByPressZone)
        total += ElementRecords(KNOMNGR) + ElementRecords(LEIMNGR);
    StatusLog2Msg(STATUS_INFO, kStatusLog, GetStr1(kTxtStatus), int(total));
    if ((gOptnVer.GetMeterNode || gOptnVer.GetMeterLoc) && BuildHouseMap(mHouses, 1) != 0)
        return -1;
    return BuildIndex();
}

// A failed index would leave every house and meter without a node as if
// none lay near: the mode ends with a message instead.
int SpatialRun::BuildIndex()
{
    if (!gOptnVer.GetHausNode && !gOptnVer.AssignByPressZone)
        return 0;
    const int16_t mngr = gOptnVer.SearchForPipe ? LEIMNGR : KNOMNGR;
    const int32_t flags = gOptnVer.AssignByPressZone ? (QUADMAP_CONNECTABLE | QUADMAP_CONLIST | QUADMAP_PROJECT)
                                                     : (QUADMAP_CONNECTABLE | QUADMAP_PROJECT);
    if (mIndex.Build(mngr, double(gOptnVer.MaxNodeMeterDist), flags, 0.0) == 0)
        return 0;
    MessageDlogTxt(kTxtNoIndex);
    return -1;
}

// The house step first, so that the meters take their houses' new nodes.
int SpatialRun::Steps()
{
    if (gOptnVer.GetHausNode)
        if (const int r = AssignHousesToNodes(mIndex, &mHousesWithoutNode); r != 0)
            return r;
    if (gOptnVer.GetMeterNode || gOptnVer.GetMeterLoc)
        return AssignMetersToHouses(mHouses, mIndex, &mMetersWithoutNode, &mKeyFailures, &mWithoutHouse);
    return 0;
}

int SpatialRun::Run()
{
    if (Prepare() != 0)
        return -1;
    MarkConnectedHouses();
    const int32_t meters = verbra::VisitCount(METERMNGR);
    const int32_t houses = verbra::VisitCount(HAUMNGR);
    long total = 0;
    if (gOptnVer.GetMeterNode || gOptnVer.GetMeterLoc)
        total += meters;
    if (gOptnVer.GetHausNode)
        total += houses;
    StatusResetPos();
    StatusSetMax(total);
    CLogFile log(kLogType, kErrLogType, 0);
    mLog = &log;
    log.Printf(LOG_MAIN, GetStr1(kTxtHeader), gNetzMngr->NetName());
    if (const int step = Steps(); step != 0) {
        log.CloseAndShow(kTxtLogTitle, 0);
        return step;
    }
    (void)AskAfterFailures(METERMNGR, mKeyFailures);
    const std::string summary = Summary(meters, houses, mWithoutHouse, mHousesWithoutNode, mMetersWithoutNode);
    log.Printf(LOG_MAIN, "%s\n", summary.c_str());
    log.CloseAndShow(kTxtLogTitle, 0);
    if (!summary.empty()) {
        (void)SendStatusEmail(GetStr1(kTxtLogTitle), 0, nullptr, "%s", summary.c_str());
        (void)WriteCurNetLog("VERBRA", "%s", summary.c_str());
    }
    return 0;
}

} // namespace

const char* VerBraModeText(int Mode)
{
    switch (Mode) {
    case 0:
        return "1 STREET_HAU_NO";
    case 1:
        return "2 SPACIAL";
    case 2:
        return "3 PIPE_LOAD_AVERAGE";
    default:
        return "";
    }
}

int RunVerBra()
{
    if (!gNetzMngr || RequireMngrObjects({METERMNGR, KNOMNGR}) != 1)
        return -1;
    (void)WriteToolLog(kTxtTool, "Mode %s;", VerBraModeText(gOptnVer.VerBraMode));
    switch (gOptnVer.VerBraMode) {
    case 0:
        return DistributeByStreetAndHouseNo();
    case 1:
        return AssignMetersAndHouses();
    case 2:
        return VerBraToPipesAverage(nullptr);
    default:
        return 0;
    }
}

int AssignMetersAndHouses()
{
    SpatialRun run;
    return run.Run();
}

int BuildHouseMap(CVerBraHouseMap& Map, int ResetMeterCount)
{
    Map.clear();
    const int32_t total = ElementRecords(HAUMNGR);
    int failures = 0;
    std::vector<int32_t> keyed;
    const int r = verbra::Visit(HAUMNGR, verbra::VISIT_VISIBLE, [&](CCoreGraficObj* obj, int32_t n) {
        if (StatusProgress(kHouseEvery, 1, n - 1, total, "%s", GetStr1(kTxtHouseKeys)) != 0)
            return -1;
        if (UpdateHouseKeyOfObj(dynamic_cast<CGraficObjwDB*>(obj), 1) != 0) {
            ++failures;
            return 0;
        }
        const Rec rec(HAUMNGR, n);
        Insert(Map, rec.Text("HAUSID"), n);
        keyed.push_back(n);
        if (!ResetMeterCount)
            return 0;
        rec.Put("ZAEHLERANZ", 0.0);
        return rec.Write();
    });
    if (r != 0)
        return -1;
    if (gOptnVer.UseNeighborHouses)
        AddCompositeKeys(Map, keyed);
    StatusAddPos(total);
    return AskAfterFailures(HAUMNGR, failures);
}

std::vector<int> NeighborHouseNos(int N, int Range, int OppositeLast)
{
    const int step = OppositeLast ? 1 : 2;
    const int limit = OppositeLast ? Range : 2 * Range;
    std::vector<int> nos;
    for (int u = 0; u <= limit; u += step) {
        nos.push_back(N + u);
        if (N - u >= 0)
            nos.push_back(N - u);
    }
    return nos;
}

int ConfirmPressZoneAssign()
{
    if (!gOptnVer.AssignByPressZone)
        return 0;
    return AskOkCancelTxt(kTxtPressZone) == 1 ? 0 : 1;
}
