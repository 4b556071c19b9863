// What the files of the pipe-data update share: the three key maps of a
// run (pipe or cable types, streets, old street numbers), their loading
// from the catalogues and the street lookup that tries both umlaut forms.
#pragma once

#include "SOURCE/tables/KeyMap.h"

#include <string>

class CTypeTableDef;

namespace pipedata {

// Catalogue indices of the run.
inline constexpr int kPipeTypeCatalogue = 2;
inline constexpr int kCableCatalogue = 5;
inline constexpr int kTrafoCatalogue = 6;
inline constexpr int kGeneratorCatalogue = 7;
inline constexpr int kStreetCatalogue = 9;
// The street catalogue's old-number columns ALTNUM1 .. ALTNUM8.
inline constexpr int kFirstOldNameFld = 6;
inline constexpr int kLastOldNameFld = 13;

struct KeyMaps {
    CKeyMap type;
    CKeyMap street;
    CKeyMap oldNames;
    bool typeLoaded = false;
    bool streetLoaded = false;
    bool oldLoaded = false;
};

// The old-number map of the street catalogue (message 3261 for the first
// duplicate); records whose own key is an old number of another record are
// marked deleted in the catalogue, and the map is loaded again without
// them. A catalogue that cannot be read leaves the map unloaded; a
// deletion mark that cannot be written is told (1721).
void LoadOldStreetNames(CTypeTableDef& streets, KeyMaps& maps);
// The street map, by name (byName) or by the street number.
void LoadStreetMap(CTypeTableDef& streets, int byName, KeyMaps& maps);
// The catalogue record of a street key (trimmed): the old numbers first,
// then the streets; under the German library again with the key's umlauts
// in DOS codes, then in Windows codes. -1 when not found.
int32_t FindStreet(const KeyMaps& maps, std::string key);

} // namespace pipedata
