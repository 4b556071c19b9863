// The plan window's choices of what the plan shows and how the results are
// put out: the label mode, the colouring, the load-flow and the
// short-circuit output, and the removal of the lines' special colours.
#include "qzv32/shell/fenster.h"

#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"

void TWinPlan::AnsichtText(int32_t art)
{
    Planeinstellungen.BeschriftungAmKnoten = art;
    Ini_Datei_Ansicht();
}

void TWinPlan::AnsichtFarbe(Farbmodus farbe)
{
    auto& e = Planeinstellungen;
    e.Farbe = farbe;
    // The result colours of the settings: classes 1 to 7 of the busbar
    // scale for the load flow, of the branch scale for the short circuit.
    for (size_t i = 0; i < 8; ++i) {
        e.Ergebnisskalen[0][i] = forms::Color(Optionen.ErgebnisFarbeSS[i]);
        e.Ergebnisskalen[1][i] = forms::Color(Optionen.ErgebnisFarbeZweige[i]);
    }
    e.PowerSkala = {true, false};
    e.ShortSkala = {false, true};
}

void TWinPlan::PowerAusgabe(int32_t wahl)
{
    auto& o = PowerOptionen;
    o.KnotenErgebnisse = wahl == 0;
    o.ZweigErgebnisse = wahl == 1;
    o.LastflussBilanz = wahl == 2;
}

void TWinPlan::ShortAusgabe(int32_t wahl)
{
    auto& o = ShortOptionen;
    o.ShortAusgabeKnoten = wahl == 0;
    o.ShortAusgabeZweige = wahl == 1;
    o.ShortAusgabeFehlerstelle = wahl == 2;
    o.ShortAusgabeFehlerWandert = wahl == 3;
}

void TWinPlan::Sonderfarbenentfernen1Click()
{
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (bm.Rec.Typ() == Art::LTG)
            bm.Rec.SetI32(BM::Ltg::Sonderfarbe, 0);
    }
    PlanEingabeZuruecksetzen();
}
