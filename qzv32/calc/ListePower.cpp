// The load-flow driver: the models of the plan's elements, the node data
// and node matrix they fill, the solution method and the result file.
#include "qzv32/calc/ListePower.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/Dirs.h"
#include "platform/os/TempFile.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/MathProtokoll.h"

#include <fstream>
#include <stdexcept>

std::unique_ptr<TListePower> PowerListe;

namespace {

// Begin and end entries of a routine in the protocol.
struct Protokollklammer {
    std::string_view name;
    explicit Protokollklammer(std::string_view n) : name(n)
    {
        MeldungAusgeben(name, kMeldungInfo, 0, 0, 1, "");
    }
    ~Protokollklammer() { MeldungAusgeben(name, kMeldungInfo, 0, 0, 2, ""); }
};

void Fehlermeldung(int32_t nr, std::string_view text = "", std::string_view detail = "")
{
    MeldungAusgeben(text, kMeldungFehler, forms::Btn::OK, 0, nr, detail);
}

bool Zweig(const TBetriebsmittel& bm)
{
    return Eingeschaltet(bm.Rec.SKA()) && Eingeschaltet(bm.Rec.SKB()) && bm.KnotenNrA > 0
        && bm.KnotenNrB > 0;
}

// The model of an element that takes part in the load flow, else none.
std::unique_ptr<TBMPower> ModellVon(TBetriebsmittel& bm)
{
    switch (bm.Rec.Typ()) {
    case Art::TRA: return Zweig(bm) ? std::make_unique<TTraPow>(&bm) : nullptr;
    case Art::LTG: return Zweig(bm) ? std::make_unique<TLtgPow>(&bm) : nullptr;
    case Art::DRO: return Zweig(bm) ? std::make_unique<TDroPow>(&bm) : nullptr;
    case Art::DTR: return Zweig(bm) ? std::make_unique<TDtrPow>(&bm) : nullptr;
    case Art::KUP:
        return bm.KnotenNrA > 0 && bm.KnotenNrB > 0 ? std::make_unique<TKupPow>(&bm) : nullptr;
    case Art::KTN: return bm.KnotenNrA > 0 ? std::make_unique<TKtnPow>(&bm) : nullptr;
    case Art::LEG: return std::make_unique<TLegPOW>(&bm);
    default: return nullptr;
    }
}

std::string Rechts(int32_t n, int32_t breite)
{
    std::string t;
    GanzzahlFormat(n, breite, t);
    return t;
}

void MatrixProtokollieren(const TGS_Power& s)
{
    InfoAusgeben("NPower: " + Rechts(s.NPower, 3) + " MPower: " + Rechts(s.MPower, 3)
                 + "  MaxZwPower: " + Rechts(s.MaxZwPower, 3));
    for (int32_t k = 1; k <= s.NPower; ++k)
        KomplexProtokollieren(s.Ykk1Power.at(size_t(k)), " Ykk1Power[" + Rechts(k, 2) + "]");
    for (int32_t i = 1; i <= s.MPower; ++i) {
        const TZweigY& e = s.Yik1Power.at(size_t(i));
        KomplexProtokollieren(e.Y, " Yik1Power[i] zeile: " + Rechts(e.Zeile, 2)
                                       + "  spalte:" + Rechts(e.Spalte, 2));
    }
}

bool Loesen()
{
    switch (VerfahrenPower) {
    case 0: return DirekteLoesung();
    case 2: return GaussSeidel();
    default:
        try {
            return NewtonRaphson();
        } catch (const std::exception&) {
            return false; // a fault inside the method counts as no convergence
        }
    }
}

// Writes `text` to the result file: appended in batch mode, else the file
// is written anew. False when it cannot be opened or written whole.
bool DateiSchreiben(const std::string& datei, const std::string& text, bool anhaengen)
{
    std::ofstream out(datei, std::ios::binary | (anhaengen ? std::ios::app : std::ios::trunc));
    if (!out)
        return false;
    out << text;
    out.flush();
    return bool(out);
}

} // namespace

int32_t LastKnoten()
{
    return AnzahlPQ;
}

int32_t GeneratorKnoten()
{
    return AnzahlPV;
}

int32_t TListePower::AddPower(std::unique_ptr<TBMPower> model)
{
    mModelle.push_back(std::move(model));
    return Count() - 1;
}

void TListePower::DeletePower(int32_t i)
{
    mModelle.erase(mModelle.begin() + i);
}

void TListePower::ClearPower()
{
    while (!mModelle.empty())
        mModelle.pop_back();
}

bool TListePower::AufbauListePower(TListPlan& Plan)
{
    Protokollklammer klammer("TListePower.AufbauListePower");
    PowerSpeicher->NPower = AnzahlKnoten;
    TBetriebsmittel* bm = nullptr;
    try {
        for (int32_t i = 0; i < Plan.Count(); ++i) {
            bm = Plan.GetBM(i);
            auto model = ModellVon(*bm);
            if (!model)
                continue;
            if (!model->AdmittanzBerechnen()) {
                Fehlermeldung(11, "", bm->Rec.Name());
                bm->Rec.SetSKA(0);
                GlobalDaten.KnotenlisteGueltig = 0;
                return false;
            }
            AddPower(std::move(model));
        }
    } catch (const std::exception&) {
        if (bm)
            bm->Rec.SetSKA(0);
        Fehlermeldung(11, "Exception TListePower.AufbaulistePower",
                      "BM " + (bm ? bm->Rec.Name() : std::string()));
        GlobalDaten.KnotenlisteGueltig = 0;
        return false;
    }
    return true;
}

bool TListePower::KnotenDatenAufbauen()
{
    Protokollklammer klammer("TListePower.KnotenDatenAufbauen");
    try {
        TGS_Power& s = *PowerSpeicher;
        for (int32_t k = 1; k <= kMaxKnoten; ++k) {
            s.Sk1Power.at(size_t(k)) = {};
            s.Uk1Power.at(size_t(k)) = {};
            s.Knoten(k) = TKnotenPower{};
        }
        for (auto& m : mModelle)
            if (m->BM->Rec.Typ() != Art::KTN)
                m->KnotenVorbelegen();
        for (auto& m : mModelle)
            if (m->BM->Rec.Typ() == Art::KTN && !m->KnotenDaten())
                return false;
        bool ok = true;
        for (int32_t k = 1; k <= s.NPower; ++k) {
            if (KomplexBetrag(s.Uk1Power.at(size_t(k))) >= NullSchwelleAnzeige)
                continue;
            ok = false;
            const uint16_t taste =
                MeldungAusgeben("", kMeldungFehler, forms::Btn::OK | forms::Btn::Cancel, 0, 12,
                                s.Knoten(k).NameText());
            if (taste == forms::Res::Cancel)
                break;
        }
        return ok;
    } catch (const std::exception&) {
        Fehlermeldung(0, "Exception:TListePower.KnotenDatenAufbauen");
        return false;
    }
}

bool TListePower::YMatPowerAufbauen()
{
    Protokollklammer klammer("TListePower.YMatPowerAufbauen");
    TGS_Power& s = *PowerSpeicher;
    std::fill(s.Ykk1Power.begin(), s.Ykk1Power.end(), TKomplex{});
    std::fill(s.Yik1Power.begin(), s.Yik1Power.end(), TZweigY{});
    s.MPower = 0;
    s.MaxZwPower = 0;
    for (auto& m : mModelle)
        m->YMatEintragen();
    bool ok = s.NPower >= 2 && s.MPower > 0 && s.MaxZwPower > 0;
    for (int32_t k = 1; k <= s.NPower; ++k) {
        if (KomplexBetrag(s.Ykk1Power.at(size_t(k))) >= NullSchwelleAnzeige)
            continue;
        ok = false;
        MeldungAusgeben("", kMeldungFehler, 0, 0, 27, s.Knoten(k).NameText());
    }
    if (PowerOptionen.ProtokollMatrizen)
        MatrixProtokollieren(s);
    return ok;
}

bool TListePower::CalcPower()
{
    Protokollklammer klammer("TListePower.CalcPower");
    if (VerfahrenPower == 1) {
        // The Newton-Raphson method wants the slack as node 1.
        const int32_t n = PowerSpeicher->NPower;
        for (auto [alt, neu] : {std::pair{n, 99327}, {1, n}, {99327, 1}})
            for (auto& m : mModelle)
                KnotenUmnummerieren(*m, alt, neu);
        // The elements' numbers no longer follow the node list: the next
        // calculation numbers the network anew.
        GlobalDaten.KnotenlisteGueltig = 0;
    }
    LastflussKonvergiert = false;
    if (!KnotenDatenAufbauen()) {
        Fehlermeldung(14);
        return false;
    }
    try {
        if (!YMatPowerAufbauen()) {
            Fehlermeldung(15);
            return false;
        }
    } catch (const std::exception&) {
        Fehlermeldung(15);
        return false;
    }
    LastflussKonvergiert = Loesen();
    const bool batch = GlobalDaten.BatchModus != 0;
    if (!LastflussKonvergiert) {
        Fehlermeldung(13);
        // The batch run's result file gets the header only, so that nothing
        // in it looks like a result of this run.
        if (batch)
            (void)DateiSchreiben(Ergpower.string(), KopfAllein(), true);
        return false;
    }
    if (batch) {
        ErgebnisDatei = Ergpower.string();
    } else {
        const auto datei = os::MakeUniqueTempFile(os::TempDir(), "QZV");
        ErgebnisDatei = datei ? datei->string() : std::string();
    }
    std::string text;
    try {
        text = ErgebnisText();
    } catch (const std::exception&) {
        Fehlermeldung(0, "Exception in TListePower.CalcPower");
    }
    // The solution stays converged for the plan's display; the run fails
    // when its results did not reach the file.
    if (ErgebnisDatei.empty() || !DateiSchreiben(ErgebnisDatei, text, batch)) {
        Fehlermeldung(16, "", ErgebnisDatei);
        return false;
    }
    return LastflussKonvergiert;
}

bool StartePower(std::string& Datei)
{
    Protokollklammer klammer("TListeplan: StartePower");
    PowerListe = std::make_unique<TListePower>();
    bool ok = PowerListe->AufbauListePower(PlanListe) && PowerListe->CalcPower();
    if (ok)
        Datei = PowerListe->ErgebnisDatei;
    PowerListe.reset();
    return ok;
}

bool LastflussBerechnen(std::string& Datei)
{
    if (!GlobalDaten.KnotenlisteGueltig)
        PlanListe.Knotenliste_Neu(AnzahlKnoten);
    PowerSpeicher = std::make_unique<TGS_Power>();
    PowerSpeicher->Init(true);
    bool ok = PlanListe.PowerTest() && StartePower(Datei);
    PowerSpeicher->Init(false);
    PowerSpeicher.reset();
    if (!ok)
        MeldungAusgeben("", kMeldungFehler, 0, 0, 40, "");
    GlobalDaten.ErgebnissePowerGueltig = ok;
    return ok;
}
