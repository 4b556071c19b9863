// Key maps: an in-memory map from the key texts of a DBF table's records
// to their record numbers (from 0), for lookups by key over a whole
// catalogue without reading the table again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

class CDbObj;

using CKeyMap = std::unordered_map<std::string, int32_t>;

// The first duplicate key a load met: its record, the record the map
// already holds for the key, and the key; DupRec -1 when there was none.
struct KeyMapDup {
    int32_t DupRec = -1;
    int32_t OtherRec = -1;
    std::string Key;
};

// Fills Map from field KeyFld (from 1) of the table at Path: every record
// not marked deleted in record order, its key converted from the DOS to
// the Windows umlauts while the German library is in use and stored
// without leading and trailing blanks; blank keys are skipped, the first
// of two equal keys is kept and the first duplicate noted in Dup (when
// given and not noted yet). Without Append the map is cleared first. 0, or
// -1 when the file cannot be opened or read or has fewer fields than
// KeyFld.
[[nodiscard]] int LoadKeyMap(CKeyMap& Map, const char* Path, int16_t KeyFld, int Append, KeyMapDup* Dup);

// Calls Fn (record, key) for every record of the open table not marked
// deleted whose key in field KeyFld is not blank, the key converted and
// trimmed as LoadKeyMap stores it. 0; -1 when the table lacks the field,
// a record cannot be read or Fn gives non-zero.
int ForEachKey(CDbObj& Table, int16_t KeyFld, const std::function<int(int32_t, const std::string&)>& Fn);
