// Small helpers of the solver stages: the pseudo-random numbers of the
// optimisation, the length of a blank-padded text and the search of a text
// table.
#pragma once

#include <cstdint>

// Next number in [0, 1]: seed <- seed * 899 (16-bit wrap), a negative seed
// gets 32768 added, result seed / 32767.
void berzufall(double& value, int16_t& seed);
// Characters before the first blank within the declared length (the
// declared length when there is none).
int32_t bertextlen(const int32_t& len, const char* text);
// 1 when one of the count entries of the table (each width characters)
// contains the pattern, else 0.
int32_t bertextsuche(const char* table, int32_t width, const char* pattern, const int32_t& count);
