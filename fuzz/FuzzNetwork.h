// The network the graphic-file and scenario-file targets read into: the
// sample network of the run command, written by its generator (Debian's
// Python with GDAL) into the scratch directory and opened once per process
// as the program opens a network (its tables, the program's element types
// and media list), with a scene list of two scenes.
#pragma once

class CNetzManager;

namespace zlxfuzz {

// The open network; a network that cannot be made or opened ends the run.
CNetzManager& FuzzNetwork();
// Drops the objects the last input left in the graphic-file types, as a
// fresh open finds them.
void ClearGraphicObjects(CNetzManager& Netz);

} // namespace zlxfuzz
