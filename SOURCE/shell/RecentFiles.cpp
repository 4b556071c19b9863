// The recent-file list.
#include "SOURCE/shell/RecentFiles.h"

#include "SOURCE/base/Trace.h"

int gIniReloadFromOther = 0;

int AddRecentNetwork(const std::filesystem::path& MainFile)
{
    TraceMsg(1, "AddRecentNetwork: \"%s\" is not added: the recent-file list is not available yet\n",
             MainFile.c_str());
    return -1;
}
