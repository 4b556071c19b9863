// The recent-file list and the program configuration.
#include "SOURCE/shell/RecentFiles.h"

#include "SOURCE/base/Trace.h"

int gIniReloadFromOther = 0;

int AddRecentNetwork(const std::filesystem::path& MainFile)
{
    TraceMsg(1, "AddRecentNetwork: \"%s\" is not added: the recent-file list is not available yet\n",
             MainFile.c_str());
    return -1;
}

int ReadWriteZolvexIni(int Write)
{
    TraceMsg(1, "ReadWriteZolvexIni: the program configuration is not %s: not available yet\n",
             Write ? "written" : "read");
    return kZolvexIniNotAvailable;
}
