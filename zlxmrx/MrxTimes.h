// Transient gas simulation: conversions between clock times and seconds.
// Card times are written hhmm.ss (reals) or hhmm (integers); the simulation
// counts seconds. Minutes of 60 or more are taken as they come and nothing
// is checked; remainders keep the sign of the value.
#pragma once

#include <cstdint>

// Seconds to the time of day hh.mm (hours wrapped at 24, seconds dropped).
float RZEITA(float seconds);
// A clock time hhmm.ss to seconds.
float RZEITB(float clock);
// Seconds to the clock time hhmm.ss (hours not wrapped).
float RZEITC(float seconds);
// A clock time hhmm to seconds.
float RZEITI(int32_t clock);
