// Start-up of the electrical program: protocol file, language, library path
// and batch mode, in a private program and application-data folder.
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/Protocol.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class Start : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Optionen = {};
        forms::ResetBoxes();
        fs::create_directories(programm());
        fs::create_directories(dir / "appdata");
    }
    void TearDown() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    fs::path programm() const { return dir / "main" / "qzv32"; }
    bool Starten(std::vector<std::string> args = {})
    {
        TMainForm form({programm(), dir / "appdata", std::move(args)});
        return form.IniProgramm();
    }
    std::string Protokoll() const { return zlxtest::ScratchDir::read(GlobalDaten.ProtokollDatei); }

    zlxtest::ScratchDir dir;
};

TEST_F(Start, CreatesTheProtocolAndFallsBackToTheProgramsLibrary)
{
    ASSERT_TRUE(Starten());
    const fs::path protokoll = GlobalDaten.ProtokollDatei;
    EXPECT_EQ(protokoll.parent_path(), dir / "appdata" / "QZVWIN");
    EXPECT_EQ(protokoll.filename().string().substr(0, 4), "Pro_");
    EXPECT_EQ(GlobalDaten.ProtokollAktiv, 1);
    EXPECT_EQ(GlobalDaten.QZVinDeutsch, 1);
    EXPECT_EQ(GlobalDaten.BatchModus, 0);
    EXPECT_EQ(GlobalDaten.BibPfad, (programm() / "QZVwin.BIB").string());
    const std::string text = Protokoll();
    EXPECT_EQ(text.rfind("Info Begin: TMainForm.IniProgramm  ", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nInfo Datei existiert nicht:  > " + (programm() / "QZVwin.BIB").string()
                        + "  "),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\nInfo Ende : TMainForm.IniProgramm  "), std::string::npos) << text;
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

TEST_F(Start, TheLanguageFollowsTheMainProgramsLanguageLibrary)
{
    struct Case {
        const char* langDll; // nullptr: no file
        uint8_t deutsch;
    };
    const Case cases[] = {
        {nullptr, 1}, {"ZLXRESUS.DLL\r\n", 0}, {"zlxresus.dll", 0}, {"ZLXRESDE.DLL\r\n", 1}};
    for (const auto& c : cases) {
        fs::remove_all(dir / "main" / "BIN");
        if (c.langDll)
            dir.write("main/BIN/LangDll.INI", c.langDll);
        ASSERT_TRUE(Starten());
        EXPECT_EQ(GlobalDaten.QZVinDeutsch, c.deutsch) << (c.langDll ? c.langDll : "none");
    }
}

TEST_F(Start, TheSettingsNameTheLibrary)
{
    const fs::path bib = dir.write("libs/Eigene.bib", "; leer\r\n");
    dir.write("appdata/qzvwin32.ini", "[VERZEICHNISSE]\r\nbibliothek=" + bib.string() + "\r\n");
    ASSERT_TRUE(Starten());
    EXPECT_EQ(GlobalDaten.BibPfad, bib.string());
    EXPECT_EQ(Protokoll().find("Datei existiert nicht"), std::string::npos);

    // A named library that is missing is reported with its path.
    dir.write("appdata/qzvwin32.ini", "[Verzeichnisse]\r\nBibliothek=/nicht/da.bib\r\n");
    ASSERT_TRUE(Starten());
    EXPECT_EQ(GlobalDaten.BibPfad, (programm() / "QZVwin.BIB").string());
    EXPECT_NE(Protokoll().find("Info Datei existiert nicht:  > /nicht/da.bib  "), std::string::npos);
}

TEST_F(Start, TheCommandLineSetsTheBatchMode)
{
    const std::string an = dir.write("n/an.ini", "[QZVWIN Steuerung]\r\nBatchmodus=1\r\n").string();
    const std::string aus = dir.write("n/aus.ini", "[QZVWIN Steuerung]\r\nBatchmodus=0\r\n").string();
    const std::string kaputt = dir.write("n/k.ini", "[QZVWIN Steuerung]\r\nBatchmodus=ja\r\n").string();
    struct Case {
        std::vector<std::string> args;
        uint8_t modus;
    };
    const Case cases[] = {
        {{}, 0},
        {{"ZLXCSV_01", "/n/QZVData.csv"}, 1},
        {{"zlxcsv_01", "/n/QZVData.csv"}, 0}, // the keyword is exact
        {{"ZLXCSV_01"}, 0},
        {{an}, 2},
        {{aus}, 0},
        {{kaputt}, 0},
        {{an, "zwei", "drei"}, 0},
        {{"/nicht/da.ini"}, 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Starten(c.args));
        EXPECT_EQ(GlobalDaten.BatchModus, c.modus) << ::testing::PrintToString(c.args);
    }
    EXPECT_NE(Protokoll().find("Info Datei existiert nicht:  > /nicht/da.ini"), std::string::npos);
}

// A control file's settings are taken and the network it names is read
// from the program's own text format; without its keys the defaults hold
// and the library "NoBib.bib" is missing.
TEST_F(Start, AControlFileRunTakesItsSettingsAndReadsItsNetwork)
{
    const fs::path netz = dir.write(
        "n/netz.txt", "Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=1\r\n"
                      "Typ=KTN,KA=A,Zei1=2,Spa1=2,Zei2=2,Spa2=2\r\n");
    const fs::path bib = dir.write("n/eigen.bib", "");
    const fs::path steuer = dir.write(
        "n/QZVBatch.ini", "[QZVWIN Steuerung]\r\nBatchmodus=1\r\nVersion=1.0.2\r\n"
                          "Fehler_zeigen=0\r\nQZV_in_Deutsch=0\r\nBatchfuerQZVTextFile=1\r\n"
                          "[Netzuebergabe]\r\nTextfile=" + netz.string()
                          + "\r\nBibliothek=" + bib.string() + "\r\n"
                          "[Erguebergabe]\r\nProtokoll=Messages.txt\r\n");
    TMainForm form({programm(), dir / "appdata", {steuer.string()}});
    ASSERT_TRUE(form.IniProgramm());
    // The busbar is not a fault location: nothing to calculate.
    EXPECT_FALSE(form.SteuerdateiBatchLauf());
    EXPECT_EQ(GlobalDaten.FehlerZeigen, 0);
    EXPECT_EQ(GlobalDaten.QZVinDeutsch, 0);
    EXPECT_EQ(GlobalDaten.BibPfad, bib.string());
    EXPECT_TRUE(BatchfuerQZVTextFile);
    EXPECT_EQ(::Protokoll, dir / "n" / "Messages.txt"); // below the control file
    const std::string text = Protokoll();
    EXPECT_NE(text.find("Info Found:  > " + netz.string()), std::string::npos) << text;
    EXPECT_EQ(PlanListe.Count(), 1);
    EXPECT_NE(text.find("Info Stop : Batchbetrieb ZOLVEX_TXT:"), std::string::npos) << text;
    EXPECT_TRUE(forms::ShownBoxes().empty());

    dir.write("n/QZVBatch.ini", "[QZVWIN Steuerung]\r\nBatchmodus=1\r\nVersion=1.0.2\r\n");
    EXPECT_FALSE(form.SteuerdateiBatchLauf());
    EXPECT_EQ(GlobalDaten.FehlerZeigen, 1);
    EXPECT_EQ(GlobalDaten.QZVinDeutsch, 1);
    EXPECT_FALSE(BatchfuerQZVTextFile);
    EXPECT_NE(Protokoll().find("Fehler Datei existiert nicht:  > NoBib.bib"), std::string::npos);
}

TEST_F(Start, AnExchangeFileRunNamesItsNetworkFileAndShowsNoBox)
{
    const fs::path csv = dir.write("x/QZVData.csv", "REM FLDNAM;NET\r\n");
    GlobalDaten.FehlerZeigen = 1;
    TMainForm form({programm(), dir / "appdata", {"ZLXCSV_01", csv.string()}});
    ASSERT_TRUE(form.IniProgramm());
    EXPECT_FALSE(form.CsvBatchLauf());
    EXPECT_EQ(form.NetzDatei, dir / "x" / "VonZOLVEX.ees");
    EXPECT_EQ(GlobalDaten.FehlerZeigen, 0);
    // The file is read (it holds no element); the short circuit it asks
    // for by default finds nothing to calculate and the run fails.
    EXPECT_TRUE(form.NetzGelesen);
    EXPECT_EQ(PlanListe.Count(), 0);
    EXPECT_NE(Protokoll().find("ShortRecBibLaden"), std::string::npos);
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

TEST_F(Start, AnApplicationDataFolderThatCannotBeMadeIsReported)
{
    dir.write("appdata/QZVWIN", "a file in the folder's place");
    EXPECT_FALSE(Starten());
    EXPECT_EQ(GlobalDaten.ProtokollAktiv, 0);
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text,
              "Pfad Anwendungsdaten QZVWIN:  > " + (dir / "appdata" / "QZVWIN").string());
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Error);
}

TEST_F(Start, OnlyTheNewestProtocolsOfEarlierStartsAreKept)
{
    const fs::path ordner = dir / "appdata" / "QZVWIN";
    const auto alt = fs::file_time_type::clock::now() - std::chrono::hours(100);
    std::vector<fs::path> alte;
    for (int i = 0; i < 12; ++i) {
        alte.push_back(dir.write("appdata/QZVWIN/Pro_old" + std::string(1, char('a' + i)) + "xx", "x"));
        fs::last_write_time(alte.back(), alt + std::chrono::hours(i));
        dir.write("appdata/QZVWIN/Pro_old" + std::string(1, char('a' + i)) + "xx.1", "y");
    }
    const fs::path fremd = dir.write("appdata/QZVWIN/Pro_notes.txt", "kept");
    ASSERT_TRUE(Starten());
    for (int i = 0; i < 12; ++i) {
        const bool bleibt = i >= 12 - int(kAlteProtokolle);
        EXPECT_EQ(fs::exists(alte[size_t(i)]), bleibt) << i;
        EXPECT_EQ(fs::exists(ProtokollVorgaenger(alte[size_t(i)])), bleibt) << i;
    }
    EXPECT_TRUE(fs::exists(fremd));
    EXPECT_TRUE(fs::exists(GlobalDaten.ProtokollDatei));
}

} // namespace
