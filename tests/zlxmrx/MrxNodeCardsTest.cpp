// Node cards /KNO: the node groups, the limits a node card sets, the move
// of an ordinary node into the feed group, the feed mode, the topology line
// for an element node and the feed-group limit.
#include "MrxFixture.h"

#include "zlxmrx/MrxBlocks.h"

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

using Names = std::vector<std::string>;

class MrxNodeCards : public zlxtest::MrxNetFixture {
protected:
    // Run data after the defaults, for a node table the test lays out.
    void Prepared()
    {
        d = Started();
        SetDefaults(*d);
        d->KBLOCK = KEY_KNO;
    }
};

TEST_F(MrxNodeCards, FirstFeedNodeOnAnEmptyTable)
{
    EXPECT_EQ(Loop("/KNO\nN001 S\n\n/END\n"), MrxNext::ProgramEnd);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(d->NKNOT, 1);
    EXPECT_EQ(d->NKGRP[1], 1);
    EXPECT_EQ(d->KNAME[1], Word("N001"));
    EXPECT_FLOAT_EQ(d->PMIN[1], d->PATM);
    EXPECT_FLOAT_EQ(d->PMAX[1], d->PMAXDF);
    EXPECT_EQ(d->SPTYP[1], 1);
    EXPECT_TRUE(Contains(log, "\r\nN001 S\r\n"));
    EXPECT_TRUE(Contains(mConsole, "\nN001 S\n"));
    EXPECT_EQ(Count(log, "N001"), 1);   // the blank card is not echoed
}

TEST_F(MrxNodeCards, FeedNodesComeFirstInCardOrder)
{
    Loop("/KNO\nA\nB    S\nC    x\nD    S   150 bar\n\n/END\n");
    EXPECT_EQ(Nodes(), (Names{"B   ", "D   ", "A   ", "C   "}));
    EXPECT_EQ(d->NKGRP[1], 2);
    EXPECT_EQ(d->NKGRP[2], 2);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(d->PMIN[i], 1.0e5f) << i;
        EXPECT_FLOAT_EQ(d->PMAX[i], 2.0e7f) << i;
    }
}

TEST_F(MrxNodeCards, OnlyAnUpperCaseSInColumnSixMakesAFeedNode)
{
    Loop("/KNO\nA   S\nB     S\nC    s\nD    \n\n/END\n");
    EXPECT_EQ(d->NKGRP[1], 0);
    EXPECT_EQ(d->NKGRP[2], 4);
    EXPECT_EQ(errors, 0);
}

// A node a pipe card made ordinary moves to the end of the feed group; the
// ordinary nodes before its old place move up one with their limits.
TEST_F(MrxNodeCards, PipeNodeMarkedAsFeedMovesWithItsLimits)
{
    Loop("/KNO\nF1   S\nA\n\n/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n" +
         PipeCard("B", "C", "500", "1000", "0.1") + "\n\n/KNO\nC    S\n\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Nodes(), (Names{"F1  ", "C   ", "A   ", "B   "}));
    EXPECT_EQ(d->NKGRP[1], 2);
    EXPECT_EQ(d->NKGRP[2], 2);
    const float pmin[] = {0, 1.0e5f, 1.0e5f, 1.0e5f, -9.0e6f};
    for (int i = 1; i <= 4; ++i)
        EXPECT_FLOAT_EQ(d->PMIN[i], pmin[i]) << i;
    EXPECT_EQ(d->SPTYP[2], 1);
}

TEST_F(MrxNodeCards, RepeatedCardsSetLimitsAndKeepAPressureFeed)
{
    Prepared();
    NodeCard(*d, Word("F1"), Word("S"));
    NodeCard(*d, Word("F2"), Word("S"));
    d->SPTYP[1] = 3;   // as a feed regulator sets it
    d->SPTYP[2] = 0;
    d->PATM = 1.01325e5f;
    NodeCard(*d, Word("F1"), Word("S"));
    NodeCard(*d, Word("F2"), Word(" "));   // an ordinary card leaves it a feed node
    EXPECT_EQ(Nodes(), (Names{"F1  ", "F2  "}));
    EXPECT_EQ(d->NKGRP[1], 2);
    EXPECT_EQ(d->SPTYP[1], 3);
    EXPECT_EQ(d->SPTYP[2], 1);
    EXPECT_FLOAT_EQ(d->PMIN[1], 1.01325e5f);
    EXPECT_FLOAT_EQ(d->PMIN[2], 1.01325e5f);
    EXPECT_EQ(d->NFEHL, 0);
    (void)CommonEnd(*d);
}

// A regulator, compressor or valve node cannot become a feed node: the
// topology line names its group and the card changes nothing; an ordinary
// card for it sets its limits.
TEST_F(MrxNodeCards, ElementNodeMarkedAsFeedIsReportedAndStays)
{
    Prepared();
    d->NKARTE = 12;
    const char* nodes[] = {"", "P1", "R1", "K1", "V1"};
    for (int i = 1; i <= 4; ++i) {
        d->KNAME[i] = Word(nodes[i]);
        d->PMIN[i] = static_cast<float>(i);
    }
    d->NKNOT = 4;
    d->NKGRP = {0, 0, 1, 1, 1, 1};
    for (const char* name : {"R1", "K1", "V1"})
        NodeCard(*d, Word(name), Word("S"));
    EXPECT_EQ(d->NFEHL, 3);
    EXPECT_EQ(d->NKGRP[1], 0);
    EXPECT_EQ(Nodes(), (Names{"P1  ", "R1  ", "K1  ", "V1  "}));
    EXPECT_FLOAT_EQ(d->PMIN[4], 4.0f);
    NodeCard(*d, Word("V1"), Word(" "));
    EXPECT_FLOAT_EQ(d->PMIN[4], d->PATM);
    EXPECT_EQ(d->NFEHL, 3);
    (void)CommonEnd(*d);
    const std::string text = Read("MEROXA.LOG");
    const std::string tail = " ANGESCHLOSSEN, *. NICHT ERLAUBTE NETZKONFIG.      BETR-ART  /KNO    "
                             "DA-KARTE    12\r\n";
    EXPECT_TRUE(Contains(text, " *****FEHLER*****    EINSPEISR1        AN REGLER  " + tail));
    EXPECT_TRUE(Contains(text, "EINSPEISK1        AN KOMPRES." + tail));
    EXPECT_TRUE(Contains(text, "EINSPEISV1        AN VENTIL  " + tail));
}

TEST_F(MrxNodeCards, BlankNameOrKeyCardEndsTheBlock)
{
    Loop("/KNO\nA\n     S\nB\n\n/END\n");
    EXPECT_EQ(Nodes(), (Names{"A   "}));
    EXPECT_EQ(errors, 1);   // B is read as a key card
    EXPECT_TRUE(Contains(log, "BETR-ART-NAME B    UNBEKANNT"));
    TearDown();
    SetUp();
    Loop("/KNO\nA\n/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n\n/END\n");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(d->NROHR, 1);
    EXPECT_TRUE(Contains(log, "BLANK-KARTE FEHLTE                      BETR-ART  /KNO    DA-KARTE     3"));
    TearDown();
    SetUp();
    Loop("/KNO\nA\n/END\n");   // /END ends the run at once, without the line
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(Contains(log, "BLANK-KARTE"));
}

// The 201st feed node is reported once and not entered; the group sizes
// still add up to the number of nodes.
TEST_F(MrxNodeCards, FullFeedGroupIsReportedOnce)
{
    std::string cards = "/KNO\nA\n";
    char card[16];
    for (int i = 1; i <= NSMAX1 + 2; ++i) {
        std::snprintf(card, sizeof card, "S%03d S\n", i);
        cards += card;
    }
    cards += "A    S\n\n/END\n";
    Loop(cards);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Count(log, "FELDGRENZE NSMAX1"), 1);
    EXPECT_EQ(d->NKGRP[1], NSMAX1);
    EXPECT_EQ(d->NKNOT, NSMAX1 + 1);
    EXPECT_EQ(d->NKGRP[1] + d->NKGRP[2], d->NKNOT);
    EXPECT_EQ(d->KNAME[NSMAX1], Word("S200"));
    EXPECT_EQ(d->KNAME[NSMAX1 + 1], Word("A"));   // stays an ordinary node
    EXPECT_EQ(d->NGRFLG[LIM_NSMAX1], 3);
}

} // namespace
