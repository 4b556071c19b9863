// The pressure zone of a record against the standard zone of the options.
#include "SOURCE/loadprof/PressZone.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CDbObj.h"

#include <strings.h>

namespace {

// The zone in the record's column, blanks trimmed at both ends.
std::string Zone(CDbObj* table, const char* field)
{
    const int16_t no = table ? table->FldNo(field) : int16_t(0);
    char text[256] = {};
    if (no > 0)
        table->GetText(no, text);
    TrimBlanks(text);
    return text;
}

bool IsStandard(const std::string& zone)
{
    char standard[sizeof gOptnVer.StndPressZone + 1] = {};
    StrCopyN(standard, gOptnVer.StndPressZone, sizeof standard);
    TrimBlanks(standard);
    return strcasecmp(zone.c_str(), standard) == 0;
}

} // namespace

int OutsideStandardPressZone(CDbObj* Table)
{
    if (!gOptnVer.AssignByPressZone)
        return 0;
    return IsStandard(Zone(Table, "PZONE")) ? 0 : 1;
}

std::string AppendPressZone(CDbObj* Table, const char* Field, const std::string& Key)
{
    if (!gOptnVer.AssignByPressZone)
        return Key;
    const std::string zone = Zone(Table, Field);
    return IsStandard(zone) ? Key : Key + zone;
}
