// The reorganisation of objects that lie on links (curve points, hydrants,
// pipe valves, pipe connections, defects ...): each gets its link's new
// number, curve points their order, and objects whose link cannot be found
// are orphans that the user keeps or deletes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class CDbObj;
class CFldRef;
class CReorEntry;

// The pass for the objects on links of type strTyp (2 pipes, 38 house
// pipes) of network netName in dir. 0, or -1 on a cancel.
int ReorgStrDepObjects(const char* netName, const std::filesystem::path& dir, int strTyp);
// 1 when objects of typ lie on links of strTyp.
int ReorgIsDepOnStr(int typ, int strTyp);
// Adds the current link of table to the name index under its key that does
// not depend on the link's direction, numbered record index + 1.
void ReorgIndexStrKey(CDbObj* table, int strTyp);
// The link named by the current record's own ANFNAM, ENDNAM and PARALLEL,
// tried in both directions; null when none. keyOut (may be null) holds the
// last key tried.
CReorEntry* ReorgFindStrByNames(CDbObj* table, int typ, std::string* keyOut);
// The id-index entry named by the current record's CLIENTID; null without
// one.
CReorEntry* ReorgFindByClientID(CDbObj* table, int typ);
// One object of typ (record recIdx) on links of strTyp: 0 placed on its
// link, 1 left to its client reference or its earlier placement, -1 an
// orphan. keptIdx is the record's index once the table is packed, which a
// curve point's link remembers.
int ReorgStrDepObj(CDbObj* table, int typ, int32_t recIdx, int strTyp, int32_t keptIdx);
// Remembers the current curve point (type 10 or 39, record recIdx) as the
// first or last of its link's entry.
void ReorgStoreCurvePoint(CReorEntry& entry, CDbObj* table, int curveTyp, int32_t recIdx);
// The decision on an orphan (record recIdx of typ, unresolved key): kept
// with its reference fields cleared, or deleted, by the pass's standing
// answers or by a question. descField names the field the key came from
// (null: none). Always 0.
int ReorgOrphan(int typ, int32_t recIdx, std::string_view key, CDbObj* table, CFldRef* descField,
                CFldRef* clearField1, CFldRef* clearField2);
// Keeps an orphan: the given fields and every link or node number that the
// object's registration did not confirm are emptied.
void ReorgKeepOrphan(int typ, int32_t recIdx, CDbObj* table, CFldRef* clearField1, CFldRef* clearField2);
