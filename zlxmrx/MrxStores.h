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
