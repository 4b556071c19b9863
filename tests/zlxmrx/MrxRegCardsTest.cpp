// Regulator cards /REG: the value checks and conversions, the modes of the
// code letters, the element table kept in its groups, the node groups the
// nodes move into, feed cards and the feed table, and the full tables.
#include "MrxFixture.h"

#include "zlxmrx/MrxBlocks.h"

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

using Names = std::vector<std::string>;

const std::string kError = " *****FEHLER*****    ";

// A regulator card: names in columns 1-4 and 6-9, the letter in column 11
// and three value fields of eight columns, each as given.
std::string RegCard(const char* first, const char* second, const char* code, const char* v1,
                    const char* v2 = "", const char* v3 = "")
{
    char card[64];
    std::snprintf(card, sizeof card, "%-4s %-4s %1s%8s%8s%8s", first, second, code, v1, v2, v3);
    return card;
}

class MrxRegCards : public zlxtest::MrxNetFixture {
protected:
    MrxNext Reg(const std::vector<std::string>& cards, const std::string& before = "")
    {
        std::string text = before + "/REG\n";
        for (const std::string& c : cards)
            text += c + "\n";
        return Loop(text + "\n/END\n");
    }
};

struct ValueCase {
    const char* name;
    std::string card;
    int32_t errors;
    std::string line;   // expected in the log, empty for none
};

TEST_F(MrxRegCards, ValueRangesAndTheBothZeroRepair)
{
    const std::string tail = "   BETR-ART  /REG    DA-KARTE     2\r\n";
    const std::vector<ValueCase> cases = {
        {"plain", RegCard("N2", "N1", "P", "4.00", "3.60", "0.50"), 0, ""},
        {"pressure 100", RegCard("N2", "N1", "P", "100.00", "1"), 1,
         "REGLER  DATEN. N2   N1   P100.00   .01   .00 ** AUSSERHALB PLAUSIBLER GRENZEN"},
        {"flow 10000", RegCard("N2", "N1", "P", "1", "10000.00"), 1, "P   .01******   .00 **"},
        {"difference 100", RegCard("N2", "N1", "P", "1", "1", "100.00"), 1, "100.00 **"},
        {"negative flow", RegCard("N2", "N1", "P", "1", "-0.01"), 1, "P   .01  -.01   .00 **"},
        {"feed flow -9999.99", RegCard("N2", "", "P", "1", "-9999.99"), 0, ""},
        {"flow 9999.99", RegCard("N2", "N1", "P", "1", "9999.99"), 0, ""},
        {"equal names", RegCard("N2", "N2", "P", "1", "1"), 1, "DATEN. N2   N2   P"},
        {"both zero", RegCard("N2", "N1", "P", "0", "0"), 0,
         kError + "REGLER  DATEN. N2   N1   P   .00   .00   .00 ** AUSSERHALB PLAUSIBLER GRENZEN" +
             tail},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reg({c.card});
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(d->NELEM + d->NKGRP[1], 1);   // stored all the same
        if (c.line.empty())
            EXPECT_FALSE(Contains(log, "AUSSERHALB"));
        else
            EXPECT_TRUE(Contains(log, c.line)) << log;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxRegCards, ConversionsAndModes)
{
    Reg({RegCard("N2", "N1", "P", "0", "0"), RegCard("N4", "N3", "Q", "2.50", "3.60", "0.50"),
         RegCard("N6", "N5", "X", "0", "3.6"), RegCard("N8", "N7", "q", "400", "0")});
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(d->NELEM, 4);
    EXPECT_EQ(d->NELGRP[1], 4);
    // Both zero: the highest pressure and a small flow.
    EXPECT_FLOAT_EQ(d->ELPHIN[1], 2.0e7f);
    EXPECT_NEAR(d->ELQMAX[1], 2.3333e-5f, 1e-9f);
    EXPECT_EQ(d->ELTYP[1], 3);
    EXPECT_FLOAT_EQ(d->ELQMIN[1], 0.0f);
    // Code Q: flow held; 3.6 thousand m3/h at the norm density 0.84.
    EXPECT_FLOAT_EQ(d->ELQMAX[2], 0.84f);
    EXPECT_FLOAT_EQ(d->ELPHIN[2], 2.5e5f + 1.0e5f);
    EXPECT_FLOAT_EQ(d->ELPVOR[2], 1.0e5f);
    EXPECT_FLOAT_EQ(d->ELDPMN[2], 0.5e5f);
    EXPECT_EQ(d->ELTYP[2], 1);
    EXPECT_EQ(d->ELRUEK[2], 0);
    // Code X: reverse flow down to the unbounded flow.
    EXPECT_FLOAT_EQ(d->ELQMIN[3], -1.0e10f);
    EXPECT_EQ(d->ELRUEK[3], 1);
    EXPECT_EQ(d->ELTYP[3], 3);
    EXPECT_FLOAT_EQ(d->ELPHIN[3], 2.0e7f);
    // A lower-case letter is no known code; "400" has two implied decimals.
    EXPECT_EQ(d->ELTYP[4], 3);
    EXPECT_EQ(d->ELRUEK[4], 0);
    EXPECT_FLOAT_EQ(d->ELPHIN[4], 5.0e5f);
    EXPECT_FLOAT_EQ(d->ELQMAX[4], 1.0e10f);
    EXPECT_EQ(d->ELANF[2], Word("N3"));
    EXPECT_EQ(d->ELEND[2], Word("N4"));
    // The echo shows the values as read.
    EXPECT_TRUE(Contains(log, "\r\n N4   N3   Q   .25000E+01   .36000E+01   .50000E+00\r\n"));
    EXPECT_TRUE(Contains(mConsole, "\n N8   N7   q   .40000E+01   .00000E+00   .00000E+00\n"));
}

TEST_F(MrxRegCards, FirstRegulatorOfAnEmptyNetworkAndPipeNodes)
{
    Reg({RegCard("N2", "N1", "P", "1")});
    EXPECT_EQ(Nodes(), (Names{"N1  ", "N2  "}));
    EXPECT_EQ(d->NKGRP[3], 2);
    EXPECT_EQ(d->ELANF[1], Word("N1"));
    EXPECT_EQ(d->ELEND[1], Word("N2"));
    TearDown();
    SetUp();
    // Pipes A-B, B-C, C-D; regulator C <- B: both move to the end of group 3,
    // inlet first, with their limits.
    Reg({RegCard("C", "B", "P", "1")}, "/KNO\nF    S\n\n/ROR\n" +
                                          PipeCard("A", "B", "500", "1000", "0.1") + "\n" +
                                          PipeCard("C", "D", "500", "1000", "0.1") + "\n\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Nodes(), (Names{"F   ", "A   ", "D   ", "B   ", "C   "}));
    EXPECT_EQ(d->NKGRP[1], 1);
    EXPECT_EQ(d->NKGRP[2], 2);
    EXPECT_EQ(d->NKGRP[3], 2);
    EXPECT_FLOAT_EQ(d->PMIN[4], -9.0e6f);
}

TEST_F(MrxRegCards, NodesInForbiddenGroupsAreReported)
{
    // A second regulator at N2, a node card S for a regulator node, and a
    // feed card for a regulator node.
    Loop("/REG\n" + RegCard("N2", "N1", "P", "1") + "\n" + RegCard("N3", "N2", "P", "1") +
         "\n\n/KNO\nN3   S\n\n/REG\n" + RegCard("N1", "", "P", "1") + "\n\n/END\n");
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(d->NELEM, 2);
    EXPECT_EQ(Nodes(), (Names{"N1  ", "N2  ", "N3  "}));
    EXPECT_EQ(d->NKGRP[1], 0);
    const std::string tail = " ANGESCHLOSSEN, *. NICHT ERLAUBTE NETZKONFIG.      BETR-ART  ";
    EXPECT_TRUE(Contains(log, kError + "REGLER  N2   N3   AN REGLER  " + tail + "/REG"));
    EXPECT_TRUE(Contains(log, kError + "EINSPEISN3        AN REGLER  " + tail + "/KNO"));
    EXPECT_TRUE(Contains(log, kError + "EINSPEISN1        AN REGLER  " + tail + "/REG"));
}

TEST_F(MrxRegCards, PressureSourceWithTwoNamesIsDropped)
{
    Reg({RegCard("N2", "N1", "S", "1", "1")});
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(d->NELEM, 0);
    EXPECT_EQ(d->NKNOT, 0);
    EXPECT_TRUE(Contains(log, kError + "DRUCKQUELLE N1   N2  , *. 2. KNOTEN MUSS UNBENANNT SEIN"
                                       "BETR-ART  /REG    DA-KARTE     2\r\n"));
}

TEST_F(MrxRegCards, FeedCardsFillTheFeedTableAtTheNodePosition)
{
    Reg({RegCard("S1", "", "S", "2.00", "3.6"), RegCard("B", "", "X", "1", "-3.6"),
         RegCard("F1", "", "P", "0", "1"), RegCard("F2", "", "X", "1", "1")},
        "/KNO\nF1   S\n\n/ROR\n" + PipeCard("A", "B", "500", "1000", "0.1") + "\n\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Nodes(), (Names{"F1  ", "S1  ", "B   ", "F2  ", "A   "}));
    EXPECT_EQ(d->NKGRP[1], 4);
    EXPECT_EQ(d->NKGRP[2], 1);
    EXPECT_EQ(d->SPTYP[2], 1);   // S with a blank second name: flow given
    EXPECT_FLOAT_EQ(d->SPQMAX[2], 0.84f);
    EXPECT_FLOAT_EQ(d->SPPHIN[2], 3.0e5f);
    EXPECT_EQ(d->SPTYP[3], 3);   // X with a negative flow: the lower bound turns positive
    EXPECT_FLOAT_EQ(d->SPQMIN[3], 1.0e10f);
    EXPECT_FLOAT_EQ(d->SPQMAX[3], -0.84f);
    EXPECT_FLOAT_EQ(d->PMIN[3], -9.0e6f);   // moved with its own limits
    EXPECT_EQ(d->SPTYP[1], 3);   // P overwrites what the node card set
    EXPECT_FLOAT_EQ(d->SPPHIN[1], 2.0e7f);
    EXPECT_FLOAT_EQ(d->SPQMIN[4], -1.0e10f);
    EXPECT_FLOAT_EQ(d->SPPVOR[4], 1.0e5f);
}

TEST_F(MrxRegCards, RegulatorsStayBeforeCompressorsAndValves)
{
    d = Started();
    SetDefaults(*d);
    d->KBLOCK = KEY_REG;
    d->NELEM = 2;
    d->NELGRP = {0, 0, 1, 1};
    d->ELANF[1] = Word("K1");
    d->ELANF[2] = Word("V1");
    d->ELTYP[2] = 5;
    RegulatorCardValues(*d, Word("R2"), Word("R1"), Word("P"), 1, 1, 0);
    EXPECT_EQ(d->NELEM, 3);
    EXPECT_EQ(d->NELGRP[1], 1);
    EXPECT_EQ(d->ELANF[1], Word("R1"));
    EXPECT_EQ(d->ELANF[2], Word("K1"));
    EXPECT_EQ(d->ELANF[3], Word("V1"));
    EXPECT_EQ(d->ELTYP[3], 5);
    (void)CommonEnd(*d);
}

TEST_F(MrxRegCards, FullTablesAreReportedOnceAndKeepWhatIsStored)
{
    d = Started();
    SetDefaults(*d);
    d->KBLOCK = KEY_REG;
    for (int i = 0; i < NEMAX1 + 2; ++i) {
        const std::string n = std::to_string(i);
        RegulatorCardValues(*d, Word("B" + n), Word("A" + n), Word("P"), 1, 1, 0);
    }
    EXPECT_EQ(d->NELEM, NEMAX1);
    EXPECT_EQ(d->ELANF[NEMAX1], Word("A499"));
    EXPECT_EQ(d->NKNOT, 2 * NEMAX1);
    for (int i = 0; i < NSMAX1 + 2; ++i)
        RegulatorCardValues(*d, Word("F" + std::to_string(i)), Word(), Word("P"), 1, 1, 0);
    EXPECT_EQ(d->NKGRP[1], NSMAX1);
    EXPECT_EQ(d->NKGRP[1] + d->NKGRP[3], d->NKNOT);
    EXPECT_EQ(d->KNAME[NSMAX1], Word("F199"));
    EXPECT_EQ(d->NFEHL, 2);
    (void)CommonEnd(*d);
    const std::string text = Read("MEROXA.LOG");
    EXPECT_EQ(Count(text, "FELDGRENZE NEMAX1"), 1);
    EXPECT_EQ(Count(text, "FELDGRENZE NSMAX1"), 1);
}

} // namespace
