// Placing a new element on the plan: the drag rectangle normalised into the
// element's extent and direction, the place test, node names taken from
// what the element touches, busbars extended and merged instead of new
// ones, the element built from the tool's record and kept only when its
// data dialog is confirmed.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace {

// Tool kinds besides the element kinds: a vertical busbar.
constexpr int32_t kSenkrechteSchiene = 16;
constexpr int32_t kErgebnisPlatziert = 1, kErgebnisVerworfen = 2, kErgebnisBelegt = 7;
// The grid's rows and columns are 16-bit values in the records and files.
constexpr int32_t kRasterMax = 32767;
// The record's node name fields A and B.
constexpr size_t kKA = 26, kKB = 43;

bool Einpolig(int32_t werkzeug)
{
    return werkzeug >= 3 && werkzeug <= 7;
}

bool WaagerechteSchiene(const TBetriebsmittel* bm)
{
    return bm && bm->Rec.Typ() == Art::KTN && bm->Rec.Ri() == 0;
}

bool SenkrechteSchiene(const TBetriebsmittel* bm)
{
    return bm && bm->Rec.Typ() == Art::KTN && bm->Rec.Ri() != 0;
}

struct Platz {
    int32_t Zei1, Spa1, Zei2, Spa2;
    uint8_t Ri = 1;
};

// Steps 1, 3 and 4: direction and extent of the drag for the tool.
Platz Ausrichten(int32_t werkzeug, TRasterRechteck r)
{
    Platz p{r.Zei1, r.Spa1, r.Zei2, r.Spa2};
    if (p.Zei1 != p.Zei2 && p.Spa1 != p.Spa2)
        p.Spa2 = p.Spa1;
    if (p.Spa2 < p.Spa1) {
        std::swap(p.Spa1, p.Spa2);
        p.Ri = 0;
    }
    if (p.Zei1 < p.Zei2)
        p.Ri = 1;
    if (p.Zei2 < p.Zei1) {
        std::swap(p.Zei1, p.Zei2);
        p.Ri = 0;
    }
    if (werkzeug == kSenkrechteSchiene) {
        p.Ri = 1;
        p.Spa2 = p.Spa1;
    } else if (werkzeug == Art::KTN) {
        p.Ri = 0;
        p.Zei2 = p.Zei1;
    } else if (Einpolig(werkzeug)) {
        int32_t& von = p.Spa1 == p.Spa2 ? p.Zei1 : p.Spa1;
        int32_t& bis = p.Spa1 == p.Spa2 ? p.Zei2 : p.Spa2;
        if (p.Ri == 1)
            bis = von + 1;
        else
            von = bis - 1;
    }
    return p;
}

bool ImRaster(int32_t wert)
{
    return wert >= 0 && wert <= kRasterMax;
}

} // namespace

namespace {

// The element placement's steps on one list.
class Platzierung {
public:
    Platzierung(TListPlan& plan, int32_t werkzeug, BMRecord& rec)
        : plan(plan), werkzeug(werkzeug), rec(rec)
    {
    }

    // Step 5: only elements that are not busbars block a place.
    bool Frei(const Platz& p) const
    {
        if (p.Zei1 == 0 || p.Zei2 == 0 || p.Spa1 == 0 || p.Spa2 == 0)
            return false;
        if (p.Zei1 == p.Zei2) {
            if (p.Spa1 == p.Spa2)
                return plan.FindeBM(p.Zei1, p.Spa1, p.Zei1, p.Spa1, false) < 0;
            for (int32_t j = p.Spa1; j + 1 <= p.Spa2; ++j)
                if (plan.FindeBM(p.Zei1, j, p.Zei1, j + 1, false) >= 0)
                    return false;
            return true;
        }
        for (int32_t i = p.Zei1; i + 1 <= p.Zei2; ++i)
            if (plan.FindeBM(i, p.Spa1, i + 1, p.Spa1, false) >= 0)
                return false;
        return true;
    }

    // Step 6: node names from what lies at the ends, or along a busbar.
    void KnotenNamen(const Platz& p)
    {
        rec.SetKA("");
        rec.SetKB("");
        const bool schieneZeile = werkzeug == Art::KTN && p.Spa1 < p.Spa2;
        const bool schieneSpalte = werkzeug == kSenkrechteSchiene && p.Zei1 < p.Zei2;
        if (schieneZeile || schieneSpalte) {
            SchieneEntlang(p, schieneZeile);
            return;
        }
        if (auto a = plan.KnotenNameAnPunkt(p.Zei1, p.Spa1))
            rec.SetKA(*a);
        if (auto b = plan.KnotenNameAnPunkt(p.Zei2, p.Spa2))
            rec.SetKB(*b);
        if (werkzeug != Art::DTR)
            return;
        if (auto c = plan.KnotenNameAnPunkt(p.Ri == 1 ? p.Zei2 : p.Zei1, p.Spa2 + 1)) {
            rec.SetText(BM::Dtr::KpC, *c);
            if (*c == rec.KA() || *c == rec.KB())
                MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 34, "DTR: " + rec.Name());
        }
    }

    // Step 7 for busbars: a drag that continues existing busbars extends
    // them (and merges two) instead of making a new one. Nothing when no
    // busbar is continued; else the result.
    std::optional<int32_t> SchieneVerlaengern(const Platz& p)
    {
        const bool zeile = werkzeug == Art::KTN;
        const auto art = zeile ? WaagerechteSchiene : SenkrechteSchiene;
        TBetriebsmittel* f = Element(plan.FindeBMAnfang(p.Zei1, p.Spa1, 1));
        TBetriebsmittel* m = Element(zeile ? plan.FindeBMAnfang(p.Zei1, p.Spa2, 1)
                                           : plan.FindeBMAnfang(p.Zei2, p.Spa1, 1));
        if (!f && art(m)) {
            if (m->Bearbeiten() != 1)
                return kErgebnisVerworfen;
            zeile ? m->Rec.SetSpa1(int16_t(p.Spa1)) : m->Rec.SetZei1(int16_t(p.Zei1));
            return kErgebnisPlatziert;
        }
        if (!art(f))
            return std::nullopt;
        if (f->Bearbeiten() != 1)
            return kErgebnisVerworfen;
        zeile ? f->Rec.SetSpa2(int16_t(p.Spa2)) : f->Rec.SetZei2(int16_t(p.Zei2));
        // A drag that ends on another busbar joins the two; one that ends
        // on the same busbar leaves it whole.
        if (art(m) && m != f) {
            zeile ? f->Rec.SetSpa2(m->Rec.Spa2()) : f->Rec.SetZei2(m->Rec.Zei2());
            plan.FreeBM(plan.IndexOfBM(m));
        }
        return kErgebnisPlatziert;
    }

private:
    TBetriebsmittel* Element(int32_t i) const { return i < 0 ? nullptr : plan.GetBM(i); }

    // The busbar takes the first node name it meets and imposes it on every
    // element that starts or ends along it.
    void SchieneEntlang(const Platz& p, bool zeile)
    {
        std::string name;
        const auto uebernehmen = [&name](TBetriebsmittel* bm, bool anfang) {
            const std::string eigen = anfang ? bm->Rec.KA() : bm->Rec.KB();
            if (!name.empty() && name != eigen)
                anfang ? bm->Rec.SetKA(name) : bm->Rec.SetKB(name);
            else
                name = eigen;
        };
        const int32_t von = zeile ? p.Spa1 : p.Zei1, bis = zeile ? p.Spa2 : p.Zei2;
        for (int32_t k = von; k <= bis; ++k) {
            const int32_t zei = zeile ? p.Zei1 : k, spa = zeile ? k : p.Spa1;
            const bool benannt = plan.KnotenNameAnPunkt(zei, spa).has_value();
            if (!benannt)
                continue;
            if (TBetriebsmittel* f = Element(plan.FindeBMAnfang(zei, spa, 1)))
                uebernehmen(f, true);
            if (TBetriebsmittel* g = Element(plan.FindeBMEnde(zei, spa, 1)))
                uebernehmen(g, false);
        }
        rec.SetKA(name);
    }

    TListPlan& plan;
    int32_t werkzeug;
    BMRecord& rec;
};

// Message 36 when both ends have a voltage and they differ; switch A opens.
void SpannungenPruefen(const TListPlan& plan, BMRecord& rec, std::string_view text,
                       std::string_view detail)
{
    const float ua = plan.KnotenSpannung(rec.KA()), ub = plan.KnotenSpannung(rec.KB());
    if (ua > 0 && ub > 0 && ua != ub) {
        MeldungAusgeben(text, kMeldungFehler, forms::Btn::OK, 0, 36,
                        std::string(detail) + rec.Name());
        rec.SetSKA(0);
    }
}

// Step 8: names and voltages by tool; false for a tool that builds nothing.
bool Vorbereiten(const TListPlan& plan, int32_t werkzeug, BMRecord& rec)
{
    const bool gueltig = GlobalDaten.KnotenlisteGueltig != 0;
    switch (werkzeug) {
    case Art::TRA:
        if (gueltig) {
            KnotenNameVergeben(rec, kKA);
            KnotenNameVergeben(rec, kKB);
            rec.SetF32(BM::Tra::UnKA, plan.KnotenSpannung(rec.KA()));
            rec.SetF32(BM::Tra::UnKB, plan.KnotenSpannung(rec.KB()));
        }
        return true;
    case Art::LTG:
    case Art::DRO:
        if (gueltig) {
            KnotenNameVergeben(rec, kKA);
            KnotenNameVergeben(rec, kKB);
        }
        if (werkzeug == Art::LTG)
            SpannungenPruefen(plan, rec, "TListPlan.NeuesElement", "LTG: ");
        else
            SpannungenPruefen(plan, rec, "", "DRO: ");
        return true;
    case Art::KUP:
        KnotenNameVergeben(rec, kKA);
        KnotenNameVergeben(rec, kKB);
        SpannungenPruefen(plan, rec, "", "Kup: ");
        return true;
    case Art::DAM:
    case Art::DSM:
    case Art::GEN:
    case Art::NTZ:
        KnotenNameVergeben(rec, kKA);
        return true;
    case Art::KTN:
    case kSenkrechteSchiene:
        rec.SetTyp(Art::KTN);
        KnotenNameVergeben(rec, kKA);
        return true;
    case Art::VER:
        return true;
    case Art::DTR:
        rec.SetZei2(int16_t(rec.Zei1() + 1));
        if (gueltig) {
            KnotenNameVergeben(rec, kKA);
            KnotenNameVergeben(rec, kKB);
            KnotenNameVergeben(rec, BM::Dtr::KpC);
            rec.SetF32(BM::Dtr::UnKA, plan.KnotenSpannung(rec.KA()));
            rec.SetF32(BM::Dtr::UnKB, plan.KnotenSpannung(rec.KB()));
            rec.SetF32(BM::Dtr::UnKC, plan.KnotenSpannung(rec.Text(BM::Dtr::KpC)));
        }
        return true;
    default:
        return false;
    }
}

// Step 7's connection and end rules.
void EndenAngleichen(int32_t werkzeug, const Platz& p, BMRecord& rec)
{
    if (werkzeug == Art::VER) {
        if (rec.KA().empty())
            rec.SetKA(rec.KB());
        else if (rec.KB().empty())
            rec.SetKB(rec.KA());
        else if (rec.KA() != rec.KB())
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 35, "VER: " + rec.Name());
    }
    if (p.Zei1 == p.Zei2 && p.Spa1 == p.Spa2)
        rec.SetKA(rec.KB());
    if (werkzeug >= 2 && werkzeug <= 7 && p.Ri == 0)
        rec.SetKA(rec.KB());
}

} // namespace

int32_t TListPlan::NeuesElement(int32_t Werkzeug, TRasterRechteck Rechteck, BMRecord Vorlage)
{
    const auto ende = [](int32_t ergebnis) {
        GlobalDaten.KnotenlisteGueltig = 0;
        return ergebnis;
    };
    BMRecord& rec = Vorlage;
    const bool notiz = Werkzeug == Art::AUS || Werkzeug == Art::LEG;
    Platz p = notiz ? Platz{Rechteck.Zei1, Rechteck.Spa1, Rechteck.Zei1, Rechteck.Spa1 + 2}
                    : Ausrichten(Werkzeug, Rechteck);
    const int32_t zei2 = Werkzeug == Art::DTR ? p.Zei1 + 1 : p.Zei2;
    if (!ImRaster(p.Zei1) || !ImRaster(p.Spa1) || !ImRaster(zei2) || !ImRaster(p.Spa2)
        || !ImRaster(p.Zei2))
        return ende(kErgebnisBelegt);
    Platzierung platzierung(*this, Werkzeug, rec);
    if (!notiz && Werkzeug != kSenkrechteSchiene && !platzierung.Frei(p))
        return ende(kErgebnisBelegt);
    rec.SetZei1(int16_t(p.Zei1));
    rec.SetSpa1(int16_t(p.Spa1));
    rec.SetZei2(int16_t(p.Zei2));
    rec.SetSpa2(int16_t(p.Spa2));
    if (notiz) {
        rec.SetTyp(uint8_t(Werkzeug));
    } else {
        rec.SetRi(p.Ri);
        if (Werkzeug == kSenkrechteSchiene)
            rec.SetSKA(1);
        platzierung.KnotenNamen(p);
        if (Werkzeug == Art::KTN || Werkzeug == kSenkrechteSchiene)
            if (auto ergebnis = platzierung.SchieneVerlaengern(p))
                return ende(*ergebnis);
        EndenAngleichen(Werkzeug, p, rec);
        if (!Vorbereiten(*this, Werkzeug, rec))
            return ende(kErgebnisVerworfen);
    }
    auto bm = NeuesBetriebsmittel(rec);
    if (!bm)
        return ende(kErgebnisVerworfen);
    AddBM(std::move(bm));
    const int32_t i = FindeLetztesBM(rec.Zei1(), rec.Spa1(), rec.Zei2(), rec.Spa2());
    if (i < 0)
        return ende(kErgebnisVerworfen);
    TBetriebsmittel* neu = GetBM(i);
    if (neu->Bearbeiten() != 1) {
        FreeBM(i);
        return ende(kErgebnisVerworfen);
    }
    mZuletzt = neu;
    auto& daten = PlanFensterDaten;
    daten.MaxZeile = std::max(daten.MaxZeile, int32_t(neu->Rec.Zei2()));
    daten.MaxSpalte = std::max(daten.MaxSpalte, int32_t(neu->Rec.Spa2()));
    daten.LetztesRechteck = {neu->Rec.Zei1(), neu->Rec.Spa1(), neu->Rec.Zei2(), neu->Rec.Spa2()};
    return ende(kErgebnisPlatziert);
}
