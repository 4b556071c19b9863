// The data dialogs of the branch elements: two- and three-winding
// transformers, lines, reactors and couplers.
#include "qzv32/model/DatDlg.h"

#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool OhneErdung()
{
    return GlobalDaten.AssistentDateneingabe == 1 || GlobalDaten.AssistentDateneingabe == 3;
}

const std::vector<std::string> kModelle = {"Modell 1", "Modell 2", "Modell 3"};

// A stored earthing shown in two check boxes.
void ErdungZeigen(uint8_t erdung, forms::TCheckBox& oben, forms::TCheckBox& unten)
{
    bool o = false, u = false;
    HakenAusErdung(erdung, o, u);
    oben.SetChecked(o);
    unten.SetChecked(u);
}

// A whole number as the protocol's coordinate lines write it.
std::string Koordinate(int16_t wert)
{
    return std::to_string(wert);
}

} // namespace

// Two-winding transformer.

TDatDlgTra::TDatDlgTra(BMRecord& satz, BibRecord& typ)
    : TDatDlg("Transformator - Betriebsdaten", 901, kBibTrafo, satz, &typ)
{
    CBo.Caption = "Oberspannungsseite";
    CBU.Caption = "Unterspannungsseite";
    RModell = {"Modell", kModelle};
    RModell.Enabled = false;
}

void TDatDlgTra::CBoClick()
{
    EOR.Enabled = EOX.Enabled = CBo.Checked();
}

void TDatDlgTra::CBUClick()
{
    EUR.Enabled = EUX.Enabled = CBU.Checked();
}

void TDatDlgTra::Zeigen()
{
    using namespace BM::Tra;
    Zahl(Euak, UnKA);
    Zahl(Euek, UnKB);
    Zahl(EOR, RMEOS);
    Zahl(EOX, XMEOS);
    Zahl(EUR, RMEUS);
    Zahl(EUX, XMEUS);
    Zahl(Eidtra, Id);
    Zahl(EKTRA, KKorr);
    ErdungZeigen(Satz.U8(Erdung), CBo, CBU);
    CBoClick();
    CBUClick();
    Wahl(RModell, Satz.U8(Modell) - 1);
    GBErdung.Enabled = GBErdung.Visible = !OhneErdung();
}

void TDatDlgTra::Schreiben()
{
    using namespace BM::Tra;
    Lesen(Euak, UnKA);
    Lesen(Euek, UnKB);
    Lesen(EOR, RMEOS);
    Lesen(EOX, XMEOS);
    Lesen(EUR, RMEUS);
    Lesen(EUX, XMEUS);
    Lesen(Eidtra, Id);
    Lesen(EKTRA, KKorr);
    Satz.SetU8(Erdung, ErdungAusHaken(CBo.Checked(), CBU.Checked()));
    Satz.SetU8(Modell, uint8_t(RModell.ItemIndex + 1));
    InfoAusgeben("Trafo-_sp1: " + Koordinate(Satz.Spa1()));
    InfoAusgeben("ze1: " + Koordinate(Satz.Zei1()));
    InfoAusgeben("Trafo->sp2: " + Koordinate(Satz.Spa2()));
    InfoAusgeben("ze2: " + Koordinate(Satz.Zei2()));
}

// Three-winding transformer.

TDatDlgDTR::TDatDlgDTR(BMRecord& satz, BibRecord& typ)
    : TDatDlg("Betriebsdaten Dreiwicklungstransformator", 0, kBibDreiwickler, satz, &typ)
{
    TKName.MaxLength = 15;
    RModell = {"Modell", kModelle};
}

void TDatDlgDTR::Zeigen()
{
    using namespace BM::Dtr;
    TKName.Text = Satz.Text(KpC);
    Zahl(Euak, UnKA);
    Zahl(Euek, UnKB);
    Zahl(EutK, UnKC);
    Zahl(ERMEOS, RMEOS);
    Zahl(EXMEOS, XMEOS);
    Zahl(ERMEUS, RMEUS);
    Zahl(EXMEUS, XMEUS);
    Zahl(EidDTR, Id);
    ErdungZeigen(Satz.U8(Erdung), CBSPEOS, CBSPEUS);
    const uint8_t modell = Satz.U8(Modell);
    RModell.ItemIndex = modell == 2 || modell == 3 ? modell - 1 : 0;
    GBErdung.Visible = !OhneErdung();
}

void TDatDlgDTR::Schreiben()
{
    using namespace BM::Dtr;
    Satz.SetText(KpC, TKName.Text);
    Lesen(Euak, UnKA);
    Lesen(Euek, UnKB);
    Lesen(EutK, UnKC);
    Lesen(ERMEOS, RMEOS);
    Lesen(EXMEOS, XMEOS);
    Lesen(ERMEUS, RMEUS);
    Lesen(EXMEUS, XMEUS);
    Lesen(EidDTR, Id);
    Satz.SetU8(Erdung, ErdungAusHaken(CBSPEOS.Checked(), CBSPEUS.Checked()));
    Satz.SetU8(Modell, uint8_t(RModell.ItemIndex + 1));
}

// Line.

TDatDlgLtg::TDatDlgLtg(BMRecord& satz, BibRecord& typ)
    : TDatDlg("Leitung - Betriebsdaten", 904, kBibLeitung, satz, &typ)
{
    BibList.MaxLength = 16;
    RModell = {"Modell", kModelle};
    RGLTGFlag = {"Sonderfarbe im Plan",
                 {"keine", "Farbe 1", "Farbe 2", "Farbe 3", "Farbe 4", "Farbe 5", "Farbe 6"}};
}

void TDatDlgLtg::NENameEnter()
{
    NEName.Color = 0x00FFFF; // yellow
}

void TDatDlgLtg::NENameExit()
{
    NEName.Color = forms::kFensterFarbe;
}

void TDatDlgLtg::Zeigen()
{
    using namespace BM::Ltg;
    Zahl(Elltg, L);
    Zahl(Eidltg, Id);
    ZahlInEdit(Eanzpltg, Satz.U8(Anzahl));
    Wahl(RModell, Satz.U8(Modell) - 1);
    Wahl(RGLTGFlag, Satz.U8(Sonderfarbe));
    GBId.Visible = !Programmeinstellungen.IdAusBib;
}

void TDatDlgLtg::Schreiben()
{
    using namespace BM::Ltg;
    Lesen(Elltg, L);
    Lesen(Eidltg, Id);
    // A byte holds the number of systems: the input rounded into 0..255.
    const double anzahl = std::round(EditZahl(Eanzpltg));
    Satz.SetU8(Anzahl, uint8_t(std::clamp(anzahl, 0.0, 255.0)));
    Satz.SetU8(Modell, uint8_t(RModell.ItemIndex + 1));
    Satz.SetU8(Sonderfarbe, uint8_t(std::max(RGLTGFlag.ItemIndex, 0)));
}

// Reactor.

TDatDlgDro::TDatDlgDro(BMRecord& satz, BibRecord& typ)
    : TDatDlg("Drosselspule - Betriebsdaten", 903, kBibDrossel, satz, &typ)
{
}

void TDatDlgDro::Zeigen()
{
    Zahl(Eiddro, BM::Dro::Id);
}

void TDatDlgDro::Schreiben()
{
    Lesen(Eiddro, BM::Dro::Id);
}

// Coupler.

TDatDlgKup::TDatDlgKup(BMRecord& satz)
    : TDatDlg("Kupplung - Betriebsdaten", 909, std::nullopt, satz, nullptr)
{
    MitSchalterB = false;
    S1.Caption = "Kuppelschalter";
    RG_Pos = {"Position Kuppelschalter in Vevadi", {"Auto", "Knoten A", "Knoten B"}};
}

void TDatDlgKup::Zeigen()
{
    using namespace BM::Kup;
    if (Satz.U8(SPos) > 2)
        Satz.SetU8(SPos, 0);
    Zahl(EZaufr, Roffen);
    Zahl(EZaufx, Xoffen);
    Zahl(EZzur, Rzu);
    Zahl(EZzux, Xzu);
    RG_Pos.ItemIndex = Satz.U8(SPos);
}

void TDatDlgKup::Schreiben()
{
    using namespace BM::Kup;
    Lesen(EZaufr, Roffen);
    Lesen(EZaufx, Xoffen);
    Lesen(EZzur, Rzu);
    Lesen(EZzux, Xzu);
    Satz.SetU8(SPos, uint8_t(std::max(RG_Pos.ItemIndex, 0)));
}
