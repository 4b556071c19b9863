// The new-network command: the name of the network in the save dialog, its
// medium in the media list's choice, then the creation.
#include "SOURCE/netfiles/NetCreate.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/shell/ApplGlobals.h"

#include <cstdio>

namespace {

constexpr int kTxtNewNetTitle = 1433;
constexpr int kNameSize = 257;
constexpr int kListOk = 1;

// The medium chosen in the media list's dialog becomes the new-network
// medium; anything but OK gives -1.
int AskMedium()
{
    if (!gMediaList)
        return -1;
    if (gMediaList->OpenDlog(nullptr, 0) != kListOk || !gMediaList->ChosenMedium())
        return -1;
    gNewNetMedium = gMediaList->ChosenMedium();
    return 0;
}

} // namespace

int NewNetDialog(char* netName, std::filesystem::path* dir, int openAfter)
{
    char name[kNameSize] = "";
    if (netName)
        std::snprintf(name, sizeof name, "%s", netName);
    std::filesystem::path netDir = dir ? *dir : std::filesystem::path(gApplSetup.LastNetzSpec.dirPath);
    DirOrDefault(netDir);
    if (!gBatchMode) {
        if (AskNewFileName(name, netDir, "ZLX", GetStr1(kTxtNewNetTitle)) != 0)
            return -1;
        if (AskMedium() != 0)
            return -1;
    }
    gLastNewNetMedium = gNewNetMedium;
    if (CreateNet(name, netDir, openAfter) != 0)
        return -1;
    if (netName)
        std::snprintf(netName, kNameSize, "%s", name);
    if (dir)
        *dir = netDir;
    return 0;
}

int NewNetCommand()
{
    return NewNetDialog(nullptr, nullptr, 1);
}
