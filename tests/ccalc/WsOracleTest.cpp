// The water and steam operations against python3-iapws (class IAPWS97) over
// a grid of states in every region it shares with us: (p, T) in regions 1, 2
// and 3, the saturated phases, and (p, s), (p, h) with wet steam. One python
// run yields all reference values. Region 5 is left out: python3-iapws
// follows the 2007 revision, ours the 1997 release (checked against its
// printed values elsewhere).
#include "calc/CCALC/WaterSteam.h"
#include "calc/CCALC/WsBackward.h"
#include "calc/CCALC/WsOperations.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Grid of the (p, T) states [MPa, K], the saturation temperatures [K] and the
// (p, s) and (p, h) states [MPa, kJ/(kg K) or kJ/kg].
const std::vector<double> kPressures{0.005, 0.1, 1, 5, 10, 16.6, 20, 22.5, 25, 35, 60, 100};
const std::vector<double> kTemperatures{275, 320, 380, 450, 520, 580, 620, 630, 640,
                                        645, 650, 660, 680, 720, 780, 850, 950, 1070};
const std::vector<double> kSatTemperatures{274, 300, 350, 400, 450, 500, 550, 600, 623,
                                           625, 630, 635, 640, 643, 645, 646};
const std::vector<double> kPSPressures{0.01, 1, 5, 10, 16, 20, 21, 25, 40, 80};
const std::vector<double> kEntropies{0.5, 2, 3.5, 4.2, 5, 6, 7};
const std::vector<double> kEnthalpies{300, 1000, 1700, 2100, 2600, 3000, 3500};

std::string List(const std::vector<double>& xs)
{
    std::string s = "[";
    char buf[40];
    for (double x : xs) {
        std::snprintf(buf, sizeof buf, "%.17g,", x);
        s += buf;
    }
    return s + "]";
}

// Our saturated densities above 623.15 K as python tuples (T, rho, x), for
// python3-iapws to evaluate its region 3 equation at them.
std::string SatRegion3States()
{
    std::string s = "[";
    char buf[120];
    for (double T : kSatTemperatures) {
        if (T <= 623.15)
            continue;
        std::snprintf(buf, sizeof buf, "(%.17g,%.17g,0),(%.17g,%.17g,1),", T,
                      WsSatDensityLiq(T - 273.15), T, WsSatDensityVap(T - 273.15));
        s += buf;
    }
    return s + "]";
}

// Prints "<kind> <a> <b> <region> <values...>" per state, or nothing where
// python3-iapws refuses the state.
std::string Script()
{
    return "from iapws import IAPWS97\n"
           "P=" + List(kPressures) + "\nT=" + List(kTemperatures) +
           "\nTS=" + List(kSatTemperatures) + "\nPP=" + List(kPSPressures) +
           "\nS=" + List(kEntropies) + "\nH=" + List(kEnthalpies) + "\nSR3=" + SatRegion3States() +
           "\n"
           "import iapws.iapws97 as f\n"

           "def num(x):\n"
           "    return 0.0 if x is None else float(x)\n"
           "def out(kind,a,b,w,keys):\n"
           "    try:\n"
           "        vals=[getattr(w,k,None) for k in keys]\n"
           "    except Exception:\n"
           "        return\n"
           "    print(kind,repr(a),repr(b),w.region,' '.join(repr(num(x)) for x in vals))\n"
           "def back(kind,p,x,region):\n"
           "    fn={('ps',1):f._Backward1_T_Ps,('ps',2):f._Backward2_T_Ps,\n"
           "        ('ph',1):f._Backward1_T_Ph,('ph',2):f._Backward2_T_Ph}.get((kind,region))\n"
           "    if fn: print('back'+kind,repr(p),repr(x),region,repr(fn(p,x)))\n"
           "def run(kind,a,b,keys,**kw):\n"
           "    try:\n"
           "        w=IAPWS97(**kw)\n"
           "    except Exception:\n"
           "        return\n"
           "    if getattr(w,'status',1):\n"
           "        out(kind,a,b,w,keys)\n"
           "        if kind in ('ps','ph'): back(kind,a,b,w.region)\n"
           "for p in P:\n"
           "    for t in T: run('pt',p,t,['v','h','s','cp','w'],P=p,T=t)\n"
           "for t in TS:\n"
           "    run('liq',t,0,['rho','h','s','cp','w'],T=t,x=0)\n"
           "    run('vap',t,1,['rho','h','s','cp','w'],T=t,x=1)\n"
           "for p in PP:\n"
           "    for s in S: run('ps',p,s,['T','h','v','cp','w','x'],P=p,s=s)\n"
           "    for h in H: run('ph',p,h,['T','s','v','cp','w','x'],P=p,h=h)\n"
           "for t,rho,x in SR3:\n"
           "    r=f._Region3(rho,t)\n"
           "    print('sr3',repr(t),repr(x),3,' '.join(repr(r[k]) for k in ('P','h','s','cp','w')),repr(f._PSat_T(t)))\n";
}

// Worst deviation of one group of states, and the bound it must keep.
struct Worst {
    double bound = 1e-6;
    bool absolute = false;  // absolute deviation instead of relative
    double dev = 0;
    std::string where;
    int count = 0;

    void Add(double ours, double theirs, const std::string& what)
    {
        ++count;
        double d = std::fabs(ours - theirs);
        if (!absolute)
            d /= std::fmax(std::fabs(theirs), 1e-300);
        if (d > dev || std::isnan(d)) {
            dev = d;
            where = what;
        }
    }
};

std::string Where(const std::string& kind, double a, double b, const char* prop)
{
    std::ostringstream o;
    o << kind << "(" << a << ", " << b << ") " << prop;
    return o.str();
}

class Groups {
public:
    Worst& operator()(const std::string& name, double bound, bool absolute = false)
    {
        Worst& w = mGroups[name];
        w.bound = bound;
        w.absolute = absolute;
        return w;
    }

    void Check() const
    {
        ASSERT_GE(mGroups.size(), 10u) << "too few states came back from python3-iapws";
        for (const auto& [name, w] : mGroups) {
            std::cout << "worst " << (w.absolute ? "absolute" : "relative") << " deviation, "
                      << name << ": " << w.dev << " at " << w.where << " (" << w.count
                      << " values)\n";
            EXPECT_TRUE(w.dev <= w.bound) << name << " at " << w.where << ": " << w.dev;
        }
    }

private:
    std::map<std::string, Worst> mGroups;
};

void CheckPT(Groups& groups, double a, double b, int region, const double* x)
{
    int code = 0;
    ws::RegionPT(a, b, code);
    if (region == 5 || code == 5)
        return;  // 1997 against 2007 region 5
    EXPECT_EQ(code, region) << Where("pt", a, b, "region");
    const double p = 10 * a, t = b - 273.15;  // bar, °C
    Worst& w = groups("region " + std::to_string(region) + " (p, T)", 1e-8);
    w.Add(WsVolumePT(p, t), x[0], Where("pt", a, b, "v"));
    w.Add(WsEnthalpyPT(p, t), x[1], Where("pt", a, b, "h"));
    w.Add(WsEntropyPT(p, t), x[2], Where("pt", a, b, "s"));
    w.Add(WsHeatCapacityPT(p, t), x[3], Where("pt", a, b, "cp"));
    w.Add(WsSoundSpeedPT(p, t), x[4], Where("pt", a, b, "w"));
}

void CheckSaturated(Groups& groups, const std::string& kind, double T, const double* x)
{
    const double t = T - 273.15;
    const bool liq = kind == "liq";
    if (T > 623.15) {
        // python3-iapws's own saturated densities near the critical point
        // miss the saturation pressure by up to 6e-4 MPa; ours are checked
        // exactly below ("sr3"), here only that they are on the same branch.
        groups("saturated densities above 623.15 K vs IAPWS97(T, x)", 2e-3)
            .Add(liq ? WsSatDensityLiq(t) : WsSatDensityVap(t), x[0], Where(kind, T, 0, "rho"));
        return;
    }
    Worst& w = groups("saturation, regions 1/2", 1e-8);
    w.Add(liq ? WsSatDensityLiq(t) : WsSatDensityVap(t), x[0], Where(kind, T, 0, "rho"));
    w.Add(liq ? WsSatEnthalpyLiq(t) : WsSatEnthalpyVap(t), x[1], Where(kind, T, 0, "h"));
    w.Add(liq ? WsSatEntropyLiq(t) : WsSatEntropyVap(t), x[2], Where(kind, T, 0, "s"));
    w.Add(liq ? WsSatHeatCapacityLiq(t) : WsSatHeatCapacityVap(t), x[3], Where(kind, T, 0, "cp"));
    w.Add(liq ? WsSatSoundSpeedLiq(t) : WsSatSoundSpeedVap(t), x[4], Where(kind, T, 0, "w"));
}

// Our saturated region 3 state against python's region 3 equation at our
// density: its pressure must be the saturation pressure.
void CheckSatRegion3(Groups& groups, double T, double vapour, const double* x)
{
    const double t = T - 273.15;
    const bool liq = vapour == 0;
    Worst& w = groups("saturation, region 3 (at our densities)", 1e-8);
    w.Add(x[0], x[5], Where("sr3", T, vapour, "p(rho) = ps"));
    w.Add(liq ? WsSatEnthalpyLiq(t) : WsSatEnthalpyVap(t), x[1], Where("sr3", T, vapour, "h"));
    w.Add(liq ? WsSatEntropyLiq(t) : WsSatEntropyVap(t), x[2], Where("sr3", T, vapour, "s"));
    w.Add(liq ? WsSatHeatCapacityLiq(t) : WsSatHeatCapacityVap(t), x[3], Where("sr3", T, vapour, "cp"));
    w.Add(liq ? WsSatSoundSpeedLiq(t) : WsSatSoundSpeedVap(t), x[4], Where("sr3", T, vapour, "w"));
}

// The explicit backward equations of regions 1 and 2 against python's.
void CheckBackward(Groups& groups, const std::string& kind, double p, double x, int region,
                   double T)
{
    const bool ps = kind == "backps";
    double ours = 0;
    if (region == 1)
        ours = ps ? ws::R1TemperaturePS(p, x) : ws::R1TemperaturePH(p, x);
    else
        ours = ps ? ws::R2TemperaturePS(p, x) : ws::R2TemperaturePH(p, x);
    groups("backward T(p, h), T(p, s), regions 1/2", 1e-12).Add(ours, T, Where(kind, p, x, "T"));
}

void CheckPSPH(Groups& groups, const std::string& kind, double a, double b, int region,
               const double* x)
{
    const bool ps = kind == "ps";
    int code = 0;
    if (ps)
        ws::RegionPS(a, b, code);
    else
        ws::RegionPH(a, b, code);
    // python3-iapws has no wet steam above 16.529 MPa from (p, s) or (p, h):
    // it reports such states as single-phase region 3.
    const bool wet = code == ws::kWetSteam;
    if (region == 5 || code == 5 || code == 0 || wet != (region == 4))
        return;
    if (!wet) {
        EXPECT_EQ(code, region) << Where(kind, a, b, "region");
    }
    const double p = 10 * a;
    const double T = (ps ? WsTemperaturePS(p, b) : WsTemperaturePH(p, b)) + 273.15;
    const double other = ps ? WsEnthalpyPS(p, b) : WsEntropyPH(p, b);
    const double v = ps ? WsVolumePS(p, b) : WsVolumePH(p, b);
    if (code == 1 || code == 2) {
        // Our temperature is the backward equation's, python's the exact
        // inverse: they differ by the backward equations' permitted
        // inconsistency (25 mK), and the properties by what follows from it.
        const std::string g = "region " + std::to_string(code) + " (p, s)/(p, h)";
        groups(g + ", T [K]", 0.025, true).Add(T, x[0], Where(kind, a, b, "T"));
        Worst& w = groups(g + ", properties", 2e-3);
        w.Add(other, x[1], Where(kind, a, b, ps ? "h" : "s"));
        w.Add(v, x[2], Where(kind, a, b, "v"));
        return;
    }
    Worst& w = groups(wet ? "wet steam (p, s)/(p, h)" : "region 3 (p, s)/(p, h)", 1e-7);
    w.Add(T, x[0], Where(kind, a, b, "T"));
    w.Add(other, x[1], Where(kind, a, b, ps ? "h" : "s"));
    w.Add(v, x[2], Where(kind, a, b, "v"));
    if (!wet) {
        w.Add(ps ? WsHeatCapacityPS(p, b) : WsHeatCapacityPH(p, b), x[3], Where(kind, a, b, "cp"));
        w.Add(ps ? WsSoundSpeedPS(p, b) : WsSoundSpeedPH(p, b), x[4], Where(kind, a, b, "w"));
    }
}

TEST(WsOracle, AgreesWithPythonIapwsOverGrid)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string out;
    const int rc = zlxtest::RunCapture({zlxtest::kPython, "-c", Script()}, out);
    if (rc != 0 || out.empty()) {
        if (zlxtest::InCI())
            FAIL() << "python3-iapws did not run (status " << rc << "); run scripts/setup";
        GTEST_SKIP() << "python3-iapws is not installed (import iapws failed)";
    }

    Groups groups;
    std::istringstream lines(out);
    std::string kind;
    double a = 0, b = 0;
    int region = 0;
    while (lines >> kind >> a >> b >> region) {
        int n = 5;
        if (kind == "ps" || kind == "ph" || kind == "sr3")
            n = 6;
        else if (kind == "backps" || kind == "backph")
            n = 1;
        double x[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < n; ++i)
            lines >> x[i];
        if (kind == "pt")
            CheckPT(groups, a, b, region, x);
        else if (kind == "liq" || kind == "vap")
            CheckSaturated(groups, kind, a, x);
        else if (kind == "sr3")
            CheckSatRegion3(groups, a, b, x);
        else if (kind == "backps" || kind == "backph")
            CheckBackward(groups, kind, a, b, region, x[0]);
        else
            CheckPSPH(groups, kind, a, b, region, x);
    }
    groups.Check();
}

} // namespace
