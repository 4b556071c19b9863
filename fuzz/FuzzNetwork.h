// The network the graphic-file and scenario-file targets read into: the
// sample network of the run command, written by its generator (Debian's
// Python with GDAL) into the scratch directory and opened once per process
// as the program opens a network (its tables, the program's element types
// and media list), with a scene list of two scenes.
#pragma once

#include <filesystem>

class CNetzManager;

namespace zlxfuzz {

// The open network; a network that cannot be made or opened ends the run.
CNetzManager& FuzzNetwork();
// Drops the objects the last input left in the graphic-file types, as a
// fresh open finds them.
void ClearGraphicObjects(CNetzManager& Netz);
// Removes the copies "<file>.damaged<n>" that writing over a damaged
// network file keeps beside it: otherwise every damaged input leaves one
// more, and the next write looks through all of them for a free name.
void RemoveDamagedCopies(const std::filesystem::path& File);

} // namespace zlxfuzz
