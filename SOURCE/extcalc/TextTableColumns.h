// The columns of the line a text table is writing, as the outside
// programs' input writers complete them.
#pragma once

#include <string>

class CTEXTTable;

// Column Column (from 0) of the current line's first line, as it stands.
std::string TextTableColumn(const CTEXTTable& Table, int Column);
// Writes 0 into every number column of the line that is still empty: the
// outside programs read consecutive separators as one and would shift the
// columns behind it. 0, or the first failed put's result.
int PutZeroInEmptyNumbers(CTEXTTable& Table);
