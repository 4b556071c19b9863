// What the files of the pipe routes share: the source name of their
// reports, their texts and the pipe fields they read.
#pragma once

#include "SOURCE/calcrun/PipeRoute.h"
#include "SOURCE/calcrun/PipeToolsPriv.h"

namespace pipetools {

inline constexpr const char* kRouteSrc = "KyxTrass";
inline constexpr int kTxtRouteTitle = 20461;
inline constexpr int kTxtRouteReport = 3650;
inline constexpr int kTxtWalkProgress = 3651;
inline constexpr int kTxtRenumberProgress = 3652;
inline constexpr int kTxtUniformFailed = 1954;

// The pipe's length (RORL) and diameter (DM).
double PipeLength(CLeiObj* pipe);
double PipeDiameter(CLeiObj* pipe);

// Clears the given marks on every pipe that is neither deleted nor hidden.
void ClearPipeMarks(uint32_t marks);

// The working numbers sized for every pipe, all 0.
RouteNumbers NewRouteNumbers();

} // namespace pipetools
