// The reorganisation's node pass: every kept node of a node table gets its
// new number (its place among the kept records), duplicate names are
// removed on confirmation, ids are registered, missing coordinates noted
// and the table packed, so that record index + 1 is the node number. After
// the link pass the nodes get their partner node, consumer count and
// supply flag, and nodes that nothing refers to can be deleted.
#pragma once

#include <cstdint>
#include <filesystem>

class CDbObj;
class CFldRef;

// The node pass over node type knoTyp (1 nodes, 37 house-connection
// nodes) of network netName in dir; recCount receives the table's record
// count afterwards (also on a cancel). 0, or -1 on a cancel or a table that
// does not open.
int ReorgReadKno(const char* netName, const std::filesystem::path& dir, int knoTyp, int32_t& recCount);
// One node record, the current one of table: a new name is numbered and
// indexed, a duplicate deleted on the standing answer or the user's. -1
// asks the pass to stop.
int ReorgCheckKnoName(CDbObj* table, int knoTyp, int32_t& trueNodeCount, CFldRef& nameField);
// OTHERNODE of every node: the number of its partner in the supply or
// return network (R12 <-> 12, V12 <-> R12), or 0. 0, or -1 on a cancel or a
// table that does not open.
int ReorgOtherNode(const char* netName, const std::filesystem::path& dir, int knoTyp);
// ABNCOUNT and a blank SUPPLY of every node from what the link pass
// counted. 0, or -1 when the table does not open.
int ReorgKnoCounts(const char* netName, const std::filesystem::path& dir, int knoTyp);
// Offers to delete the nodes that no end name resolved to. 0, or -1 when
// the user cancelled the run or the table does not open.
int ReorgDelUnconnectedKno(const char* netName, const std::filesystem::path& dir, int knoTyp);
