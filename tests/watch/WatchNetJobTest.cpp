// The network job with the program's own services on networks whose tables
// GDAL made: the arrived network takes the open network's place under its
// name, both old file sets stay as "Z-OLD-", and the network is open again.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/BerLog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"
#include "SOURCE/watch/WatchText.h"
#include "platform/kit/App.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

int64_t sNow = 1000000;

class WatchNetJobTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        const fs::path runtime = mScratch.path() / "run";
        fs::create_directories(runtime);
        const char* before = std::getenv("XDG_RUNTIME_DIR");
        mRuntimeBefore = before ? std::optional<std::string>(before) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        InitLogTypes();
        mIn = mScratch.path() / "in";
        const fs::path base = mScratch.path() / "base";
        fs::create_directories(mIn);
        fs::create_directories(base);
        gOptnWatch = OptnWatch{};
        std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "%s", base.c_str());
        gWatchState = WatchState{};
        // The program's services, with a clock the test moves.
        WatchServices clock;
        clock.Now = [] { return sNow; };
        mSaved = SetWatchServices(clock);
    }

    void TearDown() override
    {
        SetWatchServices(mSaved);
        gOptnWatch = OptnWatch{};
        gWatchState = WatchState{};
        gBatchMode = 0;
        gSubWinMgr.DeleteAll();
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        FreeLogTypes();
        if (mRuntimeBefore)
            setenv("XDG_RUNTIME_DIR", mRuntimeBefore->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        NetFilesFixture::TearDown();
    }

    // The arrived network: three nodes and two pipes.
    static void MakeArrived(const fs::path& dir, const std::string& name)
    {
        MakeTable(dir, name + ".ZLX", {"NETZNAME:C:20"}, {{"ZOLVEX"}});
        MakeTable(dir, "G" + name + ".DBF", {"MEDI:C:1", "KTEX:C:40"}, {{"W", "Angekommen"}});
        MakeTable(dir, "K" + name + ".DBF", {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
                  {{"N1", "0", "0"}, {"N2", "100", "0"}, {"N3", "200", "0"}});
        MakeTable(dir, "S" + name + ".DBF", {"ANFNAM:C:20", "ENDNAM:C:20"}, {{"N1", "N2"}, {"N2", "N3"}});
    }

    fs::path mIn;
    WatchServices mSaved;
    std::optional<std::string> mRuntimeBefore;
};

TEST_F(WatchNetJobTest, AnArrivedNetworkReplacesTheOpenOneUnderItsName)
{
    MakeNetwork(mDir);
    MakeArrived(mIn, "ARRIVED");
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    WatchFolder f{};
    std::memset(&f, 0, sizeof f);
    std::snprintf(f.Name, sizeof f.Name, "netz");
    std::snprintf(f.Dir, sizeof f.Dir, "%s", mIn.c_str());
    f.Active = 1;
    f.JobKind = WATCHJOB_NETWORK;

    gBatchMode = 1; // as the tick runs a job
    EXPECT_EQ(1, RunNetworkJob(mIn, "ARRIVED.ZLX", &f)) << "the folder is first seen now";
    sNow += 2;
    ASSERT_EQ(0, RunNetworkJob(mIn, "ARRIVED.ZLX", &f));
    gBatchMode = 0;

    // The open network is TEST again and holds the arrived tables.
    ASSERT_EQ(1, mNetz->mIsOpen);
    EXPECT_EQ("TEST", std::string(mNetz->NetName()));
    EXPECT_EQ(mDir, mNetz->NetDir());
    EXPECT_EQ(3, mNetz->Obj(KNOMNGR)->Count());
    mNetz->CloseNetwork();
    const std::string nodes = zlxtest::ReadDbfWithDbfread(mDir / "KTEST.DBF");
    for (const char* name : {"R N1|", "R N2|", "R N3|"})
        EXPECT_NE(std::string::npos, nodes.find(name)) << nodes;
    EXPECT_EQ(std::string::npos, nodes.find("R K1|")) << nodes;
    // The old network stays beside it as Z-OLD-.
    const std::string old = zlxtest::ReadDbfWithDbfread(mDir / "KZ-OLD-.DBF");
    EXPECT_NE(std::string::npos, old.find("R K1|")) << old;
    EXPECT_TRUE(fs::exists(mDir / "Z-OLD-.ZLX"));
    // The arrived files stay in the watch folder as Z-OLD-.
    EXPECT_FALSE(fs::exists(mIn / "ARRIVED.ZLX"));
    EXPECT_FALSE(fs::exists(mIn / "KARRIVED.DBF"));
    EXPECT_TRUE(fs::exists(mIn / "Z-OLD-.ZLX"));
    const std::string moved = zlxtest::ReadDbfWithDbfread(mIn / "KZ-OLD-.DBF");
    EXPECT_NE(std::string::npos, moved.find("R N3|")) << moved;
}

// The entry of an arrived network in the network's calculation log table,
// as python3-dbfread reads it: the processing's entry spares the next
// clearing of the table (deletion option 1), so that the calculation after
// it keeps the entry; the clearing after that deletes the table.
TEST_F(WatchNetJobTest, TheEntryOfAnArrivedNetworkSurvivesTheNextCalculation)
{
    MakeNetwork(mDir);
    MakeArrived(mIn, "ARRIVED");
    ASSERT_EQ(0, OpenNet("TEST", mDir));
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    BerLogClearedOnce = BerLogSpareOnce = 0;
    CZLXWatchFolder list;
    gZLXWatchFolder = &list;
    ASSERT_EQ(0, list.SetupEntry(0, "netz", 0));
    WatchFolder& f = *list.Folder(0);
    std::memset(&f, 0, sizeof f);
    std::snprintf(f.Name, sizeof f.Name, "netz");
    std::snprintf(f.Dir, sizeof f.Dir, "%s", mIn.c_str());
    f.Active = 1;
    f.JobKind = WATCHJOB_NETWORK;
    f.WriteCalcLog = 1;

    ASSERT_EQ(0, list.Start());
    // The ticks first see the file and the folder, then take the network.
    for (int tick = 0; tick < 5 && fs::exists(mIn / "ARRIVED.ZLX"); ++tick) {
        ASSERT_GE(list.ProcessFiles(), 0);
        sNow += 2;
    }
    ASSERT_FALSE(fs::exists(mIn / "ARRIVED.ZLX"));
    list.Stop();
    gZLXWatchFolder = nullptr;
    EXPECT_EQ(1, BerLogSpareOnce);
    const fs::path table = NetFileName(BERLOGMNGR, "TEST", mDir);
    const std::string entry = WatchFormat(3258, "ARRIVED.ZLX", "netz", "");
    std::string records = zlxtest::ReadDbfWithDbfread(table);
    EXPECT_NE(std::string::npos, records.find(entry.substr(0, 20))) << records;

    gBatchMode = 1; // no question before the table is deleted
    ClearBerLogForRun(); // the clearing of the next calculation
    EXPECT_EQ(0, BerLogSpareOnce);
    records = zlxtest::ReadDbfWithDbfread(table);
    EXPECT_NE(std::string::npos, records.find(entry.substr(0, 20))) << "kept by the calculation after it\n" << records;
    ClearBerLogForRun();
    EXPECT_FALSE(fs::exists(table)) << "the calculation after that empties the table";
    xvt_app_destroy();
}

} // namespace
