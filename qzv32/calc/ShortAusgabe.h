// The short-circuit report's pieces: the headings of its sections, the
// result lines of one branch for a balanced or an unbalanced fault, and
// the voltage line of one node. Each reads the solved vectors and the
// fault currents of the current fault and writes into the open report
// file AusgabeText (Windows-1252, CR LF); the branch and node lines also
// fill the element's result texts that the plan shows.
#pragma once

#include "qzv32/calc/MathLib.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// The open report file; the driver opens it with exceptions on failure.
extern std::ofstream AusgabeText;

// One report line, CR LF ended.
void ReportZeile(std::string_view text);
// text padded on the right to 15 characters (a longer text stays whole).
std::string Name15(std::string_view text);
// ZahlFormat in 9 characters.
std::string F9(long double x);

// Headings of section 0 (file head), 1 (fault), 2 (voltages), 3
// (branches), 4 (all busbars) and 6 (partial currents); others write nothing.
void ShortAusgabe(uint8_t Abschnitt);

using TErgebnistexte = std::array<std::string, 5>;

// The branch line(s) for a three-phase fault. einwertig 0: the two ends
// carry different currents (text 3 gets the current at B too).
void SymmZweigausgabe(std::string_view name, std::string_view typ, uint8_t einwertig,
                      TErgebnistexte& texte, const TKomplex& YB, const TKomplex& YA,
                      const TKomplex& Ys, float Id, float UnB, float UnA, int32_t NrB,
                      int32_t NrA);
// The branch line(s) for an unbalanced fault, both sequence systems.
void UnSymmZweigausgabe(std::string_view name, std::string_view typ, uint8_t einwertig,
                        TErgebnistexte& texte, const TKomplex& Y0B, const TKomplex& Y0A,
                        const TKomplex& Y0s, const TKomplex& Y1B, const TKomplex& Y1A,
                        const TKomplex& Y1s, float Id, float UnB, float UnA, int32_t NrB,
                        int32_t NrA);
// The voltage line of node n at nominal voltage Un (kV).
void Knotenspannungenausgeben(std::string_view name, int32_t n, TErgebnistexte& texte, float Un);

// The currents entering a branch at A and B from the sequence system's
// node voltages VA, VB: IA = YA VA + Ys (VA - VB), IB = YB VB - Ys (VA - VB).
struct TEndStroeme {
    TKomplex A, B;
};
TEndStroeme EndStroeme(const TKomplex& VA, const TKomplex& VB, const TKomplex& YA,
                       const TKomplex& YB, const TKomplex& Ys);
// The node voltage of node n in the positive sequence during the fault
// (kV, phase to earth): Uk1[n] I1 + U / sqrt 3.
TKomplex Mitspannung(int32_t n, long double U);
// The phase currents L1, L2, L3 at one end of a branch during an
// unbalanced fault, with their kappa and peak values (kA); parts and peak
// values below NullSchwelleKurz are 0.
struct TPhasen {
    std::array<TKomplex, 3> I;
    std::array<long double, 3> kappa, ip;
};
// Both ends (A, B) of a branch from its sequence admittances.
std::array<TPhasen, 2> UnsymmPhasen(const TKomplex& Y0B, const TKomplex& Y0A, const TKomplex& Y0s,
                                    const TKomplex& Y1B, const TKomplex& Y1A, const TKomplex& Y1s,
                                    float UnB, float UnA, int32_t NrB, int32_t NrA);
// A value below NullSchwelleKurz in either part is 0 in that part.
TKomplex KurzNull(const TKomplex& z);
// "%6.2f" and the unit, as the plan shows results.
std::string ErgebnisText(const char* format, long double x);
