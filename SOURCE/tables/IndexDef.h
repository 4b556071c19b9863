// Key descriptions and key tables of element tables. An IndexDef names up
// to three key fields whose texts, joined, form a record's key; a key table
// maps key texts to record numbers and keeps the first record of each key.
#pragma once

#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class CDbObj;

struct IndexDef {
    // The key fields in key order; a key uses the fields up to the first
    // absent one. Not owned.
    CFldRef* FldRefs[3] = {};
    // Auxiliary references; a cross reference uses the first as its
    // manager field. Not owned.
    CFldRef* AuxRefs[3] = {};
    // Not 0: the definition keeps no index (for a cross reference: the key
    // field holds a record number plus 1).
    int32_t RecNoRef = 0;

    // The end entry of a list has neither a first key field nor the flag.
    bool IsEnd() const { return FldRefs[0] == nullptr && RecNoRef == 0; }
    // Equal in every member; the references compare as pointers.
    bool operator==(const IndexDef& Other) const = default;
};

// Number of definitions before the end entry (0 for a null list).
int CountIndexDefs(const IndexDef* List);

// The key text of the table's current record for a definition: the texts of
// the key fields up to the first absent or unresolved one, joined without
// separator. 0, or -1 without a definition (assertion "Def").
int GetIndexID(CDbObj* theDB, const IndexDef* Def, std::string& Key);

// A key table: unique key texts with the record number of the first record
// that had the key. Insertions from several threads are serialised on the
// global critical section 0; lookups take no lock and must not run while
// the same table is being filled.
class AVLSearchTree {
public:
    AVLSearchTree() { Reset(); }

    // Empties the table and gives it 8 buckets again.
    void Reset();
    // Inserts the key with its record; a key that is present keeps its
    // record. Gives 1 when inserted, 0 when the key was present.
    int Insert(std::string_view Key, int32_t RecNo);
    // The record stored under the key, or -1.
    int32_t Find(std::string_view Key) const;
    size_t Count() const { return mMap.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int32_t, Hash, std::equal_to<>> mMap;
};
