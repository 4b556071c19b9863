// The result archive of the time-dependent simulation on a real network
// whose tables GDAL wrote: the time labels, the records of each stored
// time as python3-dbfread reads them back, the same tables from the
// threaded writers and from the calling thread, reading a time back into
// the element tables, and the reset of the result tables.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/calcrun/ResultArchive.h"
#include "SOURCE/calcrun/ResultTimeLabel.h"
#include "SOURCE/calcrun/ResultWriters.h"
#include "SOURCE/imex/ArchiveRestore.h"
#include "SOURCE/imex/ArchiveStepRows.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/calcrun/SimTimes.h"
#include "tests/support/FileSizeLimit.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(ResultTimeLabels, RelativeDatedAndStormWater)
{
    struct Case {
        CTTime time;
        bool storm;
        const char* label;
    };
    const Case cases[] = {
        {Rel(0, 0, 15), false, "00.15"},
        {Rel(0, 0, 30), false, "00.30"},
        {Rel(0, 0, 45), false, "00.45"},
        {Rel(0, 1, 0), false, "01.00"},
        {Rel(1, 2, 5), false, "26.05"},
        {Rel(5, 0, 0), false, "120.00"},
        {Dated(2026, 3, 29, 2, 30), false, "202603290230"},
        {Dated(2003, 12, 31, 23, 59), true, "200312312359"},
        {Rel(0, 0, 15), true, "200401010015"},
        {Rel(1, 2, 5), true, "200401020205"},
        {Rel(60, 0, 0), true, "200403010000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.label, FormatResultTimeLabel(c.time, c.storm)) << c.label;
}

TEST(ResultTimeLabels, SceneTimeCountsDaysFromTheCalculationDate)
{
    const CTTime calc = Dated(2024, 2, 28, 6, 0);
    const CTTime dated = Dated(2024, 3, 1, 7, 45);
    const CTTime kept = ToSceneTime(dated, 0, calc);
    EXPECT_TRUE(kept.IsAbsolute());
    EXPECT_EQ("202403010745", FormatResultTimeLabel(kept, false));
    // 28 February to 1 March of a leap year: two days.
    const CTTime forced = ToSceneTime(dated, 1, calc);
    EXPECT_FALSE(forced.IsAbsolute());
    EXPECT_EQ("55.45", FormatResultTimeLabel(forced, false));
    const CTTime before = ToSceneTime(Dated(2024, 2, 27, 23, 0), 1, calc);
    EXPECT_EQ(-1, before.mDay);
    EXPECT_EQ("00.15", FormatResultTimeLabel(ToSceneTime(Rel(0, 0, 15), 1, calc), false));
}

const std::vector<std::string> kRefSpecs = {"CLIENTID:C:24", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "TIME:C:14"};

class ResultArchiveTest : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The result tables are made from the water masters when a run
        // opens them after the reset.
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        fs::create_directories(gApplSetup.MASTERDir);
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, mWater, 'W'));
    }
    void TearDown() override
    {
        mStore.reset();
        gResultWriterPool.Stop();
        if (!mSavedMaster.empty())
            gApplSetup.MASTERDir = mSavedMaster;
        CalcNetFixture::TearDown();
    }

    // Three nodes, two pipes and the parameters with ARCHRESULT 1; with
    // results, the masters and the network's tables of the node, pipe and
    // parameter results, each with a record of an earlier run (opening a
    // network drops an optional table without records).
    void Make(bool withResults)
    {
        Network(3, {"ARCHRESULT:N:2:0", "VOLU:N:12:2"}, {"1", "10"});
        if (withResults) {
            Result(63, {"GEOH:N:10:2", "ZUFLUSS:N:12:4"}, {{"ZK1", "1", "1", "00.15", "101", "2"}});
            Result(64, {"FLUSS:N:12:4"}, {{"ZS1", "2", "1", "00.15", "10"}});
            Result(76, {"VOLU:N:12:2"}, {{"", "", "", "00.15", "10"}});
        }
        Open();
    }
    // The master of the result type and its table in the network.
    void Result(uint16_t type, std::vector<std::string> specs, const std::vector<std::vector<std::string>>& rows = {})
    {
        specs.insert(specs.begin(), kRefSpecs.begin(), kRefSpecs.end());
        Table(type, specs, rows);
        const fs::path folder = mScratch.path() / ("master" + std::to_string(type));
        fs::create_directories(folder);
        fs::rename(zlxtest::MakeDbfWithGdal(folder, "M", specs, {}), mWater / gElementMngr->Get(type)->Master());
    }

    fs::path mSavedMaster;
    fs::path mWater;

    fs::path File(uint16_t type) { return mDir / gElementMngr->Get(type)->TableFileName("TEST"); }
    CKyxDbObj* DB(uint16_t type) { return mNetz->Obj(type)->DB(); }

    void Put(uint16_t type, const char* field, int32_t rec, double value)
    {
        CFldRef ref(field);
        const int16_t no = DB(type)->CheckFldRef(ref);
        ASSERT_GT(no, 0) << field;
        (void)DB(type)->ReadRec(rec);
        DB(type)->PutDouble(no, value);
        ASSERT_GE(DB(type)->Flush(), 0);
    }
    double Get(uint16_t type, const char* field, int32_t rec)
    {
        CFldRef ref(field);
        const int16_t no = DB(type)->CheckFldRef(ref);
        EXPECT_GT(no, 0) << field;
        (void)DB(type)->ReadRec(rec);
        return DB(type)->GetDouble(no);
    }

    // A run of three stored times with the pool started for the result
    // types, or without workers: the flows, the inflows and the network's
    // volume (a parameter the writing of the general parameters takes
    // along) change each time.
    void Run(bool threaded)
    {
        ASSERT_EQ(0, ResetResultTables(3));
        gQelaGridSteps = 3;
        if (threaded)
            ASSERT_EQ(0, StartResultWriters(gResultWriterPool));
        else
            ASSERT_EQ(0, gResultWriterPool.mThreadCount);
        mStore = std::make_unique<CQelaResultStore>();
        for (int step = 1; step <= 3; ++step) {
            for (int32_t r = 0; r < 2; ++r)
                Put(LEIMNGR, "FLUSS", r, 10.0 * step + r);
            Put(KNOMNGR, "ZUFLUSS", 2, -0.5 * step);
            mNetz->GenData()->VOLU = 10 + step;
            EXPECT_EQ(0, WriteResultsOfTime(Rel(0, 0, 15 * step))) << step;
        }
        EXPECT_TRUE(mStore->FailedResultTypes().empty());
        mStore.reset();
        for (uint16_t t : {uint16_t(63), uint16_t(64), uint16_t(76)})
            ASSERT_EQ(0, mNetz->ReleaseMngrDB(t)) << t;
    }

    std::unique_ptr<CQelaResultStore> mStore;
};

// One record per object and stored time with TIME and the object
// reference, the values of that time; one record of the general
// parameters per time; the threaded writers give the same tables as the
// calling thread.
TEST_F(ResultArchiveTest, EveryStoredTimeReadsBackWithDbfread)
{
    Make(true);
    Run(true);
    const std::string nodes = zlxtest::ReadDbfWithDbfread(File(63));
    const std::string pipes = zlxtest::ReadDbfWithDbfread(File(64));
    const std::string params = zlxtest::ReadDbfWithDbfread(File(76));
    EXPECT_NE(pipes.find("R ZS1|2|1|00.15|10.0\nR ZS2|2|2|00.15|11.0\nR ZS1|2|1|00.30|20.0\nR ZS2|2|2|00.30|21.0\n"
                         "R ZS1|2|1|00.45|30.0\nR ZS2|2|2|00.45|31.0\n"),
              std::string::npos)
        << pipes;
    EXPECT_EQ(9u, Count(nodes, "R ZK")) << nodes;
    EXPECT_NE(nodes.find("R ZK3|1|3|00.45|103.0|-1.5"), std::string::npos) << nodes;
    EXPECT_NE(params.find("R |||00.15|11.0\nR |||00.30|12.0\nR |||00.45|13.0\n"), std::string::npos) << params;
    EXPECT_EQ(3u, Count(params, "R |||")) << params;

    // The same run on the calling thread writes the same bytes of records.
    gResultWriterPool.Stop();
    Run(false);
    EXPECT_EQ(nodes, zlxtest::ReadDbfWithDbfread(File(63)));
    EXPECT_EQ(pipes, zlxtest::ReadDbfWithDbfread(File(64)));
    EXPECT_EQ(params, zlxtest::ReadDbfWithDbfread(File(76)));
}

// A result table whose records cannot be written does not stop the other
// types or the later times: the writing of the time gives the number of
// types that failed, and the store keeps them with their failure for the
// end of the run.
TEST_F(ResultArchiveTest, FailedWritesAreKeptForTheEndOfTheRun)
{
    Make(true);
    ASSERT_EQ(0, ResetResultTables(3));
    ASSERT_EQ(0, StartResultWriters(gResultWriterPool));
    mStore = std::make_unique<CQelaResultStore>();
    ASSERT_EQ((std::vector<uint16_t>{63, 64}), mStore->DetachedTypes());
    {
        // The parameters' results go to their file at once; nothing beyond
        // its first bytes can be written now.
        zlxtest::FileSizeLimit limit(fs::file_size(File(76)));
        EXPECT_EQ(1, WriteResultsOfTime(Rel(0, 0, 15)));
    }
    EXPECT_EQ(0, WriteResultsOfTime(Rel(0, 0, 30)));
    const auto failed = mStore->FailedResultTypes();
    ASSERT_EQ(1u, failed.size());
    EXPECT_EQ(76, failed[0].first);
    EXPECT_TRUE(failed[0].second == -5 || failed[0].second == -6) << failed[0].second;
    mStore.reset();
    for (uint16_t t : {uint16_t(63), uint16_t(64), uint16_t(76)})
        ASSERT_EQ(0, mNetz->ReleaseMngrDB(t)) << t;
    EXPECT_EQ(4u, Count(zlxtest::ReadDbfWithDbfread(File(64)), "R ZS"));
    const std::string params = zlxtest::ReadDbfWithDbfread(File(76));
    EXPECT_EQ(1u, Count(params, "R |||")) << params;
    EXPECT_NE(params.find("00.30"), std::string::npos) << params;
}

// Reading a stored time back puts its values into the element records; a
// label nobody stored gives -1 and changes nothing.
TEST_F(ResultArchiveTest, LoadResultsOfTimeRestoresTheElementRecords)
{
    Make(true);
    Run(true);
    Put(LEIMNGR, "FLUSS", 0, 99);
    ASSERT_EQ(0, LoadResultsOfTime(Rel(0, 0, 30)));
    EXPECT_DOUBLE_EQ(20, Get(LEIMNGR, "FLUSS", 0));
    EXPECT_DOUBLE_EQ(21, Get(LEIMNGR, "FLUSS", 1));
    EXPECT_DOUBLE_EQ(-1.0, Get(KNOMNGR, "ZUFLUSS", 2));
    EXPECT_DOUBLE_EQ(12, mNetz->GenData()->VOLU);
    ASSERT_EQ(0, LoadResultsOfTime(Rel(0, 0, 15)));
    EXPECT_DOUBLE_EQ(10, Get(LEIMNGR, "FLUSS", 0));
    Put(LEIMNGR, "FLUSS", 0, 77);
    EXPECT_EQ(-1, LoadResultsOfTime(Rel(0, 1, 0)));
    EXPECT_DOUBLE_EQ(77, Get(LEIMNGR, "FLUSS", 0));
}

// One stored step of one type comes back from the type's result table;
// a time no record carries gives -1 after the archive was read and
// leaves the element table as it was.
TEST_F(ResultArchiveTest, RestoreTypeAtTakesTheStepFromTheTypesResultTable)
{
    Make(true);
    Run(false);
    Put(LEIMNGR, "FLUSS", 0, 99);
    ASSERT_EQ(0, RestoreTypeAt(ResultTimeLabel(Rel(0, 0, 45)).c_str(), LEIMNGR));
    EXPECT_DOUBLE_EQ(30, Get(LEIMNGR, "FLUSS", 0));
    EXPECT_DOUBLE_EQ(31, Get(LEIMNGR, "FLUSS", 1));
    Put(LEIMNGR, "FLUSS", 0, 77);
    EXPECT_EQ(-1, RestoreTypeAt(ResultTimeLabel(Rel(0, 2, 0)).c_str(), LEIMNGR));
    EXPECT_DOUBLE_EQ(77, Get(LEIMNGR, "FLUSS", 0));
    // A type without a result table has nothing to restore from.
    EXPECT_EQ(-1, RestoreTypeAt(ResultTimeLabel(Rel(0, 0, 45)).c_str(), TRAFOMNGR));
}

// A network without result tables writes nothing and does not fail; the
// writers then have nothing to read back.
TEST_F(ResultArchiveTest, NetworkWithoutResultTablesWritesNothing)
{
    Make(false);
    ASSERT_EQ(0, StartResultWriters(gResultWriterPool));
    {
        CQelaResultStore store;
        EXPECT_EQ(0, WriteResultsOfTime(Rel(0, 0, 15)));
        EXPECT_TRUE(store.FailedResultTypes().empty());
    }
    EXPECT_FALSE(fs::exists(File(63)));
    EXPECT_FALSE(fs::exists(File(64)));
    EXPECT_EQ(0, CountArchiveRecords());
    EXPECT_EQ(-1, LoadResultsOfTime(Rel(0, 0, 15)));
}

// The reset deletes the result tables of every type but the measurement
// data and writes ARCHRESULT 0; clearing the time-dependent results does
// the same.
TEST_F(ResultArchiveTest, ResetDeletesTheResultTablesAndWritesArchResult)
{
    Make(true);
    Table(75, {"CLIENTID:C:24", "TIME:C:14", "WERT:N:10:2"}, {{"M1", "00.15", "1"}});
    ASSERT_TRUE(fs::exists(File(63)));
    ASSERT_EQ(0, ResetResultTables(3));
    EXPECT_FALSE(fs::exists(File(63)));
    EXPECT_FALSE(fs::exists(File(64)));
    EXPECT_TRUE(fs::exists(File(75)));
    EXPECT_EQ(std::vector<std::string>{"0"}, zlxtest::DbfColumnRepr(File(GENMNGR), "ARCHRESULT"));

    mNetz->GenData()->ARCHRESULT = 1;
    ASSERT_EQ(0, mNetz->WriteGenData());
    Result(64, {"FLUSS:N:12:4"});
    EXPECT_EQ(0, ClearQelaResults());
    EXPECT_FALSE(fs::exists(File(64)));
    EXPECT_EQ(std::vector<std::string>{"0"}, zlxtest::DbfColumnRepr(File(GENMNGR), "ARCHRESULT"));
}

// The store detaches the result tables for the run and attaches them
// again when it goes, whatever way the run ends.
TEST_F(ResultArchiveTest, StoreAttachesEveryTableAgain)
{
    Make(true);
    ASSERT_EQ(0, StartResultWriters(gResultWriterPool));
    {
        CQelaResultStore store;
        EXPECT_EQ(QelaResultStore(), &store);
        EXPECT_EQ((std::vector<uint16_t>{63, 64}), store.DetachedTypes());
        EXPECT_EQ(1, DB(63)->IsUnLinked());
        EXPECT_EQ(0, DB(76)->IsUnLinked());
    }
    EXPECT_EQ(0, DB(63)->IsUnLinked());
    EXPECT_EQ(0, DB(64)->IsUnLinked());
}

// The time navigator over the stored times 00:15, 00:30 and 00:45: a typed
// 00:30 loads the records labelled 00.30; a step beyond the last stored
// time shows text 2762 and keeps 00:45 loaded in every table; a text that
// is no time keeps the shown time and loads it again; while a simulation
// or a calculation runs nothing happens.
TEST_F(ResultArchiveTest, NavigatorLoadsTheStoredTimeItShows)
{
    Make(true);
    Run(false);
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT rct{0, 0, 300, 400};
    const WINDOW win =
        xvt_win_create(W_DOC, &rct, "tool", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(NULL_WIN, win);
    CreateQelaTimeCtl(win, 1, 4, 4, 0);
    const WINDOW field = xvt_win_get_ctl(win, kQelaTimeCtl);
    ASSERT_NE(NULL_WIN, field);
    RCT at{};
    xvt_vobj_get_outer_rect(field, &at);
    EXPECT_EQ(kQelaTimeCtlHeight, at.bottom - at.top);
    EXPECT_EQ(0, gQelaShowTime.mYear);
    const auto type = [&](const char* text) {
        xvt_vobj_set_title(field, text);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = kQelaTimeCtl;
        ev.v.ctl.ci.v.edit.focus_change = 1;
        ev.v.ctl.ci.v.edit.active = 0;
        return QelaTimeCtlEvent(&ev, win);
    };
    Put(LEIMNGR, "FLUSS", 0, 99);
    EXPECT_EQ(1, type("00:30"));
    EXPECT_EQ(0, gQelaShowTime.mHour);
    EXPECT_EQ(30, gQelaShowTime.mMinute);
    EXPECT_DOUBLE_EQ(20, Get(LEIMNGR, "FLUSS", 0));
    EXPECT_EQ(1, type("00:45"));
    EXPECT_DOUBLE_EQ(30, Get(LEIMNGR, "FLUSS", 0));
    (void)kit::TakeQuestionLog();
    EVENT later = MakeEvent(E_CONTROL);
    later.v.ctl.id = kQelaLaterCtl;
    Put(LEIMNGR, "FLUSS", 0, 99);
    EXPECT_EQ(1, QelaTimeCtlEvent(&later, win));
    EXPECT_EQ(45, gQelaShowTime.mMinute);
    EXPECT_EQ(0, gQelaShowTime.mHour);
    EXPECT_DOUBLE_EQ(30, Get(LEIMNGR, "FLUSS", 0));
    std::string notes = TraceText();
    for (const std::string& line : kit::TakeQuestionLog())
        notes += line;
    EXPECT_NE(notes.find("keine Ergebnisse gespeichert"), std::string::npos) << notes;
    Put(LEIMNGR, "FLUSS", 0, 99);
    EXPECT_EQ(1, type("x"));
    EXPECT_EQ(45, gQelaShowTime.mMinute);
    EXPECT_DOUBLE_EQ(30, Get(LEIMNGR, "FLUSS", 0));
    for (int* busy : {&gQelaActive, &gApplState.Calculating}) {
        *busy = 1;
        EXPECT_EQ(0, QelaTimeCtlEvent(&later, win));
        EXPECT_EQ(0, type("00:15"));
        *busy = 0;
    }
    EXPECT_EQ(45, gQelaShowTime.mMinute);
    xvt_vobj_destroy(win);
    xvt_app_destroy();
}

} // namespace
