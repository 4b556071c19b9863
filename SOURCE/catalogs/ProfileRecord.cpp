// The profile record by field name, its hourly points and its types.
#include "SOURCE/catalogs/ProfileRecord.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/loadprof/ConsumptionProfiles.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstring>

namespace {

constexpr int kHoursBeforePairs = 24;

// The letter of a type field, or of the index the profile reader derives.
char TypeLetter(CDbObj& table, const char* field, const char* letters, bool day)
{
    char text[256] = {};
    TrimBlanks(ProfileText(table, field, text));
    if (text[0])
        return text[0];
    CConsumptionProfile profile;
    profile.Read(table, table.CurRec());
    const int index = day ? profile.mHourType : profile.mTempType;
    return index >= 0 && index < int(std::strlen(letters)) ? letters[index] : '\0';
}

} // namespace

bool ProfileFieldBlank(CDbObj& Table, int16_t No)
{
    char text[256] = {};
    return No <= 0 || No > Table.FldCount() || TrimBlanks(Table.GetText(No, text))[0] == '\0';
}

int16_t ProfileFld(CDbObj& Table, const char* Name)
{
    return Table.HasFile() ? Table.FldNo(Name) : int16_t(0);
}

double ProfileNum(CDbObj& Table, const char* Name)
{
    const int16_t no = ProfileFld(Table, Name);
    return no > 0 ? Table.GetDouble(no) : 0.0;
}

char* ProfileText(CDbObj& Table, const char* Name, char* Buf)
{
    Buf[0] = '\0';
    if (const int16_t no = ProfileFld(Table, Name); no > 0)
        Table.GetText(no, Buf);
    return Buf;
}

bool ProfileBool(CDbObj& Table, const char* Name)
{
    const int16_t no = ProfileFld(Table, Name);
    return no > 0 && Table.GetBoolFld(no) != 0;
}

void PutProfileNum(CDbObj& Table, const char* Name, double Value)
{
    if (const int16_t no = ProfileFld(Table, Name); no > 0)
        Table.PutDouble(no, Value);
}

void PutProfileText(CDbObj& Table, const char* Name, const char* Text)
{
    if (const int16_t no = ProfileFld(Table, Name); no > 0)
        Table.PutText(no, Text);
}

int ProfilePointFlds(CDbObj& Table, int N, int16_t* ValFld, int16_t* TimeFld)
{
    if (!ValFld || !TimeFld) {
        AssertFailed(ValFld ? "timeFld" : "valFld", __FILE__, __LINE__);
        return -1;
    }
    *ValFld = *TimeFld = 0;
    if (N < 0 || N >= PROFILE_POINTS)
        return -1;
    if (N < kHoursBeforePairs) {
        const int16_t s0 = ProfileFld(Table, "S0");
        const int16_t t0 = ProfileFld(Table, "T0");
        if (s0 <= 0)
            return -1;
        *ValFld = int16_t(s0 + N);
        *TimeFld = t0 > 0 ? int16_t(t0 + N) : int16_t(0);
        return *ValFld <= Table.FldCount() ? 0 : -1;
    }
    const int16_t s24 = ProfileFld(Table, "S24");
    if (s24 <= 0)
        return -1;
    *ValFld = int16_t(s24 + 2 * (N - kHoursBeforePairs));
    *TimeFld = int16_t(*ValFld + 1);
    return *TimeFld <= Table.FldCount() ? 0 : -1;
}

int GetProfilePoint(CDbObj& Table, int N, double& Value, double& Time)
{
    Value = Time = 0;
    int16_t valFld = 0;
    int16_t timeFld = 0;
    if (ProfilePointFlds(Table, N, &valFld, &timeFld) != 0 || ProfileFieldBlank(Table, valFld))
        return -1;
    Value = Table.GetDouble(valFld);
    if (timeFld > 0 && !ProfileFieldBlank(Table, timeFld) && (Table.GetDouble(timeFld) != 0 || N == 0)) {
        Time = Table.GetDouble(timeFld);
        return 0;
    }
    if (N >= kHoursBeforePairs)
        return -1;
    Time = N;
    return 0;
}

char ProfileDayType(CDbObj& Table)
{
    return TypeLetter(Table, "DAYTYP", kProfileDayTypes, true);
}

char ProfileTempType(CDbObj& Table)
{
    return TypeLetter(Table, "TEMPTYP", kProfileTempTypes, false);
}

int ProfileTypeIndex(const char* Letters, char Letter)
{
    const char* p = Letter ? std::strchr(Letters, Letter) : nullptr;
    return p ? int(p - Letters) : -1;
}
