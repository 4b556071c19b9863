// Result text windows: until the text window exists, a request is traced
// and refused, so no caller takes the file as shown.
#include "SOURCE/views/ResultTextWin.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/ApplGlobals.h"

int OpenResultTextWin(const std::filesystem::path& dir, const char* name, const char* title, int kind, int option)
{
    if (gUnattendedRun)
        return 0;
    TraceMsg(0, "OpenResultTextWin: no result text window yet, \"%s\" (%s, kind %d, option %d) not shown\n",
             (dir / (name ? name : "")).c_str(), title ? title : "", kind, option);
    return -1;
}
