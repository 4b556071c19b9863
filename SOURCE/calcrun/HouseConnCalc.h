// House-connection calculation: with house connections switched on, every
// pipe connection becomes a solver node and every piece of a cut pipe a
// solver link. This module fills those nodes and links in the work record
// before the solver runs, gives connection and house nodes their heights
// and maps the flows of the pieces back onto the connections afterwards.
// Two helpers serve other analyses that insert nodes into pipes: the
// height of an inserted node and the copy of one link's data to another.
//
// Solver node and link numbers stored in knoa/knob are 1-based; array
// indices are 0-based. Every index is checked before it is used: a bad
// one is reported and fails the pass (-1) instead of touching memory.
#pragma once

#include "calc/CCALC/CalcData.h"

#include <cstdint>

class CLeiObj;

// Bit 0 of a link's state word: the link is closed.
inline constexpr int16_t kLinkClosed = 0x1;
// The temporary mark put on house pipes whose heights were carried over.
inline constexpr uint32_t kHousePipeHeightMark = 0x100;
// Flows below this magnitude set no direction flags.
inline constexpr float kHouseConnMinFlow = 0.001f;

// The first 0-based solver index of the node section of the pipe
// connections, of the second pipe section (the first piece of each pipe),
// of the pipe-connection link section and of the house-pipe link section.
int32_t FirstPipeConNodeNo();
int32_t FirstPipeSegLinkNo();
int32_t FirstPipeConLinkNo();
int32_t FirstHousePipeLinkNo();

// Each house pipe's link gets the solver numbers of its end objects: 0, or
// -1 when a house pipe or an end is missing or out of the solver's range.
int SetHousePipeNodes(CCalcData& Cd);
// The pieces of every cut pipe: one link per connection to the next one
// (or the pipe's end) and the first piece from the pipe's start; the
// pipe's own link is closed. 0, or -1 on an index out of range.
int SetupHouseConnLinks(CCalcData& Cd);
// Heights of connection nodes (interpolated along their pipe when 0, and
// written to CALCGEOH) and of house and meter nodes (carried along house
// pipes until nothing changes). 0, or -1 on a missing house pipe or an
// index out of range.
int PrepareHouseNodeHeights(CCalcData& Cd);
// After the solver: the flow flags of the connections and the direction
// flags of the pipes from the flows of the pieces. 0, or -1 on an index
// out of range.
int MapHouseConnFlows(CCalcData& Cd);

// 1 when the pipe is inactive or a shut-off fitting on it lies between
// From and To percent (both ends included); 0 otherwise and for a missing
// pipe (reported).
int IsPipeShutBetween(CLeiObj* Pipe, float From, float To);
// Height of node NewNodeNo (0-based) interpolated at Fraction between the
// start and end node of link OldLeiNo (0-based). 0, or -1 after the
// assertion when an index is out of range (nothing changed).
int InterpolateNewNode(CCalcData& Cd, int32_t NewNodeNo, int32_t OldLeiNo, double Fraction);
// Copies every per-link entry of link From to link To (0-based), the
// optional arrays only where present. 0, or -1 when an index is out of
// range.
int CopyLinkData(CCalcData& Cd, int32_t To, int32_t From);
