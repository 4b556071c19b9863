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

} // namespace
