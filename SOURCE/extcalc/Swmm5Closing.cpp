// The sections of the newer storm-water model's input that the network
// writes from the elements itself: the storage units (storage nodes and
// tanks), the node inflows with their time series or dry-weather flows,
// and the outlines of the drain areas.
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/RainRunoff.h"
#include "SOURCE/extcalc/Swmm5Net.h"
#include "SOURCE/extcalc/Swmm5Nodes.h"
#include "SOURCE/extcalc/SwmmCheck.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The objects of a manager that are neither deleted nor hidden.
template <class Visit>
void ForShownSwmm5Objs(uint16_t Mngr, Visit&& VisitObj)
{
    for (int32_t n = 1; n <= epa::CountOf(Mngr); ++n)
        if (CGraficObjwDB* obj = epa::LiveObj(Mngr, n); obj && !obj->IsStateHidden())
            VisitObj(*obj, n);
}

constexpr const char* kStorageHead = "\n[STORAGE]\n"
                                     ";;        Invert\tMax.\tInit.\tShape\tShape\tPonded\tEvap.\n"
                                     ";;Name\t   Elev.\tDepth\tDepth\tCurve\tParameters\tArea\tFrac.\n";

struct StorageLines {
    std::FILE* file;
    bool any = false;

    void Head()
    {
        if (!std::exchange(any, true))
            std::fputs(kStorageHead, file);
    }
};

// The per-node consumer sums, index = node number.
std::vector<double> ConsumerSums()
{
    const int32_t nodes = epa::CountOf(KNOMNGR);
    std::vector<double> knoFlow(size_t(nodes) + 1, 0.0);
    ForShownSwmm5Objs(ABNMNGR, [&](CGraficObjwDB& consumer, int32_t) {
        auto* dep = dynamic_cast<CKnoDependentObj*>(&consumer);
        CKnoObj* node = dep && dep->mKnoLink.IsLinked() ? dep->KnoObj() : nullptr;
        const int32_t no = node ? node->ArrNo() : 0;
        if (no >= 1 && no <= nodes)
            knoFlow[size_t(no)] += epa::Num(consumer, "INFLOW");
    });
    return knoFlow;
}

bool HasDrainAreaMark(CGraficObjwDB& Node)
{
    return (Node.mState & SWMM_MARK_DRAINAREA) != 0;
}

// One time series per drain-area node: time 0 with 0, then the series'
// values one step apart up to the end of the simulation.
int WriteSwmm5NodeSeries(std::FILE* File)
{
    std::fputs("\n[TIMESERIES]\n;;Name\tDate\tTime\tValue", File);
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    int rc = 0;
    ForShownSwmm5Objs(KNOMNGR, [&](CGraficObjwDB& node, int32_t no) {
        if (rc != 0 || !HasDrainAreaMark(node))
            return;
        std::vector<float> series(RUNOFF_STEPS, 0.0f);
        if (NodeRunoffSeries(no, series.data(), nullptr) == -1) {
            rc = -1;
            return;
        }
        const std::string name = epa::NodeName(node);
        std::fprintf(File, "\n%s\t\t%.3f\t%f", name.c_str(), 0.0, 0.0);
        const double step = RainSeriesStep();
        // Counted with the runoff's slack, so that a whole number of steps
        // is not cut by one through the float step.
        const double steps =
            step > 0 && gen ? std::floor(double(gen->BERZEIT) / step + 1e-4) : double(RUNOFF_STEPS);
        const int n = steps >= 0 && steps < RUNOFF_STEPS ? int(steps) : RUNOFF_STEPS;
        // The runoff comes in m3/s; the file's flows are in l/s when the
        // network counts in them.
        const double toFileUnits = gen && gen->USELPERSEC ? 1000.0 : 1.0;
        for (int k = 0; k <= n; ++k)
            std::fprintf(File, "\n%s\t\t%.4f\t%f", name.c_str(), (k + 1) * step / 60,
                         k < RUNOFF_STEPS ? toFileUnits * double(series[size_t(k)]) : 0.0);
    });
    return rc;
}

int WriteSwmm5DryWeather(std::FILE* File)
{
    std::fputs("\n[DWF]\n;;                                Average    Time      \n"
               ";;Node           Parameter        Value      Patterns  \n"
               ";;-------------- ---------------- ---------- ----------",
               File);
    const DrainAreaMap map = BuildDrainAreaMap();
    int rc = 0;
    ForShownSwmm5Objs(KNOMNGR, [&](CGraficObjwDB& node, int32_t no) {
        if (rc != 0 || !HasDrainAreaMark(node))
            return;
        float total = 0;
        if (NodeRunoff(no, nullptr, &total, &map) == -1) {
            rc = -1;
            return;
        }
        std::fprintf(File, "\n%s\tFLOW\t%.4f", epa::NodeName(node).c_str(), double(total));
    });
    std::fputs("\n", File);
    return rc;
}

} // namespace

int WriteSWMM5Storage(std::FILE* File)
{
    if (!File)
        return -1;
    StorageLines lines{File};
    ForShownSwmm5Objs(KNOMNGR, [&](CGraficObjwDB& node, int32_t) {
        if (!IsSwmm5StorageNode(node))
            return;
        lines.Head();
        std::fprintf(File, "%s\t%f\t%f\t%f\tFUNCTIONAL\t0\t0\t%f\t%f\n", epa::NodeName(node).c_str(),
                     epa::Num(node, "INVERT"), NodeMaxDepth(node), epa::Num(node, "HSTART"),
                     epa::Num(node, "ASTORE"), NodePondedArea(node));
    });
    ForShownSwmm5Objs(BEHMNGR, [&](CGraficObjwDB& tank, int32_t) {
        auto* dep = dynamic_cast<CKnoDependentObj*>(&tank);
        CGraficObjwDB* node = dep ? dep->KnoObj() : nullptr;
        if (!node)
            return;
        lines.Head();
        std::fprintf(File, "%s\t%f\t%f\t%f\tTABULAR\t%s\t%f\n", epa::NodeName(tank).c_str(),
                     epa::Num(*node, "INVERT"), NodeMaxDepth(*node), epa::Num(*node, "HSTART"),
                     epa::OutsideId(epa::Text(tank, "BEHTYP")).c_str(), NodePondedArea(*node));
    });
    if (lines.any)
        std::fputs("\n\n", File);
    return std::ferror(File) ? -1 : 0;
}

int WriteSWMM5Inflows(std::FILE* File)
{
    if (!File)
        return -1;
    std::fputs("\n\n[INFLOWS]\n"
               ";;                                                   Param    Units    Scale    Baseline\n"
               ";;Node             Parameter        Time Series      Type     Factor   Factor   Value   \n"
               ";;--------------------------------------------------------------------------------------",
               File);
    const std::vector<double> knoFlow = ConsumerSums();
    ForShownSwmm5Objs(KNOMNGR, [&](CGraficObjwDB& node, int32_t no) {
        const bool series = HasDrainAreaMark(node) && gSwmm5SeriesInflows == 1;
        const double sum = size_t(no) < knoFlow.size() ? knoFlow[size_t(no)] : 0.0;
        if (sum == 0 && !series)
            return;
        const std::string name = epa::NodeName(node);
        std::fprintf(File, "\n%s\tFLOW\t%s", name.c_str(), series ? name.c_str() : "\"\"");
        std::fprintf(File, "\tFLOW\t1.0\t1.0\t%.8lf", sum);
    });
    std::fputs("\n", File);
    const int rc = gSwmm5SeriesInflows == 1 ? WriteSwmm5NodeSeries(File) : WriteSwmm5DryWeather(File);
    return rc != 0 || std::ferror(File) ? -1 : 0;
}

int WriteSWMM5Polygons(std::FILE* File)
{
    if (!File)
        return -1;
    bool first = true;
    ForShownSwmm5Objs(POLYGONMNGR, [&](CGraficObjwDB& obj, int32_t) {
        auto* polygon = dynamic_cast<CPolObj*>(&obj);
        CGraficObjwDB* area = polygon ? polygon->GroupObj() : nullptr;
        if (!area || polygon->GroupTyp() != FLAMNGR || area->IsInactive())
            return;
        if (std::exchange(first, false))
            std::fputs("\n\n[Polygons]\n;;Subcatchment     X-Coord          Y-Coord\n", File);
        const std::string id = epa::OutsideId(epa::Text(*area, "ZOLVEXID"));
        for (int32_t k = 0; k < polygon->Count(); ++k)
            if (const CWorldPoint* p = polygon->PntPos(polygon->Start() + k))
                std::fprintf(File, "%s\t%.5f\t%.5f\n", id.c_str(), p->x, p->y);
    });
    return std::ferror(File) ? -1 : 0;
}
