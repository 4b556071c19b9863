// The measurement-point matrix: the measuring points by the name under
// which the measured data name them (column MESSPUNKT), so that the
// measured-data table can be read as the time series of its points.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// Point name (trimmed, as stored) -> object number of the measuring point.
using MessMatrix = std::map<std::string, int32_t>;

// Fills Matrix anew with every measuring point that is not deleted and has
// a name; of two points with one name the first keeps it. The number of
// names, or -1 when the network has no measuring points' table.
int BuildMessMatrix(MessMatrix& Matrix);
