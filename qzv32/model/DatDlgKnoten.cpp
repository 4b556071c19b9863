// The data dialogs of busbars, connections, external networks and machines.
#include "qzv32/model/DatDlgKnoten.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PQForm.h"
#include "qzv32/model/PlanScale.h"
#include "qzv32/model/Text_Lib.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Dialogtext(uint8_t nr)
{
    std::string text;
    DialogText(nr, text);
    return text;
}

uint8_t Modus()
{
    return GlobalDaten.AssistentDateneingabe;
}

} // namespace

// Busbar.

TDatDlgKtn::TDatDlgKtn(BMRecord& satz)
    : TDatDlg("Knoten - Betriebsdaten", 910, std::nullopt, satz, nullptr)
{
    MitName = MitKnotenB = MitSchalterA = MitSchalterB = false;
    OKBtn.Caption = Dialogtext(0);
    CancelBtn.Caption = Dialogtext(1);
    HelpBtn.Caption = Dialogtext(2);
    LKnoten.Caption = Dialogtext(3);
    RTypKP = {Dialogtext(10), {Dialogtext(7), Dialogtext(8), Dialogtext(9)}};
    GBSlack.Caption = Dialogtext(11);
    GBPQ.Caption = Dialogtext(12);
    GBPV.Caption = Dialogtext(13);
    GBSpannung.Caption = Dialogtext(14);
    LExpP.Caption = Dialogtext(15) + " (p):";
    LExpQ.Caption = Dialogtext(16) + " (q):";
    LSpannung.Caption = Dialogtext(17);
    LP.Caption = Dialogtext(18);
    LQ.Caption = Dialogtext(19);
}

void TDatDlgKtn::RTypKPClick()
{
    const int wahl = RTypKP.ItemIndex;
    GBSlack.Enabled = Euslack.Enabled = Edeltaslack.Enabled = wahl == 0;
    GBPV.Enabled = Eugenkp.Enabled = Epgenkp.Enabled = wahl == 1;
    GBPQ.Enabled = GBSpannung.Enabled = wahl == 2;
    Eplaskp.Enabled = Eqlaskp.Enabled = Eexpplaskp.Enabled = Eexpqlaskp.Enabled = wahl == 2;
}

void TDatDlgKtn::BtnPQClick()
{
    PQForm.ShowModal();
    if (!PQForm.Uebernommen)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%5.3f", double(PQForm.P));
    Eplaskp.Text = text;
    std::snprintf(text, sizeof text, "%5.3f", double(PQForm.Q));
    Eqlaskp.Text = text;
    Eplaskp.Color = Eqlaskp.Color = kHellgruen;
}

void TDatDlgKtn::Zeigen()
{
    using namespace BM::Ktn;
    const std::string name = Satz.Name();
    NEName.Text = name.size() >= 2 ? name : Satz.KA();
    NEName.Visible = LName.Visible = !Programmeinstellungen.KPstattNamen;
    Zahl(Euslack, USlack);
    Zahl(Edeltaslack, DeltaSlack);
    Zahl(Eugenkp, UGenKp);
    Zahl(Epgenkp, PGenKp);
    Zahl(Eplaskp, PLastKp);
    Zahl(Eqlaskp, QLastKp);
    Zahl(Eexpplaskp, ExpPLastKp);
    Zahl(Eexpqlaskp, ExpQLastKp);
    const uint8_t typ = Satz.U8(KpTyp);
    RTypKP.ItemIndex = typ <= 2 ? 2 - typ : 2;
    RTypKPClick();
    const bool daten = Modus() != 1 && Modus() != 2;
    GBSlack.Visible = GBPV.Visible = GBPQ.Visible = daten;
}

void TDatDlgKtn::Schreiben()
{
    using namespace BM::Ktn;
    // The name stays the record's when node numbers stand at busbars
    // instead of names; a name of fewer than 2 characters becomes the node.
    if (!Programmeinstellungen.KPstattNamen)
        Satz.SetName(NEName.Text.size() >= 2 ? NEName.Text : Satz.KA());
    Satz.SetKB(Satz.KA());
    Lesen(Euslack, USlack);
    Lesen(Edeltaslack, DeltaSlack);
    Lesen(Eugenkp, UGenKp);
    Lesen(Epgenkp, PGenKp);
    Lesen(Eplaskp, PLastKp);
    Lesen(Eqlaskp, QLastKp);
    Lesen(Eexpplaskp, ExpPLastKp);
    Lesen(Eexpqlaskp, ExpQLastKp);
    Satz.SetU8(KpTyp, uint8_t(2 - std::clamp(RTypKP.ItemIndex, 0, 2)));
}

// Connection.

TDatDlgVer::TDatDlgVer(BMRecord& satz) : TDatDlg("Verbindung", 912, std::nullopt, satz, nullptr)
{
    MitKnotenB = MitSchalterA = MitSchalterB = false;
}

// External network.

TDatDlgNtz::TDatDlgNtz(BMRecord& satz)
    : TDatDlg("Netz - Betriebsdaten", 908, std::nullopt, satz, nullptr)
{
    MitKnotenB = MitSchalterB = false;
    S1.Caption = "Schalter";
    CBSpeNtz.Caption = "Sternpunkt geerdet ?";
    RModell = {"Modell", {"Modell 1", "Modell 2", "Modell 3"}};
}

void TDatDlgNtz::CBSpeNtzClick()
{
    ER0R1Ntz.Enabled = EX0X1Ntz.Enabled = CBSpeNtz.Checked();
}

void TDatDlgNtz::Zeigen()
{
    using namespace BM::Ntz;
    Zahl(EUnNtz, UnNTZ);
    Zahl(ESk2Ntz, Sk2NTZ);
    Zahl(ER1X1Ntz, R1X1NTZ);
    Zahl(ER0R1Ntz, R0R1NTZ);
    Zahl(EX0X1Ntz, X0X1NTZ);
    CBSpeNtz.SetChecked(Satz.U8(SPENTZ) != 0);
    CBSpeNtzClick();
    Wahl(RModell, Satz.U8(Modell) - 1);
    GBErdung.Enabled = Modus() != 1 && Modus() != 3;
    ESk2Ntz.Enabled = ER1X1Ntz.Enabled = Modus() != 3;
}

void TDatDlgNtz::Schreiben()
{
    using namespace BM::Ntz;
    Lesen(EUnNtz, UnNTZ);
    Lesen(ESk2Ntz, Sk2NTZ);
    Lesen(ER1X1Ntz, R1X1NTZ);
    Lesen(ER0R1Ntz, R0R1NTZ);
    Lesen(EX0X1Ntz, X0X1NTZ);
    Satz.SetU8(SPENTZ, CBSpeNtz.Checked() ? 1 : 0);
    Satz.SetU8(Modell, uint8_t(RModell.ItemIndex + 1));
}

// Synchronous machine.

TDatDlgGen::TDatDlgGen(BMRecord& satz, BibRecord& typ)
    : TDatDlg("Generator - Betriebsdaten", 907, kBibGenerator, satz, &typ)
{
    MitKnotenB = MitSchalterB = false;
    S1.Caption = "Schalter";
    CBW.Caption = "Einbeziehung in Winkelzentrum";
    CBE.Caption = "Sternpunkt geerdet ?";
    RModell = {"Intra: Generatormodell", {"Modell 2. Ordnung ", "Modell 5. Ordnung"}};
    RGZGen = {"ZG f\xFCr Kurzschlussberechnung",
              {"aus Bibliothek berechnen", "Synchrongenerator (DIN)",
               "Kraftwerksbl. (DIN) mit Stufenschalter", "Kraftwerksbl. (DIN) ohne Stufenschalter"}};
}

void TDatDlgGen::RGZGenClick()
{
    const bool din = RGZGen.ItemIndex >= 2;
    GBZGDIN.Enabled = EXGDIN.Enabled = ERGDIN.Enabled = din;
    BibList.Enabled = BibBtn.Enabled = !din;
    Fuehrung();
}

void TDatDlgGen::CBEClick()
{
    XME.Enabled = RME.Enabled = CBE.Checked();
    Fuehrung();
}

// What the input guidance disables, over what the choices enabled.
void TDatDlgGen::Fuehrung()
{
    if (Modus() == 1 || Modus() == 3)
        RME.Enabled = XME.Enabled = CBE.Enabled = GBErdung.Enabled = GBDynamik.Enabled = false;
    if (Modus() == 3)
        BibBtn.Enabled = S1.Enabled = false;
}

void TDatDlgGen::Zeigen()
{
    using namespace BM::Gen;
    RModell.ItemIndex = Satz.U8(Modell) == 1 ? 1 : 0;
    CBW.SetChecked(Satz.U8(GenInWinkelzentrum) != 0);
    CBE.SetChecked(Satz.U8(Gen_geerdet) != 0);
    Zahl(XME, XMEGen);
    Zahl(RME, RMEGen);
    Zahl(EXGDIN, XGen);
    Zahl(ERGDIN, RGen);
    Wahl(RGZGen, Satz.U8(ZGModell));
    CBEClick();
    RGZGenClick();
}

void TDatDlgGen::Schreiben()
{
    using namespace BM::Gen;
    Satz.SetU8(Modell, uint8_t(RModell.ItemIndex == 1 ? 1 : 0));
    Satz.SetU8(GenInWinkelzentrum, CBW.Checked() ? 1 : 0);
    Satz.SetU8(Gen_geerdet, CBE.Checked() ? 1 : 0);
    Lesen(XME, XMEGen);
    Lesen(RME, RMEGen);
    Lesen(EXGDIN, XGen);
    Lesen(ERGDIN, RGen);
    Satz.SetU8(ZGModell, uint8_t(std::max(RGZGen.ItemIndex, 0)));
}

// Asynchronous machine.

TDatDlgDam::TDatDlgDam(BMRecord& satz, BibRecord& typ)
    : TDatDlg("Asynchronmaschine - Betriebsdaten", 905, kBibAsynchron, satz, &typ)
{
    MitKnotenB = MitSchalterB = false;
    S1.Caption = "Schalter";
    RModell = {"Impedanz vereinfacht nach DIN EN 60909-0",
               {"keine Vereinfachung", "MS-Motor Pr (je Polpaar) >= 1MW; (R/X=0.10)",
                "MS-Motor Pr (je Polpaar) <   1MW; (R/X=0.15)",
                "NS-Motorgruppe mit Kabel; (R/X=0.42) ",
                "Stromrichterantrieb; (ILR//IrM=3, R/X=0.10)"}};
    RadioBetrieb = {"Betrieb", {"Hochlauf", "Nennbetrieb"}};
    RLastAbW = {"Lastabwurf", {"kein", "automatisch nach Spannung", "nach Zeit"}};
    RWiederZU = {"Wiederzuschaltung", {"keine", "automatisch nach Spannung", "nach Zeit"}};
    CheckVorgange.Caption = "Schaltvorg\xE4nge best\xE4tigen lassen";
    CBErgAM.Caption = "Ergebnisse speichern";
}

void TDatDlgDam::PQZurSSClick()
{
    forms::ShowMessageBox(forms::BoxKind::Information, forms::Btn::OK,
                          "Diese Funktion ist noch nicht implementiert", 0);
}

void TDatDlgDam::Zeigen()
{
    using namespace BM::Dam;
    Wahl(RModell, Satz.U8(ModellShort));
    Zahl(EditAuslastung, MezuMnAM);
    Wahl(RadioBetrieb, Satz.U8(ZustandAM));
    Wahl(RLastAbW, Satz.U8(LastabWAM));
    Wahl(RWiederZU, Satz.U8(WiederzuAM));
    Zahl(EditUAusAM, UausAM);
    Zahl(EditTausAM, TausAM);
    Zahl(EditUWzuAM, UWzuAM);
    Zahl(EditTWzuAM, TWzuAM);
    CheckVorgange.SetChecked(Satz.U8(Bestaetigen) != 0);
    CBErgAM.SetChecked(Satz.U8(ErgAM) != 0);
    const double ur = Typ->Wert("Ur"), ir = Typ->Wert("Ir"), cosphi = Typ->Wert("cos"),
                 eta = Typ->Wert("eta");
    const bool bemessen = ur > 0 && ir > 0 && cosphi > 0 && eta > 0;
    EditPIntra.Visible = EditQintra.Visible = bemessen;
    if (bemessen) {
        Zahl(EditPIntra, Pintra);
        Zahl(EditQintra, Qintra);
        const long double pr = Wurzel3 * ur * ir * cosphi * eta;
        ZahlInEdit(EditPr, double(pr));
        ZahlInEdit(EditQR, double(pr * std::tan(std::acos((long double)cosphi))));
    }
    if (Modus() == 3)
        BibBtn.Enabled = RModell.Enabled = S1.Enabled = false;
}

void TDatDlgDam::Schreiben()
{
    using namespace BM::Dam;
    Satz.SetU8(ModellShort, uint8_t(std::max(RModell.ItemIndex, 0)));
    Satz.SetU8(ZustandAM, uint8_t(std::max(RadioBetrieb.ItemIndex, 0)));
    Satz.SetU8(LastabWAM, uint8_t(std::max(RLastAbW.ItemIndex, 0)));
    Satz.SetU8(WiederzuAM, uint8_t(std::max(RWiederZU.ItemIndex, 0)));
    Satz.SetU8(Bestaetigen, CheckVorgange.Checked() ? 1 : 0);
    Satz.SetU8(ErgAM, CBErgAM.Checked() ? 1 : 0);
    const auto bereich = [&](const forms::TEdit& feld, size_t at, const char* label,
                             long double min, long double max, long double standard) {
        Satz.SetF32(at, float(BereichPruefen(label, EditZahl(feld), min, max, standard)));
    };
    bereich(EditAuslastung, MezuMnAM, "Die Auslastung", 0.5L, 1, 1);
    bereich(EditTausAM, TausAM, "Die Zeit taus", 0.05L, 10, 0.1L);
    bereich(EditUAusAM, UausAM, "U", 0.1L, 0.98L, 0.65L);
    bereich(EditTWzuAM, TWzuAM, "twzu", (long double)Satz.F32(TausAM) + 0.05L, 10, 5);
    bereich(EditUWzuAM, UWzuAM, "U", (long double)Satz.F32(UausAM) + 0.03L, 1, 0.95L);
}
