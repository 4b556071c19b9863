// The checks and operations on a network's file set: the check that a
// directory holds a usable network, a closed network's medium and title,
// copying (questions answered, types skipped, writable copies), moving a
// network aside to "Z-OLD-" (files of the older one kept where the moved
// one has none), copying from the master directory, and the backup.
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetFilesOp.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/watch/WatchSettings.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <string>

namespace {

namespace fs = std::filesystem;

class NetFilesOpTest : public NetFilesFixture {
protected:
    void TearDown() override
    {
        gWatchState.WatchFoldersRunning = 0;
        NetFilesFixture::TearDown();
    }

    std::string NewTrace(size_t from) const { return TraceText().substr(from); }
};

TEST_F(NetFilesOpTest, TheMainFileMustBeADbaseTableWithTheSignature)
{
    // The signature in other letter case passes.
    MakeNetwork(mDir, "TEST", "zolvex");
    EXPECT_EQ(0, CheckNetFiles("TEST", mDir, 0));
    EXPECT_EQ(0, CheckNetFiles(" TEST ", mDir, 1));
    EXPECT_EQ(-1, CheckNetFiles("", mDir, 0));

    const fs::path other = mScratch.path() / "Other";
    fs::create_directories(other);
    MakeNetwork(other, "TEST", "Fixture");
    size_t mark = TraceText().size();
    EXPECT_EQ(-1, CheckNetFiles("TEST", other, 0));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("\"TEST\" ist kein ZOLVEX-Netz")) << NewTrace(mark);

    std::ofstream(other / "TEST.ZLX", std::ios::trunc) << "kein dBASE, nur Text";
    mark = TraceText().size();
    EXPECT_EQ(-1, CheckNetFiles("TEST", other, 0));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("keine dBASE-Datei")) << NewTrace(mark);

    // A required table missing.
    fs::remove(mDir / "STEST.DBF");
    EXPECT_EQ(-1, CheckNetFiles("TEST", mDir, 1));
    // No network at all, and a directory that is not there.
    EXPECT_EQ(-1, CheckNetFiles("NONE", mDir, 1));
    mark = TraceText().size();
    EXPECT_EQ(-1, CheckNetFiles("TEST", mScratch.path() / "missing", 1));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("Datei nicht gefunden")) << NewTrace(mark);
    mark = TraceText().size();
    EXPECT_EQ(-1, CheckNetFiles("TEST", "", 1));
    EXPECT_NE(std::string::npos, NewTrace(mark).find("ist ung")) << NewTrace(mark);
}

TEST_F(NetFilesOpTest, MediumAndTitleOfAClosedNetwork)
{
    MakeNetwork(mDir);
    char medium = '?';
    EXPECT_EQ(0, GetNetMedium("TEST", mDir, &medium));
    EXPECT_EQ('W', medium);
    char title[64];
    char mediumName[64];
    EXPECT_EQ(0, ReadNetTitleAndMedium(mDir, "TEST", title, sizeof title, mediumName, sizeof mediumName));
    EXPECT_STREQ("Titel", title);
    EXPECT_STREQ(GetMediumName('W'), mediumName);
    EXPECT_STRNE("???", mediumName);

    // Without the column "MEDI": medium 0 and the unknown medium's name.
    const fs::path other = mScratch.path() / "Other";
    fs::create_directories(other);
    MakeNetwork(other, "TEST", "ZOLVEX", "");
    EXPECT_EQ(0, GetNetMedium("TEST", other, &medium));
    EXPECT_EQ(0, medium);
    EXPECT_EQ(0, ReadNetTitleAndMedium(other, "TEST", title, sizeof title, mediumName, sizeof mediumName));
    EXPECT_STREQ("???", mediumName);
    EXPECT_STREQ("Titel", title);

    // No general parameters: an error for the medium, empty texts for the title.
    fs::remove(other / "GTEST.DBF");
    EXPECT_EQ(-1, GetNetMedium("TEST", other, &medium));
    EXPECT_EQ(0, ReadNetTitleAndMedium(other, "TEST", title, sizeof title, mediumName, sizeof mediumName));
    EXPECT_STREQ("", title);
    EXPECT_STREQ("", mediumName);
}

TEST_F(NetFilesOpTest, ACopyHoldsEveryFileByteForByteAndIsWritable)
{
    MakeNetwork(mDir);
    // Type 17 has no file in the network: its name is never copied.
    std::ofstream(mDir / "TEST.") << "external";
    fs::permissions(mDir / "KTEST.DBF", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const fs::path dst = mScratch.path() / "Copy";
    fs::create_directories(dst);
    ASSERT_EQ(0, NetFilesOp(NETOP_COPY, 0, "TEST", mDir, "NEU", dst));
    struct Pair {
        const char* src;
        const char* dst;
    };
    for (const Pair p : {Pair{"TEST.ZLX", "NEU.ZLX"}, Pair{"GTEST.DBF", "GNEU.DBF"}, Pair{"KTEST.DBF", "KNEU.DBF"},
                         Pair{"STEST.DBF", "SNEU.DBF"}})
        EXPECT_TRUE(SameBytes(mDir / p.src, dst / p.dst)) << p.src;
    EXPECT_FALSE(fs::exists(dst / "NEU."));
    EXPECT_NE(fs::perms::none, fs::status(dst / "KNEU.DBF").permissions() & fs::perms::owner_write);
    // The source is left as it was.
    EXPECT_TRUE(fs::exists(mDir / "KTEST.DBF"));
}

TEST_F(NetFilesOpTest, SkipGoesOnWithTheNextTypeAndCancelStops)
{
    MakeNetwork(mDir);
    const fs::path dst = mScratch.path() / "Copy";
    fs::create_directories(dst);
    std::ofstream(dst / "TEST.ZLX") << "older";
    Interactive();
    // The overwrite question's buttons: overwrite, cancel, skip, all.
    kit::PushScriptedAnswer(2);
    EXPECT_EQ(0, NetFilesOp(NETOP_COPY, 0, "TEST", mDir, "TEST", dst));
    EXPECT_EQ("older", Read(dst / "TEST.ZLX"));
    EXPECT_TRUE(SameBytes(mDir / "KTEST.DBF", dst / "KTEST.DBF"));

    const fs::path dst2 = mScratch.path() / "Copy2";
    fs::create_directories(dst2);
    std::ofstream(dst2 / "TEST.ZLX") << "older";
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(-1, NetFilesOp(NETOP_COPY, 0, "TEST", mDir, "TEST", dst2));
    EXPECT_EQ("older", Read(dst2 / "TEST.ZLX"));
    EXPECT_FALSE(fs::exists(dst2 / "KTEST.DBF"));
}

TEST_F(NetFilesOpTest, MovingToOldKeepsTheOlderFilesOfTypesTheNetworkLacks)
{
    MakeNetwork(mDir);
    std::ofstream(mDir / "KTEST.FLT") << "filter";
    // An older "Z-OLD-" network with consumers, which TEST has not.
    std::ofstream(mDir / "Z-OLD-.ZLX") << "old main";
    std::ofstream(mDir / "KZ-OLD-.DBF") << "old nodes";
    std::ofstream(mDir / "AZ-OLD-.DBF") << "old consumers";
    const std::string nodes = Read(mDir / "KTEST.DBF");
    int yesToAll = 1;
    ASSERT_EQ(0, MoveNetToOld("TEST", mDir, &yesToAll));
    EXPECT_EQ(nodes, Read(mDir / "KZ-OLD-.DBF"));
    EXPECT_EQ("old consumers", Read(mDir / "AZ-OLD-.DBF"));
    for (const char* gone : {"TEST.ZLX", "KTEST.DBF", "STEST.DBF", "GTEST.DBF", "KTEST.FLT"})
        EXPECT_FALSE(fs::exists(mDir / gone)) << gone;
    EXPECT_EQ(0, CheckNetFiles("Z-OLD-", mDir, 0));
}

TEST_F(NetFilesOpTest, AMoveWhileWatchFoldersRunStaysAMove)
{
    MakeNetwork(mDir);
    gWatchState.WatchFoldersRunning = 1;
    const std::string nodes = Read(mDir / "KTEST.DBF");
    int all = 0;
    EXPECT_EQ(0, NetFileOp(NETOP_MOVE, 1, 0, &all, "TEST", mDir, "Z-OLD-", mDir));
    EXPECT_FALSE(fs::exists(mDir / "KTEST.DBF"));
    EXPECT_EQ(nodes, Read(mDir / "KZ-OLD-.DBF"));
}

TEST_F(NetFilesOpTest, MovingAskedAndDeclinedMovesNothing)
{
    MakeNetwork(mDir);
    Interactive();
    int yesToAll = 0;
    kit::PushScriptedAnswer(1); // cancel
    EXPECT_EQ(-1, MoveNetToOld("TEST", mDir, &yesToAll));
    EXPECT_TRUE(fs::exists(mDir / "TEST.ZLX"));
    kit::PushScriptedAnswer(2); // all
    EXPECT_EQ(0, MoveNetToOld("TEST", mDir, &yesToAll));
    EXPECT_EQ(1, yesToAll);
    EXPECT_TRUE(fs::exists(mDir / "Z-OLD-.ZLX"));
    const auto asked = kit::TakeQuestionLog();
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(std::string::npos, asked.front().find("Z-OLD-")) << asked.front();
}

TEST_F(NetFilesOpTest, CopiesFromTheMasterOnlyForNewNetworkTypes)
{
    std::filesystem::path waterDir;
    fs::create_directories(gApplSetup.MASTERDir);
    ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, waterDir, 'W'));
    MakeTable(waterDir, "STRECKE.DBF", {"ANFNAM:C:20", "ENDNAM:C:20"}, {});
    MakeTable(waterDir, "HSTRECKE.DBF", {"ANFNAM:C:20", "ENDNAM:C:20"}, {});
    fs::permissions(waterDir / "STRECKE.DBF", fs::perms::owner_write, fs::perm_options::remove);
    // No node master: nothing to copy for that type, and no failure.
    int all = 0;
    EXPECT_EQ(0, NetFileOp(NETOP_FROMMASTER, 1, 'W', &all, nullptr, {}, "NEU", mDir));
    EXPECT_FALSE(fs::exists(mDir / "KNEU.DBF"));
    EXPECT_EQ(0, NetFilesOp(NETOP_FROMMASTER, 'W', nullptr, {}, "NEU", mDir));
    EXPECT_TRUE(SameBytes(waterDir / "STRECKE.DBF", mDir / "SNEU.DBF"));
    EXPECT_NE(fs::perms::none, fs::status(mDir / "SNEU.DBF").permissions() & fs::perms::owner_write);
    // House-connection pipes are not made with a new network.
    EXPECT_FALSE(fs::exists(mDir / "SNEU.CON"));
}

TEST_F(NetFilesOpTest, TheBackupMirrorsTheNetworkButNotItself)
{
    MakeNetwork(mDir);
    std::ofstream(mDir / "AZBACKUP.DBF") << "stale";
    ASSERT_EQ(0, BackupNet("TEST", mDir));
    EXPECT_TRUE(SameBytes(mDir / "KTEST.DBF", mDir / "KZBACKUP.DBF"));
    // The network has no consumer table: the stale backup table goes.
    EXPECT_FALSE(fs::exists(mDir / "AZBACKUP.DBF"));

    const fs::path other = mScratch.path() / "Other";
    fs::create_directories(other);
    for (const char* name : {"ZBACKUP", "zbackup", "ZBackup"}) {
        MakeNetwork(other, name);
        const auto before = std::distance(fs::directory_iterator(other), fs::directory_iterator());
        EXPECT_EQ(0, BackupNet(name, other)) << name;
        EXPECT_EQ(before, std::distance(fs::directory_iterator(other), fs::directory_iterator())) << name;
        fs::remove_all(other);
        fs::create_directories(other);
    }
}

} // namespace
