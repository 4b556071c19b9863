// The network state written as a result set: one table per archive type
// built from its master and renamed into place, the general parameters and
// the replaced tables as copies, a previous file that is not collected,
// and the column check of the archive masters. dbfread reads the files.
#include "SOURCE/calcctl/ArchiveScan.h"
#include "SOURCE/calcctl/ArchiveStepWrite.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/watch/WatchSettings.h"
#include "tests/calcctl/ArchiveAppFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

int sSleeps = 0;

class ArchiveStepWriteTest : public ArchiveAppFixture {
protected:
    void SetUp() override
    {
        ArchiveAppFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        fs::create_directories(gApplSetup.MASTERDir);
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, mWater, 'W'));
        Master(63, kNodeMaster);
        Master(64, {"CLIENTID:C:24", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "TIME:C:14", "RORL:N:10:2", "DM:N:8:1"});
        Master(47, {"NAME:C:20"});
        Master(70, {"FIELD:C:20"});
        Network(3);
        Table(13, {"TITEL:C:40", "ID:N:6:0"}, {{"Bestand", "1"}});
        Open();
        mOut = mScratch.path() / "out";
        fs::create_directories(mOut);
        kit::TakeQuestionLog();
    }

    void TearDown() override
    {
        gWatchState.WatchFoldersRunning = 0;
        gApplSetup.MASTERDir = mSavedMaster;
        ArchiveAppFixture::TearDown();
    }

    void Master(int typ, const std::vector<std::string>& specs)
    {
        const fs::path folder = mScratch.path() / ("master" + std::to_string(typ));
        fs::create_directories(folder);
        const std::string name = gElementMngr->Get(typ)->Master();
        fs::rename(zlxtest::MakeDbfWithGdal(folder, "M", specs, {}), mWater / name);
        fs::remove_all(folder);
    }

    // Every file with dbfread in one run: the files' outputs in order, each
    // headed by "== <name>".
    std::string ReadAll(const std::vector<fs::path>& paths)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for p in sys.argv[1:]:
    print('==', p.rsplit('/', 1)[-1])
    t = DBF(p, load=True)
    print('F', ' '.join(f.name for f in t.fields))
    for r in t.records:
        print('R', '|'.join('' if v is None else str(v).rstrip() for v in r.values()))
)";
        std::vector<std::string> args = {zlxtest::kPython, "-c", kScript};
        for (const fs::path& p : paths)
            args.push_back(p.string());
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(args, out)) << out;
        return out;
    }

    static inline const std::vector<std::string> kNodeMaster = {"CLIENTID:C:24", "CLIENTTYP:N:4:0",
                                                                "CLIENTNO:N:8:0", "TIME:C:14", "GEOH:N:10:2",
                                                                "KNAM:C:20"};
    fs::path mSavedMaster;
    fs::path mWater;
    fs::path mOut;
};

TEST_F(ArchiveStepWriteTest, EveryArchiveTypeIsWrittenThroughTheTemporaryTable)
{
    ASSERT_EQ(0, WriteArchiveStepFiles(mOut, 0, "STEP")) << Questions();
    EXPECT_FALSE(fs::exists(mOut / kArchiveTempName));
    for (const char* name : {"STEP_KNO.dbf", "STEP_LEI.dbf", "STEP_GEN.dbf", "STEP_EVT.dbf", "STEP_RPN.dbf",
                             "STEP_LAY.dbf"})
        EXPECT_TRUE(fs::exists(mOut / name)) << name;
    const std::string out = ReadAll({mOut / "STEP_KNO.dbf", mOut / "STEP_LEI.dbf", mOut / "STEP_GEN.dbf"});
    // The master's columns, one row per object with its reference.
    EXPECT_NE(std::string::npos, out.find("F CLIENTID CLIENTTYP CLIENTNO TIME GEOH KNAM")) << out;
    EXPECT_NE(std::string::npos, out.find("R ZK1|1|1||101.0|K1")) << out;
    EXPECT_NE(std::string::npos, out.find("R ZK3|1|3||103.0|K3")) << out;
    EXPECT_NE(std::string::npos, out.find("R ZS2|2|2||20.0|100.0")) << out;
    EXPECT_NE(std::string::npos, out.find("== STEP_GEN.dbf\nF MEDI\nR W")) << out;
    EXPECT_EQ(0, CheckArchiveMasters());
    // GDAL reads the renamed table too: one feature per node.
    ZLX_REQUIRE_ORACLE("ogrinfo");
    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"ogrinfo", "-ro", "-al", "-so", (mOut / "STEP_KNO.dbf").string()}, info));
    EXPECT_NE(std::string::npos, info.find("Feature Count: 3")) << info;
    EXPECT_NE(std::string::npos, info.find("CLIENTID: String (24.0)")) << info;
}

TEST_F(ArchiveStepWriteTest, APreviousFileThatStaysStopsTheSet)
{
    gWatchState.WatchFoldersRunning = 1;
    WatchServices services;
    services.SleepMs = [](int) { ++sSleeps; };
    sSleeps = 0;
    const WatchServices saved = SetWatchServices(services);
    std::ofstream(mOut / "STEP_KNO.dbf") << "not collected";
    EXPECT_EQ(-2, WriteArchiveStepFiles(mOut, 0, "STEP"));
    SetWatchServices(saved);
    EXPECT_EQ(100, sSleeps);
    const std::string asked = Questions();
    EXPECT_NE(std::string::npos, asked.find("STEP_KNO.dbf")) << asked;
    // The previous file is left as it was, and no step file follows it.
    std::ifstream in(mOut / "STEP_KNO.dbf");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ("not collected", text);
    EXPECT_FALSE(fs::exists(mOut / "STEP_LEI.dbf"));
}

// The result tables of the open network's archive types are made from
// their masters: those of nodes and pipes, whose tables are open, and the
// general parameters' archive; dbfread reads them as empty tables with
// the masters' columns.
TEST_F(ArchiveStepWriteTest, ResultArchiveTablesAreMadeFromTheirMasters)
{
    Master(kArchiveGenType, {"SETIMEDATE:C:14", "TIME:C:14", "MEDI:C:1"});
    for (const int t : {63, 64, kArchiveGenType})
        ASSERT_FALSE(fs::exists(mNetz->NetFilePath(uint16_t(t)))) << t;
    ASSERT_EQ(0, PrepareResultArchive(0)) << Questions();
    for (const int t : {63, 64, kArchiveGenType}) {
        EXPECT_TRUE(mNetz->Obj(uint16_t(t))->HasOwnTableFile()) << t;
        EXPECT_TRUE(fs::exists(mNetz->NetFilePath(uint16_t(t)))) << t;
    }
    const std::string out = ReadAll({mNetz->NetFilePath(63), mNetz->NetFilePath(kArchiveGenType)});
    EXPECT_NE(std::string::npos, out.find("F CLIENTID CLIENTTYP CLIENTNO TIME GEOH KNAM\n==")) << out;
    EXPECT_NE(std::string::npos, out.find("F SETIMEDATE TIME MEDI\n")) << out;
    EXPECT_EQ(std::string::npos, out.find("\nR ")) << out;
    // Without an open network there is nothing to prepare.
    mNetz->CloseNetwork();
    EXPECT_EQ(-1, PrepareResultArchive(0));
}

TEST_F(ArchiveStepWriteTest, MastersWithoutTheReferenceColumnsAreCounted)
{
    Master(63, {"CLIENTID:C:24", "GEOH:N:10:2"});
    EXPECT_EQ(3, CheckArchiveMasters());
    const std::string asked = Questions();
    EXPECT_NE(std::string::npos, asked.find("CLIENTNO")) << asked;
    EXPECT_NE(std::string::npos, asked.find("TIME")) << asked;
}

} // namespace
