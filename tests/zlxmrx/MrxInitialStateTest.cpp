// The initial-state block and the steady initial state: the start
// pressures of the cards (and of a second block), the messages of missing
// pressures, the number of passes by KANF, the pressure limit of the steady
// phase, a step that misses ZEPS, and the steady physics of one pipe
// (python3-fluids' isothermal_gas) and of a meshed network.
#include "MrxGasCards.h"

#include "zlxmrx/MrxFriction.h"
#include "tests/support/Oracle.h"

#include <cmath>
#include <sstream>

namespace {

using zlxtest::Contains;
using zlxtest::Count;

// The iteration lines of a text (the warning of no convergence says
// "ITERATIONSZAHL").
int Passes(const std::string& text)
{
    return Count(text, ". ITERATION") - Count(text, "GGF. ITERATION");
}

// What python3-fluids' isothermal_gas gives for a pipe of diameter D and
// length L (m) with the start pressure p1 at the friction factor of our
// own pipe for the flow m: the end pressure (Pa) with `given` "m", the mass
// flow (kg/s) for the end pressure p2 with `given` "P2"; NaN on failure.
double IsothermalGas(const MrxData& d, float m, float D, float L, float p1, const char* given,
                     double value)
{
    std::ostringstream args;
    args.precision(17);
    args << ALAM(d, m, D, 1e-4f) << ' ' << d.RTGAS << ' ' << p1 << ' ' << L << ' ' << D << ' '
         << value;
    const std::string script = std::string("import sys\n"
                                           "import fluids\n"
                                           "lam, rt, p1, L, D, v = map(float, sys.argv[1].split())\n"
                                           "print(repr(fluids.isothermal_gas(rho=p1 / rt, fd=lam, "
                                           "P1=p1, L=L, D=D, ") +
                               given + "=v)))\n";
    std::string out;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", script, args.str()}, out) != 0) {
        ADD_FAILURE() << out;
        return std::nan("");
    }
    return std::stod(out);
}

// One pipe of 600 mm and the given length (m) fed at 40 bar with an
// off-take of 10 kg/s, at a time step of one second.
zlxtest::GasCards LongPipe(const char* length, std::vector<std::string> calculation = {})
{
    zlxtest::GasCards g;
    g.network = {"/KNO", "K2", "", "/ROR", zlxtest::PipeCard("K1", "K2", "600", length, "0.100"),
                 "", "/REG", "K1        P  40.000", ""};
    g.profiles = zlxtest::ProfileCards("K2", 10.0 * 3.6 / 0.84);
    g.calculation = {"TEND      0000.1000", "DELT      0000.0100", "ZEPS         0.0010"};
    g.calculation.insert(g.calculation.end(), calculation.begin(), calculation.end());
    return g;
}

const char* const kLongPipeStart = "/ANF\r\nK1   40.00\r\nK2   39.00\r\n\r\n";

class MrxInitialState : public zlxtest::MrxGasFixture {
protected:
    std::string Net(const zlxtest::GasCards& g, const std::string& start,
                    const std::string& rest = "/END\r\n")
    {
        return g.Head() + start + rest;
    }
};

TEST_F(MrxInitialState, StartPressuresFromTheCards)
{
    zlxtest::GasCards g = zlxtest::MeshedNetwork();
    g.calculation.push_back("KANF         0.0000");
    struct Case {
        const char* name;
        const char* start;
        float k1, k2;   // bar gauge
        int warnings;   // "KEIN DRUCK GEGEBEN"
        int unknown;    // "KNOTENNAME XX UNBEKANNT"
    };
    const std::vector<Case> cases = {
        {"implied decimals", "/ANF\r\nK1   4000\r\nK2   350\r\nK3   3.5\r\nK4   3.5\r\n\r\n", 40.0f,
         3.5f, 0, 0},
        {"later card wins, unknown node", "/ANF\r\nK1   40.0\r\nK2   1.0\r\nXX   5.0\r\nK2   2.0\r\n\r\n",
         40.0f, 2.0f, 2, 1},
        {"negative gauge", "/ANF\r\nK1   40.0\r\nK2   -0.5\r\nK3   1.0\r\nK4   1.0\r\n\r\n", 40.0f,
         -0.5f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loop(Net(g, c.start)), MrxNext::ProgramEnd);
        EXPECT_EQ(errors, 0) << log;
        const float patm = d->PATM;
        EXPECT_FLOAT_EQ(State().PK[Node("K1")], c.k1 * 1.0e5f + patm);
        EXPECT_FLOAT_EQ(State().PK[Node("K2")], c.k2 * 1.0e5f + patm);
        EXPECT_EQ(Count(log, "KEIN DRUCK GEGEBEN"), c.warnings);
        EXPECT_EQ(Count(log, "KNOTENNAME XX   UNBEKANNT"), c.unknown);
        // No pass: the state is the start pressures.
        EXPECT_EQ(State().PKN, State().PK);
        EXPECT_FALSE(Contains(log, "ITERATION"));
        EXPECT_FALSE(Contains(log, "KONVERGIERT NICHT"));
        TearDown();
        SetUp();
    }
}

TEST_F(MrxInitialState, BlocksThatEndInTheAbortLine)
{
    const zlxtest::GasCards g = zlxtest::MeshedNetwork();
    struct Case {
        const char* name;
        std::string cards;
        std::vector<std::string> lines;
        int noPressure;
    };
    const std::vector<Case> cases = {
        {"blank card only", Net(g, "/ANF\r\n\r\n"),
         {"AM KNOTEN K1   KEIN DRUCK GEGEBEN", "AN KEINEM KNOTEN DRUCK GEGEBEN"}, 4},
        {"key card in the list", Net(g, "/ANF\r\nK1   40.0\r\n/SIM\r\n\r\n"),
         {"IM DATENSATZ NEUE BETR-ART GEFUNDEN"}, 0},
        {"error before the block", "/XYZ\r\n" + Net(g, zlxtest::kMeshedStart), {}, 0},
        {"pressure above the maximum", Net(g, "/ANF\r\nK1   40.0\r\nK2   250.0\r\n\r\n"),
         {"DRUCK AN KNOTEN K2   P =   .250E+03 VORGABE PMIN =", "STATIONAERE BERECHNUNG KONVERGIERT NICHT"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Loop(c.cards), MrxNext::ProgramEnd);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << line << "\n" << log;
        EXPECT_EQ(Count(log, "KEIN DRUCK GEGEBEN"), c.noPressure);
        EXPECT_EQ(Count(log, "P R O G R A M M A B B R U C H"), 1);
        EXPECT_TRUE(Contains(log, "BETR-ART  /ICO"));
        EXPECT_GE(errors, 1);
        EXPECT_EQ(d->IBA, KEY_END);   // handed on to the program end
        TearDown();
        SetUp();
    }
}

// The pressure limit is also written to the listing, and the block's title
// goes to all three outputs.
TEST_F(MrxInitialState, PressureLimitInTheListing)
{
    Loop(Net(zlxtest::MeshedNetwork(), "/ANF\r\nK1   40.0\r\nK2   250.0\r\n\r\n"));
    Keep();
    EXPECT_TRUE(Contains(listing, "DRUCK AN KNOTEN K2"));
    EXPECT_TRUE(Contains(listing, "STATIONAERE BERECHNUNG KONVERGIERT NICHT"));
    EXPECT_TRUE(Contains(listing, "Stationaerer Anfangszustand"));
    EXPECT_TRUE(Contains(mConsole, "Stationaerer Anfangszustand"));
    EXPECT_EQ(Count(listing, "1. ITERATION"), 1);
}

TEST_F(MrxInitialState, PassesByKanf)
{
    struct Case {
        const char* kanf;
        int passes;          // iteration lines; -1: more than one
        bool warning, zeroFlows;
    };
    const std::vector<Case> cases = {
        {"0.0", 0, false, false}, {"1.0", 1, false, false}, {"-1.0", 0, false, true},
        {"2.0", 2, true, false},  {"25.0", -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kanf);
        zlxtest::GasCards g = zlxtest::MeshedNetwork();
        g.calculation.push_back(std::string("KANF      ") + c.kanf);
        EXPECT_EQ(Loop(Net(g, zlxtest::kMeshedStart)), MrxNext::ProgramEnd);
        EXPECT_EQ(errors, 0) << log;
        Keep();
        const int passes = Passes(log);
        if (c.passes >= 0) {
            EXPECT_EQ(passes, c.passes);
        } else {
            EXPECT_GT(passes, 2);
            EXPECT_LT(passes, 25);
        }
        // Every pass to log, listing and console alike.
        EXPECT_EQ(Passes(listing), passes);
        EXPECT_EQ(Passes(mConsole), passes);
        EXPECT_EQ(Contains(log, "STATIONAERE BERECHNUNG KONVERGIERT NICHT"), c.warning);
        bool zero = true;
        for (int32_t L = 1; L <= d->NROHR; ++L)
            zero = zero && State().QRO1[L] == 0.0f;
        EXPECT_EQ(zero, c.zeroFlows);
        // The network listing is written once at the end.
        EXPECT_EQ(Count(listing, "GASDATEN"), 1);
        TearDown();
        SetUp();
    }
}

// A second block without cards starts from the state the first one left:
// its start pressures are the steady pressures as they were (no second
// conversion), and the state it reaches is the same.
TEST_F(MrxInitialState, SecondBlockKeepsTheState)
{
    const zlxtest::GasCards g = zlxtest::MeshedNetwork();
    Loop(Net(g, zlxtest::kMeshedStart));
    ASSERT_EQ(errors, 0) << log;
    const std::vector<float> first = State().PKN;
    TearDown();
    SetUp();
    Loop(Net(g, zlxtest::kMeshedStart, "/ANF\r\n\r\n/END\r\n"));
    ASSERT_EQ(errors, 0) << log;
    EXPECT_EQ(Count(log, "Stationaerer Anfangszustand"), 2);
    EXPECT_FALSE(Contains(log, "AN KEINEM KNOTEN"));
    EXPECT_FALSE(Contains(log, "KEIN DRUCK GEGEBEN"));
    EXPECT_EQ(State().PK, first);
    for (int32_t k = 1; k <= d->NKNOT; ++k) {
        EXPECT_NEAR(State().PKN[k], first[k], 2.0f) << k;
        EXPECT_GT(State().PK[k], 20.0e5f) << k;
    }
}

// A solution step limited to one Newton iteration with a tight accuracy
// misses ZEPS: the warning names the time and the nodes, the passes go on,
// and the count is kept for the program end.
TEST_F(MrxInitialState, MissedAccuracyIsAWarningAndCounted)
{
    zlxtest::GasCards g = zlxtest::MeshedNetwork();
    g.calculation = {"ITER         1.0000", "ZEPS         0.0000001", "KANF         4.0000"};
    Loop(Net(g, zlxtest::kMeshedStart));
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(Contains(log, "VORGEG. GENAUIGKEIT ZEPS =  .00000 [BAR] NICHT ERREICHT!")) << log;
    EXPECT_TRUE(Contains(log, "Max. Abweichung an Knoten"));
    EXPECT_GT(d->NZEPSF, 0);
    EXPECT_EQ(Passes(log), 4);
    EXPECT_FALSE(Contains(log, "P R O G R A M M A B B R U C H"));
}

// One pipe of 300 mm and 10 km fed at 40 bar with an off-take of 36
// thousand m3/h: the steady end pressure is that of python3-fluids'
// isothermal_gas with the same friction factor, within 0.5 % of the drop.
TEST_F(MrxInitialState, SinglePipeMatchesIsothermalGas)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::GasCards g;
    g.network = {"/KNO", "K2", "", "/ROR", zlxtest::PipeCard("K1", "K2", "300", "10000.0", "0.100"),
                 "", "/REG", "K1        P  40.000", ""};
    g.profiles = zlxtest::ProfileCards("K2", 36.0);
    Loop(Net(g, "/ANF\r\nK1   40.0\r\nK2   39.0\r\n\r\n"));
    ASSERT_EQ(errors, 0) << log;
    const float m = 36.0f * d->RHON / 3.6f;
    const float p1 = State().PKN[Node("K1")], p2 = State().PKN[Node("K2")];
    EXPECT_NEAR(State().QRO1[1], m, 1e-3f);
    const double expected = IsothermalGas(*d, m, 0.3f, 10000.0f, p1, "m", m);
    EXPECT_NEAR(p2, expected, 0.005 * (p1 - expected));
    EXPECT_NEAR(p1, 40.0e5f + d->PATM, 1.0f);
}

// The meshed network's steady state: the node flows balance, the off-takes
// are those of the profiles, and every pipe's flow solves its steady
// isothermal equation for its end pressures.
TEST_F(MrxInitialState, MeshedSteadyStateIsConsistent)
{
    Loop(Net(zlxtest::MeshedNetwork(), zlxtest::kMeshedStart));
    ASSERT_EQ(errors, 0) << log;
    MrxRun& r = State();
    double sum = 0;
    for (int32_t k = 1; k <= d->NKNOT; ++k)
        sum += r.QKN[k];
    EXPECT_NEAR(sum, 0.0, 1e-3);
    EXPECT_NEAR(r.QKN[Node("K3")], -20.0f * d->RHON / 3.6f, 1e-4f);
    EXPECT_NEAR(r.QKN[Node("K1")], 35.0f * d->RHON / 3.6f, 1e-3f);
    for (int32_t L = 1; L <= d->NROHR; ++L) {
        const float* rod = &d->ROHDAT[5 * L - 4];
        const double q = r.QRO1[L];
        const double p1 = r.PKN[d->ROKN[2 * L - 1]], p2 = r.PKN[d->ROKN[2 * L]];
        const double lambda = ALAM(*d, static_cast<float>(std::fabs(q)), rod[0], rod[2]);
        const double drop = lambda * rod[1] * d->RTGAS * q * std::fabs(q) / (rod[0] * rod[3] * rod[3]);
        EXPECT_NEAR(p1 * p1 - p2 * p2, drop, 0.005 * std::fabs(drop)) << L;
        EXPECT_NEAR(r.QRO2[L], q, 1e-3) << L;
    }
}

// Long pipes at a short DELT: the steady state is reached with feed and
// off-take balanced and both pipe ends carrying the same flow, the end
// flow that of python3-fluids' isothermal_gas for the end pressure.
TEST_F(MrxInitialState, LongPipesAtAShortStepBalance)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    for (const char* length : {"50000.0", "100000.0"}) {
        SCOPED_TRACE(length);
        Loop(Net(LongPipe(length), kLongPipeStart));
        ASSERT_EQ(errors, 0) << log;
        EXPECT_FALSE(Contains(log, "KONVERGIERT NICHT")) << log;
        EXPECT_EQ(d->NSTATF, 0);
        MrxRun& r = State();
        const float m = 10.0f, p1 = r.PKN[Node("K1")];
        EXPECT_NEAR(r.QKN[Node("K2")], -m, 1e-4f * m);
        EXPECT_NEAR(r.QKN[Node("K1")], m, 1e-4f * m);
        EXPECT_NEAR(r.QRO1[1], r.QRO2[1], 1e-4f * m);
        // At this low velocity the flow for the end pressure is the stable
        // question to ask: 0.25 % of the flow is 0.5 % of the drop.
        const double flow = IsothermalGas(*d, m, 0.6f, std::stof(length), p1, "P2", r.PKN[Node("K2")]);
        EXPECT_NEAR(flow, m, 0.0025 * m);
        TearDown();
        SetUp();
    }
}

// A steady state that ends its passes unbalanced is taken with a warning
// in the listing beside it, and the program end counts it; the run itself
// succeeds.
TEST_F(MrxInitialState, UnsteadyInitialStateIsCountedInTheListing)
{
    const std::string cards =
        Net(LongPipe("100000.0", {"KANF         2.0000"}), kLongPipeStart, "/SIM\r\n\r\n/END\r\n");
    EXPECT_EQ(Run(cards), 0);
    const std::string listing = Read("MEROXA.PRN"), log = Read("MEROXA.LOG");
    const std::string counted =
        "\r\n ACHTUNG: In     1 Anfangszustaenden ist die stationaere Berechnung nicht konvergiert\r\n";
    EXPECT_EQ(Count(listing, "STATIONAERE BERECHNUNG KONVERGIERT NICHT"), 1) << listing;
    EXPECT_TRUE(Contains(listing, counted)) << listing;
    EXPECT_TRUE(Contains(log, counted));
    EXPECT_FALSE(std::filesystem::exists(ErrorFile()));
}

// A feed or regulator that holds its pressure and whose steady flow lies
// above its flow limit is told in the initial state, to the console, the
// log and the listing; within the limit nothing is written.
TEST_F(MrxInitialState, SteadyFlowAboveItsLimitIsAWarning)
{
    struct Case {
        const char* what;
        zlxtest::GasCards g;
        const char* start;
        const char* line;   // nullptr: no warning
    };
    auto feed = [](const char* card) {
        zlxtest::GasCards g = zlxtest::MeshedNetwork();
        g.network[g.network.size() - 2] = card;
        return g;
    };
    auto regulator = [](const char* card) {
        zlxtest::GasCards g = zlxtest::ElementNetwork();
        for (std::string& line : g.network) {
            if (line.rfind("K3   K2", 0) == 0)
                line = card;
        }
        return g;
    };
    const std::vector<Case> cases = {
        {"feed above", feed("K1        P  40.000  30.000"), zlxtest::kMeshedStart,
         "EINSPEIS K1  : STATIONAERER ZUFLUSS    35.000 UEBER QMAX    30.000 [1000 NM3/H]"},
        {"feed within", feed("K1        P  40.000  40.000"), zlxtest::kMeshedStart, nullptr},
        {"regulator above", regulator("K3   K2   P  30.000  10.000"), zlxtest::kElementStart,
         "REGLER   VON K2   NACH K3  : STATIONAERER DURCHFLUSS    20.000 UEBER QMAX    10.000"},
        {"regulator within", regulator("K3   K2   P  30.000  25.000"), zlxtest::kElementStart, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loop(Net(c.g, c.start));
        EXPECT_EQ(errors, 0) << log;
        Keep();
        const bool warns = c.line != nullptr;
        EXPECT_EQ(Contains(log, "STATIONAERER "), warns) << log;
        if (warns) {
            for (const std::string* text : {&log, &listing, &mConsole})
                EXPECT_EQ(Count(*text, c.line), 1) << *text;
            EXPECT_TRUE(Contains(log, "*****WARNUNG****")) << log;
        }
        TearDown();
        SetUp();
    }
}

} // namespace
