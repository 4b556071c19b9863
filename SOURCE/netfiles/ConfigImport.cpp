// Import of a configuration directory. The chosen directory is copied
// into a staging directory beside the configuration directory; only a
// complete copy takes the configuration's place, and the old content is
// deleted after that. A failed or cancelled copy leaves the configuration
// as it was.
#include "SOURCE/netfiles/ConfigImport.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/MasterStructs.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/shell/ConfigUserLock.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/StaticDbfs.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtOk = 227;
constexpr int kTxtNo = 221;
constexpr int kTxtOtherDir = 2645;
constexpr int kTxtOverlap = 3359;
constexpr int kTxtFoundOld = 3360;
constexpr int kTxtChooseDir = 3361;
constexpr int kTxtNoIni = 3362;
constexpr int kTxtAskReplace = 3363;
constexpr int kTxtNotReplaced = 3933;
constexpr int kTxtImporting = 20422;

// A subdirectory of dir whatever its case; empty when there is none.
fs::path SubDirNoCase(const fs::path& dir, const char* name)
{
    const fs::path p = os::ResolvePathNoCase(dir / name);
    std::error_code ec;
    return fs::is_directory(p, ec) ? p : fs::path();
}

// Step 2: the CONFIG directory of an older installation beside the
// program; `parent` gets the directory the choice dialog starts in.
fs::path SearchOldConfig(fs::path& parent)
{
    const fs::path& prog = gApplSetup.ZOLVEXDir;
    // The configuration in force itself (the program directory as user
    // data directory) is no older configuration.
    const auto usable = [](const fs::path& dir) {
        return !dir.empty() && !IsConfigDirOverlap(dir, gApplSetup.CONFIGDir);
    };
    if (fs::path own = SubDirNoCase(prog, "CONFIG"); usable(own))
        return own;
    parent = prog.parent_path();
    for (const char* name : {"ZOLVEX", "ZOLVEX7"}) {
        const fs::path inst = SubDirNoCase(parent, name);
        if (inst.empty() || CompareDirs(inst, prog) == 0)
            continue;
        const fs::path config = SubDirNoCase(inst, "CONFIG");
        return usable(config) ? config : fs::path();
    }
    return {};
}

fs::path Canonical(const fs::path& p)
{
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

// 1 when `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer)
{
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty())
            continue;
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

// Removes a directory with everything in it through DeleteFileOrDir; 0
// or the first failure.
int RemoveTree(const fs::path& dir)
{
    int r = ForEachFileInDir(dir, "*", [](const char* name, const fs::path& d) { return DeleteFileOrDir(name, d, 1); },
                             2);
    std::error_code ec;
    if (r == 0 && !fs::remove(dir, ec))
        r = -1;
    return r;
}

// The complete copy Stage takes Config's place; the old content, moved
// to Old first, is deleted afterwards. When the exchange fails the old
// content stays (or is put back) and is never deleted.
int SwapIn(const fs::path& stage, const fs::path& config, const fs::path& old)
{
    std::error_code ec;
    fs::rename(config, old, ec);
    if (ec) {
        errno = ec.value();
        MessageDlogLastError(GetStr1(kTxtNotReplaced), config.c_str());
        (void)RemoveTree(stage);
        (void)RemoveTree(old);
        return -1;
    }
    fs::rename(stage, config, ec);
    if (ec) {
        errno = ec.value();
        MessageDlogLastError(GetStr1(kTxtNotReplaced), config.c_str());
        std::error_code back;
        fs::rename(old, config, back);
        if (back)
            TraceMsg(0, "ImportConfigDir: the configuration stays in \"%s\"\n", old.c_str());
        else
            (void)RemoveTree(stage);
        return -1;
    }
    if (RemoveTree(old) != 0)
        MessageDlogLastError(GetStr1(kTxtNotReplaced), old.c_str());
    return 0;
}

// Steps 6 to 8: the copy into the staging directory and the exchange.
int ReplaceConfig(const fs::path& source)
{
    const fs::path config = gApplSetup.CONFIGDir;
    const fs::path parent = config.parent_path();
    fs::path stage;
    fs::path old;
    if (MakeTempDir(parent, ".ConfigImport", &stage) != 0)
        return -1;
    if (CopyDirTree(stage, source) != 0) {
        TraceMsg(0, "ImportConfigDir: copy of \"%s\" failed; the configuration is kept\n", source.c_str());
        (void)RemoveTree(stage);
        return -1;
    }
    std::error_code ec;
    fs::permissions(stage, fs::status(config, ec).permissions(), ec);
    if (MakeTempDir(parent, ".ConfigOld", &old) != 0) {
        (void)RemoveTree(stage);
        return -1;
    }
    // The lock file goes with the old content; the new content gets its own.
    ReleaseConfigUserLock();
    const int r = SwapIn(stage, config, old);
    (void)TakeConfigUserLock(config); // without a lock the directory stays usable
    return r;
}

// Step 5 and the refusal of a source that overlaps the configuration.
int CheckSource(const fs::path& dir, bool askReplace)
{
    if (IsConfigDirOverlap(dir, gApplSetup.CONFIGDir)) {
        MessageDlog(GetStr1(kTxtOverlap), dir.c_str());
        return -1;
    }
    const auto ini = os::FindFileNoCase(dir, "ZOLVEX.INI");
    if (!ini || !CanReadFile(ini->c_str(), 1)) {
        MessageDlog(GetStr1(kTxtNoIni), dir.c_str());
        return -1;
    }
    if (askReplace && AskOkCancel(GetStr1(kTxtAskReplace), dir.c_str()) != 1)
        return -1;
    return 0;
}

} // namespace

int IsConfigDirOverlap(const fs::path& Source, const fs::path& Config)
{
    const fs::path s = Canonical(Source);
    const fs::path c = Canonical(Config);
    return IsWithin(s, c) || IsWithin(c, s) ? 1 : 0;
}

int DeleteFileOrDir(const char* Name, const fs::path& Dir, int RemoveDirs)
{
    const fs::path p = Dir / Name;
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(p, ec)) && !RemoveDirs)
        return 0;
    return fs::remove(p, ec) ? 0 : -1;
}

int ImportConfigDir(int AtStart)
{
    TraceMsg(1, "ImportConfigDir(%d): configuration \"%s\"\n", AtStart, gApplSetup.CONFIGDir.c_str());
    gCopyOverwriteAll = 0;
    fs::path parent;
    fs::path dir = SearchOldConfig(parent);
    bool tookFound = false;
    if (!dir.empty()) {
        AtStart = 0;
        const int answer = Ask4Dlog(GetStr1(kTxtOk), GetStr2(kTxtNo), GetStr3(kTxtOtherDir), nullptr,
                                    GetStr4(kTxtFoundOld), dir.c_str());
        if (answer == 1)
            return 1;
        tookFound = answer == 0;
    }
    if (!tookFound) {
        if (AtStart)
            return -1;
        dir = parent;
        if (int r = AskDirectory(dir, GetStr1(kTxtChooseDir)))
            return r;
    }
    const bool askReplace = !tookFound && gApplState.InitFinished;
    if (int r = CheckSource(dir, askReplace))
        return r;
    (void)StatusWinText(-1, 0, "%s", GetStr1(kTxtImporting));
    const int r = ReplaceConfig(dir);
    if (r == 0 && gApplState.InitFinished)
        (void)ReInitAfterConfigImport();
    CloseStatusWin(0);
    return r;
}

void ImportConfigDirCmd()
{
    (void)ImportConfigDir(0);
}

int ReInitAfterConfigImport()
{
    CloseAllTypeTables();
    if (int r = ReadWriteZolvexIni(0))
        TraceMsg(0, "ReInitAfterConfigImport: ZOLVEX.INI not read (%d)\n", r);
    ReloadAndApplyObjectDefs();
    (void)ForceUpdateMasterStructs();
    ReadAllStaticDbfs();
    ApplyNetzMedium();
    gSubWinMgr.UpdateSubs(0);
    InvalidateGrafWin();
    return 0;
}
