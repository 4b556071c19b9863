// The directories of the start: the installation directory with its master
// tables, the user data directory with its configuration, this instance's
// temporary directory (Temp below the user data directory, or the first
// Temp_%d that no running instance holds), the documents folder and the
// note AppDataPath.txt that tells an outside observer where this instance
// keeps its data.
#include "SOURCE/shell/ApplStart.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/InstanceMarkers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/shell/ConfigUserLock.h"
#include "platform/kit/Dialogs.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

int gFirstInstance = 1;
fs::path gDocumentsDir;

namespace {

constexpr int kTxtDbfInInstallDir = 2743;
constexpr int kTxtChooseInstallDir = 2744;
constexpr int kTxtInstallDirTitle = 2351;
constexpr int kTxtNoInstallDir = 2352;
constexpr int kTxtCannotCreate = 2610;
constexpr int kTxtNetworksSubdir = 2821;
// Temp and the numbered directories 1 .. 998, the range the crash check scans.
constexpr int kLastTempNumber = 998;

// Master/ZOLVEX.DBF below `dir`, whatever the case of both names on disk.
bool MasterTableIn(const fs::path& dir)
{
    return os::PathExists(os::ResolvePathNoCase(dir / "Master" / "ZOLVEX.DBF"));
}

bool sDocumentsKnown = false;

} // namespace

int CheckMasterDir()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec)
        return 0;
    if (!MasterTableIn(cwd)) {
        if (!MasterTableIn(cwd.parent_path()))
            return 0;
        fs::current_path(cwd.parent_path(), ec);
        if (ec)
            return 0;
    }
    // The master table belongs below the installation, never in it: a copy
    // there means the installation is damaged.
    if (os::FindFileNoCase(fs::current_path(ec), "ZOLVEX.DBF")) {
        BaseMessageTxt(kTxtDbfInInstallDir);
        return -1;
    }
    return 1;
}

int FindZolvexDir(int ask)
{
    std::error_code ec;
    if (gCmndLine && gCmndLine->IsValid(CMDOPT_D)) {
        if (const int found = CheckMasterDir(); found != 0)
            return found;
    }
    fs::current_path(os::ExecutableDir(), ec);
    if (!ec) {
        if (const int found = CheckMasterDir(); found != 0)
            return found;
    }
    if (ask && !gApplState.BatchJobRunning) {
        BaseMessageTxt(kTxtChooseInstallDir);
        char name[512] = "ZOLVEX.DBF";
        fs::path dir = fs::current_path(ec);
        if (AskFileOpenName(name, dir, "DBF", GetStr1(kTxtInstallDirTitle)) == 0) {
            // The file chosen lies in Master: its directory or its parent
            // is the installation.
            fs::current_path(dir, ec);
            if (!ec) {
                if (const int found = CheckMasterDir(); found != 0)
                    return found;
            }
        }
    }
    BaseMessageTxt(kTxtNoInstallDir);
    return -1;
}

fs::path GetDocumentsDir()
{
    if (!sDocumentsKnown) {
        gDocumentsDir = gApplSetup.TEMPDir;
        sDocumentsKnown = true;
    }
    if (auto docs = os::DocumentsDir())
        gDocumentsDir = *docs;
    return gDocumentsDir;
}

fs::path GetTempDir()
{
    return gApplSetup.TEMPDir;
}

int WriteAppDataPath()
{
    const fs::path dir = os::AppDataDir() / "ZOLVEX";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!os::PathExists(dir)) {
        BaseMessage(GetStr1(kTxtCannotCreate), dir.c_str());
        return -1;
    }
    const fs::path file = dir / "AppDataPath.txt";
    const bool named = gCmndLine && (gCmndLine->IsGiven(CMDOPT_NOUSERCONF) || gCmndLine->IsGiven(CMDOPT_APPDATA));
    if (!named) {
        fs::remove(file, ec);
        return ec ? -1 : 0;
    }
    std::string text = GetUserDataDir().string();
    if (text.empty() || text.back() != '/')
        text += '/';
    const int err = os::WriteFileAtomic(file, text);
    if (err != 0) {
        errno = err;
        ReportFileError(nullptr, file.c_str());
        return -1;
    }
    return 0;
}

namespace {

// The first of Temp, Temp_1 .. Temp_998 whose lock this instance gets. The
// lock is taken here and held until the process ends, so two instances
// starting at the same moment never share a directory.
bool ChooseTempDir(const fs::path& user)
{
    for (int n = 0; n <= kLastTempNumber; ++n) {
        const std::string name = n == 0 ? "Temp" : "Temp_" + std::to_string(n);
        fs::path dir;
        if (MakeSubDir(user, name.c_str(), &dir, 1, 0) != 0)
            return false;
        gApplSetup.TEMPDir = dir;
        if (LockInstanceTempDir()) {
            gFirstInstance = n == 0 ? 1 : 0;
            return true;
        }
    }
    BaseMessage("Alle Verzeichnisse Temp bis Temp_%d in \"%s\" sind von laufenden Instanzen belegt.",
                kLastTempNumber, user.c_str());
    gApplSetup.TEMPDir.clear();
    return false;
}

// The user data directory itself, created when missing.
bool MakeUserDataDir(const fs::path& user)
{
    std::error_code ec;
    fs::create_directories(user, ec);
    if (os::PathExists(user))
        return true;
    BaseMessage(GetStr1(kTxtCannotCreate), user.c_str());
    return false;
}

void SetLastNetzDir()
{
    fs::path dir;
    if (MakeSubDir(GetDocumentsDir(), GetStr1(kTxtNetworksSubdir), &dir, 1, 0) == 0)
        StrCopyN(gApplSetup.LastNetzSpec.dirPath, dir.c_str(), sizeof gApplSetup.LastNetzSpec.dirPath);
}

} // namespace

bool InitDirectories()
{
    if (FindZolvexDir(1) != 1)
        return false;
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec) {
        xvt_dm_post_error("Cant Get ZOLVEX Directory");
        return false;
    }
    ApplSetup& s = gApplSetup;
    s.ZOLVEXDir = cwd;
    s.TEMPDir = s.CONFIGDir = s.USERMASTERDir = s.MASTERDir = s.APPLDir = s.HOMECONFIGDir = cwd;
    if (MakeSubDir(cwd, "Bin", &s.APPLDir, 0, 0) != 0)
        s.APPLDir = cwd;
    const fs::path master = os::ResolvePathNoCase(cwd / "Master");
    if (MakeSubDir(cwd, master.filename().c_str(), &s.MASTERDir, 0, 0) != 0)
        s.MASTERDir = cwd;
    const fs::path user = GetUserDataDir();
    if (!MakeUserDataDir(user))
        return false;
    s.APPDATADir = user;
    if (MakeSubDir(user, "Config", &s.HOMECONFIGDir, 1, 0) != 0)
        return false;
    s.CONFIGDir = s.HOMECONFIGDir;
    if (!ChooseTempDir(user))
        return false;
    SetLastNetzDir();
    s.USERMASTERDir = s.CONFIGDir;
    if (!TakeConfigUserLock(s.CONFIGDir))
        TraceMsg(0, "InitDirectories: %s is in use by another user\n", s.CONFIGDir.c_str());
    WriteAppDataPath();
    // The crash marker's path is taken now that TEMPDir is known.
    TopLevelExceptionFilter();
    return true;
}

int RenameAutoKonfSet(const fs::path& configDir)
{
    const auto set = os::FindFileNoCase(configDir, "AUTOKONF.SET");
    if (!set)
        return 0;
    const auto existing = os::FindFileNoCase(configDir, "AUTOKONF.INI");
    const fs::path target = existing ? *existing : configDir / "AUTOKONF.INI";
    // rename replaces the target in one step; on failure both stay.
    if (std::rename(set->c_str(), target.c_str()) != 0) {
        TraceMsg(0, "AUTOKONF.SET can not replace %s: %s\n", target.c_str(), std::strerror(errno));
        return -1;
    }
    return 0;
}
