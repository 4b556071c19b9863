// What the files of the flow paths share: nodes and links by number, the
// calculated flow of a link, a node's concentration of a tracer quality,
// the flow tolerance and the per-pipe flows of a search.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct CCalcData;
struct CRoutPathCtx;
class CCoreGraficObj;
class CGraficObjwDB;
class CStrObj;

namespace flowpaths {

// What one run of the flow paths keeps between its callbacks.
struct FlowRun {
    int32_t base = 0;                            // qualities in use before the run's own
    std::vector<std::unique_ptr<float[]>> quals; // the run's quality arrays
    std::vector<std::unique_ptr<float[]>> given; // their second arrays (thermal media)
    std::vector<int32_t> sources;                // source nodes, the k-th owning quality base + k
    int32_t startNode = 0;                       // the start node being evaluated
    int startCount = 0;                          // start nodes of the run
    bool running = false;
    bool seedFailed = false;                     // phase 0 could not seed the qualities
};
FlowRun& Run();

// The offset of link manager m in the calculation's link arrays; -1 when
// it takes no part.
int32_t LinkBase(uint16_t m);

int32_t NodeCount();
// Node no of the node manager, or null.
CGraficObjwDB* NodeObj(int32_t no);
// The link's calculated flow: the flow array at the link group's offset
// plus its object number - 1 (0 beyond the arrays).
double LinkFlow(const CCalcData* cd, CStrObj* link);
// Node no's concentration of quality q (0 beyond the arrays).
double Concentration(const CCalcData* cd, int q, int32_t no);
// The smaller of no value and TOLQ of the network parameters.
double FlowTolerance();
// The flow pass 0 summed for the pipe, and adding to it.
double PipeFlowOf(const CRoutPathCtx& ctx, CStrObj* pipe);
void AddPipeFlow(CRoutPathCtx& ctx, CStrObj* pipe, double flow);

} // namespace flowpaths
