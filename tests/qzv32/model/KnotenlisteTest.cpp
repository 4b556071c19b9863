// The node list on small networks: the energised part, nominal voltages,
// node types and the numbering, checked by hand and, for a generated
// network, against python3-networkx's connected component of the seed.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {

class Knotenliste : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Programmeinstellungen = {};
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        GlobalDaten = {};
        Programmeinstellungen = {};
    }

    TBetriebsmittel& Neu(uint8_t art, const std::string& ka, const std::string& kb = "")
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetName(ka + kb);
        rec.SetKA(ka);
        rec.SetKB(kb);
        return *plan.GetBM(plan.AddBM(NeuesBetriebsmittel(rec)));
    }
    TBetriebsmittel& Einspeisung(const std::string& k, float un)
    {
        auto& e = Neu(Art::NTZ, k);
        e.Rec.SetF32(BM::Ntz::UnNTZ, un);
        return e;
    }
    TBetriebsmittel& Schiene(const std::string& k, uint8_t typ)
    {
        auto& e = Neu(Art::KTN, k);
        e.Rec.SetU8(BM::Ktn::KpTyp, typ);
        return e;
    }
    TBetriebsmittel& Leitung(const std::string& a, const std::string& b)
    {
        return Neu(Art::LTG, a, b);
    }
    TBetriebsmittel& Trafo(const std::string& a, const std::string& b, float ua, float ub)
    {
        auto& e = Neu(Art::TRA, a, b);
        e.Rec.SetF32(BM::Tra::UnKA, ua);
        e.Rec.SetF32(BM::Tra::UnKB, ub);
        return e;
    }
    // The number of node `name` as the busbar of that name carries it.
    int32_t Nr(const std::string& name) const
    {
        for (int32_t i = 0; i < plan.Count(); ++i)
            if (IstKnoten(plan.GetBM(i)->Rec.Typ()) && plan.GetBM(i)->Rec.KA() == name)
                return plan.GetBM(i)->KnotenNrA;
        return -1;
    }
    int32_t Bauen()
    {
        int32_t n = -1;
        EXPECT_EQ(plan.Knotenliste_Neu(n), 1);
        return n;
    }

    TListPlan plan;
};

TEST_F(Knotenliste, WithoutGeneratorsTheSlackTakesTheLastNumber)
{
    Einspeisung("A", 20);
    Schiene("A", 2);
    Schiene("B", 0);
    Schiene("C", 0);
    Leitung("A", "B");
    Leitung("B", "C");
    EXPECT_EQ(Bauen(), 3);
    EXPECT_EQ(AnzahlKnoten, 3);
    EXPECT_EQ(Nr("A"), 3);
    EXPECT_EQ(Nr("B"), 2);
    EXPECT_EQ(Nr("C"), 1);
    EXPECT_EQ(plan.GetBM(4)->KnotenNrA, 3); // the line A-B
    EXPECT_EQ(plan.GetBM(4)->KnotenNrB, 2);
    EXPECT_EQ(plan.GetBM(5)->KnotenNrB, 1);
    EXPECT_EQ(plan.GetBM(1)->KnotenTypA, 2);
    EXPECT_TRUE(GlobalDaten.KnotenlisteGueltig);
    std::string name;
    plan.KnotenName(3, name);
    EXPECT_EQ(name, "A");
    EXPECT_FLOAT_EQ(plan.KnotenSpannung("c"), 20);
}

TEST_F(Knotenliste, GeneratorNodesFollowTheLoadNodesAndTheSlackComesLast)
{
    Einspeisung("S", 110);
    Schiene("S", 2);
    Schiene("G1", 1);
    Schiene("G2", 1);
    for (const char* k : {"L3", "L1", "L2"})
        Leitung("S", k);
    Leitung("S", "G2");
    Leitung("G1", "S");
    EXPECT_EQ(Bauen(), 6);
    EXPECT_EQ(AnzahlPQ, 3);
    EXPECT_EQ(AnzahlPV, 2);
    EXPECT_EQ(AnzahlSlack, 1);
    std::map<std::string, int32_t> nummern;
    for (int32_t i = 0; i < plan.Count(); ++i) {
        const auto* e = plan.GetBM(i);
        nummern[e->Rec.KA()] = e->KnotenNrA;
        if (!e->Rec.KB().empty())
            nummern[e->Rec.KB()] = e->KnotenNrB;
    }
    // Equal types keep their alphabetical order, so every run numbers alike.
    EXPECT_EQ(nummern, (std::map<std::string, int32_t>{
                           {"L1", 1}, {"L2", 2}, {"L3", 3}, {"G1", 4}, {"G2", 5}, {"S", 6}}));
    EXPECT_EQ(Bauen(), 6);
    EXPECT_EQ(Nr("G2"), 5);
}

TEST_F(Knotenliste, NamesDifferingInCaseAreOneNode)
{
    Einspeisung("K1", 10);
    Leitung("k1", "K2");
    Leitung("K2", "k3");
    Leitung("K3", "K1");
    EXPECT_EQ(Bauen(), 3);
}

TEST_F(Knotenliste, OpenSwitchesStopAndNoSwitchCountsAsClosed)
{
    Einspeisung("A", 10);
    auto& offen = Leitung("A", "B");
    offen.Rec.SetSKB(0);
    Leitung("A", "C"); // both switches 255
    EXPECT_EQ(Bauen(), 2);
    EXPECT_EQ(offen.KnotenNrA, 1);
    EXPECT_EQ(offen.KnotenNrB, 0);
    EXPECT_FLOAT_EQ(plan.GetBM(2)->KnotenUnB, 10);
}

TEST_F(Knotenliste, TransformersGiveTheirOwnVoltageLinesTheReachedOne)
{
    Einspeisung("H", 110);
    Trafo("H", "M", 110, 20);
    Leitung("M", "N");
    Trafo("N", "U", 21, 0.4f);
    EXPECT_EQ(Bauen(), 4);
    EXPECT_FLOAT_EQ(plan.GetBM(2)->KnotenUnB, 20);
    EXPECT_FLOAT_EQ(plan.GetBM(3)->KnotenUnA, 20); // N came from the line
    EXPECT_FLOAT_EQ(plan.GetBM(3)->KnotenUnB, 0.4f);
}

TEST_F(Knotenliste, ThreeWindingTransformerAddsItsThirdNodeWhenReached)
{
    Einspeisung("H", 110);
    auto& d = Neu(Art::DTR, "H", "M");
    d.Rec.SetF32(BM::Dtr::UnKB, 20);
    d.Rec.SetF32(BM::Dtr::UnKC, 10);
    d.Rec.SetText(BM::Dtr::KpC, "T");
    // Unreached, its third node stays unnumbered too.
    auto& fern = Neu(Art::DTR, "X", "Y");
    fern.Rec.SetText(BM::Dtr::KpC, "Z");
    EXPECT_EQ(Bauen(), 3);
    EXPECT_GT(d.KnotenNrC, 0);
    EXPECT_FLOAT_EQ(d.KnotenUnC, 10);
    EXPECT_EQ(fern.KnotenNrC, 0);
}

TEST_F(Knotenliste, SeedsFromTheFirstClosedFeedElseTheFirstTransformer)
{
    Einspeisung("A", 10);
    auto& zweite = Einspeisung("B", 20);
    EXPECT_EQ(Bauen(), 1);
    EXPECT_EQ(zweite.KnotenNrA, 0);

    plan.FreeBM(0);
    zweite.Rec.SetSKA(0);
    Trafo("T1", "T2", 20, 0.4f);
    EXPECT_EQ(Bauen(), 2);

    plan.FreeBM(1);
    int32_t n = -1;
    EXPECT_EQ(plan.Knotenliste_Neu(n), 7);
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(GlobalDaten.KnotenlisteGueltig);

    TListPlan leer;
    EXPECT_EQ(leer.Knotenliste_Neu(n), 7);
}

TEST_F(Knotenliste, IsolatedElementsSwitchOffWhenTheOptionIsOn)
{
    Programmeinstellungen.IsolierteBMAusschalten = true;
    Einspeisung("A", 10);
    auto& insel = Trafo("X", "Y", 10, 0.4f);
    Bauen();
    EXPECT_EQ(insel.Rec.SKA(), 0);
}

TEST_F(Knotenliste, HighestAutomaticNodeNumber)
{
    Leitung("K_7", "k_12");
    Leitung("XK_99", "K_3a");
    plan.FindemaxKPNr();
    EXPECT_EQ(ZaehlerKP, 12);
    Programmeinstellungen.KnotennamenAutomatisch = true;
    BMRecord rec;
    KnotenNameVergeben(rec, 26);
    EXPECT_EQ(rec.KA(), "K_13");
    KnotenNameVergeben(rec, 26);
    EXPECT_EQ(rec.KA(), "K_13");
}

// A generated network of lines and transformers with random switches; the
// nodes the list reaches are the connected component of the feeding node in
// the graph of closed branches, as networkx finds it.
TEST_F(Knotenliste, ReachedNodesAreTheFeedsComponentAsNetworkxFindsIt)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::mt19937 zufall(142);
    Einspeisung("N0", 20);
    std::ostringstream kanten;
    for (int i = 0; i < 120; ++i) {
        const std::string a = "N" + std::to_string(zufall() % 60);
        const std::string b = "N" + std::to_string(zufall() % 60);
        auto& z = (zufall() % 4 == 0) ? Trafo(a, b, 20, 0.4f) : Leitung(a, b);
        const bool zu = zufall() % 5 != 0;
        z.Rec.SetSKB(zu ? 255 : 0);
        if (zu)
            kanten << a << ' ' << b << ';';
    }
    const int32_t n = Bauen();
    std::set<std::string> erreicht;
    for (int32_t i = 0; i < plan.Count(); ++i) {
        const auto* e = plan.GetBM(i);
        if (e->KnotenNrA > 0)
            erreicht.insert(e->Rec.KA());
        if (e->KnotenNrB > 0)
            erreicht.insert(e->Rec.KB());
    }
    EXPECT_EQ(int32_t(erreicht.size()), n);
    const std::string skript = "import sys, networkx as nx\n"
                               "g = nx.Graph(); g.add_node('N0')\n"
                               "for k in sys.argv[1].split(';'):\n"
                               "    if k: g.add_edge(*k.split(' '))\n"
                               "print(' '.join(sorted(nx.node_connected_component(g, 'N0'))))\n";
    std::string aus;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", skript, kanten.str()}, aus), 0);
    std::istringstream woerter(aus);
    std::set<std::string> erwartet{std::istream_iterator<std::string>(woerter), {}};
    EXPECT_EQ(erreicht, erwartet);
}

} // namespace
