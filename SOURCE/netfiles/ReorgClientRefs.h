// The reorganisation's client references: after every numbering pass each
// CLIENTID/CLIENT2ID reference gets the kind and number of the object its
// id names, objects on links and nodes are placed on the object they refer
// to, and references to missing or unsuitable objects are treated.
#pragma once

#include <cstdint>
#include <filesystem>

class CDbObj;
class CFldMap;
class CMsgCollector;

// The pass over every table with a client reference of network netName in
// dir. 0, or -1 when the status window was cancelled.
int ReorgClientRefs(const char* netName, const std::filesystem::path& dir);
// One reference of the current record recIdx of table (type typ): the
// first (CLIENTID) when first is 1, else the second (CLIENT2ID). The
// collectors count records deleted for a dangling reference and
// references to an unsuitable kind. 0, or -1 when the question on an
// unsuitable kind was left with its first button.
int ReorgClientRef(CDbObj* table, int typ, int32_t recIdx, CFldMap& fieldMap, int first,
                   CMsgCollector* deletedCollector, CMsgCollector* badTypeCollector);
