// The network the graphic-file and scenario-file targets read into: the
// sample network of the run command, written by its generator (Debian's
// Python with GDAL) into the scratch directory and opened once per process
// as the program opens a network (its tables, the program's element types
// and media list), with a scene list of two scenes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class CNetzManager;

namespace zlxfuzz {

// The open network; a network that cannot be made or opened ends the run.
CNetzManager& FuzzNetwork();
// Drops the objects the last input left in the graphic-file types, as a
// fresh open finds them.
void ClearGraphicObjects(CNetzManager& Netz);
// A finding unless every type whose objects are in memory holds each
// object it counts in a slot (closing the network walks them all).
void CheckObjectCounts(CNetzManager& Netz);
// The counts of the types whose objects come from their tables (-1 for the
// others), and putting them back: the network open loads those objects
// from the tables between reading the graphic file's counts and reading
// it whole.
std::vector<int32_t> TableCounts(const CNetzManager& Netz);
void RestoreTableCounts(CNetzManager& Netz, const std::vector<int32_t>& Counts);
// Removes the copies "<file>.damaged<n>" that writing over a damaged
// network file keeps beside it: otherwise every damaged input leaves one
// more, and the next write looks through all of them for a free name.
void RemoveDamagedCopies(const std::filesystem::path& File);

} // namespace zlxfuzz
