// The text network file: the information line, every kind written and read
// back (also through the binary file), the conditions under which items
// are written, generated node names, long lines, case rules, defaults with
// their warnings, and Python's csv module reading the lines we write.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <sstream>

#include <unistd.h>

namespace {

const std::string kInfo =
    "Typ=Info,Kennung=QZV32_TextFileFormat,\"DatumVersion=QZVWIN: 25.07.2011\",TextFileVersion=1";

class TextNetz : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Programmeinstellungen = {};
        GlobalDaten.ProtokollDatei = dir.write("Pro_test01", "").string();
        GlobalDaten.ProtokollAktiv = 1;
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
    }

    static TBetriebsmittel& Neu(TListPlan& p, uint8_t art, const std::string& name,
                                const std::string& ka, const std::string& kb = "")
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetName(name);
        rec.SetKA(ka);
        rec.SetKB(kb);
        rec.SetSKA(1);
        rec.SetSKB(1);
        const auto zei = int16_t(3 + p.Count());
        rec.SetZei1(zei);
        rec.SetZei2(zei);
        rec.SetSpa1(4);
        rec.SetSpa2(5);
        return *p.GetBM(p.AddBM(NeuesBetriebsmittel(rec)));
    }
    // A small network with every kind the file carries.
    static void AlleArten(TListPlan& p)
    {
        auto& ntz = Neu(p, Art::NTZ, "Netz", "A");
        ntz.Rec.SetF32(BM::Ntz::UnNTZ, 20);
        ntz.Rec.SetF32(BM::Ntz::Sk2NTZ, 500);
        ntz.Rec.SetU8(BM::Ntz::SPENTZ, 1);
        auto& a = Neu(p, Art::KTN, "SS A", "A");
        a.Rec.SetU8(BM::Ktn::KpTyp, 2);
        a.Rec.SetF32(BM::Ktn::USlack, 1.02f);
        auto& b = Neu(p, Art::KTN, "SS B", "B");
        b.Rec.SetF32(BM::Ktn::PLastKp, -5);
        b.Rec.SetF32(BM::Ktn::QLastKp, 0.000012f);
        Neu(p, Art::KTN, "SS C", "C");
        auto& t = Neu(p, Art::TRA, "T1", "A", "B");
        t.Rec.SetBib("T-630");
        t.Rec.SetF32(BM::Tra::UnKA, 20);
        t.Rec.SetF32(BM::Tra::UnKB, 0.4f);
        t.Rec.SetU8(BM::Tra::Erdung, 1);
        t.Rec.SetRi(1);
        auto& l = Neu(p, Art::LTG, "Kabel 1", "B", "C");
        l.Rec.SetBib("NAYY");
        l.Rec.SetF32(BM::Ltg::L, 0.25f);
        l.Rec.SetU8(BM::Ltg::Anzahl, 2);
        l.Rec.SetSKB(0);
        auto& d = Neu(p, Art::DTR, "D1", "A", "B");
        d.Rec.SetText(BM::Dtr::KpC, "C");
        d.Rec.SetU8(BM::Dtr::Erdung, 2);
        d.Rec.SetU8(BM::Dtr::Modell, 2);
        Neu(p, Art::DRO, "Dr", "B", "C");
        Neu(p, Art::VER, "V1", "C");
        auto& k = Neu(p, Art::KUP, "Q1", "B", "C");
        k.Rec.SetU8(BM::Kup::SPos, 2);
        auto& m = Neu(p, Art::DAM, "M1", "C");
        m.Rec.SetU8(BM::Dam::ZustandAM, 3);
        m.Rec.SetF32(BM::Dam::UausAM, 0.7f);
        m.Rec.SetU8(BM::Dam::Bestaetigen, 1);
        auto& g = Neu(p, Art::DSM, "G1", "C");
        g.Rec.SetU8(BM::Gen::Gen_geerdet, 1);
        g.Rec.SetF32(BM::Gen::XMEGen, 3.5f);
        Neu(p, Art::AUS, "Notiz", "");
    }
    std::string Schreiben(TListPlan& p, const std::string& name = "netz.txt")
    {
        const auto datei = dir / name;
        EXPECT_TRUE(p.TextNetzSchreiben(datei));
        return zlxtest::ScratchDir::read(datei);
    }
    bool Lesen(const std::string& text)
    {
        return plan.TextNetzLesen(dir.write("lesen.txt", text));
    }
    static std::vector<std::string> Zeilen(const std::string& text)
    {
        std::vector<std::string> z;
        std::istringstream in(text);
        for (std::string s; std::getline(in, s);)
            z.push_back(s.substr(0, s.size() - 1));
        return z;
    }

    zlxtest::ScratchDir dir;
    TListPlan plan;
};

TEST_F(TextNetz, WrittenLinesFollowTheKindOrderAndTheirConditions)
{
    TListPlan quelle;
    AlleArten(quelle);
    const auto z = Zeilen(Schreiben(quelle));
    ASSERT_EQ(z.size(), 13u);
    EXPECT_EQ(z[0], kInfo);
    EXPECT_EQ(z[1], "Typ=TRA,Name=T1,KA=A,KB=B,Bib=T-630,SKA=1,SKB=1,Zei1=7,Spa1=4,Zei2=7,Spa2=5,"
                    "Ri=1,UnKA/kV=20,UnKB/kV=0.4,ErdungUS=1");
    EXPECT_EQ(z[2].substr(0, 44), "Typ=DTR,Name=D1,KA=A,KB=B,KpC=C,SKA=1,SKB=1,");
    EXPECT_NE(z[2].find("ErdungOS=1,ErdungUS=1,Modell=2"), std::string::npos);
    EXPECT_EQ(z[3], "Typ=LTG,\"Name=Kabel 1\",KA=B,KB=C,Bib=NAYY,SKA=1,SKB=0,Zei1=8,Spa1=4,"
                    "Zei2=8,Spa2=5,L/km=0.25,Anzahl=2");
    EXPECT_EQ(z[5], "Typ=VER,Name=V1,Zei1=11,Spa1=4,Zei2=11,Spa2=5");
    EXPECT_EQ(z[7], "Typ=KTN,\"Name=SS A\",KA=A,Zei1=4,Spa1=4,Zei2=4,Spa2=5,KpTyp=Slack,"
                    "USlack=1.02");
    EXPECT_EQ(z[8], "Typ=KTN,\"Name=SS B\",KA=B,Zei1=5,Spa1=4,Zei2=5,Spa2=5,KpTyp=LastKp,"
                    "PLastKp=-5,QLastKp=0.000012");
    EXPECT_EQ(z[11].substr(0, 16), "Typ=GEN,Name=G1,");
    EXPECT_NE(z[11].find("Gen_geerdet=1,XMEGen=3.5"), std::string::npos);
    EXPECT_EQ(z[12].substr(0, 17), "Typ=NTZ,Name=Netz");
}

TEST_F(TextNetz, EveryKindReadsBackAlsoThroughTheBinaryFile)
{
    TListPlan quelle;
    AlleArten(quelle);
    quelle.PlanNormieren(true);
    const std::string erste = Schreiben(quelle);
    ASSERT_TRUE(Lesen(erste));
    EXPECT_EQ(plan.Count(), quelle.Count() - 1); // the note is not carried
    EXPECT_EQ(Schreiben(plan, "zweite.txt"), erste);
    std::stringstream ees;
    ASSERT_TRUE(plan.SchreibenEES(ees));
    TListPlan binaer;
    ASSERT_TRUE(binaer.LesenEES(ees));
    EXPECT_EQ(Schreiben(binaer, "dritte.txt"), erste);
    for (int32_t i = 0; i < plan.Count(); ++i) {
        if (plan.GetBM(i)->Rec.Name() == "G1") {
            EXPECT_EQ(plan.GetBM(i)->Rec.Typ(), Art::GEN);
        }
    }
}

TEST_F(TextNetz, PythonCsvReadsTheItemsWeWrite)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    TListPlan quelle;
    AlleArten(quelle);
    Schreiben(quelle);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c",
                                   "import csv,sys\n"
                                   "for row in csv.reader(open(sys.argv[1],encoding='cp1252')):\n"
                                   "  print('|'.join(row))\n",
                                   (dir / "netz.txt").string()},
                                  out),
              0);
    const auto z = Zeilen(out + "\n");
    ASSERT_GE(z.size(), 4u);
    EXPECT_EQ(out.substr(0, out.find('\n')),
              "Typ=Info|Kennung=QZV32_TextFileFormat|DatumVersion=QZVWIN: "
              "25.07.2011|TextFileVersion=1");
    EXPECT_NE(out.find("Typ=LTG|Name=Kabel 1|KA=B|"), std::string::npos);
}

TEST_F(TextNetz, NamesZerosAndIsolatedTerminals)
{
    TListPlan quelle;
    auto& ohne = Neu(quelle, Art::KTN, "X", "");
    ohne.Rec.SetF32(BM::Ktn::USlack, -3);
    Neu(quelle, Art::LTG, "L1", "", "");
    const auto z = Zeilen(Schreiben(quelle));
    EXPECT_EQ(z[1], "Typ=LTG,Name=L1,KA=Kp_Iso_1,KB=Kp_Iso_2,SKA=1,SKB=1,Zei1=4,Spa1=4,Zei2=4,"
                    "Spa2=5,L/km=1");
    EXPECT_EQ(z[2], "Typ=KTN,KA=Kp_Iso_3,Zei1=3,Spa1=4,Zei2=3,Spa2=5,KpTyp=LastKp");
    EXPECT_EQ(ohne.Rec.KA(), "Kp_Iso_3");
    ASSERT_TRUE(Lesen(Schreiben(quelle)));
    EXPECT_EQ(plan.GetBM(0)->Rec.KA(), "Kp_Iso_1");
    EXPECT_EQ(plan.GetBM(1)->Rec.Name(), "");
    EXPECT_EQ(plan.GetBM(1)->Rec.F32(BM::Ktn::USlack), 0);
}

TEST_F(TextNetz, ReaderRulesForCaseLengthDefaultsAndSwitches)
{
    std::string lang = "Typ=LTG,Name=L2,KA=A,KB=B,Zei1=2,Spa1=2,Zei2=2,Spa2=3,Bib=" +
                       std::string(195, 'x');
    lang += ",L/km=7";
    ASSERT_TRUE(Lesen(kInfo + "\r\n" + "Typ=KTN,KA=A,KpTyp=slack,Zei1=2,Spa1=2,Zei2=2,Spa2=2\r\n" +
                      "Typ=ktn,KA=Z\r\n" + "typ=LTG,name=L1,ka=A,kb=B,l/km=abc,anzahl=,SKA=0\r\n" +
                      lang + "\r\n"));
    ASSERT_EQ(plan.Count(), 3);
    EXPECT_EQ(plan.GetBM(0)->Rec.U8(BM::Ktn::KpTyp), 2);
    const auto& l1 = plan.GetBM(1)->Rec;
    EXPECT_EQ(l1.Name(), "L1");
    EXPECT_EQ(l1.F32(BM::Ltg::L), 1);
    EXPECT_EQ(l1.U8(BM::Ltg::Anzahl), 1);
    EXPECT_EQ(l1.SKA(), 0);
    EXPECT_EQ(l1.SKB(), 255);
    EXPECT_EQ(plan.GetBM(2)->Rec.F32(BM::Ltg::L), 1); // beyond the 255th character
    const std::string protokoll = zlxtest::ScratchDir::read(GlobalDaten.ProtokollDatei);
    EXPECT_NE(protokoll.find("Warnung Textnetz Zeile 4: L/km=abc nicht lesbar"),
              std::string::npos);
}

TEST_F(TextNetz, InformationLineAloneOrWrong)
{
    Neu(plan, Art::LTG, "L", "A", "B"); // row 3: normalised to row 2
    EXPECT_FALSE(Lesen(kInfo + "\r\n"));
    EXPECT_EQ(plan.Count(), 1);
    EXPECT_EQ(plan.GetBM(0)->Rec.Zei1(), 2);
    EXPECT_FALSE(Lesen("Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=2\r\nTyp=KTN,KA=A\r\n"));
    EXPECT_EQ(plan.Count(), 1);
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Confirmation);
    EXPECT_EQ(forms::ShownBoxes()[0].text,
              "Kein aktuelles QZV32-Textfileformat in : " + (dir / "lesen.txt").string());
    EXPECT_FALSE(plan.TextNetzLesen(dir / "fehlt.txt"));
}

TEST_F(TextNetz, ValueTooLargeForItsFieldAddsNothing)
{
    for (const char* zeile : {"Typ=LTG,KA=A,KB=B,Anzahl=300", "Typ=KTN,KA=A,Zei1=40000"}) {
        forms::ResetBoxes();
        EXPECT_FALSE(Lesen(kInfo + "\r\nTyp=KTN,KA=B\r\n" + zeile + "\r\n"));
        EXPECT_EQ(plan.Count(), 0);
        ASSERT_EQ(forms::ShownBoxes().size(), 1u);
        EXPECT_EQ(forms::ShownBoxes()[0].text.rfind("Textnetz Zeile 3: Wert zu gro\xDF", 0), 0u);
    }
}

// A last element line without its line end (a file copied or written only
// in part) is refused with its line: nothing is added.
TEST_F(TextNetz, ALineCutOffAddsNothing)
{
    for (const char* zeile : {"Typ=LTG,Name=L1,KA=A,KB=B,SKA=1,SKB=1,Zei1=", "Typ=KTN,KA=A,Zei1=4,Spa1=2"}) {
        forms::ResetBoxes();
        EXPECT_FALSE(Lesen(kInfo + "\r\nTyp=KTN,KA=B\r\n" + zeile));
        EXPECT_EQ(plan.Count(), 0);
        ASSERT_EQ(forms::ShownBoxes().size(), 1u);
        EXPECT_EQ(forms::ShownBoxes()[0].text.rfind("Textnetz Zeile 3: zu wenige Werte", 0), 0u);
    }
}

TEST_F(TextNetz, ReadOnlyTargetIsLeftAlone)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    const auto datei = dir.write("fest.txt", "alt");
    std::filesystem::permissions(datei, std::filesystem::perms::owner_read);
    EXPECT_FALSE(plan.TextNetzSchreiben(datei));
    EXPECT_EQ(zlxtest::ScratchDir::read(datei), "alt");
}

} // namespace
