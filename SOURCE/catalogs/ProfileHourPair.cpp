// The points of a profile record's hourly curve (see the header), on the
// point fields of the profile record.
#include "SOURCE/catalogs/ProfileHourPair.h"

#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/tables/CDbObj.h"

namespace {

constexpr int kHoursBeforePairs = 24;

} // namespace

int ReadProfileHourPair(CDbObj& Table, int I, float& Value, float& Time)
{
    Value = Time = 0;
    int16_t valueNo = 0;
    int16_t timeNo = 0;
    if (ProfilePointFlds(Table, I, &valueNo, &timeNo) != 0 || ProfileFieldBlank(Table, valueNo))
        return -1;
    Value = float(Table.GetDouble(valueNo));
    if (I >= kHoursBeforePairs) {
        Time = float(Table.GetDouble(timeNo));
        return 0;
    }
    const bool hourOnly = timeNo <= 0 || (I >= 1 && (ProfileFieldBlank(Table, timeNo) || Table.GetDouble(timeNo) == 0));
    Time = hourOnly ? float(I) : float(Table.GetDouble(timeNo));
    return 0;
}
