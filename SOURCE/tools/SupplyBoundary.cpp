// The supply-area boundaries: one tracer quality per feed node rides along
// a steady-state calculation; afterwards every pipe whose two end nodes
// are dominated by different feeds gets an on-pipe object halfway along,
// on the layer the user gives.
#include "SOURCE/tools/FlowPaths.h"
#include "SOURCE/tools/FlowPathsPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/NetChangedState.h"
#include "calc/CCALC/CalcData.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr int kTxtAsk = 1871;
constexpr int kPointTyp = 3;
constexpr long kProgressEvery = 500;

struct BoundaryRun {
    int32_t base = 0;
    std::vector<std::unique_ptr<float[]>> quals;
    int layer = 0;
    int created = 0;
    bool failed = false;
};

BoundaryRun& Boundary()
{
    static BoundaryRun run;
    return run;
}

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr ? gNetzMngr->Obj(m) : nullptr;
}

bool Live(CCoreGraficObj* obj)
{
    return obj && !obj->IsDeleted() && !obj->IsInactive();
}

void FreeBoundaryQualities(CCalcData* cd)
{
    BoundaryRun& run = Boundary();
    for (int32_t k = run.base; k < cd->qualcount && k < MAXQUALCOUNT; ++k)
        cd->quali[k] = nullptr;
    cd->qualcount = std::min(cd->qualcount, run.base);
    run.quals.clear();
}

int SeedFeeds(CCalcData* cd)
{
    BoundaryRun& run = Boundary();
    run.quals.clear();
    run.base = cd->qualcount;
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n) {
        auto* node = dynamic_cast<CKnoObj*>(nodes->GetObj(n));
        if (!Live(node) || !node->HasState(KNOSTATE_PRESSFIXED))
            continue;
        if (cd->qualcount + 1 > MAXQUALCOUNT - 1) {
            AssertFailed("CalcData->qualcount < MAXQUALCOUNT", "Fweg", __LINE__);
            return -1;
        }
        std::unique_ptr<float[]> arr(new (std::nothrow) float[size_t(std::max<int32_t>(cd->nkmax, 1))]());
        if (!arr)
            return -1;
        const int32_t k = CalcNodeIndex(KNOMNGR, n) - 1;
        if (k >= 0 && k < cd->nkmax)
            arr[size_t(k)] = 1.0f;
        cd->quali[cd->qualcount++] = arr.get();
        run.quals.push_back(std::move(arr));
    }
    return 0;
}

// The quality with the highest concentration at the node (the lower one
// on equal concentrations), only above 0; -1 for none or no node.
int Dominant(const CCalcData* cd, int32_t node)
{
    if (node <= 0)
        return -1;
    int best = -1;
    double bestC = 0;
    for (int j = Boundary().base; j < cd->qualcount; ++j)
        if (const double c = flowpaths::Concentration(cd, j, node); c > bestC) {
            best = j;
            bestC = c;
        }
    return best;
}

// An on-pipe object halfway along the pipe: 0, or -1.
int PlaceBoundaryPoint(CStrObj* pipe)
{
    CKyxObjArr* arr = Mngr(HYSMNGR);
    auto* a = dynamic_cast<CFreeMoveObj*>(pipe->StartKno());
    auto* b = dynamic_cast<CFreeMoveObj*>(pipe->EndKno());
    if (!arr || !a || !b || !a->Pos() || !b->Pos())
        return -1;
    auto* obj = dynamic_cast<CStrDepObj*>(arr->AddObjects(1));
    if (!obj)
        return -1;
    const CWorldPoint middle((a->Pos()->x + b->Pos()->x) / 2, (a->Pos()->y + b->Pos()->y) / 2);
    int part = 0;
    CWorldPoint foot = middle;
    (void)pipe->NearestPosPercent(middle, &part, &foot);
    if (obj->PlaceOnLei(pipe, &foot) != 0) {
        arr->RemoveLast();
        return -1;
    }
    CFldRef layer("LAYER", 0), typ("TYP", 0);
    (void)obj->SetInt(layer, Boundary().layer);
    (void)obj->SetInt(typ, kPointTyp);
    obj->Draw(0, 0);
    return 0;
}

int MarkBoundaries(CCalcData* cd)
{
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    CKyxObjArr* points = Mngr(HYSMNGR);
    const char* typeName = points && points->Name() ? points->Name() : "";
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
        if (!Live(pipe))
            continue;
        const int a = Dominant(cd, pipe->mStart.mKnoNo);
        const int b = Dominant(cd, pipe->mEnd.mKnoNo);
        if (a >= 0 && b >= 0 && a != b) {
            if (PlaceBoundaryPoint(pipe) != 0)
                return -1;
            ++Boundary().created;
        }
        (void)StatusProgress(kProgressEvery, 0, n, pipes->Count(), "%d %s erzeugt", Boundary().created, typeName);
    }
    return 0;
}

void BoundaryHook(CCalcData* cd, int phase)
{
    if (SupplyBoundaryCalcCallback(cd, phase) != 0)
        Boundary().failed = true;
}

} // namespace

int SupplyBoundaryCalcCallback(CCalcData* cd, int phase)
{
    if (!cd)
        return -1;
    if (phase == 0) {
        if (SeedFeeds(cd) == 0)
            return 0;
        FreeBoundaryQualities(cd);
        return -1;
    }
    const int placed = Boundary().quals.empty() && Boundary().base == cd->qualcount ? 0 : MarkBoundaries(cd);
    FreeBoundaryQualities(cd);
    return placed;
}

int CreateSupplyBoundaryPoints()
{
    if (!gNetzMngr || !gNetzMngr->GenData() || AskOkCancelTxt(kTxtAsk) != 1)
        return -1;
    char text[32] = "0";
    GetStringDlog(-1, text, sizeof text - 1, 1, "%s", "Layer");
    const int layer = gStrDlogCancelled ? 0 : std::atoi(text);
    if (layer == 0)
        return -1;
    BoundaryRun& run = Boundary();
    run = BoundaryRun{};
    run.layer = layer;
    const GenFileParams params = *gNetzMngr->GenData();
    gNetzMngr->GenData()->QUALI = 1;
    const CalcCallback previous = SetCalcCallback(BoundaryHook);
    const int calc = CalcSteadyState();
    (void)SetCalcCallback(previous);
    *gNetzMngr->GenData() = params;
    MarkNetChanged();
    CKyxObjArr* points = Mngr(HYSMNGR);
    MessageDlog("%d %s erzeugt", run.created, points && points->Name() ? points->Name() : "");
    CloseStatusWin(0);
    return calc == 0 && !run.failed ? 0 : -1;
}
