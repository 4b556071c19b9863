// Transient gas simulation: the topology tables and the node order that
// the initial-state block builds before anything is calculated. Pipes and
// elements get their end nodes as node positions, every node its element
// code and its row of pipes, and the node names read as base-16 numbers
// give the order of the node listings.
#pragma once

#include "zlxmrx/MrxData.h"

#include <span>
#include <string>
#include <utility>

// Builds ROKN, ELKN, KNELEM and KNROHR and checks that every node has a
// pipe. False on a fault (no pipes, too many pipes at a node, a node
// without pipes), with its lines written, the error counted and IBA set to
// the /END key.
bool BuildTopology(MrxData& d);

// Checks that every connected part of the network, joined by pipes and by
// the elements that are not closed, holds a node whose pressure is given by
// the initial modes of the feeds and elements (a pressure feed, the outlet
// of a pressure regulator). Without one the pressures of a part are not
// determined and the steady state would report its start values. Each such
// part is reported by its first node and counted; false when one was found.
bool PressureInEveryPart(MrxData& d, std::span<const int32_t> feedModes,
                         std::span<const int32_t> elementModes);

// The two words naming the kind of element j: regulator, compressor or
// valve.
std::pair<std::string, std::string> ElementWords(const MrxData& d, int32_t j);

// The number of a node name: its four characters as base-16 digits, 1 to
// 9 and A to F counting, every other character 0.
int32_t NodeNumber(const Word& name);

// Fills KNFOLG(1..NKNOT) with the node positions in ascending order of
// their numbers. False when a number is 0, above NKMAX1 or held by two
// nodes: each such node is reported and counted, and the run then goes to
// the common end.
bool NumberNodes(MrxData& d);
