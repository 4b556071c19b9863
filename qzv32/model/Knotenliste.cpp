// The node list: the energised part of the network is found from the first
// feeding network (or the first closed transformer), every node reached
// gets a nominal voltage, a type and a number, and every element end gets
// its node's number, voltage and type.
#include "qzv32/model/ListePlan.h"

#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/KpElement.h"

#include <algorithm>
#include <charconv>

int32_t AnzahlKnoten = 0, AnzahlPQ = 0, AnzahlPV = 0, AnzahlSlack = 0;
int32_t ZaehlerKP = 0;

namespace {

constexpr int kMaxDurchlaeufe = 201;
constexpr size_t kMaxNamen = 15001;
constexpr int32_t kMaxKnoten = 15000;
constexpr size_t kMarke = TBetriebsmittel::kKnotenlistenMarke;

bool IstZweig(uint8_t typ)
{
    return typ == Art::TRA || typ == Art::LTG || typ == Art::DRO || typ == Art::KUP
        || typ == Art::DTR;
}

bool IstEinpolig(uint8_t typ)
{
    return typ == Art::DAM || typ == Art::DSM || typ == Art::GEN || typ == Art::NTZ
        || IstKnoten(typ) || typ == Art::VER;
}

bool IstTrafo(uint8_t typ)
{
    return typ == Art::TRA || typ == Art::DTR;
}

// The node list while it is built: sorted by name (case ignored) until it is
// sorted by node type; adding a name it holds is ignored.
class Knotenliste {
public:
    int32_t Suche(std::string_view name) const
    {
        if (mAlphabetisch) {
            const auto it = Untergrenze(name);
            if (it != mEintraege.end() && NamenVergleich(it->Name, name) == 0)
                return int32_t(it - mEintraege.begin());
            return -1;
        }
        for (size_t i = 0; i < mEintraege.size(); ++i)
            if (NamenVergleich(mEintraege[i].Name, name) == 0)
                return int32_t(i);
        return -1;
    }
    void Neu(std::string name, float un)
    {
        const auto it = Untergrenze(name);
        if (it != mEintraege.end() && NamenVergleich(it->Name, name) == 0)
            return;
        mEintraege.insert(it, TKnotenEintrag{std::move(name), TKpElement(0, un)});
    }
    // Orders by node type; equal types keep their alphabetical order.
    void NachTyp()
    {
        std::vector<size_t> ordnung(mEintraege.size());
        for (size_t i = 0; i < ordnung.size(); ++i)
            ordnung[i] = i;
        std::stable_sort(ordnung.begin(), ordnung.end(), [this](size_t i, size_t j) {
            return KnotenTypVergleich(mEintraege, i, j) < 0;
        });
        std::vector<TKnotenEintrag> sortiert;
        sortiert.reserve(ordnung.size());
        for (size_t i : ordnung)
            sortiert.push_back(std::move(mEintraege[i]));
        mEintraege = std::move(sortiert);
        mAlphabetisch = false;
    }
    TKnotenEintrag& operator[](int32_t i) { return mEintraege[size_t(i)]; }
    const TKnotenEintrag& operator[](int32_t i) const { return mEintraege[size_t(i)]; }
    size_t Groesse() const { return mEintraege.size(); }

private:
    std::vector<TKnotenEintrag>::iterator Untergrenze(std::string_view name)
    {
        return std::lower_bound(mEintraege.begin(), mEintraege.end(), name,
                                [](const TKnotenEintrag& e, std::string_view n) {
                                    return NamenVergleich(e.Name, n) < 0;
                                });
    }
    std::vector<TKnotenEintrag>::const_iterator Untergrenze(std::string_view name) const
    {
        return std::lower_bound(mEintraege.begin(), mEintraege.end(), name,
                                [](const TKnotenEintrag& e, std::string_view n) {
                                    return NamenVergleich(e.Name, n) < 0;
                                });
    }
    std::vector<TKnotenEintrag> mEintraege;
    bool mAlphabetisch = true;
};

// Node C of a three-winding transformer.
std::string KnotenC(const TBetriebsmittel& bm)
{
    return bm.Rec.Text(BM::Dtr::KpC);
}

float UnA(const BMRecord& r)
{
    return r.F32(r.Typ() == Art::DTR ? BM::Dtr::UnKA : BM::Tra::UnKA);
}

float UnB(const BMRecord& r)
{
    return r.F32(r.Typ() == Art::DTR ? BM::Dtr::UnKB : BM::Tra::UnKB);
}

void Markieren(TBetriebsmittel& bm)
{
    const BMRecord& r = bm.Rec;
    if (IstZweig(r.Typ()))
        bm.Marken[kMarke] = Eingeschaltet(r.SKA()) && Eingeschaltet(r.SKB()) && !r.KA().empty()
            && !r.KB().empty();
    else if (r.Typ() == Art::NTZ)
        bm.Marken[kMarke] = Eingeschaltet(r.SKA()) && r.F32(BM::Ntz::UnNTZ) > 1e-6f;
}

// One propagation step of a marked branch; true when it added a name.
bool Ausbreiten(TBetriebsmittel& bm, Knotenliste& liste)
{
    const BMRecord& r = bm.Rec;
    const bool trafo = IstTrafo(r.Typ());
    const bool dreiwickler = r.Typ() == Art::DTR;
    const int32_t a = liste.Suche(r.KA()), b = liste.Suche(r.KB());
    const bool c = !dreiwickler || liste.Suche(KnotenC(bm)) >= 0;
    const size_t vorher = liste.Groesse();
    if (a >= 0 && b >= 0 && c) {
        bm.Marken[kMarke] = 0;
    } else if (a >= 0 && b < 0) {
        liste.Neu(r.KB(), trafo ? UnB(r) : liste[a].Element.Spannung);
        bm.Marken[kMarke] = 0;
    } else if (b >= 0 && a < 0) {
        liste.Neu(r.KA(), trafo ? UnA(r) : liste[b].Element.Spannung);
        bm.Marken[kMarke] = 0;
    }
    // The third winding is reached with the transformer, never alone.
    if (dreiwickler && !c && (a >= 0 || b >= 0))
        liste.Neu(KnotenC(bm), r.F32(BM::Dtr::UnKC));
    return liste.Groesse() != vorher;
}

void Eintragen(const Knotenliste& liste, std::string_view name, int32_t& nr, float& un,
               uint8_t& typ)
{
    const int32_t p = liste.Suche(name);
    if (p < 0)
        return;
    nr = p + 1;
    un = liste[p].Element.Spannung;
    typ = liste[p].Element.KnotenTyp;
}

void Tauschen(int32_t& nr, int32_t von, int32_t nach)
{
    if (nr == von)
        nr = nach;
}

} // namespace

int32_t TListPlan::Knotenliste_Neu(int32_t& Count)
{
    MeldungAusgeben("TListPlan.Knotenliste_Neu", kMeldungInfo, 0, 0, 1, "");
    GlobalDaten.KnotenlisteGueltig = 0;
    Count = 0;
    int32_t ergebnis = 7;
    if (mElemente.empty())
        return ergebnis;

    for (const auto& bm : mElemente)
        Markieren(*bm);
    InfoAusgeben("TListPlan: BM markiert");

    Knotenliste liste;
    for (const auto& bm : mElemente)
        if (bm->Rec.Typ() == Art::NTZ && bm->Marken[kMarke]) {
            liste.Neu(bm->Rec.KA(), bm->Rec.F32(BM::Ntz::UnNTZ));
            bm->Marken[kMarke] = 0;
            break;
        }
    if (liste.Groesse() == 0)
        for (const auto& bm : mElemente)
            if (bm->Rec.Typ() == Art::TRA && bm->Marken[kMarke]) {
                liste.Neu(bm->Rec.KA(), bm->Rec.F32(BM::Tra::UnKA));
                liste.Neu(bm->Rec.KB(), bm->Rec.F32(BM::Tra::UnKB));
                bm->Marken[kMarke] = 0;
                break;
            }
    if (liste.Groesse() == 0) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 30, "");
        MeldungAusgeben("TListPlan.Knotenliste_Neu", kMeldungInfo, 0, 0, 2, "0");
        return ergebnis;
    }

    // A pass that adds no name leaves the next pass nothing new to find,
    // so the passes stop there.
    for (int durchlauf = 0; durchlauf < kMaxDurchlaeufe && liste.Groesse() < kMaxNamen;
         ++durchlauf) {
        bool neu = false;
        for (const auto& bm : mElemente)
            if (bm->Marken[kMarke] && IstZweig(bm->Rec.Typ()))
                neu = Ausbreiten(*bm, liste) || neu;
        if (!neu)
            break;
    }
    InfoAusgeben("TListPlan: Liste aufgebaut");

    for (const auto& bm : mElemente) {
        const BMRecord& r = bm->Rec;
        if (!IstKnoten(r.Typ()) || r.U8(BM::Ktn::KpTyp) == 0)
            continue;
        if (const int32_t p = liste.Suche(r.KA()); p >= 0)
            liste[p].Element.KnotenTyp = r.U8(BM::Ktn::KpTyp);
    }
    AnzahlPQ = AnzahlPV = AnzahlSlack = 0;
    int32_t slack = -1;
    for (int32_t i = 0; i < int32_t(liste.Groesse()); ++i) {
        switch (liste[i].Element.KnotenTyp) {
        case 0: ++AnzahlPQ; break;
        case 1: ++AnzahlPV; break;
        case 2:
            ++AnzahlSlack;
            slack = i;
            break;
        default: break;
        }
    }
    InfoAusgeben("TListPlan: Knotentypen PQ " + std::to_string(AnzahlPQ) + " PV "
                 + std::to_string(AnzahlPV) + " Slack " + std::to_string(AnzahlSlack));
    if (AnzahlPV > 0) {
        liste.NachTyp();
        InfoAusgeben("TListPlan: Liste sortiert");
    } else {
        InfoAusgeben("TListPlan: Start GenKPPower=0");
    }

    for (const auto& bm : mElemente) {
        auto& e = *bm;
        e.KnotenNrA = e.KnotenNrB = e.KnotenNrC = 0;
        e.KnotenUnA = e.KnotenUnB = e.KnotenUnC = 0;
        e.KnotenTypA = e.KnotenTypB = e.KnotenTypC = 0;
        const uint8_t typ = e.Rec.Typ();
        if (!IstZweig(typ) && !IstEinpolig(typ))
            continue;
        Eintragen(liste, e.Rec.KA(), e.KnotenNrA, e.KnotenUnA, e.KnotenTypA);
        if (IstZweig(typ))
            Eintragen(liste, e.Rec.KB(), e.KnotenNrB, e.KnotenUnB, e.KnotenTypB);
        if (typ == Art::DTR)
            Eintragen(liste, KnotenC(e), e.KnotenNrC, e.KnotenUnC, e.KnotenTypC);
        e.FarbeSetzen();
    }

    ergebnis = 1;
    GlobalDaten.KnotenlisteGueltig = 1;
    Count = AnzahlKnoten = int32_t(liste.Groesse());
    if (AnzahlPV == 0 && slack >= 0 && slack + 1 != Count) {
        const int32_t n = Count, s = slack + 1;
        for (const auto& bm : mElemente)
            for (int32_t* nr : {&bm->KnotenNrA, &bm->KnotenNrB, &bm->KnotenNrC}) {
                Tauschen(*nr, n, 99123);
                Tauschen(*nr, s, 88888);
            }
        for (const auto& bm : mElemente)
            for (int32_t* nr : {&bm->KnotenNrA, &bm->KnotenNrB, &bm->KnotenNrC}) {
                Tauschen(*nr, 99123, s);
                Tauschen(*nr, 88888, n);
            }
    }
    if (Count > kMaxKnoten) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 32, std::to_string(Count));
        Count = AnzahlKnoten = 0;
    }
    if (Programmeinstellungen.IsolierteBMAusschalten)
        for (const auto& bm : mElemente)
            bm->Abschalten();
    MeldungAusgeben("TListPlan.Knotenliste_Neu", kMeldungInfo, 0, 0, 2,
                    std::to_string(Count));
    return ergebnis;
}

bool TListPlan::FindemaxKPNr()
{
    ZaehlerKP = 0;
    auto pruefen = [](const std::string& name) {
        if (name.find("K_") == std::string::npos && name.find("k_") == std::string::npos)
            return;
        if (name.size() < 3)
            return;
        int32_t n = 0;
        const char* anfang = name.data() + 2;
        const char* ende = name.data() + name.size();
        const auto [p, fehler] = std::from_chars(anfang, ende, n);
        if (fehler == std::errc() && p == ende && n > ZaehlerKP)
            ZaehlerKP = n;
    };
    for (const auto& bm : mElemente) {
        pruefen(bm->Rec.KA());
        if (IstZweig(bm->Rec.Typ()))
            pruefen(bm->Rec.KB());
    }
    InfoAusgeben("TListPlan.FindemaxKPNr: Die h\xF6" "chste Kp.-Nr. ist: "
                 + std::to_string(ZaehlerKP));
    return true;
}

float TListPlan::KnotenSpannung(std::string_view name) const
{
    float un = 0;
    for (const auto& bm : mElemente)
        if (NamenVergleich(bm->Rec.KA(), name) == 0 && bm->KnotenNrA > 0 && bm->KnotenUnA > 0)
            un = bm->KnotenUnA;
    return un;
}

void TListPlan::KnotenName(int32_t nummer, std::string& name) const
{
    name.clear();
    if (nummer <= 0)
        return;
    for (const auto& bm : mElemente)
        if (bm->KnotenNrA == nummer) {
            name = bm->Rec.KA();
            return;
        }
}

void KnotenNameVergeben(BMRecord& rec, size_t at)
{
    if (!Programmeinstellungen.KnotennamenAutomatisch || !rec.Text(at).empty())
        return;
    ++ZaehlerKP;
    rec.SetText(at, "K_" + std::to_string(ZaehlerKP));
}

std::vector<TKnotenZeile> KnotenUebersicht(const TListPlan& plan)
{
    std::vector<TKnotenZeile> zeilen(size_t(std::max(AnzahlKnoten, 0)));
    auto eintragen = [&zeilen](int32_t nr, std::string name, uint8_t typ) {
        if (nr < 1 || size_t(nr) > zeilen.size() || zeilen[size_t(nr - 1)].Nr != 0)
            return;
        zeilen[size_t(nr - 1)] = {nr, std::move(name), typ};
    };
    for (int32_t i = 0; i < plan.Count(); ++i) {
        const TBetriebsmittel& e = *plan.GetBM(i);
        eintragen(e.KnotenNrA, e.Rec.KA(), e.KnotenTypA);
        eintragen(e.KnotenNrB, e.Rec.KB(), e.KnotenTypB);
        eintragen(e.KnotenNrC, KnotenC(e), e.KnotenTypC);
    }
    return zeilen;
}
