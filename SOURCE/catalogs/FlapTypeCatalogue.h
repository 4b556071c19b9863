// The regulator-flap type catalogue (REKTABLE.DBF): each type's curve of
// loss coefficients over the flap position. A record is one point of a
// curve: the type key in the table's first column, the position in
// STELLUNG and the loss coefficient in ZETA; the records of one key make
// its curve.
#pragma once

#include <map>
#include <string>
#include <vector>

struct CFlapPoint {
    float mPos = 0;
    float mZeta = 0;
};

// Points ordered by descending position.
using CFlapCurve = std::vector<CFlapPoint>;
// Flap type key (as stored, blanks trimmed) to its curve.
using CFlapTypeMap = std::map<std::string, CFlapCurve>;

// Fills Map (emptied first) from the catalogue: 0, or 10 when the
// catalogue cannot be opened or lacks a column it needs (nothing shown:
// the caller reports).
int ReadFlapTypeCatalogue(CFlapTypeMap& Map);
// The catalogue's path.
std::string FlapTypeCataloguePath();
