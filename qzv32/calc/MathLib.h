// The arithmetic toolbox of the electrical program: the complex type of
// every admittance, voltage, current and power of the load flow and the
// short circuit, its operations, the triangle-to-star conversion, the
// voltage factor c of the short-circuit calculation after IEC 60909, and
// the number texts of result files and reports. Free functions; the only
// state is the settings below.
#pragma once

#include <cstdint>
#include <string>

// Real and imaginary part as extended floats.
struct TKomplex {
    long double re = 0;
    long double im = 0;
};

// Settings: magnitudes below these print as zero (ZahlFormat and
// ZahlFormatKurz); significant digits of the general format (2 to 7).
extern double NullSchwelleAnzeige;
extern double NullSchwelleKurz;
extern uint8_t SignifikanteStellen;
// The voltage factor computed last.
extern float SpannungsfaktorC;

// The operations copy their operands first, so the result may be either
// operand. A zero divisor gives the platform's division result (inf/nan).
void KomplexSetzen(TKomplex& z, long double re, long double im);
void KomplexAddition(const TKomplex& a, const TKomplex& b, TKomplex& z);
void KomplexSubtraktion(const TKomplex& a, const TKomplex& b, TKomplex& z);
void KomplexMultiplikation(const TKomplex& a, const TKomplex& b, TKomplex& z);
void KomplexDivision(const TKomplex& a, const TKomplex& b, TKomplex& z);
void KomplexKonjugiert(const TKomplex& a, TKomplex& z);
long double KomplexBetrag(const TKomplex& a);
// The angle in (-pi, pi]; 0 below a magnitude of 1e-5.
long double KomplexWinkel(const TKomplex& a);
long double KomplexWinkelGrad(const TKomplex& a);

// z1 z2 / (z1 + z2) of z1 = r1 + j x1 and z2 = r2 + j x2.
void Parallelschaltung(float& re, float& im, float r1, float x1, float r2, float x2);
// The star of the triangle a (corners 1-2), b (1-3), c (2-3): s1 = ab/S,
// s2 = ac/S, s3 = bc/S with S = a + b + c.
void DreieckStern(const TKomplex& a, const TKomplex& b, const TKomplex& c, TKomplex& s1,
                  TKomplex& s2, TKomplex& s3);
// The voltage factor c for the nominal voltage Un in kV, for the largest
// (Groesste) or smallest currents, with a low-voltage tolerance of 10 %
// (ToleranzGross) or 6 %; stored in SpannungsfaktorC. 1 kV is low voltage.
long double Spannungsfaktor(long double Un, bool Groesste, bool ToleranzGross);

// Number texts, right-aligned in Breite characters (a longer text stays
// whole), with the point as decimal separator.
void ZahlFormat(int32_t Breite, std::string& Text, long double x);
void ZahlFormatKurz(int32_t Breite, std::string& Text, double x);
void GanzzahlFormat(int32_t n, int32_t Breite, std::string& Text);
// Letters a to z in upper case; others stay.
std::string GrossSchreiben(const std::string& s);
// The date as the user's short date, ", " and the time.
std::string DatumZeit();
// x with at most `stellen` decimals, trailing zeros and a bare point dropped.
std::string OhneNullen(long double x, int stellen);
