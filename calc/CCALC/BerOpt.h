// The network optimisation: chooses a pipe type (or, with DIAROUTING, no
// pipe) for every pipe marked with link flag 0x100 so that the pipes cost
// least while the limits hold, by the genetic search of BerGa.h (GENETIC
// yes) or by trying every combination (GENETIC no). Each candidate is a
// full run of the hydraulic kernel, scored by minus its cost minus the
// penalties of its limit violations. Also the reading of the global limits
// from MINMAX.DBF.
#pragma once

#include "calc/CCALC/BerGa.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct BerkerArgs;
struct CCalcData;
struct GenFileParams;

// The files of the optimisation that belong to the open network: the full
// path of the pipe-type catalogue (ROHRTYP.DBF) and of the restart file.
// The program installs them at start-up; until then no catalogue can be
// opened (the run fails with its text) and no restart file is read or
// written.
using OptCatalogPathFn = const char* (*)();
using OptRestartPathFn = std::string (*)();
void SetOptFileHooks(OptCatalogPathFn catalog, OptRestartPathFn restart);

// Runs the optimisation over the kernel's arguments (the work record and
// the calculation parameters among them), the manager's second node
// counter and its section chain. The status word of the work record on
// return: 0 or 1 go on with the ordinary calculation of the chosen types,
// 5 the optimisation failed, above 1 a kernel status passed on.
void beroptc(BerkerArgs& ka, int32_t* nodeCount2, int32_t* slotChain);

// Reads the limits of the first record of MINMAX.DBF into the solver
// cells; the status word is 0 when all eight were read, else 5 (and the
// data-file error flag is set).
void ReadMinMaxLimits(CCalcData& cd);

// One option: a selected catalogue row.
struct OptOption {
    double value = 0.0;    // column 1
    double pn = 0.0;       // nominal pressure (column 3)
    double dr = 0.0;       // inner diameter, mm (column 6)
    double rough = 0.0;    // roughness (column 9)
    double price = 0.0;    // price per metre (column 11)
    int32_t record = 0;    // catalogue record number
};

// Reads the selected rows of the catalogue at `path`; status 0, or 5 after
// its text (the option table may then be incomplete).
void ReadOptionTable(const char* path, std::vector<OptOption>& options, int32_t& status);

// The parameter of every optimised link (index 1 .. links, 0 for the
// others): one for all with DIFFDIA no; with DIFFDIA yes the groups of
// equal non-zero TRASSE get 1 .. G in ascending TRASSE order, the other
// optimised links G + 1, ... in link order. Returns the parameter count.
int32_t AssignParameters(int32_t links, const int16_t* sni, const int32_t* trasse, int32_t trasseCount,
                         bool diffdia, std::vector<int32_t>& linkParam);

// The run-wide violation markers, in the order of their texts.
enum OptMarker {
    kDpLow, kDpHigh, kDpBoth, kPLow, kPHigh, kPBoth, kVLow, kVHigh, kVBoth, kOptMarkers
};

// The state of one optimisation run that the candidate evaluation uses.
struct OptRun {
    BerkerArgs& ka;
    int32_t* nodeCount2 = nullptr;
    int32_t* slotChain = nullptr;
    std::vector<OptOption> options;
    int32_t k = 0;          // selected rows
    bool diffdia = false;
    std::vector<int32_t> linkParam; // 1 .. links
    std::vector<int16_t> startOut;  // the out-of-service bit of every link at the start
    const float* plimitlow = nullptr;
    int32_t plimitCount = 0;
    // Penalties: base B, weight W1, velocity base B2 and weight W2.
    double penB = 1e6, penW1 = 1e6, penB2 = 1e6, penW2 = 1e6;
    std::array<bool, kOptMarkers> markers{};
    // Of the last candidate: its diameter sum and the cost per parameter.
    double diaSum = 0.0;
    std::vector<float> paramCost; // 1 .. parameters
    bool ga = false;

    explicit OptRun(BerkerArgs& args) : ka(args) {}
};

// Calculates and scores one candidate (values[k - 1] the option of
// parameter k). status: 0 go on, 1 the kernel ended its run (the search
// stops), above 1 the kernel's status that ends the optimisation.
float EvaluateCandidate(OptRun& run, const std::vector<float>& values, int32_t& status);
// Writes the chosen options into the arrays as the final result.
double ApplyResult(OptRun& run, const std::vector<float>& values, double& commonDia);
