// The data dialogs of branch elements worked headless through the
// elements' Bearbeiten: three-state switches, number fields with a decimal
// comma, earthing boxes, choices with stored values out of range, Cancel,
// the library button and the input guidance.
#include "qzv32/model/DatDlg.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/BibDlg.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kBibliothek = "TRA,T1,20,0.4,0.63,6.5,4\r\n"
                                    "TRA,T2,20,0.4,0.4,4.6,4\r\n"
                                    "LTG,K1,10,0.2,0.1,300,0.8,0.4,250,0,0.01,0.25\r\n"
                                    "DRO,D1,10,1,6,0.1\r\n"
                                    "---- Ende Bibliothek ----- \r\n";

BMRecord Vorlage(uint8_t art)
{
    BMRecord rec;
    BMRecordVorbelegen(art, rec);
    rec.SetName("E1");
    rec.SetKA("K1");
    rec.SetKB("K2");
    return rec;
}

class DatenDialogeZweige : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        GlobalDaten.BibPfad = dir.write("QZVwin.BIB", kBibliothek).string();
        GlobalDaten.ProtokollDatei = dir.write("Pro_test", "").string();
        GlobalDaten.ProtokollAktiv = 1;
        GlobalDaten.KnotenlisteGueltig = 1;
        Programmeinstellungen = {};
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        TDatDlg::Benutzer = nullptr;
        TBibDlg::Benutzer = nullptr;
        GlobalDaten = {};
        Programmeinstellungen = {};
        forms::ResetBoxes();
    }
    // Runs the element's dialog with `schritte` as the user.
    template <class D>
    static int Bearbeiten(TBetriebsmittel& e, std::function<void(D&)> schritte)
    {
        TDatDlg::Benutzer = [&](TDatDlg& d) { schritte(dynamic_cast<D&>(d)); };
        return e.Bearbeiten();
    }

    zlxtest::ScratchDir dir;
};

TEST_F(DatenDialogeZweige, SwitchesKeepTheirThreeStates)
{
    struct Fall {
        uint8_t gespeichert;
        forms::CheckState gezeigt;
    };
    for (const Fall f : {Fall{0, forms::CheckState::Unchecked}, Fall{1, forms::CheckState::Checked},
                         Fall{255, forms::CheckState::Grayed}, Fall{7, forms::CheckState::Grayed}}) {
        BMRecord rec = Vorlage(Art::LTG);
        rec.SetSKA(f.gespeichert);
        rec.SetSKB(f.gespeichert);
        TLtg ltg(rec);
        forms::CheckState a{}, b{};
        EXPECT_EQ(Bearbeiten<TDatDlgLtg>(ltg, [&](TDatDlgLtg& d) {
                      a = d.S1.State;
                      b = d.S2.State;
                      d.OKBtnClick();
                  }),
                  1);
        EXPECT_EQ(a, f.gezeigt);
        EXPECT_EQ(b, f.gezeigt);
        const uint8_t zurueck = f.gespeichert > 1 ? 255 : f.gespeichert;
        EXPECT_EQ(ltg.Rec.SKA(), zurueck);
        EXPECT_EQ(ltg.Rec.SKB(), zurueck);
    }
}

TEST_F(DatenDialogeZweige, NumbersTakeADecimalCommaAndTheLineItsValues)
{
    TLtg ltg(Vorlage(Art::LTG));
    Bearbeiten<TDatDlgLtg>(ltg, [](TDatDlgLtg& d) {
        d.Elltg.Tippen("1,5");
        d.Eidltg.Tippen("abc"); // stored as the conversion's result
        d.Eanzpltg.Tippen("2.6");
        d.BibList.Tippen("K1");
        d.NEName.Tippen("ABCDEFGHIJKLMNOPQ");
        d.OKBtnClick();
    });
    EXPECT_FLOAT_EQ(ltg.Rec.F32(BM::Ltg::L), 1.5f);
    EXPECT_FLOAT_EQ(ltg.Rec.F32(BM::Ltg::Id), 0.0f);
    EXPECT_EQ(ltg.Rec.U8(BM::Ltg::Anzahl), 3);
    EXPECT_EQ(ltg.Rec.Bib(), "K1");
    EXPECT_EQ(ltg.Rec.Name(), "ABCDEFGHIJKLMNO"); // 15 characters
    EXPECT_FLOAT_EQ(ltg.TypDaten.Wert("R1"), 0.2f);
    EXPECT_EQ(GlobalDaten.KnotenlisteGueltig, 0);
}

TEST_F(DatenDialogeZweige, EarthingBoxesMapToTheStoredEarthing)
{
    struct Fall {
        uint8_t erdung;
        bool oben, unten;
    };
    for (const Fall f : {Fall{0, true, false}, Fall{1, false, true}, Fall{2, true, true},
                         Fall{3, false, false}}) {
        BMRecord rec = Vorlage(Art::TRA);
        rec.SetU8(BM::Tra::Erdung, f.erdung);
        BibRecord typ;
        TDatDlgTra d(rec, typ);
        d.FormShow();
        EXPECT_EQ(d.CBo.Checked(), f.oben) << int(f.erdung);
        EXPECT_EQ(d.CBU.Checked(), f.unten);
        EXPECT_EQ(d.EOR.Enabled, f.oben);
        EXPECT_EQ(d.EOX.Enabled, f.oben);
        EXPECT_EQ(d.EUR.Enabled, f.unten);
        EXPECT_EQ(d.EUX.Enabled, f.unten);
        rec.SetU8(BM::Tra::Erdung, 9);
        d.OKBtnClick();
        EXPECT_EQ(rec.U8(BM::Tra::Erdung), f.erdung);
    }
    BMRecord rec = Vorlage(Art::TRA);
    rec.SetU8(BM::Tra::Erdung, 3);
    BibRecord typ;
    TDatDlgTra d(rec, typ);
    d.FormShow();
    d.CBo.SetChecked(true);
    d.CBoClick();
    EXPECT_TRUE(d.EOR.Enabled);
    EXPECT_FALSE(d.EUR.Enabled);
    d.OKBtnClick();
    EXPECT_EQ(rec.U8(BM::Tra::Erdung), 0);
}

TEST_F(DatenDialogeZweige, TheTransformerDialogWorksOnACopyAndNamesItsPlace)
{
    BMRecord rec = Vorlage(Art::TRA);
    rec.SetZei1(3);
    rec.SetSpa1(4);
    rec.SetZei2(5);
    rec.SetSpa2(4);
    rec.SetBib("T1");
    TTra tra(rec);
    EXPECT_EQ(Bearbeiten<TDatDlgTra>(tra, [](TDatDlgTra& d) {
                  EXPECT_EQ(d.BibList.ItemIndex, 0);
                  d.BibList.Waehlen("T2");
                  d.Euak.Tippen("21");
                  d.OKBtnClick();
              }),
              1);
    EXPECT_FLOAT_EQ(tra.Rec.F32(BM::Tra::UnKA), 21.0f);
    EXPECT_EQ(tra.Rec.Bib(), "T2");
    EXPECT_FLOAT_EQ(tra.TypDaten.Wert("Sr"), 0.4f); // loaded after the dialog closed
    const std::string protokoll = zlxtest::ScratchDir::read(GlobalDaten.ProtokollDatei);
    for (const char* zeile : {"Info Trafo-_sp1: 4", "Info ze1: 3", "Info Trafo->sp2: 4", "Info ze2: 5"})
        EXPECT_NE(protokoll.find(zeile), std::string::npos) << zeile << "\n" << protokoll;
}

TEST_F(DatenDialogeZweige, CancelLeavesRecordAndNodeList)
{
    BMRecord rec = Vorlage(Art::TRA);
    TTra tra(rec);
    EXPECT_EQ(Bearbeiten<TDatDlgTra>(tra, [](TDatDlgTra& d) {
                  d.NEName.Tippen("NEU");
                  d.Euak.Tippen("99");
                  d.CancelBtnClick();
              }),
              2);
    EXPECT_EQ(tra.Rec.Bytes, rec.Bytes);
    EXPECT_EQ(GlobalDaten.KnotenlisteGueltig, 1);

    TDro dro(Vorlage(Art::DRO)); // works on the record itself: Cancel writes nothing
    const BMRecord vorher = dro.Rec;
    EXPECT_EQ(Bearbeiten<TDatDlgDro>(dro, [](TDatDlgDro& d) { d.NEName.Tippen("X"); }), 2);
    EXPECT_EQ(dro.Rec.Bytes, vorher.Bytes);
    EXPECT_EQ(GlobalDaten.KnotenlisteGueltig, 1);
}

TEST_F(DatenDialogeZweige, StoredChoicesOutOfRangeShowTheFirstChoice)
{
    BMRecord rec = Vorlage(Art::LTG);
    rec.SetU8(BM::Ltg::Sonderfarbe, 9);
    TLtg ltg(rec);
    std::string gezeigt;
    Bearbeiten<TDatDlgLtg>(ltg, [&](TDatDlgLtg& d) {
        gezeigt = d.RGLTGFlag.Items[size_t(d.RGLTGFlag.ItemIndex)];
        d.OKBtnClick();
    });
    EXPECT_EQ(gezeigt, "keine");
    EXPECT_EQ(ltg.Rec.U8(BM::Ltg::Sonderfarbe), 0);

    BMRecord kup = Vorlage(Art::KUP);
    kup.SetU8(BM::Kup::SPos, 7);
    Tkup k(kup);
    EXPECT_EQ(Bearbeiten<TDatDlgKup>(k, [&](TDatDlgKup& d) {
                  gezeigt = d.RG_Pos.Items[size_t(d.RG_Pos.ItemIndex)];
                  EXPECT_FALSE(d.S2.Visible);
                  EXPECT_FALSE(d.BibList.Visible);
                  d.CancelBtnClick();
              }),
              2);
    EXPECT_EQ(gezeigt, "Auto");
    EXPECT_EQ(k.Rec.U8(BM::Kup::SPos), 0); // even after Cancel

    BMRecord dtr = Vorlage(Art::DTR);
    for (const auto& [modell, index] : {std::pair{2, 1}, {3, 2}, {0, 0}, {5, 0}}) {
        dtr.SetU8(BM::Dtr::Modell, uint8_t(modell));
        BibRecord typ;
        TDatDlgDTR d(dtr, typ);
        d.FormShow();
        EXPECT_EQ(d.RModell.ItemIndex, index) << modell;
    }
}

TEST_F(DatenDialogeZweige, TheCouplerStoresItsImpedancesAndSwitchPosition)
{
    Tkup k(Vorlage(Art::KUP));
    Bearbeiten<TDatDlgKup>(k, [](TDatDlgKup& d) {
        EXPECT_EQ(d.Caption, "Kupplung - Betriebsdaten");
        d.EZaufr.Tippen("1e5");
        d.EZzux.Tippen("0,001");
        d.RG_Pos.ItemIndex = 2;
        d.S1.SetChecked(false);
        d.OKBtnClick();
    });
    EXPECT_FLOAT_EQ(k.Rec.F32(BM::Kup::Roffen), 1e5f);
    EXPECT_FLOAT_EQ(k.Rec.F32(BM::Kup::Xzu), 0.001f);
    EXPECT_EQ(k.Rec.U8(BM::Kup::SPos), 2);
    EXPECT_EQ(k.Rec.SKA(), 0);
    EXPECT_EQ(k.Rec.SKB(), 255); // no second switch in the dialog
}

TEST_F(DatenDialogeZweige, TheLibraryButtonRefillsAndChoosesTheNewType)
{
    TDro dro(Vorlage(Art::DRO));
    TBibDlg::Benutzer = [](TBibDlg& b) {
        EXPECT_EQ(b.Name, "D1");
        b.BibList.Tippen("D2");
        b.BibListChange();
        b.Feld("EUrdro")->Tippen("20");
        b.OKBtnClick();
    };
    Bearbeiten<TDatDlgDro>(dro, [](TDatDlgDro& d) {
        d.BibList.Waehlen("D1");
        d.BibliothekClick();
        EXPECT_EQ(d.BibList.Items.size(), 2u);
        EXPECT_EQ(d.BibList.Text, "D2");
        EXPECT_GE(d.BibList.ItemIndex, 0);
        d.OKBtnClick();
    });
    EXPECT_EQ(dro.Rec.Bib(), "D2");
    EXPECT_FLOAT_EQ(dro.TypDaten.Wert("Ur"), 20.0f);

    // Cancel in the library dialog leaves the list.
    TBibDlg::Benutzer = [](TBibDlg& b) { b.CancelBtnClick(); };
    BMRecord rec = Vorlage(Art::DRO);
    BibRecord typ;
    TDatDlgDro d(rec, typ);
    d.FormShow();
    d.BibList.Waehlen("D1");
    d.BibliothekClick();
    EXPECT_EQ(d.BibList.Text, "D1");
}

TEST_F(DatenDialogeZweige, InputGuidanceAndOptionsHideGroups)
{
    for (uint8_t modus : {0, 1, 2, 3}) {
        GlobalDaten.AssistentDateneingabe = modus;
        const bool sichtbar = modus == 0 || modus == 2;
        BMRecord rec = Vorlage(Art::TRA);
        BibRecord typ;
        TDatDlgTra tra(rec, typ);
        tra.FormShow();
        EXPECT_EQ(tra.GBErdung.Visible, sichtbar) << int(modus);
        EXPECT_EQ(tra.GBErdung.Enabled, sichtbar);
        TDatDlgDTR dtr(rec, typ);
        dtr.FormShow();
        EXPECT_EQ(dtr.GBErdung.Visible, sichtbar);
    }
    BMRecord rec = Vorlage(Art::LTG);
    BibRecord typ;
    for (bool ausBib : {false, true}) {
        Programmeinstellungen.IdAusBib = ausBib;
        TDatDlgLtg d(rec, typ);
        d.FormShow();
        EXPECT_EQ(d.GBId.Visible, !ausBib);
    }
    TDatDlgLtg d(rec, typ);
    d.NENameEnter();
    EXPECT_EQ(d.NEName.Color, 0x00FFFF);
    d.NENameExit();
    EXPECT_EQ(d.NEName.Color, forms::kFensterFarbe);
    d.HelpBtnClick();
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].helpCtx, 904);
}

TEST_F(DatenDialogeZweige, TheThreeWindingTransformerKeepsItsThirdNode)
{
    TDTr dtr(Vorlage(Art::DTR));
    EXPECT_EQ(Bearbeiten<TDatDlgDTR>(dtr, [](TDatDlgDTR& d) {
                  d.TKName.Tippen("K3");
                  d.EutK.Tippen("10");
                  d.CBSPEUS.SetChecked(true);
                  d.OKBtnClick();
              }),
              1);
    EXPECT_EQ(dtr.Rec.Text(BM::Dtr::KpC), "K3");
    EXPECT_FLOAT_EQ(dtr.Rec.F32(BM::Dtr::UnKC), 10.0f);
    EXPECT_EQ(dtr.Rec.U8(BM::Dtr::Erdung), 1);
    ASSERT_FALSE(forms::ShownBoxes().empty());
    EXPECT_EQ(forms::ShownBoxes().back().text.find("TDTR: Dreiwickler in Vorbereitung"), 0u);
}

} // namespace
