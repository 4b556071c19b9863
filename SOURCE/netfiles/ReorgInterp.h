// Two steps of the reorganisation that use the network's node connection
// list: consumers that share a node are offset from each other (and every
// node counts its consumers), and nodes without coordinates are placed
// between the nearest nodes with coordinates along the pipes, weighted by
// pipe length.
#pragma once

#include <cstdint>
#include <filesystem>

class CDbObj;

// The consumer of record recIdx (current in consumerTable): counted at its
// node, offset from the consumers before it there on the user's consent,
// and entered in the node's connection list.
void ReorgConsumerOffset(CDbObj* consumerTable, int32_t recIdx);
// Places every node whose coordinates are both 0 between its nearest
// nodes with coordinates. 0, -1 when a table does not open or the
// connection list is missing, or kReorWriteFailed when a placed node could
// not be written.
int InterpolateKnoCoords(const char* netName, const std::filesystem::path& dir);
// Walks from node knoNo along its pipes (not excludeStr) to the nearest
// node with coordinates: that node's x, y and z, the pipe lengths added to
// length; the pipe through which it was reached, or 0 when none is found
// within ten steps. leave (may be null) receives the pipe by which the
// walk left knoNo.
int32_t FindCoordKnoAlongStr(int32_t knoNo, CDbObj& theDB, CDbObj& strDB, int32_t excludeStr, double& x, double& y,
                             double& length, double& z, int depth, int32_t* leave = nullptr);
