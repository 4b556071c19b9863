// The columns of the line a text table is writing, as the outside
// programs' input writers complete them.
#pragma once

#include <string>

class CFldMap;
class CFldRef;
class CTEXTTable;

// Column Column (from 0) of the current line's first line, as it stands.
std::string TextTableColumn(const CTEXTTable& Table, int Column);
// Writes 0 into every number column of the line that is still empty: the
// outside programs read consecutive separators as one and would shift the
// columns behind it. 0, or the first failed put's result.
int PutZeroInEmptyNumbers(CTEXTTable& Table);
// The field map of type Typ; null when the type has no description.
CFldMap* TypeFldMap(short Typ);
// The field a column fills: the one named Name when given, else entry
// MapEntry of type Typ's field map (empty when the type has no map).
CFldRef TypeColumnRef(short Typ, const char* Name, int MapEntry);
