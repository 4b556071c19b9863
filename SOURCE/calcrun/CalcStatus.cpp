// The calculation's progress display for the hydraulic kernel.
#include "SOURCE/calcrun/CalcStatus.h"

#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/StatusProgress.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

std::atomic<int32_t> gUpdateCount{0};
std::chrono::steady_clock::time_point gLastShown{};

} // namespace

void ShowCalcStatus(CalcStatusParams& params)
{
    ++gUpdateCount;
    if (params.StructSize != static_cast<int32_t>(sizeof(CalcStatusParams))) {
        TraceMsg(0, "ShowCalcStatus: record of %d bytes, expected %d\n", params.StructSize,
                 static_cast<int>(sizeof(CalcStatusParams)));
        return;
    }
    if (params.Teil <= 0 || params.Teil > std::max(gBerCom.netm, 200)) {
        TraceMsg(0, "ShowCalcStatus: sub-network %d out of range\n", params.Teil);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!params.force && now - gLastShown < std::chrono::milliseconds(250))
        return;
    gLastShown = now;
    const long nodes = params.subnetNodes ? params.subnetNodes[params.Teil] : 0;
    params.cancel = StatusProgress(0, 0, params.iter, params.imax,
                                   "Teilnetz %d/%d (%ld Knoten), Iteration %d/%d: Residuum %g, Bilanz %g", params.Teil,
                                   params.subnets, nodes, params.iter, params.imax, params.maxLinkResidual,
                                   params.maxImbalance);
}

int32_t CalcStatusUpdateCount()
{
    return gUpdateCount.load();
}

void KernelStatusLine(int32_t kind, int level, const char* text)
{
    StatusLog2Msg(kind, level, "%s", text);
}

void InstallKernelStatusHooks()
{
    SetKernelStatusHook(&ShowCalcStatus);
    SetKernelStatusLogHook(&KernelStatusLine);
}
