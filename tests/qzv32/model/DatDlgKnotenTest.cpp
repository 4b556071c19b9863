// The data dialogs of busbars, connections, infeeds and machines worked
// headless, and the load calculator checked against P = sqrt(3) U I cos phi
// computed by hand.
#include "qzv32/model/DatDlgKnoten.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PQForm.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr const char* kBibliothek = "GEN,G1,10.5,50,0.12\r\n"
                                    "DAM,M1,0.4,0.1,5,20,0.9,0.85,0.05,0,0,1450,2,0,0,1\r\n"
                                    "---- Ende Bibliothek ----- \r\n";

BMRecord Vorlage(uint8_t art)
{
    BMRecord rec;
    BMRecordVorbelegen(art, rec);
    rec.SetName("E1");
    rec.SetKA("K12");
    return rec;
}

class DatenDialogeKnoten : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        GlobalDaten.BibPfad = dir.write("QZVwin.BIB", kBibliothek).string();
        GlobalDaten.KnotenlisteGueltig = 1;
        Programmeinstellungen = {};
        Programmeinstellungen.KPstattNamen = false;
        forms::ResetBoxes();
        PQForm = TPQForm();
    }
    void TearDown() override
    {
        TDatDlg::Benutzer = nullptr;
        TPQForm::Benutzer = nullptr;
        GlobalDaten = {};
        Programmeinstellungen = {};
        PQForm = TPQForm();
        forms::ResetBoxes();
    }
    template <class D>
    static int Bearbeiten(TBetriebsmittel& e, std::function<void(D&)> schritte)
    {
        TDatDlg::Benutzer = [&](TDatDlg& d) { schritte(dynamic_cast<D&>(d)); };
        return e.Bearbeiten();
    }

    zlxtest::ScratchDir dir;
};

TEST_F(DatenDialogeKnoten, TheLoadCalculatorGivesPAndQ)
{
    struct Fall {
        bool ausStrom;
        const char *i, *u, *cos, *s;
        int richtung, art;
        const char *p, *q;
        long double pWert, qWert;
    };
    const long double w3 = std::sqrt(3.0L);
    const long double s1 = w3 * 0.4L * 100 / 1000;
    const Fall faelle[] = {
        {true, "100", "0.4", "0.95", "", 0, 0, "  0.066", "  0.022", s1 * 0.95L,
         s1 * std::sqrt(1 - 0.95L * 0.95L)},
        {false, "", "", "1", "100", 1, 0, " -0.100", "  0.000", -0.1L, 0},
        {false, "", "", "0.8", "250", 0, 1, "  0.200", " -0.150", 0.2L, -0.15L},
        {true, "100", "0,4", "0.95", "", 0, 0, "0.000", "0.000", 0, 0}, // no comma here
        {true, "100", "0.4", "1.2", "", 0, 0, "0.000", "0.000", 0, 0},  // no angle
    };
    for (const auto& f : faelle) {
        TPQForm form;
        form.RGRichtung.ItemIndex = f.richtung;
        form.RGArt.ItemIndex = f.art;
        if (f.ausStrom) {
            form.EditI.Text = f.i;
            form.EditU.Text = f.u;
            form.EditCosI.Text = f.cos;
            form.BerechneAusStromClick();
            EXPECT_EQ(form.EditP.Color, kHellgruen);
        } else {
            form.EditS.Text = f.s;
            form.EditCosS.Text = f.cos;
            form.HilfeClick();
            EXPECT_EQ(form.EditQ.Color, kPQScheinFarbe);
        }
        EXPECT_EQ(form.EditP.Text, f.p) << f.s << f.u;
        EXPECT_EQ(form.EditQ.Text, f.q);
        EXPECT_NEAR(double(form.P), double(f.pWert), 1e-12);
        EXPECT_NEAR(double(form.Q), double(f.qWert), 1e-12);
    }
    TPQForm form; // the inputs' defaults
    EXPECT_EQ(form.EditI.Text, "100");
    EXPECT_EQ(form.EditU.Text, "0.4");
    EXPECT_EQ(form.EditCosS.Text, "0.95");
}

TEST_F(DatenDialogeKnoten, TheBusbarTakesTheCalculatedLoad)
{
    TKtn ktn(Vorlage(Art::KTN));
    TPQForm::Benutzer = [](TPQForm& f) {
        f.BerechneAusStromClick();
        f.UebernehmenClick();
    };
    Bearbeiten<TDatDlgKtn>(ktn, [](TDatDlgKtn& d) {
        d.RTypKP.ItemIndex = 2;
        d.RTypKPClick();
        d.BtnPQClick();
        EXPECT_EQ(d.Eplaskp.Text, "0.066");
        EXPECT_EQ(d.Eqlaskp.Color, kHellgruen);
        d.OKBtnClick();
    });
    EXPECT_FLOAT_EQ(ktn.Rec.F32(BM::Ktn::PLastKp), 0.066f);
    EXPECT_FLOAT_EQ(ktn.Rec.F32(BM::Ktn::QLastKp), 0.022f);
    EXPECT_EQ(ktn.Rec.U8(BM::Ktn::KpTyp), 0);

    TPQForm::Benutzer = [](TPQForm& f) { f.BerechneAusStromClick(); }; // closed without taking
    Bearbeiten<TDatDlgKtn>(ktn, [](TDatDlgKtn& d) {
        d.Eplaskp.Text = "1";
        d.BtnPQClick();
        EXPECT_EQ(d.Eplaskp.Text, "1");
        d.CancelBtnClick();
    });
    EXPECT_FALSE(PQForm.Uebernommen);
    EXPECT_EQ(PQForm.EditP.Text, "  0.066"); // the form keeps its state
}

TEST_F(DatenDialogeKnoten, TheNodeTypeEnablesItsGroupOnly)
{
    BMRecord rec = Vorlage(Art::KTN);
    rec.SetF32(BM::Ktn::PLastKp, 3);
    rec.SetF32(BM::Ktn::QLastKp, 1);
    TKtn ktn(rec);
    Bearbeiten<TDatDlgKtn>(ktn, [](TDatDlgKtn& d) {
        EXPECT_EQ(d.RTypKP.ItemIndex, 2); // load node
        EXPECT_EQ(d.RTypKP.Items[0], "Slack (Potential-Kp)");
        d.RTypKP.ItemIndex = 0;
        d.RTypKPClick();
        EXPECT_TRUE(d.Euslack.Enabled);
        EXPECT_TRUE(d.Edeltaslack.Enabled);
        EXPECT_FALSE(d.Eplaskp.Enabled);
        EXPECT_FALSE(d.Eqlaskp.Enabled);
        EXPECT_FALSE(d.Epgenkp.Enabled);
        d.RTypKP.ItemIndex = 1;
        d.RTypKPClick();
        EXPECT_TRUE(d.Eugenkp.Enabled);
        EXPECT_TRUE(d.Epgenkp.Enabled);
        EXPECT_FALSE(d.Euslack.Enabled);
        d.RTypKP.ItemIndex = 0;
        d.RTypKPClick();
        d.OKBtnClick();
    });
    EXPECT_EQ(ktn.Rec.U8(BM::Ktn::KpTyp), 2);
    EXPECT_FLOAT_EQ(ktn.Rec.F32(BM::Ktn::PLastKp), 3.0f);
    EXPECT_FLOAT_EQ(ktn.Rec.F32(BM::Ktn::QLastKp), 1.0f);
}

TEST_F(DatenDialogeKnoten, TheBusbarNameFollowsTheNodeWhenShortOrHidden)
{
    BMRecord rec = Vorlage(Art::KTN);
    rec.SetName("A");
    TKtn ktn(rec);
    Bearbeiten<TDatDlgKtn>(ktn, [](TDatDlgKtn& d) {
        EXPECT_EQ(d.NEName.Text, "K12");
        EXPECT_TRUE(d.NEName.Visible);
        d.OKBtnClick();
    });
    EXPECT_EQ(ktn.Rec.Name(), "K12");
    Bearbeiten<TDatDlgKtn>(ktn, [](TDatDlgKtn& d) {
        d.NEName.Tippen("B");
        d.AKName.Tippen("K13");
        d.OKBtnClick();
    });
    EXPECT_EQ(ktn.Rec.Name(), "K13");
    EXPECT_EQ(ktn.Rec.KB(), "K13");

    Programmeinstellungen.KPstattNamen = true;
    Bearbeiten<TDatDlgKtn>(ktn, [](TDatDlgKtn& d) {
        EXPECT_FALSE(d.NEName.Visible);
        d.NEName.Tippen("SAMMEL");
        d.OKBtnClick();
    });
    EXPECT_EQ(ktn.Rec.Name(), "K13");
    EXPECT_EQ(ktn.Rec.SKA(), Vorlage(Art::KTN).SKA()); // no switch in the dialog
}

TEST_F(DatenDialogeKnoten, ShortCircuitGuidanceHidesTheBusbarsDataGroups)
{
    for (uint8_t modus : {0, 1, 2, 3, 4}) {
        GlobalDaten.AssistentDateneingabe = modus;
        BMRecord rec = Vorlage(Art::KTN);
        TDatDlgKtn d(rec);
        d.FormShow();
        const bool sichtbar = modus != 1 && modus != 2;
        EXPECT_EQ(d.GBSlack.Visible, sichtbar) << int(modus);
        EXPECT_EQ(d.GBPQ.Visible, sichtbar);
        EXPECT_EQ(d.GBPV.Visible, sichtbar);
    }
    GlobalDaten.QZVinDeutsch = 0;
    BMRecord rec = Vorlage(Art::KTN);
    TDatDlgKtn d(rec);
    EXPECT_EQ(d.CancelBtn.Caption, "Cancel");
    EXPECT_EQ(d.LExpQ.Caption, "reactive Power (q):");
}

TEST_F(DatenDialogeKnoten, TheConnectionWritesNameAndNode)
{
    TVER ver(Vorlage(Art::VER));
    const uint8_t schalter = ver.Rec.SKA();
    EXPECT_EQ(Bearbeiten<TDatDlgVer>(ver, [](TDatDlgVer& d) {
                  EXPECT_EQ(d.Caption, "Verbindung");
                  d.NEName.Tippen("V1");
                  d.AKName.Tippen("K7");
                  d.OKBtnClick();
              }),
              1);
    EXPECT_EQ(ver.Rec.Name(), "V1");
    EXPECT_EQ(ver.Rec.KA(), "K7");
    EXPECT_EQ(ver.Rec.SKA(), schalter);
    EXPECT_EQ(GlobalDaten.KnotenlisteGueltig, 0);
}

TEST_F(DatenDialogeKnoten, TheInfeedEarthsItsStarPointAndWorksOnACopy)
{
    BMRecord rec = Vorlage(Art::NTZ);
    rec.SetU8(BM::Ntz::SPENTZ, 0);
    TNtz ntz(rec);
    Bearbeiten<TDatDlgNtz>(ntz, [](TDatDlgNtz& d) {
        EXPECT_FALSE(d.ER0R1Ntz.Enabled);
        d.CBSpeNtz.SetChecked(true);
        d.CBSpeNtzClick();
        EXPECT_TRUE(d.EX0X1Ntz.Enabled);
        d.ESk2Ntz.Tippen("500");
        d.OKBtnClick();
    });
    EXPECT_EQ(ntz.Rec.U8(BM::Ntz::SPENTZ), 1);
    EXPECT_FLOAT_EQ(ntz.Rec.F32(BM::Ntz::Sk2NTZ), 500.0f);
    const BMRecord vorher = ntz.Rec;
    EXPECT_EQ(Bearbeiten<TDatDlgNtz>(ntz, [](TDatDlgNtz& d) { d.EUnNtz.Tippen("1"); }), 2);
    EXPECT_EQ(ntz.Rec.Bytes, vorher.Bytes);
    for (uint8_t modus : {1, 3}) {
        GlobalDaten.AssistentDateneingabe = modus;
        BMRecord r = Vorlage(Art::NTZ);
        TDatDlgNtz d(r);
        d.FormShow();
        EXPECT_FALSE(d.GBErdung.Enabled);
        EXPECT_EQ(d.ESk2Ntz.Enabled, modus == 1);
    }
}

TEST_F(DatenDialogeKnoten, TheGeneratorsImpedanceChoiceSwitchesLibraryAndDinGroup)
{
    BMRecord rec = Vorlage(Art::GEN);
    rec.SetU8(BM::Gen::ZGModell, 2);
    rec.SetU8(BM::Gen::Modell, 7);
    TGen gen(rec);
    Bearbeiten<TDatDlgGen>(gen, [](TDatDlgGen& d) {
        EXPECT_FALSE(d.BibList.Enabled);
        EXPECT_FALSE(d.BibBtn.Enabled);
        EXPECT_TRUE(d.GBZGDIN.Enabled);
        EXPECT_EQ(d.RModell.ItemIndex, 0);
        d.RGZGen.ItemIndex = 0;
        d.RGZGenClick();
        EXPECT_TRUE(d.BibList.Enabled);
        EXPECT_FALSE(d.EXGDIN.Enabled);
        d.BibList.Waehlen("G1");
        d.OKBtnClick();
    });
    EXPECT_EQ(gen.Rec.U8(BM::Gen::ZGModell), 0);
    EXPECT_EQ(gen.Rec.U8(BM::Gen::Modell), 0);
    EXPECT_EQ(gen.Rec.Bib(), "G1");
    EXPECT_FLOAT_EQ(gen.TypDaten.Wert("Sr"), 50.0f);

    rec.SetU8(BM::Gen::ZGModell, 9);
    GlobalDaten.AssistentDateneingabe = 3;
    BibRecord typ;
    TDatDlgGen d(rec, typ);
    d.FormShow();
    EXPECT_EQ(d.RGZGen.ItemIndex, 0);
    EXPECT_FALSE(d.BibBtn.Enabled);
    EXPECT_FALSE(d.S1.Enabled);
    EXPECT_FALSE(d.RME.Enabled);
    d.CBE.SetChecked(true);
    d.CBEClick();
    EXPECT_FALSE(d.XME.Enabled); // the guidance wins
}

TEST_F(DatenDialogeKnoten, TheAsynchronousMachineChecksItsBoundsInOrder)
{
    BMRecord rec = Vorlage(Art::DAM);
    TDAM dam(rec);
    Bearbeiten<TDatDlgDam>(dam, [](TDatDlgDam& d) {
        d.EditAuslastung.Tippen("1.2");
        d.EditTausAM.Tippen("0.2");
        d.EditUAusAM.Tippen("0.9");
        d.EditTWzuAM.Tippen("0.2"); // below taus + 0.05
        d.EditUWzuAM.Tippen("0.92"); // below uaus + 0.03
        d.RModell.ItemIndex = 3;
        d.OKBtnClick();
    });
    const auto& boxen = forms::ShownBoxes();
    ASSERT_EQ(boxen.size(), 3u);
    EXPECT_EQ(boxen[0].text, "Die Auslastung sollte zwischen 0.5 und 1 liegen !");
    EXPECT_EQ(boxen[1].text, "twzu sollte zwischen 0.25 und 10 liegen !");
    EXPECT_EQ(boxen[2].text, "U sollte zwischen 0.93 und 1 liegen !");
    EXPECT_FLOAT_EQ(dam.Rec.F32(BM::Dam::MezuMnAM), 1.0f);
    EXPECT_FLOAT_EQ(dam.Rec.F32(BM::Dam::TausAM), 0.2f);
    EXPECT_FLOAT_EQ(dam.Rec.F32(BM::Dam::UausAM), 0.9f);
    EXPECT_FLOAT_EQ(dam.Rec.F32(BM::Dam::TWzuAM), 5.0f);
    EXPECT_FLOAT_EQ(dam.Rec.F32(BM::Dam::UWzuAM), 0.95f);
    EXPECT_EQ(dam.Rec.U8(BM::Dam::ModellShort), 3);
}

TEST_F(DatenDialogeKnoten, TheAsynchronousMachineShowsItsRatedPowerFromItsType)
{
    BMRecord rec = Vorlage(Art::DAM);
    rec.SetBib("M1");
    rec.SetF32(BM::Dam::Pintra, 0.5f);
    TDAM dam(rec);
    dam.RecBibLaden();
    Bearbeiten<TDatDlgDam>(dam, [](TDatDlgDam& d) {
        EXPECT_TRUE(d.EditPIntra.Visible);
        EXPECT_EQ(d.EditPIntra.Text, "0.5");
        const double pr = std::sqrt(3.0) * 0.4 * 0.1 * 0.9 * 0.85;
        EXPECT_NEAR(std::stod(d.EditPr.Text), pr, 1e-6);
        EXPECT_NEAR(std::stod(d.EditQR.Text), pr * std::tan(std::acos(0.85)), 1e-6); // cos 0.85, eta 0.9
        d.EditPIntra.Tippen("9"); // never written back
        d.PQZurSSClick();
        d.OKBtnClick();
    });
    EXPECT_FLOAT_EQ(dam.Rec.F32(BM::Dam::Pintra), 0.5f);
    ASSERT_FALSE(forms::ShownBoxes().empty());
    EXPECT_EQ(forms::ShownBoxes()[0].text, "Diese Funktion ist noch nicht implementiert");

    TDAM ohneTyp(Vorlage(Art::DAM));
    Bearbeiten<TDatDlgDam>(ohneTyp, [](TDatDlgDam& d) {
        EXPECT_FALSE(d.EditPIntra.Visible);
        d.CancelBtnClick();
    });
}

} // namespace
