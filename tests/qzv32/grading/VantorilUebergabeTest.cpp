// The transfer file: its header written once, one line of 26 fields per
// calculated relay in relay order (read back by Python's csv reader with
// ";" and no quoting), the numbers' formats, and the commands' failures:
// no file chosen, a name holding the separator, a file that cannot be
// appended to.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using zlxtest::ScratchDir;

constexpr const char* kKopf = "TYP;Station;Name;Variante;Muster;Berechnet_am;Stromwandler;Spannungswandler;"
                              " RLichtbogen;R1;X1;R1sek;X1sek;t1;R2;R2sek;X2;X2sek;t2;R3;R3sek;X3;X3sek;t3;"
                              "t4;Richtt4;t5;Richtt5\r\n";

class Uebergabe : public ::testing::Test {
protected:
    void SetUp() override
    {
        Optionen = {};
        GlobalDaten = {};
        Optionen.Arbeitsverzeichnis = dir.path();
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
        UebergabeDatei.clear();
    }
    void TearDown() override
    {
        Optionen = {};
        GlobalDaten = {};
        UebergabeDatei.clear();
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
    }
    std::string LetzteBox() const
    {
        return forms::ShownBoxes().empty() ? std::string() : forms::ShownBoxes().back().text;
    }
    // Chooses `name` in the working folder as the transfer file.
    void Waehlen(TVantoril_Dialog& d, const char* name)
    {
        forms::QueueSaveDialogAnswer(dir / name);
        d.UeDateiAnlegen();
    }
    ScratchDir dir;
};

// Line 1 of 3+j4 ohm from K1 to K2, its relay A with the values of the
// example, everything calculated.
void Rechnen(TVantoril_Dialog&)
{
    Ltg1.KPA = "K1";
    Ltg1.KPB = "K2";
    Ltg1.NameLTG = "L1";
    TStaffelRelais& a = Ltg1.RelaisA;
    a.R1 = 2.7L;
    a.X1 = 3.6L;
    a.RLi = 2.0L;
    a.Ue = 4.0L;
    a.T1 = 0.1L;
    a.R2 = 5;
    a.X2 = 6;
    a.R3 = 7;
    a.X3 = 8;
    a.RiT4 = 0;
    a.RiT5 = 2;
    Strang.MusterName = "M 05";
    for (int n = 1; n <= 3; ++n)
        Leitung(n).BerechnenA = Leitung(n).BerechnenB = true;
}

TEST(UeZahlen, FixedPointOrScientificBeyondThePrecision)
{
    const struct {
        long double wert;
        int praezision, stellen;
        const char* text;
    } faelle[] = {
        {2.7L, 7, 4, "2.7000"},      {1.175L, 7, 4, "1.1750"},   {0.1L, 5, 2, "0.10"},
        {-0.9L, 7, 4, "-0.9000"},    {1234567.0L, 7, 4, "1234567.0000"},
        {12345678.9L, 7, 4, "1.234568E7"}, {100000.0L, 5, 2, "1E5"}, {0, 6, 2, "0.00"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(UeZahl(f.wert, f.praezision, f.stellen), f.text) << double(f.wert);
}

TEST_F(Uebergabe, AppendingNeedsAChosenFileWhichGetsItsHeaderOnce)
{
    TVantoril_Dialog d;
    d.Anbergabedateianfgen1Click();
    EXPECT_EQ(LetzteBox(), "\xDC" "bergabedatei ex. nicht!");

    // A cancelled dialog changes nothing.
    forms::QueueSaveDialogAnswer({});
    d.UeDateiAnlegen();
    EXPECT_EQ(UebergabeDatei, "");
    // The dialog proposes the file's name in the working folder.
    UebergabeDatei = "/anderswo/qudra.txt";
    forms::QueueSaveDialogAnswer({});
    d.UeDateiAnlegen();
    EXPECT_EQ(forms::LastFileDialog().Vorschlag, dir / "qudra.txt");

    Waehlen(d, "neu.txt");
    EXPECT_EQ(UebergabeDatei, (dir / "neu.txt").string());
    EXPECT_EQ(LetzteBox(), "\xDC" "bergabedatei wurde neu initialisiert!");
    EXPECT_EQ(ScratchDir::read(dir / "neu.txt"), kKopf);

    // An existing file keeps its contents and gets no second header.
    Rechnen(d);
    d.Anbergabedateianfgen1Click();
    const std::string nachAnfuegen = ScratchDir::read(dir / "neu.txt");
    Waehlen(d, "neu.txt");
    EXPECT_EQ(LetzteBox(), "\xDC" "bergabedatei ge\xF6" "ffnet!");
    EXPECT_EQ(ScratchDir::read(dir / "neu.txt"), nachAnfuegen);

    // A file that cannot be made: the protocol line, shown as a fault.
    forms::QueueSaveDialogAnswer(dir / "fehlt" / "x.txt");
    d.UeDateiAnlegen();
    EXPECT_NE(LetzteBox().find("Fehler beim Anlegen der \xDC" "bergabedatei"), std::string::npos);
}

TEST_F(Uebergabe, EveryCalculatedRelayGetsALineOfItsFields)
{
    TVantoril_Dialog d;
    Waehlen(d, "qudra.txt");
    Rechnen(d);
    d.Anbergabedateianfgen1Click();
    std::string aus;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c",
                                   "import csv,sys\n"
                                   "rows=list(csv.reader(open(sys.argv[1],encoding='cp1252',newline=''),"
                                   "delimiter=';',quoting=csv.QUOTE_NONE))\n"
                                   "print(len(rows[0]), rows[0][8])\n"
                                   "for r in rows[1:]:\n"
                                   "  print(len(r), r[1], r[2], r[3], r[4], '|'.join(r[6:12]), repr(r[23]), repr(r[25]))\n",
                                   (dir / "qudra.txt").string()},
                                  aus),
              0)
        << aus;
    std::istringstream zeilen(aus);
    std::string zeile;
    std::getline(zeilen, zeile);
    EXPECT_EQ(zeile, "28  RLichtbogen");
    std::vector<std::string> relais;
    while (std::getline(zeilen, zeile))
        relais.push_back(zeile);
    ASSERT_EQ(relais.size(), 6u); // 1A 2A 3A 1B 2B 3B
    EXPECT_EQ(relais[0], "26 K1 L1 1 M 05 2.00|2.7000|3.6000|1.1750|0.9000|0.10 '  0' '  2'");
    EXPECT_EQ(relais[3].substr(0, 11), "26 K2 L1 1 ");
    for (const std::string& r : relais)
        EXPECT_EQ(r.substr(0, 3), "26 ") << r;
    // The secondary zone-2 and zone-3 values hold the arc resistance too.
    const std::string text = ScratchDir::read(dir / "qudra.txt");
    EXPECT_NE(text.find(";5.0000;6.0000;1.7500;1.5000;0.70;7.0000;8.0000;2.2500;2.0000;1.20;1.70;  0;2.1000;  2\r\n"),
              std::string::npos);
}

TEST_F(Uebergabe, PatternFiveAppendsTheTwoRelaysOfLineOneOnly)
{
    TVantoril_Dialog d;
    Waehlen(d, "m5.txt");
    Rechnen(d);
    for (int n = 2; n <= 3; ++n)
        Leitung(n).BerechnenA = Leitung(n).BerechnenB = false;
    d.Anbergabedateianfgen1Click();
    const std::string text = ScratchDir::read(dir / "m5.txt");
    const std::string zeilen = text.substr(std::string(kKopf).size());
    ASSERT_EQ(std::count(zeilen.begin(), zeilen.end(), '\n'), 2);
    EXPECT_EQ(zeilen.substr(0, 10), "DSR;K1;L1;");
    EXPECT_EQ(zeilen.substr(zeilen.find('\n') + 1, 10), "DSR;K2;L1;");
}

TEST_F(Uebergabe, ANameWithTheSeparatorWritesNothing)
{
    TVantoril_Dialog d;
    Waehlen(d, "semi.txt");
    Rechnen(d);
    for (std::string* name : {&Ltg3.KPB, &Ltg2.NameLTG, &Strang.MusterName}) {
        const std::string alt = *name;
        *name = "A;B";
        forms::ResetBoxes();
        d.Anbergabedateianfgen1Click();
        EXPECT_NE(LetzteBox().find("A;B"), std::string::npos);
        EXPECT_EQ(ScratchDir::read(dir / "semi.txt"), kKopf) << "nothing appended";
        *name = alt;
    }
}

TEST_F(Uebergabe, AFileThatCannotBeAppendedToIsReported)
{
    TVantoril_Dialog d;
    Rechnen(d);
    // A folder in the place of the file: it exists, but is no file.
    UebergabeDatei = dir.path().string();
    d.Anbergabedateianfgen1Click();
    EXPECT_EQ(LetzteBox(), "\xDC" "bergabedatei ex. nicht!");
    // A write that stops part way (the file-size limit of the process):
    // reported, and the file is cut back to what it held before.
    Waehlen(d, "voll.txt");
    const auto vorher = fs::file_size(dir / "voll.txt");
    rlimit alt{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit grenze = alt;
    grenze.rlim_cur = rlim_t(vorher + 100);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
    d.Anbergabedateianfgen1Click();
    setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, signal);
    EXPECT_EQ(LetzteBox(), "Fehler beim Anf\xFCgen an \xDC" "bergabedatei ");
    EXPECT_EQ(ScratchDir::read(dir / "voll.txt"), kKopf);
}

TEST_F(Uebergabe, ShowingOpensTheFileInTheEditorWhenItExists)
{
    TVantoril_Dialog d;
    std::vector<fs::path> gezeigt;
    d.EditorZeigen = [&](const fs::path& p) { gezeigt.push_back(p); };
    d.bergabedateianzeigen1Click();
    EXPECT_TRUE(gezeigt.empty());
    Waehlen(d, "zeigen.txt");
    d.bergabedateianzeigen1Click();
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], dir / "zeigen.txt");
}

} // namespace
