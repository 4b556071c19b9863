// The general options dialog: the range rules of its number fields, the
// working folder (a separator added; a folder that cannot be written kept
// out with message 67), the standards that a cancel does not undo, and
// every option that the settings file holds through OK, the file (read by
// Python's configparser) and a new start.
#include "qzv32/shell/OptDlgAlg.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/MathLib.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Einstellungen.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class OptDlgAlg : public ::testing::Test {
protected:
    void SetUp() override { Zuruecksetzen(); }
    void TearDown() override
    {
        Zuruecksetzen();
        TOptDlgAlg::Benutzer = nullptr;
    }
    static void Zuruecksetzen()
    {
        GlobalDaten = {};
        Optionen = {};
        PowerOptionen = {};
        Planeinstellungen = {};
        Programmeinstellungen = {};
        SignifikanteStellen = 4;
        forms::ResetBoxes();
    }
    // Shows the dialog, lets `benutzen` work it and presses OK.
    void Ok(const std::function<void(TOptDlgAlg&)>& benutzen)
    {
        TOptDlgAlg::Benutzer = [&](TOptDlgAlg& d) {
            benutzen(d);
            d.ModalResult = 1;
        };
        TOptDlgAlg dialog;
        EXPECT_EQ(dialog.ShowModal(), 1);
    }
    zlxtest::ScratchDir dir;
};

TEST_F(OptDlgAlg, NumberFieldsKeepToTheirRanges)
{
    const struct {
        const char *sym, *len, *sig;
        long double symbol;
        int32_t zeichen, stellen;
    } faelle[] = {
        {"0.4", "0", "8", 1.0L, 5, 4},   {"5", "16", "1", 5.0L, 5, 4}, {"0.5", "15", "2", 0.5L, 15, 2},
        {"abc", "7.6", "6.5", 1.0L, 8, 7}, {"2,5", "1", "7", 2.5L, 1, 7}, {"5.01", "-3", "x", 1.0L, 5, 4},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sym);
        Ok([&](TOptDlgAlg& d) {
            d.ASym.Text = f.sym;
            d.ENlen.Text = f.len;
            d.ESig.Text = f.sig;
        });
        EXPECT_DOUBLE_EQ(double(Planeinstellungen.Symbolgroesse), double(f.symbol));
        EXPECT_EQ(Planeinstellungen.AnzahlDerZeichen, f.zeichen);
        EXPECT_EQ(int(SignifikanteStellen), f.stellen);
    }
}

TEST_F(OptDlgAlg, TheWorkingFolderMustBeOneTheSavesCanWriteTo)
{
    Optionen.Arbeitsverzeichnis = dir.path() / "alt/";
    fs::create_directories(dir / "neu");
    Ok([&](TOptDlgAlg& d) {
        EXPECT_EQ(d.ADVZ.Text, (dir.path() / "alt/").string());
        d.ADVZ.Text = (dir / "neu").string();
    });
    EXPECT_EQ(Optionen.Arbeitsverzeichnis, dir.path() / "neu/");
    EXPECT_TRUE(forms::ShownBoxes().empty());
    // An unchanged folder is not checked again.
    Optionen.Arbeitsverzeichnis = dir.path() / "weg/";
    Ok([](TOptDlgAlg&) {});
    EXPECT_TRUE(forms::ShownBoxes().empty());
    Optionen.Arbeitsverzeichnis = dir.path() / "neu/";

    // A folder that does not exist, or a file: message 67, the old folder.
    for (const fs::path& falsch : {dir / "fehlt", dir.write("datei", "")}) {
        forms::ResetBoxes();
        Ok([&](TOptDlgAlg& d) { d.ADVZ.Text = falsch.string(); });
        EXPECT_EQ(Optionen.Arbeitsverzeichnis, dir.path() / "neu/");
        ASSERT_EQ(forms::ShownBoxes().size(), 1u);
        EXPECT_NE(forms::ShownBoxes()[0].text.find("Verzeichnis f\xFCr ini-Datei existiert nicht"), std::string::npos);
    }
}

TEST_F(OptDlgAlg, StandardsStayWhenTheDialogIsCancelled)
{
    const TOptionen standard = Optionen;
    const TPowerOptionen powerStandard = PowerOptionen;
    Optionen.SpannungsebenenFarbe[2] = 0x123456;
    Optionen.SonderFarbeLeitungen[3] = 0x654321;
    Optionen.SpannungsebeneKV[3] = 99;
    Optionen.Rasterfarbe = 0x777777;
    PowerOptionen.ErgebnisGrenzeU[2] = 0.5L;
    Planeinstellungen.Schriftgroesse = 7;
    Planeinstellungen.RahmenumSchrift = true;
    TOptDlgAlg::Benutzer = [](TOptDlgAlg& d) {
        d.BtnStdsClick();
        EXPECT_EQ(d.RGSchGr.ItemIndex, 2); // filled again at once
        d.ModalResult = 2;
    };
    TOptDlgAlg dialog;
    EXPECT_EQ(dialog.ShowModal(), 2);
    EXPECT_EQ(Optionen.SpannungsebeneKV, standard.SpannungsebeneKV);
    EXPECT_EQ(PowerOptionen.ErgebnisGrenzeU, powerStandard.ErgebnisGrenzeU);
    EXPECT_NE(Optionen.SpannungsebenenFarbe[2], 0x123456);
    EXPECT_NE(Optionen.SonderFarbeLeitungen[3], 0x654321);
    EXPECT_EQ(Optionen.Rasterfarbe, 0x777777); // the grid's colour is no standard
    EXPECT_EQ(Planeinstellungen.Schriftgroesse, 2);
    EXPECT_FALSE(Planeinstellungen.RahmenumSchrift);
    EXPECT_EQ(Planeinstellungen.BeschriftungAmKnoten, 0);
    EXPECT_EQ(Planeinstellungen.DarstellungDerKnoten, 3);
}

TEST_F(OptDlgAlg, EveryOptionGoesThroughTheSettingsFile)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    fs::create_directories(dir / "arbeit");
    Optionen.IniDatei = dir / "QZVWin32.INI";
    Ok([&](TOptDlgAlg& d) {
        d.ADVZ.Text = (dir / "arbeit").string();
        d.CheckArbV.SetChecked(false);
        d.Editor.ItemIndex = 1;
        d.ExtE.Text = "/usr/bin/gedit";
        d.ASym.Text = "2.5";
        d.Raster.SetChecked(false);
        d.ENlen.Text = "9";
        d.ESig.Text = "6";
        d.CheckAutonamen.SetChecked(true);
        d.RGAnPunkte.ItemIndex = 0;
        d.RGSchGr.ItemIndex = 6;
        d.CBSchRahmen.SetChecked(true);
        d.RGKTN.ItemIndex = 2;
        d.RGBeschStd.ItemIndex = 4;
        d.CBKlick.SetChecked(true);
        d.CBKup.SetChecked(true);
        d.CheckBoxisoKP.SetChecked(true);
        d.CBQZVinDeutsch.SetChecked(false);
        d.CBWarnungIso.SetChecked(true);
        d.CBA.SetChecked(true);
        d.CBM.SetChecked(true);
        d.KennzRadioGroup.ItemIndex = 3;
        d.CBId.SetChecked(true);
    });
    ASSERT_TRUE(IniFileSchreiben());
    const std::string skript =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None,strict=False)\n"
        "c.optionxform=str\n"
        "c.read(sys.argv[1],encoding='cp1252')\n"
        "print(c['Verzeichnisse']['Arbeitsverzeichnis nutzen'])\n"
        "print(c['Spezial']['Id aus Bib'])\n"
        "print(c['Netzplan']['RahmenumSchrift'])\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", skript, Optionen.IniDatei.string()}, out), 0) << out;
    EXPECT_EQ(out, "0\n1\n1\n");

    // A new start reads the options the file holds, and the dialog shows
    // them (the significant digits, the protocol switches, the coupler
    // switches and the special commands are kept for the run only; the
    // library current is written, never read).
    const TOptDlgAlg vorher = [] {
        TOptDlgAlg d;
        d.FormShow();
        return d;
    }();
    const fs::path datei = Optionen.IniDatei;
    Zuruecksetzen();
    os::IniFile ini;
    ASSERT_TRUE(ini.Load(datei));
    EinstellungenLesen(ini, dir.path());
    IniFileLesen(ini, dir.path());
    TOptDlgAlg nachher;
    nachher.FormShow();
    for (const auto& [a, b] : {std::pair{&vorher.ADVZ, &nachher.ADVZ}, {&vorher.ExtE, &nachher.ExtE},
                               {&vorher.ASym, &nachher.ASym}, {&vorher.ENlen, &nachher.ENlen}})
        EXPECT_EQ(a->Text, b->Text);
    for (const auto& [a, b] :
         {std::pair{&vorher.CheckArbV, &nachher.CheckArbV}, {&vorher.Raster, &nachher.Raster},
          {&vorher.CheckAutonamen, &nachher.CheckAutonamen}, {&vorher.CBSchRahmen, &nachher.CBSchRahmen},
          {&vorher.CBKlick, &nachher.CBKlick}, {&vorher.CheckBoxisoKP, &nachher.CheckBoxisoKP},
          {&vorher.CBWarnungIso, &nachher.CBWarnungIso}})
        EXPECT_EQ(a->Checked(), b->Checked()) << a->Caption;
    for (const auto& [a, b] : {std::pair{&vorher.Editor, &nachher.Editor}, {&vorher.RGAnPunkte, &nachher.RGAnPunkte},
                               {&vorher.RGSchGr, &nachher.RGSchGr}, {&vorher.RGKTN, &nachher.RGKTN},
                               {&vorher.RGBeschStd, &nachher.RGBeschStd},
                               {&vorher.KennzRadioGroup, &nachher.KennzRadioGroup}})
        EXPECT_EQ(a->ItemIndex, b->ItemIndex) << a->Caption;
}

} // namespace
