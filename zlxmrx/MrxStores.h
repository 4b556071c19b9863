// Transient gas simulation: the time-dependent stores of the nodes. Norm
// profiles (24 hourly shares of a daily quantity, NOSIX1), node time
// functions (a flow or pressure over the clock time, NIFUX1 functions with
// NWFUX1 points in one pool) and hourly node profiles (24 hourly flows per
// slot, NOMIX1). Every count is raised before its entry is stored and is
// held at its limit, the first overflow per calculation case reported and
// counted; the entry at the limit then takes every further one. The reset
// of a calculation case empties all of them.
#pragma once

#include "zlxmrx/MrxData.h"

#include <array>

inline constexpr int32_t HOURS = 24;

// The place in PROFWT of hour slot h (1..24) of norm profile k.
inline size_t NormIndex(int32_t hour, int32_t profile)
{
    return static_cast<size_t>(HOURS) * static_cast<size_t>(profile - 1) +
           static_cast<size_t>(hour);
}

// The place in QPROF of hour slot h (1..24) of hourly profile slot k.
inline size_t SlotIndex(int32_t hour, int32_t slot)
{
    return NormIndex(hour, slot);
}

// Starts a norm profile of the name and returns its number (NPROF, held at
// the limit); the name after it is set blank.
int32_t StartNormProfile(MrxData& d, const Word& name);

// Hands out the next hourly profile slot (NOMI, held at the limit). A slot
// once given is never taken back within a calculation case.
int32_t NewProfileSlot(MrxData& d);

// The kind of a node time function: a flow (kg/s, signed by the node's
// group) or an absolute pressure (Pa).
enum class MrxFunctionKind { Flow, Pressure };

// The points of one time-function card: clock times hhmm and values in
// card units (1000 m3/h at norm conditions, or bar over atmospheric).
struct MrxFunctionCard {
    std::array<int32_t, 8> times{};
    std::array<float, 8> values{};
};

// Stores a card as a new time function of the node at a position and
// points the node at it; the points end at the first time 0. A clock time
// earlier than the point before lies on a later day (86400 s added until it
// does not), and one equal to it 2 s later. A card without a point is a
// counted error line that leaves the store and the node's entry as they
// were.
void StoreTimeFunction(MrxData& d, int32_t node, MrxFunctionKind kind,
                       const MrxFunctionCard& card);
