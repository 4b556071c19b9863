// The element library dialogs worked headless: entries shown, created,
// changed and deleted by name, range checks on saving, fields disabled by
// the input guidance, and the modal run with a scripted user.
#include "qzv32/model/BibDlg.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/TextFileZugriff.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr const char* kBibliothek =
    "; Bibliothek der Dialoge\r\n"
    "TRA,T1,20,0.4,0.63,6.5,4,Dy5,FSK\r\n"
    "LTG,K1,10,0.2,0.1,300,0.8,0.4,250,0,0.01,0.25\r\n"
    "DRO,D1,10,1,6,0.1\r\n"
    "DAM,M1,0.4,0.1,5,20,0.9,0.85,0.05,0,0,1450,2,0,0,1\r\n"
    "GEN,G1,10.5,50,0.12\r\n"
    "DTR,D3,110,40,12,100,20,40,10,90,10,20,8,50,YZD,FSK\r\n"
    "---- Ende Bibliothek ----- \r\n";

class BibDialoge : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        GlobalDaten.BibPfad = dir.write("QZVwin.BIB", kBibliothek).string();
        GlobalDaten.KnotenlisteGueltig = 1;
        forms::ResetBoxes();
        TBibDlg::Benutzer = nullptr;
    }
    void TearDown() override
    {
        GlobalDaten = {};
        forms::ResetBoxes();
        TBibDlg::Benutzer = nullptr;
    }
    static BibRecord Eintrag(std::string_view name, uint8_t kind)
    {
        BibRecord rec;
        EXPECT_TRUE(LadeRecBib(name, kind, rec)) << name;
        return rec;
    }
    static bool Vorhanden(std::string_view name, uint8_t kind)
    {
        BibRecord rec;
        return LadeRecBib(name, kind, rec);
    }

    zlxtest::ScratchDir dir;
};

TEST_F(BibDialoge, AKnownTransformerIsShownWithItsGroups)
{
    TBibDlgTra dlg;
    EXPECT_EQ(dlg.Caption, "Transformator - Bibliotheksdaten");
    dlg.Setup("t1");
    dlg.FormShow();
    EXPECT_EQ(dlg.BibList.MaxLength, 15);
    ASSERT_EQ(dlg.BibList.Items.size(), 1u);
    EXPECT_EQ(dlg.Eurostra.Text, "20");
    EXPECT_EQ(dlg.Eurustra.Text, "0.4");
    EXPECT_EQ(dlg.Esrtra.Text, "0.63");
    EXPECT_EQ(dlg.Euktra.Text, "4");
    EXPECT_EQ(dlg.Epvktra.Text, "6.5");
    EXPECT_EQ(dlg.RY.ItemIndex, 1); // Dy5
    EXPECT_EQ(dlg.RK.ItemIndex, 1); // five-limb core
    EXPECT_EQ(dlg.Beschriftung("Euktra"), "Kurzschlu\xDF" "spannung in %:");
}

TEST_F(BibDialoge, AnUnknownTransformerKeepsTheFieldsAndSavingCreatesIt)
{
    TBibDlgTra dlg;
    dlg.Setup("T1");
    dlg.FormShow();
    dlg.BibList.Tippen("T9");
    dlg.BibListChange();
    EXPECT_EQ(dlg.BibList.ItemIndex, -1);
    EXPECT_EQ(dlg.Eurostra.Text, "20"); // what T1 showed
    EXPECT_EQ(dlg.Name, "T9");
    dlg.Euktra.Tippen("6");
    dlg.SaveBtnClick();
    const BibRecord neu = Eintrag("T9", kBibTrafo);
    EXPECT_FLOAT_EQ(neu.Wert("UrOS"), 20.0f);
    EXPECT_FLOAT_EQ(neu.Wert("uk"), 6.0f);
    EXPECT_EQ(neu.SG, 1);
    EXPECT_EQ(dlg.BibList.Items.size(), 2u);
    EXPECT_EQ(dlg.BibList.Items[size_t(dlg.BibList.ItemIndex)], "T9");
    EXPECT_EQ(GlobalDaten.KnotenlisteGueltig, 0);
    EXPECT_TRUE(Vorhanden("T1", kBibTrafo));

    TBibDlgTra frisch; // opened on a name the library lacks
    frisch.Setup("T7");
    frisch.FormShow();
    EXPECT_EQ(frisch.BibList.ItemIndex, -1);
    EXPECT_EQ(frisch.Eurostra.Text, "");
}

TEST_F(BibDialoge, ClearingTheNameAsksBeforeDeleting)
{
    for (const int antwort : {forms::Res::Yes, forms::Res::No}) {
        dir.write("QZVwin.BIB", kBibliothek);
        forms::ResetBoxes();
        TBibDlgTra dlg;
        dlg.Setup("T1");
        dlg.FormShow();
        forms::QueueAnswer(antwort);
        dlg.BibList.Tippen("");
        dlg.BibListChange();
        ASSERT_EQ(forms::ShownBoxes().size(), 1u);
        EXPECT_EQ(forms::ShownBoxes()[0].text, "Bibliothekseintrag T1 l\xF6schen ?");
        EXPECT_EQ(forms::ShownBoxes()[0].buttons, forms::Btn::Yes | forms::Btn::No);
        EXPECT_EQ(Vorhanden("T1", kBibTrafo), antwort == forms::Res::No);
        EXPECT_EQ(dlg.Name, "");
        EXPECT_EQ(dlg.Eurostra.Text, "20"); // an empty name is not found
    }
    // Clearing a name the library does not hold asks nothing.
    forms::ResetBoxes();
    TBibDlgTra dlg;
    dlg.Setup("T8");
    dlg.FormShow();
    dlg.BibList.Tippen("");
    dlg.BibListChange();
    EXPECT_TRUE(forms::ShownBoxes().empty());
}

TEST_F(BibDialoge, AShortCircuitVoltageOutsideItsRangeIsStoredAsTheDefault)
{
    TBibDlgTra dlg;
    dlg.Setup("T1");
    dlg.FormShow();
    dlg.Euktra.Tippen("0,5");
    dlg.SaveBtnClick();
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "uk sollte zwischen 1 und 30 liegen !");
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Warning);
    EXPECT_FLOAT_EQ(Eintrag("T1", kBibTrafo).Wert("uk"), 5.0f);
}

TEST_F(BibDialoge, TheLoadTorqueSharesMustNotAddUpBeyondOne)
{
    TBibDlgDam dlg;
    dlg.Setup("M1");
    dlg.FormShow();
    for (auto* e : {&dlg.Emw0AM, &dlg.Emw1AM, &dlg.Emw2AM})
        e->Tippen("0.5");
    dlg.SaveBtnClick();
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text,
              "Die Summe der einz. Anteile sollte zwischen 0 und 1 liegen !"); // the bounds with four digits
    const BibRecord m = Eintrag("M1", kBibAsynchron);
    EXPECT_FLOAT_EQ(m.Wert("mw(s=1)"), 0.0f);   // constant
    EXPECT_FLOAT_EQ(m.Wert("mw(s=0.5)"), 0.0f); // linear
    EXPECT_FLOAT_EQ(m.Wert("mw(s=0)"), 1.0f);   // quadratic
}

TEST_F(BibDialoge, TheAsynchronousMachineChecksItsValuesInOrder)
{
    TBibDlgDam dlg;
    dlg.Setup("M1");
    dlg.FormShow();
    dlg.BTN_StandardClick();
    dlg.En.Tippen("5000");
    dlg.Etm.Tippen("0.5");
    dlg.Ema.Tippen("7"); // stored unchecked
    dlg.SaveBtnClick();
    ASSERT_EQ(forms::ShownBoxes().size(), 2u);
    EXPECT_EQ(forms::ShownBoxes()[0].text, "Die Drehzahl sollte zwischen 48 und 3999 liegen !");
    EXPECT_EQ(forms::ShownBoxes()[1].text, "Tm sollte zwischen 1 und 30 liegen !");
    const BibRecord m = Eintrag("M1", kBibAsynchron);
    EXPECT_FLOAT_EQ(m.Wert("n"), 2984.0f);
    EXPECT_FLOAT_EQ(m.Wert("Tm"), 1.93f);
    EXPECT_FLOAT_EQ(m.Wert("ma"), 7.0f);
    EXPECT_FLOAT_EQ(m.Wert("Ur"), 0.4f);
    EXPECT_FLOAT_EQ(m.Wert("eta"), 0.98f);
}

TEST_F(BibDialoge, TheRatedPowerOfTheAsynchronousMachineFollowsItsFields)
{
    TBibDlgDam dlg;
    dlg.Setup("M1");
    dlg.FormShow();
    // 0.4 kV, 0.1 kA, eta 0.9, cos 0.85
    EXPECT_NEAR(std::stod(dlg.EditPN.Text), std::sqrt(3.0) * 0.4 * 0.1 * 0.9 * 0.85, 1e-6);
    EXPECT_FALSE(dlg.EditPN.Enabled);
    dlg.BTN_StandardClick();
    dlg.EUrChange();
    EXPECT_NEAR(std::stod(dlg.EditPN.Text), std::sqrt(3.0) * 0.4 * 0.25 * 0.95 * 0.98, 1e-6);
    dlg.Eeta.Tippen("0");
    dlg.EUrChange();
    EXPECT_EQ(dlg.EditPN.Text, "0");
    EXPECT_TRUE(Eintrag("M1", kBibAsynchron).Wert("Ir") == 0.1f); // nothing saved
}

TEST_F(BibDialoge, TheInputGuidanceDisablesWhatTheCalculationDoesNotNeed)
{
    struct Fall {
        uint8_t modus;
        std::vector<const char*> aus;
    };
    const Fall faelle[] = {{0, {}},
                           {1, {"Ec1ltg", "Er0ltg", "Ex0ltg", "Ec0ltg"}},
                           {2, {"Ec1ltg"}},
                           {3, {"Er0ltg", "Ex0ltg", "Ec0ltg"}},
                           {4, {}}};
    for (const auto& f : faelle) {
        GlobalDaten.AssistentDateneingabe = f.modus;
        TBibDlgLtg dlg;
        dlg.Setup("K1");
        dlg.FormShow();
        for (const char* name : {"Er1ltg", "Ex1ltg", "Ec1ltg", "Er0ltg", "Ex0ltg", "Ec0ltg", "Etan",
                                 "Edit_Id"}) {
            const bool aus = std::find(f.aus.begin(), f.aus.end(), std::string_view(name)) != f.aus.end();
            EXPECT_EQ(dlg.Feld(name)->Enabled, !aus) << int(f.modus) << " " << name;
        }
    }
    for (uint8_t modus : {0, 1, 2, 3}) {
        GlobalDaten.AssistentDateneingabe = modus;
        TBibDlgTra tra;
        tra.Setup("T1");
        tra.FormShow();
        EXPECT_EQ(tra.RY.Enabled, modus == 0 || modus == 2) << int(modus);
        TBibDlgGen gen;
        gen.Setup("G1");
        gen.FormShow();
        EXPECT_EQ(gen.Exd1.Enabled, modus != 1);
        EXPECT_TRUE(gen.Exd2.Enabled);
        EXPECT_TRUE(gen.ERA.Enabled);
        TBibDlgDam dam;
        dam.Setup("M1");
        dam.FormShow();
        EXPECT_FALSE(dam.Ema.Enabled);
        EXPECT_FALSE(dam.Ems.Enabled);
        EXPECT_EQ(dam.GBKennlinie.Enabled, modus == 0 || modus == 2);
        EXPECT_EQ(dam.Eeta.Enabled, modus == 0 || modus == 2);
        EXPECT_TRUE(dam.EIaIr.Enabled);
    }
}

TEST_F(BibDialoge, UnknownNamesShowWhatEachKindShows)
{
    TBibDlgDTR dtr;
    EXPECT_EQ(dtr.Caption, "Dreiwicklungs-Transformator - Bibliotheksdaten");
    dtr.Setup("D3");
    dtr.FormShow();
    EXPECT_EQ(dtr.Euros.Text, "110");
    EXPECT_EQ(dtr.EPvkOSMS.Text, "50");
    EXPECT_EQ(dtr.RSG.ItemIndex, 1);
    dtr.BibList.Tippen("D9");
    dtr.BibListChange();
    EXPECT_EQ(dtr.Euros.Text, "0");
    EXPECT_EQ(dtr.EPvkOSMS.Text, "0");
    EXPECT_EQ(dtr.Rec.Name, "Neuer_DTR");
    EXPECT_EQ(dtr.RSG.ItemIndex, 0);
    EXPECT_EQ(dtr.RKern.ItemIndex, 0);

    TBibDlgGen gen;
    gen.Setup("G1");
    gen.FormShow();
    EXPECT_EQ(gen.EUr.Text, "10.5");
    gen.BibList.Tippen("G9");
    gen.BibListChange();
    EXPECT_EQ(gen.EUr.Text, "0");
    EXPECT_EQ(gen.Exd2.Text, "0");
}

TEST_F(BibDialoge, TheLineDialogStoresOnlyNamesItMayStore)
{
    TBibDlgLtg dlg;
    dlg.Setup("K1");
    dlg.FormShow();
    EXPECT_EQ(dlg.BibList.MaxLength, 16);
    EXPECT_EQ(dlg.Er1ltg.Text, "0.2");
    EXPECT_EQ(dlg.Edit_Id.Text, "0.25");
    dlg.BibList.Tippen("NA2XS 150");
    dlg.BibListChange();
    forms::QueueAnswer(forms::Res::No);
    dlg.SaveBtnClick();
    EXPECT_FALSE(Vorhanden("NA2XS 150", kBibLeitung));
    EXPECT_EQ(dlg.BibList.Items.size(), 1u); // refilled all the same
    dlg.BibList.Tippen("NA2XS150");
    dlg.BibListChange();
    dlg.SaveBtnClick();
    const BibRecord k = Eintrag("NA2XS150", kBibLeitung);
    EXPECT_FLOAT_EQ(k.Wert("R1"), 0.2f);
    EXPECT_FLOAT_EQ(k.Wert("Ur"), 0.0f); // not shown: the fresh record's value
}

TEST_F(BibDialoge, TheModalRunSavesOnOKAndNothingOnCancel)
{
    TBibDlg::Benutzer = [](TBibDlg& d) {
        d.Feld("EukDro")->Tippen("8");
        d.OKBtnClick();
    };
    auto dro = NeuerBibDlg(kBibDrossel);
    ASSERT_NE(dro, nullptr);
    dro->Setup("D1");
    EXPECT_EQ(dro->ShowModal(), 1);
    EXPECT_FLOAT_EQ(Eintrag("D1", kBibDrossel).Wert("uk"), 8.0f);

    TBibDlg::Benutzer = [](TBibDlg& d) { d.Feld("EukDro")->Tippen("9"); };
    auto nochmal = NeuerBibDlg(kBibDrossel);
    nochmal->Setup("D1");
    EXPECT_EQ(nochmal->ShowModal(), 2);
    EXPECT_FLOAT_EQ(Eintrag("D1", kBibDrossel).Wert("uk"), 8.0f);
    EXPECT_EQ(NeuerBibDlg(4), nullptr);
}

TEST_F(BibDialoge, HelpIsNotAvailableAndSaysSo)
{
    TBibDlgLtg ltg;
    ltg.HelpBtnClick();
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].helpCtx, 924);
    EXPECT_NE(forms::ShownBoxes()[0].text.find("nicht verf\xFCgbar"), std::string::npos);
    TBibDlgDTR dtr;
    dtr.HelpBtnClick();
    EXPECT_EQ(forms::ShownBoxes().size(), 1u);
}

} // namespace
