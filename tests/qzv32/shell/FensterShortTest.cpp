// The plan window's short-circuit report: the fault busbar must be the one
// element marked last; otherwise messages 23 and 24 end the command before
// any calculation.
#include "qzv32/shell/fenster.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/ListeShort.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

class FensterShort : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        GlobalDaten.QZVinDeutsch = 1;
        ShortOptionen = {};
        forms::ResetBoxes();
        MarkierListe.FreeAllBM();
        PlanListe.FreeAllBM();
        ASSERT_TRUE(PlanListe.TextNetzLesen(dir.write(
            "netz.txt", "Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=1\r\n"
                        "Typ=KTN,Name=K1,KA=K1,Zei1=2,Spa1=2,Zei2=2,Spa2=2\r\n"
                        "Typ=KTN,Name=K2,KA=K2,Zei1=5,Spa1=2,Zei2=5,Spa2=2\r\n"
                        "Typ=LTG,Name=L1,KA=K1,KB=K2,Bib=x,SKA=1,SKB=1,Zei1=3,Spa1=2,Zei2=4,"
                        "Spa2=2,L/km=1\r\n")));
        GlobalDaten.KnotenlisteGueltig = 1;
        GlobalDaten.BibliothekGeladen = 1;
        ShortOptionen.ShortAusgabeFehlerstelle = false;
        ShortOptionen.ShortAusgabeKnoten = true;
        PlanFensterDaten.LetzteMarkierung = {};
    }
    void TearDown() override
    {
        MarkierListe.FreeAllBM();
        PlanListe.FreeAllBM();
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    std::string Meldung() const
    {
        return forms::ShownBoxes().empty() ? "" : forms::ShownBoxes().back().text;
    }
    zlxtest::ScratchDir dir;
};

TEST_F(FensterShort, TwoMarkedElementsGiveMessage23)
{
    (void)MarkierListe.AddRef(PlanListe.GetBM(0));
    (void)MarkierListe.AddRef(PlanListe.GetBM(1));
    TWinPlan plan;
    EXPECT_FALSE(plan.Short_Bericht_HochformatClick());
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_NE(Meldung().find("mehr als ein Knotenpunkt markiert"), std::string::npos) << Meldung();
    EXPECT_FALSE(ShortListe);
}

TEST_F(FensterShort, AMarkedLineOrNothingMarkedGivesMessage24)
{
    TWinPlan plan;
    PlanFensterDaten.LetzteMarkierung = {3, 2, 4, 2};
    EXPECT_FALSE(plan.Short_Bericht_HochformatClick());
    EXPECT_NE(Meldung().find("Fehlerstelle nicht markiert"), std::string::npos) << Meldung();
    PlanFensterDaten.LetzteMarkierung = {};
    EXPECT_FALSE(plan.Short_Bericht_HochformatClick());
    EXPECT_EQ(forms::ShownBoxes().size(), 2u);
    // With the fault location selected the command does nothing.
    ShortOptionen.ShortAusgabeFehlerstelle = true;
    EXPECT_FALSE(plan.Short_Bericht_HochformatClick());
    EXPECT_EQ(forms::ShownBoxes().size(), 2u);
}

TEST(PlanZoom, StepsStayInRange)
{
    PlanFensterDaten.MaxZeile = PlanFensterDaten.MaxSpalte = 2;
    TWinPlan plan;
    plan.ZoomSetzen(6.0L);
    plan.ZoomSchritt(true);
    EXPECT_EQ(plan.Massstab(), 6.3605L);
    plan.ZoomSetzen(0.14L);
    plan.ZoomSchritt(false);
    EXPECT_EQ(plan.Massstab(), 0.120106286L);
    plan.ZoomSchritt(false);
    EXPECT_EQ(plan.Massstab(), 0.120106286L);
    plan.ZoomSetzen(1.0L);
    plan.ZoomSchritt(false);
    EXPECT_NEAR(double(plan.Massstab()), 0.809015, 1e-12);
    PlanFensterDaten.MaxZeile = 1;
    plan.ZoomSchritt(true);
    EXPECT_NEAR(double(plan.Massstab()), 0.809015, 1e-12);
    EXPECT_EQ(TWinPlan::ZoomBegrenzen(0.13L), 0.13L);
    PlanFensterDaten.MaxZeile = PlanFensterDaten.MaxSpalte = 0;
}

} // namespace
