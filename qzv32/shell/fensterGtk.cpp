// The plan window as a page of the main window on GTK.
#include "qzv32/model/PlanScale.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"

namespace {

constexpr int32_t kRandSpalten = 4, kRandZeilen = 2;

uint8_t Umschaltzustand(const forms::gtk::Mausdruck& d)
{
    uint8_t s = d.taste == 1 ? Umschalt::Links : d.taste == 3 ? Umschalt::Rechts : Umschalt::Mitte;
    if (d.umschalt)
        s |= Umschalt::Shift;
    if (d.strg)
        s |= Umschalt::Ctrl;
    if (d.alt)
        s |= Umschalt::Alt;
    if (d.doppelt)
        s |= Umschalt::Doppel;
    return s;
}

} // namespace

void PlanSeiteHinzufuegen(forms::gtk::THauptfenster& haupt, TWinPlan& plan, std::string_view titel)
{
    forms::gtk::Zeichenseite seite;
    seite.Zeichnen = [&plan](forms::TCanvas& c, int l, int o, int r, int u) {
        plan.FormPaint(c, l, o, r, u);
    };
    seite.Maus = [&plan](const forms::gtk::Mausdruck& d) {
        const TMausTaste taste = d.taste == 1   ? TMausTaste::Links
                                 : d.taste == 3 ? TMausTaste::Rechts
                                                : TMausTaste::Mitte;
        plan.FormMouseDown(taste, Umschaltzustand(d), d.x, d.y);
    };
    seite.Bewegung = [&plan](const forms::gtk::Mausdruck& d) {
        uint8_t s = d.taste == 1 ? Umschalt::Links : d.taste == 3 ? Umschalt::Rechts : 0;
        if (d.umschalt)
            s |= Umschalt::Shift;
        plan.FormMouseMove(s, d.x, d.y);
    };
    seite.Losgelassen = [&plan](const forms::gtk::Mausdruck&) { plan.FormMouseUp(); };
    seite.Ueberlagerung = [&plan](forms::TCanvas& c) { plan.UeberlagerungZeichnen(c); };
    plan.ZoomLaden();
    seite.Breite = RasterZuPixel(PlanFensterDaten.MaxSpalte + kRandSpalten);
    seite.Hoehe = RasterZuPixel(PlanFensterDaten.MaxZeile + kRandZeilen);
    haupt.ZeichenseiteHinzufuegen(titel, std::move(seite));
}

TFensterAbgleich::TFensterAbgleich(forms::gtk::THauptfenster& haupt, TMainForm& form)
    : mHaupt(haupt), mForm(form)
{
    mForm.PlanNeuZeichnen = [this](TWinPlan&) { mHaupt.Neuzeichnen(); };
    mForm.PlaeneSchliessen = [this] {
        mHaupt.KinderEntfernen();
        mStand.clear();
    };
}

TFensterAbgleich::~TFensterAbgleich()
{
    mForm.PlanNeuZeichnen = nullptr;
    mForm.PlaeneSchliessen = nullptr;
}

void TFensterAbgleich::operator()()
{
    std::vector<std::pair<const void*, std::string>> stand;
    for (const auto& plan : mForm.Plaene())
        stand.emplace_back(plan.get(), plan->Caption);
    for (const auto& editor : mForm.Editoren())
        stand.emplace_back(editor.get(), editor->Caption);
    if (stand != mStand) {
        mHaupt.KinderEntfernen();
        for (const auto& plan : mForm.Plaene())
            PlanSeiteHinzufuegen(mHaupt, *plan, plan->Caption);
        for (const auto& editor : mForm.Editoren()) {
            TEditWin* e = editor.get();
            mHaupt.TextseiteHinzufuegen(e->Caption, {e->TextWin.Text, e->Schrift,
                                                     [e](const std::string& text) {
                                                         e->TextWin.Text = text;
                                                         e->TextWin.Modified = true;
                                                     },
                                                     [e](int start, int laenge) {
                                                         e->TextWin.SelStart = start;
                                                         e->TextWin.SelLength = laenge;
                                                     }});
        }
        mStand = std::move(stand);
    }
    // A command may have changed an editor's text or selection (find,
    // replace, the clipboard): its page shows them.
    for (size_t i = 0; i < mForm.Editoren().size(); ++i) {
        const forms::TMemo& m = mForm.Editoren()[i]->TextWin;
        (void)mHaupt.TextseiteSetzen(i, m.Text, m.SelStart, m.SelLength);
    }
    mHaupt.Werkzeugleiste(Optionen.ToolbarSichtbar);
    if (mForm.PlanFenster)
        mHaupt.Info(mForm.PlanFenster->LInfo);
    if (!mForm.Statuszeile.empty())
        mHaupt.Statuszeile(mForm.Statuszeile);
    mHaupt.Neuzeichnen();
}
