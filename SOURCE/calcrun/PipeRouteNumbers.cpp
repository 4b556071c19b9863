// The route numbers: renumbering by length, the closing report and the
// helpers both procedures share.
#include "SOURCE/calcrun/PipeRoutePriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace pipetools {

namespace {

CFldRef sRorl("RORL");
CFldRef sDm("DM");
CFldRef sTrasse("TRASSE");

int WriteRoute(CLeiObj* pipe, int32_t number)
{
    (void)pipe->SetLong(sTrasse, number);
    return FlushPipe(pipe);
}

} // namespace

double PipeLength(CLeiObj* pipe)
{
    return pipe->dGetFld(sRorl);
}

double PipeDiameter(CLeiObj* pipe)
{
    return pipe->dGetFld(sDm);
}

void ClearPipeMarks(uint32_t marks)
{
    CKyxObjArr* pipes = Pipes();
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n)
        if (CLeiObj* p = PipeAt(n))
            p->mState &= ~marks;
}

RouteNumbers NewRouteNumbers()
{
    RouteNumbers run;
    run.route.assign(size_t(Pipes() ? Pipes()->Count() + 1 : 1), 0);
    return run;
}

} // namespace pipetools

using namespace pipetools;

int RenumberRoutes(RouteNumbers& run, RouteTable& table)
{
    std::map<int, int> myIntMap;
    int counted = 0;
    for (const auto& [length, number] : table)
        myIntMap[number] = length >= double(gOptnTool.TraMinLen) ? ++counted : 0;
    CKyxObjArr* pipes = Pipes();
    CStatusWindow progress;
    int result = 0;
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n) {
        CLeiObj* p = PipeAt(n);
        if (!p)
            continue;
        if (n % 100 == 0) {
            char text[256];
            std::snprintf(text, sizeof text, GetStr1(kTxtRenumberProgress), counted);
            (void)progress.ShowProgress(0, 0, n, pipes->Count(), text);
        }
        int32_t number = 0;
        if (p->mState & ROUTEMARK) {
            const auto it = myIntMap.find(run.route[size_t(n)]);
            if (it == myIntMap.end()) {
                InternalError("it != myIntMap.end()", run.route[size_t(n)], kRouteSrc, __LINE__);
                break;
            }
            number = it->second;
        }
        if (WriteRoute(p, number) != 0) {
            result = -1;
            break;
        }
    }
    std::erase_if(table, [&](const auto& entry) {
        const auto it = myIntMap.find(entry.second);
        return it == myIntMap.end() || it->second == 0;
    });
    return result;
}

void ReportRoutes(const RouteTable& table)
{
    double longest = 0;
    for (const auto& entry : table)
        longest = std::max(longest, entry.first);
    char text[64];
    (void)FormatFloatGrouped(float(longest), text, sizeof text, "%.1f");
    MessageDlog(GetStr1(kTxtRouteReport), int(table.size()), 1, text);
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    InvalidateGrafWin();
    UpdateAllEdiWins(1);
    gSubWinMgr.UpdateSubs(3);
}
