// The plan window's Bearbeiten menu: copy, cut, delete, paste, undo, rows
// and columns put in, and the marked elements or the whole plan moved.
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"

#include "platform/forms/MessageBox.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kSenkrechteSchiene = 16;

void MarkierungLeeren()
{
    for (int32_t i = 0; i < MarkierListe.Count(); ++i)
        MarkierListe.GetBM(i)->Markiert = 0;
    MarkierListe.FreeAllBM();
}

// Takes every marked element out of the plan into the undo list; the
// removed elements live on in PlanEingabe.Entfernte.
void MarkierteEntfernen(int32_t art)
{
    Optionen.NetzGeaendert = true;
    RueckgaengigVergessen();
    for (int32_t i = 0; i < MarkierListe.Count(); ++i) {
        TBetriebsmittel* bm = MarkierListe.GetBM(i);
        bm->Markiert = 0;
        (void)RueckgaengigListe.AddRef(bm);
        PlanEingabe.Entfernte.push_back(PlanListe.RemoveBM(bm));
    }
    MarkierListe.FreeAllBM();
    PlanEingabe.RueckgaengigArt = art;
    PlanEingabe.RueckgaengigAn = true;
    GlobalDaten.KnotenlisteGueltig = 0;
    KnotenlisteErneuern();
}

void Kopien(bool auchEntfernen)
{
    KopierListe.FreeAllBM();
    for (int32_t i = 0; i < MarkierListe.Count(); ++i)
        (void)KopierListe.AddBM(std::make_unique<TBetriebsmittel>(MarkierListe.GetBM(i)->Rec));
    PlanEingabe.EinfuegenAn = KopierListe.Count() > 0;
    PlanEingabe.KopienWarten = false;
    if (auchEntfernen)
        MarkierteEntfernen(3);
}

bool ImRaster(int32_t n)
{
    return n >= std::numeric_limits<int16_t>::min() && n <= std::numeric_limits<int16_t>::max();
}

// Moves the elements of `liste` by (dZei, dSpa); nothing when an index
// would leave the grid.
bool Verschieben(const TListPlan& liste, int32_t dZei, int32_t dSpa)
{
    for (int32_t i = 0; i < liste.Count(); ++i) {
        const BMRecord& r = liste.GetBM(i)->Rec;
        if (!ImRaster(r.Zei1() + dZei) || !ImRaster(r.Zei2() + dZei) || !ImRaster(r.Spa1() + dSpa)
            || !ImRaster(r.Spa2() + dSpa))
            return false;
    }
    for (int32_t i = 0; i < liste.Count(); ++i) {
        BMRecord& r = liste.GetBM(i)->Rec;
        r.SetZei1(int16_t(r.Zei1() + dZei));
        r.SetZei2(int16_t(r.Zei2() + dZei));
        r.SetSpa1(int16_t(r.Spa1() + dSpa));
        r.SetSpa2(int16_t(r.Spa2() + dSpa));
    }
    if (liste.Count() > 0)
        Optionen.NetzGeaendert = true;
    return true;
}

bool ZweiEnden(uint8_t typ)
{
    return typ == Art::TRA || typ == Art::LTG || typ == Art::DRO || typ == Art::KUP
           || typ == Art::VER;
}

// Whether an element of the plan starts or ends inside the rectangle.
bool EndeImBereich(const TRasterRechteck& b)
{
    const auto drin = [&b](int32_t z, int32_t s) {
        return z >= b.Zei1 && z <= b.Zei2 && s >= b.Spa1 && s <= b.Spa2;
    };
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        const BMRecord& r = PlanListe.GetBM(i)->Rec;
        if (drin(r.Zei1(), r.Spa1()) || drin(r.Zei2(), r.Spa2()))
            return true;
    }
    return false;
}

} // namespace

void TWinPlan::Kopieren1Click()
{
    if (MarkierListe.Count() > 0)
        Kopien(false);
}

void TWinPlan::Ausschneiden1Click()
{
    if (MarkierListe.Count() > 0)
        Kopien(true);
}

void TWinPlan::Lschen1Click(bool fokus)
{
    if (!fokus || MarkierListe.Count() == 0)
        return;
    if (MeldungAusgeben("BM im Netzplan wirklich l\xF6schen ?", kMeldungBestaetigung,
                        forms::Btn::Yes | forms::Btn::No, 0, 0, "")
        != forms::Res::Yes)
        return;
    MarkierteEntfernen(4);
}

void TWinPlan::Einfgen1Click()
{
    if (KopierListe.Count() == 0)
        return;
    Optionen.NetzGeaendert = true;
    PlanEingabe.KopienWarten = true;
    if (KopierListe.Count() != 1)
        return;
    const BMRecord& r = KopierListe.GetBM(0)->Rec;
    const bool senkrecht = IstKnoten(r.Typ()) && r.Ri() != 0;
    EinsetzenStarten(senkrecht ? kSenkrechteSchiene : r.Typ());
    PlanFensterDaten.Vorlage = r;
}

void TWinPlan::KopienEinsetzen()
{
    const TRasterRechteck klick = PlanEingabe.Klickbereich;
    PlanEingabeZuruecksetzen();
    if (KopierListe.Count() == 0)
        return;
    Optionen.NetzGeaendert = true;
    RueckgaengigVergessen();
    MarkierungLeeren();
    int32_t z0 = std::numeric_limits<int32_t>::max(), s0 = z0, zMax = 0, sMax = 0;
    for (int32_t i = 0; i < KopierListe.Count(); ++i) {
        const BMRecord& r = KopierListe.GetBM(i)->Rec;
        s0 = std::min<int32_t>(s0, r.Spa1());
        z0 = std::min<int32_t>(z0, r.Zei1());
        sMax = std::max<int32_t>(sMax, r.Spa2());
        zMax = std::max<int32_t>(zMax, r.Zei2());
    }
    const int32_t dZei = klick.Zei1 - z0, dSpa = klick.Spa1 - s0;
    if (EndeImBereich({klick.Zei1, klick.Spa1, dZei + zMax, dSpa + sMax})
        || !Verschieben(KopierListe, dZei, dSpa)) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 61, "");
        return;
    }
    for (int32_t i = 0; i < KopierListe.Count(); ++i) {
        auto neu = NeuesBetriebsmittel(KopierListe.GetBM(i)->Rec);
        if (!neu)
            continue;
        TBetriebsmittel* bm = neu.get();
        (void)PlanListe.AddBM(std::move(neu));
        (void)RueckgaengigListe.AddRef(bm);
        bm->Markiert = 1;
        (void)MarkierListe.AddRef(bm);
    }
    PlanEingabe.RueckgaengigArt = 2;
    PlanEingabe.RueckgaengigAn = true;
    PlanListe.PlanNormieren(false);
    GlobalDaten.KnotenlisteGueltig = 0;
    KnotenlisteErneuern();
}

void TWinPlan::Rckgngig1Click()
{
    auto& e = PlanEingabe;
    const int32_t art = e.RueckgaengigArt;
    if ((art == 1 && RueckgaengigListe.Count() > 0) || art == 2) {
        const int32_t bis = art == 1 ? 1 : RueckgaengigListe.Count();
        for (int32_t i = 0; i < bis; ++i) {
            TBetriebsmittel* bm = RueckgaengigListe.GetBM(i);
            (void)MarkierListe.RemoveBM(bm);
            (void)PlanListe.RemoveBM(bm);
        }
        if (art == 2)
            MarkierungLeeren();
    } else if (art == 3 || art == 4) {
        for (auto& bm : e.Entfernte)
            (void)PlanListe.AddBM(std::move(bm));
        e.Entfernte.clear();
    } else if (art == 5) {
        PlanListe.ZeileEntfernen(e.RueckgaengigNummer);
    } else if (art == 6) {
        PlanListe.SpalteEntfernen(e.RueckgaengigNummer);
    } else if (art == 7 && int32_t(e.PlanBild.size()) == PlanListe.Count()) {
        for (int32_t i = 0; i < PlanListe.Count(); ++i)
            PlanListe.GetBM(i)->Rec = e.PlanBild[size_t(i)];
    }
    RueckgaengigVergessen();
    GlobalDaten.KnotenlisteGueltig = 0;
    KnotenlisteErneuern();
}

namespace {

// Puts a row or column in after index n (n > 0); refused when the plan
// already reaches the grid's last index.
bool Einschieben(bool spalte, int32_t n)
{
    int32_t maxZei = 0, maxSpa = 0;
    (void)PlanListe.PlanGroesse(maxZei, maxSpa);
    if (n <= 0 || (spalte ? maxSpa : maxZei) >= std::numeric_limits<int16_t>::max())
        return false;
    if (spalte)
        PlanListe.SpalteEinschieben(n);
    else
        PlanListe.ZeileEinschieben(n);
    RueckgaengigVergessen();
    PlanEingabe.RueckgaengigArt = spalte ? 6 : 5;
    PlanEingabe.RueckgaengigNummer = n;
    PlanEingabe.RueckgaengigAn = true;
    Optionen.NetzGeaendert = true;
    return true;
}

} // namespace

void TWinPlan::EinfgenSpalte2Click()
{
    (void)Einschieben(true, PlanEingabe.Klickbereich.Spa2);
    PlanEingabeZuruecksetzen();
}

void TWinPlan::EinfgenZeile2Click()
{
    (void)Einschieben(false, PlanEingabe.Klickbereich.Zei2);
    PlanEingabeZuruecksetzen();
}

bool TWinPlan::MarkierteVerschieben(int32_t dZei, int32_t dSpa)
{
    return Verschieben(MarkierListe, dZei, dSpa);
}

bool TWinPlan::EndenVerschieben(bool anfang, int32_t d)
{
    std::vector<std::pair<BMRecord*, bool>> ziele; // record, moves a row
    for (int32_t i = 0; i < MarkierListe.Count(); ++i) {
        BMRecord& r = MarkierListe.GetBM(i)->Rec;
        const bool zweig = ZweiEnden(r.Typ());
        if (zweig || (r.Typ() == Art::KTN && r.Zei1() == r.Zei2()))
            ziele.emplace_back(&r, zweig);
    }
    for (const auto& [r, zeile] : ziele) {
        const int32_t alt = zeile ? (anfang ? r->Zei1() : r->Zei2()) : (anfang ? r->Spa1() : r->Spa2());
        if (!ImRaster(alt + d))
            return false;
    }
    for (const auto& [r, zeile] : ziele) {
        if (zeile && anfang)
            r->SetZei1(int16_t(r->Zei1() + d));
        else if (zeile)
            r->SetZei2(int16_t(r->Zei2() + d));
        else if (anfang)
            r->SetSpa1(int16_t(r->Spa1() + d));
        else
            r->SetSpa2(int16_t(r->Spa2() + d));
    }
    if (!ziele.empty())
        Optionen.NetzGeaendert = true;
    return true;
}

bool TWinPlan::BildSpaltenachrechtsClick()
{
    return Verschieben(PlanListe, 0, 1);
}

bool TWinPlan::BildeineZeilenachuntenClick()
{
    return Verschieben(PlanListe, 1, 0);
}
