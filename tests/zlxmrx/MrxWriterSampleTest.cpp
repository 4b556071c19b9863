// A card file laid out as the main program's card writer writes it (node
// numbers as names, its value columns, a pressure-node line, the ZETA and
// VERS lines, its norm profiles of hourly factors, a height for every
// node, its quantity and hourly profile blocks, and a flow and a pressure
// time function written by hand in the same columns) is read with no
// message but the warning for ZETA and the one for the reference height,
// which the writer never marks. What the calculation takes from it per
// node is checked against values worked out by hand.
#include "MrxFixture.h"

#include "zlxmrx/MrxStores.h"

#include <algorithm>
#include <cstdio>

namespace {

using zlxtest::Contains;
using zlxtest::Count;

class MrxWriterSample : public zlxtest::MrxNetFixture {
protected:
    static std::string Cards()
    {
        return zlxtest::ScratchDir::read(std::filesystem::path(ZLX_MRX_TEST_DATA) / "writer-sample.net");
    }
};

TEST_F(MrxWriterSample, ReadsWithOnlyTheZetaAndReferenceHeightWarnings)
{
    const std::string cards = Cards();
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(Run(cards), 0);
    const std::string log = Read("MEROXA.LOG");
    EXPECT_EQ(Count(log, "*****FEHLER"), 0) << log;
    EXPECT_EQ(Count(log, "*****WARNUNG"), 2) << log;
    EXPECT_TRUE(Contains(log, "KENNUNG ZETA UNBEKANNT * DATENKARTE IGNORIERT"));
    EXPECT_TRUE(Contains(log, "KEINE REFERENZHOEHE GEGEBEN.-MINIMALE HOEHE WIRD VERWENDET (=  95.)."));
    EXPECT_TRUE(Contains(log, "\r\n HAUS1    1.500"));
    EXPECT_FALSE(std::filesystem::exists(ErrorFile()));
}

// Per node its profile slot and time function (negative: a flow), then
// each function's points in s and kg/s or Pa, then each slot's 24 flows in
// kg/s.
std::string WhatTheCalculationReads(const MrxData& d)
{
    std::string out;
    char line[96];
    for (int32_t i = 1; i <= d.NKNOT; ++i) {
        std::snprintf(line, sizeof line, "%s slot %d function %d\n", d.KNAME[i].Text().c_str(), d.IPROF[i],
                      d.KNZFKT[i]);
        out += line;
    }
    for (int32_t k = 1; k <= d.NIFU; ++k) {
        const int32_t first = d.ZFZEIG[2 * k - 1];
        for (int32_t p = first; p < first + d.ZFZEIG[2 * k]; ++p) {
            std::snprintf(line, sizeof line, "function %d: %.0f s %.4f\n", k, d.ZFZEIT[p], d.ZFWERT[p]);
            out += line;
        }
    }
    for (int32_t k = 1; k <= d.NOMI; ++k) {
        std::snprintf(line, sizeof line, "slot %d:", k);
        out += line;
        for (int32_t h = 1; h <= HOURS; ++h) {
            std::snprintf(line, sizeof line, " %.4f", d.QPROF[SlotIndex(h, k)]);
            out += line;
        }
        out += "\n";
    }
    return out;
}

TEST_F(MrxWriterSample, WhatTheCalculationReadsPerNode)
{
    EXPECT_EQ(Loop(Cards()), MrxNext::ProgramEnd);
    EXPECT_EQ(errors, 0) << log;
    // Node 1 feeds; 6, 4 and 5 are ordinary; 2 and 3 are the regulator's.
    // The flow 1.50 and 3.00 (1000 m3/h) at ordinary node 4 are -0.35 and
    // -0.7 kg/s; the pressures 4 and 5 bar over 1 bar are 5 and 6 bar
    // absolute. The quantities of 5 and 6 gave them slots 1 and 2, which the
    // hourly profile block that follows clears; node 4's hour h holds
    // h x 0.84 / 3.6, withdrawn.
    std::string slot3 = "slot 3:";
    for (int h = 1; h <= 24; ++h) {
        char value[16];
        std::snprintf(value, sizeof value, " %.4f", -h * 0.84 / 3.6);
        slot3 += value;
    }
    std::string zeros;
    for (int h = 1; h <= 24; ++h)
        zeros += " 0.0000";
    EXPECT_EQ(WhatTheCalculationReads(*d),
              "   1 slot 0 function 2\n"
              "   6 slot 2 function 0\n"
              "   4 slot 3 function -1\n"
              "   5 slot 1 function 0\n"
              "   2 slot 0 function 0\n"
              "   3 slot 0 function 0\n"
              "function 1: 21600 s -0.3500\n"
              "function 1: 64800 s -0.7000\n"
              "function 2: 21600 s 500000.0000\n"
              "function 2: 64800 s 600000.0000\n"
              "slot 1:" + zeros + "\n"
              "slot 2:" + zeros + "\n" +
                  slot3 + "\n");
}

// The card writer's lines of the gas sample network with the converted
// units: the daily quantities 14.4 and 7.68 (1000 Nm3) of 600 and 320
// Nm3/h, a regulator with the set flow 0, the feed's pressure line, the
// step of 5 minutes as 5.00, a tolerance of 0.00001 bar and the
// atmospheric pressure with five decimals.
constexpr const char* kWriterGasCards = "/GAD\n"
                                        "RHON         0.8000\n"
                                        "BKOM         0.0000\n"
                                        "PATM        1.01325\n"
                                        "KNPV         1.0000\n"
                                        "KLAM         1.0000\n"
                                        "TEMP        10.0000\n"
                                        "\n"
                                        "/ROR\n"
                                        "   1    2 100.0    300.000.100    0.00\n"
                                        "   3    5  65.0    500.000.100    0.00\n"
                                        "   6    7 100.0    400.000.100    0.00\n"
                                        "\n"
                                        "/REG\n"
                                        "   6    4 P   2.000  0.0000\n"
                                        "   1      P 4.00000\n"
                                        "\n"
                                        "/VEN\n"
                                        "   2    3 O\n"
                                        "\n"
                                        "/RED\n"
                                        "TANF       600.0000\n"
                                        "TEND      2400.0000\n"
                                        "ZEPS        0.00001\n"
                                        "DELT         5.0000\n"
                                        "VERS         7.01\n"
                                        "\n"
                                        "/NPV\n"
                                        "HSTD1 1.00 1.40 1.30 1.20 1.20 1.00 1.10 1.10 0.90 1.00 1.20 1.40\n"
                                        "HSTD2 1.50 1.40 1.20 1.00 0.80 0.70 0.60 0.60 0.50 0.50 0.60 0.80\n"
                                        "_K!_1 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00\n"
                                        "_K!_2 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00\n"
                                        "\n"
                                        "/QPV\n"
                                        "   5  _K!_   14.4000\n"
                                        "   7  HSTD    7.6800\n"
                                        "\n"
                                        "/END\n";

// What the simulation takes from those lines: the hourly mass flows of the
// off-takes are the main program's 600 and 320 Nm3/h at the start hour
// (slot 6, the hour up to 6:00, factor 1), the regulator holds 2 bar with
// an unbounded flow, the feed 4 bar, the step is 300 s and the tolerance
// 1 Pa.
TEST_F(MrxWriterSample, WriterUnitsGiveTheMainProgramsFlowsAndSettings)
{
    EXPECT_EQ(Loop(kWriterGasCards), MrxNext::ProgramEnd);
    EXPECT_EQ(errors, 0) << log;
    EXPECT_FALSE(Contains(log, "TAGESSUMME")) << log;
    EXPECT_FLOAT_EQ(d->DELT, 300.0f);
    EXPECT_NEAR(d->ZEPS, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(d->PATM, 101325.0f);
    const float patm = d->PATM;
    ASSERT_GE(d->NELEM, 1);
    EXPECT_FLOAT_EQ(d->ELPHIN[1], 2.0e5f + patm);
    EXPECT_FLOAT_EQ(d->ELQMAX[1], d->QUNBEG);
    const std::vector<std::string> nodes = Nodes();
    auto position = [&nodes](const char* Name) {
        return int32_t(std::find(nodes.begin(), nodes.end(), Name) - nodes.begin()) + 1;
    };
    ASSERT_EQ(position("   1"), 1) << "the feed";
    EXPECT_FLOAT_EQ(d->SPPHIN[1], 4.0e5f + patm);
    const int32_t constant = d->IPROF[position("   5")];
    const int32_t hourly = d->IPROF[position("   7")];
    ASSERT_GT(constant, 0);
    ASSERT_GT(hourly, 0);
    for (int32_t h = 1; h <= HOURS; ++h)
        EXPECT_NEAR(d->QPROF[SlotIndex(h, constant)], -600 * 0.8 / 3600, 1e-6) << h;
    EXPECT_NEAR(d->QPROF[SlotIndex(6, hourly)], -320 * 0.8 / 3600, 1e-6);
    EXPECT_NEAR(d->QPROF[SlotIndex(7, hourly)], -1.4 * 320 * 0.8 / 3600, 1e-6);
}

} // namespace
