// The result file MEROXA.OUT of the transient gas simulation, read into
// the node result table (KNORES.DBF) and the pipe result table
// (LEIRES.DBF), one record per element and time step, and into the fields
// of the nodes and pipes, which keep the values of the last step.
//
// Layout: lines 1 and 2 any text; line 3 any text, ':', the node count and
// the pipe count; lines 4 and 5 the object numbers of the nodes and pipes
// with results (or an empty line 4: every node but the isolated ones and
// every pipe in operation); then one skipped line, or seven after an empty
// line 4. Per time step follow pairs of node lines (pressures, inflows) up
// to the node count, pairs of pipe lines (flows, velocities) up to the
// pipe count, and one line before the next step. A value line holds the
// time in hours and up to 12 values, separated by blanks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

class CGraficObjwDB;

inline constexpr uint16_t MEROXA_NODE_RESULTS = 63;
inline constexpr uint16_t MEROXA_PIPE_RESULTS = 64;

// One element with results: nodes get value A (inflow) and value C
// (pressure), pipes value A (flow) and value B (mean velocity).
struct CMEROXAResult {
    uint16_t ElemType = 0; // 1 node, 2 pipe
    int32_t ObjNo = 0;     // 1-based number in its manager
    CGraficObjwDB* theObj = nullptr;
    float Time = 0;        // of the last line read, hours
    double ValA = 0;
    double ValB = 0;
    double ValC = 0;
    std::set<float> Times; // the times stored for the element
};
using MEROXAResultList = std::vector<CMEROXAResult>;

// Reads the file: 0, or -1 when it cannot be opened, its header or element
// lists are not usable (nothing is changed then), a result record cannot
// be written or an element field cannot be set. The result tables are
// emptied only once the header and the lists were found usable. Every
// reason is written to the trace file; the caller shows the failure.
int ReadMEROXAOut(const char* Path);
// Reads one line of type 1 (pressures), 2 (inflows), 3 (flows) or 4
// (velocities) into the entries from Start on: the number of values
// stored after the line's time; 0 at the end of the file.
int ReadMEROXAOutLine(std::FILE* File, int Type, MEROXAResultList& Nodes, MEROXAResultList& Pipes, int Start);
// Appends one record per entry to the result table of type TableType
// (63 or 64): 0, or -1 when a record cannot be appended or written.
int StoreMEROXAStep(MEROXAResultList& List, uint16_t TableType);
// Copies each entry's values into its element's fields: 0, or -1 when an
// entry has no element or a record cannot be written.
int ApplyMEROXAFinal(MEROXAResultList& List);
