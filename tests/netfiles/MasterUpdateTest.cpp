// The structure update of a network's tables against the medium's masters
// (the question with the number of differing tables, a compacted network
// never asked) and the start-up update of the user's catalogue and master
// files, once per change of the master directory and recorded only after
// it went through.
#include "SOURCE/netfiles/MasterStructs.h"
#include "SOURCE/netmodel/MediaList.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class MasterUpdateTest : public NetFilesFixture {
protected:
    // A table made by python3-dbf (Spec as the dbf module writes it, Rows
    // as Python literals).
    static void MakeDbf(const fs::path& Path, const std::string& Spec, const std::string& Rows)
    {
        fs::create_directories(Path.parent_path());
        const std::string script = "import dbf\n"
                                   "t = dbf.Table(r'" + Path.string() + "', '" + Spec + "', codepage='cp1252')\n"
                                   "t.open(dbf.READ_WRITE)\n"
                                   "for r in [" + Rows + "]:\n"
                                   "    t.append(r)\n"
                                   "t.close()\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    }

    static std::string MasterName(int Typ) { return gElementMngr->Get(uint16_t(Typ))->Master(); }

    // Masters of the nodes, pipes and network parameters of medium W, each
    // with a column the network's tables lack.
    void MakeMasters()
    {
        const fs::path key = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key;
        MakeDbf(key / MasterName(1), "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); NEU C(5)", "");
        MakeDbf(key / MasterName(2), "ANFNAM C(20); ENDNAM C(20); NEU C(5)", "");
        MakeDbf(key / MasterName(12), "MEDI C(1); KTEX C(40); NEU C(5)", "");
    }

    // How often the text was asked (the questions are in the trace).
    int Questions(const std::string& Text) const
    {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t p = trace.find(Text); p != std::string::npos; p = trace.find(Text, p + 1))
            ++n;
        return n;
    }
};

TEST_F(MasterUpdateTest, ThreeDifferingTablesAreCountedAskedAndUpdated)
{
    MakeNetwork(mDir);
    MakeMasters();
    EXPECT_EQ(3, CheckNetStructures("TEST", mDir));
    EXPECT_EQ(1, Questions("Die Struktur von 3 Netztabellen weicht von der Mastertabelle ab")) << TraceText();
    const std::string nodes = zlxtest::ReadDbfWithDbfread(mDir / "KTEST.DBF");
    EXPECT_NE(std::string::npos, nodes.find("F NEU C 5 0\nR K1|0.0|0.0|\nR K2|100.0|0.0|\n")) << nodes;
    EXPECT_NE(std::string::npos, zlxtest::ReadDbfWithDbfread(mDir / "GTEST.DBF").find("R W|Titel|"));
    // Now nothing differs: no question.
    EXPECT_EQ(0, CheckNetStructures("TEST", mDir));
    EXPECT_EQ(1, Questions("Jetzt anpassen?"));
    FreeMasterStructs();
}

TEST_F(MasterUpdateTest, ACompactedNetworkIsNeverOffered)
{
    MakeNetwork(mDir);
    fs::remove(mDir / "GTEST.DBF");
    MakeDbf(mDir / "GTEST.DBF", "MEDI C(1); KTEX C(40); COMPACT L", "('W', 'Titel', True),");
    MakeMasters();
    const fs::path before = mScratch.path() / "K_BEFORE.DBF";
    fs::copy_file(mDir / "KTEST.DBF", before);
    EXPECT_EQ(0, CheckNetStructures("TEST", mDir));
    EXPECT_EQ(0, Questions("Netztabelle"));
    EXPECT_TRUE(SameBytes(mDir / "KTEST.DBF", before));
    FreeMasterStructs();
}

class StartMasterUpdateTest : public MasterUpdateTest {
protected:
    void SetUp() override
    {
        MasterUpdateTest::SetUp();
        gApplSetup.CONFIGDir = mScratch.path() / "Konfig";
        gApplSetup.USERMASTERDir = mScratch.path() / "UserMaster";
        fs::create_directories(gApplSetup.CONFIGDir);
        fs::create_directories(gApplSetup.USERMASTERDir);
        fs::create_directories(gApplSetup.MASTERDir);
        std::ofstream(gApplSetup.MASTERDir / "HISTORY.TXT") << "8.4.41\n";
        MakeDbf(gApplSetup.MASTERDir / "SFil.DBF", "NAME C(20); PRUEFEN L",
                "('KATA', True), ('KATB', True), ('KATC', False)");
        MakeDbf(gApplSetup.MASTERDir / "KATA.dbf", "DN N(6,0); TEXT C(10)", "(100, 'a'), (150, 'b')");
        MakeDbf(gApplSetup.MASTERDir / "KATB.dbf", "DN N(6,0); NEU C(4); TEXT C(10)", "(1, 'neu', 'm'),");
        MakeDbf(gApplSetup.MASTERDir / "KATC.dbf", "DN N(6,0); NEU C(4)", "(1, 'x'),");
        // The user's copies: KATA empty, KATB with the old structure,
        // KATC not selected for the check.
        MakeDbf(gApplSetup.CONFIGDir / "KATA.dbf", "DN N(6,0); TEXT C(10)", "");
        MakeDbf(gApplSetup.CONFIGDir / "KATB.dbf", "DN N(6,0); TEXT C(12); EIGEN C(3)", "(7, 'eigen', 'u'),");
        MakeDbf(gApplSetup.CONFIGDir / "KATC.dbf", "DN N(6,0)", "(9,)");
    }

    void TearDown() override
    {
        gApplSetup.CONFIGDir.clear();
        gApplSetup.USERMASTERDir.clear();
        MasterUpdateTest::TearDown();
    }

    fs::path Config(const char* Name) { return gApplSetup.CONFIGDir / Name; }
};

TEST_F(StartMasterUpdateTest, CatalogueFilesFollowTheirMastersOncePerChange)
{
    ASSERT_EQ(0, UpdateMasterStructs(0));
    EXPECT_TRUE(SameBytes(Config("KATA.dbf"), gApplSetup.MASTERDir / "KATA.dbf"));
    EXPECT_EQ("F DN N 6 0\nF NEU C 4 0\nF TEXT C 12 0\nF EIGEN C 3 0\nR 7||eigen|u\n",
              zlxtest::ReadDbfWithDbfread(Config("KATB.dbf")));
    EXPECT_EQ("F DN N 6 0\nR 9\n", zlxtest::ReadDbfWithDbfread(Config("KATC.dbf")));
    std::ifstream stamp(Config("LAST_MASTER_UPDATE.TXT"));
    std::string line;
    ASSERT_TRUE(std::getline(stamp, line));
    EXPECT_EQ(19u, line.size()) << line;

    // The second start touches no file.
    const auto written = fs::last_write_time(Config("KATB.dbf"));
    const auto stamped = fs::last_write_time(Config("LAST_MASTER_UPDATE.TXT"));
    ASSERT_EQ(0, UpdateMasterStructs(0));
    EXPECT_NE(std::string::npos,
              TraceText().find("Skipped UpdateMasterStructs. Last known Update " + line + " unchanged"));
    EXPECT_EQ(written, fs::last_write_time(Config("KATB.dbf")));
    EXPECT_EQ(stamped, fs::last_write_time(Config("LAST_MASTER_UPDATE.TXT")));
}

TEST_F(StartMasterUpdateTest, UserMastersInTheMasterDirectoryAreNotTouched)
{
    gApplSetup.USERMASTERDir = gApplSetup.MASTERDir;
    const fs::path before = mScratch.path() / "KATB_BEFORE.dbf";
    fs::copy_file(Config("KATB.dbf"), before);
    ASSERT_EQ(0, UpdateMasterStructs(1));
    EXPECT_NE(std::string::npos, TraceText().find("gApplSetup.USERMASTERDir = gApplSetup.MASTERDir"));
    EXPECT_TRUE(SameBytes(Config("KATB.dbf"), before));
    EXPECT_EQ("F DN N 6 0\nF TEXT C 10 0\n", zlxtest::ReadDbfWithDbfread(Config("KATA.dbf")));
}

// An update that ends with a file not updated is not recorded, so the next
// start runs it again.
TEST_F(StartMasterUpdateTest, AnUnfinishedUpdateRunsAgainAtTheNextStart)
{
    fs::create_directories(Config("KATB.dbf").string() + ".UPDATETMP/blocked");
    EXPECT_EQ(-1, UpdateMasterStructs(0));
    EXPECT_FALSE(fs::exists(Config("LAST_MASTER_UPDATE.TXT")));
    fs::remove_all(Config("KATB.dbf").string() + ".UPDATETMP");
    EXPECT_EQ(0, UpdateMasterStructs(0));
    EXPECT_TRUE(fs::exists(Config("LAST_MASTER_UPDATE.TXT")));
    EXPECT_NE(std::string::npos, zlxtest::ReadDbfWithDbfread(Config("KATB.dbf")).find("F NEU C 4 0"));
}

} // namespace
