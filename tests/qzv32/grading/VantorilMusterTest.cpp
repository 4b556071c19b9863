// Grading patterns: recognition from the strand's lines and fictive boxes,
// the pattern picture, and the pattern library file: creating and checking
// it, saving, listing, loading and deleting named patterns.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using zlxtest::ScratchDir;

const std::string kKopf = "Typ=Info,Kennung=QZV32_TextFileFormat,\"DatumVersion=QZVWIN: "
                          "25.07.2011\",TextFileVersion=Staffelmusterdatei\r\n";

class Muster : public ::testing::Test {
protected:
    void SetUp() override
    {
        Optionen = {};
        GlobalDaten = {};
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
        GlobalDaten.ProtokollAktiv = 1;
        GlobalDaten.ProtokollDatei = dir.write("protokoll.txt", "").string();
        Optionen.ProgrammVerzeichnis = dir.path();
    }
    void TearDown() override
    {
        Optionen = {};
        GlobalDaten = {};
    }
    static std::vector<std::string> Boxen()
    {
        std::vector<std::string> texte;
        for (const forms::ShownBox& b : forms::ShownBoxes())
            texte.push_back(b.text);
        return texte;
    }
    std::filesystem::path Bibliothek(std::string_view inhalt)
    {
        Optionen.StaffelmusterDatei = dir.write("StaffMus.SMU", inhalt);
        return Optionen.StaffelmusterDatei;
    }
    ScratchDir dir;
};

// Lines present (status) and fictive boxes ticked give the pattern.
TEST_F(Muster, RecognisesThePatternOfTheStrand)
{
    struct Fall {
        const char* linien; // lines 1..4 present: '1'
        const char* fiktiv; // boxes 1..3 ticked: '1'
        int muster;
    };
    const Fall faelle[] = {
        {"1000", "011", 9}, {"1110", "000", 1}, {"1111", "000", 2}, {"1111", "001", 3},
        {"1110", "001", 4}, {"1110", "011", 5}, {"1110", "010", 6}, {"1111", "010", 6},
        {"1100", "000", 7}, {"1100", "010", 8}, {"1100", "001", 7}, {"1111", "011", 0},
        {"1110", "100", 0}, {"1101", "000", 0}, {"0110", "000", 0}, {"0000", "000", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.linien) + "/" + f.fiktiv);
        TVantoril_Dialog d;
        d.Standards(false);
        for (int n = 1; n <= 4; ++n)
            Leitung(n).Status = f.linien[n - 1] == '1' ? 2 : 0;
        for (int n = 1; n <= 3; ++n)
            d.Ltg[size_t(n)].Fiktiv.SetChecked(f.fiktiv[n - 1] == '1');
        Ltg1.BerechnenA = Ltg1.BerechnenB = true;
        d.Btn_Staffelmuster_setzen.Enabled = true;
        forms::ResetBoxes();
        d.BTN_Staffelmuster_ErkennenClick();
        EXPECT_EQ(Strang.Musterindex, f.muster);
        EXPECT_EQ(Ltg1.BerechnenA, f.muster == 9) << "line 1's flags are cleared unless alone";
        EXPECT_FALSE(d.Btn_Staffelmuster_setzen.Enabled);
        EXPECT_EQ(d.LMetaname.Caption, "kein Bild gefunden !");
        if (f.muster == 0)
            EXPECT_EQ(Boxen(), std::vector<std::string>{
                                   "Vantoril hat kein Muster erkannt, bitte freie Rechnevorschrift nutzen"});
        else
            EXPECT_TRUE(Boxen().empty());
    }
}

TEST_F(Muster, RecognitionSetsRuleTimesAndInstallationChoice)
{
    TVantoril_Dialog d;
    d.Standards(true);
    for (int n = 1; n <= 3; ++n)
        Leitung(n).Status = 2;
    d.Ltg[2].WEA.Text = "0.5";
    d.RGMitWea.ItemIndex = 0;
    d.BTN_Staffelmuster_ErkennenClick();
    EXPECT_EQ(Strang.Musterindex, 1);
    EXPECT_FLOAT_EQ(Ltg2.WEA, 0.5f);
    EXPECT_EQ(d.RGMitWea.ItemIndex, 1);
    // Pattern 1 grades zone 3 of relay 3A and 1B with the time of zone 2.
    EXPECT_EQ(d.RelaisFeld[2].Zeit[2].Text, "0.70");
    EXPECT_EQ(d.RelaisFeld[0].Zeit[2].Text, "1.20");
    EXPECT_EQ(d.RGRit5DSRA.ItemIndex, Ltg1.RelaisA.RiT5);

    for (const char* wea : {"1.0", "0", "x"}) {
        for (int n = 1; n <= 3; ++n)
            d.Ltg[size_t(n)].WEA.Text = wea;
        d.RGMitWea.ItemIndex = 1;
        d.BTN_Staffelmuster_ErkennenClick();
        EXPECT_EQ(d.RGMitWea.ItemIndex, 0) << wea;
    }
}

TEST_F(Muster, ThePictureIsLookedForInTheProgramFolder)
{
    TVantoril_Dialog d;
    d.MusterBildLaden(5);
    EXPECT_FALSE(d.Bild.Visible);
    EXPECT_EQ(d.LMetaname.Caption, "kein Bild gefunden !");
    const auto svg = dir.write("Muster_05.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    d.MusterBildLaden(5);
    EXPECT_TRUE(d.Bild.Visible);
    EXPECT_EQ(d.Bild.Datei, svg);
    EXPECT_EQ(d.LMetaname.Caption, svg.string());
    EXPECT_EQ(d.MusterBildDatei, svg.string());
    // A library pattern has the picture of its name.
    const auto png = dir.write("Netz Nord.png", "\x89PNG");
    d.MuName.Text = "Netz Nord";
    d.MusterBildLaden(12);
    EXPECT_EQ(d.Bild.Datei, png);
    d.MusterBildLaden(3);
    EXPECT_FALSE(d.Bild.Visible);
}

TEST_F(Muster, ANewLibraryHoldsTheHeaderOnly)
{
    TVantoril_Dialog d;
    EXPECT_EQ(d.LabelSTAMU.Caption, "keine Staffelmuster-Datei");
    // The reset of the dialog checks the library and makes a new one.
    Optionen.StaffelmusterDatei = dir / "neu.SMU";
    forms::ResetBoxes();
    d.BTN_StandardsClick();
    EXPECT_EQ(ScratchDir::read(dir / "neu.SMU"), kKopf);
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Staffelmuster-Datei wurde neu initialisiert!:"
                                                + (dir / "neu.SMU").string()});
    EXPECT_EQ(d.LabelSTAMU.Caption, (dir / "neu.SMU").string());
    EXPECT_TRUE(d.ComboBoxMuster.Items.empty());

    // A folder that does not exist: message 66 and no library.
    Optionen.StaffelmusterDatei = dir / "fehlt" / "x.SMU";
    forms::ResetBoxes();
    d.MusterDateiTest();
    ASSERT_EQ(Boxen().size(), 1u);
    EXPECT_NE(Boxen()[0].find("Eventuell fehlen Schreibrechte"), std::string::npos);
    EXPECT_NE(Boxen()[0].find("Exception in TStaffeldialog_01.MusterDateiTest"), std::string::npos);
    EXPECT_EQ(d.LabelSTAMU.Caption, "keine Staffelmuster-Datei");

    // Choosing a library by the file dialog makes the new file.
    forms::QueueOpenDialogAnswer(dir / "gewaehlt");
    d.Musterdateiffnen1Click();
    EXPECT_EQ(Optionen.StaffelmusterDatei, dir / "gewaehlt.smu");
    EXPECT_EQ(ScratchDir::read(dir / "gewaehlt.smu"), kKopf);
    forms::QueueOpenDialogAnswer({});
    d.Musterdateiffnen1Click();
    EXPECT_EQ(Optionen.StaffelmusterDatei, dir / "gewaehlt.smu");
}

TEST_F(Muster, AWrongHeaderWarnsAndStillLists)
{
    Bibliothek("Typ=Info,Kennung=QZV32_TextFileFormat\r\nTyp=STM,Name=eins\r\nTyp=XYZ,Name=nein\r\n"
               "Typ=STM,\"Name=zwei drei\"");
    TVantoril_Dialog d;
    forms::ResetBoxes();
    d.MusterDateiTest();
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Confirmation);
    EXPECT_EQ(forms::ShownBoxes()[0].text,
              "Kein aktuelles QZVwin-Textfileformat in : " + Optionen.StaffelmusterDatei.string());
    EXPECT_EQ(d.ComboBoxMuster.Items, (std::vector<std::string>{"eins", "zwei drei"}));
    EXPECT_EQ(d.ComboBoxMuster.Text, "eins");
}

TEST_F(Muster, SavingRefusesDuplicateAndShortNames)
{
    Bibliothek(kKopf + "Typ=STM,Name=ABC\r\nTyp=STM,Name=\xE4rger\r\n");
    TVantoril_Dialog d;
    struct Fall {
        const char* name;
        const char* box;
    };
    const Fall faelle[] = {{"abc", "Mustername ex schon !!"},
                           {"\xC4RGER", "Mustername ex schon !!"},
                           {"ab", "Name zu kurz !"},
                           {"", "Name zu kurz !"}};
    const std::string vorher = ScratchDir::read(Optionen.StaffelmusterDatei);
    for (const Fall& f : faelle) {
        forms::ResetBoxes();
        d.MuName.Text = f.name;
        d.BTN_MusterSpeichernClick();
        EXPECT_EQ(Boxen(), std::vector<std::string>{f.box}) << f.name;
        EXPECT_EQ(ScratchDir::read(Optionen.StaffelmusterDatei), vorher);
    }
    Optionen.StaffelmusterDatei = dir / "fehlt.SMU";
    forms::ResetBoxes();
    d.BTN_MusterSpeichernClick();
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Musterdatei ex. nicht!"});
}

// Saved patterns are read back by Python's csv reader (quotes doubled
// inside quoted items), and loaded back into the rule page.
TEST_F(Muster, SavedPatternsReadBackAndLoad)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto datei = Bibliothek(std::string(kKopf).substr(0, kKopf.size() - 2)); // no line end
    TVantoril_Dialog d;
    d.Standards(false);
    d.RechenvorschriftAnzeigen(StandardRechenvorschrift[3], true);
    d.Faktor[0].Text = "0.85";
    d.Faktor[27].Text = "";
    const char* namen[] = {"Netz S\374d", "Komma, \"Zitat\"", "abc"};
    for (const char* name : namen) {
        d.MuName.Text = name;
        forms::QueueAnswer(forms::Res::Yes);
        d.BTN_MusterSpeichernClick();
        EXPECT_EQ(d.MuName.Text, "");
    }
    d.MuName.Text = "nein";
    forms::QueueAnswer(forms::Res::No);
    d.BTN_MusterSpeichernClick();
    EXPECT_EQ(d.MuName.Text, "nein");
    EXPECT_EQ(d.ComboBoxMuster.Items, (std::vector<std::string>(std::begin(namen), std::end(namen))));

    std::string aus;
    ASSERT_EQ(zlxtest::RunCapture(
                  {zlxtest::kPython, "-c",
                   "import csv,sys\n"
                   "rows=list(csv.reader(open(sys.argv[1],encoding='cp1252',newline='')))\n"
                   "assert rows[0][0]=='Typ=Info' and len(rows[0])==4, rows[0]\n"
                   "for r in rows[1:]:\n"
                   "  d=dict(i.split('=',1) for i in r)\n"
                   "  assert len(r)==36 and list(d)[0]=='Typ', r\n"
                   "  print(d['Name'].encode('utf-8').hex(), d['BerR1A'], d['F1A11'], d['F3B33'] or '-')\n",
                   datei.string()},
                  aus),
              0)
        << aus;
    std::istringstream zeilen(aus);
    for (const char* name : namen) {
        std::string hex, flag, f1, f2;
        zeilen >> hex >> flag >> f1 >> f2;
        std::string utf8;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            utf8 += char(std::stoi(hex.substr(i, 2), nullptr, 16));
        const std::string erwartet = std::string(name) == "Netz S\xFC" "d" ? "Netz S\xC3\xBC" "d" : name;
        EXPECT_EQ(utf8, erwartet);
        EXPECT_EQ(flag, StandardRechenvorschrift[3].BerR1A ? "1" : "0");
        EXPECT_EQ(f1, "0.85");
        EXPECT_EQ(f2, "-");
    }

    // Loading the quoted name: flags and factors back, an empty factor "0.00".
    TVantoril_Dialog neu;
    neu.Standards(false);
    neu.MusterDateiTest();
    neu.ComboBoxMuster.ItemIndex = 1;
    neu.ComboBoxMuster.Text = namen[1];
    forms::ResetBoxes();
    neu.BTN_MusterLadenClick();
    EXPECT_EQ(Boxen(), std::vector<std::string>{std::string("Staffelmuster geladen ! : ") + namen[1]});
    EXPECT_EQ(neu.MuName.Text, namen[1]);
    EXPECT_EQ(Strang.MusterName, datei.string() + "-->" + namen[1]);
    EXPECT_EQ(neu.RGStaffelmuster.ItemIndex, 0);
    EXPECT_EQ(neu.Faktor[0].Text, "0.85");
    EXPECT_EQ(neu.Faktor[27].Text, "0.00");
    TRechenvorschrift regel = StandardRechenvorschrift[3];
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(neu.BerR[size_t(r)].Checked(), regel.Berechnen(r)) << r;
}

TEST_F(Muster, LoadingTakesTheFirstExactNameAndDefaultsMissingKeys)
{
    Bibliothek(kKopf + "Typ=STM,Name=Muster1,BerR1A=1,BerR3B=1,F1A11=0.5,F2A22=\r\n"
               "Typ=STM,Name=Muster1,F1A11=0.9\r\nTyp=STM,Name=muster1,F1A11=0.1\r\n");
    TVantoril_Dialog d;
    d.Standards(false);
    d.BerR[5].SetChecked(true);
    d.ComboBoxMuster.Items = {"Muster1"};
    d.ComboBoxMuster.ItemIndex = 0;
    d.ComboBoxMuster.Text = "Muster1";
    d.BTN_MusterLadenClick();
    EXPECT_EQ(d.Faktor[0].Text, "0.5");
    EXPECT_EQ(d.Faktor[8].Text, "0.00"); // F2A22 empty
    EXPECT_TRUE(d.BerR[0].Checked());
    EXPECT_TRUE(d.BerR[5].Checked());
    EXPECT_FALSE(d.BerR[1].Checked());
    // The panels follow the boxes whose state changed.
    EXPECT_TRUE(d.RelaisFeld[0].Panel.Visible);
    EXPECT_FALSE(d.RelaisFeld[1].Panel.Visible);
    EXPECT_TRUE(d.RelaisFeld[5].Panel.Visible);

    // Nothing chosen: only the rule goes back to pattern 0.
    Strang.Rechenvorschrift.F1A11 = 7;
    d.ComboBoxMuster.ItemIndex = -1;
    d.Faktor[0].Text = "0.3";
    forms::ResetBoxes();
    d.BTN_MusterLadenClick();
    EXPECT_FLOAT_EQ(Strang.Rechenvorschrift.F1A11, StandardRechenvorschrift[0].F1A11);
    EXPECT_EQ(d.Faktor[0].Text, "0.3");
    EXPECT_TRUE(Boxen().empty());
}

TEST_F(Muster, DeletingRemovesEveryRecordOfTheNameThroughABackup)
{
    const std::string inhalt = kKopf + "Typ=STM,Name=abc,F1A11=1\r\nTyp=Notiz,Name=abc\r\n"
                                       "Typ=STM,Name=xyz\r\nTyp=STM,Name=abc,F1A11=2\r\n"
                                       "Typ=STM,Name=ABC\r\n";
    const auto datei = Bibliothek(inhalt);
    dir.write("StaffMus.bak", "alt");
    TVantoril_Dialog d;
    d.ComboBoxMuster.Text = "abc";
    forms::QueueAnswer(forms::Res::No);
    d.BTN_MusterLoeschenClick();
    EXPECT_EQ(ScratchDir::read(datei), inhalt);

    forms::ResetBoxes();
    forms::QueueAnswer(forms::Res::Yes);
    d.BTN_MusterLoeschenClick();
    EXPECT_EQ(Boxen().front(), "L\xF6schen von: abc");
    EXPECT_EQ(ScratchDir::read(datei),
              kKopf + "Typ=Notiz,Name=abc\r\nTyp=STM,Name=xyz\r\nTyp=STM,Name=ABC\r\n");
    EXPECT_EQ(ScratchDir::read(dir / "StaffMus.bak"), inhalt);
    EXPECT_EQ(d.ComboBoxMuster.Items, (std::vector<std::string>{"xyz", "ABC"}));
    const std::string protokoll = ScratchDir::read(dir / "protokoll.txt");
    EXPECT_NE(protokoll.find("altes Backup ex. und wird gel\xF6scht: "), std::string::npos);
    EXPECT_NE(protokoll.find(" gel\xF6scht"), std::string::npos);

    Optionen.StaffelmusterDatei = dir / "fehlt.SMU";
    forms::ResetBoxes();
    d.BTN_MusterLoeschenClick();
    EXPECT_EQ(Boxen(), std::vector<std::string>{"Musterdatei ex. nicht!"});
}

} // namespace
