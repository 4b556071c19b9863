// The rain runoff of drain areas: peak coefficients against numpy's
// interpolation of the coefficient table, the rain-intensity limits, the
// dry-weather flow, the block hydrograph, the design-rain series with and
// without the storage cascade (against scipy's gamma unit hydrograph of
// three linear storages), and a node's drain areas in an open storm-water
// network with their coefficients written back.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/extcalc/RainRunoff.h"
#include "SOURCE/netmodel/DrawMeasureColumns.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/GraficObjwDB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<double> RunoffPythonNumbers(const std::string& Code)
{
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", Code}, out)) << out;
    std::istringstream in(out);
    std::vector<double> v;
    for (double d; in >> d;)
        v.push_back(d);
    return v;
}

FLAECHE RunoffArea(float Paving, float Slope, float Psi = 0, float Size = 1)
{
    FLAECHE f;
    f.paving = Paving;
    f.slope = Slope;
    f.givenCoeff = Psi;
    f.area = Size;
    return f;
}

float PeakCoeffOf(int R, const FLAECHE& A, int Expected = 0)
{
    float c = -1;
    EXPECT_EQ(Expected, PeakRunoffCoeff(R, A, &c)) << R;
    return c;
}

GenFileParams DesignRain(float Interval, std::vector<float> Depths, float Duration, int Cascade)
{
    GenFileParams g;
    g.USEULER = 1;
    g.EulerInterval = Interval;
    Depths.resize(12, 0);
    std::copy(Depths.begin(), Depths.end(), std::begin(g.EulerDepths));
    g.BERZEIT = Duration;
    g.SPKASKADE = Cascade;
    return g;
}

int StepsComputed(const RunoffSum& S)
{
    int n = 0;
    for (float v : S.series)
        n += v != 0 ? 1 : 0;
    return n;
}

class RainRunoffTest : public ::testing::Test {};

// The worked cases of the coefficient table, then every intensity from 0 to 225 in steps of 5 for
// the four slope groups and three pavings against numpy.interp over the
// table's rows.
TEST_F(RainRunoffTest, PeakCoefficientsFollowTheTable)
{
    EXPECT_FLOAT_EQ(0.5f, PeakCoeffOf(100, RunoffArea(50, 2, 0.5f)));
    EXPECT_FLOAT_EQ(0.5f, PeakCoeffOf(300, RunoffArea(10, 20, 0.5f))) << "a given coefficient needs no intensity";
    EXPECT_NEAR(0.52f, PeakCoeffOf(100, RunoffArea(50, 2)), 1e-6);
    EXPECT_NEAR(0.92f, PeakCoeffOf(115, RunoffArea(100, 0.5f)), 1e-6);
    EXPECT_NEAR(0.95f * 0.4f, PeakCoeffOf(60, RunoffArea(40, 12)), 1e-6);
    const struct {
        float slope;
        int group;
    } groups[] = {{0, 1}, {0.99f, 1}, {1, 2}, {3.99f, 2}, {4, 3}, {9.99f, 3}, {10, 4}, {55, 4}};
    for (const auto& g : groups)
        EXPECT_EQ(g.group, SlopeGroup(RunoffArea(0, g.slope))) << g.slope;

    const std::vector<double> expected = RunoffPythonNumbers(R"(
import numpy as np
T = np.array([[[.92,0],[.92,0],[.92,0],[.95,0]], [[.92,0],[.92,0],[.92,0],[.95,0]],
              [[.92,0],[.84,.10],[.79,.15],[.75,.20]], [[.92,0],[.80,.15],[.75,.20],[.66,.30]],
              [[.85,.10],[.67,.30],[.51,.45],[.42,.55]], [[.65,.30],[.53,.45],[.37,.60],[.24,.74]]])
rs = [75, 100, 130, 180, 225]
for g in range(4):
    for p in (0, 35, 100):
        for r in range(0, 226, 5):
            k1 = np.interp(r, rs, T[1:, g, 0]); k0 = np.interp(r, rs, T[1:, g, 1])
            print(repr(p / 100 * k1 + k0))
)");
    ASSERT_EQ(size_t(4 * 3 * 46), expected.size());
    const float slopes[] = {0.5f, 2, 5, 15};
    size_t i = 0;
    for (float slope : slopes)
        for (float paving : {0.0f, 35.0f, 100.0f})
            for (int r = 0; r <= 225; r += 5, ++i)
                EXPECT_NEAR(expected[i], PeakCoeffOf(r, RunoffArea(paving, slope)), 2e-6)
                    << r << " " << slope << " " << paving;
}

// Intensities beyond the table: coefficient 0, from 256 on a failure.
TEST_F(RainRunoffTest, IntensityOutsideTheTable)
{
    for (int r : {-1, -50, 226, 255})
        EXPECT_EQ(0.0f, PeakCoeffOf(r, RunoffArea(50, 2), 1)) << r;
    for (int r : {256, 1000})
        EXPECT_EQ(0.0f, PeakCoeffOf(r, RunoffArea(50, 2), -1)) << r;

    GenFileParams g;
    g.REGSP = 240;
    g.REGHN = 1;
    g.ENDREGT = 15;
    RunoffSum s;
    s.areas = {RunoffArea(50, 2, 0, 2)};
    EXPECT_EQ(0, ComputeRunoff(&g, s)) << "226 to 255 go on with coefficient 0";
    EXPECT_EQ(0.0f, s.runoffSum);
    g.REGSP = 256;
    RunoffSum t;
    t.areas = {RunoffArea(50, 2, 0, 2)};
    EXPECT_EQ(-1, ComputeRunoff(&g, t));
    EXPECT_EQ(1, ComputeRunoff(nullptr, t)) << "no network open";
}

// Foul water with its defaults, commercial and extraneous water per area;
// the block hydrograph of a rain intensity with its time factor.
TEST_F(RainRunoffTest, DryWeatherAndBlockHydrograph)
{
    GenFileParams g;
    g.FIXWS = 150;
    g.STDANS = 10;
    g.REGSP = 100;
    g.REGHN = 1;
    g.STREGT = 5;
    g.ENDREGT = 20;
    RunoffSum s;
    FLAECHE own = RunoffArea(50, 2, 0, 2);
    own.inhabitants = 120;
    own.consPerHead = 200;
    own.useHours = 16;
    own.commercial = 0.5f;
    own.extraneous = 0.25f;
    FLAECHE defaults = RunoffArea(0, 0, 0.8f, 1);
    defaults.inhabitants = 36;
    FLAECHE nobody = RunoffArea(0, 0, 0.3f, 3);
    nobody.consPerHead = 500;
    s.areas = {own, defaults, nobody};
    ASSERT_EQ(0, ComputeRunoff(&g, s));
    const DryWeather d = DryWeatherFlow(g, s);
    EXPECT_NEAR(120.0 * 200 / 16 / 3600 + 36.0 * 150 / 10 / 3600, d.foul, 1e-6);
    EXPECT_NEAR(1.0, d.commercial, 1e-6);
    EXPECT_NEAR(0.5, d.extraneous, 1e-6);
    EXPECT_NEAR(d.foul + d.commercial + d.extraneous, s.dryWeather, 1e-6);

    const double phi = 38.0 / (15 + 9) * (1 / std::pow(1.0, 0.25) - 0.369);
    const double runoff = 100 * phi * (0.52 * 2 + 0.8 * 1 + 0.3 * 3);
    EXPECT_NEAR(runoff, s.runoffSum, 1e-3);
    EXPECT_FLOAT_EQ(0.52f, s.areas[0].peakCoeff);
    const double e = s.dryWeather / 1000;
    const double block[] = {e, e, runoff / 1000 + e, runoff / 1000 + e, e, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(block[i], s.series[i], 1e-6) << i;
}

// Design rain: one value per interval up to the duration, the depth of an
// interval spread over it; with the cascade ten times as many steps.
TEST_F(RainRunoffTest, DesignRainSteps)
{
    const GenFileParams plain = DesignRain(5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 60, 0);
    RunoffSum s;
    s.areas = {RunoffArea(0, 0, 0.5f, 2)};
    ASSERT_EQ(0, ComputeRunoff(&plain, s));
    EXPECT_FLOAT_EQ(1.0f, s.runoffSum) << "coefficient times area";
    EXPECT_FLOAT_EQ(5.0f, RainSeriesStep());
    EXPECT_EQ(12, StepsComputed(s));
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR((i + 1) / 300.0 * 10, s.series[i], 1e-6) << i;

    const GenFileParams cascade = DesignRain(5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 60, 1);
    RunoffSum c;
    c.areas = {RunoffArea(0, 0, 0.5f, 2)};
    ASSERT_EQ(0, ComputeRunoff(&cascade, c));
    EXPECT_FLOAT_EQ(0.5f, RainSeriesStep());
    EXPECT_EQ(120, StepsComputed(c));

    // A step that is no exact float still counts the whole duration.
    const GenFileParams third = DesignRain(3, {1}, 60, 1);
    RunoffSum t;
    t.areas = {RunoffArea(0, 0, 1, 1)};
    ASSERT_EQ(0, ComputeRunoff(&third, t));
    EXPECT_EQ(200, StepsComputed(t));

    const GenFileParams none = DesignRain(0, {1, 1}, 60, 0);
    RunoffSum z;
    z.areas = {RunoffArea(0, 0, 1, 1)};
    ASSERT_EQ(0, ComputeRunoff(&none, z));
    EXPECT_EQ(0, StepsComputed(z)) << "no design rain loaded";

    const GenFileParams longRun = DesignRain(1, {1}, 5000, 0);
    RunoffSum l;
    l.areas = {RunoffArea(0, 0, 1, 1)};
    l.dryWeather = 0;
    ASSERT_EQ(0, ComputeRunoff(&longRun, l));
    EXPECT_EQ(1, StepsComputed(l)) << "the series holds 1024 steps at most";
}

// The cascade is the design rain convolved with the unit hydrograph of
// three linear storages, scipy's gamma density of shape 3 and scale K
// (K below and above the step), and it keeps the rain's volume.
TEST_F(RainRunoffTest, CascadeIsTheNashUnitHydrograph)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<float> depths = {2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    for (float k : {8.0f, 0.2f}) {
        const GenFileParams g = DesignRain(5, depths, 240, 1);
        RunoffSum s;
        FLAECHE a = RunoffArea(0, 0, 1, 1.5f);
        a.timeConstant = k;
        s.areas = {a};
        ASSERT_EQ(0, ComputeRunoff(&g, s));
        const std::vector<double> expected = RunoffPythonNumbers(
            "from scipy.stats import gamma\n"
            "K = max(" + std::to_string(k) + ", 0.5); dt = 0.5; d = [2.0]*4 + [0.0]*8\n"
            "for i in range(480):\n"
            "    a = sum(d[j // 10] * gamma.pdf((i + 1 - j) * dt, 3, scale=K) * dt for j in range(min(i, 119) + 1))\n"
            "    print(repr(a / (5 * 60) * 10 * 1.5))\n");
        ASSERT_EQ(480u, expected.size());
        double volume = 0;
        for (int i = 0; i < 480; ++i) {
            EXPECT_NEAR(expected[size_t(i)], s.series[i], 1e-6 + 1e-5 * expected[size_t(i)]) << k << " " << i;
            volume += double(s.series[i]) * 0.5 * 60;
        }
        EXPECT_NEAR(8 * 10 * 1.5, volume, 0.01 * 8 * 10 * 1.5) << "m3 of 8 mm on 1.5 ha, K " << k;
    }
}

// Drain areas of an open storm-water network: the first or second inflow
// node by the newer model's switch, deleted areas left out, the same
// result with and without the map, the coefficients written back.
class NodeRunoffTest : public ElementsFixture {
protected:
    void OpenDrainNet()
    {
        OpenNet('S', {NodeRow("S1", 0, 0), NodeRow("S2", 10, 0)}, {PipeRow("S1", "S2")},
                {{"1TEST.DBF",
                  "NAME C(20); KNOTENNO N(8,0); KNOTEN2NO N(8,0); BEFESTIGNG N(8,2); NEIGUNG N(8,2); "
                  "EINWOHNER N(8,1); PSI N(6,3); QF N(8,3); QGX N(8,3); AG N(8,2); AREA N(10,4); "
                  "ISTPSI N(6,3); CONSPRHEAD N(8,1); USEPDAYHRS N(6,1)",
                  {"('F1', 1, 0, 50, 2, 100, 0, 0, 0, 0, 2, 0, 180, 12)",
                   "('F2', 1, 2, 100, 0.5, 0, 0, 0.1, 0.2, 0, 1, 0, 0, 0)",
                   "('F3', 2, 0, 0, 0, 0, 0.4, 0, 0, 0, 3, 0, 0, 0)"}}});
        GenFileParams* g = mNetz->GenData();
        g->REGSP = 100;
        g->REGHN = 1;
        g->ENDREGT = 15;
        g->FIXWS = 150;
        g->STDANS = 10;
    }
    float IstPsi(int No)
    {
        auto* a = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(FLAMNGR)->GetObj(No));
        return a ? a->GetFloat(FLAFLDISTPSI) : -1;
    }
};

TEST_F(NodeRunoffTest, AreasOfANode)
{
    OpenDrainNet();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(3, mNetz->Obj(FLAMNGR)->Count());
    float series[RUNOFF_STEPS];
    float dry = -1;
    ASSERT_EQ(0, NodeRunoffSeries(1, series, &dry));
    const double foul = 100.0 * 180 / 12 / 3600;
    EXPECT_NEAR(foul + 0.1 + 0.2, dry, 1e-5) << "F1 and F2 drain into S1";
    EXPECT_NEAR(0.52f, IstPsi(1), 1e-6);
    EXPECT_NEAR(0.92f, IstPsi(2), 1e-6);
    EXPECT_EQ(0.0f, IstPsi(3)) << "F3 drains elsewhere";
    const double phi = 38.0 / 24 * (1 - 0.369);
    EXPECT_NEAR((100 * phi * (0.52 * 2 + 0.92)) / 1000 + dry / 1000, series[2], 1e-6);

    mNetz->GenData()->USESWMM5 = 1;
    const DrainAreaMap map = BuildDrainAreaMap();
    ASSERT_EQ(2u, map.size());
    EXPECT_EQ((std::vector<int32_t>{1}), map.at(1));
    EXPECT_EQ((std::vector<int32_t>{2, 3}), map.at(2));
    float withMap[RUNOFF_STEPS], without[RUNOFF_STEPS];
    float dryMap = 0, dryWithout = 0;
    ASSERT_EQ(0, NodeRunoff(2, withMap, &dryMap, &map));
    ASSERT_EQ(0, NodeRunoffSeries(2, without, &dryWithout));
    EXPECT_NEAR(0.3, dryMap, 1e-6) << "F2 drains into its second node S2";
    EXPECT_FLOAT_EQ(dryMap, dryWithout);
    for (int i = 0; i < RUNOFF_STEPS; ++i)
        ASSERT_FLOAT_EQ(withMap[i], without[i]) << i;
    EXPECT_NEAR(0.4f, IstPsi(3), 1e-6);

    mNetz->Obj(FLAMNGR)->GetObj(2)->mState |= OBJSTATE_DELETED;
    ASSERT_EQ(0, NodeRunoffSeries(2, without, &dryWithout));
    EXPECT_NEAR(0.0, dryWithout, 1e-6) << "a deleted area delivers nothing";
    EXPECT_EQ(0, NodeRunoffSeries(99, nullptr, nullptr)) << "a node without areas";
}

TEST_F(NodeRunoffTest, NoNetworkOpen)
{
    float dry = -1;
    EXPECT_EQ(1, NodeRunoffSeries(1, nullptr, &dry));
    EXPECT_EQ(-1.0f, dry);
}

} // namespace
