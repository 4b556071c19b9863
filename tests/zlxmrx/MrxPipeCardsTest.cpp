// Pipe cards /ROR: the end of the block, undefined pipes and loops,
// parallel pipes, implausible values, the corrections of diameter and
// roughness, the pipe record and the end nodes the cards enter.
#include "MrxFixture.h"

#include "zlxmrx/MrxBlocks.h"

#include <cmath>

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

const std::string kWarn = " *****WARNUNG****    ";
const std::string kFail = " *****FEHLER*****    ";

std::string Tail(int card)
{
    char number[8];
    std::snprintf(number, sizeof number, "%4d", card);
    return "BETR-ART  /ROR    DA-KARTE  " + std::string(number);
}

class MrxPipeCards : public zlxtest::MrxNetFixture {};

struct PipeCase {
    const char* name;
    std::vector<std::string> cards;   // between /ROR and the closing blank card
    int32_t pipes, errors;
    std::vector<std::string> lines;   // in the log
    std::vector<std::string> absent;  // not in the log
};

TEST_F(MrxPipeCards, WarningsErrorsAndWhatIsStored)
{
    const std::vector<PipeCase> cases = {
        {"blank names end the block whatever the values", {"          500      1000  0.1", "A    B      500      1000  0.1"},
         0, 1, {"BETR-ART-NAME A    UNBEKANNT"}, {"UNDEFINIERT"}},
        {"first name blank", {PipeCard("", "B", "500", "1000", "0.1")}, 0, 0,
         {kWarn + "ROHR       B     UNDEFINIERT ODER SCHLEIFE, *. NICHT BERUECKSICHTIGT" +
          std::string(12, ' ') + Tail(2)}, {}},
        {"second name blank", {PipeCard("A", "", "500", "1000", "0.1")}, 0, 0,
         {"ROHR  A          UNDEFINIERT ODER SCHLEIFE"}, {}},
        {"loop", {PipeCard("A", "A", "500", "1000", "0.1")}, 0, 0,
         {"ROHR  A    A     UNDEFINIERT ODER SCHLEIFE"}, {}},
        {"reverse and third parallel pipe",
         {PipeCard("A", "B", "500", "1000", "0.1"), PipeCard("B", "A", "500", "1000", "0.1"),
          PipeCard("A", "B", "500", "1000", "0.1")},
         3, 0,
         {kWarn + "ROHR B    A     UND ROHR A    B   , *. PARALLEL-ROHRE" + std::string(27, ' ') + Tail(3),
          kWarn + "ROHR A    B     UND ROHR A    B   , *. PARALLEL-ROHRE" + std::string(27, ' ') + Tail(4)},
         {"UND ROHR B    A"}},
        {"diameter 10", {PipeCard("A", "B", "10", "1000", "0.1")}, 1, 1,
         {kFail + "ROHRDATEN. A    B     10.     1000.  .10 *. AUSSERHALB PLAUSIBLER GRENZEN" +
          std::string(7, ' ') + Tail(2)}, {}},
        {"diameter 3000", {PipeCard("A", "B", "3000", "1000", "0.1")}, 1, 1, {"ROHRDATEN. A    B   3000."}, {}},
        {"length 1", {PipeCard("A", "B", "500", "1", "0.1")}, 1, 1, {"AUSSERHALB PLAUSIBLER"}, {}},
        {"length 1e6", {PipeCard("A", "B", "500", "1000000", "0.1")}, 1, 1, {"AUSSERHALB PLAUSIBLER"}, {}},
        {"roughness above 100", {PipeCard("A", "B", "500", "1000", "100.1")}, 1, 1, {"AUSSERHALB PLAUSIBLER"}, {}},
        {"negative roughness", {PipeCard("A", "B", "500", "1000", "-0.01")}, 1, 1, {"AUSSERHALB PLAUSIBLER"}, {}},
        {"values just inside",
         {PipeCard("A", "B", "10.5", "1.5", "0."), PipeCard("C", "D", "2999", "999999", "100.")}, 2, 0,
         {}, {"AUSSERHALB", "WARNUNG"}},
    };
    for (const PipeCase& c : cases) {
        std::string cards = "/ROR\n";
        for (const std::string& card : c.cards)
            cards += card + "\n";
        EXPECT_EQ(Loop(cards + "\n/END\n"), MrxNext::ProgramEnd) << c.name;
        EXPECT_EQ(d->NROHR, c.pipes) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name << "\n" << log;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << c.name << ": " << line << "\n" << log;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(Contains(log, text)) << c.name << ": " << text;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxPipeCards, UndefinedPipeLeavesNoTraceButItsEchoAndCardNumber)
{
    Loop("/ROR\n" + PipeCard("A", "A", "500", "1000", "0.1") + "\n" +
         PipeCard("B", "C", "500", "1000", "0.1") + "\n\n/END\n");
    EXPECT_EQ(d->NROHR, 1);
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"B   ", "C   "}));
    EXPECT_EQ(d->NKARTE, 5);
    EXPECT_TRUE(Contains(log, "\r\n A    A      .50000E+03   .10000E+04   .10000E+00\r\n"));
    EXPECT_TRUE(Contains(mConsole, "\n B    C      .50000E+03   .10000E+04   .10000E+00\n"));
}

TEST_F(MrxPipeCards, RecordHoldsDiameterLengthRoughnessAreaAndFrictionFactor)
{
    struct Case {
        const char *diameter, *roughness;
        float dia, rough, area, lambda;   // lambda < 0: not checked
    } cases[] = {
        // area and friction factor computed in single precision with numpy
        {"500", "0.1", 0.5f, 1.0e-4f, 0.1963495f, 0.013718013f},
        {"500", "10", 0.5f, 1.0e-4f, 0.1963495f, 0.013718013f},   // hundredths of a mm
        {"500", "10.", 0.5f, 0.01f, 0.1963495f, -1},
        {"5", "0.1", 0.01f, 1.0e-4f, 7.85398e-5f, -1},              // raised to 10 mm
        {"0", "0", 0.01f, 1.0e-13f, 7.85398e-5f, -1},               // both raised
    };
    for (const Case& c : cases) {
        Loop("/ROR\n" + PipeCard("A", "B", c.diameter, "1000", c.roughness) + "\n\n/END\n");
        const float* r = &d->ROHDAT[0];
        EXPECT_FLOAT_EQ(r[1], c.dia) << c.diameter << " " << c.roughness;
        EXPECT_FLOAT_EQ(r[2], 1000.0f);
        EXPECT_FLOAT_EQ(r[3], c.rough) << c.diameter << " " << c.roughness;
        EXPECT_FLOAT_EQ(r[4], c.area) << c.diameter;
        EXPECT_TRUE(std::isfinite(r[5]) && r[5] > 0) << c.diameter << " " << c.roughness;
        if (c.lambda > 0) {
            EXPECT_FLOAT_EQ(r[5], c.lambda);
        }
        TearDown();
        SetUp();
    }
    // The fully rough limit of Colebrook (python3-fluids at Re 1e12) agrees
    // to 0.1 %.
    MrxData data;
    StorePipeData(data, 2, 500, 1000, 0.1f);
    EXPECT_NEAR(data.ROHDAT[10], 0.0137297, 0.0137297 * 1e-3);
    EXPECT_FLOAT_EQ(data.ROHDAT[6], 0.5f);   // the second pipe's record
}

// 3.715 D equals k exactly (14 mm, 52.01 mm in single precision): the
// factor has no finite value, so the card counts as implausible and a
// finite factor is stored.
TEST_F(MrxPipeCards, RoughnessAtTheLimitOfTheLawIsCountedAndStoredFinite)
{
    Loop("/ROR\n" + PipeCard("A", "B", "14", "1000", "52.01") + "\n\n/END\n");
    EXPECT_EQ(d->NROHR, 1);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Contains(log, "ROHRDATEN. A    B     14.     1000.52.01 *. AUSSERHALB PLAUSIBLER"));
    EXPECT_TRUE(std::isfinite(d->ROHDAT[5]));
    EXPECT_TRUE(std::isfinite(d->ROHDAT[4]));
}

TEST_F(MrxPipeCards, EndNodesEnterTheOrdinaryGroupAndStayWhereTheyAre)
{
    Loop("/KNO\nF1   S\n\n/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n" +
         PipeCard("B", "F1", "500", "1000", "0.1") + "\n" + PipeCard("C", "a", "500", "1000", "0.1") +
         "\n\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"F1  ", "A   ", "B   ", "C   ", "a   "}));
    EXPECT_EQ(d->NKGRP[1], 1);
    EXPECT_EQ(d->NKGRP[2], 4);
    EXPECT_FLOAT_EQ(d->PMIN[1], d->PATM);
    for (int i = 2; i <= 5; ++i) {
        EXPECT_FLOAT_EQ(d->PMIN[i], -9.0e6f) << i;
        EXPECT_FLOAT_EQ(d->PMAX[i], 2.0e7f) << i;
    }
    EXPECT_EQ(d->RKNA[2], Word("B"));
    EXPECT_EQ(d->RKNE[2], Word("F1"));
}

// A new ordinary node goes before the regulator, compressor and valve
// nodes, which move up one place with their limits.
TEST_F(MrxPipeCards, NewNodeMovesTheElementNodesUp)
{
    auto data = Started();
    SetDefaults(*data);
    d = std::move(data);
    d->KNAME[1] = Word("A");
    d->KNAME[2] = Word("R1");
    d->KNAME[3] = Word("V1");
    d->PMIN[2] = 2;
    d->PMIN[3] = 3;
    d->NKNOT = 3;
    d->NKGRP = {0, 0, 1, 1, 0, 1};
    PipeCard(*d, Word("A"), Word("B"), 500, 1000, 0.1f);
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"A   ", "B   ", "R1  ", "V1  "}));
    EXPECT_FLOAT_EQ(d->PMIN[2], -9.0e6f);
    EXPECT_FLOAT_EQ(d->PMIN[3], 2);
    EXPECT_FLOAT_EQ(d->PMIN[4], 3);
    EXPECT_EQ(d->NKGRP[2], 2);
    (void)CommonEnd(*d);
}

TEST_F(MrxPipeCards, KeyCardEndsTheBlockAndStartsItsOwn)
{
    Loop("/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n/PGR\n\n/END\n");
    EXPECT_EQ(d->NROHR, 1);
    EXPECT_EQ(errors, 2);   // the missing blank card and /PGR not implemented
    EXPECT_TRUE(Contains(log, kFail + "IM DATENSATZ NEUE BETR-ART GEFUNDEN, *. BLANK-KARTE FEHLTE" +
                                  std::string(22, ' ') + Tail(3)));
    EXPECT_TRUE(Contains(log, "BETR-ART /PGR NICHT IMPLEMENTIERT"));
    EXPECT_EQ(Count(log, "/PGR"), 1);   // echoed by nobody
}

// Tables filled up to one below their limits: the 32768th node and the
// 32768th pipe are each reported once, later ones are counted by the flag
// only, and nothing stored is overwritten.
TEST_F(MrxPipeCards, FullTablesReportOnceAndKeepWhatIsStored)
{
    std::string cards = "/ROR\n";
    for (const char* pair : {"7FFE 7FFF", "7FFF 8000", "8000 8001", "7FFE 7FFF"})
        cards += PipeCard(std::string(pair, 4).c_str(), pair + 5, "500", "1000", "0.1") + "\n";
    d = Started(cards + "\n/END\n");
    SetDefaults(*d);
    char name[8];
    for (int32_t i = 1; i < NKMAX1; ++i) {
        std::snprintf(name, sizeof name, "%04X", i);
        d->KNAME[i] = Word(name);
    }
    d->NKNOT = d->NKGRP[2] = NKMAX1 - 1;            // 0001 .. 7FFE
    for (int32_t j = 1; j < NRMAX1 - 1; ++j) {
        d->RKNA[j] = d->KNAME[j];
        d->RKNE[j] = d->KNAME[j + 1];
    }
    d->NROHR = NRMAX1 - 2;                          // up to 7FFD-7FFE
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(CardLoop(*d, mCards), MrxNext::ProgramEnd);
    (void)::testing::internal::GetCapturedStdout();
    errors = d->NFEHL;
    (void)CommonEnd(*d);
    log = Read("MEROXA.LOG");
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(Count(log, "FELDGRENZE NKMAX1"), 1);
    EXPECT_EQ(Count(log, "FELDGRENZE NRMAX1"), 1);
    EXPECT_EQ(d->NROHR, NRMAX1);
    EXPECT_EQ(d->NKNOT, NKMAX1);
    EXPECT_EQ(d->NKGRP[2], NKMAX1);
    EXPECT_EQ(d->KNAME[NKMAX1], Word("7FFF"));      // 8000 found no place
    EXPECT_EQ(d->RKNA[NRMAX1], Word("7FFF"));
    EXPECT_EQ(d->RKNE[NRMAX1], Word("8000"));       // the pipe before the full table
    EXPECT_EQ(d->NGRFLG[LIM_NRMAX1], 2);            // two pipes found no place
    EXPECT_EQ(d->NGRFLG[LIM_NKMAX1], 1);
}

} // namespace
