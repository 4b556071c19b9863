// The jobs of a tick: import with calculation, export and archive; the
// network replacement with its table backups and its roll-back; the export
// of the open network into the archive tree and the copy to ARCHPATH; the
// waiting helpers.
#include "tests/watch/WatchFixture.h"

#include "tests/support/GdalTables.h"

#include <fstream>
#include <cctype>

namespace watchtest {
namespace {

TEST_F(WatchTest, ImportCalculatesAndExportsUnderTheChosenName)
{
    const struct {
        int useExportName;
        int calcFailed;
        const char* exported;
        std::vector<int> kinds;
    } cases[] = {
        {0, 0, "a.txt", {5, 3}},
        {1, 0, "RESULT.CSV", {5, 3}},
        {0, 1, "a.txt", {5}}, // kind 5 failed: the chosen kind does not run
    };
    for (const auto& c : cases) {
        mList.DeleteAll();
        World().imex.clear();
        World().calcKinds.clear();
        World().archives.clear();
        World().calcFailed = c.calcFailed;
        WatchFolder& f = AddEntry("imp", WATCHJOB_IMPORT);
        f.Calculate = f.Export = f.PreCalcKind5 = f.ArchiveResults = 1;
        f.CalcKind = 3;
        f.UseExportFileName = int16_t(c.useExportName);
        std::snprintf(f.ExportFileName, sizeof f.ExportFileName, "RESULT.CSV");
        const auto file = WatchDir() / "a.txt";
        mScratch.write("in/a.txt", "x");
        gBatchMode = 1;
        EXPECT_EQ(RunImportJob(0, WatchDir(), "a.txt", &f), 0);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(World().calcKinds, c.kinds);
        ASSERT_EQ(World().imex.size(), 2u);
        EXPECT_EQ(World().imex[0].import, 1);
        EXPECT_EQ(World().imex[0].keep, 1);
        EXPECT_EQ(World().imex[1].import, 0);
        EXPECT_EQ(World().imex[1].defIndex, 1);
        EXPECT_EQ(World().imex[1].fileDir, OutDir().string());
        EXPECT_EQ(World().imex[1].fileName, c.exported);
        // The job's runs are watch-folder runs; what runs after it is not.
        EXPECT_EQ(World().imex[0].fromWatchFolder, 1);
        EXPECT_EQ(gImExFromWatchFolder, 0);
        ASSERT_EQ(World().archives.size(), 1u);
        EXPECT_EQ(World().archives[0], (OutDir() / std::filesystem::path(c.exported).stem()).string());
    }
}

TEST_F(WatchTest, ImportNotReadyLeavesTheFile)
{
    WatchFolder& f = AddEntry("imp", WATCHJOB_IMPORT);
    mScratch.write("in/a.txt", "x");
    World().importAnswers = {13};
    EXPECT_EQ(RunImportJob(0, WatchDir(), "a.txt", &f), 1);
    EXPECT_TRUE(std::filesystem::exists(WatchDir() / "a.txt"));
    EXPECT_EQ(World().calcs, 0);
}

TEST_F(WatchTest, AnExportThatNeverHappenedIsAFailure)
{
    WatchFolder& f = AddEntry("imp", WATCHJOB_IMPORT);
    f.Calculate = 0;
    f.Export = 1;
    mScratch.write("in/a.txt", "x");
    World().exportAnswers = std::deque<int>(100, 13);
    ASSERT_EQ(mList.Start(), 0);
    gBatchMode = 1;
    Shown();
    EXPECT_EQ(RunImportJob(0, WatchDir(), "a.txt", &f), -1);
    EXPECT_EQ(World().imex.size(), 1u + 100u);
    EXPECT_TRUE(Has(Shown(), "Import/Export: Datei nicht bereit (13)"));
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
}

TEST_F(WatchTest, ArchiveFailureAndCloseBeforeImport)
{
    WatchFolder& f = AddEntry("imp", WATCHJOB_IMPORT);
    f.Calculate = 0;
    f.Export = f.ArchiveResults = f.CloseNetBeforeImport = 1;
    mScratch.write("in/a.txt", "x");
    World().archiveAnswer = 7;
    EXPECT_EQ(RunImportJob(0, WatchDir(), "a.txt", &f), -1);
    EXPECT_EQ(World().resets, 1);
    EXPECT_EQ(World().imex[0].keep, 0);
    EXPECT_TRUE(Has(Shown(), "Das Ergebnisarchiv wurde nicht geschrieben (Fehler 7)."));
}

// Each look at a watch directory returns at once: the directory is complete
// once its files stayed unchanged for two seconds between looks; an empty
// one never is, and after a hundred looks without a complete directory the
// user is told.
TEST_F(WatchTest, AllFilesInDirReadyLooksWithoutWaiting)
{
    const auto empty = mScratch.path() / "empty";
    std::filesystem::create_directories(empty);
    for (int i = 0; i < 99; ++i, World().now += 2)
        ASSERT_EQ(AllFilesInDirReady(empty), 0);
    EXPECT_FALSE(Has(TraceText(), "Is NOT Ready"));
    EXPECT_EQ(AllFilesInDirReady(empty), 0);
    EXPECT_EQ(World().sleeps, 0);
    EXPECT_TRUE(Has(TraceText(), "Dir \"" + empty.string() + "\" Is NOT Ready"));
    EXPECT_TRUE(Has(Shown(), "Das Verzeichnis \"" + empty.string() + "\" ist nicht vollständig"));

    mScratch.write("in/N.ZLX", "x");
    EXPECT_EQ(AllFilesInDirReady(WatchDir()), 0); // first seen now
    World().now += 1;
    EXPECT_EQ(AllFilesInDirReady(WatchDir()), 0);
    mScratch.write("in/N.DBF", "still arriving");
    World().now += 1;
    EXPECT_EQ(AllFilesInDirReady(WatchDir()), 0); // changed: seen anew
    World().now += 1;
    EXPECT_EQ(AllFilesInDirReady(WatchDir()), 0);
    World().now += 1;
    EXPECT_EQ(AllFilesInDirReady(WatchDir()), 1);
    EXPECT_EQ(World().sleeps, 0);
    EXPECT_TRUE(Has(TraceText(), "Dir \"" + WatchDir().string() + "\" Is Ready"));
}

TEST_F(WatchTest, WaitFileDoesNotExist)
{
    EXPECT_EQ(WaitFileDoesNotExist((mScratch.path() / "none").c_str()), 1);
    const auto file = mScratch.write("stays", "x");
    EXPECT_EQ(WaitFileDoesNotExist(file.c_str()), 0);
    EXPECT_EQ(World().sleeps, 100);
    EXPECT_TRUE(Has(TraceText(), "File \"" + file.string() + "\" still exists !!!"));
}

TEST_F(WatchTest, NetworkJobKeepsTheLogTablesOfTheOpenNetwork)
{
    WatchFolder& f = AddEntry("net", WATCHJOB_NETWORK);
    f.KeepLogTables = 1;
    const auto netDir = World().netDir;
    mScratch.write("net/68NETZ.DBF", "old calc log");
    mScratch.write("net/47NETZ.DBF", "old events");
    mScratch.write("in/ARRIVED.ZLX", "x");
    World().onCopyToOpen = [netDir] {
        std::ofstream(netDir / "68NETZ.DBF") << "arrived calc log";
        std::ofstream(netDir / "47NETZ.DBF") << "arrived events";
    };
    SettleWatchDir();
    EXPECT_EQ(RunNetworkJob(WatchDir(), "ARRIVED.ZLX", &f), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(netDir / "68NETZ.DBF"), "old calc log");
    EXPECT_EQ(zlxtest::ScratchDir::read(netDir / "47NETZ.DBF"), "old events");
    EXPECT_FALSE(std::filesystem::exists(netDir / "68NETZ.DBF.bak"));
    const std::vector<std::string> moves = {(netDir / "NETZ").string(), (WatchDir() / "ARRIVED").string()};
    EXPECT_EQ(World().moves, moves);
    EXPECT_EQ(World().copies.at(0), (WatchDir() / "ARRIVED").string() + " -> " + (netDir / "NETZ").string());
    EXPECT_EQ(World().opened, std::vector<std::string>{(netDir / "NETZ").string()});
    ASSERT_FALSE(World().logEvents.empty());
    EXPECT_EQ(World().logEvents[0], Cp("NETZ:3:Netz aus dem überwachten Ordner übernommen"));
}

TEST_F(WatchTest, NetworkJobRestoresTheOpenNetworkWhenTheCopyFails)
{
    WatchFolder& f = AddEntry("net", WATCHJOB_NETWORK);
    mScratch.write("in/ARRIVED.ZLX", "x");
    SettleWatchDir();
    World().failCopyTo = 1;
    EXPECT_EQ(RunNetworkJob(WatchDir(), "ARRIVED.ZLX", &f), -1);
    const auto netDir = World().netDir;
    ASSERT_EQ(World().copies.size(), 2u);
    EXPECT_EQ(World().copies[1], (netDir / "Z-OLD-").string() + " -> " + (netDir / "NETZ").string());
    EXPECT_EQ(World().opened, std::vector<std::string>{(netDir / "NETZ").string()});
}

TEST_F(WatchTest, NetworkJobOpensTheNetworkAgainWhenALaterStepFails)
{
    WatchFolder& f = AddEntry("net", WATCHJOB_NETWORK);
    mScratch.write("in/ARRIVED.ZLX", "x");
    std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "/no/base"); // no TOPOIN
    SettleWatchDir();
    EXPECT_EQ(RunNetworkJob(WatchDir(), "ARRIVED.ZLX", &f), -1);
    EXPECT_EQ(World().opened, std::vector<std::string>{(World().netDir / "NETZ").string()});
}

TEST_F(WatchTest, NetworkJobWaitsForAnIncompleteOrUnusableNetwork)
{
    WatchFolder& f = AddEntry("net", WATCHJOB_NETWORK);
    mScratch.write("in/ARRIVED.ZLX", "x");
    World().checkNetAnswer = -1;
    EXPECT_EQ(RunNetworkJob(WatchDir(), "ARRIVED.ZLX", &f), 1); // first seen now
    World().now += 2;
    Shown();
    EXPECT_EQ(RunNetworkJob(WatchDir(), "ARRIVED.ZLX", &f), 1); // complete, but no usable network
    EXPECT_TRUE(Has(Shown(), "\"" + (WatchDir() / "ARRIVED.ZLX").string() + "\" cannot be processed"));
    EXPECT_EQ(IsRejectedWatchFile((WatchDir() / "ARRIVED.ZLX").c_str()), 1);
    EXPECT_EQ(World().resets, 0);
    EXPECT_TRUE(World().moves.empty());
}

TEST_F(WatchTest, ExportOfTheOpenNetworkGoesToAStampedArchiveFolder)
{
    EXPECT_EQ(ExportNetworkToWatchFolder(), 0);
    const auto topo = BaseDir() / "ARCHIV" / "TOPO";
    ASSERT_TRUE(std::filesystem::is_directory(topo));
    std::vector<std::filesystem::path> stamps(std::filesystem::directory_iterator(topo), {});
    ASSERT_EQ(stamps.size(), 1u);
    const std::string stamp = stamps[0].filename().string();
    ASSERT_EQ(stamp.size(), 15u) << stamp;
    for (size_t i = 0; i < stamp.size(); ++i)
        EXPECT_TRUE(i == 8 ? stamp[i] == '_' : std::isdigit(static_cast<unsigned char>(stamp[i])) != 0) << stamp;
    EXPECT_EQ(World().archPath, (stamps[0] / stamp).string());
    EXPECT_EQ(World().copies.at(0), (World().netDir / "NETZ").string() + " -> " + (stamps[0] / stamp).string());
    const std::string trace = TraceText();
    EXPECT_TRUE(Has(trace, ">> Exporting current Network\n"));
    EXPECT_TRUE(Has(trace, ">> Exported current Network to \"" + (stamps[0] / stamp).string() + "\"\n"));

    World().archTableRecords = 0;
    EXPECT_EQ(ExportNetworkToWatchFolder(), -1);
}

TEST_F(WatchTest, CopyToArchPathOnlyBelowTheArchive)
{
    const std::string inside = (BaseDir() / "ARCHIV" / "TOPO" / "X" / "NET").string();
    const struct {
        std::string archPath;
        int result;
        size_t copies;
    } cases[] = {
        {"", 0, 0},
        {"   ", 0, 0},
        {inside, 0, 1},
        {(BaseDir() / "ARCHIV" / ".." / "NET").string(), -1, 0},
        {(BaseDir() / "ARCHIV" / "TOPO" / ".." / "NET").string(), -1, 0},
        {(mScratch.path() / "elsewhere" / "NET").string(), -1, 0},
        {"/etc/NET", -1, 0},
        {(BaseDir() / "ARCHIV").string(), -1, 0},
    };
    for (const auto& c : cases) {
        World().archPath = c.archPath;
        World().copies.clear();
        World().moves.clear();
        EXPECT_EQ(CopyNetToArchPath(), c.result) << c.archPath;
        EXPECT_EQ(World().copies.size(), c.copies) << c.archPath;
        if (c.result != 0) {
            EXPECT_TRUE(World().moves.empty()) << c.archPath;
        }
    }
}

TEST_F(WatchTest, TableBackupsSaveAndRestore)
{
    const auto dir = mScratch.path() / "net";
    mScratch.write("net/68N.DBF", "table");
    EXPECT_EQ(SaveTableBak(68, dir, "N"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "68N.DBF"));
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "68N.DBF.bak"), "table");
    mScratch.write("net/68N.DBF", "replaced");
    EXPECT_EQ(RestoreTableBak(68, dir, "N"), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "68N.DBF"), "table");
    EXPECT_FALSE(std::filesystem::exists(dir / "68N.DBF.bak"));
    EXPECT_EQ(RestoreTableBak(68, dir, "N"), 0); // no backup: nothing to do
    EXPECT_EQ(SaveTableBak(47, dir, "N"), 0);     // no table: nothing to save
    // A backup that cannot take the table's place: a directory there.
    std::filesystem::create_directories(dir / "47N.DBF.bak" / "x");
    mScratch.write("net/47N.DBF", "t");
    EXPECT_EQ(SaveTableBak(47, dir, "N"), -1);
}

} // namespace
} // namespace watchtest

namespace watchtest {
namespace {

// The parameter table's ARCHPATH written by the table engine, read back by
// dbfread; the other columns stay as GDAL wrote them.
TEST_F(WatchTest, ArchPathIsWrittenIntoTheParameterTable)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    World().genParTable = zlxtest::MakeDbfWithGdal(World().netDir, "netzpara", {"TITEL:C:20", "ARCHPATH:C:128", "TEMP:N:10:2"},
                                                   {{"Wasser Sued", "", "12.50"}});
    WatchServices real = Watch();
    real.ReadArchPath = nullptr;
    real.WriteArchPath = nullptr;
    SetWatchServices(real);

    ASSERT_EQ(ExportNetworkToWatchFolder(), 0) << TraceText();
    const auto topo = BaseDir() / "ARCHIV" / "TOPO";
    const std::filesystem::path stampDir = *std::filesystem::directory_iterator(topo);
    const std::string target = (stampDir / stampDir.filename()).string();
    const std::string read = zlxtest::ReadDbfWithDbfread(World().genParTable);
    EXPECT_TRUE(Has(read, "F ARCHPATH C 128 0\n")) << read;
    EXPECT_TRUE(Has(read, "R Wasser Sued|" + target + "|12.5\n")) << read;

    // The copy to ARCHPATH reads the same text back and copies there.
    World().copies.clear();
    std::string back;
    EXPECT_EQ(CopyNetToArchPath(), 0);
    ASSERT_EQ(World().copies.size(), 1u);
    EXPECT_EQ(World().copies[0], (World().netDir / "NETZ").string() + " -> " + target);
}

TEST_F(WatchTest, AParameterTableWithoutARecordStopsTheExport)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    World().genParTable = zlxtest::MakeDbfWithGdal(World().netDir, "netzpara", {"ARCHPATH:C:128"}, {});
    WatchServices real = Watch();
    real.ReadArchPath = nullptr;
    real.WriteArchPath = nullptr;
    SetWatchServices(real);
    EXPECT_EQ(ExportNetworkToWatchFolder(), -1);
    EXPECT_TRUE(Has(Shown(), "enthält keinen Datensatz."));
    EXPECT_TRUE(World().copies.empty());
}

} // namespace
} // namespace watchtest
