// The load flow by Newton-Raphson in rectangular coordinates on phase
// voltages, with the slack as node 1. The Jacobian of the nodes' active and
// reactive power balances (a generator node's voltage magnitude instead of
// its reactive power) is held as a diagonal plus a list of scalar records,
// each a pair of mirrored off-diagonal elements; it is factorised by sparse
// unsymmetric elimination in minimum-degree order without pivot search,
// the factors are replayed on the right-hand side, and the voltages are
// corrected until the corrections and the changes of the node currents
// are small.
#pragma once

#include "qzv32/calc/GS_Power.h"

#include <cstdint>
#include <vector>

// Capacity: nodes, and records of the Jacobian including the fill-ins.
inline constexpr int32_t kMaxKnotenNR = 14000, kMaxSaetzeNR = 182000;

// The elements (Zeile, Spalte) = Oben and (Spalte, Zeile) = Unten.
struct TNRSatz {
    int32_t Zeile = 0;
    int32_t Spalte = 0;
    double Oben = 0;
    double Unten = 0;
};

// The working storage of one run. Unknown i is the correction of node i's
// imaginary voltage part, unknown N + i that of its real part; equation i
// is node i's active-power balance, N + i its reactive-power balance (or
// the voltage magnitude of a generator node).
struct TNRArbeit {
    explicit TNRArbeit(int32_t n);
    int32_t N;
    std::vector<TNRSatz> Saetze; // records 1..kMaxSaetzeNR
    std::vector<double> d, x;    // diagonal and right-hand side, 1..2N
    std::vector<TKomplex> I3;    // 3 x the node currents, 1..N
    std::vector<bool> IstPV;     // the node's second equation is its voltage magnitude
};

// Turns every entry so that Zeile < Spalte, sets the phase start voltages
// (the slack keeps its angle) and marks the generator nodes and the slack.
void NRVorbereiten(TGS_Power& s, TNRArbeit& a);
// The Jacobian records 1..4M+N, the diagonal and the right-hand side -F at
// the present voltages, and the node currents I3.
void JacobiAufbauen(const TGS_Power& s, TNRArbeit& a);
// Factorises the n unknowns' matrix of diagonal d and records 1..r in
// place; Anzahl is then the number of factor records in elimination order.
// False (with the report) on a zero pivot, on a fault, or when the fill-ins
// would pass the capacity.
bool UnsDreiecksform(int32_t n, int32_t r, std::vector<double>& d, std::vector<TNRSatz>& Saetze,
                     int32_t& Anzahl);
// Solves for x in place from the factors; throws std::domain_error on a
// zero pivot.
void UnsAbUndAuf(int32_t n, int32_t Anzahl, const std::vector<double>& d,
                 const std::vector<TNRSatz>& Saetze, std::vector<double>& x);
