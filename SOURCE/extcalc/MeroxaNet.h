// The card file MEROXA.NET of the transient gas simulation, written from
// the open network into the work directory.
#pragma once

#include <cstdint>

// Sets the working marks of the next write: isolated nodes (no link in
// operation reaches them, left out of the file) and second consumers on a
// node.
void MarkMEROXANodes();

// Whether the node with this 1-based object number carries the isolation
// mark of the last MarkMEROXANodes.
bool IsMEROXAIsolatedNode(int32_t NodeNo);

// Writes MEROXA.NET into the work directory; 0, -1 when the network cannot
// be built, the directory is missing, the network has more nodes than the
// file can number, two profile names become one in the file or the
// measured values cannot be read (each reported), else the exchange's
// error code.
int WriteMEROXANet();
