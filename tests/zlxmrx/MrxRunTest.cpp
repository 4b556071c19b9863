// The transient gas program as a whole: program entry and start-up (files,
// headers, date line), the program end with the balance box, counts and run
// time, and the common end with the abort note, the error file and the exit
// status.
#include "MrxFixture.h"

#include "zlxmrx/MrxCards.h"
#include "zlxmrx/MrxDefaults.h"
#include "zlxmrx/MrxRoutines.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/Oracle.h"

namespace {

namespace fs = std::filesystem;
using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::Lines;

const char* const kBanner =
    " **************************** PROGRAMM-ENDE          ****************************";

const std::vector<std::string> kZeroBox = {
    "",
    "",
    " *******************************************************",
    " *        Mengenbilanz im letzten Zeitschritt          *",
    " *******************************************************",
    " * Anfangsvolumen                =             0. Nm3  *",
    " * Gesamt-Zuflussmenge           =             0. Nm3  *",
    " * Anfangsvolumen + Zuflussmenge =             0. Nm3  *",
    " *******************************************************",
    " * Endvolumen                    =             0. Nm3  *",
    " * Gesamtabnahmemenge            =             0. Nm3  *",
    " * Endvolumen + Abnahmemenge     =             0. Nm3  *",
    " *******************************************************",
    " * Absoluter Fehler Mengenbilanz =             0. Nm3  *",
    "",
    "",
    " Anzahl Knoten:    0;  Zeitschritte:    0",
    " Laufzeit:    .00 Sek.; je Knoten und Zeitschritt:     .00000 Sek.",
};

class MrxRun : public zlxtest::MrxRunFixture {};

TEST_F(MrxRun, EndOnlyWritesHeadersBannerAndZeroBalanceAndSucceeds)
{
    EXPECT_EQ(Run("/END\r\n"), 0);
    EXPECT_FALSE(fs::exists(ErrorFile()));

    std::vector<std::string> listing = {"", " Ergebnisdatei der dynamischen Gasnetz-Simulation", "",
                                        " Datum: 03.04.2026          Zeit:  9:05:07"};
    listing.insert(listing.end(), kZeroBox.begin(), kZeroBox.end());
    EXPECT_EQ(Lines(Read("MEROXA.PRN")), listing);

    std::vector<std::string> log = {"", " Logdatei der dynamischen Gasnetz-Simulation", "",
                                    " Datum: 03.04.2026          Zeit:  9:05:07", "", " /END", "",
                                    kBanner};
    log.insert(log.end(), kZeroBox.begin(), kZeroBox.end());
    EXPECT_EQ(Lines(Read("MEROXA.LOG")), log);
    // Every line of the result files ends with CR LF.
    EXPECT_EQ(Count(Read("MEROXA.LOG"), "\n"), Count(Read("MEROXA.LOG"), "\r\n"));

    EXPECT_EQ(Read("MEROXA.OUT"),
              "\r\n MEROXA Zeitreihen-Ausgabe        Datum: 03.04.2026          Zeit:  9:05:07\r\n");
    EXPECT_TRUE(Contains(mConsole, "\n Beginn dynamische Gasnetz-Simulation\n"));
    EXPECT_TRUE(Contains(mConsole, "\n /END\n"));
    EXPECT_TRUE(Contains(mConsole, std::string("\n") + kBanner + "\n"));
    EXPECT_FALSE(Contains(Read("MEROXA.PRN"), "Relativer Fehler"));
    EXPECT_FALSE(Contains(Read("MEROXA.PRN"), "ACHTUNG"));
}

TEST_F(MrxRun, UnknownKeyFailsTheRunWithAbortNoteAndErrorFile)
{
    EXPECT_NE(Run("/XYZ\r\n/END\r\n"), 0);
    const std::string log = Read("MEROXA.LOG");
    EXPECT_TRUE(Contains(log, "\r\n *****FEHLER*****    BETR-ART-NAME /XYZ UNBEKANNT, *. FALSCHE "
                              "KARTENFOLGE ODER FOLGEFEHLER                             DA-KARTE     1\r\n"));
    EXPECT_TRUE(Contains(log, kBanner));
    const auto listing = Lines(Read("MEROXA.PRN"));
    ASSERT_GE(listing.size(), 2u);
    EXPECT_EQ(listing[listing.size() - 2], "");
    EXPECT_EQ(listing.back(), " ACHTUNG: Fehler mit Programmabbruch, siehe Logdatei MEROXA.LOG");
    EXPECT_TRUE(Contains(Read("MEROXA.PRN"), "Absoluter Fehler"));   // the box comes first
    ASSERT_TRUE(fs::exists(ErrorFile()));
    EXPECT_EQ(fs::file_size(ErrorFile()), 0u);
}

TEST_F(MrxRun, MissingCardFileIsACountedFailure)
{
    mScratch.write("net/meroxa.out", "old output\r\n");
    ::testing::internal::CaptureStdout();
    const int status = MRXKER71(zlxtest::TestClock());
    mConsole = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(status, 0);
    const auto log = Lines(Read("MEROXA.LOG"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(Contains(log[0], " Fehler beim Oeffnen der Eingabedatei MEROXA.NET, Status:"));
    EXPECT_TRUE(Contains(mConsole, " Fehler beim Oeffnen der Eingabedatei MEROXA.NET, Status:"));
    EXPECT_FALSE(fs::exists(Net("MEROXA.OUT")));
    EXPECT_FALSE(fs::exists(Net("meroxa.out")));
    EXPECT_TRUE(fs::exists(ErrorFile()));
    EXPECT_EQ(Lines(Read("MEROXA.PRN")),
              (std::vector<std::string>{"", " ACHTUNG: Fehler mit Programmabbruch, siehe Logdatei MEROXA.LOG"}));
}

TEST_F(MrxRun, OldResultFilesAreReplacedAndTheCardFileFoundInAnyCase)
{
    mScratch.write("net/meroxa.log", "old log\r\n");
    mScratch.write("net/Meroxa.Prn", "old listing\r\n");
    mScratch.write("net/MEROXA.OUT", "old output\r\n");
    mScratch.write("net/meroxa.net", "/END\n");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(MRXKER71(zlxtest::TestClock()), 0);
    (void)::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(fs::exists(Net("meroxa.log")));
    EXPECT_FALSE(fs::exists(Net("Meroxa.Prn")));
    for (const char* name : {"MEROXA.LOG", "MEROXA.PRN", "MEROXA.OUT"}) {
        const std::string text = Read(name);
        EXPECT_FALSE(Contains(text, "old")) << name;
        EXPECT_TRUE(Contains(text, "Datum: 03.04.2026")) << name;
    }
}

TEST_F(MrxRun, EndOfCardFileBeforeEndIsACountedErrorWithItsCardNumber)
{
    EXPECT_NE(Run("\r\n/REM\r\n"), 0);
    const std::string log = Read("MEROXA.LOG");
    EXPECT_TRUE(Contains(log, " *****FEHLER*****    DATEIENDE VON MEROXA.NET, *. KARTE ERWARTET, /END "
                              "FEHLT                         BETR-ART          DA-KARTE     3\r\n"));
    EXPECT_FALSE(Contains(log, "PROGRAMM-ENDE"));
    EXPECT_TRUE(Contains(mConsole, "DATEIENDE VON MEROXA.NET"));
    EXPECT_TRUE(fs::exists(ErrorFile()));
    EXPECT_TRUE(Contains(Read("MEROXA.PRN"), " ACHTUNG: Fehler mit Programmabbruch"));
}

TEST_F(MrxRun, MissingTempDirectoryIsCreatedForTheErrorFile)
{
    fs::remove(mScratch / "TEMP");
    EXPECT_NE(Run("/XYZ\n/END\n"), 0);
    EXPECT_TRUE(fs::exists(ErrorFile()));
}

TEST_F(MrxRun, ErrorFileThatCannotBeMadeStillFailsTheRun)
{
    fs::remove(mScratch / "TEMP");
    mScratch.write("TEMP", "a file where the directory belongs");
    EXPECT_NE(Run("/XYZ\n/END\n"), 0);
    EXPECT_TRUE(Contains(Read("MEROXA.LOG"), " Fehler beim Oeffnen der Fehlerdatei CALC.ERR, Status:"));
    EXPECT_TRUE(Contains(mConsole, " Fehler beim Oeffnen der Fehlerdatei CALC.ERR, Status:"));
}

// A block that meets the end of the card file, or a card field that cannot
// be read, counts an error with the card number; the run then ends as failed.
TEST_F(MrxRun, EndOfFileInsideABlockAndUnreadableFieldAreCountedErrors)
{
    auto d = Started("/KNO\nK1   1x2\n");
    SetDefaults(*d);
    d->KBLOCK = KEY_KNO;
    std::string card;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(ReadBlockCard(*d, mCards, card));
    ASSERT_TRUE(ReadBlockCard(*d, mCards, card));
    int32_t value = 0;
    const int status = MrxReadFields(card, "(5X,I4)", "%d", &value);
    EXPECT_NE(status, 0);
    CardFieldError(*d, status);
    EXPECT_FALSE(ReadBlockCard(*d, mCards, card));
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(d->NKARTE, 2);
    EXPECT_EQ(d->NFEHL, 2);
    EXPECT_EQ(CommonEnd(*d), 1);
    const std::string log = Read("MEROXA.LOG");
    char expected[160];
    std::snprintf(expected, sizeof expected,
                  " *****FEHLER*****    KARTE NICHT LESBAR, *. FEHLERHAFTES ZAHLENFELD, STATUS%6d"
                  "                    BETR-ART  /KNO    DA-KARTE     2\r\n", status);
    EXPECT_TRUE(Contains(log, expected)) << log;
    EXPECT_TRUE(Contains(log, "DATEIENDE VON MEROXA.NET, *. KARTE ERWARTET, /END FEHLT"
                              "                         BETR-ART  /KNO    DA-KARTE     3\r\n"));
    EXPECT_TRUE(Contains(console, "KARTE NICHT LESBAR"));
    EXPECT_TRUE(fs::exists(ErrorFile()));
}

// A result file that cannot be written to its end fails the run, with the
// error file, though no card was wrong.
TEST_F(MrxRun, FailedWriteOfAResultFileFailsTheRun)
{
    int status = 0;
    {
        zlxtest::FileSizeLimit limit(300);
        status = Run("/END\r\n");
    }
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(fs::exists(ErrorFile()));
}

// Errors of a calculation case stay in the run's status after the defaults
// of a new case have cleared the case's count.
TEST_F(MrxRun, ErrorsOfAnEarlierCaseFailTheRun)
{
    auto d = Started();
    SetDefaults(*d);
    d->NFEHL = 2;
    SetDefaults(*d);
    EXPECT_EQ(d->NFEHL, 0);
    EXPECT_EQ(CommonEnd(*d), 1);
    EXPECT_TRUE(fs::exists(ErrorFile()));
    EXPECT_TRUE(Contains(Read("MEROXA.PRN"), " ACHTUNG: Fehler mit Programmabbruch"));
}

// The run time comes from the monotonic clock, so a run over midnight is
// not negative; the time per node and step divides by both counts.
TEST_F(MrxRun, RunTimeFromTheMonotonicClock)
{
    auto d = Started();
    SetDefaults(*d);
    d->NKNOT = 4;
    d->NZSCHR = 10;
    d->VANF = 1000;
    d->QZUSUM = 500;
    d->QABSUM = 400;
    d->VEND = 1095;
    int calls = 0;
    const MrxClock clock{[] { return MrxStamp{4, 4, 2026, 0, 0, 1, 0}; },
                         [&calls] { return ++calls == 1 ? 103.5 : 0.0; }};
    ::testing::internal::CaptureStdout();
    d->TMONO = 100.0;
    ProgramEnd(*d, clock);
    (void)::testing::internal::GetCapturedStdout();
    EXPECT_EQ(CommonEnd(*d), 0);
    const std::string listing = Read("MEROXA.PRN");
    EXPECT_TRUE(Contains(listing, " Laufzeit:   3.50 Sek.; je Knoten und Zeitschritt:     .08750 Sek.\r\n"));
    EXPECT_TRUE(Contains(listing, " * Anfangsvolumen + Zuflussmenge =          1500. Nm3  *\r\n"));
    EXPECT_TRUE(Contains(listing, " * Endvolumen + Abnahmemenge     =          1495. Nm3  *\r\n"));
    EXPECT_TRUE(Contains(listing, " * Absoluter Fehler Mengenbilanz =             5. Nm3  *\r\n"));
    EXPECT_TRUE(Contains(listing, " * Relativer Fehler              =            .33 %    *\r\n"));
    EXPECT_TRUE(Contains(listing, " Anzahl Knoten:    4;  Zeitschritte:   10\r\n"));
}

// The date line against Python's datetime for a few days and times: day
// and month with a leading zero, the hour without.
TEST_F(MrxRun, DateLineMatchesPythonDatetime)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const MrxStamp stamps[] = {{3, 4, 2026, 9, 5, 7, 0}, {31, 12, 1999, 23, 59, 59, 99},
                               {1, 1, 2000, 0, 0, 0, 0}, {29, 2, 2024, 12, 30, 5, 50}};
    for (const MrxStamp& s : stamps) {
        std::string expected;
        const std::string script =
            "import datetime\n"
            "t = datetime.datetime(" + std::to_string(s.year) + "," + std::to_string(s.month) + "," +
            std::to_string(s.day) + "," + std::to_string(s.hour) + "," + std::to_string(s.minute) +
            "," + std::to_string(s.second) + ")\n"
            "print(' Datum: ' + t.strftime('%d.%m.%Y') + ' ' * 10 + 'Zeit: ' + f'{t.hour:2d}' + "
            "t.strftime(':%M:%S'))\n";
        ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script}, expected), 0);
        expected.pop_back();
        WriteCards("/END\n");
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(MRXKER71(zlxtest::TestClock(s)), 0);
        (void)::testing::internal::GetCapturedStdout();
        EXPECT_EQ(Lines(Read("MEROXA.LOG")).at(3), expected);
        EXPECT_EQ(Lines(Read("MEROXA.PRN")).at(3), expected);
        EXPECT_TRUE(Contains(Read("MEROXA.OUT"), "     " + expected.substr(1) + "\r\n"));
    }
}

} // namespace
