// The time loop: the step lengths of the ramp and where steps end early,
// the two modes of the switching check (driven by a stand-in check), the
// pressure limits, the volume balance and the line pack, the settling to
// the steady state, and the head, rows and end lines of MEROXA.OUT.
#include "MrxGasCards.h"

#include "zlxmrx/MrxCompress.h"

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

using zlxtest::Contains;
using zlxtest::Count;

// What the time loop showed at one call of the switching check.
struct Call {
    float ZEIT, DT;
    int32_t IWDH, ISTUF, IAEND;
    float PKNALT1;
};

class MrxTimeLoopTest : public zlxtest::MrxGasFixture {
protected:
    // The card loop up to the program end: the steady state of the cards.
    void Steady(const std::string& cards)
    {
        d = Started(cards);
        SetDefaults(*d);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(CardLoop(*d, mCards), MrxNext::ProgramEnd);
        mConsole = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(d->NFEHL, 0);
    }

    // The time loop on a schedule; `change` says at which call (from 1) the
    // check reports a change. Every call is recorded.
    MrxTimeLoop::End Simulate(const std::string& schedule,
                              std::function<bool(int, const Call&)> change = {})
    {
        MrxCardFile cards;
        OpenSchedule(cards, schedule);
        d->KBLOCK = KEY_SIM;
        MrxRun& r = State();
        MrxTimeLoop loop(*d, r, cards);
        loop.switching = [&](const MrxData& data, int32_t& IAEND, const SaenzuArgs&) {
            const Call c{data.ZEIT, r.step.DT, r.step.IWDH, r.ISTUF, IAEND, r.PKNALT[1]};
            calls.push_back(c);
            IAEND = change && change(static_cast<int>(calls.size()), c) ? 1 : 0;
        };
        ::testing::internal::CaptureStdout();
        const MrxTimeLoop::End end = loop.Run();
        mConsole = ::testing::internal::GetCapturedStdout();
        (void)CommonEnd(*d);
        log = Read("MEROXA.LOG");
        out = Read("MEROXA.OUT");
        return end;
    }

    std::vector<Call> calls;
    std::string out;
};

std::vector<float> Ramp(float delt)
{
    std::vector<float> r = {delt / 30, delt / 20};
    r.insert(r.end(), 5, delt / 12);
    r.insert(r.end(), 5, delt / 10);
    r.insert(r.end(), 4, delt / 4);
    return r;
}

// DELT 600 s: the ramp of 1200 s, steps of 600 s, a step cut at the control
// time 00:45, where a regulator card starts the ramp again (IWDH -3 for its
// first step); the ramp then ends at the full hour, and the next control
// time 01:30 cuts a step again.
TEST_F(MrxTimeLoopTest, StepLengthsFollowTheRampAndEndAtControlTimesAndHours)
{
    zlxtest::GasCards g = zlxtest::ElementNetwork();
    Steady(g.Head() + zlxtest::kElementStart + "/END\r\n");
    ASSERT_EQ(Simulate("INT         0045.000\r\nR    K3   P  29.000\r\nINT         0130.000\r\n\r\n"),
              MrxTimeLoop::End::Normal);
    std::vector<float> expected = Ramp(600);
    expected.insert(expected.end(), {600, 600, 300});
    const std::vector<float> again = Ramp(600);
    expected.insert(expected.end(), again.begin(), again.begin() + 7);   // to 3000 s
    expected.insert(expected.end(), {60, 60, 60, 60, 60, 150, 150});      // to 3600 s
    expected.insert(expected.end(), {150, 150, 600, 600, 300, 600, 600, 600});
    ASSERT_EQ(calls.size(), expected.size());
    float t = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(calls[i].DT, expected[i], 1e-3f);
        t += expected[i];
        EXPECT_NEAR(calls[i].ZEIT, t, 1e-2f);
        EXPECT_EQ(calls[i].IAEND, calls[i].ISTUF <= MRX_NSTUF ? 1 : -1);
        const int32_t mode = i == 0 ? -2 : i == 19 ? -3 : -1;
        EXPECT_EQ(calls[i].IWDH, mode);
    }
    EXPECT_EQ(calls[19].ISTUF, 1);
    EXPECT_FLOAT_EQ(State().EZUA[1], 3);
    EXPECT_FLOAT_EQ(State().ELPH[1], 29.0e5f + d->PATM);
    EXPECT_EQ(d->NZSCHR, static_cast<int32_t>(calls.size()) + 1);
    EXPECT_EQ(State().NSCHR, d->NZSCHR);
}

// A step longer than DTMI's floor is raised to it; with DREP steps end at
// every output time and only output times write their rows.
TEST_F(MrxTimeLoopTest, LeastStepAndOutputTimes)
{
    zlxtest::GasCards g = zlxtest::MeshedNetwork();
    g.calculation = {"TEND      0100.0000", "DELT      0010.0000", "DTMI      0001.0000",
                     "DREP      1000.0000"};
    Steady(g.Head() + zlxtest::kMeshedStart + "/END\r\n");
    ASSERT_EQ(Simulate("\r\n"), MrxTimeLoop::End::Normal);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_FLOAT_EQ(calls[0].DT, 60.0f);   // 600/30 raised to 60
    EXPECT_FLOAT_EQ(calls[1].DT, 60.0f);
    bool at1000 = false, at2000 = false, at3000 = false;
    for (const Call& c : calls) {
        at1000 = at1000 || c.ZEIT == 1000.0f;
        at2000 = at2000 || c.ZEIT == 2000.0f;
        at3000 = at3000 || c.ZEIT == 3000.0f;
    }
    EXPECT_TRUE(at1000 && at2000 && at3000);
    // Row 1 of the start and of the output times 1000, 2000, 3000 s.
    for (const char* row : {"       .000 ", "       .278 ", "       .556 ", "       .833 "})
        EXPECT_EQ(Count(out, std::string("\r\n") + row + "  "), 1) << row;
    EXPECT_FALSE(Contains(out, "\r\n       .017 "));
}

// Apply mode: a change reported during the ramp solves the same step again
// at the same time with IWDH 3.
TEST_F(MrxTimeLoopTest, ApplyModeSolvesTheSameStepAgain)
{
    zlxtest::GasCards g = zlxtest::ElementNetwork();
    g.calculation = {"TEND      0010.0000", "DELT      0010.0000"};
    Steady(g.Head() + zlxtest::kElementStart + "/END\r\n");
    ASSERT_EQ(Simulate("\r\n", [](int n, const Call&) { return n == 3; }),
              MrxTimeLoop::End::Normal);
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[3].ZEIT, calls[2].ZEIT);
    EXPECT_EQ(calls[3].DT, calls[2].DT);
    EXPECT_EQ(calls[3].IWDH, 3);
    EXPECT_EQ(calls[3].ISTUF, calls[2].ISTUF);
    EXPECT_EQ(calls[4].IWDH, -1);
    EXPECT_GT(calls[4].ZEIT, calls[3].ZEIT);
}

// Detect-only mode: a change found after the ramp takes the step back and
// repeats it from the accepted state at level 13 with IWDH 1; the change is
// then applied in apply mode.
TEST_F(MrxTimeLoopTest, DetectOnlyModeTakesTheStepBack)
{
    zlxtest::GasCards g = zlxtest::ElementNetwork();
    g.calculation = {"TEND      0130.0000", "DELT      0010.0000"};
    Steady(g.Head() + zlxtest::kElementStart + "/END\r\n");
    int taken = 0;
    ASSERT_EQ(Simulate("\r\n",
                       [&](int n, const Call& c) {
                           if (c.IAEND < 0 && taken == 0) {
                               taken = n;
                               return true;
                           }
                           return false;
                       }),
              MrxTimeLoop::End::Normal);
    ASSERT_GT(taken, 0);
    const Call& back = calls[taken - 1];
    const Call& again = calls[taken];
    EXPECT_EQ(back.ISTUF, MRX_NSTUF + 1);
    EXPECT_EQ(again.ISTUF, 13);
    EXPECT_EQ(again.IWDH, 1);
    EXPECT_EQ(again.IAEND, 1);
    EXPECT_NEAR(again.DT, 150.0f, 1e-3f);
    EXPECT_NEAR(again.ZEIT, back.ZEIT - back.DT + 150.0f, 1e-2f);
    // The step starts again from the state accepted before the rejected one.
    EXPECT_EQ(again.PKNALT1, back.PKNALT1);
}

// A pressure below its node's minimum ends the time loop with the node's
// line; through the cards the run ends with the abort line and the error
// file, without the closing lines: closing the valve to an off-take that
// still draws empties the pipe behind it.
TEST_F(MrxTimeLoopTest, PressureOutsideItsLimitsEndsTheRun)
{
    zlxtest::GasCards g = zlxtest::ElementNetwork();
    Steady(g.Head() + zlxtest::kElementStart + "/END\r\n");
    d->PMIN[Node("K6")] = State().PKN[Node("K6")] + 1.0e5f;
    EXPECT_EQ(Simulate("\r\n"), MrxTimeLoop::End::Failed);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(Contains(log, "DRUCK AN KNOTEN K6"));

    TearDown();
    SetUp();
    EXPECT_EQ(Run(g.Head() + zlxtest::kElementStart + "/SIM\r\nINT         0030.000\r\n"
                  "V    K5   Z\r\n\r\n/END\r\n"),
              1);
    log = Read("MEROXA.LOG");
    EXPECT_TRUE(Contains(log, "DRUCK AN KNOTEN K6")) << log;
    EXPECT_TRUE(Contains(log, "P R O G R A M M A B B R U C H WEGEN FEHLER * SIEHE "
                              "FEHLERMELDUNGEN              BETR-ART  /SIM"));
    EXPECT_FALSE(Contains(log, "SIMULATION-ENDE"));
    EXPECT_FALSE(Contains(Read("MEROXA.OUT"), "Zeitsumme"));
    EXPECT_TRUE(std::filesystem::exists(ErrorFile()));
}

// Closing the valve together with its off-take: from the control time on
// the valve carries no flow, and the run ends normally.
TEST_F(MrxTimeLoopTest, ValveCardClosesTheValve)
{
    zlxtest::GasCards g = zlxtest::ElementNetwork();
    Steady(g.Head() + zlxtest::kElementStart + "/END\r\n");
    const int32_t valve = d->NELEM;
    EXPECT_GT(State().QEL[valve], 1.0f);
    ASSERT_EQ(Simulate("INT         0030.000\r\nV    K5   Z\r\nA    K6   Z\r\n\r\n",
                       [&](int, const Call& c) {
                           if (c.ZEIT > 1800.0f) {
                               EXPECT_EQ(State().QEL[valve], 0.0f) << c.ZEIT;
                           }
                           return false;
                       }),
              MrxTimeLoop::End::Normal);
    EXPECT_EQ(State().EZUA[valve], 2);
    EXPECT_EQ(State().KNSCHA[Node("K6")], 2);
    EXPECT_TRUE(Contains(log, "SIMULATION-ENDE"));
}

// The closed-form line pack of a state: per pipe the isothermal mean
// pressure 2/3 (p1 + p2 - p1 p2 / (p1 + p2)) over the normal pressure, at
// Z = 1, times the pipe volume and 273.15 K over the gas temperature.
double LinePack(const MrxData& d, const MrxRun& r)
{
    double v = 0;
    for (int32_t L = 1; L <= d.NROHR; ++L) {
        const double p1 = r.PKN[d.ROKN[2 * L - 1]], p2 = r.PKN[d.ROKN[2 * L]];
        const double pm = 2.0 / 3.0 * (p1 + p2 - p1 * p2 / (p1 + p2));
        v += pm / 101325.0 * d.ROHDAT[5 * L - 1] * d.ROHDAT[5 * L - 3] * 273.15 / d.TEMP;
    }
    return v;
}

// An off-take switched off at 00:30: the line pack rises by what flowed in
// and not out, the balance closes to 0.1 % and to 0.5 % of the rise, the
// end volume is the line pack of the end pressures, and the network
// settles to inflow = outflow; fully implicit and with the time weights
// 0.5, whose node flows are booked as the continuity equation weighs them.
TEST_F(MrxTimeLoopTest, VolumeBalanceAndLinePack)
{
    for (const char* weight : {"0.0000", "0.5000"}) {
        SCOPED_TRACE(weight);
        zlxtest::GasCards g = zlxtest::MeshedNetwork();
        g.calculation = {"TEND      0400.0000", "DELT      0010.0000", "DELX      2500.0000",
                         std::string("MYBE         ") + weight, std::string("MYKO         ") + weight};
        Steady(g.Head() + zlxtest::kMeshedStart + "/END\r\n");
        const double start = LinePack(*d, State());
        ASSERT_EQ(Simulate("INT         0030.000\r\nA    K4   Z\r\n\r\n"), MrxTimeLoop::End::Normal);
        const double in = d->QZUSUM, outflow = d->QABSUM;
        EXPECT_NEAR(d->VANF, start, 1e-3 * start);
        EXPECT_NEAR(d->VEND, LinePack(*d, State()), 1e-3 * d->VEND);
        const double rise = d->VEND - d->VANF;
        EXPECT_GT(rise, 100.0);
        EXPECT_NEAR(rise, in - outflow, 0.005 * rise);
        EXPECT_LT(std::fabs(d->VANF + in - outflow - d->VEND) / (d->VANF + in), 1e-3);
        // Settled: the feed delivers the remaining off-take.
        EXPECT_NEAR(State().QKN[Node("K1")], -State().QKN[Node("K3")], 1e-2);
        EXPECT_EQ(d->NZSCHR, State().NSCHR);
        calls.clear();
        TearDown();
        SetUp();
    }
}

// Constant loads: 24 hours of simulation end in the steady state.
TEST_F(MrxTimeLoopTest, ConstantLoadsStayInTheSteadyState)
{
    zlxtest::GasCards g = zlxtest::MeshedNetwork();
    g.calculation = {"TEND      2400.0000", "DELT      0100.0000", "ZEPS         0.0010",
                     "DELX      2500.0000"};
    Steady(g.Head() + zlxtest::kMeshedStart + "/END\r\n");
    const std::vector<float> steady = State().PKN;
    ASSERT_EQ(Simulate("\r\n"), MrxTimeLoop::End::Normal);
    EXPECT_FLOAT_EQ(d->ZEIT, 86400.0f);
    for (int32_t k = 1; k <= d->NKNOT; ++k) {
        const double drop = State().PKN[1] - steady[k];
        EXPECT_NEAR(State().PKN[k], steady[k], 0.005 * std::max(drop, 1.0e4)) << k;
    }
    EXPECT_LT(std::fabs(d->VANF + d->QZUSUM - d->QABSUM - d->VEND) / (d->VANF + d->QZUSUM), 1e-3);
}

// MEROXA.OUT of a run with node and pipe lists: the head, the legend, per
// output time row 1 and the rows of the lists, and the totals at the end.
TEST_F(MrxTimeLoopTest, ResultFileHeadRowsAndTotals)
{
    zlxtest::GasCards g = zlxtest::MeshedNetwork();
    g.calculation = {"TEND      0100.0000", "DELT      0010.0000", "DREP      1800.0000"};
    g.lists = {"/PVL", "K1   K3", "", "/QVL", "K2   K3", ""};
    EXPECT_EQ(Run(g.Head() + zlxtest::kMeshedStart + "/SIM\r\n\r\n/END\r\n"), 0);
    const std::vector<std::string> lines = zlxtest::Lines(Read("MEROXA.OUT"));
    ASSERT_GT(lines.size(), 14u);
    EXPECT_EQ(lines[2], " Anzahl Knoten und Strecken:         2        1");
    EXPECT_EQ(lines[3], " Knoten-Nummern:    K1    K3    ");
    EXPECT_EQ(lines[4], " Leitungs-Nummern:      2 ");
    EXPECT_EQ(lines[5], " ");
    EXPECT_EQ(lines[6], " Zeile 1: Ortssummen Zufluss, Abfluss, Saldo; Volumen");
    EXPECT_EQ(lines[10], " Zeile 5: Geschwindigkeiten");
    EXPECT_EQ(lines[11], " ");
    // Start, 00:30 and 01:00: five rows each.
    EXPECT_EQ(lines.size(), 12u + 3 * 5 + 1);
    EXPECT_EQ(lines[12].substr(0, 12), "       .000 ");
    EXPECT_EQ(lines[17].substr(0, 12), "       .500 ");
    EXPECT_EQ(lines[13].substr(0, 11), "       .000");
    EXPECT_EQ(lines.back().substr(0, 40), " Zeitsumme Zu-, Abfluesse, Differenz :  ");
    const std::string log = Read("MEROXA.LOG");
    EXPECT_TRUE(Contains(log, "SIMULATION-BEGINN"));
    EXPECT_TRUE(Contains(log, " SIMULATION-ENDE        "));
    EXPECT_TRUE(Contains(mConsole, " SIMULATION-ENDE        "));
    EXPECT_TRUE(Contains(Read("MEROXA.PRN"), "**** ZEIT    1.00 UHR ****"));
    EXPECT_FALSE(std::filesystem::exists(ErrorFile()));
}

// An INT card of time 0 ends the run at once: no closing lines, no totals,
// a normal program end. TEND 0 solves once and reads no control card.
TEST_F(MrxTimeLoopTest, RunsThatEndEarly)
{
    zlxtest::GasCards g = zlxtest::MeshedNetwork();
    EXPECT_EQ(Run(g.Head() + zlxtest::kMeshedStart + "/SIM\r\nINT           0.000\r\n\r\n/END\r\n"), 0);
    std::string log = Read("MEROXA.LOG");
    EXPECT_FALSE(Contains(log, "SIMULATION-ENDE"));
    EXPECT_TRUE(Contains(log, "PROGRAMM-ENDE"));
    EXPECT_FALSE(Contains(Read("MEROXA.OUT"), "Zeitsumme"));
    EXPECT_FALSE(std::filesystem::exists(ErrorFile()));

    TearDown();
    SetUp();
    g.calculation = {"TEND         0.0000"};
    EXPECT_EQ(Run(g.Head() + zlxtest::kMeshedStart + "/SIM\r\nXXXX\r\n\r\n/END\r\n"), 0);
    log = Read("MEROXA.LOG");
    EXPECT_TRUE(Contains(log, "SIMULATION-ENDE"));
    EXPECT_FALSE(Contains(log, "XXXX"));
    EXPECT_TRUE(Contains(Read("MEROXA.OUT"), "Zeitsumme"));
    EXPECT_TRUE(Contains(Read("MEROXA.PRN"), "Zeitschritte:    1"));
}

} // namespace

namespace {

// The sample card file: a meshed network behind a feed, a regulator to a
// low-pressure branch, hourly loads and a schedule that switches an
// off-take and the regulator; it runs to its end and its balance closes.
TEST_F(MrxTimeLoopTest, SampleCardFileRunsToTheEnd)
{
    const std::string cards =
        zlxtest::ScratchDir::read(std::filesystem::path(ZLX_MRX_TEST_DATA) / "gas-small.net");
    EXPECT_EQ(Run(cards), 0);
    const std::string log = Read("MEROXA.LOG"), listing = Read("MEROXA.PRN");
    EXPECT_FALSE(Contains(log, "FEHLER")) << log;
    EXPECT_TRUE(Contains(log, "SIMULATION-ENDE"));
    EXPECT_EQ(Count(log, "NETZSTEUERUNG"), 2);
    EXPECT_TRUE(Contains(listing, " * Relativer Fehler              =            .00 %    *"));
    EXPECT_TRUE(Contains(listing, "GASDATEN"));
    EXPECT_TRUE(Contains(Read("MEROXA.OUT"), "Zeitsumme"));
    EXPECT_FALSE(std::filesystem::exists(ErrorFile()));
}

} // namespace

namespace {

// A step that misses ZEPS writes the warning with its clock time and the
// nodes still off, is counted, and the run goes on to its end.
TEST_F(MrxTimeLoopTest, MissedAccuracyInAStepIsAWarning)
{
    zlxtest::GasCards g = zlxtest::MeshedNetwork();
    Steady(g.Head() + zlxtest::kMeshedStart + "/END\r\n");
    const int32_t before = d->NZEPSF;
    d->ITER = 1;
    d->ZEPS = 0.001f;
    ASSERT_EQ(Simulate("INT         0030.000\r\nA    K4   Z\r\n\r\n"), MrxTimeLoop::End::Normal);
    EXPECT_GT(d->NZEPSF, before);
    EXPECT_TRUE(Contains(log, "ZEIT     .01 UHR : VORGEG. GENAUIGKEIT ZEPS =  .00000 [BAR] NICHT "
                              "ERREICHT!     BETR-ART  /SIM"))
        << log;
    EXPECT_TRUE(Contains(mConsole, "Max. Abweichung an Knoten"));
    EXPECT_TRUE(Contains(log, "SIMULATION-ENDE"));
}

} // namespace
