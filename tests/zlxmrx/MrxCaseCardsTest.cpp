// The blocks between calculation cases: /NEL starts a new network in the
// same card file, a key card in its place keeps the old one; /CON is always
// refused and ends the run; errors of an earlier case still fail the run.
#include "MrxFixture.h"

#include <filesystem>

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

const std::string kWarn = " *****WARNUNG****    BETR-ART  ERWARTET KEINE DATEN * DATENKARTE MIT "
                          "KENNUNG ";
const std::string kMissing = "BLANK-KARTE FEHLTE";
const std::string kAbort = " ACHTUNG: Fehler mit Programmabbruch, siehe Logdatei MEROXA.LOG";

std::string Pipe(const char* a, const char* b)
{
    return PipeCard(a, b, "100", "100", "0.1") + "\n";
}

// Runs the cases of the card file as the kernel does, from the defaults to
// the end of the card loop, and counts the restarts.
class MrxCaseCards : public zlxtest::MrxRunFixture {
protected:
    MrxNext Cases(const std::string& cards)
    {
        d = Started(cards);
        ::testing::internal::CaptureStdout();
        MrxNext next = MrxNext::Defaults;
        for (restarts = -1; next == MrxNext::Defaults; ++restarts) {
            SetDefaults(*d);
            next = CardLoop(*d, mCards);
        }
        mConsole = ::testing::internal::GetCapturedStdout();
        errors = d->NFEHL;
        status = CommonEnd(*d);
        log = Read("MEROXA.LOG");
        return next;
    }

    std::unique_ptr<MrxData> d;
    int32_t errors = 0, restarts = 0;
    int status = 0;
    std::string log;
};

struct NewCase {
    const char* name;
    std::string cards;
    int32_t restarts, errors, nodes, netBlocks, listing;
    std::vector<std::string> lines;
    std::vector<std::string> absent;
};

TEST_F(MrxCaseCards, NewCalculationCase)
{
    const std::string first = "/ROR\n" + Pipe("A", "B") + Pipe("B", "C") + "\n/NET\n\n";
    const std::vector<NewCase> cases = {
        {"blank card: new network", first + "/NEL\n\n/ROR\n" + Pipe("X", "Y") + "\n/END\n", 1, 0,
         2, 0, 0, {}, {"WARNUNG", "FEHLER"}},
        {"data card: warning, then the restart",
         first + "/NEL\nABCD\n/ROR\n" + Pipe("X", "Y") + "\n/END\n", 1, 0, 2, 0, 0,
         {"\r\n\r\n ABCD\r\n", kWarn + "ABCD IGNORIERT          BETR-ART  /NEL    DA-KARTE     8\r\n"},
         {}},
        {"key card: no restart, its block adds to the network",
         first + "/NEL\n/ROR\n" + Pipe("X", "Y") + "\n/END\n", 0, 1, 5, 1, 1,
         {kWarn + "/ROR IGNORIERT", kMissing + "                      BETR-ART  /NEL    DA-KARTE     8"},
         {}},
        {"first block: nothing to discard", "/NEL\n\n/NET\n\n/END\n", 1, 0, 0, 1, 1, {}, {"WARNUNG"}},
        {"gas data first after the restart",
         first + "/NEL\n\n/GAD\n\n/END\n", 1, 0, 0, 0, 0, {}, {"NICHT NACH"}},
    };
    for (const NewCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cases(c.cards), MrxNext::ProgramEnd);
        EXPECT_EQ(restarts, c.restarts);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(d->NKNOT, c.nodes);
        EXPECT_EQ(d->NBAZAE[KEY_NET], c.netBlocks);
        EXPECT_EQ(d->INETZ, c.listing);
        EXPECT_EQ(d->NBAZAE[KEY_NEL], c.restarts == 0 ? 1 : 0);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << line << "\n" << log;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(Contains(log, text)) << text << "\n" << log;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxCaseCards, CardNumbersGoOnAfterTheRestart)
{
    Cases("/NEL\n\n/XYZ\n/END\n");
    EXPECT_EQ(d->NKARTE, 4);
    EXPECT_TRUE(Contains(log, "BETR-ART-NAME /XYZ UNBEKANNT")) << log;
    EXPECT_TRUE(Contains(log, "DA-KARTE     3\r\n"));
}

TEST_F(MrxCaseCards, ErrorsOfAnEarlierCaseFailTheRun)
{
    EXPECT_NE(Run("/XYZ\n/NEL\n\n/ROR\n" + Pipe("A", "B") + "\n/END\n"), 0);
    EXPECT_TRUE(Contains(Read("MEROXA.PRN"), kAbort));
    EXPECT_TRUE(std::filesystem::exists(ErrorFile()));
}

struct ContinuationCase {
    const char* name;
    std::string cards;
    std::vector<std::string> lines;
    std::vector<std::string> absent;
};

TEST_F(MrxCaseCards, ContinuationIsRefused)
{
    const std::string order =
        " *****WARNUNG****    BETR-ART /CON NICHT NACH /ICO, *. ERLAUBTE FOLGE  /ICO /SIM /CON"
        "                BETR-ART  /CON    DA-KARTE     2\r\n";
    const std::vector<ContinuationCase> cases = {
        {"blank card", "/CON\n\n/NET\n\n/END\n", {order}, {"IGNORIERT"}},
        {"data card, then the sequence check", "/CON\nABCD\n/END\n",
         {"\r\n\r\n ABCD\r\n", kWarn + "ABCD IGNORIERT", order}, {}},
        {"key card: the run ends without entering it", "/CON\n/SIM\n/NET\n\n/END\n",
         {kWarn + "/SIM IGNORIERT          BETR-ART  /CON    DA-KARTE     2\r\n"},
         {kMissing, "NICHT NACH", "NICHT IMPLEMENTIERT"}},
    };
    for (const ContinuationCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Cases(c.cards), MrxNext::ProgramEnd);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(d->NKARTE, 2);
        EXPECT_EQ(d->NBAZAE[KEY_NET], 0);
        EXPECT_EQ(d->INETZ, 0);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Contains(log, line)) << line << "\n" << log;
        for (const std::string& text : c.absent)
            EXPECT_FALSE(Contains(log, text)) << text << "\n" << log;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxCaseCards, ContinuationEndsTheRunAsFailed)
{
    EXPECT_NE(Run("/CON\n\n/END\n"), 0);
    EXPECT_TRUE(Contains(Read("MEROXA.LOG"), "PROGRAMM-ENDE"));
    EXPECT_TRUE(Contains(Read("MEROXA.PRN"), kAbort));
    EXPECT_TRUE(std::filesystem::exists(ErrorFile()));
}

} // namespace
