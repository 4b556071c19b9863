// The height-interpolation tool as the user starts it: the choice of the
// source type, the log-table record, the protocol, the loop over the
// targets and the refresh of the windows that show heights.
#include "SOURCE/tools/HeightInterpolation.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tools/ContourLines.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/SubWinMgr.h"

using namespace tools;

namespace {

constexpr int kLogMain = 17;
constexpr int kLogErr = 18;
constexpr int kTxtAskSameType = 2366;
constexpr int kTxtNoSources = 2367;
constexpr int kTxtToolLog = 20250;
constexpr int kSubWinTables = 3;
// Below this world distance a supporting point lies on the target, and
// below it a triangle's determinant counts as degenerate.
constexpr float kMinDist = 0.00001f;

// The source type of the run, or 0 when the run ends here.
int SourceType(int target)
{
    if (gHiPolOptions.Dateiart == 2)
        return AskOkCancelTxt(kTxtAskSameType) == 1 ? target : 0;
    const int source = int16_t(gHiPolOptions.SourceTyp);
    CKyxObjArr* arr = Arr(source);
    if (!arr)
        return 0;
    if (!arr->DataInMem() && (PrepareMngrEx(uint16_t(source), 1, 0, 0, 0, nullptr) != 0 || !arr->DataInMem()))
        return 0;
    if (arr->Count() == 0) {
        MessageDlogTxt(kTxtNoSources);
        return 0;
    }
    return source;
}

void RefreshAfterRun()
{
    (void)gStyleMngr.UpdateFldStyles(1, 0, 0);
    gSubWinMgr.UpdateSubs(kSubWinTables);
    MarkNetChanged();
}

} // namespace

void RunHeightInterpolation()
{
    const int target = int16_t(gHiPolOptions.TargetTyp);
    CKyxObjArr* targets = Arr(target);
    if (!targets || PrepareMngrEx(uint16_t(target), 1, 0, 0, 0, nullptr) != 0 || targets->Count() == 0)
        return;
    const int source = SourceType(target);
    if (source == 0)
        return;
    (void)WriteToolLog(kTxtToolLog, "%s <- %s, maxDist %.f, maxDistNext %f, SearchNodes %d, tol2 %f",
                       GetElementListName(target), GetElementListName(source), double(gHiPolOptions.MaxDist),
                       double(gHiPolOptions.maxOutsideDist), int(gHiPolOptions.SuKno), double(gHiPolOptions.Tol2));
    CLogFile log(kLogMain, kLogErr, 0);
    const float tol = float(double(gHiPolOptions.Tol2) * QuadUnitFactor());
    (void)InterpolateHeights(kMinDist, tol, gHiPolOptions.MaxDist, gHiPolOptions.maxOutsideDist,
                             gHiPolOptions.SuKno, source, target); // failures are in the protocol
    RefreshAfterRun();
    log.CloseAndShow(0, 0);
}

int ResetHeightInterpolation()
{
    const int found = RecomputeContourStyle();
    TraceMsg(2, "ResetHeightInterpolation: contour map %s\n", found ? "recomputed" : "not shown");
    return found;
}
