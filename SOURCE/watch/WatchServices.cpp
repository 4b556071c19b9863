// The program's functions behind the watch folders' calls, and the
// settings and state of the processing. Where a subsystem cannot do a call
// yet, its own function says so and fails; nothing here reports success for
// work that was not done.
#include "SOURCE/watch/WatchSettings.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchText.h"
#include "SOURCE/base/HookSlot.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/ArchiveReaderBG.h"
#include "SOURCE/calcctl/ArchiveStepWrite.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/BerLog.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/dialogs/CalcKind.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetViewsReset.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/WinState.h"

#include <chrono>
#include <thread>

OptnWatch gOptnWatch;
WatchState gWatchState;

namespace {

// Element type of the network's general parameters (NETZPARA).
constexpr uint16_t kGenParTyp = 12;

int NetIsOpen()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? 1 : 0;
}

std::filesystem::path NetDir()
{
    return gNetzMngr ? gNetzMngr->NetDir() : std::filesystem::path();
}

std::string NetName()
{
    return gNetzMngr ? gNetzMngr->NetName() : "";
}

char NetMedium()
{
    return gNetzMngr ? gNetzMngr->Medium() : 0;
}

int FlushNet()
{
    return NetIsOpen() ? FlushNetwork() : 0;
}

int ReadGenPar()
{
    TraceMsg(0, "Watchfolder: the general parameters are not read again (not available)\n");
    return -1;
}

int OpenNetTable(CDbObj& Table)
{
    const std::filesystem::path path = Watch().TableFileName(kGenParTyp, Watch().NetName().c_str(), Watch().NetDir());
    if (path.empty() || Table.Open(path.c_str(), 0) != 0) {
        ReportFileError(WatchText(2242).c_str(), path.c_str());
        return -1;
    }
    if (Table.RecCount() < 1) {
        BaseMessage(WatchText(2691).c_str(), path.c_str());
        Table.Close();
        return -1;
    }
    // Record 1 of the table, counted from 0 by the engine.
    if (Table.ReadRec(0) < 0) {
        Table.Close();
        return -1;
    }
    return 0;
}

// The open network's own parameter table when it holds that file open:
// its lock keeps a second opening of the file out. Its record 1 is read.
CDbObj* HeldNetTable()
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(kGenParTyp) : nullptr;
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    if (!db || !db->HasFile() || !db->FileName() || db->RecCount() < 1)
        return nullptr;
    const std::filesystem::path path = Watch().TableFileName(kGenParTyp, Watch().NetName().c_str(), Watch().NetDir());
    // The manager's table is the open network's: it names its file only.
    if (path.empty() || std::filesystem::path(db->FileName()).filename() != path.filename() || db->ReadRec(0) < 0)
        return nullptr;
    return db;
}

// Fn on record 1 of the parameter table, the network's own or the file
// opened for it; Fn's result, or -1 when the table cannot be had.
template <class Fn>
int WithNetTable(Fn&& fn)
{
    if (CDbObj* held = HeldNetTable())
        return fn(*held);
    CDbObj table;
    if (OpenNetTable(table) != 0)
        return -1;
    const int result = fn(table);
    table.Close();
    return result;
}

int ReadArchPath(std::string& Path)
{
    return WithNetTable([&Path](CDbObj& table) {
        CFldRef ref("ARCHPATH");
        char text[256] = {};
        if (table.CheckFldRef(ref) > 0)
            table.GetText(ref.FldNo(), text);
        Path = text;
        return 0;
    });
}

int WriteArchPath(const std::string& Path)
{
    return WithNetTable([&Path](CDbObj& table) {
        CFldRef ref("ARCHPATH");
        if (table.CheckFldRef(ref) <= 0)
            return 0;
        table.PutText(ref.FldNo(), Path.c_str());
        return table.RewriteRec() == 0 && table.Flush() >= 0 ? 0 : -1;
    });
}

int FindImexDef(const char* Name)
{
    return gIMEXConfList ? gIMEXConfList->Find(Name, -1) : -1;
}

int ImexDefKind(int Index)
{
    return gIMEXConfList ? gIMEXConfList->Kind(Index) : -1;
}

int FindBatchJob(const char* Name)
{
    return gImExBatchList.Find(Name, -1);
}

int SelectCalcKind(int Kind)
{
    return SetCalcKindParams(Kind);
}

int WriteArchive(const std::filesystem::path& Dir, const char* Name)
{
    return WriteArchiveStepFiles(Dir, 0, Name);
}

int AddCalcLogEntry(const char* Text)
{
    return AddBerLogEntry(0, 1, 0, 0, 0, 0, "", 0, "%s", Text);
}

std::string OpenNetStamp()
{
    if (!NetIsOpen() || !gElementMngr || gNetzMngr->mDBModified || gNetzMngr->mGrafModified ||
        gNetzMngr->mScenesModified)
        return "";
    const std::string name = NetName();
    const std::filesystem::path dir = NetDir();
    std::string stamp;
    for (int typ = 0; typ <= gElementMngr->Count(); ++typ) {
        const std::filesystem::path path = NetFileName(uint16_t(typ), name.c_str(), dir);
        std::error_code ec;
        const auto size = path.empty() ? 0 : std::filesystem::file_size(path, ec);
        if (path.empty() || ec)
            continue;
        const auto time = std::filesystem::last_write_time(path, ec);
        if (ec)
            continue;
        stamp += path.string() + '|' + std::to_string(size) + '|' +
                 std::to_string(time.time_since_epoch().count()) + '\n';
    }
    return stamp;
}

// A modal dialog runs (a GUI backend's nested loop, in which this timer
// still fires) or stands open waiting for its answer.
int IsModalDlgOpen()
{
    return kit::ModalDepth() > 0 || kit::ShownModalDialog() != NULL_WIN ? 1 : 0;
}

void StatusBarText(int Level, const char* Text)
{
    BaseStatusBarText(Level, "%s", Text);
}

int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void SleepMs(int Ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(Ms));
}

WatchServices Defaults()
{
    WatchServices s;
    s.IsOnlineMode = ::IsOnlineMode;
    s.NetIsOpen = NetIsOpen;
    s.NetDir = NetDir;
    s.NetName = NetName;
    s.NetMedium = NetMedium;
    s.FlushNet = FlushNet;
    s.ReadGenPar = ReadGenPar;
    s.ResetNetViews = ResetNetViews;
    s.OpenNet = OpenNet;
    s.CheckNetFiles = [](const char* Name, const std::filesystem::path& Dir) { return CheckNetFiles(Name, Dir, 0); };
    s.MoveNetToOld = [](const char* Name, const std::filesystem::path& Dir) {
        int yesToAll = 1;
        return MoveNetToOld(Name, Dir, &yesToAll);
    };
    s.CopyNetwork = CopyNetwork;
    s.WriteNetLogEvent = [](const char* Name, const std::filesystem::path& Dir, int Action, const char* Text) {
        return WriteNetLogEvent(Name, Dir, Action, "%s", Text);
    };
    s.ReadArchPath = ReadArchPath;
    s.WriteArchPath = WriteArchPath;
    s.RunImex = ::RunImex;
    s.FindImexDef = FindImexDef;
    s.ImexDefKind = ImexDefKind;
    s.FindBatchJob = FindBatchJob;
    s.SelectCalcKind = SelectCalcKind;
    s.DoCalc = ::DoCalc;
    s.CalcFailed = ::CalcFailed;
    s.PrepareResultArchive = ::PrepareResultArchive;
    s.WriteResultArchive = WriteArchive;
    s.ReadVOSKResults = ReadVOSKResultFilesBG;
    s.ArchiveReadBusy = IsBGArchiveReadBusy;
    s.GetTopoDir = GetTopoDir;
    s.GetTopoInDir = GetTopoInDir;
    s.TableFileName = [](int Typ, const char* Name, const std::filesystem::path& Dir) {
        return NetFileName(uint16_t(Typ), Name, Dir);
    };
    s.AddCalcLogEntry = AddCalcLogEntry;
    s.PrepareCalcLog = ClearBerLogForRun;
    s.CalcLogSpared = [] { return BerLogSpareOnce; };
    s.SpareCalcLog = [] { BerLogSpareOnce = 1; };
    s.PurgeCalcLog = DeleteOldBerLogRecords;
    s.PurgeEvents = DeleteOldEventRecords;
    s.IsNewDay = ::IsNewDay;
    s.OpenNetStamp = OpenNetStamp;
    s.IsModalDlgOpen = IsModalDlgOpen;
    s.StatusBarText = StatusBarText;
    s.RemoveFile = [](const char* Path) {
        std::error_code ec;
        return std::filesystem::remove(Path, ec) ? 0 : -1;
    };
    s.Now = Now;
    s.SleepMs = SleepMs;
    return s;
}

WatchServices sServices = Defaults();

} // namespace

WatchServices SetWatchServices(const WatchServices& Given)
{
    const WatchServices previous = sServices;
    const WatchServices d = Defaults();
    TakeHook(sServices.IsOnlineMode, Given.IsOnlineMode, d.IsOnlineMode);
    TakeHook(sServices.NetIsOpen, Given.NetIsOpen, d.NetIsOpen);
    TakeHook(sServices.NetDir, Given.NetDir, d.NetDir);
    TakeHook(sServices.NetName, Given.NetName, d.NetName);
    TakeHook(sServices.NetMedium, Given.NetMedium, d.NetMedium);
    TakeHook(sServices.FlushNet, Given.FlushNet, d.FlushNet);
    TakeHook(sServices.ReadGenPar, Given.ReadGenPar, d.ReadGenPar);
    TakeHook(sServices.ResetNetViews, Given.ResetNetViews, d.ResetNetViews);
    TakeHook(sServices.OpenNet, Given.OpenNet, d.OpenNet);
    TakeHook(sServices.CheckNetFiles, Given.CheckNetFiles, d.CheckNetFiles);
    TakeHook(sServices.MoveNetToOld, Given.MoveNetToOld, d.MoveNetToOld);
    TakeHook(sServices.CopyNetwork, Given.CopyNetwork, d.CopyNetwork);
    TakeHook(sServices.WriteNetLogEvent, Given.WriteNetLogEvent, d.WriteNetLogEvent);
    TakeHook(sServices.ReadArchPath, Given.ReadArchPath, d.ReadArchPath);
    TakeHook(sServices.WriteArchPath, Given.WriteArchPath, d.WriteArchPath);
    TakeHook(sServices.RunImex, Given.RunImex, d.RunImex);
    TakeHook(sServices.FindImexDef, Given.FindImexDef, d.FindImexDef);
    TakeHook(sServices.ImexDefKind, Given.ImexDefKind, d.ImexDefKind);
    TakeHook(sServices.FindBatchJob, Given.FindBatchJob, d.FindBatchJob);
    TakeHook(sServices.SelectCalcKind, Given.SelectCalcKind, d.SelectCalcKind);
    TakeHook(sServices.DoCalc, Given.DoCalc, d.DoCalc);
    TakeHook(sServices.CalcFailed, Given.CalcFailed, d.CalcFailed);
    TakeHook(sServices.PrepareResultArchive, Given.PrepareResultArchive, d.PrepareResultArchive);
    TakeHook(sServices.WriteResultArchive, Given.WriteResultArchive, d.WriteResultArchive);
    TakeHook(sServices.ReadVOSKResults, Given.ReadVOSKResults, d.ReadVOSKResults);
    TakeHook(sServices.ArchiveReadBusy, Given.ArchiveReadBusy, d.ArchiveReadBusy);
    TakeHook(sServices.GetTopoDir, Given.GetTopoDir, d.GetTopoDir);
    TakeHook(sServices.GetTopoInDir, Given.GetTopoInDir, d.GetTopoInDir);
    TakeHook(sServices.AddCalcLogEntry, Given.AddCalcLogEntry, d.AddCalcLogEntry);
    TakeHook(sServices.PrepareCalcLog, Given.PrepareCalcLog, d.PrepareCalcLog);
    TakeHook(sServices.CalcLogSpared, Given.CalcLogSpared, d.CalcLogSpared);
    TakeHook(sServices.SpareCalcLog, Given.SpareCalcLog, d.SpareCalcLog);
    TakeHook(sServices.PurgeCalcLog, Given.PurgeCalcLog, d.PurgeCalcLog);
    TakeHook(sServices.PurgeEvents, Given.PurgeEvents, d.PurgeEvents);
    TakeHook(sServices.IsNewDay, Given.IsNewDay, d.IsNewDay);
    TakeHook(sServices.TableFileName, Given.TableFileName, d.TableFileName);
    TakeHook(sServices.OpenNetStamp, Given.OpenNetStamp, d.OpenNetStamp);
    TakeHook(sServices.IsModalDlgOpen, Given.IsModalDlgOpen, d.IsModalDlgOpen);
    TakeHook(sServices.StatusBarText, Given.StatusBarText, d.StatusBarText);
    TakeHook(sServices.RemoveFile, Given.RemoveFile, d.RemoveFile);
    TakeHook(sServices.Now, Given.Now, d.Now);
    TakeHook(sServices.SleepMs, Given.SleepMs, d.SleepMs);
    return previous;
}

const WatchServices& Watch()
{
    return sServices;
}
