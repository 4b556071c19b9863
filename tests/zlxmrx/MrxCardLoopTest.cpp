// The card loop and its dispatcher: key look-up and echo, unknown and
// not-implemented keys, the block order, the line for a missing blank card
// and the card number of the message lines.
#include "MrxFixture.h"

#include "zlxmrx/MrxDefaults.h"

namespace {

using zlxtest::Contains;
using zlxtest::Count;

const std::string kError = " *****FEHLER*****    ";

std::string OrderLine(const std::string& key, const std::string& before, const std::string& sixth,
                      int card)
{
    char number[8];
    std::snprintf(number, sizeof number, "%4d", card);
    return kError + "BETR-ART " + key + " NICHT NACH " + before +
           ", *. ERLAUBTE FOLGE  /GAD /KNO /ROR /REG /KOM " + sixth +
           "                   DA-KARTE  " + number;
}

class MrxCardLoop : public zlxtest::MrxRunFixture {
protected:
    // Runs the card loop from the defaults; returns where it handed over.
    MrxNext Loop(const std::string& cards)
    {
        d = Started(cards);
        SetDefaults(*d);
        ::testing::internal::CaptureStdout();
        const MrxNext next = CardLoop(*d, mCards);
        mConsole = ::testing::internal::GetCapturedStdout();
        errors = d->NFEHL;
        (void)CommonEnd(*d);
        log = Read("MEROXA.LOG");
        return next;
    }

    std::unique_ptr<MrxData> d;
    int32_t errors = 0;
    std::string log;
};

struct LoopCase {
    const char* name;
    std::string cards;
    int32_t errors;
    std::vector<std::string> lines;     // in the log
    std::vector<std::string> absent;    // not in the log
};

TEST_F(MrxCardLoop, KeysOrderAndUnimplementedBlocks)
{
    const std::string unknownTail = "                             DA-KARTE  ";
    const std::vector<LoopCase> cases = {
        {"lower case", "/kno\n/END\n", 1,
         {kError + "BETR-ART-NAME /kno UNBEKANNT, *. FALSCHE KARTENFOLGE ODER FOLGEFEHLER" + unknownTail + "   1"},
         {}},
        {"shifted", " /KNO\n/END\n", 1, {"BETR-ART-NAME  /KN UNBEKANNT"}, {}},
        {"more letters", "/KOMX\n\n/END\n", 0, {}, {"UNBEKANNT"}},
        {"gas data after nodes", "/KNO\n\n/GAD\n\n/END\n", 1,
         {OrderLine("/GAD", "/KNO", "    ", 3)}, {}},
        {"second gas data", "/GAD\n\n/KNO\n\n/GAD\n\n/END\n", 1,
         {OrderLine("/GAD", "/KNO", "    ", 5)}, {"/GAD NICHT NACH /GAD"}},
        {"gas data twice", "/GAD\n\n/GAD\n\n/END\n", 1, {OrderLine("/GAD", "/GAD", "    ", 3)}, {}},
        {"nodes after calculation data", "/RED\n\n/KNO\n\n/END\n", 0, {}, {"NICHT NACH"}},
        {"compressors after valves", "/VEN\n\n/KOM\n\n/END\n", 0, {}, {"NICHT NACH"}},
        {"nodes after norm profiles", "/NPV\n\n/KNO\n\n/END\n", 1,
         {OrderLine("/KNO", "/NPV", "    ", 3)}, {}},
        {"pipes after heights", "/GEO\n\n/ROR\n\n/END\n", 1, {OrderLine("/ROR", "/GEO", "/GEO", 3)}, {}},
        {"heights after norm profiles", "/NPV\n\n/GEO\n\n/END\n", 0, {}, {"NICHT NACH"}},
        {"pipes after time functions and heights", "/QFK\n\n/GEO\n\n/ROR\n\n/END\n", 1,
         {OrderLine("/ROR", "/QFK", "    ", 5)}, {"NICHT NACH /GEO"}},
        {"key without handler counts as begun", "/PGR\n\n/GAD\n\n/END\n", 2,
         {OrderLine("/GAD", "/PGR", "    ", 3)}, {}},
        {"not implemented with data cards", "/PGR\nA1\nB2\nC3\n\n/END\n", 4,
         {kError + "BETR-ART /PGR NICHT IMPLEMENTIERT" + std::string(65, ' ') + "DA-KARTE     1",
          "BETR-ART-NAME A1   UNBEKANNT", "BETR-ART-NAME B2   UNBEKANNT", "BETR-ART-NAME C3   UNBEKANNT"},
         {}},
        {"remark card between blocks", "/REM\nText\n    text\n/END\n", 1,
         {"BETR-ART-NAME Text UNBEKANNT"}, {"/REM NICHT", "    UNBEKANNT"}},
        {"blank cards only", "\n   \n/END\n", 0, {}, {"FEHLER"}},
    };
    for (const LoopCase& c : cases) {
        EXPECT_EQ(Loop(c.cards), MrxNext::ProgramEnd) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name << "\n" << log;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << c.name << ": " << line << "\n" << log;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(Contains(log, text)) << c.name << ": " << text;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxCardLoop, EveryCardIsEchoedAndCountedBlankOnesToo)
{
    EXPECT_EQ(Loop("/REM\n\n/END\n"), MrxNext::ProgramEnd);
    EXPECT_EQ(d->NKARTE, 3);
    EXPECT_TRUE(Contains(log, "\r\n /REM\r\n\r\n     \r\n\r\n /END\r\n"));
    EXPECT_TRUE(Contains(mConsole, "\n /REM\n \n     \n \n /END\n"));
    EXPECT_EQ(d->NBAZAE[KEY_REM], 0);
    EXPECT_EQ(d->NBAZAE[KEY_END], 1);
}

TEST_F(MrxCardLoop, LinesAreOneHundredThirtyThreeColumnsWide)
{
    Loop("/XYZ\n/PGR\n\n/KNO\n\n/GAD\n\n/END\n");
    int lines = 0;
    for (const std::string& line : zlxtest::Lines(log)) {
        if (line.rfind(" *****FEHLER", 0) == 0) {
            EXPECT_EQ(line.size(), 133u) << line;
            ++lines;
        }
    }
    EXPECT_EQ(lines, 4);   // unknown, two orders, one not implemented
}

// A handler that meets a key card in place of its closing blank card comes
// back with that key: the loop names the interrupted block, counts nothing
// more and starts the key's block without its order test; /END gets no line.
TEST_F(MrxCardLoop, KeyMetByAHandlerStartsItsBlockWithoutOrderTest)
{
    d = Started("/END\n");
    SetDefaults(*d);
    d->NBAZAE[KEY_NPV] = 1;       // a network key read by the loop would get an order line
    d->KBLOCK = KEY_KNO;
    d->NKARTE = 7;
    d->IBA = 4;                   // /KOM met among the node cards
    d->NFEHL = 1;                 // counted by the handler
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(CardLoop(*d, mCards), MrxNext::ProgramEnd);
    (void)::testing::internal::GetCapturedStdout();
    EXPECT_EQ(d->NBAZAE[4], 1);
    EXPECT_EQ(d->NFEHL, 2);       // the node handler's error and /END in the compressor block
    (void)CommonEnd(*d);
    log = Read("MEROXA.LOG");
    EXPECT_TRUE(Contains(log, kError + "IM DATENSATZ NEUE BETR-ART GEFUNDEN, *. BLANK-KARTE FEHLTE"
                                       "                      BETR-ART  /KNO    DA-KARTE     7\r\n"));
    EXPECT_FALSE(Contains(log, "NICHT NACH"));
    EXPECT_FALSE(Contains(log, " /KOM\r\n"));   // the key card is echoed by nobody

    TearDown();
    SetUp();
    d = Started("/XYZ\n");
    SetDefaults(*d);
    d->KBLOCK = KEY_KNO;
    d->IBA = KEY_END;
    d->NFEHL = 1;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(CardLoop(*d, mCards), MrxNext::ProgramEnd);
    (void)::testing::internal::GetCapturedStdout();
    EXPECT_EQ(d->NFEHL, 1);
    EXPECT_EQ(d->NKARTE, 0);      // no card read
    EXPECT_EQ(CommonEnd(*d), 1);  // the run still ends as failed
    EXPECT_FALSE(Contains(Read("MEROXA.LOG"), "BLANK-KARTE FEHLTE"));
}

TEST_F(MrxCardLoop, CardNumbersAboveFourDigitsPrintAsAsterisks)
{
    std::string cards(9999, '\n');
    cards += "XXXX\n/END\n";
    EXPECT_EQ(Loop(cards), MrxNext::ProgramEnd);
    EXPECT_EQ(d->NKARTE, 10001);
    EXPECT_TRUE(Contains(log, "BETR-ART-NAME XXXX UNBEKANNT, *. FALSCHE KARTENFOLGE ODER FOLGEFEHLER"
                              "                             DA-KARTE  ****\r\n"));
}

} // namespace
