// The plan window's short-circuit report command.
#include "platform/forms/MessageBox.h"
#include "qzv32/calc/ListeShort.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/QZVQR_Short.h"
#include "qzv32/shell/fenster.h"

namespace {

// Marks the busbar marked last in the plan as the fault location; false
// (message 23 or 24) when more than one element or no busbar is marked.
bool FehlerstelleMarkieren()
{
    for (int32_t i = 0; i < PlanListe.Count(); ++i)
        PlanListe.GetBM(i)->Marken[TBetriebsmittel::kKnotenlistenMarke] = 0;
    if (MarkierListe.Count() > 1) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 23, "");
        return false;
    }
    const TRasterRechteck& lm = PlanFensterDaten.LetzteMarkierung;
    const int32_t index =
        lm.Zei1 + lm.Zei2 != 0 ? PlanListe.FindeBM(lm.Zei1, lm.Spa1, lm.Zei2, lm.Spa2, true) : -1;
    if (index < 0 || PlanListe.GetBM(index)->Rec.Typ() != Art::KTN) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 24, "");
        return false;
    }
    PlanListe.GetBM(index)->Marken[TBetriebsmittel::kKnotenlistenMarke] = 1;
    return true;
}

} // namespace

bool TWinPlan::Short_Bericht_HochformatClick()
{
    MeldungAusgeben("TWinPlan.QRShortClick", kMeldungInfo, 0, 0, 1, "");
    const auto& o = ShortOptionen;
    bool ok = false;
    if (!o.ShortAusgabeFehlerstelle && PlanListe.ShortTest()
        && (o.ShortAusgabeFehlerWandert || FehlerstelleMarkieren()) && ShortInitialisieren()) {
        ok = ShortBerechnenOOP();
        if (ok)
            ok = ReportShort();
        else
            MeldungAusgeben("Fehler in ShortBerechnenOOP", kMeldungFehler, forms::Btn::OK, 0, 0, "");
    }
    if (ShortListe)
        (void)ShortBeenden();
    MeldungAusgeben("TWinPlan.QRShortClick", kMeldungInfo, 0, 0, 2, "");
    return ok;
}
