// The system's recent documents. A headless Linux session has no such
// list: nothing is added and the trace file says so.
#include "SOURCE/shell/SystemRecentDocs.h"

#include "SOURCE/base/Trace.h"

int AddToSystemRecentDocs(const std::filesystem::path& path)
{
    TraceMsg(2, "AddToSystemRecentDocs: no system list of recent documents; \"%s\" not added\n", path.c_str());
    return -1;
}
