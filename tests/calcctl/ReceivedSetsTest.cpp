// Result sets received from the dynamic simulation: the message lines, the
// replaced tables and their structure check, the project list's active
// choice, and a whole set read in the background and merged on the timer
// into a network whose tables GDAL wrote; dbfread reads the outcome.
#include "SOURCE/calcctl/ArchiveImport.h"
#include "SOURCE/calcctl/ArchiveReaderBG.h"
#include "SOURCE/calcctl/ArchiveScan.h"
#include "SOURCE/calcctl/ReceivedSets.h"
#include "SOURCE/calcrun/ResultWriters.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/KitConst.h"
#include "tests/calcctl/ArchiveAppFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(ReceivedMessageLines, FieldsAreSplitAndLongLinesCut)
{
    struct Case {
        const char* line;
        std::array<std::string, 8> fields;
    };
    const Case cases[] = {
        {"a;b;c;Text;2;ZK1;SIM;NET", {"a", "b", "c", "Text", "2", "ZK1", "SIM", "NET"}},
        {"a;;c", {"a", "", "c", "", "", "", "", ""}},
        {"", {"", "", "", "", "", "", "", ""}},
        // A ninth field is not a column: it stays out.
        {"1;2;3;4;5;6;7;8;9", {"1", "2", "3", "4", "5", "6", "7", "8"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.fields, SplitMessageLine(c.line)) << c.line;

    std::FILE* f = std::tmpfile();
    ASSERT_NE(nullptr, f);
    const std::string longLine(kMaxMessageLine + 7000, 'x');
    std::fputs((longLine + "\r\nnext;line\nlast").c_str(), f);
    std::rewind(f);
    std::string line;
    bool cut = false;
    ASSERT_TRUE(ReadMessageLine(f, line, kMaxMessageLine, &cut));
    EXPECT_TRUE(cut);
    EXPECT_EQ(kMaxMessageLine, line.size());
    ASSERT_TRUE(ReadMessageLine(f, line, kMaxMessageLine, &cut));
    EXPECT_FALSE(cut);
    EXPECT_EQ("next;line", line);
    ASSERT_TRUE(ReadMessageLine(f, line, kMaxMessageLine, &cut));
    EXPECT_EQ("last", line);
    EXPECT_FALSE(ReadMessageLine(f, line, kMaxMessageLine, &cut));
    std::fclose(f);
}

TEST(ReceivedProjects, TheActiveChoiceSurvivesAReplacement)
{
    CProjectMap before;
    before.Add(1, "Bestand")->mFlags = PRJ_VISIBLE | PRJ_ACTIVE;
    before.Add(2, "Planung")->mFlags = PRJ_VISIBLE;
    CProjectMap now;
    now.Add(1, "Bestand")->mFlags = PRJ_VISIBLE;
    now.Add(2, "Planung")->mFlags = PRJ_VISIBLE | PRJ_ACTIVE | PRJ_LOCKED;
    now.Add(3, "Neu")->mFlags = PRJ_ACTIVE;
    KeepProjectActiveBits(before, now);
    EXPECT_EQ(PRJ_VISIBLE | PRJ_ACTIVE, now.FindID(1)->mFlags);
    // Only the active bit is taken over; the new list's other bits stay.
    EXPECT_EQ(PRJ_VISIBLE | PRJ_LOCKED, now.FindID(2)->mFlags);
    EXPECT_EQ(PRJ_ACTIVE, now.FindID(3)->mFlags);
}

class ReceivedSetTest : public ArchiveAppFixture {
protected:
    void SetUp() override
    {
        ArchiveAppFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        mIn = mScratch.path() / "in";
        fs::create_directories(mIn);
        // Opening the network drops the empty message table; the reader
        // makes it again from the water master.
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        fs::create_directories(gApplSetup.MASTERDir);
        fs::path water;
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, water, 'W'));
        Made("M", kBerLogSpecs, {});
        fs::rename(mIn / "M.dbf", water / gElementMngr->Get(kBerLogType)->Master());
        Network(3);
        Table(kBerLogType, kBerLogSpecs, {});
        Table(13, kProjectSpecs, {{"Bestand", "1", "T"}, {"Planung", "2", "F"}});
        Open();
    }

    void TearDown() override
    {
        JoinBGArchiveWaiter();
        if (BGArchiveReadState() == -1)
            (void)OnArchiveUpdateTimer(BGArchiveTimerId());
        ResetReceivedSetResult();
        if (!mSavedMaster.empty())
            gApplSetup.MASTERDir = mSavedMaster;
        ArchiveAppFixture::TearDown();
    }

    // The files of a set named "SET_": the rows of nodes, pipes and the
    // general parameters, the replaced tables, and the messages unless
    // left out.
    void WriteSet(bool withMessages, const std::vector<std::string>& eventSpecs = {"NAME:C:20"})
    {
        Made("SET_KNO", {"CLIENTID:C:24", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "TIME:C:14", "GEOH:N:10:2"},
             {{"ZK2", "1", "2", "20030801120000", "222.5"}});
        Made("SET_LEI", {"CLIENTID:C:24", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "TIME:C:14", "RORL:N:10:2"},
             {{"ZS1", "2", "1", "20030801120000", "77.25"}});
        Made("SET_GEN", {"MEDI:C:1", "TIME:C:14"}, {{"W", "20030801120000"}});
        Made("SET_EVT", eventSpecs, {});
        Made("SET_RPN", {"FIELD:C:20"}, {{"PRECH"}});
        Made("SET_LAY", kProjectSpecs, {{"Bestand", "1", "T"}, {"Planung", "2", "T"}, {"Neu", "3", "T"}});
        if (withMessages) {
            std::ofstream out(mIn / kVOSKMessagesFile, std::ios::binary);
            out << "01.08.2003 12:00;01.08.2003 11:00;01.08.2003 10:00;Druck zu klein;2;ZK2;SIM;NET\n"
                << std::string(kMaxMessageLine + 100, 'y') << "\n";
        }
    }

    void Made(const std::string& name, const std::vector<std::string>& specs,
              const std::vector<std::vector<std::string>>& rows)
    {
        const fs::path folder = mScratch.path() / ("make_" + name);
        fs::create_directories(folder);
        fs::rename(zlxtest::MakeDbfWithGdal(folder, name, specs, rows), mIn / (name + ".dbf"));
        fs::remove_all(folder);
    }

    static inline const std::vector<std::string> kBerLogSpecs = {
        "TIMEMESZ:C:20", "TIMEMEZ:C:20", "TIMEUTC:C:20",  "TEXT:C:250",  "CLASS:C:4",
        "CLIENTID:C:24", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "SOURCE:C:10", "TARGET:C:10"};
    static inline const std::vector<std::string> kProjectSpecs = {"TITEL:C:40", "ID:N:6:0", "AKTIV:C:1"};

    fs::path mIn;
    fs::path mSavedMaster;
};

TEST_F(ReceivedSetTest, NothingIsReadUntilTheSetIsCompleteAndBadNamesAreRefused)
{
    WriteSet(false);
    EXPECT_EQ(1, ReadVOSKResultFilesBG(mIn, "SET_*"));
    EXPECT_EQ(0, BGArchiveReadState());
    EXPECT_TRUE(fs::exists(mIn / "SET_KNO.dbf"));
    EXPECT_TRUE(fs::exists(mIn / "SET_LAY.dbf"));

    EXPECT_EQ(-1, ReadVOSKResultFilesBG(mIn, "SE?_*"));
    EXPECT_NE(std::string::npos, Questions().find("strchr(basename, '?')"));

    // While a window import runs, or in the variant mode, the set waits.
    std::ofstream(mIn / kVOSKMessagesFile) << "x\n";
    gArchiveImportRunning = 1;
    EXPECT_EQ(1, ReadVOSKResultFilesBG(mIn, "SET_*"));
    gArchiveImportRunning = 0;
    gVOSKMode = 1;
    EXPECT_EQ(1, ReadVOSKResultFilesBG(mIn, "SET_*"));
    gVOSKMode = 0;
    EXPECT_EQ(0, BGArchiveReadState());
    EXPECT_TRUE(fs::exists(mIn / kVOSKMessagesFile));
}

TEST_F(ReceivedSetTest, ASetIsReadInTheBackgroundAndMergedOnTheTimer)
{
    WriteSet(true);
    ASSERT_EQ(0, ReadVOSKResultFilesBG(mIn, "SET_*")) << Questions();
    EXPECT_EQ(1, IsBGArchiveReadBusy());
    JoinBGArchiveWaiter();
    EXPECT_EQ(-1, BGArchiveReadState());
    // Another timer is not the reader's.
    EXPECT_EQ(0, OnArchiveUpdateTimer(BGArchiveTimerId() + 1));
    EXPECT_EQ(-1, BGArchiveReadState());
    EXPECT_EQ(1, OnArchiveUpdateTimer(BGArchiveTimerId()));
    EXPECT_EQ(0, BGArchiveReadState());
    EXPECT_EQ(1, mNetz->GenData()->ARCHRESULT);

    // Every received file was taken and deleted.
    for (const char* name : {"SET_KNO.dbf", "SET_LEI.dbf", "SET_GEN.dbf", "SET_EVT.dbf", "SET_RPN.dbf", "SET_LAY.dbf",
                             kVOSKMessagesFile})
        EXPECT_FALSE(fs::exists(mIn / name)) << name;

    // The project list: the received file replaced the old one, and the
    // user's choice of active projects stayed.
    const CProjectMap& projects = mNetz->Data()->ProjectMap();
    ASSERT_NE(nullptr, projects.FindID(2));
    EXPECT_EQ(0u, projects.FindID(2)->mFlags & PRJ_ACTIVE);
    EXPECT_NE(0u, projects.FindID(1)->mFlags & PRJ_ACTIVE);
    EXPECT_NE(nullptr, projects.FindID(3));
    EXPECT_TRUE(fs::exists(mNetz->NetFilePath(70)));
    EXPECT_EQ(0, ReceivedSetResult());

    // The workers' rows reached the owners' files and the objects.
    const std::string nodes = zlxtest::ReadDbfWithDbfread(mNetz->NetFilePath(KNOMNGR));
    EXPECT_NE(std::string::npos, nodes.find("|ZK2|222.5|")) << nodes;
    const std::string pipes = zlxtest::ReadDbfWithDbfread(mNetz->NetFilePath(LEIMNGR));
    EXPECT_NE(std::string::npos, pipes.find("|ZS1|77.25|")) << pipes;

    // The message lines filled the eight columns, the object's type and
    // number completed; the overlong line was cut, not lost.
    const std::string log = zlxtest::ReadDbfWithDbfread(mNetz->NetFilePath(kBerLogType));
    const std::string line = "R 200308011200|200308011100|200308011000|Druck zu klein|2|ZK2|" +
                             std::to_string(KNOMNGR) + "|2|SIM|NET\n";
    EXPECT_NE(std::string::npos, log.find(line)) << log;
    EXPECT_EQ(2, std::count(log.begin(), log.end(), '\n') - 10) << log;
}

// Whoever waits for the reader (closing the network, deleting a manager's
// files, a window import) gets the set merged: headless no timer tick
// comes, so the wait merges it itself, online or not, and the waiter thread
// is joined. The time-dependent run may have started the shared pool
// before the first set: the merge timer is made all the same.
TEST_F(ReceivedSetTest, WaitingForTheReaderMergesTheSetWithoutATimerTick)
{
    struct OnlineBack {
        ~OnlineBack() { SetOnlineMode(0); }
    } back;
    if (gResultWriterPool.mThreadCount == 0) {
        ASSERT_EQ(0, StartResultWriters(gResultWriterPool));
    }
    for (const int online : {0, 1}) {
        SetOnlineMode(online);
        WriteSet(true);
        ASSERT_EQ(0, ReadVOSKResultFilesBG(mIn, "SET_*")) << Questions();
        WaitForBGArchiveRead();
        EXPECT_EQ(0, BGArchiveReadState()) << online;
        EXPECT_EQ(1, mNetz->GenData()->ARCHRESULT) << online;
        EXPECT_FALSE(fs::exists(mIn / kVOSKMessagesFile)) << online;
        EXPECT_FALSE(fs::exists(mIn / "SET_KNO.dbf")) << online;
        EXPECT_NE(XVT_TIMER_ERROR, BGArchiveTimerId());
        mNetz->GenData()->ARCHRESULT = 0;
    }
    // Both sets' messages reached the log: one line each plus the cut one.
    const std::string log = zlxtest::ReadDbfWithDbfread(mNetz->NetFilePath(kBerLogType));
    EXPECT_EQ(2u, Count(log, "|Druck zu klein|")) << log;
}

// Without an open network a complete set has nowhere to go: it waits in
// the folder.
TEST_F(ReceivedSetTest, ASetWaitsWhileNoNetworkIsOpen)
{
    WriteSet(true);
    mNetz->CloseNetwork();
    EXPECT_EQ(1, ReadVOSKResultFilesBG(mIn, "SET_*"));
    EXPECT_EQ(0, BGArchiveReadState());
    for (const char* name : {"SET_KNO.dbf", "SET_EVT.dbf", "SET_LAY.dbf", kVOSKMessagesFile})
        EXPECT_TRUE(fs::exists(mIn / name)) << name;
}

TEST_F(ReceivedSetTest, RowsThatCannotBeAppliedStayInTheFolderAndTheFailureIsReported)
{
    int nodeType = 0;
    for (int t = 1; t <= mNetz->mMaxObj && !nodeType; ++t)
        if (ArchiveOwnerType(t) == KNOMNGR)
            nodeType = t;
    ASSERT_NE(0, nodeType);
    const fs::path received = mIn / (std::string("SET_") + ArchiveStem(nodeType) + ".dbf");
    std::ofstream(received) << "not a table";
    CVOSKResultReaderThread job(uint16_t(nodeType), mIn, "SET_");
    job.Run();
    EXPECT_EQ(-4, job.Result());
    EXPECT_EQ(-4, ReceivedSetResult());
    EXPECT_TRUE(fs::exists(received));
}

TEST_F(ReceivedSetTest, AReplacementWithOtherColumnsIsRefusedAndTheOldFileStays)
{
    Table(47, {"NAME:C:20"}, {{"E1"}});
    const fs::path events = mNetz->NetFilePath(47);
    const std::string before = zlxtest::ReadDbfWithDbfread(events);
    WriteSet(true, {"OTHER:N:4:0"});
    EXPECT_EQ(-3, ReadVOSKResultFilesBG(mIn, "SET_*"));
    EXPECT_EQ(0, BGArchiveReadState());
    EXPECT_EQ(before, zlxtest::ReadDbfWithDbfread(events));
    EXPECT_TRUE(fs::exists(mIn / "SET_EVT.dbf"));
    fs::path staged = events;
    staged += ".NEW";
    EXPECT_FALSE(fs::exists(staged));
    EXPECT_EQ(0, ReplacementFits(events, mIn / "SET_EVT.dbf"));
    EXPECT_EQ(1, ReplacementFits(events, events));
}

} // namespace
