// The layer migration of older networks: the old projects and the old
// levels (TYP) of the elements become one grouping, the layers, whose IDs
// the elements keep in their LAYER columns.
#pragma once

#include "SOURCE/netfiles/ProjectMap.h"

#include <cstdint>
#include <map>
#include <string>

// The layers the migration builds, by key, compared byte-wise.
using ProjNameMap = std::map<std::string, CProjectRec>;
// Marks a layer of the map that at least one element uses (never stored).
inline constexpr uint32_t kLayerUsed = 0x1000000;

// Converts the open network once after asking (text 3577): 1 converted,
// 0 already converted, no NEWLAYER column or declined, -1 a LAYER column
// could not be added or an element's layer was not found.
int MigrateLayers();
// The template layer of type Typ and level subIndex: the type's name with
// the level's title when the type has levels, and its layer key.
void MakeTypeLayerRec(CProjectRec& rec, uint16_t Typ, int subIndex);
// "%s_%s" of key and subKey; key alone when subKey is empty.
std::string JoinLayerKey(const std::string& key, const std::string& subKey);
// Inserts the template joined with every old project of the network, then
// the template itself; a key already in the map keeps its entry.
void AddLayerCombinations(ProjNameMap& map, const CProjectRec& tmpl);
// Writes every element of Typ its layer's ID and marks the layers used:
// 0, or -1 when an element's layer is not in the map.
int AssignObjLayers(uint16_t Typ, ProjNameMap& map);
