// The uniform diameter: one diameter for all pipes and valves, one
// steady-state calculation (or the results there are), the pipes classed
// by the amount of their flow against the flow bounds, and each class
// chained and cut into routes.
#include "SOURCE/calcrun/FldDataBackup.h"
#include "SOURCE/calcrun/PipeRoutePriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tools/ObjChains.h"
#include "SOURCE/views/NetChangedState.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>

using namespace pipetools;

namespace {

CFldRef sFluss("FLUSS");

// The roughness of the calculation: the solver's smallest (a smooth pipe).
// A roughness of 0 with no loss coefficient is refused by the solver's
// input check, so the saved columns are not left at 0.
constexpr double kSmoothRoughness = 0.0001;
CFldRef sDiaStatus("DIASTATUS");

bool HasFldMap(uint16_t mngr)
{
    CKyxObjArr* arr = gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(mngr) : nullptr;
    return arr && arr->mFldMap;
}

// The calculation with diameter d for every pipe and valve; diameters,
// roughness, loss coefficients and WDZAHL come back afterwards, the flows
// stay. 0; 1 when it did not start (no valve field map, an assertion);
// -1 when it failed.
int CalculateUniform(double d)
{
    constexpr int kSaved[] = {CFldMap::kDm, CFldMap::kRau, CFldMap::kZeta, CFldMap::kWdZahl};
    std::vector<std::unique_ptr<CFldDataBackup>> backups;
    for (uint16_t mngr : {LEIMNGR, VENMNGR})
        for (int entry : kSaved)
            backups.push_back(std::make_unique<CFldDataBackup>(mngr, entry));
    (void)SetCachedColumn(LEIMNGR, CFldMap::kDm, d);
    (void)SetCachedColumn(LEIMNGR, CFldMap::kRau, kSmoothRoughness);
    if (!HasFldMap(VENMNGR)) {
        AssertFailed("FldMap = gNetzMngr->Obj(VENMNGR)->FldMap()", kRouteSrc, __LINE__);
        return 1;
    }
    (void)SetCachedColumn(VENMNGR, CFldMap::kDm, d);
    (void)SetCachedColumn(VENMNGR, CFldMap::kRau, kSmoothRoughness);
    gNetzMngr->GenData()->OPTIDIA = 'N';
    if (gNetzMngr->WriteGenData() != 0)
        return -1;
    return CalcSteadyState() != 0 || CalcFailed() ? -1 : 0;
}

// The flow bounds, largest first.
std::vector<double> FlowBounds()
{
    std::vector<double> bounds;
    if (gTrassenFlussGrenzen)
        (void)gTrassenFlussGrenzen->SortedValues(bounds);
    return {bounds.rbegin(), bounds.rend()};
}

// The class of every pipe with flow into TRASSE, the pipes of class k in
// classes[k] (1 .. bounds + 1) in manager order.
std::vector<std::vector<int32_t>> ClassPipes(RouteNumbers& run, const std::vector<double>& bounds)
{
    std::vector<std::vector<int32_t>> classes(bounds.size() + 2);
    CKyxObjArr* pipes = Pipes();
    for (int32_t n = 1; n <= pipes->Count(); ++n) {
        CLeiObj* p = PipeAt(n);
        if (!p)
            continue;
        const double q = std::fabs(p->dGetFld(sFluss));
        if (q == 0)
            continue;
        size_t k = 0;
        while (k < bounds.size() && q < bounds[k])
            ++k;
        run.route[size_t(n)] = int32_t(k + 1);
        classes[k + 1].push_back(n);
    }
    return classes;
}

bool ShareNode(CLeiObj* a, CLeiObj* b)
{
    return a->StartKno() == b->StartKno() || a->StartKno() == b->EndKno() || a->EndKno() == b->StartKno() ||
           a->EndKno() == b->EndKno();
}

// One segment of a class's chain while it is cut into routes.
struct Segment {
    int route = 0;
    double length = 0;
    std::vector<int32_t> pipes;
};

// Ends the segment: into the table when it has a length; a segment of
// length 0 is on no route and its pipes lose the route mark.
void EndSegment(RouteNumbers& run, Segment& seg, RouteTable& table)
{
    if (seg.length != 0) {
        table.emplace(seg.length, seg.route);
    } else {
        for (int32_t n : seg.pipes) {
            run.route[size_t(n)] = 0;
            if (CLeiObj* p = PipeAt(n))
                p->mState &= ~ROUTEMARK;
        }
    }
    seg.length = 0;
    seg.pipes.clear();
}

void CutClass(RouteNumbers& run, const std::vector<int32_t>& chain, int classNo, int& nextRoute, RouteTable& table)
{
    CLeiObj* prev = nullptr;
    Segment seg;
    seg.route = classNo;
    for (int32_t n : chain) {
        CLeiObj* p = PipeAt(n);
        if (!p)
            continue;
        char status[256] = {};
        if (gOptnTool.TraNoUseFldOptDia && p->GetStr(sDiaStatus, status)[0] != '?') {
            run.route[size_t(n)] = 0;
            prev = p;
            continue;
        }
        const double len = PipeLength(p);
        const bool tooLong = gOptnTool.TraMaxLen != 0 && double(gOptnTool.TraMaxLen) < seg.length + len;
        const bool disjunct = prev && gOptnTool.TraNoUniDiamDisjunkt && !ShareNode(p, prev);
        if (prev && (tooLong || disjunct)) {
            EndSegment(run, seg, table);
            seg.route = nextRoute++;
        }
        run.route[size_t(n)] = seg.route;
        seg.length += len;
        seg.pipes.push_back(n);
        p->mState |= ROUTEMARK;
        prev = p;
    }
    EndSegment(run, seg, table);
}

void RouteClasses(RouteNumbers& run, std::vector<std::vector<int32_t>>& classes, CStatusWindow& progress,
                  RouteTable& table)
{
    CKnoConList conList(KNOMNGR, LEIMNGR);
    if (conList.BuildConList(KNOMNGR, LEIMNGR) != 0)
        return;
    const int lastClass = int(classes.size()) - 1;
    int nextRoute = lastClass + 1;
    for (int k = 1; k <= lastClass; ++k) {
        std::vector<int32_t>& list = classes[size_t(k)];
        if (list.empty())
            continue;
        char text[256];
        std::snprintf(text, sizeof text, "sorting %d pipes", int(list.size()));
        if (progress.ShowProgress(0, 0, k, lastClass, text))
            break;
        (void)GetPipesAsChain(list, &conList, 0);
        CutClass(run, list, k, nextRoute, table);
    }
    conList.ClearConList();
}

} // namespace

int UniformDiameter(double d, int fromResults)
{
    if (!HasFldMap(LEIMNGR)) {
        AssertFailed("FldMap = gNetzMngr->Obj(LEIMNGR)->FldMap()", kRouteSrc, __LINE__);
        return -1;
    }
    const CUndoLock lock(true);
    CStatusWindow progress;
    (void)progress.Open(1, 100, 50, "%s", ToolTitle(kTxtRouteTitle).c_str());
    const auto close = [&progress] {
        (void)progress.Close();
        CloseStatusWinIfTemp();
    };
    const int calculated = fromResults ? 0 : CalculateUniform(d);
    if (calculated != 0) {
        if (calculated < 0)
            MessageDlog(GetStr1(kTxtUniformFailed), d);
        close();
        return -1;
    }
    // Marks of an earlier run would otherwise stay on pipes this run
    // leaves out.
    ClearPipeMarks(ROUTEMARK);
    RouteNumbers run = NewRouteNumbers();
    std::vector<std::vector<int32_t>> classes = ClassPipes(run, FlowBounds());
    RouteTable table;
    RouteClasses(run, classes, progress, table);
    const int result = RenumberRoutes(run, table);
    ReportRoutes(table);
    MarkNetChanged();
    (void)WriteToolLog(kTxtRouteTitle, "Unif.Diamter");
    close();
    return result;
}
