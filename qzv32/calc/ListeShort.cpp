// The short-circuit driver: model list, node matrices and their
// factorisation, the report run, the export run and ShortData.txt.
#include "qzv32/calc/ListeShort.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "platform/os/NumberFormat.h"
#include "platform/os/TempFile.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/calc/ShortAusgabe.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/KpElement.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/MathProtokoll.h"
#include "qzv32/model/PlanFensterDaten.h"
#include "qzv32/model/Text_Lib.h"

#include <cmath>
#include <stdexcept>

std::unique_ptr<TListeShort> ShortListe;

namespace {

struct Protokollklammer {
    std::string_view name;
    bool ende = true;
    explicit Protokollklammer(std::string_view n) : name(n)
    {
        MeldungAusgeben(name, kMeldungInfo, 0, 0, 1, "");
    }
    ~Protokollklammer()
    {
        if (ende)
            MeldungAusgeben(name, kMeldungInfo, 0, 0, 2, "");
    }
};

void Fehler(int32_t nr, std::string_view text = "", std::string_view detail = "", bool warnung = false)
{
    MeldungAusgeben(text, warnung ? kMeldungWarnung : kMeldungFehler, forms::Btn::OK, 0, nr, detail);
}

bool Geschlossen(uint8_t schalter)
{
    return Eingeschaltet(schalter);
}

// The model of an element connected as its kind requires, else none.
std::unique_ptr<TBMShort> ModellVon(TBetriebsmittel& bm)
{
    const BMRecord& r = bm.Rec;
    const bool zweig = Geschlossen(r.SKA()) && Geschlossen(r.SKB()) && bm.KnotenNrA > 0
                    && bm.KnotenNrB > 0;
    const bool einpol = Geschlossen(r.SKA()) && bm.KnotenNrA > 0;
    switch (r.Typ()) {
    case Art::TRA: return zweig ? std::make_unique<TTraSho>(&bm) : nullptr;
    case Art::LTG: return zweig ? std::make_unique<TLtgSho>(&bm) : nullptr;
    case Art::DRO: return zweig ? std::make_unique<TDroSho>(&bm) : nullptr;
    case Art::DTR: return zweig ? std::make_unique<TDtrSho>(&bm) : nullptr;
    case Art::DAM: return einpol ? std::make_unique<TDamSho>(&bm) : nullptr;
    case Art::DSM:
    case Art::GEN: return einpol ? std::make_unique<TGenSho>(&bm) : nullptr;
    case Art::NTZ: return einpol ? std::make_unique<TNtzSho>(&bm) : nullptr;
    case Art::KUP:
        return bm.KnotenNrA > 0 && bm.KnotenNrB > 0 ? std::make_unique<TKupSho>(&bm) : nullptr;
    case Art::KTN: return bm.KnotenNrA > 0 ? std::make_unique<TKtnSho>(&bm) : nullptr;
    case Art::LEG: return std::make_unique<TLegSho>(&bm);
    default: return nullptr;
    }
}

bool IstZweigArt(uint8_t art)
{
    return art == Art::TRA || art == Art::LTG || art == Art::DRO || art == Art::DTR;
}

} // namespace

int32_t TListeShort::AddBMShort(std::unique_ptr<TBMShort> model)
{
    mModelle.push_back(std::move(model));
    return Count() - 1;
}

void TListeShort::DeleteBMShort(int32_t i)
{
    mModelle.erase(mModelle.begin() + i);
}

void TListeShort::ClearBMShort()
{
    while (!mModelle.empty())
        mModelle.pop_back();
}

bool TListeShort::InitFelder()
{
    try {
        Ykk1Short.assign(size_t(kMaxKnoten) + 1, TKomplex{});
        Ykk0Short.assign(size_t(kMaxKnoten) + 1, TKomplex{});
        Yik1Short.assign(size_t(kMaxZweige) + 1, TZweigY{});
        Yik0Short.assign(size_t(kMaxZweige) + 1, TZweigY{});
        Uk1Short.assign(size_t(kMaxKnoten) + 1, TKomplex{});
        Uk0Short.assign(size_t(kMaxKnoten) + 1, TKomplex{});
    } catch (const std::bad_alloc&) {
        Fehler(0, "Exception in TListShort.InitFelder");
        return false;
    }
    std::string groesse;
    ZahlFormatKurz(9, groesse, 3633.0234375);
    MeldungAusgeben("", kMeldungInfo, 0, 0, 0, "Speicherplatz Short in kByte:" + groesse);
    return true;
}

bool TListeShort::disposeFelder()
{
    for (auto* v : {&Ykk1Short, &Ykk0Short, &Uk1Short, &Uk0Short})
        *v = {};
    Yik1Short = {};
    Yik0Short = {};
    return true;
}

bool TListeShort::AufbauListeShort(TListPlan& Plan)
{
    Protokollklammer klammer("TListShort.AufbauListeShort");
    NullsystemNoetig = FehlerShort != 2 && FehlerShort != 3;
    NShort = AnzahlKnoten;
    for (int32_t i = 0; i < Plan.Count(); ++i) {
        TBetriebsmittel* bm = Plan.GetBM(i);
        auto model = ModellVon(*bm);
        if (!model)
            continue;
        try {
            if (!model->AdmittanzBerechnen()) {
                Fehler(11, "", bm->Rec.Name());
                bm->Rec.SetSKA(0);
                GlobalDaten.KnotenlisteGueltig = 0;
                klammer.ende = false;
                return false;
            }
        } catch (const std::exception&) {
            bm->Rec.SetSKA(0);
            Fehler(21, "Exception: TListShort.AufbauListeShort");
            klammer.ende = false;
            return false;
        }
        AddBMShort(std::move(model));
    }
    return true;
}

namespace {

void MatrixProtokollieren(const char* kopf, const char* diag, const char* eintrag,
                          const std::vector<TKomplex>& d, const std::vector<TZweigY>& e)
{
    InfoAusgeben(kopf);
    std::string t, z, s;
    for (int32_t i = 1; i <= NShort; ++i) {
        GanzzahlFormat(i, 2, t);
        KomplexProtokollieren(d.at(size_t(i)), std::string(diag) + t + "]");
    }
    for (int32_t j = 1; j <= MShort; ++j) {
        GanzzahlFormat(e.at(size_t(j)).Zeile, 2, z);
        GanzzahlFormat(e.at(size_t(j)).Spalte, 2, s);
        KomplexProtokollieren(e.at(size_t(j)).Y, std::string(eintrag) + z + "  spalte:" + s);
    }
}

} // namespace

bool TListeShort::YMatShortAufbauen()
{
    Protokollklammer klammer("TListeShort.YMatShortAufbauen");
    std::fill(Ykk1Short.begin(), Ykk1Short.end(), TKomplex{});
    std::fill(Yik1Short.begin(), Yik1Short.end(), TZweigY{});
    Ykk0Short = Ykk1Short;
    Yik0Short = Yik1Short;
    MShort = 0;
    MaxZwShort = 0;
    for (auto& m : mModelle)
        m->YMatEintragen();
    bool ok = NShort > 0 && MShort > 0;
    const TKomplex klein{0, NullSchwelleAnzeige};
    for (int32_t i = 1; i <= NShort; ++i) {
        if (NullsystemNoetig && KomplexBetrag(Ykk0Short.at(size_t(i))) < NullSchwelleAnzeige) {
            Ykk0Short.at(size_t(i)) = klein;
            std::string name;
            PlanListe.KnotenName(i, name);
            Fehler(26, "", "Knoten " + name, true);
        }
        if (KomplexBetrag(Ykk1Short.at(size_t(i))) < NullSchwelleAnzeige) {
            Ykk1Short.at(size_t(i)) = klein;
            Fehler(27);
            ok = false;
        }
    }
    if (PowerOptionen.ProtokollMatrizen) {
        MatrixProtokollieren("SHORT: Ausgabe Ykk1Short vor Dreiecksform:", " Ykk1Short[",
                             " Yik1Short[i] zeile: ", Ykk1Short, Yik1Short);
        if (NullsystemNoetig)
            MatrixProtokollieren("SHORT: Ausgabe Ykk0Short vor Dreiecksform:", " Ykk0Short[",
                                 " Yik0Short[i] zeile: ", Ykk0Short, Yik0Short);
    }
    return ok;
}

bool ShortInitialisieren()
{
    Protokollklammer klammer("TListShort/ShortInitialisieren");
    klammer.ende = false;
    ShortListe = std::make_unique<TListeShort>();
    TListeShort& l = *ShortListe;
    if (!l.InitFelder() || !l.AufbauListeShort(PlanListe) || !l.YMatShortAufbauen())
        return false;
    Dreieck1OK = Short::Dreiecksform(MDreieck1, MShort, NShort, Ykk1Short, Yik1Short);
    if (!Dreieck1OK) {
        Fehler(28);
        return false;
    }
    if (FehlerShort <= 1) {
        Dreieck0OK = Short::Dreiecksform(MDreieck0, MShort, NShort, Ykk0Short, Yik0Short);
        if (!Dreieck0OK) {
            Fehler(29);
            return false;
        }
    }
    klammer.ende = true;
    return true;
}

bool ShortBeenden()
{
    Protokollklammer klammer("TListShort/ShortBeenden");
    if (!ShortListe)
        return false;
    (void)ShortListe->disposeFelder();
    ShortListe->ClearBMShort();
    ShortListe.reset();
    return true;
}

bool TListeShort::BerechneFehlerOOP(int32_t index)
{
    Protokollklammer klammer("TListeShort.BerechneFehlerOOP");
    auto rechnen = [&](TBMShort& m) {
        auto* k = dynamic_cast<TKtnSho*>(&m);
        if (!k || k->FehlerBerechnen())
            return true;
        Fehler(37, "", m.BM->Rec.Name());
        return false;
    };
    if (index < 0) {
        for (auto& m : mModelle)
            if (m->Art() == Art::KTN && !rechnen(*m))
                return false;
        return true;
    }
    return rechnen(*GetBMShort(index));
}

namespace {

std::string Zahl(int breite, int stellen, double x)
{
    return " " + os::FormatC("%*.*f", breite, stellen, x);
}

std::string ZielUndArt()
{
    static constexpr const char* kArten[] = {"einpol", "zweipolE", "zweipol", "dreipol"};
    return std::string(ZielShort != 0 ? "maximal " : "minimal ") + kArten[FehlerShort <= 3 ? FehlerShort : 3];
}

} // namespace

std::string ExportText(const TListeShort& liste)
{
    const std::string ende = ZielUndArt();
    std::string t =
        "Knoten Un/kV, Ik\"/kA,  ip /kA, Sk\"/MVA,  RX/pu,   kappa, Zk1/Ohm, Zk0/Ohm, UL1/pu, "
        "UL2/pu, UL3/pu Fehlerort, Ziel , Fehlerart\r\n";
    for (int32_t i = 0; i < liste.Count(); ++i) {
        const TBMShort& m = *liste.GetBMShort(i);
        if (m.Art() != Art::KTN)
            continue;
        const std::string ort = m.Fehlerort == "???" ? "" : m.Fehlerort;
        t += m.BM->Rec.KA() + Zahl(8, 3, m.BM->KnotenUnA) + Zahl(8, 3, m.Ik) + Zahl(8, 3, m.ip)
             + Zahl(8, 3, m.Sk) + Zahl(8, 3, m.RX) + Zahl(8, 3, m.Kappa)
             + Zahl(10, 5, double(KomplexBetrag(m.Zk1))) + Zahl(10, 5, m.Zk0)
             + Zahl(6, 2, m.UL1) + Zahl(6, 2, m.UL2) + Zahl(6, 2, m.UL3) + " (" + ort + ") " + ende
             + "\r\n";
    }
    t += "\r\nZweige Ik\"L1/kA, Ik\"L2/kA, Ik\"L3/kA\r\n";
    for (int32_t i = 0; i < liste.Count(); ++i) {
        const TBMShort& m = *liste.GetBMShort(i);
        const uint8_t art = m.Art();
        if (!IstZweigArt(art) && art != Art::KUP)
            continue;
        const auto* z = dynamic_cast<const TZweigSho*>(&m);
        const double l1 = z ? z->IkL1 : 0, l2 = z ? z->IkL2 : 0, l3 = z ? z->IkL3 : 0;
        const std::string ort = m.Fehlerort == "???" ? "" : m.Fehlerort;
        t += m.BM->Rec.Name() + Zahl(8, 3, l1) + Zahl(8, 3, l2) + Zahl(8, 3, l3) + "  (" + ort
             + ") " + ende + "\r\n";
    }
    return t;
}

bool ShortBerechnenOOP()
{
    Protokollklammer klammer("ListeShort/ShortBerechnenOOP");
    if (!ShortListe)
        return false;
    TListeShort& l = *ShortListe;
    const auto& o = ShortOptionen;
    bool ok = false;
    if (o.ShortAusgabeFehlerWandert) {
        ok = l.BerechneFehlerOOP(-1);
    } else if (o.ShortAusgabeKnoten || o.ShortAusgabeZweige) {
        FehlerElementIndex = -1;
        for (int32_t i = 0; i < l.Count() && FehlerElementIndex < 0; ++i)
            if (l.GetBMShort(i)->BM->Marken[TBetriebsmittel::kKnotenlistenMarke] != 0)
                FehlerElementIndex = i;
        if (FehlerElementIndex >= 0 && l.BerechneFehlerOOP(FehlerElementIndex)) {
            if (o.ShortAusgabeKnoten) {
                for (int32_t i = 0; i < l.Count(); ++i)
                    if (auto* k = dynamic_cast<TKtnSho*>(l.GetBMShort(i)))
                        k->SpannungBerechnen();
                ok = true;
            }
            if (o.ShortAusgabeZweige)
                for (int32_t i = 0; i < l.Count(); ++i) {
                    auto* z = dynamic_cast<TZweigSho*>(l.GetBMShort(i));
                    if (!z || !IstZweigArt(z->Art()))
                        continue;
                    if (!z->ZweigStroeme())
                        break;
                    ok = true;
                }
        }
    }
    // A run that calculated nothing leaves the export file as the batch
    // created it (empty), so that nothing in it looks like a result.
    if (GlobalDaten.BatchModus != 0) {
        if (!ok) {
            InfoAusgeben("Fehler: keine Kurzschlussergebnisse, " + ExportShort.string()
                         + " bleibt leer");
        } else if (const int fehler = os::WriteFileAtomic(ExportShort, ExportText(l)); fehler != 0) {
            Fehler(16, "", ExportShort.string());
            ok = false;
        }
    }
    return ok;
}

void TListeShort::ShortAusgeben()
{
    Protokollklammer klammer("TListeShort.ShortAusgeben");
    ShortAusgabe(0);
    const auto& o = ShortOptionen;
    auto alle = [&](uint8_t art, void (TBMShort::*op)()) {
        for (auto& m : mModelle)
            if (m->Art() == art)
                ((*m).*op)();
    };
    if (o.FehlerknotenGefunden && !o.ShortAusgabeFehlerWandert) {
        ShortAusgabe(1);
        for (auto& m : mModelle)
            if (m->Art() == Art::KTN && m->BM->KnotenNrA == FehlerknotenNr) {
                (void)static_cast<TKtnSho&>(*m).FehlerBerechnen();
                m->KnotenAusgeben();
            }
        if (o.ShortAusgabeZweige) {
            alle(Art::LEG, &TBMShort::ZweigAusgeben);
            ShortAusgabe(3);
            for (uint8_t art : {Art::LTG, Art::TRA, Art::DRO, Art::KUP})
                alle(art, &TBMShort::ZweigAusgeben);
        } else if (o.ShortAusgabeKnoten) {
            alle(Art::LEG, &TBMShort::ZweigAusgeben);
            ShortAusgabe(2);
            for (auto& m : mModelle)
                m->SpannungAusgeben();
        }
    }
    if (o.ShortAusgabeFehlerWandert)
        Wandern();
}

void TListeShort::Wandern()
{
    ShortAusgabe(4);
    for (auto& m : mModelle) {
        m->BM->ErgebnisFarbe = 0;
        if (m->Art() == Art::LEG)
            m->KnotenAusgeben();
        if (m->Art() != Art::KTN)
            continue;
        (void)static_cast<TKtnSho&>(*m).FehlerBerechnen();
        ShortAusgabe(1);
        m->KnotenAusgeben();
        const std::string knoten = m->BM->Rec.KA();
        for (uint8_t art : {Art::LTG, Art::KUP, Art::TRA}) {
            for (int32_t j = 0; j < Count(); ++j) {
                if (art == Art::LTG && j == 1)
                    ShortAusgabe(6);
                TBMShort& z = *mModelle[size_t(j)];
                if (z.Art() != art)
                    continue;
                if (NamenVergleich(z.BM->Rec.KA(), knoten) == 0
                    || NamenVergleich(z.BM->Rec.KB(), knoten) == 0) {
                    ShortAusgabe(3);
                    z.ZweigAusgeben();
                }
            }
        }
    }
}

bool TListeShort::ShortRechnen()
{
    Protokollklammer klammer("TListeShort.ShortRechnen_16");
    auto& o = ShortOptionen;
    o.FehlerknotenGefunden = true;
    if (MarkierListe.Count() >= 2) {
        o.FehlerknotenGefunden = false;
        Fehler(23);
        return false;
    }
    const TRasterRechteck& lm = PlanFensterDaten.LetzteMarkierung;
    const int32_t index =
        lm.Zei1 + lm.Zei2 != 0 ? PlanListe.FindeBM(lm.Zei1, lm.Spa1, lm.Zei2, lm.Spa2, true) : -1;
    const bool einKnoten = o.ShortAusgabeKnoten || o.ShortAusgabeZweige || o.ShortAusgabeFehlerstelle;
    if (index < 0 && einKnoten) {
        o.FehlerknotenGefunden = false;
        Fehler(24);
        return false;
    }
    if (einKnoten) {
        const TBetriebsmittel& bm = *PlanListe.GetBM(index);
        Fehlerknoten = bm.Rec.KA();
        FehlerknotenNr = bm.KnotenNrA;
        FehlerknotenUn = bm.KnotenUnA;
        ShortSpannungsfaktor(FehlerknotenUn);
        if (bm.KnotenNrA == 0) {
            o.FehlerknotenGefunden = false;
            Fehler(25);
            return false;
        }
    }
    if (o.ShortAusgabeFehlerWandert) {
        FehlerknotenNr = 0;
        FehlerknotenUn = 0;
        SpannungsfaktorC = 0;
    }
    const auto datei = os::MakeUniqueTempFile(os::TempDir(), "QZV");
    Dateiname = datei ? datei->string() : std::string();
    try {
        if (Dateiname.empty())
            throw std::ios_base::failure("no temporary file");
        AusgabeText = std::ofstream();
        AusgabeText.exceptions(std::ios::failbit | std::ios::badbit);
        AusgabeText.open(Dateiname, std::ios::binary | std::ios::trunc);
    } catch (const std::exception&) {
        AusgabeText = std::ofstream();
        Fehler(16);
        return true;
    }
    try {
        ShortAusgeben();
        std::string ende;
        KopfText(50, ende);
        ReportZeile(ende);
        AusgabeText.close();
    } catch (const std::exception&) {
        AusgabeText = std::ofstream();
        Fehler(0, "Exception: TListeShort.ShortRechnen ");
    }
    return true;
}

bool StarteShort(std::string& Datei)
{
    Protokollklammer klammer("TListShort: StarteShort");
    Datei.clear();
    bool ok = false;
    try {
        if (ShortInitialisieren()) {
            (void)ShortListe->ShortRechnen();
            Datei = ShortListe->Dateiname;
            ok = true;
        }
    } catch (...) {
        (void)ShortBeenden();
        throw;
    }
    (void)ShortBeenden();
    return ok;
}
