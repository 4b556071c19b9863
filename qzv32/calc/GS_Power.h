// The load flow's equation store: the node admittance matrix with reversed
// sign as a diagonal and a list of symmetric off-diagonal entries, the node
// voltages and powers, and the node data that the solution methods read;
// the entry search of the element models; and the sparse triangular
// factorisation in minimum-degree order with its forward and backward
// substitution, which the direct method solves with.
#pragma once

#include "qzv32/calc/MathLib.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Capacity: node numbers 1..kMaxKnoten, off-diagonal entries 1..kMaxZweige.
// An index beyond them throws std::out_of_range.
inline constexpr int32_t kMaxKnoten = 15001, kMaxZweige = 45000;

// One off-diagonal entry: Y(Zeile, Spalte) = Y(Spalte, Zeile), in siemens.
struct TZweigY {
    int32_t Zeile = 0;
    int32_t Spalte = 0;
    TKomplex Y;
};

// A node's type and set values: load node (Knotentyp 0) P0, Q0 at Un
// (MW, Mvar) and the voltage exponents of P and Q; generator node (1) the
// voltage set-point (kV) and active power (MW, load sign); slack (2) the
// voltage (kV) and its angle (radians).
struct TKnotenPower {
    std::array<char, 20> Name{}; // zero-terminated, at most 16 characters
    float Un = 0;
    uint8_t Knotentyp = 0;
    float Wert1 = 0, Wert2 = 0, Wert3 = 0, Wert4 = 0;

    std::string NameText() const { return Name.data(); }
    void SetName(std::string_view name);
};

class TGS_Power {
public:
    // With true makes the five arrays at full capacity, cleared, and
    // writes their sizes to the protocol; with false frees them.
    void Init(bool Anlegen);

    // The node record of node k (1..kMaxKnoten).
    TKnotenPower& Knoten(int32_t k) { return KnotenPower.at(size_t(k - 1)); }
    const TKnotenPower& Knoten(int32_t k) const { return KnotenPower.at(size_t(k - 1)); }

    // The slack's node number: N, or 1 after the Newton-Raphson method's
    // renumbering (the first node of type 2; N when there is none).
    int32_t SlackKnoten() const;

    std::string IterationsText;      // iterations of the last run, right-aligned in 4
    std::vector<TZweigY> Yik1Power;  // slots 0..kMaxZweige, entries 1..MPower in use
    std::vector<TKomplex> Ykk1Power; // diagonal, slots 0..kMaxKnoten
    std::vector<TKomplex> Uk1Power;  // node voltages, kV line to line
    std::vector<TKomplex> Sk1Power;  // node powers, MW + j Mvar, load sign
    std::vector<TKnotenPower> KnotenPower; // node k in slot k - 1
    int32_t MaxZwPower = 0;      // branch contributions added (every entry search)
    int32_t ZaehlerNR = 0;
    int32_t MPower = 0;          // distinct off-diagonal entries
    int32_t NPower = 0;          // nodes N
    int32_t ZweigeReduziert = 0; // entries handed to the direct method's factorisation
};

// The store of the running load flow; made and freed by the load-flow command.
extern std::unique_ptr<TGS_Power> PowerSpeicher;

// The entry of the node pair (ka, kb) in either orientation among entries
// 1..MPower, or a new entry MPower + 1; counts every call in MaxZwPower.
void ZweigEintragSuchen(int32_t ka, int32_t kb, int32_t& MPower, std::vector<TZweigY>& Yik1Power,
                        int32_t& Index, int32_t& MaxZwPower);

// Factorises in place the symmetric matrix of order n given by Diagonale
// (nodes 1..n) and the AnzahlZweige entries of Liste, pivoting on the node
// of smallest degree (ties to the smaller number). Eintraege is the number
// of factor entries; a zero pivot ("Gleitkommafehler in Dreiecksform") or a
// fill-in beyond the list's kMaxZweige entries (reported with that limit)
// leaves Eintraege 0 and returns false.
bool Dreiecksform(int32_t& Eintraege, int32_t AnzahlZweige, std::vector<TKomplex>& Diagonale,
                  std::vector<TZweigY>& Liste, int32_t n);

// Solves the factorised system for Rechts (nodes 1..n) in place. A fault
// (a zero pivot, a value that is no longer finite) is reported and the
// result is false.
bool AbAufrechnen(int32_t n, int32_t Eintraege, std::vector<TKomplex>& Rechts,
                  const std::vector<TKomplex>& Diagonale, const std::vector<TZweigY>& Liste);

// The same steps without their reports, for both calculations: each throws
// (std::domain_error for a zero pivot or an overflow, std::out_of_range
// beyond the capacity) and leaves the arrays part-way changed.
void DreiecksformRechnen(int32_t& Eintraege, int32_t AnzahlZweige,
                         std::vector<TKomplex>& Diagonale, std::vector<TZweigY>& Liste, int32_t n);
// Forward and backward over the factor entries, then the division by the pivots.
void SubstitutionRechnen(int32_t Eintraege, std::vector<TKomplex>& Rechts,
                         const std::vector<TKomplex>& Diagonale, const std::vector<TZweigY>& Liste);
void DiagonaleTeilen(int32_t n, std::vector<TKomplex>& Rechts, const std::vector<TKomplex>& Diagonale);

// Complex helpers shared by the load flow: z = a op b as values.
TKomplex operator+(const TKomplex& a, const TKomplex& b);
TKomplex operator-(const TKomplex& a, const TKomplex& b);
TKomplex operator*(const TKomplex& a, const TKomplex& b);
TKomplex operator*(long double a, const TKomplex& b);
TKomplex operator/(const TKomplex& a, const TKomplex& b);
TKomplex Konj(const TKomplex& a);
// a / b, throwing std::domain_error when b is 0 or the quotient is not finite.
TKomplex Quotient(const TKomplex& a, const TKomplex& b);
bool Endlich(const TKomplex& a);
