// Geodetic height cards /GEO: which heights are taken, the reference
// height, the completion of missing heights at the block end, the pipe
// slopes, and heights that stay with their nodes when the node table moves.
#include "MrxFixture.h"

#include "zlxmrx/MrxNodes.h"

#include <cmath>

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

const std::string kWarn = " *****WARNUNG****    ";
const std::string kFail = " *****FEHLER*****    ";

// A height card: name in columns 1-4, height in 6-10, control word in 12-15.
std::string GeoCard(const char* name, const char* height, const char* control = "")
{
    char card[32];
    std::snprintf(card, sizeof card, "%-4s %5s %-4s", name, height, control);
    return card;
}

std::string Cards(const std::vector<std::string>& cards)
{
    std::string text;
    for (const std::string& card : cards)
        text += card + "\n";
    return text;
}

// Two ordinary nodes A and B joined by a pipe of 1000 m, then a /GEO block.
std::string TwoNodes(const std::vector<std::string>& geo)
{
    return "/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n\n/GEO\n" + Cards(geo) +
           "\n/END\n";
}

class MrxGeoCards : public zlxtest::MrxNetFixture {
protected:
    float Height(const char* name) const { return d->HGEO[FindNode(*d, Word(name))]; }
    int32_t Known(const char* name) const { return d->KHOEH[FindNode(*d, Word(name))]; }
};

struct HeightCase {
    const char* name;
    std::vector<std::string> geo;    // cards before the closing blank card
    float a, b;                      // heights of A and B afterwards
    float href;
    int32_t errors;
    std::vector<std::string> lines;  // in the log
    std::vector<std::string> absent; // not in the log
};

TEST_F(MrxGeoCards, WhichHeightsAreTaken)
{
    const std::string range = "AUSSERHALB PLAUSIBLER GRENZEN.";
    const std::vector<HeightCase> cases = {
        {"blank name ends the block whatever the card holds", {"      100 R"},
         2000, 2000, 2000, 0, {"(=2000.)"}, {"STEUERZEICHEN"}},
        {"blank height is 0 and taken", {"A", GeoCard("B", "10")}, 0, 10, 0, 0, {"(=   0.)"}, {range}},
        {"0 and 2000. are plausible", {GeoCard("A", "0"), GeoCard("B", "2000.")}, 0, 2000, 0, 0, {}, {range}},
        {"-1 is an error, taken, and lowers the smallest height", {GeoCard("A", "-1"), GeoCard("B", "5")},
         -1, 5, -1, 1, {kFail + "HOEHE   -1.00      " + range, "(=  -1.)"}, {}},
        {"2001 is an error and taken", {GeoCard("A", "2001"), GeoCard("B", "5")}, 2001, 5, 5, 1,
         {kFail + "HOEHE  ", range}, {}},
        {"a second card for a node is refused whatever its height",
         {GeoCard("A", "100"), GeoCard("A", "100", "R"), GeoCard("A", "-5"), GeoCard("B", "120")},
         100, 120, 100, 0,
         {kWarn + "HOEHE AN A    BEREITS GEGEBEN.-NEUER WERT IGNORIERT." + std::string(28, ' ') +
          "BETR-ART  /GEO    DA-KARTE     6"},
         {range}},
        {"a reference height card", {GeoCard("A", "300", "R"), GeoCard("B", "120")}, 300, 120, 300, 0,
         {}, {"KEINE REFERENZHOEHE"}},
        {"a second reference height is refused, its height taken",
         {GeoCard("A", "300", "R"), GeoCard("B", "120", "R")}, 300, 120, 300, 0,
         {kWarn + "REFERENZHOEHE BEREITS GEGEBEN.-EINGABE IGNORIERT." + std::string(31, ' ') +
          "BETR-ART  /GEO    DA-KARTE     6"},
         {}},
        {"R in column 13 is a wrong control word", {GeoCard("A", "300", " R"), GeoCard("B", "120")},
         300, 120, 120, 0, {kWarn + "STEUERZEICHEN  R  FALSCH.-EINGABE IGNORIERT. "}, {}},
        {"lower-case r is a wrong control word", {GeoCard("A", "300", "r"), GeoCard("B", "120")},
         300, 120, 120, 0, {"STEUERZEICHEN r   FALSCH"}, {}},
        {"an unknown node is an error", {GeoCard("X", "300", "R"), GeoCard("A", "1"), GeoCard("B", "2")},
         1, 2, 1, 1,
         {kFail + "    KNOTEN  X    UNBEKANNT" + std::string(54, ' ') + "BETR-ART  /GEO    DA-KARTE     5"},
         {}},
    };
    for (const HeightCase& c : cases) {
        EXPECT_EQ(Loop(TwoNodes(c.geo)), MrxNext::ProgramEnd) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name << "\n" << log;
        EXPECT_EQ(Height("A"), c.a) << c.name;
        EXPECT_EQ(Height("B"), c.b) << c.name;
        EXPECT_EQ(d->HREF, c.href) << c.name;
        EXPECT_EQ(d->IREFH, 1) << c.name;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << c.name << ": " << line << "\n" << log;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(Contains(log, text)) << c.name << ": " << text;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxGeoCards, EmptyBlockGivesEveryNodeTheStartHeight)
{
    Loop("/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n\n/REG\nD    C    P     4.00\n\n/GEO\n\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Count(log, "KEINE REFERENZHOEHE GEGEBEN.-MINIMALE HOEHE WIRD VERWENDET (=2000.)."), 1);
    EXPECT_TRUE(Contains(log, kWarn + "KEINE HOEHE AN A    GEGEBEN.-REFERENZHOEHE WIRD VERWENDET." +
                                  std::string(22, ' ') + "BETR-ART  /GEO\r\n"));
    EXPECT_EQ(Count(log, "GEGEBEN.-REFERENZHOEHE WIRD VERWENDET"), 2);
    EXPECT_TRUE(Contains(log, kWarn + "KEINE HOEHE AN C    UND AN D    GEG. -REFERENZHOEHE WIRD VERWENDET." +
                                  std::string(13, ' ') + "BETR-ART  /GEO\r\n"));
    for (const char* node : {"A", "B", "C", "D"}) {
        EXPECT_EQ(Height(node), 2000.0f) << node;
        EXPECT_EQ(Known(node), 1) << node;
    }
    EXPECT_EQ(d->RSTEIG[1], 0.0f);
    EXPECT_EQ(d->IREFH, 1);
}

TEST_F(MrxGeoCards, OnlyAReferenceCardGivesTheOtherNodesItsHeight)
{
    Loop("/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n" +
         PipeCard("B", "C", "500", "1000", "0.1") + "\n\n/GEO\n" + GeoCard("B", "300", "R") + "\n\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(Contains(log, "KEINE REFERENZHOEHE"));
    EXPECT_EQ(Count(log, "GEGEBEN.-REFERENZHOEHE WIRD VERWENDET"), 2);
    EXPECT_FALSE(Contains(log, "KEINE HOEHE AN B"));
    EXPECT_EQ(Height("A"), 300.0f);
    EXPECT_EQ(Height("C"), 300.0f);
}

TEST_F(MrxGeoCards, ElementNodesTakeTheirPartnersHeight)
{
    // Regulator D (inlet C): C's height passes to D; the compressor F
    // (inlet G) has no height at either end and gets the reference height.
    Loop("/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n\n/REG\nD    C    P     4.00\n\n"
         "/KOM\nF    G    P         60.0        500.0         40.0\n\n"
         "/GEO\n" + Cards({GeoCard("A", "40"), GeoCard("B", "50"), GeoCard("C", "100")}) + "\n/END\n");
    EXPECT_EQ(errors, 0) << log;
    EXPECT_EQ(Height("D"), 100.0f);
    EXPECT_EQ(Height("F"), 40.0f);
    EXPECT_EQ(Height("G"), 40.0f);
    EXPECT_TRUE(Contains(log, "KEINE HOEHE AN C    ODER AN D    GEG.-BEIDE WERTE INTERN GLEICHGESETZT." +
                                  std::string(9, ' ') + "BETR-ART  /GEO\r\n"));
    EXPECT_TRUE(Contains(log, "KEINE HOEHE AN G    UND AN F    GEG. -REFERENZHOEHE"));
}

TEST_F(MrxGeoCards, ElementNodeWithAnotherHeightThanItsPartnerIsRefused)
{
    Loop("/REG\nD    C    P     4.00\n\n/GEO\n" +
         Cards({GeoCard("C", "100"), GeoCard("D", "101", "R"), GeoCard("D", "100")}) + "\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(Contains(log, kWarn + "KEINE EINHEITLICHE HOEHE AN NETZELEMENT D   -C   .-NEUER WERT IGNORIERT." +
                                  std::string(8, ' ') + "BETR-ART  /GEO    DA-KARTE     6"));
    EXPECT_EQ(Count(log, "KEINE EINHEITLICHE"), 1);   // the same height is taken
    EXPECT_EQ(Height("D"), 100.0f);
    EXPECT_EQ(d->HREF, 100.0f);   // the refused card set no reference height
}

TEST_F(MrxGeoCards, PipeSlopes)
{
    Loop("/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n" + PipeCard("B", "A", "500", "1000", "0.1") +
         "\n" + PipeCard("A", "C", "500", "0", "0.1") + "\n\n/GEO\n" +
         Cards({GeoCard("A", "100", "R"), GeoCard("B", "150"), GeoCard("C", "10")}) + "\n/END\n");
    EXPECT_EQ(errors, 1);   // the pipe without a length
    EXPECT_FLOAT_EQ(d->RSTEIG[1], 0.05f);
    EXPECT_FLOAT_EQ(d->RSTEIG[2], -0.05f);
    EXPECT_EQ(d->RSTEIG[3], 0.0f);   // no length: no slope rather than a division by zero
}

TEST_F(MrxGeoCards, HeightMarkIsSetOnlyByACompletedBlock)
{
    Loop("/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n\n/END\n");
    EXPECT_EQ(d->IREFH, 0);
    EXPECT_EQ(Known("A"), 0);
    TearDown();
    SetUp();
    // A key card ends the block without the completion.
    Loop("/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n\n/GEO\n" + GeoCard("A", "100", "R") +
         "\n" + GeoCard("B", "150") + "\n/END\n");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(d->IREFH, -1);
    EXPECT_EQ(d->RSTEIG[1], 0.0f);
    EXPECT_FALSE(Contains(log, "KEINE"));
}

TEST_F(MrxGeoCards, HeightsStayWithTheirNodesWhenTheTableMoves)
{
    // After the heights, a feed node is inserted before A and B, B becomes a
    // feed node and a regulator takes A into the regulator group: every
    // height moves with its name (the order errors are counted).
    Loop("/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n" + PipeCard("B", "C", "500", "1000", "0.1") +
         "\n\n/GEO\n" + Cards({GeoCard("A", "100", "R"), GeoCard("B", "150"), GeoCard("C", "170")}) +
         "\n/KNO\nZ    S\nB    S\n\n/REG\nA    X    P     4.00\n\n/END\n");
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"Z   ", "B   ", "C   ", "X   ", "A   "}));
    EXPECT_EQ(Height("A"), 100.0f);
    EXPECT_EQ(Height("B"), 150.0f);
    EXPECT_EQ(Height("C"), 170.0f);
    EXPECT_EQ(Known("Z"), 0);
    EXPECT_EQ(Height("Z"), 0.0f);
    EXPECT_EQ(Known("X"), 0);
}

TEST_F(MrxGeoCards, UnreadableHeightEndsTheRunWithItsCardNumber)
{
    EXPECT_EQ(Loop("/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n\n/GEO\n" + GeoCard("A", "1x0") + "\n\n/END\n"),
              MrxNext::CommonEnd);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Contains(log, "KARTE NICHT LESBAR, *. FEHLERHAFTES ZAHLENFELD"));
    EXPECT_TRUE(Contains(log, "BETR-ART  /GEO    DA-KARTE     5"));
}

} // namespace
