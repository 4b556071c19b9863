// The simulation block and its control schedule: the order checks at the
// key card, the INT times, the cards for regulators, valves, feed nodes and
// off-take nodes with their warnings, and the program end after a steady
// state alone.
#include "MrxGasCards.h"

#include <filesystem>
#include <functional>

namespace {

using zlxtest::Contains;
using zlxtest::Count;

class MrxSchedule : public zlxtest::MrxGasFixture {
protected:
    void SetUp() override
    {
        MrxGasFixture::SetUp();
        const zlxtest::GasCards g = zlxtest::ElementNetwork();
        d = Started(g.Head() + zlxtest::kElementStart + "/END\r\n");
        SetDefaults(*d);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(CardLoop(*d, mCards), MrxNext::ProgramEnd);
        (void)::testing::internal::GetCapturedStdout();
        ASSERT_EQ(d->NFEHL, 0);
        d->KBLOCK = KEY_SIM;
        d->ZEIT = 6 * 3600.0f;   // 06:00
    }
    MrxScheduleEnd Read(const std::string& schedule)
    {
        MrxCardFile cards;
        OpenSchedule(cards, schedule);
        const std::string before = MrxRunFixture::Read("MEROXA.LOG");
        ::testing::internal::CaptureStdout();
        const MrxScheduleEnd end = ReadSchedule(*d, State(), cards);
        std::fflush(stdout);
        mConsole = ::testing::internal::GetCapturedStdout();
        std::fflush(f_unitfile(d->KANLOG));
        log = MrxRunFixture::Read("MEROXA.LOG").substr(before.size());
        return end;
    }
};

TEST_F(MrxSchedule, ControlTimes)
{
    struct Case {
        const char* card;
        MrxScheduleEnd end;
        float next;
    };
    const std::vector<Case> cases = {
        {"INT          630.150", MrxScheduleEnd::NextTime, 23415.0f},
        {"INT         0530.000", MrxScheduleEnd::NextTime, 106200.0f},
        {"INT              630", MrxScheduleEnd::NextTime, 86400.0f + 63.0f},
        {"INT         -630.150", MrxScheduleEnd::NextTime, 23415.0f},
        {"INT            0.000", MrxScheduleEnd::RunEnds, -1.0f},
        {"", MrxScheduleEnd::NextTime, 1.0e10f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        d->TSTNEU = -1.0f;
        EXPECT_EQ(Read(std::string(c.card) + "\r\n"), c.end);
        EXPECT_FLOAT_EQ(d->TSTNEU, c.next);
        EXPECT_FALSE(Contains(log, "NETZSTEUERUNG"));
    }
}

struct CardCase {
    const char* name;
    const char* card;
    const char* warning;   // nullptr: accepted
    std::function<void(const MrxData&, const MrxRun&)> check;
};

TEST_F(MrxSchedule, ControlCards)
{
    const float patm = d->PATM, rhon = d->RHON, big = d->QUNBEG;
    const int32_t valve = d->NELEM, k6 = Node("K6");
    const std::vector<CardCase> cases = {
        {"regulator P", "R    K3   P  40.500", nullptr,
         [&](const MrxData&, const MrxRun& r) {
             EXPECT_EQ(r.EZU[1], 3);
             EXPECT_EQ(r.EZUA[1], 3);
             EXPECT_FLOAT_EQ(r.ELPH[1], 40.5e5f + patm);
             EXPECT_EQ(r.ELQGR[1], 0.0f);
             EXPECT_EQ(r.ELQN[1], big);
         }},
        {"regulator X with flow and difference", "R    K3   X  35.000   10.000    2.000", nullptr,
         [&](const MrxData&, const MrxRun& r) {
             EXPECT_EQ(r.EZUA[1], 3);
             EXPECT_EQ(r.ELRICH[1], 1);
             EXPECT_EQ(r.ELQGR[1], -big);
             EXPECT_FLOAT_EQ(r.ELQN[1], 10.0f * rhon / 3.6f);
             EXPECT_FLOAT_EQ(r.ELDP[1], 2.0e5f);
         }},
        {"regulator Q", "R    K3   Q   0.000   12.000", nullptr,
         [&](const MrxData&, const MrxRun& r) {
             EXPECT_EQ(r.EZUA[1], 1);
             EXPECT_FLOAT_EQ(r.ELPH[1], 30.0e5f + patm);   // unchanged
             EXPECT_FLOAT_EQ(r.ELQN[1], 12.0f * rhon / 3.6f);
         }},
        {"valve closed", "V    K5   Z", nullptr,
         [&](const MrxData&, const MrxRun& r) { EXPECT_EQ(r.EZUA[valve], 2); }},
        {"feed X with negative flow", "S    K1   X  41.000   -5.000", nullptr,
         [&](const MrxData&, const MrxRun& r) {
             EXPECT_EQ(r.SZUA[1], 3);
             EXPECT_EQ(r.SPQGR[1], big);
             EXPECT_FLOAT_EQ(r.SPQN[1], -5.0f * rhon / 3.6f);
             EXPECT_FLOAT_EQ(r.SPP[1], 41.0e5f + patm);
         }},
        {"off-take off", "A    K6   Z", nullptr,
         [&](const MrxData&, const MrxRun& r) {
             EXPECT_EQ(r.KNSCHA[k6], 2);
             EXPECT_EQ(r.step.IWDH, -1);   // the ramp only
         }},
        {"regulator at its inlet", "R    K2   P  30.000", "KNOTEN K2   KEIN HINTERDRUCKKNOTEN VON REGLER  ", {}},
        {"regulator Z", "R    K3   Z", "KENNUNG Z    UNBEKANNT ODER NICHT ZULAESSIG", {}},
        {"valve P", "V    K5   P", "KENNUNG P    UNBEKANNT ODER NICHT ZULAESSIG", {}},
        {"regulator at 100 bar", "R    K3   P 100.000", "VORGABEWERTE AUSSERHALB PLAUSIBLER GRENZEN", {}},
        {"negative flow", "R    K3   P  30.000  -10.000", "VORGABEWERTE AUSSERHALB", {}},
        {"feed that is none", "S    K2   P  30.000", "KNOTEN K2   KEIN SPEISEKNOTEN", {}},
        {"off-take at the feed", "A    K1   Z", "KNOTEN K1   KEIN ABNAHMEKNOTEN", {}},
        {"lower-case word", "r    K3   P  30.000", "STEUERUNG r    UNBEKANNT", {}},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.name);
        MrxRun& r = State();
        HandOver(*d, r);
        r.SZUA = r.SZU;
        r.EZUA = r.EZU;
        std::fill(r.KNSCHA.begin(), r.KNSCHA.end(), 1);
        r.ISTUF = 7;
        r.step.IWDH = -1;
        EXPECT_EQ(Read(std::string(c.card) + "\r\n\r\n"), MrxScheduleEnd::NextTime);
        EXPECT_EQ(Count(log, "NETZSTEUERUNG"), 1);
        EXPECT_EQ(Count(mConsole, "NETZSTEUERUNG"), 1);
        EXPECT_TRUE(Contains(log, " >>>> ZEIT    6.00 UHR <<<<"));
        if (c.warning) {
            EXPECT_TRUE(Contains(log, std::string("*****WARNUNG****    ") + c.warning)) << log;
            EXPECT_TRUE(Contains(log, "BETR-ART  /SIM"));
            EXPECT_EQ(r.ISTUF, 7);
            EXPECT_EQ(r.step.IWDH, -1);
        } else {
            EXPECT_FALSE(Contains(log, "WARNUNG")) << log;
            EXPECT_EQ(r.ISTUF, 0);
            if (c.card[0] != 'A') {
                EXPECT_EQ(r.step.IWDH, -3);
            }
            c.check(*d, r);
        }
        EXPECT_EQ(d->NFEHL, 0);
    }
}

// Two cards of one control time: one header; the INT card after them
// names the next time.
TEST_F(MrxSchedule, OneHeaderPerControlTime)
{
    EXPECT_EQ(Read("A    K6   Z\r\nV    K5   Z\r\nINT         0700.000\r\nA    K6   O\r\n"),
              MrxScheduleEnd::NextTime);
    EXPECT_EQ(Count(log, "NETZSTEUERUNG"), 1);
    EXPECT_EQ(Count(log, "SPEZ.= "), 2);
    EXPECT_TRUE(Contains(log, " SPEZ.= V    KNOTEN= K5   KENNUNG= Z             [      .000      .000      .000]"));
    EXPECT_FLOAT_EQ(d->TSTNEU, 25200.0f);
    EXPECT_EQ(State().KNSCHA[Node("K6")], 2);   // the card after the INT card is not read yet
}

class MrxSimulationBlock : public zlxtest::MrxGasFixture {};

TEST_F(MrxSimulationBlock, OrderChecksAtTheKeyCard)
{
    const zlxtest::GasCards g = zlxtest::MeshedNetwork();
    struct Case {
        const char* name;
        std::string cards;
        const char* line;
        bool begins;
    };
    const std::vector<Case> cases = {
        {"no initial state", g.Head() + "/SIM\r\n\r\n/END\r\n",
         "/ICO NICHT NACH /SIM, *. ERLAUBTE FOLGE  /ICO /SIM /CON", true},
        {"calculation data after it",
         g.Head() + zlxtest::kMeshedStart + "/RED\r\nTEND      0100.0000\r\n\r\n/SIM\r\n\r\n/END\r\n",
         "/RED NICHT NACH /ICO, *. ERLAUBTE FOLGE  /RED /ICO /SIM", true},
        {"error counted before", g.Head() + zlxtest::kMeshedStart + "/XYZ\r\n/SIM\r\n\r\n/END\r\n",
         nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.cards), 1);
        log = MrxRunFixture::Read("MEROXA.LOG");
        if (c.line) {
            // The usual tail names the simulation block and the /SIM card.
            const size_t sim = c.cards.find("/SIM\r\n");
            const int card = Count(c.cards.substr(0, sim), "\r\n") + 1;
            char tail[64];
            std::snprintf(tail, sizeof tail, "%16sBETR-ART  /SIM    DA-KARTE  %4d\r\n", "", card);
            EXPECT_TRUE(Contains(log, c.line + std::string(tail))) << log;
        }
        EXPECT_EQ(Contains(log, "SIMULATION-BEGINN"), c.begins);
        EXPECT_TRUE(Contains(log, "P R O G R A M M A B B R U C H WEGEN FEHLER * SIEHE "
                                  "FEHLERMELDUNGEN              BETR-ART  /SIM"));
        EXPECT_TRUE(std::filesystem::exists(ErrorFile()));
        // MEROXA.OUT keeps its title line only.
        EXPECT_EQ(zlxtest::Lines(MrxRunFixture::Read("MEROXA.OUT")).size(), 2u);
        EXPECT_TRUE(Contains(log, "PROGRAMM-ENDE"));
        TearDown();
        SetUp();
    }
}

// The program end right after the steady state: nothing flowed and no end
// volume was reached, so the whole start volume is the error.
TEST_F(MrxSimulationBlock, ProgramEndAfterTheSteadyStateAlone)
{
    const zlxtest::GasCards g = zlxtest::MeshedNetwork();
    EXPECT_EQ(Run(g.Head() + zlxtest::kMeshedStart + "/END\r\n"), 0);
    const std::string listing = MrxRunFixture::Read("MEROXA.PRN");
    EXPECT_TRUE(Contains(listing, " * Relativer Fehler              =         100.00 %    *"));
    EXPECT_TRUE(Contains(listing, "Zeitschritte:    0"));
}

} // namespace
