// Gas data cards /GAD and calculation data cards /RED: values read with
// four implied decimals, their conversions, the clock-time conversions,
// unknown keys, refused gas values and key cards inside the blocks.
#include "MrxFixture.h"

#include "zlxmrx/MrxTimes.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

using zlxtest::Contains;
using zlxtest::Count;

// A card with the key in columns 1-4 and the value field in columns 5-19.
std::string ValueCard(const char* key, const char* value)
{
    char card[40];
    std::snprintf(card, sizeof card, "%-4s%15s", key, value);
    return card;
}

struct GasCase {
    const char* key;
    const char* value;
    std::function<double(const MrxData&)> get;
    double expected;
};

class MrxRunCards : public zlxtest::MrxNetFixture {
protected:
    void Block(const char* block, const std::string& card)
    {
        Loop(std::string(block) + "\n" + card + "\n\n/END\n");
    }
};

TEST_F(MrxRunCards, GasDataValuesAndConversions)
{
    const std::vector<GasCase> cases = {
        {"TEMP", "0", [](const MrxData& d) { return d.TEMP; }, 273.15},
        {"PATM", "1.013", [](const MrxData& d) { return d.PATM; }, 101300},
        {"ETA", "11.0", [](const MrxData& d) { return d.ETA; }, 1.1e-5},
        {"ETA", "110000", [](const MrxData& d) { return d.ETA; }, 1.1e-5},
        {"BKOM", "-2.16", [](const MrxData& d) { return d.BKOM; }, -1.08e-8},
        {"RHON", "8400", [](const MrxData& d) { return d.RHON; }, 0.84},
        {"RHON", ".84           ", [](const MrxData& d) { return d.RHON; }, 0.84},
        {"RHON", "  0.8  4", [](const MrxData& d) { return d.RHON; }, 0.84},
        {"RHON", "0.7", [](const MrxData& d) { return d.RTGAS; }, 370.95 / 0.7 * 285.15},
        {"AKOM", "0.98", [](const MrxData& d) { return d.AKOM; }, 0.98},
        {"KLAM", "1.95", [](const MrxData& d) { return d.KLAM; }, 2},
        {"KLAM", "2", [](const MrxData& d) { return d.KLAM; }, 0},
        {"KLAM", "2.0", [](const MrxData& d) { return d.KLAM; }, 2},
        {"KLAM", "0.85", [](const MrxData& d) { return d.KLAM; }, 0},
        {"KLAM", "-1.0", [](const MrxData& d) { return d.KLAM; }, 0},
        {"KNPV", "1.0", [](const MrxData& d) { return d.KNPV; }, 1},
        {"CALO", "11.2", [](const MrxData& d) { return d.CALO; }, 11.2},
        {"C2", "2.5", [](const MrxData& d) { return d.C2; }, 2.5},
        {"N2", "3.5", [](const MrxData& d) { return d.N2; }, 3.5},
        {"KFAK", "1.0", [](const MrxData& d) { return d.KFAK; }, 1},
        {"H2", "5.0", [](const MrxData& d) { return d.H2; }, 1.0},
    };
    for (const GasCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        Block("/GAD", ValueCard(c.key, c.value));
        EXPECT_EQ(errors, 0);
        EXPECT_NEAR(c.get(*d), c.expected, std::abs(c.expected) * 1e-6);
        TearDown();
        SetUp();
    }
}

TEST_F(MrxRunCards, EmptyGasBlockRecomputesTheGasConstant)
{
    Loop("/GAD\n\n/END\n");
    EXPECT_FLOAT_EQ(d->RTGAS, 370.95f / 0.84f * 285.15f);
    EXPECT_FLOAT_EQ(d->RHON, 0.84f);
    EXPECT_FLOAT_EQ(d->TEMP, 285.15f);
    // TEMP and RHON in either order: the constant follows both at the end.
    TearDown();
    SetUp();
    Loop("/GAD\n" + ValueCard("TEMP", "27.0") + "\n" + ValueCard("RHON", "0.8") + "\n\n/END\n");
    EXPECT_NEAR(d->RTGAS, 370.95 / 0.8 * 300.15, 0.01);
}

TEST_F(MrxRunCards, UnknownAndIneffectiveKeysAreWarnedOnly)
{
    Loop("/GAD\n" + ValueCard("KFAC", "1.0") + "\n" + "ETA12.0\n" +
         ValueCard(" ETA", "12.0") + "\n" + ValueCard("H2", "5.0") + "\n\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_FLOAT_EQ(d->ETA, 1.1e-5f);   // "ETA" without its blank is unknown
    EXPECT_TRUE(Contains(log, "\r\n KFAC  1.0000    \r\n"));
    EXPECT_TRUE(Contains(log, " *****WARNUNG****    DATENEINGABE   KENNUNG KFAC UNBEKANNT * "
                              "DATENKARTE IGNORIERT                    BETR-ART  /GAD    "
                              "DA-KARTE     2\r\n"));
    EXPECT_TRUE(Contains(log, "KENNUNG ETA1 UNBEKANNT"));
    EXPECT_TRUE(Contains(log, "KENNUNG  ETA UNBEKANNT"));
    EXPECT_TRUE(Contains(log, "KENNUNG H2   OHNE WIRKUNG * DATENKARTE IGNORIERT"));
}

// Values that would leave the gas constant undefined are refused, counted
// and leave the earlier value.
TEST_F(MrxRunCards, RefusedGasValuesKeepTheGasConstantFinite)
{
    Loop("/GAD\n" + ValueCard("RHON", "0") + "\n" + ValueCard("RHON", "-0.5") + "\n" +
         ValueCard("TEMP", "-273.15") + "\n" + ValueCard("TEMP", "-300.0") + "\n" +
         ValueCard("AKOM", "0") + "\n" + ValueCard("RHON", "1E-40") + "\n" +
         ValueCard("TEMP", "1E42") + "\n\n/END\n");
    EXPECT_EQ(errors, 7);
    EXPECT_FLOAT_EQ(d->RHON, 0.84f);
    EXPECT_FLOAT_EQ(d->TEMP, 285.15f);
    EXPECT_FLOAT_EQ(d->AKOM, 1.00216f);
    EXPECT_TRUE(std::isfinite(d->RTGAS));
    EXPECT_FLOAT_EQ(d->RTGAS, 370.95f / 0.84f * 285.15f);
    EXPECT_EQ(Count(log, "WERT UNZULAESSIG * DATENKARTE IGNORIERT"), 7);
    EXPECT_TRUE(Contains(log, " *****FEHLER*****    DATENEINGABE   KENNUNG RHON WERT UNZULAESSIG"));
}

struct CalcCase {
    const char* key;
    const char* value;
    std::function<double(const MrxData&)> get;
    double expected;
};

TEST_F(MrxRunCards, CalculationDataValuesAndTimes)
{
    const auto tend = [](const MrxData& d) { return d.TEND; };
    const auto delt = [](const MrxData& d) { return d.DELT; };
    const std::vector<CalcCase> cases = {
        {"TEND", "2400.00", tend, 86400},
        {"TEND", "130.30", tend, 5430},
        {"DELT", "1.00", delt, 60},
        {"DELT", "0.30", delt, 30},
        {"DELT", "90.00", delt, 5400},
        {"DELT", "100", delt, 1},
        {"DELT", "100.0", delt, 3600},
        {"DTMI", "0.75", [](const MrxData& d) { return d.DTMI; }, 75},
        {"TANF", "600.00", [](const MrxData& d) { return d.TANF; }, 21600},
        {"ZEPS", "0.01", [](const MrxData& d) { return d.ZEPS; }, 1000},
        {"DELX", "5000.0", [](const MrxData& d) { return d.DELX; }, 5000},
        {"MYNE", "0", [](const MrxData& d) { return d.MYNE; }, 1},
        {"MYNE", "0.5", [](const MrxData& d) { return d.MYNE; }, 0.5},
        {"MYBE", "0.6", [](const MrxData& d) { return d.MYBE; }, 0.6},
        {"MYKO", "0.4", [](const MrxData& d) { return d.MYKO; }, 0.4},
        {"ITER", "5.95", [](const MrxData& d) { return d.ITER; }, 6},
        {"ITER", "5.85", [](const MrxData& d) { return d.ITER; }, 5},
        {"ITER", "-1.0", [](const MrxData& d) { return d.ITER; }, 0},
        {"PIVO", "2.0", [](const MrxData& d) { return d.PIVO; }, 2},
        {"KANF", "24.99", [](const MrxData& d) { return d.KANF; }, 24},
        {"KANF", "-1.0", [](const MrxData& d) { return d.KANF; }, -1},
        {"DREP", "900.0", [](const MrxData& d) { return d.DREP; }, 900},
        {"DREP", "15.00", [](const MrxData& d) { return d.DREP; }, 15},
        {"VERS", "7.01", tend, 86400},
    };
    for (const CalcCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        Block("/RED", ValueCard(c.key, c.value));
        EXPECT_EQ(errors, 0);
        EXPECT_FALSE(Contains(log, "WARNUNG"));
        EXPECT_EQ(d->IREDFL, 1);
        EXPECT_NEAR(c.get(*d), c.expected, std::abs(c.expected) * 1e-6);
        TearDown();
        SetUp();
    }
}

TEST_F(MrxRunCards, ZetaCardIsWarnedAndChangesNothing)
{
    Loop("/RED\n" + ValueCard("ZETA", "0.5") + "\n\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(Contains(log, "\r\n ZETA  .50000    \r\n"));
    EXPECT_TRUE(Contains(log, "KENNUNG ZETA UNBEKANNT * DATENKARTE IGNORIERT"));
    EXPECT_FLOAT_EQ(d->TEND, 86400.0f);
    EXPECT_FLOAT_EQ(d->ZEPS, 1000.0f);
}

TEST_F(MrxRunCards, KeyCardInsideTheBlockIsEchoedCountedAndStarted)
{
    Loop("/GAD\n" + ValueCard("RHON", "0.8") + "\n/RED\n" + ValueCard("TEND", "100.00") +
         "\n\n/END\n");
    EXPECT_EQ(errors, 1);
    EXPECT_FLOAT_EQ(d->RHON, 0.8f);
    EXPECT_FLOAT_EQ(d->TEND, 3600.0f);
    EXPECT_EQ(d->NBAZAE[KEY_RED], 1);
    EXPECT_TRUE(Contains(log, "BLANK-KARTE FEHLTE"));
    EXPECT_TRUE(Contains(log, "\r\n /RED "));
}

TEST_F(MrxRunCards, EmptyCalculationBlockSetsItsMark)
{
    Loop("/RED\n\n/END\n");
    EXPECT_EQ(d->IREDFL, 1);
    EXPECT_FLOAT_EQ(d->DELT, 3600.0f);
}

TEST(MrxClockTimes, ConversionsOfTheExamples)
{
    EXPECT_FLOAT_EQ(RZEITB(630.15f), 23415.0f);
    EXPECT_FLOAT_EQ(RZEITB(2400.0f), 86400.0f);
    EXPECT_FLOAT_EQ(RZEITB(0.30f), 30.0f);
    EXPECT_NEAR(RZEITB(1345.30f), 49530.0f, 0.01f);
    EXPECT_FLOAT_EQ(RZEITA(23415.0f), 6.30f);
    EXPECT_FLOAT_EQ(RZEITA(90000.0f), 1.00f);
    EXPECT_FLOAT_EQ(RZEITA(49530.0f), 13.45f);
    EXPECT_FLOAT_EQ(RZEITI(2400), 86400.0f);
    EXPECT_FLOAT_EQ(RZEITI(90), 5400.0f);
    EXPECT_FLOAT_EQ(RZEITI(-130), -5400.0f);
    EXPECT_FLOAT_EQ(RZEITI(175), 8100.0f);
    EXPECT_FLOAT_EQ(RZEITC(90.0f), 1.30f);
    EXPECT_FLOAT_EQ(RZEITC(3600.0f), 100.0f);
    EXPECT_FLOAT_EQ(RZEITC(90000.0f), 2500.0f);
    EXPECT_FLOAT_EQ(RZEITC(49530.0f), 1345.30f);
}

// Every clock time hhmm.ss of 0000.00 to 2959.59 against integer
// arithmetic: seconds, back to the clock time, and the time of day.
TEST(MrxClockTimes, EveryClockTimeRoundTrips)
{
    for (int h = 0; h <= 29; ++h) {
        for (int m = 0; m <= 59; ++m) {
            for (int s = 0; s <= 59; ++s) {
                const float clock = static_cast<float>(h * 100 + m) + static_cast<float>(s) / 100.0f;
                const int seconds = h * 3600 + m * 60 + s;
                ASSERT_NEAR(RZEITB(clock), seconds, 0.02f) << h << m << s;
                ASSERT_NEAR(RZEITC(static_cast<float>(seconds)), clock, 0.001f) << h << m << s;
                ASSERT_NEAR(RZEITA(static_cast<float>(seconds)), (h % 24) + m / 100.0f, 1e-4f);
            }
            ASSERT_FLOAT_EQ(RZEITI(h * 100 + m), static_cast<float>(h * 3600 + m * 60));
        }
    }
}

} // namespace
