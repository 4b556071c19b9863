// Whole-network operations on top of the per-type file operations: moving
// a network aside, copying it, and the check that a directory holds a
// usable network.
#include "SOURCE/netfiles/NetCopy.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NetSize.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetFilesOp.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kOldNetName = "Z-OLD-";
constexpr int kTxtSignature = 202;
constexpr int kTxtMoveOpenNet = 1442;
constexpr int kTxtAskMoveToOld = 1443;
constexpr int kTxtNoNetwork = 1450;
constexpr int kTxtBadDir = 2653;
constexpr int kTxtNotDbf = 3749;
constexpr int kBtnOk = 227;
constexpr int kBtnCancel = 214;
constexpr int kBtnAll = 222;
constexpr size_t kDbfHeaderSize = 32;
constexpr uint16_t kParamsTyp = 12;
constexpr int kTxtCopyOntoOpenNet = 1438;
constexpr int kTxtWritingOpenNet = 1439;
constexpr int kTxtCopying = 1440;
constexpr int kTxtCopyOntoItself = 2249;
constexpr int kStatusLevelInfo = 3;
// Room kept on the target drive for every element manager's file header.
constexpr int64_t kBytesPerManager = 512;

std::string Trimmed(const char* text)
{
    std::string s = text ? text : "";
    const size_t first = s.find_first_not_of(" \t");
    const size_t last = s.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

bool IsOpenNetwork(const std::string& name, const std::filesystem::path& dir)
{
    return IsNetworkOpen() && strcasecmp(gNetzMngr->NetName(), name.c_str()) == 0 &&
           CompareDirs(gNetzMngr->NetDir(), dir) == 0;
}

std::string DirText(const std::filesystem::path& dir)
{
    return dir.empty() ? std::string("???") : dir.string();
}

// 0 to go on, -1 when the user declined.
int ConfirmMoveToOld(const std::string& name, const std::filesystem::path& dir, int* yesToAll)
{
    const std::string dirText = DirText(dir);
    if (yesToAll && gBatchMode == 0) {
        if (*yesToAll)
            return 0;
        const int answer = Ask4Dlog(GetStr2(kBtnOk), GetStr3(kBtnCancel), GetStr4(kBtnAll), nullptr,
                                    GetStr1(kTxtAskMoveToOld), dirText.c_str(), name.c_str());
        if (answer == 1)
            return -1;
        if (answer == 2)
            *yesToAll = 1;
        return 0;
    }
    return AskYesNo(GetStr1(kTxtAskMoveToOld), dirText.c_str(), name.c_str()) == 1 ? 0 : -1;
}

// 1 when the file starts with a dBASE header the table engine reads.
bool IsDbfFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::array<char, kDbfHeaderSize> header{};
    if (!in.read(header.data(), header.size()))
        return false;
    return DbfVersionAccepted(static_cast<uint8_t>(header[0])) != 0;
}

// 1 when the first field of the first record holds the signature.
bool HasSignature(const std::filesystem::path& main)
{
    CDbObj table;
    if (table.Open(main.c_str(), 1) != 0)
        return false;
    char text[256] = "";
    const bool ok = table.RecCount() > 0 && table.FldCount() > 0 && table.ReadRec(0) >= 0;
    if (ok)
        table.GetText(1, text);
    table.Close();
    const std::string value = Trimmed(text);
    return ok && strcasecmp(value.c_str(), GetStr1(kTxtSignature)) == 0;
}

int CanUseFile(const std::filesystem::path& path, int readOnly)
{
    return readOnly ? CanReadFile(path.c_str(), 0) : CanWriteFile(path.c_str(), 0);
}

// Writes the open network's tables, so that a copy of it is current. A
// copy of the open network whose tables could not be written would miss
// the unsaved edits: that fails the copy.
int FlushOpenNetForCopy(const std::string& src, const std::filesystem::path& srcDir)
{
    if (!IsNetworkOpen())
        return 0;
    StatusBarText(kStatusLevelInfo, "%s", GetStr1(kTxtWritingOpenNet));
    const int flushed = FlushNetwork();
    return flushed != 0 && IsOpenNetwork(src, srcDir) ? -1 : 0;
}

// The bytes the copy needs on the target drive (the source's files and a
// margin per element manager of the open network, less what an existing
// target frees), or -1 after a message when they are not free or the
// source's size is unknown.
int64_t SpaceForCopy(const std::string& src, const std::filesystem::path& srcDir, const std::string& dst,
                     const std::filesystem::path& dstDir)
{
    const int64_t size = GetNetSize(src.c_str(), srcDir);
    if (size < 0)
        return -1;
    const int managers = IsNetworkOpen() && gElementMngr ? gElementMngr->Count() : 0;
    const int64_t needed = size + kBytesPerManager * managers;
    int64_t existing = 0;
    if (NetExists(dst.c_str(), dstDir))
        existing = std::max<int64_t>(GetNetSize(dst.c_str(), dstDir), 0);
    if (CheckDiskSpace(dstDir, needed - existing) != 0)
        return -1;
    return needed;
}

// Copying the network "Z-OLD-" back over the network in the same
// directory (how a failed replacement is undone): moving the target aside
// first would overwrite the very files being restored, so the target's
// files are replaced in place instead.
bool IsRestoreFromOld(const std::string& src, const std::filesystem::path& srcDir,
                      const std::filesystem::path& dstDir)
{
    return strcasecmp(src.c_str(), kOldNetName) == 0 && CompareDirs(srcDir, dstDir) == 0;
}

int CopyFiles(const std::string& src, const std::filesystem::path& srcDir, const std::string& dst,
              const std::filesystem::path& dstDir, bool replaceInPlace)
{
    const int saved = gBatchMode;
    if (replaceInPlace)
        gBatchMode = 1; // the target's files are replaced without asking
    const int result = NetFilesOp(NETOP_COPY, 0, src.c_str(), srcDir, dst.c_str(), dstDir);
    gBatchMode = saved;
    return result == 0 ? 0 : -1;
}

// The copy's general parameters get its name. A table that does not open
// keeps the source's name; a record that cannot be written fails the copy.
int NameTheCopy(const std::string& dst, const std::filesystem::path& dstDir)
{
    const std::filesystem::path path = NetFileName(kParamsTyp, dst.c_str(), dstDir);
    CDbObj params;
    if (path.empty() || params.Open(path.c_str(), 0) != 0)
        return 0;
    int written = 0;
    if (params.RecCount() > 0 && params.ReadRec(0) >= 0) {
        SetParamsNetName(dst.c_str(), dstDir, params);
        written = params.Flush();
    }
    params.Close();
    if (written < 0) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    return 0;
}

} // namespace

int MoveNetToOld(const char* netName, const std::filesystem::path& dir, int* yesToAll)
{
    const std::string name = Trimmed(netName);
    if (IsOpenNetwork(name, dir)) {
        MessageDlog("%s", GetStr1(kTxtMoveOpenNet));
        return -1;
    }
    if (ConfirmMoveToOld(name, dir, yesToAll) != 0)
        return -1;
    return NetFilesOp(NETOP_MOVE, 0, name.c_str(), dir, kOldNetName, dir) == 0 ? 0 : -1;
}

int CopyNetwork(const char* srcName, const std::filesystem::path& srcDir, const char* dstName,
                const std::filesystem::path& dstDir)
{
    const std::string src = Trimmed(srcName);
    const std::string dst = Trimmed(dstName);
    if (IsOpenNetwork(dst, dstDir)) {
        MessageDlog("%s", GetStr1(kTxtCopyOntoOpenNet));
        return -1;
    }
    if (strcasecmp(src.c_str(), dst.c_str()) == 0 && CompareDirs(srcDir, dstDir) == 0) {
        MessageDlog("%s", GetStr1(kTxtCopyOntoItself));
        return -1;
    }
    if (!IsOpenNetwork(src, srcDir) && CheckNetFiles(src.c_str(), srcDir, 1) != 0)
        return -1;
    if (FlushOpenNetForCopy(src, srcDir) != 0)
        return -1;
    const int64_t needed = SpaceForCopy(src, srcDir, dst, dstDir);
    if (needed < 0)
        return -1;
    const bool restoring = IsRestoreFromOld(src, srcDir, dstDir);
    if (!restoring && NetExists(dst.c_str(), dstDir) && MoveNetToOld(dst.c_str(), dstDir, nullptr) != 0)
        return -1;
    const long kb = long(needed / 1024);
    StatusWinText(0, int(kb), GetStr1(kTxtCopying), kb);
    if (CopyFiles(src, srcDir, dst, dstDir, restoring) != 0) {
        CloseStatusWinIfTemp();
        return -1;
    }
    const int named = NameTheCopy(dst, dstDir);
    CloseStatusWinIfTemp();
    return named;
}

int CheckNetFiles(const char* netName, const std::filesystem::path& dir, int readOnly)
{
    const std::string name = Trimmed(netName);
    if (name.empty())
        return -1;
    if (dir.empty() || !IsValidDir(dir)) {
        MessageDlog(GetStr1(kTxtBadDir), dir.c_str());
        return -1;
    }
    const std::filesystem::path main = NetFileName(0, name.c_str(), dir);
    if (main.empty())
        return -1;
    if (!std::filesystem::exists(main)) {
        ReportFileError(nullptr, main.c_str());
        return -1;
    }
    if (!CanUseFile(main, readOnly))
        return -1;
    if (!IsDbfFile(main)) {
        MessageDlog(GetStr1(kTxtNotDbf), main.c_str());
        return -1;
    }
    if (!HasSignature(main)) {
        MessageDlog(GetStr1(kTxtNoNetwork), name.c_str());
        return -1;
    }
    for (int typ = 0; typ <= gElementMngr->Count(); ++typ) {
        if (!gElementMngr->HasDesc(uint16_t(typ)) || !gElementMngr->Get(uint16_t(typ))->IsNetworkFile())
            continue;
        const std::filesystem::path file = NetFileName(uint16_t(typ), name.c_str(), dir);
        if (file.empty() || !CanUseFile(file, readOnly))
            return -1;
    }
    return 0;
}
