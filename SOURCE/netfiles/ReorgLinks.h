// The reorganisation's link pass: every element type below a node type
// (links and node-dependent objects) gets the numbers of the nodes its end
// names refer to, missing end coordinates from the node, the supply flag
// of the nodes it reaches, the house-id fields, and links whose two ends are
// one node are offered for deletion. A later pass gives links between the
// same two nodes distinct parallel numbers and collects the pipes at each
// node for the interpolation of node coordinates.
#pragma once

#include <cstdint>
#include <filesystem>

class CDbObj;
class CFldMap;
class CFldRef;
class CReorEntry;

// The link pass for node type knoTyp with knoCount nodes. 0, or -1 on a
// cancel.
int ReorgStrTypes(const char* netName, const std::filesystem::path& dir, int knoTyp, int32_t knoCount);
// Resolves one end of the current record recIdx of table (type typ); the
// fields are entries of map. 0 when the end is resolved or emptied, -1
// when it is not resolved.
int ReorgResolveStrEnd(CDbObj* table, int typ, int32_t recIdx, CFldMap& map, int nameField, int numberField,
                       int clientField, int emptyNameClears, int supply, int xField, int yField, int xSchemaField,
                       int ySchemaField);
// The house id of the current record (object objNo of typ): a missing one
// built on the user's consent, houses indexed, meters given their house.
void ReorgHouseFields(int typ, int32_t objNo, CDbObj* table);
// Distinct PARALLEL numbers for the links of node type knoTyp between the
// same two nodes; with interpolation pending, the pipes are entered in the
// network's node connection list. 0, or -1 on a cancel.
int ReorgParallelNumbers(const char* netName, const std::filesystem::path& dir, int knoTyp, int32_t knoCount);
// The parallel number of the current link of table (type typ).
void ReorgParallelOne(CDbObj* table, int typ);
// Takes the current link's PARALLEL for entry's two nodes, or the lowest
// one still free; a value outside 0 to 9 is kept as it is.
void ReorgFreeParallelNo(CDbObj* table, CFldRef& parallelField, CReorEntry& entry);
