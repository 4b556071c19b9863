// Norm profile cards /NPV: the hour slots of the two cards, the shift of a
// profile to a daily sum of 100 (checked against numpy's single-precision
// arithmetic), the hourly factors of KNPV 1, the pairing of the cards and
// the limit of the store.
#include "MrxFixture.h"

#include "zlxmrx/MrxStores.h"

#include "tests/support/Oracle.h"

#include <cmath>
#include <sstream>

namespace {

using zlxtest::Contains;
using zlxtest::Count;

// A profile card: name in columns 1-4, the card number in 5, twelve values
// of five columns each.
std::string NormCard(const std::string& name, const std::string& number,
                     const std::vector<std::string>& values)
{
    char head[8];
    std::snprintf(head, sizeof head, "%-4s%-1s", name.c_str(), number.c_str());
    std::string card = head;
    for (const std::string& value : values) {
        char field[8];
        std::snprintf(field, sizeof field, "%5s", value.c_str());
        card += field;
    }
    return card + "\n";
}

std::vector<std::string> Same(const char* value, size_t n = 12)
{
    return std::vector<std::string>(n, value);
}

// The second card of a profile whose first card holds twelve 4.00: eleven
// 4.00 and the last value, so that the day adds up to 92 + last.
std::string Pair(const std::string& name, const char* last)
{
    std::vector<std::string> second = Same("4.00", 11);
    second.push_back(last);
    return NormCard(name, "1", Same("4.00")) + NormCard(name, "2", second);
}

class MrxNormCards : public zlxtest::MrxNetFixture {
protected:
    float Share(int32_t hour, int32_t profile = 1) const
    {
        return d->PROFWT[NormIndex(hour, profile)];
    }
};

struct SumCase {
    const char* name;
    const char* last;     // the last value of the second card
    bool warned;
    const char* shown;    // the daily sum in the warning
    float deviation;      // of the daily sum from 100
};

TEST_F(MrxNormCards, ProfilesAreShiftedToADailySumOfOneHundred)
{
    const std::vector<SumCase> cases = {
        {"100.30", "8.30", false, "", 0.3f},
        {"100.40", "8.40", false, "", 0.4f},
        {"101.00", "9.00", true, "101.00", 1.0f},
        {"99.40", "7.40", true, " 99.40", -0.6f},
        {"deviation of exactly 0.5", "8.50", false, "", 0.5f},
        {"deviation of exactly -0.5", "7.50", false, "", -0.5f},
    };
    for (const SumCase& c : cases) {
        Loop("/NPV\n" + Pair("AAAA", c.last) + "\n/END\n");
        EXPECT_EQ(errors, 0) << c.name;
        EXPECT_EQ(d->NPROF, 1) << c.name;
        EXPECT_EQ(Contains(log, "TAGESSUMME"), c.warned) << c.name << "\n" << log;
        if (c.warned) {
            EXPECT_TRUE(Contains(log, " *****WARNUNG****    PROFIL   AAAA , ** TAGESSUMME = " +
                                          std::string(c.shown) +
                                          " PROZENT, TOLERANZ EPSI=0.5 PROZENT       BETR-ART  /NPV    DA-KARTE     3"))
                << c.name << "\n" << log;
        }
        float sum = 0;
        for (int32_t h = 1; h <= HOURS; ++h)
            sum += Share(h);
        EXPECT_NEAR(sum, 100.0f, 1e-4f) << c.name;
        EXPECT_NEAR(Share(6), 4.0f - c.deviation / 24.0f, 1e-5f) << c.name;
        EXPECT_NEAR(Share(5), std::strtof(c.last, nullptr) - c.deviation / 24.0f, 1e-5f) << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxNormCards, ValuesLandInTheirHourSlots)
{
    std::vector<std::string> first, second;
    for (int i = 1; i <= 12; ++i) {
        first.push_back(std::to_string(i) + ".00");
        second.push_back(std::to_string(20 + i) + ".");
    }
    Loop("/NPV\n" + NormCard("AAAA", "1", first) + NormCard("AAAA", "2", second) + "\n/END\n");
    const float shift = (78.0f + 318.0f - 100.0f) / 24.0f;
    EXPECT_NEAR(Share(6), 1.0f - shift, 1e-4f);
    EXPECT_NEAR(Share(17), 12.0f - shift, 1e-4f);
    EXPECT_NEAR(Share(18), 21.0f - shift, 1e-4f);
    EXPECT_NEAR(Share(24), 27.0f - shift, 1e-4f);
    EXPECT_NEAR(Share(1), 28.0f - shift, 1e-4f);
    EXPECT_NEAR(Share(5), 32.0f - shift, 1e-4f);
    // Two implied decimals without a point, and the echo as read.
    EXPECT_TRUE(Contains(log, "\r\n AAAA1    1.000    2.000"));
    EXPECT_TRUE(Contains(mConsole, "\n AAAA2   21.000   22.000"));
}

TEST_F(MrxNormCards, HourlyFactorsBecomeShares)
{
    Loop("/GAD\nKNPV         1.0000\n\n/NPV\n" + NormCard("AAAA", "1", Same("100")) +
         NormCard("AAAA", "2", Same("1.00")) + "\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(Contains(log, "TAGESSUMME"));
    EXPECT_TRUE(Contains(log, "\r\n AAAA1    1.000    1.000"));
    float sum = 0;
    for (int32_t h = 1; h <= HOURS; ++h) {
        // 100/24 in single precision is 4.1666665; the shift by the
        // rounding of the sum leaves it one step higher.
        EXPECT_EQ(Share(h), 4.166667f) << h;
        sum += Share(h);
    }
    EXPECT_NEAR(sum, 100.0f, 1e-4f);
    EXPECT_EQ(d->PROFNA[2], Word());   // the name after the last profile is blank

    TearDown();
    SetUp();
    Loop("/NPV\n" + NormCard("AAAA", "1", Same("1.00")) + NormCard("AAAA", "2", Same("1.00")) + "\n/END\n");
    EXPECT_TRUE(Contains(log, "TAGESSUMME =  24.00"));
    EXPECT_EQ(errors, 0);
    EXPECT_NEAR(Share(9), 100.0f / 24.0f, 1e-5f);
}

struct PairCase {
    const char* name;
    std::string cards;
    int32_t profiles, errors;
    std::vector<std::string> shown;   // the names of the error lines, in order
    const char* first;                // the name of profile 1, or ""
};

TEST_F(MrxNormCards, CardsOutOfPairAreReportedAndTakenBack)
{
    const std::string a1 = NormCard("AAAA", "1", Same("4.00"));
    const std::string a2 = NormCard("AAAA", "2", Same("4.33"));
    const std::string b1 = NormCard("BBBB", "1", Same("4.00"));
    const std::string b2 = NormCard("BBBB", "2", Same("4.33"));
    const std::vector<PairCase> cases = {
        {"second card first", a2 + a1 + a2, 1, 1, {"AAAA"}, "AAAA"},
        {"first card while a pair is open", a1 + b1 + b2, 1, 1, {"AAAA"}, "BBBB"},
        {"the same first card twice", a1 + a1 + a2, 0, 2, {"    ", "AAAA"}, ""},
        {"second card of another name", a1 + b2 + a1 + a2, 1, 1, {"    "}, "AAAA"},
        {"column 5 blank", NormCard("AAAA", "", Same("4.00")) + a1 + a2, 1, 1, {"AAAA"}, "AAAA"},
        {"column 5 neither 1 nor 2", a1 + NormCard("AAAA", "3", Same("4.33")) + b1 + b2, 1, 1, {"    "}, "BBBB"},
        {"a block ending inside a pair keeps the first card", a1, 1, 0, {}, "AAAA"},
        {"names may repeat", a1 + a2 + a1 + a2, 2, 0, {}, "AAAA"},
    };
    for (const PairCase& c : cases) {
        Loop("/NPV\n" + c.cards + "\n/END\n");
        EXPECT_EQ(d->NPROF, c.profiles) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name << "\n" << log;
        size_t at = 0;
        for (const std::string& name : c.shown) {
            at = log.find(" *****FEHLER*****    PROFIL  NAME " + name +
                              " IGNORIERT * SIEHE DATENKARTEN REIHENFOLGE BZW PROF.-NAMEN     BETR-ART  /NPV",
                          at);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << name << "\n" << log;
            at = at == std::string::npos ? 0 : at + 1;
        }
        if (*c.first) {
            EXPECT_EQ(d->PROFNA[1].Text(), c.first) << c.name;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(MrxNormCards, TheStoreHoldsOneHundredFiftyProfiles)
{
    std::string cards = "/NPV\n";
    for (int i = 1; i <= 152; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "P%03d", i);
        cards += Pair(name, "8.00");
    }
    Loop(cards + "\n/END\n");
    EXPECT_EQ(d->NPROF, NOSIX1);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Count(log, "FELDGRENZE NOSIX1 ZU KLEIN"), 1);
    EXPECT_EQ(Count(Read("MEROXA.PRN"), "FELDGRENZE NOSIX1 ZU KLEIN"), 1);
    EXPECT_EQ(d->PROFNA[150].Text(), "P152");
    EXPECT_EQ(d->PROFNA[149].Text(), "P149");
    // The reset of a calculation case empties the store.
    SetDefaults(*d);
    EXPECT_EQ(d->NPROF, 0);
    EXPECT_EQ(d->NGRFLG[LIM_NOSIX1], 0);
}

TEST_F(MrxNormCards, UnreadableValueOrEndOfFileEndsTheRun)
{
    EXPECT_EQ(Loop("/NPV\n" + NormCard("AAAA", "1", {"4.00", "4.x0"}) + "\n/END\n"), MrxNext::CommonEnd);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Contains(log, "KARTE NICHT LESBAR, *. FEHLERHAFTES ZAHLENFELD"));
    EXPECT_TRUE(Contains(log, "BETR-ART  /NPV    DA-KARTE     2"));
    TearDown();
    SetUp();
    EXPECT_EQ(Loop("/NPV\n" + NormCard("AAAA", "1", Same("4.00"))), MrxNext::CommonEnd);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Contains(log, "DATEIENDE VON MEROXA.NET"));
}

// The shares after the shift, computed by numpy in single precision from
// the values as read: the sum in card order, the deviation, and each
// value less a 24th of it.
constexpr const char* kShiftOracle = R"(
import sys
import numpy as np
f = np.float32
for line in sys.stdin:
    values = [f(v) for v in line.split()]
    if len(values) == 0:
        continue
    total = f(0)
    for v in values:
        total = f(total + v)
    deviation = f(total - f(100))
    step = f(deviation / f(24))
    print(' '.join('%.9g' % f(v - step) for v in values))
)";

TEST_F(MrxNormCards, ShiftAsNumpyComputesItInSinglePrecision)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<const char*> lasts = {"8.30", "8.40", "9.00", "7.40", "8.51", "0.01", "99.99"};
    std::string cards = "/NPV\n";
    for (size_t i = 0; i < lasts.size(); ++i)
        cards += Pair("P" + std::to_string(i), lasts[i]);
    Loop(cards + "\n/END\n");
    ASSERT_EQ(d->NPROF, static_cast<int32_t>(lasts.size()));
    // The values in slot order 6..24, 1..5, as the cards give them.
    std::string input;
    for (const char* last : lasts) {
        for (int i = 0; i < 23; ++i)
            input += "4.00 ";
        input += std::string(last) + "\n";
    }
    const auto script = mScratch.write("shift.py", kShiftOracle);
    const auto in = mScratch.write("shift.in", input);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({"/bin/sh", "-c", std::string(zlxtest::kPython) + " " + script.string() +
                                                        " < " + in.string()}, out), 0) << out;
    std::istringstream lines(out);
    for (int32_t k = 1; k <= d->NPROF; ++k) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line));
        std::istringstream values(line);
        for (int32_t i = 0; i < HOURS; ++i) {
            const int32_t hour = i < 19 ? i + 6 : i - 18;
            float theirs = 0;
            values >> theirs;
            EXPECT_EQ(Share(hour, k), theirs) << "profile " << k << " hour " << hour;
        }
    }
}

} // namespace
