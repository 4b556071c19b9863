// What placing a node on a pipe and splitting the pipe share: the node's
// position, and taking the node back when the rest of the insertion fails.
#pragma once

class CMoveableObj;
class CWorldPoint;

// The node's position; null for an object that has none.
CWorldPoint* NodePos(CMoveableObj* node);

// Removes the node and its record again: when they are still the newest of
// their manager and table, both go as an undone append would take them,
// with the changes recorded for them in the open undo step; otherwise the
// node is deleted. 0, or -1 when the record could not be dropped.
int RemoveNewNode(CMoveableObj* node);
