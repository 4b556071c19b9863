// Hourly node profile cards /QPR and norm-profile quantity cards /QPV: the
// hour slots of a pair of cards (checked against Python over every start
// hour), the signed mass flows, the pairing errors, refused hours, the
// slots given once per node, the quantities spread by a norm profile and
// the limit of the slots.
#include "MrxFixture.h"

#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxStores.h"

#include "tests/support/Oracle.h"

#include <sstream>

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

const std::string kWarn = " *****WARNUNG****    ";
const std::string kFail = " *****FEHLER*****    ";

// An hourly profile card: name in columns 1-4, time in 7-10, twelve values
// of eight columns from column 11.
std::string HourCard(const std::string& name, const std::string& time, const std::vector<std::string>& values)
{
    char head[16];
    std::snprintf(head, sizeof head, "%-4s  %4s", name.c_str(), time.c_str());
    std::string card = head;
    for (const std::string& value : values) {
        char field[16];
        std::snprintf(field, sizeof field, "%8s", value.c_str());
        card += field;
    }
    return card + "\n";
}

// Twelve values first+1, first+2, ... written with their point.
std::vector<std::string> Counting(int first)
{
    std::vector<std::string> values;
    for (int i = 1; i <= 12; ++i)
        values.push_back(std::to_string(first + i) + ".");
    return values;
}

// A quantity card: node in columns 1-4, sign in 6, norm profile in 7-10,
// quantity in 11-20.
std::string QuantityCard(const std::string& node, const std::string& sign, const std::string& profile,
                         const std::string& quantity)
{
    char card[32];
    std::snprintf(card, sizeof card, "%-4s %-1s%-4s%10s", node.c_str(), sign.c_str(), profile.c_str(),
                  quantity.c_str());
    return std::string(card) + "\n";
}

// Feed node S, ordinary nodes A and B.
const std::string kNetwork = "/KNO\nS    S\n\n/ROR\n" + PipeCard("S", "A", "500", "1000", "0.1") + "\n" +
                             PipeCard("A", "B", "500", "1000", "0.1") + "\n\n";

// A norm profile NP with the share 6.0 in hour slot 8 and 94/23 in the others.
std::string NormProfile()
{
    std::string first = "NP  1", second = "NP  2";
    for (int i = 1; i <= 12; ++i)
        first += i == 3 ? " 6.00" : " 4.09";
    for (int i = 1; i <= 12; ++i)
        second += " 4.09";
    return "/NPV\n" + first + "\n" + second + "\n\n";
}

class MrxHourlyCards : public zlxtest::MrxNetFixture {
protected:
    int32_t SlotOf(const char* name) const { return d->IPROF[FindNode(*d, Word(name))]; }
    float Flow(const char* name, int32_t hour) const
    {
        return d->QPROF[SlotIndex(hour, SlotOf(name))];
    }
    // The hour slots of a node's profile that hold a value, in slot order,
    // each as the value's count (the Counting values divided back).
    std::vector<int> Hours(const char* name, float unit) const
    {
        std::vector<int> values;
        for (int32_t h = 1; h <= HOURS; ++h)
            values.push_back(static_cast<int>(std::lround(Flow(name, h) / unit)));
        return values;
    }
};

constexpr float kUnit = 0.84f / 3.6f;   // 1000 m3/h at norm conditions, in kg/s

struct PairCase {
    const char* name;
    const char* start;
    const char* next;
    int32_t errors;
    std::vector<int> slots;   // the value in slots 1..24 (ordinary node: negative)
    const char* line;         // in the log, or ""
};

TEST_F(MrxHourlyCards, PairsFillTheirHourSlots)
{
    auto seq = [](std::vector<std::pair<int, int>> runs) {
        std::vector<int> out;
        for (auto [from, to] : runs)
            for (int v = from; v <= to; ++v)
                out.push_back(-v);
        return out;
    };
    const std::vector<PairCase> cases = {
        {"midnight and noon, as the main program writes them", "0000", "1200", 0, seq({{1, 24}}), ""},
        {"six and eighteen", "0600", "1800", 0, seq({{19, 24}, {1, 18}}), ""},
        {"eighteen and thirty", "1800", "3000", 0, seq({{7, 18}, {19, 24}, {1, 6}}), ""},
        {"eighteen then six", "1800", "0600", 1, seq({{7, 18}, {19, 24}, {1, 6}}),
         "STD-ANGABEN AUF START UND FOLGEKARTE 18UHR  6UHR. ** DIFFERENZ=12STD VEREINBART"},
        {"minutes are dropped", "0630", "1830", 0, seq({{19, 24}, {1, 18}}), ""},
    };
    for (const PairCase& c : cases) {
        Loop(kNetwork + "/QPR\n" + HourCard("A", c.start, Counting(0)) + HourCard("A", c.next, Counting(12)) +
             "\n/END\n");
        EXPECT_EQ(errors, c.errors) << c.name << "\n" << log;
        EXPECT_EQ(Hours("A", kUnit), c.slots) << c.name;
        if (*c.line) {
            EXPECT_TRUE(Contains(log, kFail + c.line + " BETR-ART  /QPR    DA-KARTE    10")) << c.name << "\n" << log;
        }
        EXPECT_EQ(d->NOMI, 1);
        TearDown();
        SetUp();
    }
}

TEST_F(MrxHourlyCards, FlowsAreSignedMassFlowsAddedPerNode)
{
    const std::vector<std::string> ones(12, "1000");   // three implied decimals: 1.0
    Loop(kNetwork + "/QPR\n" + HourCard("A", "0000", ones) + HourCard("A", "1200", ones) +
         HourCard("S", "0000", std::vector<std::string>(12, "3.6")) + HourCard("S", "1200", {}) +
         HourCard("A", "0000", ones) + "\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_NEAR(Flow("A", 1), -2.0f * kUnit, 1e-6f);   // two pairs add up
    EXPECT_NEAR(Flow("A", 13), -kUnit, 1e-6f);
    EXPECT_NEAR(Flow("A", 1) / 2, -0.2333333f, 1e-6f);
    EXPECT_NEAR(Flow("S", 5), 0.84f, 1e-6f);
    EXPECT_EQ(Flow("S", 13), 0.0f);
    EXPECT_EQ(d->NOMI, 2);   // A is counted once
    EXPECT_EQ(SlotOf("A"), 1);
    EXPECT_EQ(SlotOf("S"), 2);
    EXPECT_TRUE(Contains(log, "\r\n S        0 3.60     3.60     "));   // the echo as read
}

TEST_F(MrxHourlyCards, PairingErrors)
{
    Loop(kNetwork + "/QPR\n" + HourCard("X", "0000", Counting(0)) + HourCard("A", "0000", Counting(0)) +
         HourCard("B", "1200", Counting(12)) + HourCard("A", "0000", Counting(0)) + HourCard("X", "1200", Counting(12)) +
         HourCard("B", "0000", Counting(0)) + "\n/END\n");
    EXPECT_EQ(errors, 3);
    EXPECT_TRUE(Contains(log, kFail + "    KNOTEN  X    UNBEKANNT"));
    EXPECT_EQ(Count(log, "KNOTEN  X    UNBEKANNT"), 2);
    EXPECT_TRUE(Contains(log, kFail + "KNOTEN   A    B    AUF START UND FOLGEKARTE NICHT NACH VEREINBARUNG" +
                                  std::string(13, ' ') + "BETR-ART  /QPR    DA-KARTE    11"));
    // B's card went into A's slot with A's sign; A's later first card
    // added to the same slot, and the unknown second card gave nothing back.
    EXPECT_EQ(Hours("A", kUnit), std::vector<int>({-2, -4, -6, -8, -10, -12, -14, -16, -18, -20, -22, -24, -13,
                                                   -14, -15, -16, -17, -18, -19, -20, -21, -22, -23, -24}));
    EXPECT_EQ(SlotOf("A"), 1);
    EXPECT_EQ(SlotOf("B"), 2);   // B's first card, after the unknown node
    EXPECT_EQ(d->NOMI, 2);
}

TEST_F(MrxHourlyCards, HoursOutsideTheDayAreRefused)
{
    Loop(kNetwork + "/QPR\n" + HourCard("A", "3700", Counting(0)) + HourCard("A", "0000", Counting(0)) +
         HourCard("A", "-100", Counting(12)) + HourCard("B", "3600", Counting(0)) + "\n/END\n");
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(Contains(log, kFail + "STD-ANGABE    37UHR AUSSERHALB 0 BIS 36 UHR * KARTE IGNORIERT" +
                                  std::string(19, ' ') + "BETR-ART  /QPR    DA-KARTE     9"));
    EXPECT_TRUE(Contains(log, "STD-ANGABE    -1UHR AUSSERHALB"));
    EXPECT_EQ(SlotOf("A"), 1);
    EXPECT_EQ(Hours("A", kUnit)[0], -1);
    EXPECT_EQ(Hours("A", kUnit)[12], 0);   // the refused second card stored nothing
    EXPECT_EQ(Hours("B", kUnit)[12], -1);  // hour 36 is slot 13
    for (const std::string& line : zlxtest::Lines(log)) {
        if (line.rfind(" *****FEHLER", 0) == 0) {
            EXPECT_EQ(line.size(), 133u) << line;
        }
    }
}

TEST_F(MrxHourlyCards, BlockStartClearsTheProfilesButKeepsTheSlots)
{
    Loop(kNetwork + NormProfile() + "/QPV\n" + QuantityCard("B", "", "NP", "24.0") + "\n/QPR\n" +
         HourCard("A", "0000", Counting(0)) + "\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(SlotOf("B"), 1);
    EXPECT_EQ(SlotOf("A"), 2);
    EXPECT_EQ(Flow("B", 8), 0.0f);
}

TEST_F(MrxHourlyCards, QuantitySpreadByTheNormProfile)
{
    Loop(kNetwork + NormProfile() + "/QPV\n" + QuantityCard("A", "", "NP", "24.0") + QuantityCard("B", "-", "NP", "24.0") +
         QuantityCard("S", "", "NP", "24") + "\n/END\n");
    EXPECT_EQ(errors, 0);
    const float share8 = d->PROFWT[NormIndex(8, 1)];
    EXPECT_NEAR(share8, 6.0f, 0.01f);
    EXPECT_NEAR(Flow("A", 8), -0.336f, 1e-3f);   // 24.0 x 0.84 / 3.6 x 6 / 100
    EXPECT_NEAR(Flow("A", 8), -share8 * 5.6f / 100.0f, 1e-6f);
    EXPECT_NEAR(Flow("B", 8), share8 * 5.6f / 100.0f, 1e-6f);
    EXPECT_NEAR(Flow("S", 8), share8 * 0.0056f / 100.0f, 1e-8f);   // 24 without a point is 0.024
    EXPECT_TRUE(Contains(log, kWarn + "AM KNOTEN  B    MENGENPROFIL  NP  MIT - ADDIERT OHNE VORHERIGE MENGENVORGABE"
                                      "    BETR-ART  /QPV    DA-KARTE    14"));
    EXPECT_TRUE(Contains(log, "\r\n A     NP    24.0    "));
}

TEST_F(MrxHourlyCards, QuantityCardsForOneNodeAddUp)
{
    Loop(kNetwork + NormProfile() + "/QPV\n" + QuantityCard("A", "", "NP", "10.0") + QuantityCard("A", "", "NP", "5.0") +
         QuantityCard("A", "+", "NP", "5.0") + QuantityCard("B", "+", "NP", "5.0") + "\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(d->NOMI, 2);
    EXPECT_EQ(Count(log, "WAR SCHON FL.-, STD.-PROFIL GEG."), 1);
    EXPECT_TRUE(Contains(log, kWarn + "AN KNOTEN  A    WAR SCHON FL.-, STD.-PROFIL GEG. ** ZUGRIFF NUR AUF AKT. DATEN"
                                      "  BETR-ART  /QPV    DA-KARTE    14"));
    EXPECT_TRUE(Contains(log, "MENGENPROFIL  NP  MIT + ADDIERT"));
    EXPECT_NEAR(Flow("A", 8), 4.0f * Flow("B", 8), 1e-6f);
    EXPECT_LT(Flow("B", 8), 0.0f);
}

TEST_F(MrxHourlyCards, RejectedQuantityCardsStoreNothing)
{
    Loop(kNetwork + NormProfile() + "/QPV\n" + QuantityCard("X", "*", "ZZ", "1.0") + QuantityCard("A", "*", "ZZ", "1.0") +
         QuantityCard("A", "*", "NP", "1.0") + QuantityCard("A", "", "", "1.0") + "\n/QPV\n\n/END\n");
    EXPECT_EQ(errors, 4);
    EXPECT_TRUE(Contains(log, kFail + "    KNOTEN  X    UNBEKANNT"));
    EXPECT_TRUE(Contains(log, kFail + "NORMPROFIL  ZZ   UNBEKANNT"));
    EXPECT_TRUE(Contains(log, kFail + "AM KNOTEN  A    MENGENPROFIL  NP   MIT FALSCHER KENNUNG EINGELESEN" +
                                  std::string(12, ' ') + "BETR-ART  /QPV    DA-KARTE    15"));
    EXPECT_TRUE(Contains(log, kFail + "NORMPROFIL       UNBEKANNT"));
    EXPECT_EQ(d->NOMI, 0);
    EXPECT_EQ(SlotOf("A"), 0);
}

TEST_F(MrxHourlyCards, SlotsStayWithTheirNodesWhenTheTableMoves)
{
    Loop(kNetwork + "/QPR\n" + HourCard("A", "0000", Counting(0)) + HourCard("A", "1200", Counting(12)) +
         HourCard("B", "0000", Counting(0)) + "\n/KNO\nZ    S\nB    S\n\n/END\n");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"S   ", "Z   ", "B   ", "A   "}));
    EXPECT_EQ(SlotOf("A"), 1);
    EXPECT_EQ(SlotOf("B"), 2);
    EXPECT_EQ(SlotOf("Z"), 0);
}

TEST_F(MrxHourlyCards, ResetEmptiesTheStores)
{
    Loop(kNetwork + NormProfile() + "/QFK\nA     600  100\n\n/PFK\nS     600  100\n\n/QPV\n" +
         QuantityCard("B", "", "NP", "1.0") + "\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(d->NIFU, 2);
    EXPECT_EQ(d->NWFU, 2);
    EXPECT_EQ(d->NOMI, 1);
    EXPECT_EQ(d->NPROF, 1);
    SetDefaults(*d);
    EXPECT_EQ(d->NIFU, 0);
    EXPECT_EQ(d->NWFU, 0);
    EXPECT_EQ(d->NOMI, 0);
    EXPECT_EQ(d->NPROF, 0);
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(d->KNZFKT[i], 0) << i;
        EXPECT_EQ(d->IPROF[i], 0) << i;
    }
}

TEST_F(MrxHourlyCards, SlotsAreBoundedByTheirLimit)
{
    d = Started();
    SetDefaults(*d);
    d->KBLOCK = KEY_QPR;
    for (int32_t i = 1; i <= NOMIX1; ++i)
        ASSERT_EQ(NewProfileSlot(*d), i);
    EXPECT_EQ(d->NFEHL, 0);
    EXPECT_EQ(NewProfileSlot(*d), NOMIX1);
    EXPECT_EQ(NewProfileSlot(*d), NOMIX1);
    EXPECT_EQ(d->NFEHL, 1);
    (void)CommonEnd(*d);
    EXPECT_EQ(Count(Read("MEROXA.LOG"), "FELDGRENZE NOMIX1 ZU KLEIN"), 1);
    EXPECT_EQ(Count(Read("MEROXA.PRN"), "FELDGRENZE NOMIX1 ZU KLEIN"), 1);
}

// Python's slots of a pair of cards at every start hour 0-36 with its
// second card 12 hours later: value j of a card at hour H goes to slot
// H + j, less 24 once when above 24; a card at an hour above 36 is refused.
constexpr const char* kRotationOracle = R"(
for start in range(0, 37):
    slots = [0] * 25
    for hour, first in ((start, 1), (start + 12, 13)):
        if hour > 36:
            continue
        for j in range(1, 13):
            k = hour + j
            if k > 24:
                k -= 24
            if 1 <= k <= 24:
                slots[k] += first + j - 1
    print(' '.join(str(v) for v in slots[1:]))
)";

TEST_F(MrxHourlyCards, SlotRotationOverEveryStartHourAsPythonComputesIt)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto script = mScratch.write("rotation.py", kRotationOracle);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, script.string()}, out), 0) << out;
    std::istringstream lines(out);
    for (int start = 0; start <= 36; ++start) {
        char first[8], second[8];
        std::snprintf(first, sizeof first, "%04d", start * 100);
        std::snprintf(second, sizeof second, "%04d", (start + 12) * 100);
        Loop(kNetwork + "/QPR\n" + HourCard("A", first, Counting(0)) + HourCard("A", second, Counting(12)) +
             "\n/END\n");
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream values(line);
        std::vector<int> theirs(24);
        for (int& v : theirs)
            values >> v;
        for (int& v : theirs)
            v = -v;
        EXPECT_EQ(errors, start + 12 > 36 ? 1 : 0) << start;
        EXPECT_EQ(Hours("A", kUnit), theirs) << "start hour " << start;
        TearDown();
        SetUp();
    }
}

// Python's clock-time conversion of hhmm with the day change of the
// points: a day is added while the time lies before the point before it,
// and 2 s when it equals it.
constexpr const char* kClockOracle = R"(
import sys
for line in sys.stdin:
    times = [int(t) for t in line.split()]
    out, previous = [], None
    for hhmm in times:
        h = int(hhmm / 100)
        t = h * 3600 + (hhmm - 100 * h) * 60
        if previous is not None:
            while previous > t:
                t += 86400
            if previous == t:
                t += 2
        out.append(t)
        previous = t
    print(' '.join(str(t) for t in out))
)";

TEST_F(MrxHourlyCards, PointTimesAsPythonComputesThem)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<std::vector<int>> cards = {
        {600, 1200, 1800, 2200, 200}, {600, 600}, {2400, 190}, {2200, 100, 30}, {2300, 100, 2330, 30},
        {800, 800, 800}, {2430, 100, 2359, 1}, {1, 2, 3, 4, 5, 6, 7, 8}, {9959, 100}, {130, 90, 200, 145},
    };
    std::string input, qfk = "/QFK\n";
    for (const auto& times : cards) {
        char card[96];
        int at = std::snprintf(card, sizeof card, "A    ");
        for (int t : times) {
            at += std::snprintf(card + at, sizeof card - static_cast<size_t>(at), "%4d 1.00", t);
            input += std::to_string(t) + " ";
        }
        input += "\n";
        qfk += std::string(card) + "\n";
    }
    const auto script = mScratch.write("clock.py", kClockOracle);
    const auto in = mScratch.write("clock.in", input);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({"/bin/sh", "-c", std::string(zlxtest::kPython) + " " + script.string() + " < " +
                                                        in.string()}, out), 0) << out;
    Loop(kNetwork + qfk + "\n/END\n");
    ASSERT_EQ(d->NIFU, static_cast<int32_t>(cards.size()));
    std::istringstream lines(out);
    for (int32_t k = 1; k <= d->NIFU; ++k) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream values(line);
        const int32_t first = d->ZFZEIG[2 * k - 1];
        ASSERT_EQ(d->ZFZEIG[2 * k], static_cast<int32_t>(cards[static_cast<size_t>(k - 1)].size()));
        for (int32_t i = first; i < first + d->ZFZEIG[2 * k]; ++i) {
            long theirs = 0;
            values >> theirs;
            EXPECT_EQ(d->ZFZEIT[i], static_cast<float>(theirs)) << "function " << k << " point " << i - first + 1;
        }
    }
}

} // namespace
