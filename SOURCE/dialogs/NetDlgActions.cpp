// The action buttons of the open-network dialog: each walks the selected
// networks through the network files code, which reports its own refusals;
// the walk ends at the first refusal where one means "stop".
#include "SOURCE/dialogs/OpenNetDlg.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elemdlg/NetCompare.h"
#include "SOURCE/netfiles/NetCompact.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetCreate.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netfiles/NetZip.h"
#include "SOURCE/netfiles/ReorgNet.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "platform/kit/FileDialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int kTxtNewNameTitle = 1587;
constexpr int kTxtConfirmCopy = 1588;
constexpr int kTxtFetchTitle = 1589;
constexpr int kTxtConfirmZip = 3854;
constexpr int kLogCopied = 3;
constexpr int kLogReorganised = 6;
constexpr int kActionNameSize = 257;
constexpr const char* kNetType = "zlx";
constexpr const char* kZipType = "zip";

std::string NetPathText(const std::filesystem::path& dir, const std::string& name)
{
    return (dir / name).string();
}

int MoveSelectedToOld(const std::vector<NetDlgEntry>& selection)
{
    int yesToAll = 0;
    for (const NetDlgEntry& net : selection)
        if (MoveNetToOld(net.name.c_str(), net.dir, &yesToAll) != 0)
            break;
    return 1;
}

// Copies each selected network under a name and directory the user gives.
void CopySelected(const std::filesystem::path& dir, const std::vector<NetDlgEntry>& selection, int* changed)
{
    for (const NetDlgEntry& net : selection) {
        char newName[kActionNameSize] = "";
        StrCopyN(newName, net.name.c_str(), sizeof newName);
        std::filesystem::path newDir = net.dir;
        if (AskNewFileName(newName, newDir, kNetType, GetStr1(kTxtNewNameTitle)) != 0)
            return;
        if (AskYesNo(GetStr1(kTxtConfirmCopy), NetPathText(net.dir, net.name).c_str(),
                     NetPathText(newDir, newName).c_str()) != 1)
            return;
        if (CopyNetwork(net.name.c_str(), net.dir, newName, newDir) != 0)
            continue;
        (void)WriteNetLogAction(newName, newDir, kLogCopied);
        if (newDir != dir)
            *changed = 1;
    }
}

// Fetches a network of another directory into dir under its own name.
void FetchNetwork(const std::filesystem::path& dir, int* changed)
{
    char name[kActionNameSize] = "";
    std::filesystem::path from = dir;
    if (AskFileOpenNameNoExt(name, from, kNetType, GetStr1(kTxtFetchTitle)) != 0)
        return;
    if (NetExists(name, dir) && AskOverwriteNet(name, dir) != 1)
        return;
    if (AskYesNo(GetStr1(kTxtConfirmCopy), NetPathText(from, name).c_str(), NetPathText(dir, name).c_str()) != 1)
        return;
    if (CopyNetwork(name, from, name, dir) != 0)
        return;
    (void)WriteNetLogAction(name, dir, kLogCopied);
    SetNetDlgCurName(name);
    *changed = 1;
}

void ReorganiseSelected(const std::vector<NetDlgEntry>& selection)
{
    for (const NetDlgEntry& net : selection)
        if (ReorgNet(net.name.c_str(), net.dir, nullptr) == 0)
            (void)WriteNetLogAction(net.name.c_str(), net.dir, kLogReorganised);
}

// Compares the open network with one the user chooses; the file dialog
// then closes.
void CompareWithChosen(const std::vector<NetDlgEntry>& selection)
{
    char name[kActionNameSize] = "";
    std::filesystem::path other = selection.empty() ? std::filesystem::path() : selection.front().dir;
    if (AskFileOpenNameNoExt(name, other, kNetType, nullptr) != 0)
        return;
    kit::EndFileDialog(FL_CANCELLED);
    if (AskCompareOptions(name, other) == 1)
        (void)CompareNetworks(name, other);
}

void CompactSelected(const std::vector<NetDlgEntry>& selection)
{
    for (const NetDlgEntry& net : selection)
        if (CompactNetwork(net.name.c_str(), net.dir) != 0)
            break;
}

void ZipSelected(const std::vector<NetDlgEntry>& selection)
{
    if (AskYesNo("%s", GetStr1(kTxtConfirmZip)) != 1)
        return;
    for (const NetDlgEntry& net : selection) {
        char zipName[kActionNameSize] = "";
        StrCopyN(zipName, net.name.c_str(), sizeof zipName);
        std::filesystem::path zipDir = net.dir;
        if (AskFileSaveName(zipName, zipDir, kZipType, nullptr) != 0)
            return;
        const std::string archive = ZipBackupName(zipName);
        (void)ZipNetDialog(net.name.c_str(), net.dir, archive.c_str(), zipDir);
    }
}

} // namespace

std::string ZipBackupName(std::string name)
{
    if (name.find('.') == std::string::npos)
        name += ".ZIP";
    return name;
}

int NetDlgAction(int button, const std::filesystem::path& dir, const std::vector<NetDlgEntry>& selection,
                 int* changed)
{
    int unused = 0;
    int& change = changed ? *changed : unused;
    if (button < NETDLG_MOVEOLD || button > NETDLG_NETTYPE)
        return 0;
    CloseStatusWinIfTemp();
    switch (button) {
    case NETDLG_MOVEOLD:
        MoveSelectedToOld(selection);
        change = 1;
        break;
    case NETDLG_RENAME:
        for (const NetDlgEntry& net : selection)
            (void)RenameNetDialog(net.name.c_str(), net.dir);
        SetNetDlgCurName("");
        change = 1;
        break;
    case NETDLG_COPY:
        CopySelected(dir, selection, &change);
        break;
    case NETDLG_FETCH:
        FetchNetwork(dir, &change);
        break;
    case NETDLG_REORG:
        ReorganiseSelected(selection);
        break;
    case NETDLG_COMPARE:
        CompareWithChosen(selection);
        break;
    case NETDLG_COMPACT:
        CompactSelected(selection);
        break;
    case NETDLG_ZIP:
        ZipSelected(selection);
        break;
    case NETDLG_NETTYPE:
        if (!selection.empty())
            (void)ChangeNetTypeDlg(selection.front().name.c_str(), selection.front().dir);
        break;
    default:
        break;
    }
    return 1;
}
