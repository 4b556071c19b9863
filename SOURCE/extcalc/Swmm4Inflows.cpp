// The closing cards of the older storm-water model's card file: the
// outfalls with their boundary numbers, the boundary water levels, and
// the inflow hydrographs of the nodes that take drain-area runoff, one
// K3 card per time of the design-rain series or of the block rain.
#include "SOURCE/extcalc/Swmm4Cards.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/RainRunoff.h"
#include "SOURCE/extcalc/SwmmCheck.h"
#include "SOURCE/extcalc/SwmmElements.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// Numbers on one K2 card and values on one line of a K3 card.
constexpr int kSwmm4PerLine = 10;

bool IsSwmm4Outfall(CGraficObjwDB& Node)
{
    auto* kno = dynamic_cast<CKnoObj*>(&Node);
    return kno && kno->HasState(KNOSTATE_FLOWUNKNOWN);
}

// The water level of an outfall above its invert; 0 for a free outfall.
float Swmm4OutfallLevel(CGraficObjwDB& Node)
{
    return float(epa::Num(Node, "OUTSURFACE"));
}

// Free outfalls take boundary 1; each outfall with a water level its own
// boundary, numbered from 2, whose level the J2 cards give in the same
// order.
bool WriteSwmm4Boundaries(std::FILE* File)
{
    bool ok = std::fputs("\n", File) >= 0;
    int boundary = 2;
    ForSwmm4CardObjs(KNOMNGR, [&](CGraficObjwDB& node) {
        if (!IsSwmm4Outfall(node))
            return;
        const long no = long(node.ArrNo());
        if (Swmm4OutfallLevel(node) != 0)
            ok &= std::fprintf(File, "I1 '%ld' %d\n", no, boundary++) >= 0;
        else
            ok &= std::fprintf(File, "I1 '%ld' 1\n", no) >= 0;
    });
    ok &= std::fputs("\nJ1 1\n", File) >= 0;
    ForSwmm4CardObjs(KNOMNGR, [&](CGraficObjwDB& node) {
        const float level = Swmm4OutfallLevel(node);
        if (!IsSwmm4Outfall(node) || level == 0)
            return;
        const float surface = level + float(epa::Num(node, "INVERT"));
        ok &= std::fprintf(File, "J1 2\nJ2 %.2f\n", double(surface)) >= 0;
    });
    return ok;
}

// The numbers of the nodes with the drain-area mark, in node order.
std::vector<int32_t> Swmm4InflowNodes()
{
    std::vector<int32_t> nodes;
    ForSwmmObjs(KNOMNGR, [&](CGraficObjwDB& node) {
        if (node.mState & SWMM_MARK_DRAINAREA)
            nodes.push_back(node.ArrNo());
    });
    return nodes;
}

bool WriteSwmm4InflowNodes(std::FILE* File, const std::vector<int32_t>& Nodes)
{
    bool ok = std::fprintf(File, "\nK1 %ld", long(std::min<size_t>(Nodes.size(), kSwmm4PerLine))) >= 0;
    for (size_t k = 0; k < Nodes.size(); ++k) {
        if (k % kSwmm4PerLine == 0)
            ok &= std::fputs("\nK2", File) >= 0;
        ok &= std::fprintf(File, " '%ld'", long(Nodes[k])) >= 0;
    }
    return ok;
}

// One K3 card: the time in hours and the value of each inflow node,
// values beyond every tenth on a further line.
bool WriteSwmm4K3(std::FILE* File, double Hours, const std::vector<std::vector<float>>& Series, int Column,
                  bool Zero)
{
    bool ok = std::fprintf(File, "\nK3 %.3f", Hours) >= 0;
    for (size_t k = 0; k < Series.size(); ++k) {
        if (k > 0 && k % kSwmm4PerLine == 0)
            ok &= std::fputs("\n", File) >= 0;
        ok &= std::fprintf(File, " %f", Zero ? 0.0 : double(Series[k][size_t(Column)])) >= 0;
    }
    return ok;
}

// The time (minutes) and series column of step I of the block rain.
void Swmm4BlockStep(const GenFileParams& Gen, int I, double& T, int& Column)
{
    const double times[] = {0,
                            double(Gen.STREGT) - Gen.TV,
                            double(Gen.STREGT),
                            double(Gen.ENDREGT),
                            double(Gen.ENDREGT) + Gen.TV,
                            double(Gen.BERZEIT) + 2};
    T = times[I];
    Column = std::min(I, 4);
}

bool WriteSwmm4Hydrographs(std::FILE* File, const GenFileParams& Gen, const std::vector<std::vector<float>>& Series)
{
    const double dt = RainSeriesStep();
    const bool designRain = Gen.USEULER != 0;
    // Without a series step (no design-rain series computed) the design
    // rain has only its first and last time; the block rain never reaches
    // its end step.
    int n = designRain ? 0 : RUNOFF_STEPS;
    // Counted with the runoff's slack, so that a whole number of steps is
    // not cut by one through the float step.
    if (dt > 0)
        n = int(std::min(std::floor(double(Gen.BERZEIT) / dt + 1e-4), double(RUNOFF_STEPS)));
    n = std::max(n, 0);
    // The last design-rain step (i = n) writes zeros, never its column.
    const int steps = designRain ? n + 1 : 6;
    bool ok = true;
    for (int i = 0; i < steps && ok; ++i) {
        double t = i * dt;
        int column = i;
        if (!designRain)
            Swmm4BlockStep(Gen, i, t, column);
        ok = WriteSwmm4K3(File, t / 60, Series, column, i == n);
        if (designRain) {
            const double end = i == n ? double(Gen.BERZEIT) : t + dt - 0.02;
            ok = ok && WriteSwmm4K3(File, end / 60 + 0.001, Series, column, i == n);
        }
    }
    return ok;
}

} // namespace

int WriteSWMM4Inflows(std::FILE* File)
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!File || !gen)
        return -1;
    if (!WriteSwmm4Boundaries(File))
        return -1;
    const std::vector<int32_t> nodes = Swmm4InflowNodes();
    if (!WriteSwmm4InflowNodes(File, nodes))
        return -1;
    std::vector<std::vector<float>> series;
    try {
        series.assign(nodes.size(), std::vector<float>(RUNOFF_STEPS));
    } catch (const std::bad_alloc&) {
        AssertFailed("swmmVal = (tswmmVal*)malloc(sizeof(tswmmVal) * KnosWithFla)", __FILE__, __LINE__);
        return -1;
    }
    for (size_t k = 0; k < nodes.size(); ++k)
        if (NodeRunoffSeries(nodes[k], series[k].data(), nullptr) == -1)
            return -1;
    return WriteSwmm4Hydrographs(File, *gen, series) ? 0 : -1;
}
