// The plan window on GTK under a virtual X server: a small plan with one
// element marked is painted in its scrolling page; a screenshot is kept.
#include "qzv32/shell/Hauptfenster.h"

#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/fenster.h"
#include "tests/qzv32/shell/GtkFoto.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>


namespace {

TEST(GtkPlanfenster, ThePlanIsPaintedInAScrollingPageOfTheMainWindow)
{
    ASSERT_TRUE(forms::gtk::Starten()) << "no display";
    forms::ResetBoxes();
    zlxtest::ScratchDir dir;
    GlobalDaten.QZVinDeutsch = 1;
    ASSERT_TRUE(PlanListe.TextNetzLesen(dir.write(
        "netz.txt", "Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=1\r\n"
                    "Typ=KTN,Name=K1,KA=K1,Zei1=2,Spa1=2,Zei2=2,Spa2=6\r\n"
                    "Typ=KTN,Name=K2,KA=K2,Zei1=6,Spa1=2,Zei2=6,Spa2=6\r\n"
                    "Typ=LTG,Name=L1,KA=K1,KB=K2,Bib=x,SKA=1,SKB=1,Zei1=3,Spa1=4,Zei2=5,"
                    "Spa2=4,L/km=1\r\n")));
    TWinPlan plan;
    plan.FormMouseDown(TMausTaste::Links, Umschalt::Links, 4 * 32, 4 * 32);
    ASSERT_EQ(MarkierListe.Count(), 1);
    forms::gtk::THauptfenster fenster(kProgrammTitel, 640, 480, HauptMenues(), HauptWerkzeuge());
    PlanSeiteHinzufuegen(fenster, plan, "NETZ.TXT");
    EXPECT_EQ(fenster.Kinder(), 1);
    const auto bild = zlxtest::Bildschirmfoto(fenster, "qzv32-plan.png");
    ASSERT_TRUE(bild);
    EXPECT_GT(std::filesystem::file_size(*bild), 1000u);
    EXPECT_TRUE(forms::ShownBoxes().empty());
    fenster.Schliessen();
    MarkierListe.FreeAllBM();
    PlanListe.FreeAllBM();
}

} // namespace
