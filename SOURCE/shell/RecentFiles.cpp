// The recent-file list.
#include "SOURCE/shell/RecentFiles.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

#include <cstdio>
#include <cstring>

int gIniReloadFromOther = 0;
char RecentFileTitles[RECENTFILECOUNT][RECENTFILEPATHSIZE] = {};

void BuildRecentFileTitles()
{
    for (int i = 0; i < RECENTFILECOUNT; ++i) {
        const char* path = RecentFilePaths[i];
        if (strnlen(path, RECENTFILEPATHSIZE) >= RECENTFILEPATHSIZE) {
            ReportInternalError("strlen(RecentFilePaths[i]) < LONGSTRING", i, nullptr, __FILE__, __LINE__);
            path = "";
        }
        // The number and the path may not both fit: the title is cut, the
        // path in the slot stays whole.
        std::snprintf(RecentFileTitles[i], RECENTFILEPATHSIZE, "%d %s", i + 1,
                      path[0] ? path : "Recent File");
    }
}

int AddRecentNetwork(const std::filesystem::path& MainFile)
{
    TraceMsg(1, "AddRecentNetwork: \"%s\" is not added: the recent-file list is not available yet\n",
             MainFile.c_str());
    return -1;
}
