// The short-circuit models of the sources: asynchronous motors (largest
// currents only), synchronous generators with the generator correction
// factor KG, and external grids from their short-circuit power; each is a
// shunt admittance at its node in the positive and, where earthed, the
// zero-sequence system.
#include "qzv32/calc/BM_Short.h"

#include "qzv32/calc/ModellHilfen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/MathProtokoll.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr auto Wurzel = WurzelPruefen;

// A source's shunts at its node: positive sequence, and the zero sequence
// when the fault needs it.
void QuelleEintragen(int32_t k, const TKomplex& y1, const TKomplex& y0)
{
    QuerMitEintragen(k, y1);
    if (NullsystemNoetig)
        QuerNullEintragen(k, y0);
}

} // namespace

bool TDamSho::AdmittanzBerechnen()
{
    const BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    Y1A0 = {};
    ShortSpur("AM Admittanzberechnung f\xFCr Asynchronmotor Name: " + r.Name() + " Bibliothek: "
              + r.Bib());
    const std::string detail = "AM " + r.Name() + " Bib: " + r.Bib();
    if (r.Bib().empty()) {
        ShortMeldung(20, detail);
        return false;
    }
    const uint8_t modell = r.U8(BM::Dam::ModellShort);
    const long double ur = b.Wert("Ur"), ir = b.Wert("Ir"), ia = b.Wert("ia");
    if (ir <= 0 || ur <= 0 || (modell != 4 && ia <= 0)) {
        ShortMeldung(50, detail);
        return false;
    }
    long double zm = modell == 4 ? 0 : ur / (Wurzel3 * ir * ia);
    long double R = 0, X = 0;
    switch (modell) {
    case 0:
        InfoAusgeben("keine Vereinfachungen");
        R = b.Wert("RA") * 0.001L;
        X = Wurzel(zm * zm - R * R);
        break;
    case 1:
        InfoAusgeben("HS-Motor >=1 MW /Polpaar R/X=0.1");
        X = 0.995L * zm;
        R = 0.1L * X;
        break;
    case 2:
        InfoAusgeben("HS-Motor < 1 MW /Polpaar R/X=0.15");
        X = 0.989L * zm;
        R = 0.15L * X;
        break;
    case 3:
        InfoAusgeben("NS-Motorgruppe mit Kabel R/X=0.42");
        X = 0.922L * zm;
        R = 0.42L * X;
        break;
    default:
        InfoAusgeben("Stromrichterantrieb mit R\xFC" "ckspeisung IaIrAm=3 R/X=0.1");
        zm = ur / (Wurzel3 * ir * 3);
        X = 0.995L * zm;
        R = 0.1L * X;
        break;
    }
    Y1A0 = Kehrwert({R, X});
    ShortSpur({R, X}, "Z1AM");
    ShortSpur(Y1A0, "Y1A0 f\xFCr DAM");
    return true;
}

void TDamSho::YMatEintragen()
{
    if (ZielShort != 0)
        QuerMitEintragen(BM->KnotenNrA, Y1A0);
}

bool TGenSho::AdmittanzBerechnen()
{
    const BMRecord& r = BM->Rec;
    const BibRecord& b = BM->TypDaten;
    Y1A0 = Y0A0 = {};
    ShortSpur("GEN: Admittanzberechnung f\xFCr Synchronmaschine: " + r.Name() + " Bibliothek: "
              + r.Bib());
    const std::string detail = "Gen: " + r.Name() + " Bib: " + r.Bib();
    const uint8_t modell = r.U8(BM::Gen::ZGModell);
    const bool geerdet = r.U8(BM::Gen::Gen_geerdet) != 0;
    const TKomplex zme{r.F32(BM::Gen::RMEGen), r.F32(BM::Gen::XMEGen)};
    if (modell == 2 || modell == 3) {
        const long double xg = r.F32(BM::Gen::XGen);
        if (xg <= 0) {
            ShortMeldung(51, "Gen: " + r.Name());
            return false;
        }
        Y1A0 = Kehrwert({r.F32(BM::Gen::RGen), xg});
        if (NullsystemNoetig && geerdet && KomplexBetrag(zme) > NullSchwelleAnzeige)
            Y0A0 = Kehrwert(zme);
        return true;
    }
    if (r.Bib().empty()) {
        ShortMeldung(20, detail);
        return false;
    }
    const long double un = BM->KnotenUnA;
    const long double urG = b.Wert("Ur"), srG = b.Wert("Sr"), xd2 = b.Wert("xd2"),
                      ra = b.Wert("RA"), cosphi = b.Wert("cos");
    if (SpannungWeichtAb(urG, un)) {
        ShortMeldung(42, detail);
        return false;
    }
    if (srG <= 0 || xd2 <= 0 || urG <= 0 || (modell == 1 && cosphi <= 0)) {
        ShortMeldung(51, detail);
        return false;
    }
    const long double zb = urG * urG / srG;
    long double R = ra / 1000, X = xd2 * zb;
    if (modell == 1) {
        const long double c = ShortSpannungsfaktor(un);
        const long double kg = c * (un / urG) / (1 + xd2 * std::sin(std::acos(cosphi)));
        ZahlProtokollieren("KT", kg);
        R = ra > 0 ? kg * ra / 1000 : 0;
        X = kg * xd2 * zb;
        ShortSpur({R, X}, "Z1GEN (DINMod 1)");
    }
    Y1A0 = Kehrwert({R, X});
    if (NullsystemNoetig && geerdet) {
        const TKomplex z0{R + zme.re, X * b.Wert("x0") + zme.im};
        if (KomplexBetrag(z0) > NullSchwelleAnzeige)
            Y0A0 = Kehrwert(z0);
        ShortSpur(z0, "Z0GEN");
        ShortSpur(Y0A0, "Y0A0 ");
    }
    ShortSpur({R, X}, "Z1GEN");
    ShortSpur(Y1A0, "Y1A0 ");
    return true;
}

void TGenSho::YMatEintragen()
{
    QuelleEintragen(BM->KnotenNrA, Y1A0, Y0A0);
}

bool TNtzSho::AdmittanzBerechnen()
{
    const BMRecord& r = BM->Rec;
    Y1A0 = Y0A0 = {};
    ShortSpur("NTZ: Admittanzberechnung f\xFCr Netzeinspeisung: " + r.Name());
    const long double un = r.F32(BM::Ntz::UnNTZ), sk = r.F32(BM::Ntz::Sk2NTZ),
                      rx = r.F32(BM::Ntz::R1X1NTZ);
    if (SpannungWeichtAb(un, BM->KnotenUnA)) {
        ShortMeldung(42, "Netz: " + r.Name());
        return false;
    }
    if (sk <= 0 || un <= 0) {
        ShortMeldung(44, "Netz: " + r.Name());
        return false;
    }
    const long double zq = ShortSpannungsfaktor(un) * un * un / sk;
    const long double xq = zq / std::sqrt(rx * rx + 1);
    Y1A0 = Kehrwert({rx * xq, xq});
    ShortSpur({rx * xq, xq}, "Z1NTZ");
    ShortSpur(Y1A0, "Y1A0");
    if (!NullsystemNoetig)
        return true;
    if (r.U8(BM::Ntz::SPENTZ) == 0) {
        ShortSpur("Netz mit freiem Sternpunkt! ");
        return true;
    }
    const long double x0 = r.F32(BM::Ntz::X0X1NTZ) * xq;
    TKomplex z0{r.F32(BM::Ntz::R0R1NTZ) * x0, x0};
    if (KomplexBetrag(z0) >= NullSchwelleAnzeige) {
        ShortSpur("Netz ist \xFC" "ber Z0 geerdet ! ");
    } else {
        ShortSpur("Netz ist geerdet ! ");
        z0 = {0, NullSchwelleAnzeige};
    }
    Y0A0 = Kehrwert(z0);
    ShortSpur(z0, "Z0NTZ");
    ShortSpur(Y0A0, "Y0A0");
    return true;
}

void TNtzSho::YMatEintragen()
{
    QuelleEintragen(BM->KnotenNrA, Y1A0, Y0A0);
}
