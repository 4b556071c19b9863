// The short circuit's equation core: the positive- and zero-sequence node
// matrices (negated admittances in siemens) with their solution vectors,
// the shared state of a run (fault node, sequence currents, flags), the
// entry search of the element models, the minimum-degree factorisation and
// the substitution of one unit current, the symmetrical components of the
// three phases, and the peak factor kappa of branches and fault nodes.
#pragma once

#include "qzv32/calc/GS_Power.h"
#include "qzv32/model/PlanScale.h"

#include <array>
#include <cstdint>
#include <vector>

// The matrices and vectors: node numbers 1..kMaxKnoten, entries
// 1..kMaxZweige; slot 0 of an entry list is the exchange scratch.
extern std::vector<TKomplex> Ykk1Short, Ykk0Short, Uk1Short, Uk0Short;
extern std::vector<TZweigY> Yik1Short, Yik0Short;
extern int32_t NShort, MShort, MaxZwShort, MDreieck1, MDreieck0;

// The fault of the current calculation (the fault node's name is the batch
// setting Fehlerknoten): node number, nominal voltage (kV), source voltage
// c Un / sqrt 3 (kV) and the sequence currents I1, I2, I0 (kA).
extern int32_t FehlerknotenNr;
extern float FehlerknotenUn, Fehlerspannung;
extern std::array<TKomplex, 3> Fehlerstroeme;
extern bool NullsystemNoetig, Dreieck1OK, Dreieck0OK;
// The list index of the marked element of the export run.
extern int32_t FehlerElementIndex;

// The line temperature of the minimum currents' resistance factor, degrees C.
inline constexpr long double kLeitungstemperatur = 80;

// The entry of (i, k) in either orientation among 1..MShort (entry 1 is
// looked at even when MShort is 0), else a new one at MShort + 1; counts
// every call in MaxZwShort. Beyond kMaxZweige: std::out_of_range.
void ZweigEintragShort(int32_t i, int32_t k, int32_t& MShort, std::vector<TZweigY>& Liste,
                       int32_t& e);

namespace Short {
// Factorises in place in minimum-degree order (ties to the lowest node);
// m' is the number of factor entries. A fault is reported
// ("Exception Short:Dreiecksform ") and answers false.
bool Dreiecksform(int32_t& Eintraege, int32_t m, int32_t n, std::vector<TKomplex>& Diagonale,
                  std::vector<TZweigY>& Liste);
// Solves the factorised system for the vector in place; a fault is
// reported ("Exception Short: Ab_Und_Auf") and answers false.
bool Ab_Und_Auf(int32_t n, int32_t Eintraege, const std::vector<TZweigY>& Liste,
                std::vector<TKomplex>& x, const std::vector<TKomplex>& Diagonale);
} // namespace Short

// The phases L1, L2, L3 of the components (positive, negative, zero).
std::array<TKomplex, 3> SymmKomponenten(const TKomplex& X1, const TKomplex& X2, const TKomplex& X0);

// R/X of a current: |re/im|, 16 when the imaginary part is negligible.
long double RXVerhaeltnis(const TKomplex& I);
// Kappa of a branch current at nominal voltage Un (kV): at most 2.0, and
// 1.8 up to 1 kV inclusive.
long double KappaZweig(const TKomplex& I, long double Un);
// Kappa of the fault current for the ratio r: at most 2.0, 1.8 below 1 kV.
long double KappaKnoten(long double r, long double Un);
