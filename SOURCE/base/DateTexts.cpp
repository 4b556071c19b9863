// Date texts: the short date of the C library's time locale, with the
// program's own local-time rule.
#include "SOURCE/base/DateTexts.h"

#include "SOURCE/base/LocalTime.h"

#include <cstdint>
#include <ctime>

char* GetLocalDateStr(char* buffer)
{
    const std::tm* now = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), 1, 1);
    if (std::strftime(buffer, 256, "%x", now) == 0)
        buffer[0] = '\0';
    return buffer;
}
