// Solver stages not in this build, and the calculation-log hook.
#include "calc/CCALC/BerSeams.h"

#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Trace.h"

#include <cstdarg>
#include <cstdio>

namespace {

BerLogFn gBerLogHook = nullptr;

int LogEntry(int number, int objType, int32_t obj, const char* text)
{
    if (gBerLogHook)
        return gBerLogHook(number, objType, obj, text);
    TraceMsg(0, "calculation log not available, entry (%d, %d, %ld) \"%s\" not stored\n", number, objType,
             static_cast<long>(obj), text);
    return -1;
}

// The entry of a formatted text, cut to 1023 characters.
int FormattedEntry(int number, int objType, int32_t obj, const char* format, va_list args)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    return LogEntry(number, objType, obj, text);
}

} // namespace

void SetBerLogHook(BerLogFn fn)
{
    gBerLogHook = fn;
}

int BerLogMsg(int number, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = FormattedEntry(number, 0, 0, format, args);
    va_end(args);
    return result;
}

int BerLogObjMsg(int number, int objType, int32_t obj, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = FormattedEntry(number, objType, obj, format, args);
    va_end(args);
    return result;
}
