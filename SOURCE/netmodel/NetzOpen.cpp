// Opening a network: the general parameters, the configuration and the
// medium, the structure update of the tables, all tables opened and read on
// the worker pool with the graphic and scenario files, the migrations and
// repairs after reading and the state reset of a freshly read network. The
// whole open runs under one undo lock; a failed open is rolled back by
// AbortOpen.
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/UnlinkedPipes.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/BerLog.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/PreCalcSummary.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/netfiles/NetRecovery.h"
#include "SOURCE/netfiles/MigrateCommon.h"
#include "SOURCE/netfiles/MigrateSteps.h"
#include "SOURCE/netfiles/OpenCloseSteps.h"
#include "SOURCE/netfiles/OpenMigrations.h"
#include "SOURCE/loadprof/LoadProfiles.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/shell/SystemRecentDocs.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/Zoom.h"
#include "platform/os/SystemInfo.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>

namespace {

constexpr int kTxtLoadingObjects = 212;
constexpr int kTxtRecordCount = 226;
constexpr int kTxtNetReadOnly = 3139;
constexpr int kTxtStatusOpening = 1682;
constexpr int kTxtStatusOpened = 1683;
constexpr int kTxtCheckingGroups = 1427;
constexpr int kTxtUnknownMedium = 3123;
constexpr int kTxtNetLogOpened = 3776;
constexpr uint16_t kMainFile = 0;
// A network with more records than this shows its record count.
constexpr int32_t kCountShownFrom = 1000;
// The network's own log (log type 6).
constexpr int kNetLogType = 6;
constexpr const char* kStars = "****************************************************";

// The command-line option of that name, or null.
CmdOption* CmdOpt(const char* name)
{
    if (!gCmndLine)
        return nullptr;
    for (int i = 0; i < CCmdLineInfo::OptionCount; ++i)
        if (strcasecmp(gCmndLine->Option(i).Name, name) == 0)
            return &gCmndLine->Option(i);
    return nullptr;
}

int CmdGiven(const char* name)
{
    const CmdOption* opt = CmdOpt(name);
    return opt && opt->Given ? 1 : 0;
}

void TraceMemory(const char* when)
{
    char status[256] = "";
    GetMemoryStatusStr(status);
    TraceMsg(1, "*** Speicherbelegung %s Netz\xF6" "ffnen:\n*** %s\n%s\n", when, status, kStars);
}

bool CanReadNotWrite(const std::filesystem::path& p)
{
    std::error_code ec;
    if (p.empty() || !std::filesystem::exists(p, ec))
        return false;
    const auto perms = std::filesystem::status(p, ec).permissions();
    const bool canRead = (perms & std::filesystem::perms::owner_read) != std::filesystem::perms::none;
    const bool canWrite = (perms & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
    return canRead && !canWrite;
}

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// The name without blanks around it and without a trailing ".zlx".
std::string CleanNetName(const char* name)
{
    std::string s = name ? name : "";
    const auto first = s.find_first_not_of(' ');
    const auto last = s.find_last_not_of(' ');
    s = first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
    if (s.size() >= 4 && strcasecmp(s.c_str() + s.size() - 4, ".zlx") == 0)
        s.resize(s.size() - 4);
    return s;
}

// The tables whose files hold fewer records than their headers count were
// each reported when they opened and are read as far as they reach; the
// open names them together in the log. Gives their number.
int LogDamagedTables(CNetzManager& netz)
{
    int damaged = 0;
    for (uint16_t i = 1; i <= netz.mMaxObj; ++i) {
        CKyxObjArr* mngr = netz.Obj(i);
        if (!netz.IsTableOpen(i) || mngr->mDB->MissingRecs() == 0)
            continue;
        TraceMsg(0, "OpenNetwork: the table \"%s\" is damaged: %lu records are missing\n", mngr->mDB->Path(),
                 (unsigned long)mngr->mDB->MissingRecs());
        ++damaged;
    }
    if (damaged > 0)
        TraceMsg(0, "OpenNetwork: \"%s\" opened with %d damaged tables\n", netz.NetName(), damaged);
    return damaged;
}

} // namespace

int CNetzManager::OpenNetwork(const char* name, const std::filesystem::path& dir, int readOnly)
{
    CUndoLock undoLock;
    gApplState.ReadingNetz = 1;
    // Rules of the old format are counted afresh for every network read.
    gOldRuleCount = 0;
    gGeoNetwork = 0;
    mGenData->CALCDIRTY = 0;
    mHysOwnTable = 1;
    mNetMngrData->ClearOpenState();
    ResetMigrationState();
    TraceMemory("VOR");
    const std::string clean = CleanNetName(name);
    std::snprintf(mNetName, sizeof mNetName, "%s", clean.c_str());
    mNetDir = dir;
    TraceMsg(0, "Reading Network \"%s\"\n", NetFilePath(kMainFile).c_str());
    StatusBarTextId(0, kTxtStatusOpening);
    BackupOnOpen();
    mDBModified = 0;
    mReadOnly = readOnly ? 1 : (CanReadNotWrite(NetFilePath(kMainFile)) ? 1 : 0);
    const int genRead = ReadGenData();
    mIsOpen = 0;
    OfferNetKonfig();
    mIsOpen = 1;
    ApplyNetzMedium();
    mNonElectric = IsElectricMedium(mMedium) ? 0 : 1;
    SetNodeClassForMedium(1, mMedium);
    for (uint16_t i = 1; i <= mMaxObj; ++i)
        if (mObjects[i] && mObjects[i]->Desc())
            mObjects[i]->mObjSize = mObjects[i]->Desc()->ObjSize();
    if (genRead != 0 || !gMediaList || !gMediaList->Get(mMedium, 1)) {
        MessageDlogTxt(kTxtUnknownMedium);
        return FailOpen();
    }
    gCurMedium = mMedium;
    ConstructMenuTree();
    if (OpenAllDB() != 0)
        return FailOpen();
    // The heat-exchanger migration searches the pipe table; afterwards the
    // heat-exchanger table is opened again from its file.
    if (!mReadOnly && RunMigrationStep("MigrateHeatExchangers", MigrateHeatExchangers) == 1 &&
        ReopenMngrTable(WAEMNGR) != 0)
        TraceMsg(0, "OpenNetwork: the heat-exchanger table (type %d) could not be opened again\n",
                 int(WAEMNGR));
    // A version-6 network whose pipe valves have no table yet keeps them in
    // the pipe records: they are converted while the pipes are read, so the
    // flag is decided before any step can make that table.
    if (CmdGiven("6To7"))
        mHysOwnTable = Obj(HYSMNGR)->HasOwnTableFile();
    if (!mReadOnly && UpdateTableStructures() != 0)
        return FailOpen();
    CLogFile netLog(kNetLogType, 0, LOGF_APPEND);
    netLog.Printf(0, GetStr1(kTxtNetLogOpened), mNetName);
    ReadProjectList();
    if (InitViewFlags() != 0)
        return FailOpen();
    StatusBarTextId(0, kTxtLoadingObjects);
    if (AllocAllArrays() != 0)
        return FailOpen();
    StatusBarText(0, "gStyleMngr->ReInit");
    gStyleMngr.ReInit(0);
    CheckFldCounts();
    ShowRecordCount();
    ClearRecentViews();
    gWorldView.Scalx = gWorldView.Scaly = 1.0;
    gWorldView.AxisxOff = gWorldView.AxisyOff = 0;
    SetFlowTolerance();
    const double start = NowMs();
    if (ReadAllDB(0) != 0)
        return FailOpen();
    mDBReadMs = NowMs() - start;
    (void)ReportUnlinkedPipes(*this);
    WriteLoadTestLine();
    // The summary is part of the log only; its writer logs why it is
    // missing, and opening goes on.
    (void)WritePreCalcSummary(netLog);
    // The calculation log of this network has not been cleared yet.
    BerLogNetworkOpened();
    mHysOwnTable = Obj(HYSMNGR)->HasOwnTableFile() || Obj(HYSMNGR)->Count() == 0 ? 1 : 0;
    if (!mReadOnly)
        RunOpenMigrations(mNetName);
    StatusBarTextId(0, kTxtCheckingGroups);
    InitGroupObjs();
    FinishOpen();
    LogDamagedTables(*this);
    return 0;
}

int CNetzManager::FailOpen()
{
    AbortOpen();
    gApplState.ReadingNetz = 0;
    return -1;
}

// The state of a freshly read network: nothing modified, nothing selected,
// the node sizes, the migrations that run once the network is shown, the
// styles of the read values, the load profiles of the new network, the
// memory report.
void CNetzManager::FinishOpen()
{
    mGrafModified = 0;
    mScenesModified = 0;
    for (uint16_t i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[i];
        if (!mngr)
            continue;
        mngr->ClearSelectCount();
        for (int32_t n = 1; mngr->mAlloced && n <= mngr->Count(); ++n)
            if (auto* obj = dynamic_cast<CDrawGraficObj*>(mngr->GetObj(n)))
                obj->mSelected &= ~OBJSEL_MOVED;
    }
    CalcViewTransform();
    StatusBarTextId(0, kTxtStatusOpened);
    ReadPictures();
    for (uint16_t m : {KNOMNGR, HKNOMNGR})
        if (auto* kno = dynamic_cast<CKnoArr*>(Obj(m))) {
            kno->SetKnoEbenen();
            kno->SetKnotenSizes();
        }
    // The table editors take their place before the zoom, so that the
    // network is fitted into the part of the graphic window they leave.
    if (!gApplState.BatchJobRunning) {
        gSubWinMgr.ReopenEditors();
        gSubWinMgr.UpdateSubs(EDIWIN);
    }
    ClearUndo();
    // The opened network's axis ratio holds for its zooms from the first
    // paint on.
    TakeOverAxisRatio();
    ZoomToBorderDefault();
    if (!mReadOnly)
        MigrateHydrants(mNetName);
    MigrateAddedFields();
    // The styles switched on by ReInit took their values while the tables
    // were read; now that every value is known their steps are computed and
    // applied to all objects, and the layer-bound ones follow the layers.
    gStyleMngr.UpdateFldStyles(0, 1, 0);
    gStyleMngr.SetAllStylesAttribs();
    gStyleMngr.ApplyLayerFilters();
    StatusBarDefault();
    gApplState.ReadingNetz = 0;
    const std::filesystem::path mainFile = NetFilePath(kMainFile);
    (void)AddRecentFile(mainFile.parent_path(), mainFile.filename().string().c_str()); // reports an over-long path
    // The name file only helps the next start after a crash; its writer
    // logs a failure, which must not stop the opening.
    (void)WriteNetNameFile();
    NotifyFileOpen(NetName(), NetDir());
    RefreshWinsAfterOpen();
    CloseAllTypeTables();
    ConstructMenuTree();
    ReloadGasLoadProfiles();
    ReadConsumptionAreas();
    // The calculation kinds chosen for the last network (house
    // connections, optimisation, time-dependent runs...) do not carry over
    // to this one: its first calculation starts as a plain one.
    ClearCalcModes(gCalcRunState);
    AddToSystemRecentDocs(NetFilePath(kMainFile));
    TraceMsg(1, "%s\n*** Speicherbelegung NACH Netz\xF6" "ffnen:\n", kStars);
    char status[256] = "";
    TraceMsg(1, "*** %s\n", GetMemoryStatusStr(status));
    LogMemoryAccounting();
    TraceMsg(1, "%s\n", kStars);
}

// Every table's field count checked against its structure.
void CNetzManager::CheckFldCounts()
{
    for (uint16_t i = 1; i <= mMaxObj; ++i)
        if (IsTableOpen(i))
            mObjects[i]->mDB->CheckFldCount();
}

int CNetzManager::ReopenMngrTable(uint16_t Typ)
{
    CKyxObjArr* mngr = Obj(Typ);
    if (!mngr || !mngr->HasDB() || !mngr->mDB)
        return -1;
    if (mngr->mDB->HasFile())
        mngr->CloseDB();
    const std::filesystem::path path = NetFilePath(Typ);
    return path.empty() || mngr->OpenDBFile(path.c_str(), mReadOnly) != 0 ? -1 : 0;
}

// The picture files are checked (a missing one is reported), then the
// shown pictures are loaded.
void CNetzManager::ReadPictures()
{
    auto* pics = dynamic_cast<CPicArr*>(Obj(PICMNGR));
    if (!pics || !pics->mAlloced || pics->Count() == 0)
        return;
    (void)pics->CheckPictureFiles(); // a missing file is reported and stays unloaded
    pics->LoadPictures();
}

// Every open child window shows the new network; the graphic window is
// drawn anew.
void CNetzManager::RefreshWinsAfterOpen()
{
    for (int type = MESSWIN; type <= GRAFSUBWIN; ++type)
        gSubWinMgr.UpdateSubs(type);
    InvalidateGrafWin();
}

int CNetzManager::IsTableOpen(uint16_t Typ)
{
    CKyxObjArr* mngr = Obj(Typ);
    return mngr && mngr->HasDB() && mngr->mDB && mngr->mDB->HasFile() ? 1 : 0;
}

// The record count of a large network in the status line.
void CNetzManager::ShowRecordCount()
{
    const int32_t total = TotalRecCount(1);
    if (total <= kCountShownFrom)
        return;
    char count[32];
    FormatIntGrouped(total, count, sizeof count);
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(kTxtRecordCount), mNetName);
    StatusBarText(0, "%s: %s%s", text, count, mReadOnly ? GetStr1(kTxtNetReadOnly) : "");
}

// Flows count as zero below the pipe table's last decimal of FLUSS.
void CNetzManager::SetFlowTolerance()
{
    mFlowTolerance = 0.001;
    if (!IsTableOpen(LEIMNGR))
        return;
    CKyxDbObj* table = Obj(LEIMNGR)->mDB;
    const int16_t fld = table->FldNo("FLUSS");
    if (fld > 0)
        mFlowTolerance = 0.9 * std::pow(10.0, -table->FldDec(fld));
}

// The read-log line of a load-test run (command-line option
// B=LOAD_TEST).
void CNetzManager::WriteLoadTestLine()
{
    const CmdOption* batch = CmdOpt("B");
    if (!batch || !batch->Given || strcasecmp(batch->Text, "LOAD_TEST") != 0)
        return;
    std::FILE* log = OpenReadLog();
    if (!log)
        return;
    if (mLoadTestRun == 0)
        std::fputc('\n', log);
    char count[32];
    FormatIntGrouped(TotalRecCount(1), count, sizeof count);
    const CmdOption* threads = CmdOpt("ThreadCount");
    const CmdOption* ex = CmdOpt("ThreadExOptions");
    WriteStampedLine(log, "%7.3lf Secs READ; %s; /ThreadCount=%d; Optns=%s; #%d; %s Elements", mDBReadMs / 1000.0,
                     os::ProcessorDescription().c_str(), threads ? threads->IntVal : 0, ex ? ex->Text : "",
                     mLoadTestRun + 1, count);
    const CmdOption* affinity = CmdOpt("ProcessAffinity");
    if (affinity && affinity->Given && affinity->Text[0]) {
        std::fputs("; cores=", log);
        for (int bit = 0; bit < 16; ++bit)
            std::fputc((affinity->IntVal >> bit) & 1 ? '1' : '0', log);
    }
    std::fputc('\n', log);
    std::fclose(log);
    ++mLoadTestRun;
}

