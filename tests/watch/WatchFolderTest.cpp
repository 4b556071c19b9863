// The watch-folder record and list, the auto-start and the processing tick.
#include "tests/watch/WatchFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <cstring>

namespace watchtest {
namespace {

TEST(WatchFolderRecord, StoredLayoutAndVersionedRoundTrip)
{
    gResourceLib = &zlxtest::GermanBundle(); // the list's title
    WatchFolder f{};
    std::memset(&f, 0, sizeof f);
    std::snprintf(f.Name, sizeof f.Name, "%s", std::string(63, 'N').c_str());
    std::snprintf(f.Dir, sizeof f.Dir, "/data/in \xe4\xf6\xfc\xdf ");
    std::snprintf(f.Pattern, sizeof f.Pattern, "*.csv");
    f.Active = 1;
    f.CalcKind = -1;
    f.JobKind = 32767;
    f.OnlineFolder = -32768;
    unsigned char bytes[WATCHFOLDER_SIZE];
    std::memset(bytes, 0xcc, sizeof bytes);
    StoreWatchFolder(f, bytes);
    EXPECT_EQ(std::memcmp(bytes + 66, f.Dir, std::strlen(f.Dir) + 1), 0);
    EXPECT_EQ(std::memcmp(bytes + 1092, "*.csv", 6), 0);
    EXPECT_EQ(bytes[1220], 0xff); // CalcKind -1, little-endian
    EXPECT_EQ(bytes[1221], 0xff);
    EXPECT_EQ(bytes[1614], 0xff); // JobKind 32767
    EXPECT_EQ(bytes[1615], 0x7f);
    EXPECT_EQ(bytes[1626], 0x00); // OnlineFolder -32768
    EXPECT_EQ(bytes[1627], 0x80);
    EXPECT_EQ(bytes[64 + 2 + 512 - 1], 0); // Dir padded with NUL, not left as it was

    zlxtest::ScratchDir dir;
    const auto path = dir / "list.bin";
    CZLXWatchFolder out;
    ASSERT_EQ(out.AppendData(&f, 1), 0);
    WatchFolder second = f;
    std::snprintf(second.Name, sizeof second.Name, "zweiter");
    ASSERT_EQ(out.AppendData(&second, 1), 0);
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(out.ReadWrite(1, file, VersionStrToInt(WATCHFOLDER_VERSION)), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    CZLXWatchFolder in;
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    ASSERT_EQ(in.ReadWrite(0, file, VersionStrToInt(WATCHFOLDER_VERSION)), 0);
    ASSERT_EQ(in.Count(), 2);
    EXPECT_EQ(std::memcmp(in.Folder(0), &f, sizeof f), 0);
    EXPECT_STREQ(in.Folder(1)->Name, "zweiter");
    EXPECT_STREQ(in.Name(1), "zweiter");
}

TEST_F(WatchTest, ListTextAndActiveFollowTheOnlineFlag)
{
    const struct {
        int active, online, onlineMode;
        const char* line;
        int isActive;
    } cases[] = {
        {1, 0, 0, "A", 1},        {1, 1, 0, "A (V)", 0},   {0, 0, 0, "(A)", 0},
        {0, 1, 0, "(A (V))", 0},  {1, 1, 1, "A (V)", 1},   {1, 0, 1, "A", 0},
    };
    WatchFolder& f = AddEntry("A", WATCHJOB_IMPORT);
    for (const auto& c : cases) {
        f.Active = int16_t(c.active);
        f.OnlineFolder = int16_t(c.online);
        World().online = c.onlineMode;
        char line[256];
        EXPECT_STREQ(mList.ListText(line, 0), c.line);
        EXPECT_EQ(mList.IsActive(0), c.isActive) << c.line << " online mode " << c.onlineMode;
    }
}

TEST_F(WatchTest, NewEntryStartsActiveWithCalculationAndExport)
{
    ASSERT_EQ(mList.SetupEntry(0, "Neu", 0), 0);
    const WatchFolder* f = mList.Folder(0);
    EXPECT_STREQ(f->Name, "Neu");
    EXPECT_EQ(f->Active + f->Calculate + f->Export, 3);
    EXPECT_EQ(f->JobKind + f->UsePattern + f->Dir[0], 0);
    // Nobody answers the edit dialog headless: the new entry is dropped.
    EXPECT_EQ(mList.NewEntryEdit(0), -1);
    EXPECT_EQ(mList.Count(), 0);
}

TEST_F(WatchTest, AutoStartCountsDownRestartsOnAModalDialogAndStarts)
{
    gOptnWatch.WatchFldrDoAutoStart = 1;
    gOptnWatch.WatchFldrAutoStartSecs = 300;
    StartWatchFolderTimer();
    EXPECT_NE(gWatchState.WatchTimer, -1);
    World().now += 100;
    EXPECT_EQ(mList.ProcessFiles(), 0);
    EXPECT_EQ(World().statusBar.back(), Cp("Automatischer Start der überwachten Ordner in 200 Sekunden"));

    World().modalOpen = 1;
    World().now += 250;
    mList.ProcessFiles();
    World().modalOpen = 0;
    World().now += 300;
    mList.ProcessFiles();
    EXPECT_EQ(World().statusBar.back(), Cp("Automatischer Start der überwachten Ordner in 0 Sekunden"));
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);

    // The first tick past the idle time starts; with no active entry the
    // start is refused with its message and processing stays stopped.
    World().now += 1;
    Shown();
    mList.ProcessFiles();
    EXPECT_TRUE(Has(Shown(), "Kein überwachter Ordner ist aktiv.")) << Shown();
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
}

// The watch timer fires while the edit dialog of an entry waits for its
// user (a GUI runs the dialog in a nested loop in which timers fire): the
// kit reports the modal dialog, so the countdown starts again and no
// processing begins under the dialog.
TEST_F(WatchTest, AModalDialogRestartsTheCountdownAndStartsNothing)
{
    WatchServices s = Watch();
    s.IsModalDlgOpen = nullptr; // the kit answers
    SetWatchServices(s);
    AddEntry("imp", WATCHJOB_IMPORT).Export = 0;
    gOptnWatch.WatchFldrDoAutoStart = 1;
    gOptnWatch.WatchFldrAutoStartSecs = 300;
    StartWatchFolderTimer();
    ASSERT_NE(gWatchState.WatchTimer, -1);
    static struct {
        int64_t idle;
        int running;
        WINDOW dlg;
    } inside;
    inside = {0, -1, NULL_WIN};
    kit::PostToGuiThread([] {
        World().now += 400;
        WatchFolderTimerTick(gWatchState.WatchTimer);
        inside = {WatchIdleSince(), gWatchState.WatchFoldersRunning, kit::ShownModalDialog()};
        EVENT cancel{};
        cancel.type = E_CONTROL;
        cancel.v.ctl.id = 2;
        xvt_win_dispatch_event(inside.dlg, &cancel);
    });
    EXPECT_EQ(mList.EditEntry(0), 0);
    EXPECT_NE(inside.dlg, NULL_WIN);
    EXPECT_EQ(inside.running, 0);
    EXPECT_EQ(inside.idle, World().now);
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
    EXPECT_EQ(WatchStatusWin(), nullptr);
    // The countdown runs on from the tick under the dialog.
    World().now += 100;
    mList.ProcessFiles();
    EXPECT_EQ(World().statusBar.back(), Cp("Automatischer Start der überwachten Ordner in 200 Sekunden"));
}

TEST_F(WatchTest, EntriesOfTheOtherModeAreNeitherCheckedNorRun)
{
    WatchFolder& online = AddEntry("online", WATCHJOB_IMPORT);
    online.OnlineFolder = 1;
    std::snprintf(online.Dir, sizeof online.Dir, "/no/such/dir");
    EXPECT_EQ(mList.Start(), -1);
    EXPECT_TRUE(Has(Shown(), "Kein überwachter Ordner ist aktiv."));

    WatchFolder& normal = AddEntry("normal", WATCHJOB_IMPORT);
    normal.Calculate = normal.Export = 0;
    Arrive("a.txt");
    ASSERT_EQ(mList.Start(), 0);
    mList.ProcessFiles();
    ASSERT_EQ(World().imex.size(), 1u);
    EXPECT_EQ(World().imex[0].fileName, "a.txt");
}

TEST_F(WatchTest, StartChecksDirectoriesAndDefinitions)
{
    const struct {
        const char* what;
        void (*spoil)(WatchFolder&);
        const char* message;
    } cases[] = {
        {"dir", [](WatchFolder& f) { std::snprintf(f.Dir, sizeof f.Dir, "/no/such/dir"); },
         "Das Verzeichnis \"/no/such/dir\" des überwachten Ordners \"E\" ist ungültig."},
        {"out dir", [](WatchFolder& f) { f.Export = 1; std::snprintf(f.OutDir, sizeof f.OutDir, "/no/out"); },
         "Das Verzeichnis \"/no/out\" des überwachten Ordners \"E\" ist ungültig."},
        {"import def", [](WatchFolder& f) { std::snprintf(f.ImportDefName, sizeof f.ImportDefName, "X"); },
         "Die Import/Export-Definition \"X\" des überwachten Ordners \"E\" ist nicht vorhanden."},
        {"export def", [](WatchFolder& f) { f.Export = 1; std::snprintf(f.ExportDefName, sizeof f.ExportDefName, "Y"); },
         "Die Import/Export-Definition \"Y\" des überwachten Ordners \"E\" ist nicht vorhanden."},
    };
    for (const auto& c : cases) {
        mList.DeleteAll();
        WatchFolder& f = AddEntry("E", WATCHJOB_IMPORT);
        c.spoil(f);
        Shown();
        EXPECT_EQ(mList.Start(), -1) << c.what;
        EXPECT_TRUE(Has(Shown(), c.message)) << c.what;
        EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
    }
    mList.DeleteAll();
    AddEntry("E", WATCHJOB_IMPORT);
    World().netOpen = 0;
    EXPECT_EQ(mList.Start(), -1);
    EXPECT_TRUE(Has(Shown(), "Es ist kein Netz geöffnet."));
}

TEST_F(WatchTest, ImportKindTakesEveryFileNetworkKindOnePerTick)
{
    WatchFolder& imp = AddEntry("imp", WATCHJOB_IMPORT);
    imp.Calculate = imp.Export = 0;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        Arrive(name);
    ASSERT_EQ(mList.Start(), 0);
    EXPECT_EQ(mList.ProcessFiles(), 0);
    EXPECT_EQ(World().imex.size(), 3u);
    EXPECT_EQ(mList.mProcessedCount, 3);
    EXPECT_TRUE(std::filesystem::is_empty(WatchDir()));

    mList.Stop();
    mList.DeleteAll();
    AddEntry("net", WATCHJOB_NETWORK);
    Arrive("N1.ZLX");
    Arrive("N2.ZLX");
    SettleWatchDir();
    ASSERT_EQ(mList.Start(), 0);
    World().moves.clear();
    EXPECT_EQ(mList.ProcessFiles(), 0);
    EXPECT_EQ(mList.mProcessedCount, 1);
    // The open network and the one arrived network were moved aside.
    ASSERT_EQ(World().moves.size(), 2u);
    EXPECT_EQ(World().moves[1], (WatchDir() / "N1").string());
}

TEST_F(WatchTest, AFileStillBeingWrittenIsSkippedAndTakenLater)
{
    WatchFolder& imp = AddEntry("imp", WATCHJOB_IMPORT);
    imp.Calculate = imp.Export = 0;
    ASSERT_EQ(mList.Start(), 0);
    mScratch.write("in/late.txt", "part");
    mList.ProcessFiles();
    EXPECT_TRUE(World().imex.empty());
    mScratch.write("in/late.txt", "part and more");
    mList.ProcessFiles();
    EXPECT_TRUE(World().imex.empty());
    EXPECT_TRUE(Has(TraceText(), "CZLXWatchFolder::ProcessFiles: Kein Schreibzugriff auf gefundene Datei \"" +
                                     (WatchDir() / "late.txt").string() + "\""));
    mList.ProcessFiles();
    EXPECT_EQ(World().imex.size(), 1u);
}

TEST_F(WatchTest, ImportNotReadyIsRetriedAtALaterTick)
{
    WatchFolder& imp = AddEntry("imp", WATCHJOB_IMPORT);
    imp.Calculate = imp.Export = 0;
    imp.WriteCalcLog = 1;
    const auto file = Arrive("a.txt");
    ASSERT_EQ(mList.Start(), 0);
    World().importAnswers = {13};
    EXPECT_EQ(mList.ProcessFiles(), 1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(mList.mProcessedCount, 0);
    EXPECT_TRUE(World().calcLog.empty());
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 1);
    EXPECT_EQ(mList.ProcessFiles(), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(mList.mProcessedCount, 1);
    ASSERT_EQ(World().calcLog.size(), 1u);
    EXPECT_EQ(World().calcLog[0], Cp("Datei \"a.txt\" (Ordner \"imp\"): 0 Datensätze importiert - fertig."));
}

// The calculation log around the entries of processed files: the first
// entry of the processing empties the log unless its clearing is to be
// spared, and every entry spares the next clearing, so that the
// calculation of the next file keeps it.
TEST_F(WatchTest, CalcLogIsPreparedBeforeTheFirstEntryAndSparedAfterEach)
{
    struct Case {
        int calculate;
        int sparedBefore;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {1, 0, {"calc", "prepare", "entry", "spare", "calc", "entry", "spare"}},
        {0, 0, {"prepare", "entry", "spare", "entry", "spare"}},
        {0, 1, {"entry", "spare", "entry", "spare"}},
    };
    for (const Case& c : cases) {
        WatchFolder& imp = AddEntry("imp", WATCHJOB_IMPORT);
        imp.Calculate = int16_t(c.calculate);
        imp.Export = 0;
        imp.WriteCalcLog = 1;
        Arrive("a.txt");
        Arrive("b.txt");
        ASSERT_EQ(mList.Start(), 0);
        World().calcLogSteps.clear();
        World().calcLogSpared = c.sparedBefore;
        EXPECT_EQ(mList.ProcessFiles(), 0);
        EXPECT_EQ(World().calcLogSteps, c.steps) << c.calculate << c.sparedBefore;
        EXPECT_EQ(World().calcLogSpared, 1) << "the last entry spares the next clearing";
        EXPECT_EQ(gWatchState.WatchCalcLogStarted, 1);
        mList.Stop();
        mList.DeleteEntry(0);
        gWatchState.WatchCalcLogStarted = 0;
    }
}

// The purges of old records: the calculation log kept for a day at every
// change of the hour, the one kept for a week and the old events on a new
// day; other deletion options purge nothing.
TEST_F(WatchTest, OldRecordsArePurgedHourlyAndDaily)
{
    struct Case {
        int delBerLog;
        int eventDays;
        int newDay;
        int calcLogPurges;
        int eventPurges;
    };
    const Case cases[] = {
        {4, 0, 0, 1, 0}, {3, 0, 0, 0, 0}, {3, 0, 1, 1, 0}, {1, 0, 1, 0, 0},
        {1, 2, 1, 0, 1}, {1, 2, 0, 0, 0}, {4, 7, 1, 1, 1},
    };
    AddEntry("imp", WATCHJOB_IMPORT).Export = 0;
    ASSERT_EQ(mList.Start(), 0);
    for (const Case& c : cases) {
        gOptn.DelBerLogDbf = c.delBerLog;
        gOptn.DelEventsAfterDays = c.eventDays;
        World().newDay = c.newDay;
        World().calcLogPurges = World().eventPurges = 0;
        gWatchState.WatchHourStamp = 0;
        World().now = 1000000 + 7200; // two hours on from any hour of the stamp's day
        EXPECT_EQ(mList.ProcessFiles(), 0);
        EXPECT_EQ(World().calcLogPurges, c.calcLogPurges) << c.delBerLog << " " << c.eventDays << " " << c.newDay;
        EXPECT_EQ(World().eventPurges, c.eventPurges) << c.delBerLog << " " << c.eventDays << " " << c.newDay;
    }

    // Kept for a day: once per hour of the local time.
    gOptn.DelBerLogDbf = 4;
    gOptn.DelEventsAfterDays = 0;
    World().newDay = 0;
    World().calcLogPurges = 0;
    gWatchState.WatchHourStamp = 0;
    World().now = 1000000;
    mList.ProcessFiles();
    EXPECT_EQ(World().calcLogPurges, 1);
    EXPECT_EQ(gWatchState.WatchHourStamp, 1000000);
    World().now += 60;
    mList.ProcessFiles();
    EXPECT_EQ(World().calcLogPurges, 1) << "the same hour";
    World().now += 3600;
    mList.ProcessFiles();
    EXPECT_EQ(World().calcLogPurges, 2) << "the next hour";
}

TEST_F(WatchTest, AFailedJobStopsProcessingAndKeepsTheFile)
{
    WatchFolder& imp = AddEntry("imp", WATCHJOB_IMPORT);
    imp.Calculate = imp.Export = 0;
    const auto file = Arrive("a.txt");
    ASSERT_EQ(mList.Start(), 0);
    World().importAnswers = {5};
    Shown();
    EXPECT_EQ(mList.ProcessFiles(), -1);
    const std::string shown = Shown();
    EXPECT_TRUE(Has(shown, "aus ihrer Vorlage erstellen (5)")) << shown;
    EXPECT_TRUE(Has(shown, "Watchfolder Processing Failed (Job 0, result -1, batchState 0)")) << shown;
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
    EXPECT_EQ(WatchStatusWin(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(WatchTest, IdleDotsCycleAndRestartAfterAChange)
{
    AddEntry("imp", WATCHJOB_IMPORT).Export = 0;
    ASSERT_EQ(mList.Start(), 0);
    std::vector<std::string> lines;
    for (int i = 0; i < 10; ++i) {
        mList.ProcessFiles();
        lines.push_back(WatchStatusWin()->Text());
    }
    EXPECT_EQ(lines[0], "0 Dateien bearbeitet .");
    EXPECT_EQ(lines[7], "0 Dateien bearbeitet ........");
    EXPECT_EQ(lines[8], "0 Dateien bearbeitet ");
    EXPECT_EQ(lines[9], "0 Dateien bearbeitet .");
    Arrive("a.txt");
    mList.ProcessFiles();
    EXPECT_EQ(WatchStatusWin()->Text(), "1 Dateien bearbeitet .");
}

// Outside online mode the start shows the status window; Esc there stops
// the processing at the next tick.
TEST_F(WatchTest, TheStartShowsTheStatusWindowWhoseEscapeStops)
{
    AddEntry("imp", WATCHJOB_IMPORT);
    ASSERT_EQ(mList.Start(), 0);
    ASSERT_NE(WatchStatusWin(), nullptr);
    const WINDOW shown = WatchStatusWin()->mDlgWin;
    ASSERT_NE(shown, NULL_WIN) << "the status window is open";
    ASSERT_NE(xvt_scr_get_focus_vobj(), NULL_WIN) << "the status window has the keyboard";
    kit::InjectChar(xvt_scr_get_focus_vobj(), K_ESC);
    EXPECT_EQ(mList.ProcessFiles(), -1);
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
    EXPECT_FALSE(xvt_vobj_is_valid(shown)) << "the stop closes it";
}

TEST_F(WatchTest, CancelInTheStatusWindowStops)
{
    AddEntry("imp", WATCHJOB_IMPORT);
    ASSERT_EQ(mList.Start(), 0);
    WatchStatusWin()->PressCancel();
    EXPECT_EQ(mList.ProcessFiles(), -1);
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
}

} // namespace
} // namespace watchtest

namespace watchtest {
namespace {

TEST_F(WatchTest, AnUndeletableImportInOnlineModeIsNotImportedAgain)
{
    World().online = 1;
    std::snprintf(gOptnWatch.SEViewerExportEvtName, sizeof gOptnWatch.SEViewerExportEvtName, "EVENTS");
    const std::string net = (World().netDir / "NETZ").string();
    std::snprintf(gOptnWatch.SEViewerNetworkPath, sizeof gOptnWatch.SEViewerNetworkPath, "%s", net.c_str());
    std::snprintf(gOptnWatch.SEOfflineNetworkPath, sizeof gOptnWatch.SEOfflineNetworkPath, "%s", net.c_str());
    WatchFolder& f = AddEntry("online", WATCHJOB_IMPORT);
    f.OnlineFolder = 1;
    f.Calculate = f.Export = 0;
    WatchServices s = Watch();
    s.RemoveFile = [](const char*) { return -1; };
    SetWatchServices(s);
    Arrive("a.txt");
    ASSERT_EQ(mList.Start(), 0);
    EXPECT_EQ(mList.ProcessFiles(), 0);
    EXPECT_EQ(World().imex.size(), 1u);
    EXPECT_TRUE(Has(TraceText(), "\n***\nDie Datei \"" + (WatchDir() / "a.txt").string() +
                                     "\" kann nicht gelöscht werden.\n***\n"));
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 1);
    mList.ProcessFiles();
    mList.ProcessFiles();
    EXPECT_EQ(World().imex.size(), 1u); // the same file is not imported twice
    // A new file under the same name is.
    Arrive("a.txt", "new content");
    mList.ProcessFiles();
    EXPECT_EQ(World().imex.size(), 2u);
}

TEST_F(WatchTest, AnUndeletableImportOutsideOnlineModeStops)
{
    WatchFolder& f = AddEntry("imp", WATCHJOB_IMPORT);
    f.Calculate = f.Export = 0;
    WatchServices s = Watch();
    s.RemoveFile = [](const char*) { return -1; };
    SetWatchServices(s);
    Arrive("a.txt");
    ASSERT_EQ(mList.Start(), 0);
    Shown();
    mList.ProcessFiles();
    EXPECT_TRUE(Has(Shown(), "kann nicht gelöscht werden."));
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
}

size_t Count(const std::string& Text, const std::string& Utf8Part)
{
    const std::string part = Cp(Utf8Part);
    size_t n = 0;
    for (size_t at = Text.find(part); at != std::string::npos; at = Text.find(part, at + 1))
        ++n;
    return n;
}

// A broken network listed before a good one: the good one is taken, the
// broken one is traced once and passed over while it stays as it is, and
// no tick waits for the directory to settle.
TEST_F(WatchTest, ABrokenNetworkIsPassedOverAndTheNextOneTaken)
{
    AddEntry("net", WATCHJOB_NETWORK);
    WatchServices s = Watch();
    s.CheckNetFiles = [](const char* Name, const std::filesystem::path&) {
        return std::string(Name) == "BROKEN" ? -1 : 0;
    };
    // Moved aside, an arrived network stays in the watch folder as Z-OLD-.
    s.MoveNetToOld = [](const char* Name, const std::filesystem::path& Dir) {
        World().moves.push_back((Dir / Name).string());
        std::error_code ec;
        std::filesystem::rename(Dir / (std::string(Name) + ".ZLX"), Dir / "Z-OLD-.ZLX", ec);
        return 0;
    };
    SetWatchServices(s);
    const auto broken = Arrive("BROKEN.ZLX", "broken");
    Arrive("ZGOOD.ZLX", "good");
    ASSERT_EQ(mList.Start(), 0);
    const std::string rejected = "\"" + broken.string() + "\" cannot be processed";
    // The first tick sees the folder, the second finds it settled: the
    // broken network is refused and the good one after it taken at once.
    for (int tick = 0; tick < 2; ++tick, World().now += 2)
        mList.ProcessFiles();
    const std::vector<std::string> moves = {(World().netDir / "NETZ").string(), (WatchDir() / "ZGOOD").string()};
    EXPECT_EQ(World().moves, moves);
    mList.ProcessFiles();
    World().now += 2;
    EXPECT_EQ(World().moves, moves);
    EXPECT_EQ(World().opened.size(), 1u);
    EXPECT_EQ(mList.mProcessedCount, 1);
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 1);
    EXPECT_EQ(Count(TraceText(), rejected), 1u);
    EXPECT_TRUE(std::filesystem::exists(broken));
    EXPECT_TRUE(std::filesystem::exists(WatchDir() / "Z-OLD-.ZLX"));
    EXPECT_EQ(World().sleeps, 0);

    // Sent again, it is looked at again once the folder has settled.
    Arrive("BROKEN.ZLX", "broken, sent again");
    for (int tick = 0; tick < 2; ++tick, World().now += 2)
        mList.ProcessFiles();
    EXPECT_EQ(Count(TraceText(), rejected), 2u);
    EXPECT_EQ(World().moves, moves);
}

// An import that fails every time, with the auto-start on: the failure
// stops the processing once; the auto-start does not start it again on the
// same unchanged file, and a later start with the network unchanged makes
// no second copy of it in the archive.
TEST_F(WatchTest, AFailingImportIsNotRestartedForEver)
{
    WatchFolder& imp = AddEntry("imp", WATCHJOB_IMPORT);
    imp.Calculate = imp.Export = 0;
    gOptnWatch.WatchFldrDoAutoStart = 1;
    gOptnWatch.WatchFldrAutoStartSecs = 5;
    World().importAnswers = std::deque<int>(12, 5);
    const auto file = Arrive("a.txt");
    StartWatchFolderTimer();
    Shown();
    const auto Tick = [] {
        World().now += 6;
        WatchFolderTimerTick(gWatchState.WatchTimer);
    };
    for (int tick = 0; tick < 12; ++tick)
        Tick();
    const std::string shown = Shown();
    EXPECT_EQ(Count(shown, "Watchfolder Processing Failed"), 1u) << shown;
    EXPECT_EQ(Count(shown, "aus ihrer Vorlage erstellen (5)"), 1u);
    EXPECT_EQ(World().imex.size(), 1u);
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    const auto topo = BaseDir() / "ARCHIV" / "TOPO";
    const auto Archived = [topo] {
        size_t n = 0;
        for (const std::string& copy : World().copies)
            n += copy.find(" -> " + topo.string()) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(Archived(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(topo), {}), 1);

    // Sent again, the file is taken by the next auto-start; the network has
    // not changed since its copy, so none is made.
    Arrive("a.txt", "sent again");
    World().importAnswers = {};
    Tick();
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 1);
    EXPECT_EQ(Archived(), 1u);
    Tick();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(World().imex.size(), 2u);

    // A changed network is copied at its next start.
    mList.Stop();
    World().netStamp += ", imported";
    Tick();
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 1);
    EXPECT_EQ(Archived(), 2u);
}

TEST_F(WatchTest, UserActivityRestartsTheCountdown)
{
    gOptnWatch.WatchFldrDoAutoStart = 1;
    InstallWatchActivityWatcher();
    StartWatchFolderTimer();
    World().now += 120;
    const RCT rct{0, 0, 50, 50};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "w", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(win, NULL_WIN);
    EXPECT_EQ(WatchIdleSince(), World().now); // the window's creation
    World().now += 50;
    kit::InjectMouse(win, E_MOUSE_MOVE, PNT{5, 5});
    xvt_app_process_pending_events();
    EXPECT_EQ(WatchIdleSince(), World().now);
    gOptnWatch.WatchFldrDoAutoStart = 0;
}

TEST_F(WatchTest, NewButtonOfTheListEditsAtOnceAndDropsAnUnconfirmedEntry)
{
    AddEntry("keep", WATCHJOB_IMPORT);
    ASSERT_EQ(mList.OpenDlog(nullptr, 1), 0);
    EVENT ev{};
    ev.type = E_CONTROL;
    ev.v.ctl.id = SADLG_NEW;
    xvt_win_dispatch_event(mList.GetWin(), &ev);
    // Nobody answers the edit dialog headless: the new entry is gone again.
    EXPECT_EQ(mList.Count(), 1);
    EXPECT_STREQ(mList.Folder(0)->Name, "keep");
    mList.CloseDlog(2, 0);
}

} // namespace
} // namespace watchtest
