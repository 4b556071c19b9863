// Control rules of older networks rewritten into the current columns: the
// condition from CONDITION into COND2, and for rules that change their
// target by a difference the complete new value into DIFFEXP.
#pragma once

#include <cstddef>

// Rewrites every control rule of the open network after asking (text
// 3930) while the reading counted rules of the old form; refuses (message
// 1197) while any table is not fully loaded, in low-memory mode or on a
// read-only network. 0 in every case.
int MigrateRuleFormulas();
// Parses text as an expression of the older form (a condition when
// isCondition is set) and writes it back in the current form into the
// same buffer of size bytes: 0, or -1 with the text unchanged when it
// does not parse or does not fit.
int ConvertOldExprText(char* text, size_t size, int isCondition);
