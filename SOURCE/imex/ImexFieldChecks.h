// The checks of the fields an import/export table exchanges: the element
// field chosen in the field chooser (a field whose origin cannot take
// exchanged values is reported) and, for a table that searches existing
// records, a field that identifies them.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CIMEXTableDef;

// The text that reports a field of this origin (flag byte of its
// description): 2843 for a field taken over a cross reference, 2844 for a
// calculated field; 0 for a field that can take values.
int ImexFldOriginText(uint8_t Origin);
// Reports the field chosen in Win's field chooser when its origin in the
// table of element type Typ forbids it (ImexFldOriginText).
void CheckImexFldChoice(WINDOW Win, int Typ);
// Whether the field names identify the records of element type Typ for a
// search of existing records: ZOLVEXID, STRANGNR, the search field, KNAM
// for nodes or ANFNAM with ENDNAM for links; the record number "!RECNO"
// as search field needs none.
bool HasSearchKeyFld(const std::vector<std::string>& Names, const std::string& SearchFld, int Typ);
// For a table with the search-existing option: without an identifying
// field among the fields (and Extra, the field being edited) the user
// confirms text 3200; false when the answer is not OK.
bool CheckSearchKeyFlds(CIMEXTableDef& Flds, const std::string& Extra);
