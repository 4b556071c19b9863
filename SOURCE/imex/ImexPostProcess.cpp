// The processing after an import: the network is reorganised with the
// configuration's options and opened again, then the tools the
// configuration switches on run in their fixed order, each on the options
// block the configuration keeps for it. A tool this program does not have
// yet says so and fails the processing.
#include "SOURCE/imex/ImexFramework.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/PreCalcChecks.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/elements/NodeTool.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netfiles/ReorgNet.h"
#include "SOURCE/netfiles/ReorgOptionsIO.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tools/AssignBlock.h"
#include "SOURCE/tools/AssignRun.h"
#include "SOURCE/tools/AssignTypes.h"
#include "SOURCE/tools/HeightInterpolation.h"
#include "SOURCE/tools/HiPolBlock.h"
#include "SOURCE/tools/NetReductBlock.h"
#include "SOURCE/tools/NetReductRun.h"
#include "SOURCE/tools/ReturnNet.h"
#include "SOURCE/tools/ReturnNetOptions.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <strings.h>
#include <utility>

namespace {

constexpr int kCmdReorganise = 3324;
constexpr int kCmdOpenNet = 32017;
constexpr int kCmdNetReduct = 20254;
constexpr int kCmdHiPol = 20250;
constexpr int kCmdAssign = 20327;
constexpr int kCmdReturnNet = 20253;
constexpr int kCmdDistrib = 20251;
constexpr int kCmdDistrib2 = 20252;
constexpr int kDlgDistrib = 145;
constexpr int kDlgDistrib2 = 159;
constexpr int kPostBlockAt = IMEXNET_HIPOL_ON_AT;

std::span<const uint8_t> PostBlock(const unsigned char* Desc, int At, size_t Size)
{
    return {Desc + At, Size};
}

int PostSwitch(const unsigned char* Desc, int At)
{
    return Desc && ImexRecI16(Desc, IMEXCONF_REC_SIZE, At) != 0;
}

// A tool this program does not have yet: the user is told, the
// processing fails.
int ToolNotAvailable(int Command, int Dialog)
{
    const std::string name = MenuCommandName(Command);
    TraceMsg(0, "ImportPostProcess: the tool \"%s\" is not available\n", name.c_str());
    NotAvailableNote(name.c_str(), Dialog);
    return IMEX_NOT_AVAILABLE;
}

int StepNetReduct(const unsigned char* Desc)
{
    gNetReductOptions = ReadNetReductBlock(ConstNetReductBlock(Desc + IMEXNET_NETREDUCT_AT, NETREDUCT_BLOCK_SIZE));
    LogMenuAction(kCmdNetReduct);
    (void)RunNetReduction();
    return 0;
}

int StepHiPol(const unsigned char* Desc)
{
    if (HiPolOptionsFromBlock(PostBlock(Desc, IMEXNET_HIPOL_AT, HIPOL_BLOCK_SIZE), gHiPolOptions) != 0)
        return -1;
    LogMenuAction(kCmdHiPol);
    RunHeightInterpolation();
    return 0;
}

int StepAssign(const unsigned char* Desc)
{
    if (OptnAssignFromBlock(PostBlock(Desc, IMEXNET_ASSIGN_AT, OPTNASSIGN_BLOCK_SIZE), gOptnAssign) != 0 ||
        OptnAssign2FromBlock(PostBlock(Desc, IMEXNET_ASSIGN2_AT, OPTNASSIGN2_BLOCK_SIZE), gOptnAssign2) != 0)
        return -1;
    ApplyOnPipeTypeMask();
    LogMenuAction(kCmdAssign);
    (void)RunAssignment(0);
    return 0;
}

int StepReturnNet(const unsigned char* Desc)
{
    if (ConRuOptionsFromBlock(PostBlock(Desc, IMEXNET_RETURNNET_AT, kConRuBlockSize), gConRuOptions) != 0)
        return -1;
    LogMenuAction(kCmdReturnNet);
    const int bulk = std::exchange(gBulkUpdate, 1);
    BuildReturnNetwork();
    gBulkUpdate = bulk;
    return 0;
}

// The consumption distribution keeps no stored form of its options yet,
// so neither variant can run from a configuration.
int StepDistrib(const unsigned char*)
{
    return ToolNotAvailable(kCmdDistrib, kDlgDistrib);
}

int StepDistrib2(const unsigned char*)
{
    return ToolNotAvailable(kCmdDistrib2, kDlgDistrib2);
}

struct PostStep {
    int switchAt;
    int (*run)(const unsigned char* Desc);
};

constexpr PostStep kPostSteps[] = {
    {IMEXNET_NETREDUCT_ON_AT, StepNetReduct}, {IMEXNET_HIPOL_ON_AT, StepHiPol},
    {IMEXNET_ASSIGN_ON_AT, StepAssign},       {IMEXNET_RETURNNET_ON_AT, StepReturnNet},
    {IMEXNET_DISTRIB_ON_AT, StepDistrib},     {IMEXNET_DISTRIB2_ON_AT, StepDistrib2},
};

// The checks before a calculation and, with a configuration, its node
// tool; the tool's failure fails the processing.
int StepChecks(const unsigned char* Desc)
{
    (void)RunPreCalcChecks();
    if (!Desc)
        return 0;
    std::memcpy(gNodeToolOptions.data(), Desc + IMEXNET_NODETOOL_AT, NODETOOL_OPTIONS_SIZE);
    return RunNodeTool() == 0 ? 0 : IMEX_NOT_AVAILABLE;
}

int Reorganise(const std::filesystem::path& NetDir, const char* NetName, const unsigned char* Desc)
{
    LogMenuAction(kCmdReorganise);
    ReorOptions options;
    if (Desc)
        options = ReadReorOptions(std::span<const uint8_t, kReorOptionsBytes>(Desc + kPostBlockAt, kReorOptionsBytes));
    const int result = ReorgNet(NetName, NetDir, Desc ? &options : nullptr);
    return result < 0 ? 1 : result;
}

// Opens the network again; with the assignment switched on no message or
// question of the reference checks interrupts the opening. 0 when the
// named network is the open one afterwards, else -1.
int Reopen(const std::filesystem::path& NetDir, const char* NetName, const unsigned char* Desc)
{
    LogMenuAction(kCmdOpenNet);
    const bool quiet = PostSwitch(Desc, IMEXNET_ASSIGN_ON_AT);
    const int batch = quiet ? gBatchMode.exchange(1) : gBatchMode.load();
    const int unattended = quiet ? gUnattendedRun.exchange(1) : gUnattendedRun.load();
    (void)OpenNet(NetName, NetDir);
    gBatchMode = batch;
    gUnattendedRun = unattended;
    const bool named = gNetzMngr && IsNetworkOpen() && strcasecmp(gNetzMngr->NetName(), NetName) == 0 &&
                       CompareDirs(gNetzMngr->NetDir(), NetDir) == 0;
    if (!named)
        TraceMsg(0, "ImportPostProcess: \"%s\" is not the open network after reopening\n", NetName);
    return named ? 0 : -1;
}

} // namespace

int ImportPostProcess(const std::filesystem::path& netDir, const char* netName, const unsigned char* Desc)
{
    CUndoLock lock;
    if (int rc = Reorganise(netDir, netName, Desc))
        return rc;
    if (Reopen(netDir, netName, Desc) != 0)
        return -1;
    for (const PostStep& step : kPostSteps) {
        if (!PostSwitch(Desc, step.switchAt) || StatusCancelled())
            continue;
        if (int rc = step.run(Desc))
            return rc;
    }
    if ((!Desc || PostSwitch(Desc, IMEXNET_CHECKS_ON_AT)) && !StatusCancelled())
        return StepChecks(Desc);
    return 0;
}
