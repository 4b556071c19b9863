#include "tests/watch/WatchFixture.h"

#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/Question.h"

#include <cstring>

namespace watchtest {

namespace {

FakeWorld sWorld;

std::string Joined(const char* Name, const std::filesystem::path& Dir)
{
    return (Dir / Name).string();
}

WatchServices Fakes()
{
    WatchServices s;
    s.IsOnlineMode = [] { return sWorld.online; };
    s.NetIsOpen = [] { return sWorld.netOpen; };
    s.NetDir = [] { return sWorld.netDir; };
    s.NetName = [] { return sWorld.netName; };
    s.NetMedium = [] { return 'W'; };
    s.FlushNet = [] { return 0; };
    s.ReadGenPar = [] { return 0; };
    s.ResetNetViews = [] {
        ++sWorld.resets;
        return 0;
    };
    s.OpenNet = [](const char* Name, const std::filesystem::path& Dir) {
        sWorld.opened.push_back(Joined(Name, Dir));
        return 0;
    };
    s.CheckNetFiles = [](const char*, const std::filesystem::path&) { return sWorld.checkNetAnswer; };
    s.MoveNetToOld = [](const char* Name, const std::filesystem::path& Dir) {
        sWorld.moves.push_back(Joined(Name, Dir));
        return 0;
    };
    s.CopyNetwork = [](const char* Src, const std::filesystem::path& SrcDir, const char* Dst,
                       const std::filesystem::path& DstDir) {
        sWorld.copies.push_back(Joined(Src, SrcDir) + " -> " + Joined(Dst, DstDir));
        if (std::string(Dst) == sWorld.netName && DstDir == sWorld.netDir && sWorld.onCopyToOpen)
            sWorld.onCopyToOpen();
        return sWorld.failCopyTo && std::string(Dst) == sWorld.netName && DstDir == sWorld.netDir &&
                       std::string(Src) != "Z-OLD-"
                   ? -1
                   : 0;
    };
    s.WriteNetLogEvent = [](const char* Name, const std::filesystem::path&, int Action, const char* Text) {
        sWorld.logEvents.push_back(std::string(Name) + ":" + std::to_string(Action) + ":" + Text);
        return 0;
    };
    s.ReadArchPath = [](std::string& Path) {
        Path = sWorld.archPath;
        return sWorld.archTableRecords > 0 ? 0 : -1;
    };
    s.WriteArchPath = [](const std::string& Path) {
        sWorld.archPath = Path;
        return sWorld.archTableRecords > 0 ? 0 : -1;
    };
    s.RunImex = [](int Def, int Import, int Keep, int, const std::filesystem::path&, const char*,
                   const std::filesystem::path& FileDir, const char* FileName) {
        sWorld.imex.push_back({Def, Import, Keep, FileDir.string(), FileName, gImExFromWatchFolder});
        auto& answers = Import ? sWorld.importAnswers : sWorld.exportAnswers;
        if (answers.empty())
            return 0;
        const int a = answers.front();
        answers.pop_front();
        return a;
    };
    s.FindImexDef = [](const char* Name) {
        return std::strcmp(Name, "IMP") == 0 ? 0 : std::strcmp(Name, "EXP") == 0 ? 1 : -1;
    };
    s.ImexDefKind = [](int) { return 1; };
    s.FindBatchJob = [](const char* Name) { return std::strcmp(Name, "EVENTS") == 0 ? 0 : -1; };
    s.SelectCalcKind = [](int Kind) {
        sWorld.calcKinds.push_back(Kind);
        return 0;
    };
    s.DoCalc = [] {
        ++sWorld.calcs;
        sWorld.calcLogSteps.push_back("calc");
        sWorld.calcLogSpared = 0;
        return 0;
    };
    s.CalcFailed = [] { return sWorld.calcFailed; };
    s.PrepareResultArchive = [](int) {
        ++sWorld.archivePrepared;
        return 0;
    };
    s.WriteResultArchive = [](const std::filesystem::path& Dir, const char* Name) {
        sWorld.archives.push_back(Joined(Name, Dir));
        return sWorld.archiveAnswer;
    };
    s.ReadVOSKResults = [](const std::filesystem::path&, const char*) { return 0; };
    s.ArchiveReadBusy = [] { return 0; };
    s.AddCalcLogEntry = [](const char* Text) {
        sWorld.calcLog.push_back(Text);
        sWorld.calcLogSteps.push_back("entry");
        return 0;
    };
    s.PrepareCalcLog = [] {
        sWorld.calcLogSteps.push_back("prepare");
        sWorld.calcLogSpared = 0;
    };
    s.CalcLogSpared = [] { return sWorld.calcLogSpared; };
    s.SpareCalcLog = [] {
        sWorld.calcLogSteps.push_back("spare");
        sWorld.calcLogSpared = 1;
    };
    s.PurgeCalcLog = [] { ++sWorld.calcLogPurges; };
    s.PurgeEvents = [] {
        ++sWorld.eventPurges;
        return 0;
    };
    s.IsNewDay = [] { return sWorld.newDay; };
    s.TableFileName = [](int Typ, const char* Name, const std::filesystem::path& Dir) {
        if (Typ == 12 && !sWorld.genParTable.empty())
            return sWorld.genParTable;
        return Dir / (std::to_string(Typ) + Name + ".DBF");
    };
    s.OpenNetStamp = [] { return sWorld.netStamp; };
    s.IsModalDlgOpen = [] { return sWorld.modalOpen; };
    s.StatusBarText = [](int, const char* Text) { sWorld.statusBar.push_back(Text); };
    s.Now = [] { return sWorld.now; };
    s.SleepMs = [](int) { ++sWorld.sleeps; };
    return s;
}

} // namespace

FakeWorld& World()
{
    return sWorld;
}

void WatchTest::SetUp()
{
    BaseFixture::SetUp();
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    gBatchMode = 0;
    gTraceLevel = 1;
    OpenTraceFile();
    sWorld = FakeWorld{};
    sWorld.netDir = mScratch.path() / "net";
    sWorld.netStamp = "as opened in " + mScratch.path().string(); // no earlier test's export
    for (const auto& d : {WatchDir(), OutDir(), BaseDir(), sWorld.netDir})
        std::filesystem::create_directories(d);
    gOptnWatch = OptnWatch{};
    std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "%s", BaseDir().c_str());
    gWatchState = WatchState{};
    gOptn.DelBerLogDbf = 1;
    gOptn.DelEventsAfterDays = 0;
    gZLXWatchFolder = &mList;
    mSaved = SetWatchServices(Fakes());
    kit::TakeQuestionLog();
}

void WatchTest::TearDown()
{
    if (gWatchState.WatchFoldersRunning)
        mList.Stop();
    gZLXWatchFolder = nullptr;
    gOptnWatch = OptnWatch{};
    SetWatchServices(mSaved);
    gWatchState = WatchState{};
    gOptn.DelBerLogDbf = 1;
    gOptn.DelEventsAfterDays = 0;
    xvt_app_destroy();
    BaseFixture::TearDown();
}

WatchFolder& WatchTest::AddEntry(const char* Name, int JobKind)
{
    const int no = mList.Count();
    EXPECT_EQ(mList.SetupEntry(no, Name, 0), 0);
    WatchFolder& f = *mList.Folder(no);
    std::memset(&f, 0, sizeof f);
    std::snprintf(f.Name, sizeof f.Name, "%s", Name);
    f.Active = 1;
    f.JobKind = int16_t(JobKind);
    std::snprintf(f.Dir, sizeof f.Dir, "%s", WatchDir().c_str());
    std::snprintf(f.OutDir, sizeof f.OutDir, "%s", OutDir().c_str());
    std::snprintf(f.ImportDefName, sizeof f.ImportDefName, "IMP");
    std::snprintf(f.ExportDefName, sizeof f.ExportDefName, "EXP");
    return f;
}

std::filesystem::path WatchTest::Arrive(const std::string& Name, const std::string& Bytes)
{
    const std::filesystem::path p = WatchDir() / Name;
    mScratch.write("in/" + Name, Bytes);
    WatchFileIsComplete(p.c_str());
    return p;
}

void WatchTest::SettleWatchDir()
{
    (void)AllFilesInDirReady(WatchDir());
    sWorld.now += 2;
}

std::string WatchTest::Shown()
{
    const std::string trace = TraceText();
    const std::string fresh = trace.size() > mShownAt ? trace.substr(mShownAt) : std::string();
    mShownAt = trace.size();
    return fresh;
}

} // namespace watchtest
