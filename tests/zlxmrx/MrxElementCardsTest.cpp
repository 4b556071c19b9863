// Compressor cards /KOM and valve cards /VEN: values and control kinds, the
// element order regulators, compressors, valves whatever the block order,
// the node groups, the forbidden node configurations, block ends and the
// full element table.
#include "MrxFixture.h"

#include "zlxmrx/MrxBlocks.h"

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

using Names = std::vector<std::string>;

const std::string kError = " *****FEHLER*****    ";
const std::string kTopology = " ANGESCHLOSSEN, *. NICHT ERLAUBTE NETZKONFIG.";
const std::string kCoinciding = ", *.KNOTEN MUESSEN NICHT-ZUSAMMENFALLENDE KNOTEN IM NETZ SEIN";
const std::string kSameOutlet = " NICHT ERLAUBTE NETZKONFIG. ODER KNOTEN VERTAUSCHTBETR-ART";

// A compressor card as "(A4,1X,A4,1X,A1,3(1X,E12.5))" reads it.
std::string KomCard(const char* first, const char* second, const char* code = "",
                    const char* v1 = "", const char* v2 = "", const char* v3 = "")
{
    char card[80];
    std::snprintf(card, sizeof card, "%-4s %-4s %1s %12s %12s %12s", first, second, code, v1, v2,
                  v3);
    return card;
}

std::string VenCard(const char* first, const char* second, const char* code = "")
{
    char card[32];
    std::snprintf(card, sizeof card, "%-4s %-4s %1s", first, second, code);
    return card;
}

std::string Block(const char* key, const std::vector<std::string>& cards)
{
    std::string text = std::string(key) + "\n";
    for (const std::string& c : cards)
        text += c + "\n";
    return text + "\n";
}

class MrxElementCards : public zlxtest::MrxNetFixture {
protected:
    void Run(const std::string& blocks) { Loop(blocks + "/END\n"); }
    std::string Element(int32_t i) const
    {
        return d->ELANF[i].Text() + d->ELEND[i].Text() + std::to_string(d->ELTYP[i]);
    }
};

TEST_F(MrxElementCards, CompressorValues)
{
    struct Case {
        const char* name;
        std::string card;
        int32_t errors;
        float pressure, flow, inletMin;
        std::string line;
    };
    const float qbig = 1.0e10f, pmax = 2.0e7f, patm = 1.0e5f;
    const std::vector<Case> cases = {
        {"two names", KomCard("N2", "N1"), 0, pmax, qbig, patm, ""},
        {"P values", KomCard("N2", "N1", "P", "60.0", "500.0", "40.0"), 0, 6.1e6f,
         500.0f / 3.6f * 0.84f, 4.1e6f, ""},
        {"first 100", KomCard("N2", "N1", "P", "100.0", "1.0", "1.0"), 1, 1.01e7f,
         1.0f / 3.6f * 0.84f, 2.0e5f,
         kError + "KOMPRES.DATEN. N1   N2   P100.00  1.00  1.00 ** AUSSERHALB PLAUSIBLER GRENZEN"},
        {"second 10000", KomCard("N2", "N1", "P", "1.0", "10000.0"), 1, 2.0e5f,
         10000.0f / 3.6f * 0.84f, patm, "P  1.00******   .00 **"},
        {"third 100", KomCard("N2", "N1", "P", "1.0", "1.0", "100.0"), 1, 2.0e5f,
         1.0f / 3.6f * 0.84f, patm, "  1.00100.00 **"},
        {"negative third", KomCard("N2", "N1", "P", "1.0", "1.0", "-1.0"), 1, 2.0e5f,
         1.0f / 3.6f * 0.84f, patm, "  1.00 -1.00 **"},
        {"second 1000", KomCard("N2", "N1", "P", "1.0", "1000.0"), 0, 2.0e5f,
         1000.0f / 3.6f * 0.84f, patm, ""},
        {"third above first", KomCard("N2", "N1", "P", "50.0", "1.0", "60.0"), 0, 5.1e6f,
         1.0f / 3.6f * 0.84f, patm, ""},
        {"first blank, third 7", KomCard("N2", "N1", "P", "0.0", "1.0", "7.0"), 0, pmax,
         1.0f / 3.6f * 0.84f, 8.0e5f, ""},
        {"implied decimals", KomCard("N2", "N1", "P", "100000", "", ""), 0, 2.0e5f, qbig, patm,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(Block("/KOM", {c.card}));
        EXPECT_EQ(errors, c.errors);
        ASSERT_EQ(d->NELEM, 1);   // stored all the same
        EXPECT_EQ(d->NELGRP[2], 1);
        EXPECT_EQ(d->ELTYP[1], 3);
        EXPECT_FLOAT_EQ(d->ELPHIN[1], c.pressure);
        EXPECT_FLOAT_EQ(d->ELQMAX[1], c.flow);
        EXPECT_FLOAT_EQ(d->ELPVOR[1], c.inletMin);
        EXPECT_FLOAT_EQ(d->ELQMIN[1], 0.0f);
        EXPECT_FLOAT_EQ(d->ELDPMN[1], 0.0f);
        if (c.line.empty())
            EXPECT_FALSE(Contains(log, "FEHLER")) << log;
        else
            EXPECT_TRUE(Contains(log, c.line)) << log;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxElementCards, ControlKindsOfCompressorsAndValves)
{
    Run(Block("/KOM", {KomCard("A2", "A1", "Q"), KomCard("B2", "B1", "O"),
                       KomCard("C2", "C1", "0"), KomCard("D2", "D1", "q"),
                       KomCard("E2", "E1", "o"), KomCard("F2", "F1", "G"),
                       KomCard("G2", "G1", "X"), KomCard("H2", "H1", "G")}) +
        Block("/VEN", {VenCard("V2", "V1", "Z"), VenCard("W2", "W1", "z"),
                       VenCard("X2", "X1", "O"), VenCard("Y2", "Y1", "0"),
                       VenCard("U2", "U1", "Q"), VenCard("T2", "T1", "P"),
                       VenCard("S2", "S1", "#"), VenCard("R2", "R1")}) +
        Block("/KOM", {KomCard("J2", "J1", "G")}));
    EXPECT_EQ(errors, 0) << log;
    const std::vector<int32_t> kinds = {1, 5, 5, 3, 3, 11, 3, 12, 13, 2, 5, 5, 5, 5, 5, 5, 5};
    ASSERT_EQ(d->NELEM, static_cast<int32_t>(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(d->ELTYP[i + 1], kinds[i]) << i + 1;
    EXPECT_EQ(d->NKOMPG, 3);
    EXPECT_FLOAT_EQ(d->ELPHIN[10], 0.0f);   // a valve holds no values
    EXPECT_TRUE(Contains(mConsole, "\n A2   A1   Q   .00000E+00   .00000E+00   .00000E+00\n"));
    EXPECT_TRUE(Contains(mConsole, "\n V2   V1   Z\n"));
}

TEST_F(MrxElementCards, ElementsKeepTheirOrderWhateverTheBlockOrder)
{
    // Valves first, then regulators, then compressors in two blocks.
    Run(Block("/VEN", {VenCard("V2", "V1"), VenCard("V4", "V3"), VenCard("V6", "V5")}) +
        Block("/REG", {"R2   R1   P    1.00"}) + Block("/KOM", {KomCard("K2", "K1")}) +
        Block("/REG", {"R4   R3   P    1.00"}) + Block("/KOM", {KomCard("K4", "K3")}));
    EXPECT_EQ(errors, 0) << log;
    const Names expected = {"R1  R2  3", "R3  R4  3", "K1  K2  3", "K3  K4  3",
                            "V1  V2  5", "V3  V4  5", "V5  V6  5"};
    ASSERT_EQ(d->NELEM, 7);
    for (int32_t i = 1; i <= 7; ++i)
        EXPECT_EQ(Element(i), expected[i - 1]) << i;
    EXPECT_EQ(d->NELGRP[1], 2);
    EXPECT_EQ(d->NELGRP[2], 2);
    EXPECT_EQ(d->NELGRP[3], 3);
    EXPECT_EQ(Nodes(), (Names{"R1  ", "R2  ", "R3  ", "R4  ", "K1  ", "K2  ", "K3  ", "K4  ",
                              "V1  ", "V2  ", "V3  ", "V4  ", "V5  ", "V6  "}));
}

TEST_F(MrxElementCards, NodeGroupsOfCompressorsAndValves)
{
    Run(Block("/KOM", {KomCard("B", "A")}));
    EXPECT_EQ(Nodes(), (Names{"A   ", "B   "}));
    EXPECT_EQ(d->NKGRP[4], 2);
    TearDown();
    SetUp();
    Run(Block("/VEN", {VenCard("A", "B")}));
    EXPECT_EQ(Nodes(), (Names{"B   ", "A   "}));
    EXPECT_EQ(d->NKNOT, 2);
    EXPECT_EQ(d->NKGRP[5], 2);
    TearDown();
    SetUp();
    // Pipes P-Q and X-Y; a valve V2 <- V1; a compressor Q <- P moves both
    // pipe nodes to the end of group 4 with their limits; a valve X <- N
    // appends N, then moves X behind it.
    Run("/KNO\nP\n\n/ROR\n" + PipeCard("P", "Q", "500", "1000", "0.1") + "\n" +
        PipeCard("X", "Y", "500", "1000", "0.1") + "\n\n" + Block("/VEN", {VenCard("V2", "V1")}) +
        Block("/KOM", {KomCard("Q", "P")}) + Block("/VEN", {VenCard("X", "N")}));
    EXPECT_EQ(errors, 0) << log;
    EXPECT_EQ(Nodes(), (Names{"Y   ", "P   ", "Q   ", "V1  ", "V2  ", "N   ", "X   "}));
    EXPECT_EQ(d->NKGRP[2], 1);
    EXPECT_EQ(d->NKGRP[4], 2);
    EXPECT_EQ(d->NKGRP[5], 4);
    EXPECT_FLOAT_EQ(d->PMIN[2], 1.0e5f);   // the node card's limit moved with it
    EXPECT_FLOAT_EQ(d->PMIN[3], -9.0e6f);
}

TEST_F(MrxElementCards, ForbiddenConfigurations)
{
    struct Case {
        const char* name;
        std::string blocks;
        int32_t errors, elements;
        std::vector<std::pair<std::string, int>> lines;   // text and its count
    };
    const std::string kom = "/KOM";
    const std::vector<Case> cases = {
        {"compressors sharing a node",
         Block("/KOM", {KomCard("B", "A"), KomCard("C", "B")}), 1, 2,
         {{kError + "KOMPRES.B    C    AN KOMPRES." + kTopology, 1}}},
        {"same outlet, new inlet", Block("/VEN", {VenCard("B", "A"), VenCard("B", "C")}), 2, 2,
         {{kError + "VENTIL C    B    UND A    B   " + kSameOutlet, 1},
          {"VENTIL  C    B    AN VENTIL  " + kTopology, 1}}},
        {"same two nodes", Block("/VEN", {VenCard("B", "A"), VenCard("B", "A")}), 3, 2,
         {{kSameOutlet, 1}, {"VENTIL  A    B    AN VENTIL  " + kTopology, 2}}},
        {"swapped", Block("/VEN", {VenCard("B", "A"), VenCard("A", "B")}), 2, 2,
         {{kSameOutlet, 0}, {"VENTIL  B    A    AN VENTIL  " + kTopology, 2}}},
        {"in series", Block("/VEN", {VenCard("B", "A"), VenCard("C", "B")}), 1, 2,
         {{kTopology, 1}, {"VENTIL  B    C    AN VENTIL  ", 1}}},
        {"valve at a compressor outlet",
         Block("/KOM", {KomCard("B", "A")}) + Block("/VEN", {VenCard("C", "B")}), 1, 2,
         {{"VENTIL  B    C    AN KOMPRES." + kTopology, 1}}},
        {"compressor at a regulator node",
         Block("/REG", {"B    A    P    1.00"}) + Block("/KOM", {KomCard("C", "B")}), 1, 2,
         {{"KOMPRES.B    C    AN REGLER  " + kTopology, 1}}},
        {"valve at a feed node", "/KNO\nF    S\n\n" + Block("/VEN", {VenCard("F", "A")}), 1, 1,
         {{"VENTIL  A    F    AN EINSPEIS" + kTopology, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c.blocks);
        EXPECT_EQ(errors, c.errors) << log;
        EXPECT_EQ(d->NELEM, c.elements);
        for (const auto& [text, count] : c.lines)
            EXPECT_EQ(Count(log, text), count) << text << "\n" << log;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxElementCards, BlockEnds)
{
    // Both names blank end the block whatever the letter or values.
    Run(Block("/KOM", {KomCard("B", "A"), "          Q          1.0"}) +
        Block("/VEN", {VenCard("D", "C"), "          Z"}) + Block("/KOM", {KomCard("F", "E")}));
    EXPECT_EQ(errors, 0) << log;
    EXPECT_EQ(d->NELEM, 3);
    EXPECT_FALSE(Contains(mConsole, "\n           Z\n"));
    TearDown();
    SetUp();
    // One blank name or two equal names: echoed, the line, counted, dropped;
    // the block goes on.
    Run(Block("/KOM", {KomCard("", "A"), KomCard("B", "B"), KomCard("D", "C")}) +
        Block("/VEN", {VenCard("E", ""), VenCard("G", "F")}));
    EXPECT_EQ(errors, 3) << log;
    EXPECT_EQ(d->NELEM, 2);
    EXPECT_EQ(d->NKNOT, 4);
    EXPECT_TRUE(Contains(log, kError + "KOMPRES.      A   " + kCoinciding + " BETR-ART  /KOM"));
    EXPECT_TRUE(Contains(log, kError + "KOMPRES. B    B   " + kCoinciding));
    EXPECT_TRUE(Contains(log, kError + "VENTIL   E        " + kCoinciding + " BETR-ART  /VEN"));
    EXPECT_TRUE(Contains(mConsole, "\n      A   "));
    TearDown();
    SetUp();
    // A key word in a compressor data card ends the block and starts its own.
    Run("/KOM\n" + KomCard("B", "A") + "\n/VEN\n" + VenCard("D", "C") + "\n\n");
    EXPECT_EQ(errors, 1) << log;
    EXPECT_EQ(d->NELGRP[2], 1);
    EXPECT_EQ(d->NELGRP[3], 1);
}

TEST_F(MrxElementCards, FullElementTableDropsFurtherCards)
{
    d = Started();
    SetDefaults(*d);
    d->KBLOCK = KEY_VEN;
    // 500 valves, then two more valves and two compressors: nothing stored
    // is overwritten and no entry 0 is written.
    for (int i = 0; i < NEMAX1 + 2; ++i) {
        const std::string n = std::to_string(i);
        ValveCard(*d, Word("B" + n), Word("A" + n), Word());
    }
    d->KBLOCK = KEY_KOM;
    for (int i = 0; i < 2; ++i)
        CompressorCardValues(*d, Word("K" + std::to_string(i)), Word("J"), Word("Q"), 1, 1, 0);
    EXPECT_EQ(d->NELEM, NEMAX1);
    EXPECT_EQ(d->NELGRP[2], 0);
    EXPECT_EQ(d->NELGRP[3], NEMAX1);
    EXPECT_EQ(d->ELANF[NEMAX1], Word("A499"));
    EXPECT_EQ(d->ELANF[0], Word());
    EXPECT_EQ(d->NKNOT, 2 * NEMAX1);
    EXPECT_EQ(d->KNAME[2 * NEMAX1], Word("B499"));
    EXPECT_EQ(d->NFEHL, 1);
    (void)CommonEnd(*d);
    EXPECT_EQ(Count(Read("MEROXA.LOG"), "FELDGRENZE NEMAX1"), 1);
    EXPECT_EQ(Count(Read("MEROXA.PRN"), "FELDGRENZE NEMAX1"), 1);
}

} // namespace
