// Solver stages that are not in this build, and the way the solver reaches
// the calculation log of the program. Each missing stage logs that it did
// not run and leaves a status that makes the run fail.
#pragma once

#include <cstdint>

struct CCalcData;

// The flow order of a node chain and the temperature kernel over it, on
// the arrays the hydraulic kernel bound (BerTemp.h). Without a binding
// each traces that it did not run, sets both temperature failure flags and
// gives status 2; the chain is left as it is.
int OrderNodesByFlow(int mode, int32_t& first, int32_t& last);
int bertem(int mode, int32_t first, int32_t last);

// One entry of the calculation log: message number, object type (0 for a
// message without object), object number and the formatted text. The
// program installs the writer at start-up; until then an entry is traced
// and refused (-1).
using BerLogFn = int (*)(int number, int objType, int32_t obj, const char* text);
void SetBerLogHook(BerLogFn fn);
int BerLogMsg(int number, const char* format, ...) __attribute__((format(printf, 2, 3)));
int BerLogObjMsg(int number, int objType, int32_t obj, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
