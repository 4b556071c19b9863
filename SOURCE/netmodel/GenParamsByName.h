// The last block of the general network parameters, moved between the
// parameter table and GenFileParams by column name: the state estimation,
// balancing with measurement data, DQ settings, map offsets, optimisation,
// control-rule loops, IAPWS limits, water-quality decay and measurement
// age. Every parameter is read; only the results of calculations are
// written back.
#pragma once

class CDbObj;
struct GenFileParams;

// The number of parameters in the block and of those written back.
inline constexpr int kGenParamsByNameCount = 123;
inline constexpr int kGenParamsWrittenCount = 30;

// Moves the block between the current record of Table and Gen: Write 0
// reads every parameter (0 for a column the table lacks), Write 1 writes
// the parameters that are written back and that the table has, each as a
// number. Returns 0.
int ReadWriteGenParamsByName(CDbObj& Table, GenFileParams& Gen, int Write);
