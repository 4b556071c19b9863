// The change day of a record and the letters of "true".
#include "SOURCE/tables/CDbObj.h"

#include "SOURCE/base/ResStrings.h"

#include <cstring>

namespace {
constexpr int kTrueCharsText = 104;
constexpr const char* kStampColumn = "LASTMODI";
constexpr size_t kDateDigits = 8; // YYYYMMDD at the start of a time stamp
} // namespace

std::string TrueLetters()
{
    return GetStr1(kTrueCharsText);
}

int32_t CDbObj::RecModDay()
{
    const int16_t no = HasFile() ? FldNo(kStampColumn) : 0;
    if (no <= 0)
        return 0;
    if (FldIsNum(no, 0))
        return GetLong(no);
    char text[256] = {};
    GetText(no, text);
    if (std::strlen(text) < kDateDigits)
        return 0;
    text[kDateDigits] = '\0';
    return dbfdayno(text);
}
