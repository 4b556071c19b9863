// The jobs of one watch-folder tick: importing an arrived file, replacing
// the open network by an arrived network, exporting the open network into
// the archive tree and keeping its copy at the archive path, the table
// backups around a network replacement and the waiting helpers.
#include "SOURCE/watch/WatchFolder.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/watch/WatchSettings.h"
#include "SOURCE/watch/WatchText.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Element types of the calculation log and the events.
constexpr int kCalcLogTyp = 68;
constexpr int kEventsTyp = 47;
// Network-log action of the watch folders.
constexpr int kLogAction = 3;
constexpr int kExportTries = 100;
constexpr int kReadyPolls = 100;
constexpr int kPollMs = 300;
constexpr const char* kOldNetName = "Z-OLD-";
// A watch directory is complete once its files stayed unchanged this long
// (seconds); the ticks look at it in turn, nobody waits.
constexpr int64_t kReadySecs = 2;

// What the last looks at a watch directory saw: its files, since when they
// are so, and the looks without a complete directory.
struct DirLook {
    std::string files;
    int64_t since = 0;
    int looks = 0;
};
std::map<std::string, DirLook> sDirLooks;

// The regular files of Dir with their sizes and times, one line each, in
// name order.
std::string DirListing(const std::filesystem::path& Dir)
{
    std::error_code ec;
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(Dir, ec)) {
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc))
            continue;
        const auto size = entry.file_size(fileEc);
        const auto time = entry.last_write_time(fileEc);
        lines.push_back(entry.path().filename().string() + '|' + std::to_string(size) + '|' +
                        std::to_string(time.time_since_epoch().count()) + '\n');
    }
    std::sort(lines.begin(), lines.end());
    std::string listing;
    for (const std::string& line : lines)
        listing += line;
    return listing;
}

std::string PathText(const char* Name, const std::filesystem::path& Dir)
{
    char path[1024];
    BuildPath(Name, Dir, path, sizeof path);
    return path;
}

std::string CutExtension(const char* Name)
{
    std::string s = Name;
    const size_t dot = s.rfind('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

// ARCHPATH names a place below the archive base, without "..".
bool IsInsideArchive(const std::filesystem::path& Target)
{
    if (!IsUsableDir(gOptnWatch.WatchFldrBaseDir))
        return false;
    for (const auto& part : Target)
        if (part == "..")
            return false;
    const std::filesystem::path base =
        std::filesystem::weakly_canonical(std::filesystem::path(gOptnWatch.WatchFldrBaseDir) / "ARCHIV");
    const std::filesystem::path target = std::filesystem::weakly_canonical(Target);
    const auto mismatch = std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    return mismatch.first == base.end() && mismatch.second != target.end();
}

// Puts the network that was open back after a failed replacement: its
// files moved aside to "Z-OLD-" are copied back and it is opened again.
int RestoreOpenNet(const std::string& Name, const std::filesystem::path& Dir, bool MovedAside)
{
    int result = 0;
    if (MovedAside && Watch().CopyNetwork(kOldNetName, Dir, Name.c_str(), Dir) != 0)
        result = -1;
    if (Watch().OpenNet(Name.c_str(), Dir) != 0)
        result = -1;
    TraceMsg(0, "Watchfolder: network \"%s\" %s\n", PathText(Name.c_str(), Dir).c_str(),
             result == 0 ? "restored after a failed replacement" : "could NOT be restored");
    return result;
}

int ExportTries(WatchFolder* Fldr, const char* FileName, const std::string& NetPath, const std::string& FilePath)
{
    const std::filesystem::path outDir(Fldr->OutDir);
    const char* exportName = Fldr->UseExportFileName ? Fldr->ExportFileName : FileName;
    for (int t = 0; t < kExportTries; ++t) {
        ShowWatchStatus(WatchFormat(3215, NetPath.c_str(), FilePath.c_str(), t));
        const int x = Watch().FindImexDef(Fldr->ExportDefName);
        if (x == -1) {
            AssertFailed("(x = gIMEXConfList->Find(Folder(No)->ExportDefName)) != -1", __FILE__, __LINE__);
            return -1;
        }
        const int r = Watch().RunImex(x, 0, 1, Watch().ImexDefKind(x), Watch().NetDir(), Watch().NetName().c_str(),
                                      outDir, exportName);
        if (r == IMEX_OK)
            return 0;
        if (r != IMEX_FILE_NOT_READY) {
            char text[256];
            return WatchFolderFail(gZLXWatchFolder, "%s", GetImexErrorText(r, text));
        }
    }
    // The arrived file is gone already: an export that never happened is a
    // failure, not a success.
    char text[256];
    return WatchFolderFail(gZLXWatchFolder, "%s (%s)", GetImexErrorText(IMEX_FILE_NOT_READY, text),
                           PathText(exportName, outDir).c_str());
}

// After a network replacement: the kept log tables back, the arrived
// network's copy in the dated TOPOIN folder and its files in the watch
// folder moved aside; 0 or -1.
int KeepArrivedNetwork(const std::filesystem::path& Dir, const std::string& NetName,
                       const std::filesystem::path& OldDir, const std::string& OldName, const WatchFolder* Fldr)
{
    if (Fldr->KeepLogTables && (RestoreTableBak(kCalcLogTyp, OldDir, OldName.c_str()) != 0 ||
                                RestoreTableBak(kEventsTyp, OldDir, OldName.c_str()) != 0))
        return -1;
    char stamp[32];
    GetNowFileTimeStamp(stamp, 1, 1);
    const std::string date(stamp, 8);
    std::filesystem::path topoIn;
    if (Watch().GetTopoInDir(topoIn) != 0)
        return -1;
    if (Fldr->CopyToArchPath) {
        std::error_code ec;
        std::filesystem::create_directories(topoIn / date, ec);
        if (ec || Watch().CopyNetwork(NetName.c_str(), Dir, NetName.c_str(), topoIn / date) != 0)
            return -1;
    }
    return Watch().MoveNetToOld(NetName.c_str(), Dir) == 0 ? 0 : -1;
}

// The import/export framework knows its runs as a watch-folder job's for
// as long as the job lasts: the expected medium and the flag are cleared
// when it ends, so that a later run from the menu is no such job.
class WatchJobFlag {
public:
    explicit WatchJobFlag(char Medium)
    {
        gImExExpectedMedium = Medium;
        gImExFromWatchFolder = 1;
    }
    ~WatchJobFlag()
    {
        gImExExpectedMedium = 0;
        gImExFromWatchFolder = 0;
    }
    WatchJobFlag(const WatchJobFlag&) = delete;
    WatchJobFlag& operator=(const WatchJobFlag&) = delete;
};

} // namespace

int RunImportJob(int No, const std::filesystem::path& Dir, const char* FileName, WatchFolder* Fldr)
{
    const std::string filePath = PathText(FileName, Dir);
    const std::string netPath = PathText(Watch().NetName().c_str(), Watch().NetDir());
    if (ShowWatchStatus(WatchFormat(3214, filePath.c_str(), netPath.c_str())))
        return gZLXWatchFolder ? gZLXWatchFolder->Stop() : -1;
    const int x = Watch().FindImexDef(Fldr->ImportDefName);
    if (x == -1) {
        AssertFailed("(x = gIMEXConfList->Find(Folder(No)->ImportDefName)) != -1", __FILE__, __LINE__);
        return -1;
    }
    const WatchJobFlag flag(Watch().NetMedium());
    int keep = 1;
    if (Fldr->CloseNetBeforeImport) {
        gWatchState.WatchFoldersRunning = 0;
        Watch().ResetNetViews();
        gWatchState.WatchFoldersRunning = 1;
        keep = 0;
    }
    const int r = Watch().RunImex(x, 1, keep, Watch().ImexDefKind(x), Watch().NetDir(), Watch().NetName().c_str(),
                                  Dir, FileName);
    if (r == IMEX_FILE_NOT_READY)
        return 1;
    if (r != IMEX_OK) {
        char text[256];
        return WatchFolderFail(gZLXWatchFolder, "%s", GetImexErrorText(r, text));
    }
    if (Watch().RemoveFile(filePath.c_str()) != 0) {
        if (!Watch().IsOnlineMode())
            return WatchFolderFail(gZLXWatchFolder, WatchText(3213).c_str(), filePath.c_str());
        TraceMsg(0, "\n***\n");
        TraceMsg(0, WatchText(3213).c_str(), filePath.c_str());
        TraceMsg(0, "\n***\n");
        // Not imported a second time while it stays as it is.
        RememberProcessedFile(filePath.c_str());
    }
    if (Fldr->CopyToArchPath && CopyNetToArchPath() != 0)
        return -1;
    ShowWatchStatus(WatchFormat(1229, netPath.c_str()));
    (void)Watch().ReadGenPar(); // a failure is traced; the network stays as imported
    if (Fldr->Calculate) {
        if (Fldr->PreCalcKind5) {
            Watch().SelectCalcKind(5);
            Watch().DoCalc();
        }
        if (!Fldr->PreCalcKind5 || !Watch().CalcFailed()) {
            Watch().SelectCalcKind(Fldr->CalcKind);
            Watch().DoCalc();
        }
    }
    if (Fldr->Export) {
        if (Watch().FlushNet() != 0)
            TraceMsg(0, "Watchfolder: the network could not be flushed before the export\n");
        if (!IsUsableDir(Fldr->OutDir))
            return WatchFolderFail(gZLXWatchFolder, WatchText(3207).c_str(), Fldr->OutDir, Fldr->Name);
        if (ExportTries(Fldr, FileName, netPath, filePath) != 0)
            return -1;
        if (Fldr->ArchiveResults) {
            const char* exportName = Fldr->UseExportFileName ? Fldr->ExportFileName : FileName;
            const int a = Watch().WriteResultArchive(std::filesystem::path(Fldr->OutDir), CutExtension(exportName).c_str());
            if (a != 0)
                return WatchFolderFail(gZLXWatchFolder, WatchText(3249).c_str(), a);
        }
    }
    (void)No;
    return 0;
}

int RunNetworkJob(const std::filesystem::path& Dir, const char* FileName, WatchFolder* Fldr)
{
    const std::string filePath = PathText(FileName, Dir);
    if (ShowWatchStatus(WatchFormat(3239, filePath.c_str())))
        return gZLXWatchFolder ? gZLXWatchFolder->Stop() : -1;
    if (!AllFilesInDirReady(Dir))
        return 1;
    const std::string netName = CutExtension(FileName);
    if (Watch().CheckNetFiles(netName.c_str(), Dir) != 0) {
        RejectWatchFile(filePath.c_str());
        return 1;
    }
    if (ShowWatchStatus(WatchFormat(3237, filePath.c_str())))
        return gZLXWatchFolder ? gZLXWatchFolder->Stop() : -1;
    if (Fldr->CopyToArchPath && CopyNetToArchPath() != 0)
        return -1;
    const std::filesystem::path oldDir = Watch().NetDir();
    const std::string oldName = Watch().NetName();
    gWatchState.WatchFoldersRunning = 0;
    Watch().ResetNetViews();
    gWatchState.WatchFoldersRunning = 1;
    if (Fldr->KeepLogTables && (SaveTableBak(kCalcLogTyp, oldDir, oldName.c_str()) != 0 ||
                                SaveTableBak(kEventsTyp, oldDir, oldName.c_str()) != 0)) {
        RestoreOpenNet(oldName, oldDir, false);
        return -1;
    }
    if (Watch().MoveNetToOld(oldName.c_str(), oldDir) != 0) {
        RestoreOpenNet(oldName, oldDir, false);
        return -1;
    }
    if (Watch().CopyNetwork(netName.c_str(), Dir, oldName.c_str(), oldDir) != 0) {
        RestoreOpenNet(oldName, oldDir, true);
        return -1;
    }
    Watch().WriteNetLogEvent(oldName.c_str(), oldDir, kLogAction, WatchText(3313).c_str());
    // From here the arrived network is in place: whatever fails later, it is
    // opened again under the user's name.
    const int archived = KeepArrivedNetwork(Dir, netName, oldDir, oldName, Fldr);
    if (Watch().OpenNet(oldName.c_str(), oldDir) != 0 || archived != 0)
        return -1;
    return Fldr->CopyToArchPath ? ExportNetworkToWatchFolder() : 0;
}

int ExportNetworkToWatchFolder()
{
    TraceMsg(0, ">> Exporting current Network\n");
    char stamp[32];
    GetNowFileTimeStamp(stamp, 1, 1);
    std::filesystem::path topo;
    if (Watch().GetTopoDir(topo) != 0)
        return -1;
    const std::filesystem::path subDir = topo / stamp;
    std::error_code ec;
    std::filesystem::create_directories(subDir, ec);
    if (ec)
        return -1;
    const std::string target = PathText(stamp, subDir);
    if (Watch().WriteArchPath(target) != 0)
        return -1;
    const int saved = gBatchMode;
    gBatchMode = 1;
    const int copied = Watch().CopyNetwork(Watch().NetName().c_str(), Watch().NetDir(), stamp, subDir);
    gBatchMode = saved;
    if (copied != 0)
        return -1;
    Watch().WriteNetLogEvent(Watch().NetName().c_str(), Watch().NetDir(), kLogAction,
                             WatchFormat(3314, stamp).c_str());
    Watch().WriteNetLogEvent(stamp, subDir, kLogAction, WatchText(3311).c_str());
    TraceMsg(0, ">> Exported current Network to \"%s\"\n", target.c_str());
    return 0;
}

int CopyNetToArchPath()
{
    std::string text;
    if (Watch().ReadArchPath(text) != 0)
        return -1;
    if (text.find_first_not_of(' ') == std::string::npos)
        return 0;
    std::filesystem::path dir;
    char name[256] = {};
    PathToDirAndName(text.c_str(), dir, name, sizeof name);
    if (!IsInsideArchive(dir / name)) {
        MessageDlog("ARCHPATH \"%s\" liegt nicht unter dem Archiv \"%s/ARCHIV\"; das Netz wird dort nicht abgelegt.",
                    text.c_str(), gOptnWatch.WatchFldrBaseDir);
        return -1;
    }
    if (Watch().MoveNetToOld(name, dir) != 0)
        return -1;
    if (Watch().FlushNet() != 0)
        return -1;
    if (Watch().CopyNetwork(Watch().NetName().c_str(), Watch().NetDir(), name, dir) != 0)
        return -1;
    Watch().WriteNetLogEvent(Watch().NetName().c_str(), Watch().NetDir(), kLogAction, WatchFormat(3314, name).c_str());
    Watch().WriteNetLogEvent(name, dir, kLogAction, WatchText(3311).c_str());
    return 0;
}

int SaveTableBak(int Typ, const std::filesystem::path& Dir, const char* NetName)
{
    const std::filesystem::path path = Watch().TableFileName(Typ, NetName, Dir);
    const std::filesystem::path bak = path.string() + ".bak";
    std::error_code ec;
    std::filesystem::remove(bak, ec);
    if (std::filesystem::exists(path, ec)) {
        std::filesystem::rename(path, bak, ec);
        if (ec) {
            MessageDlog(WatchText(1448).c_str(), path.c_str(), bak.c_str());
            return -1;
        }
    }
    return 0;
}

int RestoreTableBak(int Typ, const std::filesystem::path& Dir, const char* NetName)
{
    const std::filesystem::path path = Watch().TableFileName(Typ, NetName, Dir);
    const std::filesystem::path bak = path.string() + ".bak";
    std::error_code ec;
    if (!std::filesystem::exists(bak, ec))
        return 0;
    std::filesystem::remove(path, ec);
    std::filesystem::rename(bak, path, ec);
    if (ec) {
        MessageDlog(WatchText(1448).c_str(), bak.c_str(), path.c_str());
        return -1;
    }
    return 0;
}

int AllFilesInDirReady(const std::filesystem::path& Dir)
{
    TraceMsg(1, "Checking AllFilesInDirReady for \"%s\"\n", Dir.c_str());
    DirLook& look = sDirLooks[Dir.string()];
    const int64_t now = Watch().Now();
    const std::string files = CountWritableFiles(Dir) > 0 ? DirListing(Dir) : std::string();
    if (files.empty() || files != look.files) {
        look.files = files;
        look.since = now;
    } else if (now - look.since >= kReadySecs) {
        look.looks = 0;
        TraceMsg(1, "Dir \"%s\" Is Ready\n", Dir.c_str());
        return 1;
    }
    const int i = look.looks++;
    if (BaseStatusProgress(0, 0, i, kReadyPolls, WatchText(3251).c_str(), Dir.c_str()) != 0)
        return 0;
    if (look.looks < kReadyPolls)
        return 0;
    look.looks = 0;
    MessageDlog(WatchText(3247).c_str(), Dir.c_str());
    TraceMsg(1, "Dir \"%s\" Is NOT Ready\n", Dir.c_str());
    return 0;
}

int WaitFileDoesNotExist(const char* Path)
{
    TraceMsg(1, "Checking WaitFileDoesNotExist for \"%s\"\n", Path);
    for (int i = 0; i < kReadyPolls; ++i) {
        std::error_code ec;
        if (!std::filesystem::exists(Path, ec))
            return 1;
        if (BaseStatusProgress(0, 0, i, kReadyPolls, WatchText(3250).c_str(), Path) != 0)
            return 0;
        Watch().SleepMs(kPollMs);
    }
    TraceMsg(1, "File \"%s\" still exists !!!\n", Path);
    return 0;
}
