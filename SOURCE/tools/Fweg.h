// Shortest paths through the network with the link length as the cost:
// the graph of the links, the path between two nodes protocolled link by
// link and selected in the plan, and the report of the distances from
// every feed to every consumer split by pipe-diameter classes.
#pragma once

class CCoreGraficObj;
class ShortestPathGraph;
struct CRoutClassStats;

// 1 when the link enters the graph: a pipe, pump, regulator, check valve,
// heat exchanger, valve, transformer or inductor that is neither deleted
// nor hidden nor shut off and has both end nodes; else 0.
int IsPathLink(CCoreGraficObj* link);
// The graph of every path link of the node manager's link managers, each
// with its length in both directions: 0.
int LoadPathGraph(ShortestPathGraph& graph);
// The length a link counts in the graph: the cached RORL as it is, else
// the record's RORL with 0 replaced by the network's default length (0
// without a RORL column); never below 0.01.
double PathLinkLength(CCoreGraficObj* link);
// The shortest path from node fromNode to node toNode (regulators and
// check valves in their own direction), protocolled into the routing
// protocol (pairIndex 0: a single path with its class table; 1: the first
// pair of a list, with the header), its links selected and counted into
// stats. 0, or -1 when cancelled, without a path (message 3075) or on a
// step without link.
int FindShortestPath(int fromNode, int toNode, int pairIndex, int& linkCount, float& length, CRoutClassStats* stats);
// The report of routing mode 0: one row per consumer node and feed it can
// be reached from, with the length per pipe class and the total.
void RoutingDistanceReport();
// A text into the routing protocol with every "|" replaced by the
// delimiter of the routing options (a blank one by a tab).
void RoutReportPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
