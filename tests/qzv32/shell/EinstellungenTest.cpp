// The settings file read at start: the drawing settings, the program's
// options and the input guidance, with their defaults and ranges.
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class Einstellungen : public ::testing::Test {
protected:
    void SetUp() override { Zuruecksetzen(); }
    void TearDown() override { Zuruecksetzen(); }
    static void Zuruecksetzen()
    {
        GlobalDaten = {};
        Optionen = {};
        Planeinstellungen = {};
        Programmeinstellungen = {};
        forms::ResetBoxes();
    }
    bool Starten(std::string_view ini, std::vector<std::string> args = {})
    {
        Zuruecksetzen();
        dir.write("appdata/QZVWin32.INI", ini);
        TMainForm form({dir / "main" / "qzv32", dir / "appdata", std::move(args)});
        return form.IniProgramm();
    }
    zlxtest::ScratchDir dir;
};

TEST_F(Einstellungen, TheSettingsFileIsRead)
{
    ASSERT_TRUE(Starten("[Netzplan]\r\nSchriftgroesse=3\r\nAnschlusspunkte=5\r\nRahmenumSchrift=1\r\n"
                        "Beschriftung am Knoten=2\r\nNE Kennzeichnen=1\r\n"
                        "[Beschriftung]\r\nAnzahl der Zeichen=10\r\n"
                        "[Spezial]\r\nDarstellung der Knoten=3\r\nIsolierte_BM_ausschalten=1\r\n"
                        "Knotennamen automatisch erzeugen=1\r\n"
                        "Symbolgr\xF6\xDF" "e Hauptfenster/Arbeitsansicht*10=15\r\n"
                        "[ZeichenFarben]\r\nSpannung_in_Volt_1=400\r\nSpannung_in_Volt_6=110000\r\n"
                        "[Ausgaben f\xFCr Knotenpunkte]\r\nKP statt Namen an SS verwenden=0\r\n"
                        "[Verzeichnisse]\r\nArbeitsverzeichnis=" + (dir / "netze").string() + "\r\nLetzter Netzplan=/netze/a.ees\r\n"
                        "[Assistent Dateneingabe]\r\n"
                        "Aus:0,Symm KS:1,unsymm Ks:2,Leistungsflu\xDF:3,Dynamik:4=3\r\n"));
    const auto& p = Planeinstellungen;
    EXPECT_EQ(p.Schriftgroesse, 3);
    EXPECT_EQ(p.Anschlusspunkte, 5);
    EXPECT_TRUE(p.RahmenumSchrift);
    EXPECT_EQ(p.BeschriftungAmKnoten, 2);
    EXPECT_EQ(p.AnzahlDerZeichen, 10);
    EXPECT_EQ(p.DarstellungDerKnoten, 3);
    EXPECT_DOUBLE_EQ(double(p.Symbolgroesse), 1.5);
    EXPECT_DOUBLE_EQ(double(p.Spannungsgrenzen[0]), 0.4);
    EXPECT_DOUBLE_EQ(double(p.Spannungsgrenzen[1]), 16.0); // not in the file
    EXPECT_DOUBLE_EQ(double(p.Spannungsgrenzen[5]), 110.0);
    const auto& e = Programmeinstellungen;
    EXPECT_TRUE(e.NEKennzeichnen);
    EXPECT_TRUE(e.IsolierteBMAusschalten);
    EXPECT_TRUE(e.KnotennamenAutomatisch);
    EXPECT_FALSE(e.KPstattNamen);
    EXPECT_EQ(e.Netzverzeichnis, (dir / "netze").string());
    EXPECT_EQ(e.NetzDatei, (dir / "netze" / "NONAME.EES").string()); // a.ees is missing
    EXPECT_EQ(GlobalDaten.AssistentDateneingabe, 3);
    EXPECT_EQ(GlobalDaten.HilfeDatei, (dir / "main" / "qzv32" / "qzv32.HLP").string());
}

TEST_F(Einstellungen, DefaultsAndValuesOutOfRange)
{
    ASSERT_TRUE(Starten("[Netzplan]\r\nAnschlusspunkte=33\r\nBeschriftung am Knoten=6\r\n"
                        "Schriftgroesse=gross\r\n[Beschriftung]\r\nAnzahl der Zeichen=16\r\n"
                        "[Verzeichnisse]\r\nLetztes Netz laden=0\r\nLetzter Netzplan=/netze/a.ees\r\n"
                        "[Assistent Dateneingabe]\r\n"
                        "Aus:0,Symm KS:1,unsymm Ks:2,Leistungsflu\xDF:3,Dynamik:4=5\r\n"));
    const auto& p = Planeinstellungen;
    EXPECT_EQ(p.Anschlusspunkte, 2);
    EXPECT_EQ(p.BeschriftungAmKnoten, 0);
    EXPECT_EQ(p.Schriftgroesse, 1);
    EXPECT_EQ(p.AnzahlDerZeichen, 6);
    EXPECT_DOUBLE_EQ(double(p.Symbolgroesse), 1.0);
    EXPECT_DOUBLE_EQ(double(p.Spannungsgrenzen[5]), 220.0);
    EXPECT_TRUE(Programmeinstellungen.KPstattNamen);
    EXPECT_EQ(Programmeinstellungen.NetzDatei, "NONAME.EES");
    EXPECT_EQ(Programmeinstellungen.Netzverzeichnis, (dir / "appdata" / "QZVWIN").string());
    EXPECT_EQ(GlobalDaten.AssistentDateneingabe, 0);
}

TEST_F(Einstellungen, ABatchRunDoesNotReadThem)
{
    const fs::path steuer =
        dir.write("n/QZVBatch.ini", "[QZVWIN Steuerung]\r\nBatchmodus=1\r\n");
    ASSERT_TRUE(Starten("[Netzplan]\r\nSchriftgroesse=3\r\n", {steuer.string()}));
    EXPECT_EQ(GlobalDaten.BatchModus, 2);
    EXPECT_EQ(Planeinstellungen.Schriftgroesse, 1);
}

} // namespace
