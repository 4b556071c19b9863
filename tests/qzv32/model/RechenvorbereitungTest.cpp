// The pre-checks of the load flow and the short circuit on small networks,
// the library loading they start, and the bulk preparation of loads,
// switch states and short-circuit model fields.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kBibliothek = "LTG,K1,10,0.2,0.1,300,0.8,0.4,250,0.00002,0,25\r\n"
                                    "TRA,T1,20,10,0.63,6.5,4\r\n";

class Vorbereitung : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Programmeinstellungen = {};
        GlobalDaten.BibPfad = dir.write("QZVwin.BIB", kBibliothek).string();
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
    }

    TBetriebsmittel& Neu(uint8_t art, const std::string& name, const std::string& ka,
                         const std::string& kb = "")
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetName(name);
        rec.SetKA(ka);
        rec.SetKB(kb);
        return *plan.GetBM(plan.AddBM(NeuesBetriebsmittel(rec)));
    }
    TBetriebsmittel& Schiene(const std::string& k, uint8_t typ)
    {
        auto& e = Neu(Art::KTN, k, k);
        e.Rec.SetU8(BM::Ktn::KpTyp, typ);
        return e;
    }
    TBetriebsmittel& Leitung(const std::string& name, const std::string& a, const std::string& b,
                             const std::string& bib = "K1")
    {
        auto& e = Neu(Art::LTG, name, a, b);
        e.Rec.SetBib(bib);
        return e;
    }
    // Feed A, busbars A (slack or not), B and C, lines A-B and B-C.
    void Netz(uint8_t typA, uint8_t typC)
    {
        Neu(Art::NTZ, "N", "A").Rec.SetF32(BM::Ntz::UnNTZ, 10);
        Schiene("A", typA);
        Schiene("B", 0);
        Schiene("C", typC);
        Leitung("L1", "A", "B");
        Leitung("L2", "B", "C");
    }
    void Knoten()
    {
        int32_t n = 0;
        ASSERT_EQ(plan.Knotenliste_Neu(n), 1);
        forms::ResetBoxes();
    }
    std::vector<std::string> Texte() const
    {
        std::vector<std::string> t;
        for (const auto& b : forms::ShownBoxes())
            t.push_back(b.text);
        return t;
    }

    zlxtest::ScratchDir dir;
    TListPlan plan;
};

TEST_F(Vorbereitung, SlackCountDecidesTheLoadFlowButNotTheShortCircuit)
{
    struct Fall {
        uint8_t typA, typC;
        bool power;
        std::string meldung;
    };
    for (const Fall& f : {Fall{2, 0, true, ""}, Fall{2, 2, false, "Mehr als ein Slack nicht m"},
                          Fall{0, 0, false, "Kein Slack definiert "}}) {
        SCOPED_TRACE(int(f.typC) + 10 * int(f.typA));
        plan.FreeAllBM();
        Netz(f.typA, f.typC);
        Knoten();
        GlobalDaten.BibliothekGeladen = 0;
        GlobalDaten.ErgebnissePowerGueltig = 1;
        plan.GetBM(4)->Beschriftung[1] = "0.5 MW";
        plan.GetBM(4)->ErgebnisFarbe = 7;
        EXPECT_EQ(plan.PowerTest(), f.power);
        EXPECT_EQ(GlobalDaten.ErgebnissePowerGueltig, 0);
        EXPECT_TRUE(plan.GetBM(4)->Beschriftung[1].empty());
        EXPECT_EQ(plan.GetBM(4)->ErgebnisFarbe, 0);
        EXPECT_TRUE(GlobalDaten.BibliothekGeladen);
        if (f.power) {
            EXPECT_TRUE(forms::ShownBoxes().empty());
        } else {
            ASSERT_EQ(forms::ShownBoxes().size(), 1u);
            EXPECT_EQ(forms::ShownBoxes()[0].text.rfind(f.meldung, 0), 0u);
        }
        forms::ResetBoxes();
        GlobalDaten.BibliothekGeladen = 0;
        EXPECT_TRUE(plan.ShortTest());
        EXPECT_TRUE(forms::ShownBoxes().empty());
    }
}

TEST_F(Vorbereitung, EmptyNetworkAndMissingNodeListComeFirst)
{
    EXPECT_FALSE(plan.PowerTest());
    EXPECT_FALSE(plan.ShortTest());
    Netz(2, 0);
    EXPECT_FALSE(plan.PowerTest());
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Kein Netz gefunden ", "Kein Netz gefunden ",
                                                 "Knotenliste existiert nicht "}));
}

TEST_F(Vorbereitung, MissingLibraryFileIsNamedThenTheLibraryIsReportedMissing)
{
    Netz(2, 0);
    Knoten();
    GlobalDaten.BibPfad = (dir / "fehlt.bib").string();
    EXPECT_FALSE(plan.PowerTest());
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Datei existiert nicht: " + GlobalDaten.BibPfad,
                                                 "Bibliothek nicht geladen  "}));
    EXPECT_FALSE(GlobalDaten.BibliothekGeladen);
}

TEST_F(Vorbereitung, MissingTypeIsReportedAndOkGoesOnToTheSlackCheck)
{
    Netz(0, 0);
    plan.GetBM(5)->Rec.SetBib("K9");
    Knoten();
    plan.GetBM(5)->TypDaten.Name = "vorher";
    forms::QueueAnswer(forms::Res::OK);
    EXPECT_FALSE(plan.PowerTest());
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Bm nicht in Bibliothek > L2",
                                                 "Kein Slack definiert "}));
    EXPECT_EQ(forms::ShownBoxes()[0].buttons, forms::Btn::OK | forms::Btn::Cancel);
    EXPECT_TRUE(GlobalDaten.BibliothekGeladen);
    EXPECT_EQ(plan.GetBM(5)->TypDaten.Name, "vorher");
    EXPECT_EQ(plan.GetBM(4)->TypDaten.Name, "K1");
}

TEST_F(Vorbereitung, CancelAtAMissingTypeStopsTheLoading)
{
    Netz(2, 0);
    plan.GetBM(4)->Rec.SetBib("K9");
    plan.GetBM(5)->Rec.SetBib("K8");
    Knoten();
    forms::QueueAnswer(forms::Res::Cancel);
    EXPECT_FALSE(plan.PowerTest());
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Bm nicht in Bibliothek > L1",
                                                 "Bibliothek nicht geladen  "}));
}

TEST_F(Vorbereitung, OnlyElementsTakingPartAreAskedForTheirType)
{
    Netz(2, 0);
    auto& offen = Leitung("L3", "B", "C", "K9");
    offen.Rec.SetSKB(0);
    Knoten();
    EXPECT_TRUE(plan.PowerRecBibLaden());
    EXPECT_TRUE(plan.ShortRecBibLaden());
    EXPECT_TRUE(forms::ShownBoxes().empty());
    forms::QueueAnswer(forms::Res::OK);
    EXPECT_TRUE(plan.AlleRecBibLaden());
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Bm nicht in Bibliothek > L3"}));
}

TEST_F(Vorbereitung, LoadsAreReadByNodeName)
{
    Netz(2, 0);
    Schiene("D", 0); // not reached: keeps its load
    Knoten();
    const auto datei = dir.write("lasten.txt", "; Lasten\r\n"
                                               "b 0.5\r\n"
                                               "C,0,5\r\n"
                                               "A,x,1\r\n"
                                               "/ A 9\r\n"
                                               "D 3\r\n"
                                               "X 1\r\n"
                                               "A 1 2 3\r\n");
    EXPECT_EQ(plan.LastenEinlesen(datei), 1);
    const auto last = [&](int i) {
        return std::pair(plan.GetBM(i)->Rec.F32(BM::Ktn::PLastKp),
                         plan.GetBM(i)->Rec.F32(BM::Ktn::QLastKp));
    };
    EXPECT_EQ(last(2), std::pair(0.5f, 0.0f));
    EXPECT_EQ(last(3), std::pair(0.0f, 5.0f));
    EXPECT_EQ(last(1), std::pair(0.0f, 0.0f));
    EXPECT_EQ(last(6), std::pair(0.0f, 0.0f));
    EXPECT_EQ(plan.LastenEinlesen(dir / "fehlt.txt"), -1);
}

TEST_F(Vorbereitung, ZeroingTakesLoadsOrFeedsAsAsked)
{
    Schiene("A", 0).Rec.SetF32(BM::Ktn::PLastKp, 2);
    auto& einspeisung = Schiene("B", 0);
    einspeisung.Rec.SetF32(BM::Ktn::PLastKp, -2);
    einspeisung.Rec.SetF32(BM::Ktn::QLastKp, 1);
    EXPECT_EQ(plan.LastenNullSetzen(true, false), 0);
    EXPECT_EQ(plan.GetBM(0)->Rec.F32(BM::Ktn::PLastKp), 0);
    EXPECT_EQ(einspeisung.Rec.F32(BM::Ktn::PLastKp), -2);
    EXPECT_EQ(plan.LastenNullSetzen(false, true), 0);
    EXPECT_EQ(einspeisung.Rec.F32(BM::Ktn::PLastKp), 0);
    EXPECT_EQ(einspeisung.Rec.F32(BM::Ktn::QLastKp), 0);
    EXPECT_EQ(plan.LastenNullSetzen(true, true), -1);
}

TEST_F(Vorbereitung, SwitchStatesAreReadByElementName)
{
    auto& trafo = Neu(Art::TRA, "T1", "A", "B");
    auto& kuppler = Neu(Art::KUP, "Q1", "B", "C");
    auto& leitung = Neu(Art::LTG, "L1", "B", "C");
    auto& schiene = Neu(Art::KTN, "S1", "S1");
    const auto datei = dir.write("schalter.txt", "t1 0\r\n"
                                                 "Q1,1,0\r\n"
                                                 "L1 0 0\r\n"
                                                 "S1 0\r\n"
                                                 "L1 2\r\n");
    EXPECT_EQ(plan.SchalterEinlesen(datei), 2);
    const auto schalter = [](const TBetriebsmittel& e) {
        return std::to_string(e.Rec.SKA()) + std::to_string(e.Rec.SKB());
    };
    EXPECT_EQ(schalter(trafo), "01");
    EXPECT_EQ(schalter(kuppler), "11");
    EXPECT_EQ(schalter(leitung), "00");
    EXPECT_NE(schiene.Rec.SKA(), 0);
}

TEST_F(Vorbereitung, DinInitialisationResetsTheModelFields)
{
    auto& gen = Neu(Art::GEN, "G", "A");
    gen.Rec.SetU8(BM::Gen::ZGModell, 3);
    gen.Rec.SetU8(BM::Gen::Gen_geerdet, 1);
    auto& ntz = Neu(Art::NTZ, "N", "A");
    ntz.Rec.SetU8(BM::Ntz::SPENTZ, 1);
    ntz.Rec.SetU8(BM::Ntz::Modell, 2);
    auto& tra = Neu(Art::TRA, "T", "A", "B");
    tra.Rec.SetF32(BM::Tra::KKorr, 0.9f);
    auto& dtr = Neu(Art::DTR, "D", "A", "B");
    for (size_t at : {BM::Dtr::KKorr1, BM::Dtr::KKorr2, BM::Dtr::KKorr3})
        dtr.Rec.SetF32(at, 0.9f);
    EXPECT_EQ(plan.InitialisierenDIN(), -1);
    EXPECT_EQ(gen.Rec.U8(BM::Gen::ZGModell), 1);
    EXPECT_EQ(gen.Rec.U8(BM::Gen::Gen_geerdet), 0);
    EXPECT_EQ(ntz.Rec.U8(BM::Ntz::SPENTZ), 0);
    EXPECT_EQ(ntz.Rec.U8(BM::Ntz::Modell), 0);
    EXPECT_EQ(tra.Rec.F32(BM::Tra::KKorr), 0);
    for (size_t at : {BM::Dtr::KKorr1, BM::Dtr::KKorr2, BM::Dtr::KKorr3})
        EXPECT_EQ(dtr.Rec.F32(at), 0);
}

} // namespace
