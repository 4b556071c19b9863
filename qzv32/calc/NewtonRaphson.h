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
#include <memory>
#include <vector>

// Capacity: nodes, and records of the Jacobian including the fill-ins.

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
    // For n nodes and m branch entries.
    TNRArbeit(int32_t n, int32_t m);
    int32_t N;
    std::vector<TNRSatz> Saetze; // records 1..4M+N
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
// The sparse LU factors of the Jacobian. Faktorisieren factorises the n
// unknowns' matrix of diagonal d and records 1..r (a record's Oben at
// (Zeile, Spalte), its Unten at (Spalte, Zeile)); Anzahl is then the number
// of the factors' entries off the diagonal, in pairs. False (with the
// report) on a singular matrix or a fault. Loesen solves for x[1..n] in
// place; it throws std::domain_error without factors.
class TNRFaktoren {
public:
    TNRFaktoren();
    ~TNRFaktoren();
    TNRFaktoren(const TNRFaktoren&) = delete;
    TNRFaktoren& operator=(const TNRFaktoren&) = delete;
    bool Faktorisieren(int32_t n, int32_t r, const std::vector<double>& d, const std::vector<TNRSatz>& Saetze,
                       int32_t& Anzahl);
    void Loesen(std::vector<double>& x) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};
