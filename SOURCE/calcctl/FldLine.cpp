// Field values as caption-value-unit lines, as the result summaries show
// them.
#include "SOURCE/calcctl/FldLine.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cstdio>

char* FormatFieldValue(char* buffer, size_t size, CDbObj* table, CFldRef& ref, double value)
{
    const int16_t no = table && table->HasFile() ? table->CheckFldRef(ref) : 0;
    OneObjFld desc;
    char text[256] = {};
    if (no > 0 && table->FillFldDesc(no, &desc) == 0) {
        // Numbers in the field's own format with digit grouping.
        if (table->FldIsNum(no, 0))
            FormatDoubleGrouped(value, text, sizeof text, table->FldFormat(no, 0));
        else
            table->FormatFldVal(no, value, text);
        std::snprintf(buffer, size, "%s: %s %s", desc.Text, text, desc.Unit);
        return buffer;
    }
    std::snprintf(text, sizeof text, "%g", value);
    std::snprintf(buffer, size, "%s: %s %s", ref.Name(), text, "");
    return buffer;
}
