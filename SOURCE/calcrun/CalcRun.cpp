// The calculation front end's services whose owners are not built yet:
// every operation that needs the closure calculation, the time-dependent
// simulation, the log table or the event tables refuses with a trace line.
#include "SOURCE/calcrun/CalcRun.h"

#include "SOURCE/base/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

int RunClosureCalc(int hours, int useText, int optionIndex, const char* text)
{
    if (useText && text && *text)
        hours = std::atoi(text);
    TraceMsg(0, "RunClosureCalc: the closure calculation over %d hours (option %d) is not available in this build\n",
             hours, optionIndex);
    return -1;
}

int QelaSimulate()
{
    TraceMsg(0, "QelaSimulate: the time-dependent simulation is not available in this build\n");
    return -1;
}

int AddBerLogEntry(int kind, int number, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    TraceMsg(0, "AddBerLogEntry: no calculation log table, entry (%d, %d) \"%s\" not stored\n", kind, number, text);
    return -1;
}

namespace {

// The object of an entry goes into its text while the log table has no
// columns for it.
int ObjEntry(int number, int objType, int32_t obj, const char* text)
{
    if (objType == 0)
        return AddBerLogEntry(2, number, "%s", text);
    return AddBerLogEntry(1, number, "%d %ld: %s", objType, static_cast<long>(obj), text);
}

// The entry of a formatted text, cut to 1023 characters.
int FormattedEntry(int number, int objType, int32_t obj, const char* format, va_list args)
{
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    return ObjEntry(number, objType, obj, text);
}

} // namespace

int AddBerLogMsg(int number, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = FormattedEntry(number, 0, 0, format, args);
    va_end(args);
    return result;
}

int AddBerLogObjMsg(int number, int objType, int32_t obj, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = FormattedEntry(number, objType, obj, format, args);
    va_end(args);
    return result;
}

int BerLogToTable(int number, int objType, int32_t obj, const char* text)
{
    return ObjEntry(number, objType, obj, text);
}

int PurgeOldEvents()
{
    TraceMsg(0, "PurgeOldEvents: the event tables are not available in this build\n");
    return -1;
}

int ClearQelaResults()
{
    TraceMsg(0, "ClearQelaResults: the time-dependent results are not available in this build\n");
    return -1;
}
