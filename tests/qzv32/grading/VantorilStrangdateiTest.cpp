// The strand file: written records, what each key falls back to on
// reading, indices out of range, awkward texts through a save and a load,
// and the two menu commands with their file dialogs.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

using qzvtest::CrLfZeilen;
using zlxtest::ScratchDir;

constexpr double kJetzt = 46000.5417;

class Strangdatei : public ::testing::Test {
protected:
    void SetUp() override
    {
        Optionen = {};
        GlobalDaten = {};
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
        GlobalDaten.ProtokollAktiv = 1;
        GlobalDaten.ProtokollDatei = dir.write("protokoll.txt", "").string();
    }
    void TearDown() override
    {
        Optionen = {};
        GlobalDaten = {};
    }
    std::string Protokoll() const
    {
        return std::filesystem::exists(dir / "protokoll.txt") ? ScratchDir::read(dir / "protokoll.txt")
                                                               : std::string();
    }
    // The reset dialog with `text` read into it.
    void Lesen(TVantoril_Dialog& d, std::string_view text)
    {
        d.Standards(false);
        d.StrangDateiLesen(text);
    }
    ScratchDir dir;
};

// Three lines of 3+j4 ohm with awkward texts.
void Beispielstrang(TVantoril_Dialog& d)
{
    for (int n = 1; n <= 3; ++n) {
        TStaffelLeitung& l = Leitung(n);
        l.Status = 2;
        l.KPA = "K" + std::to_string(n);
        l.KPB = "K" + std::to_string(n + 1);
        l.NameLTG = l.AUS = "L" + std::to_string(n);
        l.RL = 3;
        l.XL = 4;
        l.RBib = 0.3f;
        l.XBib = 0.4f;
        l.linkm = 10;
        l.Anz = 1;
    }
    Ltg2.WEA = 0.5f;
    Ltg3.Status = 4;
    d.Ltg[3].Fiktiv.SetChecked(true);
    Ltg1.NameBib = "AL-150 Stahl";
    Ltg1.RelaisA.MitRL = true;
    Ltg1.RelaisA.RLi = 2.5L;
    Ltg1.RelaisA.IWandlerIndex = 3;
    Ltg1.RelaisA.FreierWandler = " 600\\5 ";
    Ltg2.RelaisB.T4 = 1.25L;
    Ltg2.RelaisB.RiT5 = 1;
    Strang.Bearbeiter = "Netzplanung \"Nord\", M\xFCller";
    Strang.MusterName = "M 01";
    Strang.Musterindex = 1;
    Strang.IeinA = 12.345f;
    InfoText[0] = "Bemerkung mit Komma, und \"Anf\xFChrung\"";
    InfoText[1] = "";
    InfoText[2] = " Leerzeichen an beiden Enden ";
    d.RechenvorschriftAnzeigen(Strang.Rechenvorschrift, true);
    d.BerR[1].SetChecked(true);
    d.BerR[2].SetChecked(false);
    d.Faktor[0].Text = "0.95";
}

TEST_F(Strangdatei, WritesTheRecordsInTheirOrder)
{
    TVantoril_Dialog d;
    Beispielstrang(d);
    const auto z = CrLfZeilen(d.StrangDateiSchreiben(kJetzt));
    ASSERT_EQ(z.size(), 20u); // Info0-8, L1Aus-L4Aus, Erdung, STMA, STMB, LTG1-3, REL
    EXPECT_EQ(z[0], "Typ=Info0,SchutzVersion=2005000,Datum=46000,Zeit=0.5417,"
                    "\"Bearbeiter=Netzplanung \"\"Nord\"\", M\xFCller\"");
    EXPECT_EQ(z[1], "Typ=Info1,\"Text=Bemerkung mit Komma, und \"\"Anf\xFChrung\"\"\"");
    EXPECT_EQ(z[2], "Typ=Info2,Text=");
    EXPECT_EQ(z[9], "Typ=L1Aus,AUS=L1");
    EXPECT_EQ(z[12], "Typ=L4Aus,AUS=");
    EXPECT_EQ(z[13], "Typ=Erdung,IeinA=12.345,Wandler=0");
    EXPECT_EQ(z[14].substr(0, 62), "Typ=STMA,\"Name=M 01\",Musterindex=1,BerR1A=1,F1A11=0.95,F1A21=0");
    EXPECT_NE(z[14].find(",BerR2A=1,F2A11="), std::string::npos);
    EXPECT_EQ(z[15].substr(0, 25), "Typ=STMB,BerR1B=1,F1B11=0");
    EXPECT_EQ(z[16], "Typ=LTG1,KPA=K1,KPB=K2,NameLTG=L1,\"NameBib=AL-150 Stahl\",RL=3.0,XL=4.0,"
                     "RBib=0.3,XBib=0.4,linkm=10.0,Anz=1,RAMitRL=1,RARLi=2.50,RAT1=0.10,RAT2=0.70,"
                     "RAT3=1.20,RAT4=1.70,RAT5=2.10,RARiT4=0,RARiT5=2,RBRLi=2.00,RBT1=0.10,"
                     "RBT2=0.70,RBT3=0.70,RBT4=1.70,RBT5=2.10,RBRiT4=0,RBRiT5=2");
    EXPECT_NE(z[17].find(",WEA=0.5,RARLi="), std::string::npos);
    EXPECT_NE(z[17].find(",RBT4=1.25,"), std::string::npos);
    EXPECT_NE(z[18].find(",Anz=1,FIKTIV=1,RARLi="), std::string::npos);
    EXPECT_EQ(z[19].substr(0, 60), "Typ=REL,RL1A=0,RL1B=0,RL2A=0,RL2B=0,RL3A=0,RL3B=0,WL1A=3,WL2");
    EXPECT_EQ(z[19].substr(z[19].size() - 15), "0,\"W1A= 600\\5 \""); // after SpW3B
}

TEST_F(Strangdatei, WriteReadWriteIsByteIdentical)
{
    std::string erste;
    {
        TVantoril_Dialog d;
        Beispielstrang(d);
        Ltg1.NameLTG = "L234567890123456X"; // 17 characters, kept whole in memory
        erste = d.StrangDateiSchreiben(kJetzt);
    }
    TVantoril_Dialog d;
    Lesen(d, erste);
    d.DateninDialog();
    EXPECT_EQ(Ltg1.NameLTG, "L234567890123456");
    EXPECT_EQ(Strang.Bearbeiter, "Netzplanung \"Nord\", M\xFCller");
    EXPECT_EQ(InfoText[0], "Bemerkung mit Komma, und \"Anf\xFChrung\"");
    EXPECT_EQ(InfoText[2], " Leerzeichen an beiden Enden ");
    EXPECT_EQ(Ltg1.RelaisA.FreierWandler, " 600\\5 ");
    EXPECT_EQ(Ltg3.Status, 4);
    EXPECT_TRUE(d.Ltg[3].Fiktiv.Checked());
    EXPECT_EQ(Ltg2.Status, 2);
    EXPECT_FLOAT_EQ(Ltg2.WEA, 0.5f);
    EXPECT_FLOAT_EQ(Strang.Datum, 46000.0f);
    EXPECT_NEAR(Strang.Zeit, 0.5417, 1e-6);
    EXPECT_EQ(Strang.SchutzVersion, 2005000);
    EXPECT_FALSE(d.EHinweis.Visible);
    EXPECT_FLOAT_EQ(Strang.Rechenvorschrift.F1A11, 0.95f);
    EXPECT_TRUE(Strang.Rechenvorschrift.BerR2A);
    // The second write holds the name as read back, else the same bytes.
    std::string zweite = d.StrangDateiSchreiben(kJetzt);
    const std::string lang = "NameLTG=L234567890123456X";
    std::string erwartet = erste;
    erwartet.replace(erwartet.find(lang), lang.size(), "NameLTG=L234567890123456");
    EXPECT_EQ(zweite, erwartet);
    TVantoril_Dialog dritte;
    Lesen(dritte, zweite);
    dritte.DateninDialog();
    EXPECT_EQ(dritte.StrangDateiSchreiben(kJetzt), zweite);
}

TEST_F(Strangdatei, KeysFallBackAsTheirTableSays)
{
    TVantoril_Dialog d;
    // Only Info0: the reset strand with the saved moment and editor.
    Lesen(d, "Typ=Info0,SchutzVersion=2005000,Datum=38500,Zeit=0.25,Bearbeiter=Ich\r\n");
    EXPECT_FLOAT_EQ(Strang.Datum, 38500.0f);
    EXPECT_FLOAT_EQ(Strang.Zeit, 0.25f);
    EXPECT_EQ(Strang.Bearbeiter, "Ich");
    EXPECT_EQ(Strang.SchutzVersion, 2005000);
    EXPECT_EQ(Ltg1.Status, 0);
    const std::string musterName = Strang.MusterName;
    EXPECT_NE(musterName, "???");

    // No version: 0 and the hint.
    Lesen(d, "Typ=Info0,Datum=38500\r\n");
    d.DateninDialog();
    EXPECT_EQ(Strang.SchutzVersion, 0);
    EXPECT_TRUE(d.EHinweis.Visible);

    // Types are exact, entry names are not; the first entry wins; an
    // unquoted value is cut at a blank.
    Lesen(d, "Typ=ltg1,KPA=Falsch\r\nTyp=LTG2,kpa=Rechts,KPA=Zweiter,NameLTG=Netz Linie,RL=1,5,XL=2\r\n");
    EXPECT_EQ(Ltg1.Status, 0);
    EXPECT_EQ(Ltg1.KPA, "");
    EXPECT_EQ(Ltg2.KPA, "Rechts");
    EXPECT_EQ(Ltg2.NameLTG, "Netz");
    EXPECT_EQ(Ltg2.AUS, "Netz");
    // Without the type data the line is its own type of 1 km.
    EXPECT_FLOAT_EQ(Ltg2.RL, 1.0f);
    EXPECT_FLOAT_EQ(Ltg2.RBib, 1.0f);
    EXPECT_FLOAT_EQ(Ltg2.XBib, 2.0f);
    EXPECT_FLOAT_EQ(Ltg2.linkm, 1.0f);
    EXPECT_EQ(Ltg2.Anz, 1);
    EXPECT_FLOAT_EQ(Ltg2.WEA, 1.0f);

    // Relay A reads "1x5" as 1.5 (the stop taken as point), relay B takes
    // a comma; a text that is no number keeps the reset value.
    Lesen(d, "Typ=LTG1,RL=-2,RBib=0.2,XBib=0.3,linkm=0,Anz=2,RARLi=1x5,RAT2=abc,\"RBRLi=1,5\",RBT2=1x5,"
             "WEA=1.0\r\nTyp=L1Aus,AUS=Anzeige\r\n");
    EXPECT_FLOAT_EQ(Ltg1.RBib, -2.0f);
    EXPECT_EQ(Ltg1.Anz, 1);
    EXPECT_DOUBLE_EQ(double(Ltg1.RelaisA.RLi), 1.5);
    EXPECT_DOUBLE_EQ(double(Ltg1.RelaisA.T2), 0.7);
    EXPECT_DOUBLE_EQ(double(Ltg1.RelaisB.RLi), 1.5);
    EXPECT_DOUBLE_EQ(double(Ltg1.RelaisB.T2), 0.7);
    EXPECT_EQ(Ltg1.AUS, "Anzeige");
    std::vector<std::string> e;
    ASSERT_TRUE(TVantoril_Dialog::StrangLeitungSchreiben(Ltg1, "LTG1", false, e));
    for (const std::string& eintrag : e)
        EXPECT_NE(eintrag.substr(0, 4), "WEA=") << "a position of 1 is never written";

    // Earth fault: transformer 1 is ignored; pattern index 15 is kept, a
    // free transformer text only with choice 3.
    Lesen(d, "Typ=Erdung,IeinA=2.5,Wandler=1\r\nTyp=STMA,Musterindex=15\r\n"
             "Typ=REL,WL2A=3,W2A=100\\1,WL3A=2,W3A=200\\1,SpW1A=x\r\n");
    EXPECT_FLOAT_EQ(Strang.IeinA, 2.5f);
    EXPECT_EQ(Strang.Wandler, 0);
    EXPECT_EQ(Strang.Musterindex, 15);
    EXPECT_EQ(Strang.MusterName, "???");
    EXPECT_EQ(Ltg2.RelaisA.FreierWandler, "100\\1");
    EXPECT_NE(Ltg3.RelaisA.FreierWandler, "200\\1");
    EXPECT_EQ(Ltg1.RelaisA.UWandlerIndex, Optionen.StandardSpannWandler);
    EXPECT_EQ(Protokoll().find("Warnung"), std::string::npos);
}

// Values that would index a fixed list are bounded with a protocol warning.
TEST_F(Strangdatei, IndicesOutOfRangeTakeTheirDefaults)
{
    GlobalDaten.BatchModus = 1;
    TVantoril_Dialog d;
    Lesen(d, "Typ=LTG1,RARiT4=7,RARiT5=7,RBRiT4=-1,RBRiT5=2\r\n"
             "Typ=LTG2,RARiT4=7,RARiT5=9\r\n"
             "Typ=STMA,Musterindex=-3\r\n"
             "Typ=REL,RL1A=9,RL2A=-1,WL1B=4,SpW3B=7\r\n");
    EXPECT_EQ(Ltg1.RelaisA.RiT4, 0);
    EXPECT_EQ(Ltg1.RelaisA.RiT5, 2);
    EXPECT_EQ(Ltg1.RelaisB.RiT4, 0);
    EXPECT_EQ(Ltg1.RelaisB.RiT5, 2);
    EXPECT_EQ(Ltg2.RelaisA.RiT4, 0);
    EXPECT_EQ(Ltg2.RelaisA.RiT5, 2);
    EXPECT_EQ(Strang.Musterindex, 0);
    EXPECT_EQ(Ltg1.RelaisA.RelaisTyp, Optionen.StandardRelais);
    EXPECT_EQ(Ltg2.RelaisA.RelaisTyp, -1);
    EXPECT_EQ(Ltg1.RelaisB.IWandlerIndex, Optionen.StandardStromWandler);
    EXPECT_EQ(Ltg3.RelaisB.UWandlerIndex, Optionen.StandardSpannWandler);
    EXPECT_EQ(GlobalDaten.FehlerZaehler, 9);
    const std::string p = Protokoll();
    EXPECT_NE(p.find("RiT4 LTG1 A = 7"), std::string::npos);
    EXPECT_NE(p.find("Musterindex = -3"), std::string::npos);
    EXPECT_NE(p.find("SpW3B = 7"), std::string::npos);
}

TEST_F(Strangdatei, TheMenuCommandsSaveAndLoadThroughTheirDialogs)
{
    TVantoril_Dialog d;
    Beispielstrang(d);
    forms::QueueSaveDialogAnswer(dir / "strang");
    d.StaffelstrangspeichernClick();
    ASSERT_TRUE(std::filesystem::exists(dir / "strang.ssg"));
    const std::string gespeichert = ScratchDir::read(dir / "strang.ssg");

    forms::QueueOpenDialogAnswer(dir / "strang.ssg");
    d.Staffelstrangladen1Click();
    EXPECT_EQ(StrangDateiName, (dir / "strang.ssg").string());
    EXPECT_EQ(d.StatusPanel0, StrangDateiName);
    EXPECT_EQ(Ltg2.KPB, "K3");
    EXPECT_TRUE(Ltg2.BerechnenA);
    EXPECT_FALSE(Ltg3.BerechnenA);
    EXPECT_FALSE(d.BtnUebernehmen.Enabled);
    EXPECT_NE(Protokoll().find("Staffelstrangladen1Click (File_ok) File:"), std::string::npos);

    // Cancelling still resets the strand.
    forms::QueueOpenDialogAnswer({});
    d.Staffelstrangladen1Click();
    EXPECT_EQ(Ltg1.Status, 0);
    EXPECT_EQ(StrangDateiName, "?");

    // A file that cannot be written leaves the old one and says so.
    std::filesystem::create_directory(dir / "block.ssg");
    forms::QueueSaveDialogAnswer(dir / "block.ssg");
    d.StaffelstrangspeichernClick();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "block.ssg"));
    EXPECT_NE(Protokoll().find("Exeption in: StaffelStrangSpeichernClick"), std::string::npos);
    EXPECT_EQ(ScratchDir::read(dir / "strang.ssg"), gespeichert);
}

// A damaged file: open quotes, bare records without CR, values without
// a key; what the writer makes of it is a fixed point from the second round.
TEST_F(Strangdatei, ADamagedFileReadsToAStableStrand)
{
    GlobalDaten.BatchModus = 1;
    const std::string kaputt =
        "Typ=Info0,SchutzVersion=x,Datum=1e99\r\nTyp=STMA,Musterindex=-7,\"Name=M 01\r\n"
        "Typ=LTG1,KPA=12345678901234567890,RARiT4=7,RBRiT5=-2147483648,Anz=-1,RL=1,5\r\n"
        "Typ=REL,RL1A=99,WL1A=3,W1A=,SpW2B=4\nTyp=L9Aus,AUS=x\rTyp=Info9,Text\r\n";
    TVantoril_Dialog d;
    auto runde = [&](std::string_view text) {
        Lesen(d, text);
        d.DateninDialog();
        return d.StrangDateiSchreiben(kJetzt);
    };
    const std::string zweimal = runde(runde(kaputt));
    EXPECT_EQ(Ltg1.KPA, "1234567890123456");
    EXPECT_EQ(Ltg1.RelaisA.RiT4, 0);
    EXPECT_EQ(Ltg1.RelaisB.RiT5, 2);
    EXPECT_EQ(Strang.Musterindex, 0);
    EXPECT_EQ(runde(zweimal), zweimal);
}

// Plan lines are marked by whole names, without regard to case: "L1" is
// not part of "L10".
TEST_F(Strangdatei, LinesOfTheLoadedStrandAreMarkedByWholeNames)
{
    struct Fall {
        const char* aus;
        const char* name;
        bool teil;
    };
    const Fall faelle[] = {{"L10", "L1", false},       {"L1--L2", "L2", true}, {"L1--L2", "l1", true},
                           {"L1//L20", "L2", false},   {"LTG-07", "LTG-07", true},
                           {"\xC4ltere", "\xE4ltere", false}, {"", "", false}, {"--", "", false}};
    for (const Fall& f : faelle)
        EXPECT_EQ(NameImAnzeigenamen(f.aus, f.name), f.teil) << f.aus << " / " << f.name;

    TVantoril_Dialog d;
    auto plan = [](TListPlan& p, std::initializer_list<std::pair<uint8_t, const char*>> elemente) {
        for (const auto& [art, name] : elemente) {
            BMRecord rec;
            BMRecordVorbelegen(art, rec);
            rec.SetTyp(art);
            rec.SetName(name);
            p.AddBM(NeuesBetriebsmittel(rec));
        }
    };
    Ltg1.AUS = "L10";
    Ltg2.AUS = "L2//L3";
    TListPlan vier;
    plan(vier, {{Art::LTG, "L1"}, {Art::LTG, "L10"}, {Art::LTG, "l3"}, {Art::KTN, "L2"}});
    StrangImPlanMarkieren(vier);
    const int32_t erwartet[] = {0, 2, 2, 0};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(vier.GetBM(i)->StaffelMarke, erwartet[i]) << i;
    TListPlan drei;
    plan(drei, {{Art::LTG, "L10"}, {Art::LTG, "L2"}, {Art::LTG, "L3"}});
    StrangImPlanMarkieren(drei);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(drei.GetBM(i)->StaffelMarke, 0) << i;
}

} // namespace
