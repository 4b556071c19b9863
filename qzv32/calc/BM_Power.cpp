// The load-flow models' shared rules (node presets, the matrix entries of a
// branch, branch flows, the result line and plan texts of a branch) and
// the models of busbars, couplers, series reactors and the legend.
#include "qzv32/calc/BM_Power.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/MathProtokoll.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

TGS_Power& Speicher()
{
    if (!PowerSpeicher)
        throw std::logic_error("no load-flow store");
    return *PowerSpeicher;
}

void Vorbelegen(int32_t k, float un, const std::string& name)
{
    TGS_Power& s = Speicher();
    TKnotenPower& kp = s.Knoten(k);
    kp.Un = un;
    kp.SetName(name);
    s.Uk1Power.at(size_t(k)).re = un;
}

long double Null(long double x)
{
    return std::fabs(x) < PowerOptionen.EminPower ? 0 : x;
}

std::string Zahl(long double x)
{
    std::string t;
    ZahlFormat(9, t, x);
    return t;
}

std::string Rechts15(std::string_view name)
{
    std::string t(name);
    return t.size() < 15 ? std::string(15 - t.size(), ' ') + t : t;
}

} // namespace

void PowerProtokoll(std::string_view text)
{
    InfoAusgeben(text);
}

std::string PlanText(const char* format, long double x)
{
    // Every label has two decimals: a value that shows as zero shows
    // without a sign.
    const double wert = std::round(double(x) * 100) == 0 ? 0.0 : double(x);
    return os::FormatC(format, wert).substr(0, 16);
}

void TBMPower::KnotenVorbelegen()
{
    if (BM->KnotenNrA < 1)
        return;
    Vorbelegen(BM->KnotenNrA, BM->KnotenUnA, BM->Rec.KA());
    if (BM->KnotenNrB < 1)
        return;
    Vorbelegen(BM->KnotenNrB, BM->KnotenUnB, BM->Rec.KB());
}

void ZweigEintragen(int32_t ka, int32_t kb, const TKomplex& y)
{
    TGS_Power& s = Speicher();
    int32_t index = 0;
    ZweigEintragSuchen(ka, kb, s.MPower, s.Yik1Power, index, s.MaxZwPower);
    TZweigY& e = s.Yik1Power.at(size_t(index));
    e.Zeile = ka;
    e.Spalte = kb;
    e.Y = e.Y + y;
    s.Ykk1Power.at(size_t(ka)) = s.Ykk1Power.at(size_t(ka)) - y;
    s.Ykk1Power.at(size_t(kb)) = s.Ykk1Power.at(size_t(kb)) - y;
}

void QuerEintragen(int32_t k, const TKomplex& y)
{
    TGS_Power& s = Speicher();
    s.Ykk1Power.at(size_t(k)) = s.Ykk1Power.at(size_t(k)) - y;
}

TZweigFluss ZweigFlussBerechnen(const TBetriebsmittel& bm, const TKomplex& Y1AB,
                                const TKomplex& Y1A0, const TKomplex& Y1B0)
{
    const TGS_Power& s = Speicher();
    const TKomplex ua = s.Uk1Power.at(size_t(bm.KnotenNrA));
    const TKomplex ub = s.Uk1Power.at(size_t(bm.KnotenNrB));
    const TKomplex is = Y1AB * (ua - ub);
    TZweigFluss f;
    f.I12 = is + Y1A0 * ua;
    f.I21 = Y1B0 * ub - is;
    f.S12 = ua * Konj(f.I12);
    f.S21 = ub * Konj(f.I21);
    for (TKomplex* z : {&f.I12, &f.I21, &f.S12, &f.S21})
        *z = {Null(z->re), Null(z->im)};
    const long double w3 = std::sqrt(3.0L);
    f.I12 = (1 / w3) * f.I12;
    f.I21 = (1 / w3) * f.I21;
    return f;
}

std::string ZweigZeile(std::string_view name, std::string_view typ, const TZweigFluss& f,
                       const TBetriebsmittel& bm, long double Ibelastung, long double Id)
{
    std::string z = Rechts15(name) + std::string(typ);
    if (PowerOptionen.AusgabevarianteZweige == 1) {
        const TGS_Power& s = Speicher();
        for (long double x : {f.S12.re, f.S12.im, f.S21.re, f.S21.im, f.S12.re + f.S21.re,
                              f.S12.im + f.S21.im,
                              KomplexBetrag(s.Uk1Power.at(size_t(bm.KnotenNrA))),
                              KomplexBetrag(s.Uk1Power.at(size_t(bm.KnotenNrB)))})
            z += Zahl(x);
    } else {
        for (long double x : {f.I12.re, f.I12.im, KomplexBetrag(f.I12), f.I21.re, f.I21.im,
                              KomplexBetrag(f.I21)})
            z += Zahl(x);
        z += Id > 0 ? Zahl(Ibelastung / Id) : std::string(" ....... ");
    }
    return z + "\r\n";
}

void ZweigTexte(TBetriebsmittel& bm, const TZweigFluss& f, long double I, long double Id)
{
    auto& t = bm.Beschriftung;
    switch (PowerOptionen.ErgebnisseAnZweig) {
    case 0:
        t[1] = PlanText("%6.2f MW ", f.S12.re);
        t[2] = PlanText("%6.2f Mvar", f.S12.im);
        t[3] = PlanText("%6.2f MVA", KomplexBetrag(f.S21));
        break;
    case 1:
        t[1] = PlanText("%6.2f kA ", f.I12.re);
        t[2] = PlanText("%6.2f kA ", f.I12.im);
        t[3] = PlanText("%6.2f kA ", KomplexBetrag(f.I21));
        break;
    case 2:
        t[1] = PlanText("%6.2f kA ", I);
        if (Id > 0) {
            t[2] = PlanText("%6.2f %%", 100 * I / Id);
            bm.ErgebnisFarbe =
                ErgebnisKlasseErmitteln(PowerOptionen.ErgebnisGrenzeI, float(I / Id));
        }
        t[3] = f.I12.re > 0 ? "A --> B" : "B --> A";
        break;
    default:
        break;
    }
}

void KnotenUmnummerieren(TBMPower& model, int32_t alt, int32_t neu)
{
    TBetriebsmittel& bm = *model.BM;
    const bool a = bm.KnotenNrA > 0;
    if (a && bm.KnotenNrA == alt)
        bm.KnotenNrA = neu;
    if (a && bm.KnotenNrB > 0 && bm.KnotenNrB == alt)
        bm.KnotenNrB = neu;
    if (bm.KnotenNrC > 0 && bm.KnotenNrC == alt)
        bm.KnotenNrC = neu;
}

// Busbars: a load node draws its load (times the planning factors) with
// voltage exponents, a generator node holds its voltage at a given active
// power, the slack holds voltage and angle.
bool TKtnPow::KnotenDaten()
{
    TGS_Power& s = Speicher();
    const BMRecord& r = BM->Rec;
    const int32_t k = BM->KnotenNrA;
    TKnotenPower& kp = s.Knoten(k);
    const auto& o = PowerOptionen;
    switch (r.U8(BM::Ktn::KpTyp)) {
    case 0: {
        kp.Knotentyp = 0;
        const float p = r.F32(BM::Ktn::PLastKp), q = r.F32(BM::Ktn::QLastKp);
        const bool last = p > 0;
        kp.Wert1 = float(p * (last ? o.LastfaktorP : o.EinspeisefaktorP));
        kp.Wert2 = float(q * (last ? o.LastfaktorQ : o.EinspeisefaktorQ));
        kp.Wert3 = r.F32(BM::Ktn::ExpPLastKp);
        kp.Wert4 = r.F32(BM::Ktn::ExpQLastKp);
        kp.SetName(r.Name());
        kp.Un = BM->KnotenUnA;
        s.Sk1Power.at(size_t(k)) = {kp.Wert1, kp.Wert2};
        s.Uk1Power.at(size_t(k)) = {BM->KnotenUnA, 0};
        return true;
    }
    case 1: {
        const float u = r.F32(BM::Ktn::UGenKp), p = r.F32(BM::Ktn::PGenKp);
        if (u < 0.001f) {
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 52, "Kp: " + r.KA());
            return false;
        }
        kp.Knotentyp = 1;
        kp.Wert1 = u;
        kp.Wert2 = -p;
        kp.Wert3 = kp.Wert4 = 0;
        s.Uk1Power.at(size_t(k)) = {u, 0};
        s.Sk1Power.at(size_t(k)) = {-p, 0};
        return true;
    }
    default: {
        kp.Knotentyp = 2;
        const float u = r.F32(BM::Ktn::USlack);
        if (u < 0.001f) {
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 53, "Kp: " + r.KA());
            return false;
        }
        kp.Wert1 = u;
        kp.Wert2 = float(r.F32(BM::Ktn::DeltaSlack) * std::numbers::pi_v<long double> / 180);
        s.Uk1Power.at(size_t(k)) = {u * std::cos(static_cast<long double>(kp.Wert2)),
                                    u * std::sin(static_cast<long double>(kp.Wert2))};
        s.Sk1Power.at(size_t(k)) = {};
        return true;
    }
    }
}

void TKtnPow::ErgebnisAusgeben(std::string& datei)
{
    const auto& o = PowerOptionen;
    if (!o.KnotenErgebnisse)
        return;
    const TGS_Power& s = Speicher();
    const int32_t k = BM->KnotenNrA;
    const TKomplex uk = s.Uk1Power.at(size_t(k));
    const long double u = KomplexBetrag(uk), un = BM->KnotenUnA;
    long double v = o.AusgabevarianteKnoten == 2 ? (u / un - 1) * 100 : u / un;
    if (std::fabs(v) < o.EminPower)
        v = 0;
    long double delta = KomplexWinkelGrad(uk);
    if (std::fabs(delta) < NullSchwelleAnzeige)
        delta = 0;
    TKomplex sk = s.Sk1Power.at(size_t(k));
    if (KomplexBetrag(sk) < o.EminPower)
        sk = {};
    const std::string name = Programmeinstellungen.KPstattNamen ? BM->Rec.KA() : BM->Rec.Name();
    std::string z = Rechts15(name.substr(0, 15));
    for (long double x : {un, u, v, delta, sk.re, sk.im, KomplexBetrag(sk)})
        z += Zahl(x);
    datei += z + "\r\n";
    BM->ErgebnisFarbe = ErgebnisKlasseErmitteln(o.ErgebnisGrenzeU, float(u / un));
    if (GlobalDaten.BatchModus != 0)
        return;
    auto& t = BM->Beschriftung;
    t = {};
    const long double betrag = KomplexBetrag(sk);
    const int32_t art = o.ErgebnisseAnKnoten;
    if (art <= 1) {
        t[1] = PlanText("%6.2f kV", un);
        t[2] = art == 0 ? PlanText("%6.2f p.u.", u / un) : PlanText("%6.2f %%", 100 * u / un);
        if (betrag > 1e-4L)
            t[3] = PlanText("%6.2f MVA", betrag);
    } else if (art <= 3) {
        t[1] = art == 2 ? PlanText("%6.2f p.u.", u / un) : PlanText("%6.2f %%", 100 * u / un);
        if (betrag > 1e-4L) {
            t[2] = PlanText("%6.2f MW ", sk.re);
            t[3] = PlanText("%6.2f Mvar", sk.im);
        }
    }
}

// Couplers: the impedance of the switch position, open or closed; they
// take part in every position.
bool TKupPow::AdmittanzBerechnen()
{
    const BMRecord& r = BM->Rec;
    const bool zu = Eingeschaltet(r.SKA());
    const TKomplex z{zu ? r.F32(BM::Kup::Rzu) : r.F32(BM::Kup::Roffen),
                     zu ? r.F32(BM::Kup::Xzu) : r.F32(BM::Kup::Xoffen)};
    bool ok = true;
    try {
        Y1AB = Quotient({1, 0}, z);
    } catch (const std::domain_error&) {
        ok = false;
    }
    PowerProtokoll(("AdmittanzPowerberechnung f\xFCr Kupplung: " + r.Name().substr(0, 17)).substr(0, 56));
    KomplexProtokollieren(Y1AB, ok ? "Y1AB f\xFCr Kup" : "Fehler KUP: Y1AB f\xFCr Kup");
    PowerProtokoll("bei Kupplung: Nullsystem = Mitsystem ! ");
    return ok;
}

void TKupPow::YMatEintragen()
{
    ZweigEintragen(BM->KnotenNrA, BM->KnotenNrB, Y1AB);
}

void TKupPow::ErgebnisAusgeben(std::string& datei)
{
    if (!PowerOptionen.ZweigErgebnisse)
        return;
    const TZweigFluss f = ZweigFlussBerechnen(*BM, Y1AB, {}, {});
    datei += ZweigZeile(BM->Rec.Name().substr(0, 15), " KUP ", f, *BM, 0, 0);
    if (GlobalDaten.BatchModus != 0)
        return;
    auto& t = BM->Beschriftung;
    t = {};
    switch (PowerOptionen.ErgebnisseAnZweig) {
    case 0: t[3] = PlanText("%6.2f MVA", KomplexBetrag(f.S21)); break;
    case 1: t[1] = PlanText("%6.2f kA ", f.I12.re); break;
    case 2: t[1] = PlanText("%6.2f kA ", KomplexBetrag(f.I12)); break;
    default: break;
    }
}

// Series reactors: impedance from rated voltage and current, uk and R/X.
bool TDroPow::AdmittanzBerechnen()
{
    BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    const bool protokoll = PowerOptionen.ProtokollAdmittanzen;
    if (protokoll)
        PowerProtokoll("DRO: Admittanzberechnung f\xFCr Name: " + r.Name() + " Bibliothek: " + r.Bib());
    const std::string detail = "DRO " + r.Name() + " Bib: " + r.Bib();
    if (b.Name.empty()) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 20, detail);
        r.SetSKA(0);
        return false;
    }
    const long double ir = b.Wert("Ir"), uk = b.Wert("uk");
    if (ir <= NullSchwelleAnzeige || uk <= NullSchwelleAnzeige) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 43, detail);
        r.SetSKA(0);
        return false;
    }
    const long double zr = b.Wert("Ur") / (std::sqrt(3.0L) * ir);
    const long double x = uk / 100 * zr, rw = x * b.Wert("rx");
    Y1AB = Quotient({1, 0}, {rw, x});
    if (protokoll) {
        KomplexProtokollieren({rw, x}, "Z1DRO");
        KomplexProtokollieren(Y1AB, "Y1AB f\xFCr DRO");
        PowerProtokoll("DRO: Nullsystem = Mitsystem ! ");
        PowerProtokoll("DRO: Berechnung Ok");
    }
    return true;
}

void TDroPow::YMatEintragen()
{
    ZweigEintragen(BM->KnotenNrA, BM->KnotenNrB, Y1AB);
}

// The legend: its title and the column heads of the texts the plan shows.
void TLegPOW::ErgebnisAusgeben(std::string&)
{
    auto* leg = dynamic_cast<TLegende*>(BM);
    if (!leg)
        return;
    leg->Rec.SetName("Leistungsfluss");
    for (size_t zeile = 0; zeile < 3; ++zeile)
        for (size_t zelle = 0; zelle < 5; ++zelle)
            leg->SetText(zeile, zelle, "");
    const auto& o = PowerOptionen;
    auto setzen = [&](size_t zeile, std::initializer_list<std::string_view> texte) {
        size_t zelle = 1;
        for (std::string_view t : texte)
            leg->SetText(zeile, zelle++, t);
    };
    if (o.KnotenErgebnisse) {
        leg->SetText(2, 0, "Name");
        switch (o.ErgebnisseAnKnoten) {
        case 0: setzen(2, {"UN  /kV ", "UKp/p.u.", "S  /MVA "}); break;
        case 1: setzen(2, {"UN  /kV", "UKp /%", "S   /MVA "}); break;
        case 2: setzen(2, {"UKp/p.u.", "PKp/MW  ", "QKp/Mvar"}); break;
        default: break;
        }
    }
    if (o.ZweigErgebnisse) {
        leg->SetText(0, 0, "Name");
        switch (o.ErgebnisseAnZweig) {
        case 0: setzen(0, {"P12/MW", "Q12/MW", "S /MVA"}); break;
        case 1: setzen(0, {"Iw12/kA", "Ib12/kA", "I   /kA"}); break;
        case 2: setzen(0, {"I12 /kA", "I/Id /%", "Richtung"}); break;
        default: break;
        }
        for (size_t zelle = 0; zelle < 5; ++zelle)
            leg->SetText(1, zelle, leg->Text(0, zelle));
    }
}
