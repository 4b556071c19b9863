// Placing elements from a drag on the plan grid: extent and direction,
// occupied and invalid places, node names from what the element touches,
// busbars extended and merged, voltage levels checked, and the element kept
// only when its data dialog is confirmed.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/DatDlg.h"
#include "qzv32/model/DLGNotiz.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"

#include <gtest/gtest.h>

namespace {

class Platzieren : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        GlobalDaten.BatchModus = 0;
        Programmeinstellungen = {};
        PlanFensterDaten = {};
        forms::ResetBoxes();
        TDatDlg::Benutzer = [](TDatDlg& d) { d.OKBtnClick(); };
        TFDLGNotiz::Benutzer = [](TFDLGNotiz& d) { d.OKClick(); };
    }
    void TearDown() override
    {
        TDatDlg::Benutzer = nullptr;
        TFDLGNotiz::Benutzer = nullptr;
        GlobalDaten = {};
        PlanFensterDaten = {};
        forms::ResetBoxes();
    }
    static BMRecord Vorlage(uint8_t art)
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        return rec;
    }
    int32_t Ziehen(int32_t werkzeug, int32_t z1, int32_t s1, int32_t z2, int32_t s2)
    {
        const uint8_t art = werkzeug == 16 ? Art::KTN : uint8_t(werkzeug);
        return plan.NeuesElement(werkzeug, {z1, s1, z2, s2}, Vorlage(art));
    }
    const BMRecord& Letztes() const { return plan.GetBM(plan.Count() - 1)->Rec; }

    TListPlan plan;
};

TEST_F(Platzieren, DragsBecomeExtentAndDirection)
{
    struct Fall {
        int32_t werkzeug, z1, s1, z2, s2;
        int16_t zei1, spa1, zei2, spa2;
        uint8_t ri;
    };
    const Fall faelle[] = {
        {Art::LTG, 3, 8, 3, 4, 3, 4, 3, 8, 0},     // leftwards
        {Art::LTG, 3, 4, 3, 8, 3, 4, 3, 8, 1},
        {Art::LTG, 9, 4, 5, 7, 5, 4, 9, 4, 0},     // diagonal made vertical, upwards
        {Art::DAM, 5, 6, 9, 6, 5, 6, 6, 6, 1},     // one grid step from the start
        {Art::GEN, 9, 6, 5, 6, 8, 6, 9, 6, 0},
        {Art::NTZ, 5, 9, 5, 3, 5, 8, 5, 9, 0},
        {Art::KTN, 4, 2, 7, 2, 4, 2, 4, 2, 0},     // horizontal busbar keeps its row
        {16, 4, 2, 4, 7, 4, 2, 4, 2, 1},           // vertical busbar keeps its column
        {Art::DTR, 2, 5, 6, 5, 2, 5, 3, 5, 1},     // always two rows
        {Art::AUS, 2, 2, 9, 9, 2, 2, 2, 4, 0},     // a note covers three columns
    };
    for (const auto& f : faelle) {
        plan.FreeAllBM();
        ASSERT_EQ(Ziehen(f.werkzeug, f.z1, f.s1, f.z2, f.s2), 1) << f.werkzeug;
        const BMRecord& r = Letztes();
        EXPECT_EQ(r.Zei1(), f.zei1) << f.werkzeug << " " << f.z1 << "," << f.s1;
        EXPECT_EQ(r.Spa1(), f.spa1) << f.werkzeug;
        EXPECT_EQ(r.Zei2(), f.zei2) << f.werkzeug;
        EXPECT_EQ(r.Spa2(), f.spa2) << f.werkzeug;
        if (f.werkzeug != Art::AUS) {
            EXPECT_EQ(r.Ri(), f.ri) << f.werkzeug;
        }
        EXPECT_EQ(plan.ZuletztPlatziert(), plan.GetBM(plan.Count() - 1));
        EXPECT_EQ(PlanFensterDaten.LetztesRechteck.Spa2, f.spa2);
    }
    EXPECT_EQ(Letztes().Typ(), Art::AUS);
}

TEST_F(Platzieren, TakenOrInvalidPlacesAreRefused)
{
    ASSERT_EQ(Ziehen(Art::LTG, 3, 4, 3, 8), 1);
    GlobalDaten.KnotenlisteGueltig = 1;
    EXPECT_EQ(Ziehen(Art::LTG, 3, 5, 3, 7), 7);
    EXPECT_EQ(GlobalDaten.KnotenlisteGueltig, 0);
    EXPECT_EQ(Ziehen(Art::DRO, 3, 8, 3, 6), 7);
    EXPECT_EQ(Ziehen(Art::LTG, 0, 4, 0, 8), 7);          // row 0
    EXPECT_EQ(Ziehen(Art::LTG, 5, 32760, 5, 32768), 7);  // beyond the 16-bit grid
    EXPECT_EQ(Ziehen(Art::GEN, 40000, 3, 40000, 3), 7);
    EXPECT_EQ(Ziehen(Art::DTR, 32767, 3, 32767, 3), 7);  // its second row would leave it
    EXPECT_EQ(Ziehen(Art::LTG, -3, 4, 2, 4), 7);
    EXPECT_EQ(plan.Count(), 1);
    EXPECT_TRUE(forms::ShownBoxes().empty()); // message 61 is the plan window's
    EXPECT_EQ(Ziehen(Art::LTG, 4, 4, 4, 8), 1);           // the next row is free
    EXPECT_EQ(Ziehen(Art::KTN, 3, 2, 3, 9), 7);           // a line lies along that row
    EXPECT_EQ(Ziehen(16, 2, 5, 6, 5), 1);                 // a vertical busbar is not tested
}

TEST_F(Platzieren, ACancelledDialogKeepsNothing)
{
    TDatDlg::Benutzer = [](TDatDlg& d) { d.CancelBtnClick(); };
    GlobalDaten.KnotenlisteGueltig = 1;
    EXPECT_EQ(Ziehen(Art::LTG, 3, 4, 3, 8), 2);
    EXPECT_EQ(plan.Count(), 0);
    EXPECT_EQ(plan.ZuletztPlatziert(), nullptr);
    EXPECT_EQ(GlobalDaten.KnotenlisteGueltig, 0);
    EXPECT_EQ(Ziehen(Art::LAS, 3, 4, 3, 8), 2); // a kind without an element
    EXPECT_EQ(plan.Count(), 0);
}

TEST_F(Platzieren, ElementsTakeTheNodeNamesTheyTouch)
{
    ASSERT_EQ(Ziehen(Art::KTN, 2, 2, 2, 6), 1);
    plan.GetBM(0)->Rec.SetKA("K1");
    ASSERT_EQ(Ziehen(Art::KTN, 8, 2, 8, 6), 1);
    plan.GetBM(1)->Rec.SetKA("K2");
    ASSERT_EQ(Ziehen(Art::LTG, 2, 3, 8, 3), 1);
    EXPECT_EQ(Letztes().KA(), "K1");
    EXPECT_EQ(Letztes().KB(), "K2");
    ASSERT_EQ(Ziehen(Art::LTG, 8, 5, 2, 5), 1); // upwards: A is still the upper end
    EXPECT_EQ(Letztes().KA(), "K1");
    EXPECT_EQ(Letztes().KB(), "K2");
    ASSERT_EQ(Ziehen(Art::GEN, 8, 4, 7, 4), 1); // reversed machine: its node is the drag start
    EXPECT_EQ(Letztes().KA(), "K2");
    ASSERT_EQ(Ziehen(Art::VER, 2, 6, 5, 6), 1); // a connection takes the one name it has
    EXPECT_EQ(Letztes().KA(), "K1");
    EXPECT_EQ(Letztes().KB(), "K1");
    EXPECT_TRUE(forms::ShownBoxes().empty());
    ASSERT_EQ(Ziehen(Art::VER, 2, 2, 8, 2), 1); // two named nodes joined without element
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_NE(forms::ShownBoxes()[0].text.find("VER: "), std::string::npos);
}

TEST_F(Platzieren, LinesBetweenVoltageLevelsOpenTheirSwitch)
{
    ASSERT_EQ(Ziehen(Art::KTN, 2, 2, 2, 6), 1);
    plan.GetBM(0)->Rec.SetKA("K1");
    ASSERT_EQ(Ziehen(Art::KTN, 8, 2, 8, 6), 1);
    plan.GetBM(1)->Rec.SetKA("K2");
    ASSERT_EQ(Ziehen(Art::NTZ, 2, 2, 1, 2), 1);
    plan.GetBM(2)->Rec.SetF32(BM::Ntz::UnNTZ, 10);
    ASSERT_EQ(Ziehen(Art::TRA, 2, 3, 8, 3), 1); // K1 feeds K2 through a transformer
    plan.GetBM(3)->Rec.SetF32(BM::Tra::UnKA, 10);
    plan.GetBM(3)->Rec.SetF32(BM::Tra::UnKB, 20);
    plan.GetBM(3)->Rec.SetSKA(1);
    plan.GetBM(3)->Rec.SetSKB(1);
    int32_t knoten = 0;
    plan.Knotenliste_Neu(knoten);
    ASSERT_FLOAT_EQ(plan.KnotenSpannung("K1"), 10.0f);
    ASSERT_FLOAT_EQ(plan.KnotenSpannung("K2"), 20.0f);
    GlobalDaten.KnotenlisteGueltig = 1;
    forms::ResetBoxes();
    ASSERT_EQ(Ziehen(Art::LTG, 2, 4, 8, 4), 1);
    EXPECT_EQ(Letztes().SKA(), 0);
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text.find("Verschiedene Spannungsebenen werden verbunden"), 0u);
    EXPECT_NE(forms::ShownBoxes()[0].text.find("LTG: "), std::string::npos);

    plan.Knotenliste_Neu(knoten);
    GlobalDaten.KnotenlisteGueltig = 1;
    ASSERT_EQ(Ziehen(Art::TRA, 2, 5, 8, 5), 1); // a transformer takes both voltages
    EXPECT_FLOAT_EQ(Letztes().F32(BM::Tra::UnKA), 10.0f);
    EXPECT_FLOAT_EQ(Letztes().F32(BM::Tra::UnKB), 20.0f);
    EXPECT_EQ(Letztes().SKA(), Vorlage(Art::TRA).SKA());
}

TEST_F(Platzieren, BusbarsGrowAndMerge)
{
    ASSERT_EQ(Ziehen(Art::KTN, 2, 2, 2, 4), 1);
    ASSERT_EQ(Ziehen(Art::KTN, 2, 8, 2, 10), 1);
    const TBetriebsmittel* links = plan.GetBM(0);
    ASSERT_EQ(Ziehen(Art::KTN, 2, 4, 2, 8), 1); // from the end of one to the start of the other
    ASSERT_EQ(plan.Count(), 1);
    EXPECT_EQ(plan.GetBM(0), links);
    EXPECT_EQ(links->Rec.Spa1(), 2);
    EXPECT_EQ(links->Rec.Spa2(), 10);

    ASSERT_EQ(Ziehen(Art::LTG, 2, 14, 6, 14), 1); // only a line starts at (2, 14)
    ASSERT_EQ(Ziehen(Art::KTN, 2, 10, 2, 14), 1);
    EXPECT_EQ(plan.Count(), 2);
    EXPECT_EQ(plan.GetBM(0)->Rec.Spa2(), 14);

    ASSERT_EQ(Ziehen(Art::KTN, 2, 5, 2, 7), 1);  // a drag inside one busbar keeps it
    EXPECT_EQ(plan.Count(), 2);
    ASSERT_EQ(Ziehen(Art::KTN, 2, 1, 2, 3), 1);  // growing to the left
    EXPECT_EQ(plan.GetBM(0)->Rec.Spa1(), 1);

    TDatDlg::Benutzer = [](TDatDlg& d) { d.CancelBtnClick(); };
    EXPECT_EQ(Ziehen(Art::KTN, 2, 14, 2, 20), 2);
    EXPECT_EQ(plan.GetBM(0)->Rec.Spa2(), 7); // as the last inside drag left it
}

TEST_F(Platzieren, VerticalBusbarsGrowAndMerge)
{
    ASSERT_EQ(Ziehen(16, 2, 3, 4, 3), 1);
    ASSERT_EQ(Ziehen(16, 8, 3, 9, 3), 1);
    EXPECT_EQ(Letztes().Typ(), Art::KTN);
    EXPECT_EQ(Letztes().Ri(), 1);
    ASSERT_EQ(Ziehen(16, 4, 3, 8, 3), 1);
    ASSERT_EQ(plan.Count(), 1);
    EXPECT_EQ(plan.GetBM(0)->Rec.Zei1(), 2);
    EXPECT_EQ(plan.GetBM(0)->Rec.Zei2(), 9);
}

TEST_F(Platzieren, ANewBusbarImposesTheFirstNameItMeets)
{
    ASSERT_EQ(Ziehen(Art::LTG, 4, 3, 8, 3), 1);
    plan.GetBM(0)->Rec.SetKA("K5");
    ASSERT_EQ(Ziehen(Art::LTG, 4, 6, 8, 6), 1);
    plan.GetBM(1)->Rec.SetKA("K6");
    ASSERT_EQ(Ziehen(Art::KTN, 4, 2, 4, 7), 1);
    EXPECT_EQ(plan.GetBM(0)->Rec.KA(), "K5");
    EXPECT_EQ(plan.GetBM(1)->Rec.KA(), "K5");
    EXPECT_EQ(Letztes().KA(), "K5");
    EXPECT_EQ(Letztes().Typ(), Art::KTN);
}

TEST_F(Platzieren, AutomaticNodeNamesAndTheThreeWindingTransformer)
{
    Programmeinstellungen.KnotennamenAutomatisch = true;
    ZaehlerKP = 0;
    ASSERT_EQ(Ziehen(Art::KUP, 3, 2, 3, 4), 1);
    EXPECT_EQ(Letztes().KA(), "K_1");
    EXPECT_EQ(Letztes().KB(), "K_2");
    ASSERT_EQ(Ziehen(Art::KTN, 6, 2, 6, 9), 1);
    ASSERT_EQ(Ziehen(Art::KTN, 9, 2, 9, 9), 1);
    ASSERT_EQ(Ziehen(16, 6, 10, 9, 10), 1);
    const std::string a = plan.GetBM(1)->Rec.KA(), b = plan.GetBM(2)->Rec.KA(),
                      c = plan.GetBM(3)->Rec.KA();
    GlobalDaten.KnotenlisteGueltig = 1;
    forms::ResetBoxes();
    ASSERT_EQ(Ziehen(Art::DTR, 6, 9, 9, 9), 1);
    EXPECT_EQ(Letztes().KA(), a);
    EXPECT_EQ(Letztes().KB(), b);
    EXPECT_EQ(Letztes().Text(BM::Dtr::KpC), c);
    EXPECT_EQ(Letztes().Zei2(), 7);
    EXPECT_TRUE(forms::ShownBoxes().empty() ||
                forms::ShownBoxes().back().text.find("Dreiwickler") != std::string::npos);
}

} // namespace
