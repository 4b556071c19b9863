// The display text of a field of a record.
#include "SOURCE/editor/FldDisplayText.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/tables/CDbObj.h"

char* FormatFldDisplayText(CDbObj* table, int16_t fldNo, char* buffer)
{
    *buffer = 0;
    if (!table || !table->HasFile() || fldNo <= 0)
        return buffer;
    table->GetText(fldNo, buffer);
    TrimBlanks(buffer);
    return buffer;
}
