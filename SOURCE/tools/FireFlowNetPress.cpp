// The network's own pressures before a stepped fire-flow run: one
// calculation without hydrants, and a question when consuming nodes are
// already below the minimum pressure.
#include "SOURCE/tools/FireFlowGateway.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/ToolObjs.h"

namespace {

constexpr int kTxtCalcFailed = 2118;
constexpr int kTxtLowNodes = 3695;

// The calculation of the network as it is, quiet and without fire flow,
// as a job of the series (no checks, no parameter dialog); the run flags
// are as before afterwards, and so is the current protocol. 0 when it
// succeeded.
int CalcWithoutHydrants()
{
    const CSeriesRunScope series;
    const tools::Scoped<int> job(gCalcRunState.SeriesRun, 1);
    const tools::Scoped<int> fireFlow(gCalcRunState.FireFlowMode, 0);
    const tools::Scoped<int> reserve(gCalcRunState.HydReserve, 0);
    return CalcJobStep() != 0 || CalcFailed() ? -1 : 0;
}

// A node that draws water, is not left out of the check and does not keep
// a fixed pressure, with its pressure below Limit.
bool LowConsumer(CGraficObjwDB& Node, double Limit)
{
    if (Node.IsDeleted() || Node.IsInactive())
        return false;
    if (Node.mState & (kFireFlowMark | KNOSTATE_PRESSFIXED))
        return false;
    return Node.dGetFld(KNOFLDZUFLUSS) < 0 && Node.dGetFld(KNOFLDPRECH) < Limit;
}

} // namespace

int CheckNetPressBeforeSteps()
{
    if (CalcWithoutHydrants() != 0) {
        MessageDlogTxt(kTxtCalcFailed);
        return 0;
    }
    const double limit = gOptnTool.BrandStationPress;
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    int count = 0;
    CGraficObjwDB* lowest = nullptr;
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n) {
        auto* node = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(n));
        if (!node || !LowConsumer(*node, limit))
            continue;
        ++count;
        if (!lowest || node->dGetFld(KNOFLDPRECH) < lowest->dGetFld(KNOFLDPRECH))
            lowest = node;
    }
    if (!lowest)
        return -1;
    char name[256] = {};
    const int answer = AskOkCancel(GetStr2(kTxtLowNodes), limit, count, int(lowest->ArrNo()), lowest->GetName(name),
                                   lowest->dGetFld(KNOFLDPRECH));
    return answer == 1 ? -1 : 0;
}
