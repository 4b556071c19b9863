// The network comparison over two networks of GDAL-made tables: records
// compared by position (moved records all differ), the common leading
// records of tables of different length, a difference against zero at
// 100 %, coordinates skipped with only the numbering fields left, the
// listed lines of every difference, and a report that cannot be written
// failing the comparison.
#include "SOURCE/elemdlg/NetCompare.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/SubWinMgr.h"
#include "tests/netfiles/NetFilesFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kNodes = 1;
constexpr uint16_t kPipes = 2;

const std::vector<std::string> kNodeSpecs = {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "GEOH:N:8:2"};
const std::vector<std::string> kPipeSpecs = {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:N:6:0", "ENDNR:N:6:0", "DM:N:8:1"};
const std::vector<std::vector<std::string>> kNodes0 = {{"K1", "0", "0", "10"}, {"K2", "100", "0", "0"}};
const std::vector<std::vector<std::string>> kPipes0 = {{"K1", "K2", "1", "2", "100"}};

class NetCompareTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        mSavedOptions = gNetCompareOptions;
        gNetCompareOptions = NetCompareOptions{};
        MakeNetwork(mDir);
        MakeTable(mDir, "KTEST.DBF", kNodeSpecs, kNodes0);
        MakeTable(mDir, "STEST.DBF", kPipeSpecs, kPipes0);
        mOther = mScratch.path() / "Alt";
        fs::create_directories(mOther);
        MakeNetwork(mOther, "ALT");
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 1));
    }
    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        gNetCompareOptions = mSavedOptions;
        NetFilesFixture::TearDown();
    }

    // The other network's tables, then the comparison's report.
    std::string Compare(const std::vector<std::vector<std::string>>& nodes,
                        const std::vector<std::vector<std::string>>& pipes = kPipes0)
    {
        MakeTable(mOther, "KALT.DBF", kNodeSpecs, nodes);
        MakeTable(mOther, "SALT.DBF", kPipeSpecs, pipes);
        EXPECT_EQ(CompareNetworks("ALT", mOther), 0);
        return Read(gApplSetup.TEMPDir / NETCOMPARE_FILE);
    }
    static std::string Name(uint16_t typ) { return gNetzMngr->Obj(typ)->Name(); }
    // The open table's field count (opening adds the type's own fields).
    static std::string Fields(uint16_t typ) { return std::to_string(gNetzMngr->Obj(typ)->mDB->FldCount()); }
    static std::string Label(uint16_t typ, int16_t fld) { return gNetzMngr->Obj(typ)->mDB->FldLabel(fld); }
    // The report's part of one type, from its header line to the next.
    static std::string Part(const std::string& report, uint16_t typ)
    {
        const size_t at = report.find("\n" + Name(typ) + ":\n");
        if (at == std::string::npos)
            return "";
        const size_t next = report.find(":\nDatens", report.find("Datens", at));
        const size_t end = next == std::string::npos ? next : report.rfind("\n\n", next) + 1;
        return report.substr(at, end == std::string::npos ? end : end - at);
    }

    fs::path mOther;
    NetCompareOptions mSavedOptions;
};

TEST_F(NetCompareTest, RecordsAreComparedByPositionAndEveryMovedRecordIsListed)
{
    gNetCompareOptions.ListAll = 1;
    const std::string report = Compare({{"K2", "100", "0", "0"}, {"K1", "0", "0", "10"}});
    const std::string nodes = Part(report, kNodes);
    ASSERT_FALSE(nodes.empty()) << report;
    EXPECT_NE(nodes.find("Datens\xe4tze 2 / 2, Felder " + Fields(kNodes) + " / 4\n"), std::string::npos) << nodes;
    EXPECT_NE(nodes.find(Name(kNodes) + " 1:\n    " + Label(kNodes, 1) + ": (K1/K2)\n"), std::string::npos) << nodes;
    EXPECT_NE(nodes.find(Name(kNodes) + " 2:\n    " + Label(kNodes, 1) + ": (K2/K1)\n"), std::string::npos) << nodes;
    EXPECT_NE(nodes.find("2 abweichende Datens\xe4tze\n"), std::string::npos) << nodes;
    // The pipes are equal.
    EXPECT_NE(Part(report, kPipes).find("Keine Abweichungen\n"), std::string::npos) << report;
}

TEST_F(NetCompareTest, ALongerTableComparesTheCommonRecordsAndNamesBothCounts)
{
    const std::string report = Compare({kNodes0[0], kNodes0[1], {"K3", "5", "5", "5"}});
    const std::string nodes = Part(report, kNodes);
    EXPECT_NE(nodes.find("Datens\xe4tze 2 / 3, Felder " + Fields(kNodes) + " / 4\n"), std::string::npos) << report;
    EXPECT_NE(nodes.find("Keine Abweichungen\n"), std::string::npos) << report;
}

TEST_F(NetCompareTest, ADifferenceAgainstZeroCountsAHundredPercent)
{
    const std::string report = Compare({{"K1", "0", "0", "12.5"}, {"K2", "100", "0", "4"}});
    const std::string nodes = Part(report, kNodes);
    // GEOH: 2 records; the largest difference 4 (record 2, against 0), the
    // largest relative one 100 % (2.5 of 12.5 is only 20 %).
    const std::string geoh = "  " + Label(kNodes, 4) + ": 2 Abweichungen, gr\xf6\xdfte 4.00";
    EXPECT_NE(nodes.find(geoh), std::string::npos) << report;
    EXPECT_NE(nodes.find(Name(kNodes) + " 2), 100.0 %\n"), std::string::npos) << report;
}

TEST_F(NetCompareTest, SkippingCoordinatesWithNumberingOnlyLeavesTheNumberingFields)
{
    gNetCompareOptions.SkipCoords = 1;
    gNetCompareOptions.NumberingOnly = 1;
    gNetCompareOptions.ListAll = 1;
    const std::string report =
        Compare({{"X1", "7", "8", "9"}, {"K2", "100", "0", "0"}}, {{"A", "B", "3", "2", "150"}});
    EXPECT_NE(Part(report, kNodes).find("Keine Abweichungen\n"), std::string::npos) << report;
    const std::string pipes = Part(report, kPipes);
    EXPECT_NE(pipes.find("    " + Label(kPipes, 3) + ": (1/3)\n"), std::string::npos) << report;
    EXPECT_EQ(pipes.find(Label(kPipes, 1) + ":"), std::string::npos) << report;
    EXPECT_EQ(pipes.find(Label(kPipes, 5) + ":"), std::string::npos) << report;
    EXPECT_NE(pipes.find("1 abweichende Datens\xe4tze\n"), std::string::npos) << report;
}

TEST_F(NetCompareTest, AReportThatCannotBeWrittenFailsTheComparison)
{
    MakeTable(mOther, "KALT.DBF", kNodeSpecs, kNodes0);
    MakeTable(mOther, "SALT.DBF", kPipeSpecs, kPipes0);
    {
        zlxtest::FileSizeLimit limit(40);
        EXPECT_EQ(CompareNetworks("ALT", mOther), -1);
    }
    fs::remove(gApplSetup.TEMPDir / NETCOMPARE_FILE);
    fs::create_directories(gApplSetup.TEMPDir / NETCOMPARE_FILE);
    EXPECT_EQ(CompareNetworks("ALT", mOther), -1);
}

} // namespace
