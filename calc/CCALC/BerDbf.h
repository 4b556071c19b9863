// The dBASE tables the solver reads itself (the limits table MINMAX.DBF
// of the optimisation, for example): raw bytes through unit 8 of the run
// time, a block window that slides forward through the file, and the
// readers of one numeric or one character field of the current record.
//
// The caller reads the header (ReadDbfHeader), sets blockNumber to 0,
// opens unit 8 on the same name with status "OLD", form "UNFORMATTED",
// access "DIRECT" and record length blockSize, sets tableUnit to 8 and
// then reads fields of the records in file order; windowBase rises by
// recordLength for the next record. It closes unit 8 when done.
#pragma once

#include <cstdint>

// Fields a table may have.
inline constexpr int32_t kSolverTableFields = 128;
// The longest character field the text reader gives.
inline constexpr int32_t kSolverTableText = 68;

struct SolverTableState {
    int32_t blockSize = 0;     // record length of unit 8 for the data, at most 1024
    int32_t recordLength = 0;  // the table's record length
    int32_t fieldCount = 0;
    int16_t fieldOffset[kSolverTableFields + 1] = {}; // 1 .. 128, the first field at 0
    uint8_t fieldLength[kSolverTableFields + 1] = {};
    uint8_t fieldDecimals[kSolverTableFields + 1] = {};
    // Byte i (from 1) of field f is block[windowBase + fieldOffset[f] + i].
    int32_t windowBase = 0;
    int32_t blockNumber = 0;   // the loaded block (1 the first), 0 none
    int32_t tableUnit = 8;
    uint8_t block[1025] = {};  // addressed from 1
    double lastNumber = 0.0;
    char lastText[kSolverTableText + 1] = {};
};

// The one table state of the solver.
extern SolverTableState gSolverTable;

// Reads the header and the field table of `name` through unit 8 and
// closes the unit again. error: 0, the unit's OPEN status, or 6 when the
// header announces more than 128 fields (nothing of them is read).
void ReadDbfHeader(const char* name, int32_t nameLength, int32_t& recordCount, int32_t& headerLength,
                   int32_t& error);
// The value of numeric field f of the current record; error 0, 3 (block
// not readable), 4 (before the loaded block), 5 (not a number) or 8 (no
// such field). Every error sets the solver's abort flag.
double ReadDbfNumber(int32_t field, int32_t& error);
// The characters of field f (0: the deletion flag) as a zero-terminated
// text valid until the next call; error 0, 3 (longer than 68), 4, 5
// (block not readable) or 8.
const char* ReadDbfText(int32_t field, int32_t& error);
