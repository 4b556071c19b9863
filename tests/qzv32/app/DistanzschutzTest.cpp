// The grading dialog as a window of the program: the plan window's command
// opens it over the active plan, it goes with its plan or its "Ende", and
// its buttons are found by control name or by a title no other button has.
#include "qzv32/app/Distanzschutz.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

class Distanzschutz : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Optionen = {};
        Optionen.Arbeitsverzeichnis = dir.path();
        forms::ResetBoxes();
        PlanListe.FreeAllBM();
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        GlobalDaten = {};
        Optionen = {};
        forms::ResetBoxes();
    }
    zlxtest::ScratchDir dir;
};

TEST_F(Distanzschutz, TheCommandOpensADialogOverTheActivePlanWindow)
{
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    TDistanzschutz schutz(form);
    std::vector<const TVantoril_Dialog*> geschlossen;
    schutz.Schliessen = [&](TVantoril_Dialog& d) { geschlossen.push_back(&d); };

    // Without a plan window the command does nothing, and says nothing.
    EXPECT_TRUE(BefehlAusfuehren(form, "&Schutz|Distanzschutz"));
    EXPECT_EQ(schutz.Aktiv(), nullptr);
    EXPECT_TRUE(forms::ShownBoxes().empty());

    form.AddWindow();
    BefehlAusfuehren(form, "&Schutz|Distanzschutz");
    TVantoril_Dialog* erster = schutz.Aktiv();
    ASSERT_NE(erster, nullptr);
    EXPECT_EQ(erster->Ltg[1].StationA.Text, "K1"); // created with its defaults
    BefehlAusfuehren(form, "&Schutz|Distanzschutz");
    TVantoril_Dialog* zweiter = schutz.Aktiv();
    EXPECT_NE(zweiter, erster);
    EXPECT_EQ(schutz.Dialoge().size(), 2u);
    EXPECT_TRUE(forms::ShownBoxes().empty());

    // "Ende" closes that dialog only; the other is in front again.
    zweiter->Button2Click();
    schutz.Aufraeumen();
    EXPECT_EQ(schutz.Aktiv(), erster);
    ASSERT_EQ(geschlossen.size(), 1u);
    EXPECT_EQ(geschlossen[0], zweiter);

    // Closing the plan window closes the dialog it owns.
    form.FensterSchliessen();
    schutz.Aufraeumen();
    EXPECT_EQ(schutz.Aktiv(), nullptr);
    EXPECT_TRUE(schutz.Dialoge().empty());
    EXPECT_EQ(geschlossen.size(), 2u);
}

TEST_F(Distanzschutz, WithoutTheGradingTheCommandSaysItIsMissing)
{
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    form.AddWindow();
    {
        TDistanzschutz schutz(form);
    }
    BefehlAusfuehren(form, "&Schutz|Distanzschutz");
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_NE(forms::ShownBoxes()[0].text.find("noch nicht vorhanden: &Schutz|Distanzschutz"), std::string::npos);
}

TEST(DistanzschutzKnoepfe, AButtonIsFoundByItsNameOrAnUnsharedTitle)
{
    struct Fall {
        const char* name;
        const char* gefunden; // control name, or nullptr
        const char* grund;
    };
    const Fall faelle[] = {
        {"Staffelplan", "BTN_Staffelplan", ""},
        {"  staffelplan ", "BTN_Staffelplan", ""},
        {"Hilfe", "BTN_Hilfe", ""},
        {"btn_del_l3", "Btn_DEL_L3", ""},
        {"Leitung M", "BTN_LTG5", ""},
        {"Alles zur\xFC" "cksetzen", "BTN_Standards", ""},
        {"Entf", nullptr, "several buttons have this title; name one: Btn_DEL_L1, Btn_DEL_L2, Btn_DEL_L3, "
                          "Btn_DEL_L4, Btn_DEL_L5"},
        {"Parallel / Reihe", nullptr, "several buttons have this title; name one: BTN_L1_fiktiv, BTN_L2_fiktiv, "
                                      "BTN_L3_fiktiv, BTN_L4_fiktiv, BTN_L5_fiktiv"},
        {"Leitung 6", nullptr, "the dialog has no such button"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string grund;
        const TDialogBefehl* k = KnopfSuchen(f.name, grund);
        if (f.gefunden) {
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->Name, f.gefunden);
        } else {
            EXPECT_EQ(k, nullptr);
            EXPECT_EQ(grund, f.grund);
        }
    }
    // Every control name is one button's.
    for (const TDialogBefehl& k : DistanzschutzKnoepfe()) {
        std::string grund;
        EXPECT_EQ(KnopfSuchen(k.Name, grund), &k) << k.Name;
    }
}

} // namespace
