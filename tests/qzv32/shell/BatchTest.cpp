// The batch runs' refusals and their end: which keys of the control file
// are read, where its files are looked for and made, and what a run that
// calculated nothing leaves for the waiting main program (Calc.Err, the
// protocol copy, Calc.Mem deleted, status 2), all without a message box.
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNetz = "Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=1\r\n"
                                   "Typ=KTN,Name=A,KA=A,Zei1=2,Spa1=2,Zei2=2,Spa2=2\r\n";

class Batch : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Optionen = {};
        ShortOptionen = {};
        forms::ResetBoxes();
        fs::create_directories(programm());
        fs::create_directories(dir / "appdata");
        fs::create_directories(dir / "b");
        mVorher = fs::current_path();
        fs::current_path(dir / "b");
    }
    void TearDown() override
    {
        fs::current_path(mVorher);
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    fs::path programm() const { return dir / "main" / "qzv32"; }
    // A control-file run in the folder b with the given keys; its status.
    int Lauf(std::string_view steuerung, std::string_view weitere = "")
    {
        const fs::path ini = dir.write("b/QZVBatch.ini", "[QZVWIN Steuerung]\r\nBatchmodus=1\r\n"
                                                             + std::string(steuerung) + "\r\n"
                                                             + std::string(weitere));
        TMainForm form({programm(), dir / "appdata", {ini.string()}});
        EXPECT_TRUE(form.IniProgramm());
        EXPECT_EQ(GlobalDaten.BatchModus, 2);
        return form.BatchBeenden(form.SteuerdateiBatchLauf());
    }
    std::string Protokoll() const { return zlxtest::ScratchDir::read(GlobalDaten.ProtokollDatei); }
    bool Da(std::string_view name) const { return fs::exists(fs::symlink_status(dir / name)); }

    zlxtest::ScratchDir dir;
    fs::path mVorher;
};

TEST_F(Batch, ARefusedVersionReadsNoOtherKeyAndMakesNoResultFile)
{
    dir.write("b/Calc.Mem", "");
    EXPECT_EQ(Lauf("Version=1.0.3\r\nQZV_in_Deutsch=0\r\nFehlerShort=Einpol\r\nFehler_zeigen=1"),
              2);
    const std::string text = Protokoll();
    EXPECT_NE(text.find("Fehler Versionskonflikt im Batchbetrieb > "), std::string::npos) << text;
    EXPECT_NE(text.find("ZOLVEX   Version:1.0.3"), std::string::npos);
    EXPECT_EQ(FehlerShort, 3);
    for (const char* datei : {"b/ErgPow.txt", "b/ExpShort.txt", "b/ErgShort.txt",
                              "b/ProtBatch.txt", "main/qzv32/ProtBatch.txt"})
        EXPECT_FALSE(Da(datei)) << datei;
    // No rule of the close looks for the marker; the main program learns
    // of the refusal from Calc.Err.
    EXPECT_TRUE(Da("b/Calc.Mem"));
    EXPECT_TRUE(Da("b/Calc.Err"));
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

TEST_F(Batch, Version101LooksInTheProgramFolderAndForTheMarkerInTemp)
{
    dir.write("main/qzv32/QZVwin.BIB", "");
    dir.write("Temp/calc.mem", "");
    dir.write("Temp/Calc.Memo", "");
    EXPECT_EQ(Lauf("Version=1.0.1\r\nFehler_zeigen=1",
                   "[Netzuebergabe]\r\nTextfile=netz.txt\r\nBibliothek=QZVwin.BIB\r\n"),
              2);
    const std::string text = Protokoll();
    EXPECT_NE(text.find("Datei existiert nicht:  > " + (programm() / "netz.txt").string()),
              std::string::npos)
        << text;
    EXPECT_TRUE(Da("main/qzv32/ErgPow.txt"));
    EXPECT_TRUE(Da("main/qzv32/ProtBatch.txt"));
    EXPECT_FALSE(Da("Temp/calc.mem"));
    EXPECT_TRUE(Da("Temp/Calc.Memo"));
    EXPECT_TRUE(Da("Temp/Calc.Err"));
    const std::string kopie = zlxtest::ScratchDir::read(dir / "main/qzv32/ProtBatch.txt");
    EXPECT_NE(kopie.find("Fehler Datei existiert nicht"), std::string::npos) << kopie;
    EXPECT_NE(kopie.find("Gel\xF6scht " + (dir / "Temp/calc.mem").string()), std::string::npos);
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

TEST_F(Batch, Version102TakesNamesAsTheyStandAndDeletesTheMarkerHere)
{
    dir.write("b/QZVwin.BIB", "");
    dir.write("b/Calc.Mem", "");
    EXPECT_EQ(Lauf("Version=1.0.2",
                   "[Netzuebergabe]\r\nTextfile=netz.txt\r\nBibliothek=QZVwin.BIB\r\n"),
              2);
    EXPECT_NE(Protokoll().find("Datei existiert nicht:  > netz.txt"), std::string::npos);
    for (const char* datei : {"b/ErgPow.txt", "b/ExpShort.txt", "b/ErgShort.txt", "b/ProtBatch.txt",
                              "b/Calc.Err"})
        EXPECT_TRUE(Da(datei)) << datei;
    EXPECT_FALSE(Da("b/Calc.Mem"));
    const std::string fehler = zlxtest::ScratchDir::read(dir / "b/Calc.Err");
    EXPECT_NE(fehler.find("Fehler Datei existiert nicht:  > netz.txt"), std::string::npos) << fehler;
}

TEST_F(Batch, TextsAreComparedWithCase)
{
    dir.write("b/Calc.Mem", "");
    (void)Lauf("Version=1.0.2\r\nFehlerShort=einpol\r\nZielQZVBatch=short_knoten\r\n"
               "ZielShort=kleinste\r\nVerfahrenPower=newra\r\nAusgabeQZVBatch=alsqreport");
    EXPECT_EQ(FehlerShort, 3);
    EXPECT_EQ(ZielQZVBatch, 0);
    EXPECT_EQ(ZielShort, 1);
    EXPECT_EQ(VerfahrenPower, 0);
    EXPECT_TRUE(AusgabeQZVBatch);
    (void)Lauf("Version=1.0.2\r\nFehlerShort=ZweipolO\r\nZielQZVBatch=Power_Bilanz\r\n"
               "ZielShort=Kleinste\r\nVerfahrenPower=GauSei\r\nAusgabeQZVBatch=AlsQReport\r\n"
               "Fehlerknoten=ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(FehlerShort, 2);
    EXPECT_EQ(ZielQZVBatch, 3);
    EXPECT_EQ(ZielShort, 0);
    EXPECT_EQ(VerfahrenPower, 2);
    EXPECT_FALSE(AusgabeQZVBatch);
    EXPECT_EQ(Fehlerknoten, "ABCDEFGHIJKLMNOP");
}

TEST_F(Batch, AnUnknownFaultBusbarCalculatesNothingAndLeavesEmptyResults)
{
    dir.write("b/netz.txt", kNetz);
    dir.write("b/QZVwin.BIB", "");
    dir.write("b/Calc.Mem", "");
    EXPECT_EQ(Lauf("Version=1.0.2\r\nBatchfuerQZVTextFile=1\r\nZielQZVBatch=Short_Knoten\r\n"
                   "Fehlerknoten=B",
                   "[Netzuebergabe]\r\nTextfile=netz.txt\r\nBibliothek=QZVwin.BIB\r\n"),
              2);
    EXPECT_NE(Protokoll().find("Gefunden:  > netz.txt"), std::string::npos);
    EXPECT_NE(Protokoll().find("Fehlerknoten: B"), std::string::npos);
    EXPECT_EQ(fs::file_size(dir / "b/ExpShort.txt"), 0u);
    EXPECT_EQ(fs::file_size(dir / "b/ErgShort.txt"), 0u);
    EXPECT_GT(fs::file_size(dir / "b/ProtBatch.txt"), 0u);
    EXPECT_TRUE(Da("b/Calc.Err"));
    EXPECT_FALSE(Da("b/Calc.Mem"));
}

// A network without a busbar (only a line left of a cut file) or without
// an infeed has no result: the run fails as one that calculated nothing.
TEST_F(Batch, ANetworkWithoutBusbarOrInfeedIsAFailedRun)
{
    const std::string ohneSchiene = "Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=1\r\n"
                                    "Typ=LTG,Name=L,KA=A,KB=B,Zei1=2,Spa1=2,Zei2=2,Spa2=4\r\n";
    for (const auto& [netz, ziel, zeile] :
         {std::tuple{std::string(kNetz), "Short_AlleKp", "Netz ohne Einspeisung"},
          std::tuple{std::string(kNetz), "Power_Bilanz", "Netz ohne Einspeisung"},
          std::tuple{ohneSchiene, "Short_AlleKp", "Netz ohne Sammelschiene"}}) {
        SCOPED_TRACE(zeile);
        dir.write("b/netz.txt", netz);
        dir.write("b/QZVwin.BIB", "");
        dir.write("b/Calc.Mem", "");
        fs::remove(dir / "b/Calc.Err");
        EXPECT_EQ(Lauf("Version=1.0.2\r\nBatchfuerQZVTextFile=1\r\nZielQZVBatch=" + std::string(ziel),
                       "[Netzuebergabe]\r\nTextfile=netz.txt\r\nBibliothek=QZVwin.BIB\r\n"),
                  2);
        EXPECT_NE(Protokoll().find(zeile), std::string::npos);
        EXPECT_TRUE(Da("b/Calc.Err"));
        EXPECT_FALSE(Da("b/Calc.Mem"));
    }
}

// Version 1.0.2 result paths stay below the control file's folder, and a
// symbolic link in a result file's place is neither followed nor replaced.
TEST_F(Batch, ResultPathsOutsideTheFolderAndLinksAreRefused)
{
    dir.write("b/QZVwin.BIB", "");
    dir.write("b/netz.txt", kNetz);
    const std::string netz = "[Netzuebergabe]\r\nTextfile=netz.txt\r\nBibliothek=QZVwin.BIB\r\n";
    struct Fall {
        std::string key, wert;
    };
    for (const Fall& f : {Fall{"Ergpower", "../aussen.txt"}, Fall{"ExportShort", "/tmp/x/y.txt"},
                          Fall{"ErgShort", "a/../../aussen.txt"}}) {
        dir.write("b/Calc.Mem", "");
        EXPECT_EQ(Lauf("Version=1.0.2", netz + "[Erguebergabe]\r\n" + f.key + "=" + f.wert + "\r\n"),
                  2)
            << f.wert;
        EXPECT_FALSE(Da("aussen.txt"));
        EXPECT_NE(Protokoll().find("au\xDF" "erhalb des Ordners der Steuerdatei > " + f.wert),
                  std::string::npos);
        EXPECT_TRUE(Da("b/Calc.Err"));
    }
    const fs::path ziel = dir.write("fremd.txt", "bleibt");
    fs::create_symlink(ziel, dir / "b/Short.txt");
    dir.write("b/Calc.Mem", "");
    EXPECT_EQ(Lauf("Version=1.0.2", netz + "[Erguebergabe]\r\nErgShort=Short.txt\r\n"), 2);
    EXPECT_EQ(zlxtest::ScratchDir::read(ziel), "bleibt");
    EXPECT_TRUE(fs::is_symlink(dir / "b/Short.txt"));
}

TEST_F(Batch, AMissingMarkerIsOnlyAProtocolLine)
{
    dir.write("b/QZVwin.BIB", "");
    EXPECT_EQ(Lauf("Version=1.0.2", "[Netzuebergabe]\r\nBibliothek=QZVwin.BIB\r\n"), 2);
    EXPECT_NE(Protokoll().find("Info  Calc.mem nicht gefunden"), std::string::npos) << Protokoll();
}

TEST_F(Batch, AnExchangeFileRunWithoutItsFileLeavesOnlyTheProtocol)
{
    dir.write("b/Calc.Mem", "");
    TMainForm form({programm(), dir / "appdata", {"ZLXCSV_01", (dir / "b/QZVData.csv").string()}});
    ASSERT_TRUE(form.IniProgramm());
    EXPECT_EQ(form.BatchBeenden(form.CsvBatchLauf()), 2);
    EXPECT_FALSE(Da("b/Messages.txt"));
    EXPECT_TRUE(Da("b/Calc.Err"));
    EXPECT_FALSE(Da("b/Calc.Mem"));
    EXPECT_NE(Protokoll().find("Datei existiert nicht:  > " + (dir / "b/QZVData.csv").string()),
              std::string::npos);
}

// A run that calculated but could not copy its protocol for the main
// program leaves Calc.Err saying so, beside status 2.
TEST_F(Batch, AProtocolCopyThatFailsLeavesCalcErr)
{
    dir.write("b/Calc.Mem", "");
    TMainForm form({programm(), dir / "appdata", {"ZLXCSV_01", (dir / "b/QZVData.csv").string()}});
    ASSERT_TRUE(form.IniProgramm());
    fs::create_directories(dir / "b/Messages.txt"); // a folder in the copy's place
    ::Protokoll = dir / "b/Messages.txt";
    EXPECT_EQ(form.BatchBeenden(true), 2);
    ASSERT_TRUE(Da("b/Calc.Err"));
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "b/Calc.Err")
                  .rfind("Fehler: Protokoll nicht geschrieben: " + (dir / "b/Messages.txt").string(), 0),
              0u);
    EXPECT_FALSE(Da("b/Calc.Mem"));
    ::Protokoll.clear();
}

} // namespace
