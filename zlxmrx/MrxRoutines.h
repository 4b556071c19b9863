// Transient gas simulation: the routine library of the input. Word tables
// (SVORBE), list search (LISUCH), the array-limit check (GRENZE), the
// topology error line (TOPFEL), moves inside tables (SCHIEB, SCHIRE,
// SCHINT), sorting by absolute value (SORT) and the reset of the input for
// a calculation case (SNELOS).
#pragma once

#include "zlxmrx/MrxData.h"

#include <span>
#include <string_view>

// Fills the word tables of the run data and returns the blank word, "+"
// and "-" (each filled with blanks).
void SVORBE(MrxData& d, Word& blank, Word& plus, Word& minus);

// Position of the first entry of list(first..last) equal to the word, or 0
// (also when last < first). The list is indexed from 1 (entry 0 unused).
int32_t LISUCH(std::span<const Word> list, const Word& word, int32_t first, int32_t last);

// Checks a count against its limit: above it, the first time writes the
// limit line to log and listing and counts one error; every time holds the
// count at the limit. The flag counts the overflows since the last reset.
void GRENZE(MrxData& d, int32_t& count, int32_t limit, int32_t& flag, std::string_view name);
// The same for a limit of the table, with its own flag and name.
void GRENZE(MrxData& d, int32_t& count, MrxLimit limit);

// Writes the topology error line for the node at a position (1..NKNOT) to
// the log; counts nothing.
void TOPFEL(MrxData& d, int32_t position, int32_t element, const Word& name1, const Word& name2);

// Moves the entry at `from` to `to`, shifting the entries between by one
// place, and stores the value at `to`.
void SCHIEB(std::span<Word> list, const Word& value, int32_t from, int32_t to);
void SCHIRE(std::span<float> first, std::span<float> second, float value1, float value2,
            int32_t from, int32_t to);
void SCHINT(std::span<int32_t> list, int32_t value, int32_t from, int32_t to);

// Sorts list(first..last) by absolute value, keeping the order of equal
// values, and raises first by 1 as the callers expect.
void SORT(std::span<int32_t> list, int32_t& first, int32_t last);

// Resets the input for a new calculation case.
void SNELOS(MrxData& d);
