// The recent-file list.
#include "SOURCE/shell/RecentFiles.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cstring>
#include <string>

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
        std::string title = std::to_string(i + 1);
        title += ' ';
        title += path[0] ? path : "Recent File";
        title.resize(std::min<size_t>(title.size(), RECENTFILEPATHSIZE - 1));
        std::memcpy(RecentFileTitles[i], title.c_str(), title.size() + 1);
    }
}

int AddRecentNetwork(const std::filesystem::path& MainFile)
{
    TraceMsg(1, "AddRecentNetwork: \"%s\" is not added: the recent-file list is not available yet\n",
             MainFile.c_str());
    return -1;
}
