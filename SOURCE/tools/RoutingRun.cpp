// The routing dialog's run: the protocol opened with the network's path,
// the chosen mode, and the protocol shown; and the check of the class
// limits of the pipe-class dialog.
#include "SOURCE/tools/RoutingDlog.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/MaxFlow.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tools/FlowPaths.h"
#include "SOURCE/tools/Fweg.h"
#include "SOURCE/views/NetChangedState.h"

namespace {

constexpr int kTxtNetPath = 3188;
constexpr int kTxtFirstZero = 3478;
constexpr int kTxtNotDescending = 3479;

} // namespace

int CheckRoutPipeClasses(const int32_t* limits, int* badIndex)
{
    if (limits[0] == 0) {
        *badIndex = 0;
        return kTxtFirstZero;
    }
    for (int i = 1; i < ROUTCLASSCOUNT && limits[i] != 0; ++i)
        if (limits[i] >= limits[i - 1]) {
            *badIndex = i;
            return kTxtNotDescending;
        }
    return 0;
}

void RunRoutingMode(int mode)
{
    gOptnTool.RoutingMode = mode;
    // The maximum flows write into the current protocol, the other modes
    // into the current second one.
    CLogFile log(ROUTING_LOGTYPE, 0, mode == 1 ? 0 : LOGF_CURRENT2);
    const std::string path = gNetzMngr ? gNetzMngr->NetDir().string() : std::string();
    log.Printf(LOG_MAIN, GetStr1(kTxtNetPath), path.c_str());
    if (mode != 0)
        ClearCalcModes(gCalcRunState);
    if (mode == 0)
        RoutingDistanceReport();
    else if (mode == 1 && gOptnTool.RoutQMaxALL)
        DetermineMaxFlowAll();
    else if (mode == 1)
        DetermineMaxFlowPerNode();
    else
        (void)RouteFlowPaths();
    CloseStatusWin(0);
    if (mode != 0)
        MarkNetChanged();
    log.CloseAndShow(0, 0);
}
