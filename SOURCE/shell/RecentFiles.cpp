// The recent-file list: recording an opened network, the menu titles of the
// slots and opening a slot's network again.
#include "SOURCE/shell/RecentFiles.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>

int gIniReloadFromOther = 0;
char RecentFileTitles[RECENTFILECOUNT][RECENTFILEPATHSIZE] = {};

namespace {

// "The network %s does not exist."
constexpr int kTxtNetGone = 2343;

bool SlotInRange(int n) { return n >= 0 && n < RECENTFILECOUNT; }

} // namespace

int AddRecentFile(const std::filesystem::path& dir, const char* name)
{
    char path[4 * RECENTFILEPATHSIZE] = {};
    BuildPathStr(name ? name : "", dir.string().c_str(), path, sizeof path);
    if (std::strlen(path) >= RECENTFILEPATHSIZE) {
        ReportInternalError("strlen(Path) < LONGSTRING", int32_t(std::strlen(path)), path, __FILE__, __LINE__);
        return -1;
    }
    int found = RECENTFILECOUNT - 1;
    for (int i = 0; i < RECENTFILECOUNT; ++i)
        if (strcasecmp(RecentFilePaths[i], path) == 0) {
            found = i;
            break;
        }
    for (int k = found - 1; k >= 0; --k)
        std::memcpy(RecentFilePaths[k + 1], RecentFilePaths[k], RECENTFILEPATHSIZE);
    std::memset(RecentFilePaths[0], 0, RECENTFILEPATHSIZE);
    std::memcpy(RecentFilePaths[0], path, std::strlen(path));
    ConstructMenuTree();
    return 0;
}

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

void OpenRecentFile(int n)
{
    if (!SlotInRange(n)) {
        ReportInternalError("No >= 0 && No < RECENTFILESCOUNT", n, nullptr, __FILE__, __LINE__);
        return;
    }
    const char* path = RecentFilePaths[n];
    if (!*path) {
        ReportInternalError("*RecentFilePaths[No]", n, nullptr, __FILE__, __LINE__);
        return;
    }
    std::filesystem::path dir;
    char name[RECENTFILEPATHSIZE] = {};
    const int unusable = PathToDirAndName(path, dir, name, sizeof name);
    // The slot holds the network's main file; its name is the network's.
    StripNetExtension(name);
    if (unusable || !NetExists(name, dir)) {
        MessageDlog(GetStr1(kTxtNetGone), path);
        return;
    }
    const bool open = IsNetworkOpen() != 0;
    if (open && strcasecmp(name, gNetzMngr->NetName()) == 0 && CompareDirs(dir, gNetzMngr->NetDir()) == 0)
        return;
    if (CheckNetFiles(name, dir, 1) != 0 || IsOpenInOtherInstance(name, dir))
        return;
    if (open && gOptn.UseMDI)
        (void)StartInstanceForNet(name, dir, 0); // reports its own failure
    else
        (void)OpenNet(name, dir); // reports its own failure
}

int IsRecentFileOpen(int n)
{
    if (!SlotInRange(n))
        return -1;
    if (!RecentFilePaths[n][0] || !IsNetworkOpen())
        return 0;
    return strcasecmp(RecentFilePaths[n], gNetzMngr->NetFilePath(0).string().c_str()) == 0 ? 1 : 0;
}
