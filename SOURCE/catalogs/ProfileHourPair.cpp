// The points of a profile record's hourly curve (see the header).
#include "SOURCE/catalogs/ProfileHourPair.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdlib>

namespace {

constexpr int kHoursBeforePairs = 24;

// The field's text without blanks; empty for a field the table lacks.
bool FieldBlank(CDbObj& table, int no)
{
    if (no <= 0 || no > table.FldCount())
        return true;
    char text[256] = {};
    return TrimBlanks(table.GetText(int16_t(no), text))[0] == '\0';
}

} // namespace

int ReadProfileHourPair(CDbObj& Table, int I, float& Value, float& Time)
{
    Value = Time = 0;
    if (I < 0)
        return -1;
    const int s0 = Table.FldNo("S0");
    const int t0 = Table.FldNo("T0");
    const int s24 = Table.FldNo("S24");
    int valueNo = 0;
    int timeNo = 0;
    if (I < kHoursBeforePairs) {
        valueNo = s0 > 0 ? s0 + I : 0;
        timeNo = t0 > 0 ? t0 + I : 0;
    } else if (s24 > 0) {
        valueNo = s24 + 2 * (I - kHoursBeforePairs);
        timeNo = valueNo + 1;
    }
    if (valueNo <= 0 || FieldBlank(Table, valueNo))
        return -1;
    Value = float(Table.GetDouble(int16_t(valueNo)));
    if (I >= kHoursBeforePairs) {
        if (timeNo > Table.FldCount())
            return -1;
        Time = float(Table.GetDouble(int16_t(timeNo)));
        return 0;
    }
    const bool hourOnly = timeNo <= 0 || (I >= 1 && (FieldBlank(Table, timeNo) || Table.GetDouble(int16_t(timeNo)) == 0));
    Time = hourOnly ? float(I) : float(Table.GetDouble(int16_t(timeNo)));
    return 0;
}
