// The display text of a field of a record, as the table editor shows it.
#pragma once

#include <cstdint>

class CDbObj;

// The text of field fldNo of the table's current record, trimmed, into
// buffer (255 characters). No column carries a list of tag texts yet, so a
// stored code is shown as it is stored.
char* FormatFldDisplayText(CDbObj* table, int16_t fldNo, char* buffer);
