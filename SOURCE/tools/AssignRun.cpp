// The run of the assignment to pipes: the indexes it needs, its steps in
// order under their options, and its end with the protocol shown, the
// status e-mail of the collected summaries and the network-log record.
#include "SOURCE/tools/AssignRun.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/edit/NodeInsert.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/loadprof/HouseAssign.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tools/AssignLog.h"
#include "SOURCE/tools/AssignTypes.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <string>

using tools::Arr;

namespace {

constexpr int kTxtSummary = 20327;
constexpr int kTxtStatus = 3875;
constexpr int kTxtHeading = 3775;
constexpr int kAssignLog = 15;
constexpr int kAssignErr = 16;

const char* ListName(uint16_t m)
{
    CKyxObjArr* arr = Arr(m);
    return arr ? arr->Caption() : "";
}

bool HouseSteps()
{
    return gOptnAssign.AssignHAStr || gOptnAssign2.EnableConnectHAToHA || gOptnAssign2.TranferHAKnos;
}

void LoadMngrs()
{
    (void)LoadRelatedMngrs(LEIMNGR);
    if (!HouseSteps())
        return;
    for (uint16_t m : {HAUMNGR, PIPECONMNGR, HKNOMNGR})
        (void)PrepareMngrLoad(m, 1, 0, nullptr);
    (void)LoadRelatedMngrs(HLEIMNGR);
}

// The marked on-pipe types with objects whose first parent is pipeMngr.
std::vector<uint16_t> MarkedTypes(int house)
{
    std::vector<uint16_t> out;
    for (uint16_t m : OnPipeTypeList()) {
        CKyxObjArr* arr = Arr(m);
        if (!arr || !IsOnPipeTypeMarked(m) || arr->Count() == 0)
            continue;
        CElementDesc* desc = arr->Desc();
        const bool first = IsOnPipeTypeOf(m, house) != 0;
        const bool both = house && gOptnAssign2.EnableConnectHAToHA && desc->HasParentMngr(LEIMNGR, 0, nullptr) &&
                          desc->HasParentMngr(HLEIMNGR, 0, nullptr);
        if (first || both)
            out.push_back(m);
    }
    return out;
}

long ProgressTotal()
{
    long total = 0;
    auto count = [](uint16_t m) { return Arr(m) ? long(Arr(m)->Count()) : 0L; };
    if (gOptnAssign.AssignNodeToStr)
        total += count(KNOMNGR);
    if (gOptnAssign.AssignOnStr)
        for (int house : {0, 1})
            for (uint16_t m : MarkedTypes(house))
                total += count(m);
    if (gOptnAssign.AssignHAStr)
        total += count(HLEIMNGR);
    if (gOptnAssign.SortKniPoints)
        total += count(LEIMNGR);
    if (gOptnAssign2.TranferHAKnos)
        total += count(KNOMNGR) + 2 * count(HKNOMNGR);
    return total;
}

struct AssignRunState {
    std::string summary;
    CQuadMap pipes;
    CQuadMap houses;
    CQuadMap housePipes;
    bool housePipesBuilt = false;

    void Handled(uint16_t m) { summary.append(ListName(m)).append("; "); }
    int BuildHousePipes()
    {
        if (!housePipesBuilt && housePipes.Build(HLEIMNGR, gOptnAssign.MaxHysPipesOffset, 0, 0.0) != 0)
            return -1;
        housePipesBuilt = true;
        return 0;
    }
};

// Step 3: house nodes, house pipes and houses connected.
int HouseConnections(AssignRunState& run)
{
    CQuadMap houseNodes;
    CQuadMap splitPipes;
    CQuadMap endPipes;
    if (houseNodes.Build(HKNOMNGR, gOptnAssign.MaxHysPipesOffset, 0, 0.0) != 0 || run.BuildHousePipes() != 0)
        return -1;
    if (gOptnAssign.AssignNodeToStr && AssignNodesToPipes(run.housePipes, HKNOMNGR, HLEIMNGR) != 0)
        return -1;
    if (splitPipes.Build(HLEIMNGR, gOptnAssign.MaxHysPipesOffset, QUADMAP_UNLINKED, 0.0) != 0 ||
        endPipes.Build(HLEIMNGR, gOptnAssign2.MaxHKnoCreateOff, QUADMAP_STRAIGHT, 0.0) != 0)
        return -1;
    CHouseAssign ctx;
    ctx.Pipes = &run.pipes;
    ctx.Houses = &run.houses;
    ctx.HouseNodes = &houseNodes;
    ctx.SplitPipes = &splitPipes;
    ctx.EndPipes = &endPipes;
    return AssignHousePipes(ctx) != 0 ? -1 : 0;
}

// Steps 2 (house pipes) on the types that hang on house pipes.
int HousePipeObjects(AssignRunState& run)
{
    for (uint16_t m : MarkedTypes(1)) {
        if (m == HYSMNGR && Arr(HPIPEVALVEMNGR) && Arr(HPIPEVALVEMNGR)->HasOwnTableFile())
            continue;
        if (run.BuildHousePipes() != 0 || AssignOnPipeObjects(m, HLEIMNGR, run.housePipes) != 0)
            return -1;
        run.Handled(m);
    }
    return 0;
}

int Steps(AssignRunState& run)
{
    const int32_t parallel = gOptnAssign2.AcceptParallelPipes ? QUADMAP_NOCONCHECK : 0;
    if (run.pipes.Build(LEIMNGR, gOptnAssign.MaxHysPipesOffset, parallel, 0.0) != 0)
        return -1;
    StatusResetPos();
    StatusSetMax(ProgressTotal());
    if (gOptnAssign.AssignHAStr || gOptnAssign2.TranferHAKnos)
        if (run.houses.Build(HAUMNGR, gOptnAssign.MaxHysPipesOffset, 0, 0.0) != 0)
            return -1;
    if (gOptnAssign2.TranferHAKnos && ConvertHouseNodes(&run.pipes, &run.houses) != 0)
        return -1;
    if (gOptnAssign.AssignNodeToStr) {
        if (AssignNodesToPipes(run.pipes, KNOMNGR, LEIMNGR) != 0)
            return -1;
        run.Handled(KNOMNGR);
    }
    if (gOptnAssign.AssignHAStr)
        run.Handled(HLEIMNGR);
    if (gOptnAssign.AssignOnStr)
        for (uint16_t m : MarkedTypes(0)) {
            if (AssignOnPipeObjects(m, LEIMNGR, run.pipes) != 0)
                return -1;
            run.Handled(m);
        }
    if (gOptnAssign.AssignHAStr && HouseConnections(run) != 0)
        return -1;
    if (gOptnAssign.AssignOnStr && HousePipeObjects(run) != 0)
        return -1;
    if (gOptnAssign.SortKniPoints) {
        if (SortBendsAlongPipes(LEIMNGR) != 0)
            return -1;
        run.Handled(KNIMNGR);
    }
    return 0;
}

void Refresh()
{
    CloseStatusWinIfTemp();
    gNetzMngr->SetVisibles();
    InvalidateGrafWin();
    RefreshEdiWins();
    gStyleMngr.RefreshStyles();
}

// The collected summaries as a status e-mail, when there are any.
void SendSummaryMail()
{
    const std::string& text = AssignCollectedText();
    if (text.find_first_not_of(" \t\r\n") != std::string::npos)
        SendLogStatusEmail(kAssignLog, "%s", text.c_str());
}

} // namespace

int RunAssignment(int)
{
    if (!gNetzMngr)
        return -1;
    BeginAssignMessages();
    AssignRunState run;
    run.summary = std::string(GetStr1(kTxtSummary)) + " ";
    tools::Scoped<int> bulk(gBulkUpdate, 1);
    LoadMngrs();
    StatusProgress(0, 0, 0, 0, "%s", GetStr1(kTxtStatus));
    tools::Scoped<int32_t> runFlag(gAssignOptions.SwitchWord, gOptnAssign2.AcceptParallelPipes ? 1 : 0);
    int result = 0;
    {
        CLogFile log(kAssignLog, kAssignErr, 0);
        log.Printf(LOG_MAIN, GetStr1(kTxtHeading), gNetzMngr->NetName());
        log.Printf(LOG_MAIN, "\n");
        result = Steps(run);
        log.CloseAndShow(0, 0);
    }
    Refresh();
    if (result != 0) {
        EndAssignMessages();
        return -1;
    }
    SendSummaryMail();
    if (WriteNetLog(gNetzMngr->NetName(), gNetzMngr->NetDir(), "ZUWEIS", "%s", run.summary.c_str()) != 0)
        result = -1;
    EndAssignMessages();
    return result;
}
