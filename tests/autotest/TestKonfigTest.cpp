// The scenarios' configuration: the file the test program writes loads
// back through the program's configuration reader with the options,
// editor column lists and re-import configurations it was written with,
// into a directory the driver accepts as its test directory.
#include "SOURCE/autotest/ReImportConfigs.h"
#include "SOURCE/autotest/TestDir.h"
#include "SOURCE/autotest/TestWatchKonfig.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportLineRec.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexBatchRun.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/KonfigLoad.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/autotest/TestKonfig.h"
#include "SOURCE/base/MngrNumbers.h"
#include "tests/netmodel/OpenNetworkFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The configurations of the test configuration: three of the re-import
// tests and the watch folder's two.
// The watch folders' two, the re-import tests' three and the import
// tests' twenty.
constexpr int kTestConfigs = 25;

class TestKonfigTest : public OpenNetworkFixture {
protected:
    void SetUp() override
    {
        OpenNetworkFixture::SetUp();
        InitOptionVariables();
        mDir = mScratch.path() / "AUTO_TEST";
        mReports = std::make_unique<CReportList>();
        gReportList = mReports.get();
        gIMEXConfList = &mConfs;
        gZLXWatchFolder = &mWatch;
    }
    void TearDown() override
    {
        gImExBatchList.DeleteAll();
        gZLXWatchFolder = nullptr;
        gIMEXConfList = nullptr;
        gReportList = mSavedReports;
        mReports.reset();
        OpenNetworkFixture::TearDown();
    }

    CFldArr& Columns(int mngr) { return gNetzMngr->Obj(uint16_t(mngr))->DB()->EdiFlds(); }

    std::vector<std::string> Names(int mngr)
    {
        std::vector<std::string> names;
        const CFldArr& list = Columns(mngr);
        for (int i = 0; i < list.Count(1); ++i)
            names.emplace_back(list.RawEntry(i)->Name());
        return names;
    }

    fs::path mDir;
    CReportList* mSavedReports = gReportList;
    std::unique_ptr<CReportList> mReports;
    CIMEXConfList mConfs;
    CZLXWatchFolder mWatch;
};

TEST_F(TestKonfigTest, TheWrittenFileLoadsBackItsOptionsAndColumnLists)
{
    ASSERT_EQ(autotestknf::WriteTestKonfig(mDir), 0);
    EXPECT_EQ(GetTestDirState(mDir), TestDirState::Marked);
    ASSERT_TRUE(fs::is_regular_file(autotestknf::TestKonfigPath(mDir)));

    // Back to the defaults, the lists emptied or changed, then the load.
    InitOptionVariables();
    gOptnGraf.Grid = 1;
    for (const autotestknf::EditorColumns& type : autotestknf::ScenarioEditorColumns()) {
        Columns(type.Mngr).Clear();
        (void)Columns(type.Mngr).Insert(0, -1, "NAME");
    }
    gReportList->DeleteAll();
    KnfPartFlags parts;
    InitKnfPartFlags(parts, 0);
    ASSERT_EQ(LoadKonfigEntry(autotestknf::TestKonfigPath(mDir), parts), 0);

    EXPECT_EQ(gOptn.ShowLogEntryDlog, 0);
    EXPECT_EQ(gOptnEdi.NewObj, 1);
    EXPECT_EQ(gOptnGraf.Grid, 0);
    EXPECT_EQ(gOptnVer.GetMeterNode, 1);
    EXPECT_EQ(gOptnVer.GetHausNode, 1);
    EXPECT_EQ(gOptnGraf.DinLegend, 1);
    EXPECT_STREQ(gKataData.LastBlattName, autotestknf::kScenarioFirstSheet);
    // The report the report list prints: one line, the node table.
    const int report = gReportList->FindName(autotestknf::kScenarioReportName, -1);
    ASSERT_GE(report, 0);
    const RawStructArr& lines = gReportList->Nested(report);
    ASSERT_EQ(lines.Count(), 1);
    const ReportLineRec line = ReadReportLine(lines.Records.data());
    EXPECT_EQ(line.MngrTag, "NODE");
    EXPECT_EQ(line.Heading, autotestknf::kScenarioReportName);
    for (const autotestknf::EditorColumns& type : autotestknf::ScenarioEditorColumns())
        EXPECT_EQ(Names(type.Mngr), type.Fields) << "element type " << type.Mngr;
    // The driver empties the directory and keeps the configuration.
    ASSERT_EQ(DeleteTestFiles(mDir), 0);
    EXPECT_TRUE(fs::is_regular_file(autotestknf::TestKonfigPath(mDir)));
}

// The watch folder of the online data, its two definitions, the batch job
// its settings name and the settings come back from the file once each,
// also after the file was written twice.
TEST_F(TestKonfigTest, TheWatchFolderComesBackWithItsDefinitionsAndBatchJob)
{
    using namespace autotestknf;
    ASSERT_EQ(WriteTestKonfig(mDir), 0);
    ASSERT_EQ(WriteTestKonfig(mDir), 0);
    mConfs.DeleteAll();
    mWatch.DeleteAll();
    gImExBatchList.DeleteAll();
    gOptnWatch = OptnWatch{};
    KnfPartFlags parts;
    InitKnfPartFlags(parts, 0);
    ASSERT_EQ(LoadKonfigEntry(TestKonfigPath(mDir), parts), 0);

    const fs::path data = WatchDataDir(mDir);
    ASSERT_EQ(mWatch.Count(), 1);
    const WatchFolder* f = mWatch.Folder(0);
    EXPECT_STREQ(f->Name, kWatchFolderName);
    EXPECT_EQ(f->Active, 1);
    EXPECT_EQ(f->JobKind, WATCHJOB_IMPORT);
    EXPECT_EQ(fs::path(f->Dir), data / "IN");
    EXPECT_EQ(fs::path(f->OutDir), data / "OUT");
    EXPECT_STREQ(f->ImportDefName, kWatchImportDef);
    EXPECT_STREQ(f->ExportDefName, kWatchExportDef);
    EXPECT_EQ(f->Export, 1);
    EXPECT_EQ(f->Calculate, 0);
    for (const char* name : {kWatchImportDef, kWatchExportDef}) {
        const int at = mConfs.Find(name, -1);
        ASSERT_GE(at, 0) << name;
        EXPECT_EQ(mConfs.Kind(at), IMEXKIND_TEXT) << name;
        auto* tables = dynamic_cast<CIMEXConfig*>(mConfs.StructArr(at));
        ASSERT_NE(tables, nullptr) << name;
        ASSERT_EQ(tables->Count(), 1) << name;
        EXPECT_EQ(tables->StructArrOf(0)->Count(), 2) << name << ": the node's name and its measured pressure";
    }
    ASSERT_EQ(gImExBatchList.Count(), 1);
    EXPECT_STREQ(gImExBatchList.Name(0), kWatchBatchJob);
    ASSERT_EQ(gImExBatchList.StructArr(0)->Count(), 1);
    const auto* step = static_cast<const unsigned char*>(gImExBatchList.StructArr(0)->Data(0));
    EXPECT_EQ(imexrec::GetI16(step, IMEXBATCH_DIRECTION_AT), IMEXBATCH_EXPORT);
    EXPECT_EQ(fs::path(imexrec::GetText(step, IMEXBATCH_FILE_AT, IMEXBATCH_FILE_SIZE)), data / "OUT" / kWatchBatchFile);
    EXPECT_EQ(fs::path(gOptnWatch.WatchFldrBaseDir), data);
    EXPECT_STREQ(gOptnWatch.SEViewerExportEvtName, kWatchBatchJob);
}

// The three text configurations come back from the file, sorted as the
// list shows them, each with its node and pipe tables; a second write
// replaces them instead of adding them again.
TEST_F(TestKonfigTest, TheReImportConfigurationsLoadBack)
{
    ASSERT_EQ(autotestknf::WriteTestKonfig(mDir), 0);
    ASSERT_EQ(autotestknf::WriteTestKonfig(mDir), 0);
    EXPECT_EQ(mConfs.Count(), kTestConfigs);
    mConfs.DeleteAll();
    KnfPartFlags parts;
    InitKnfPartFlags(parts, 0);
    ASSERT_EQ(LoadKonfigEntry(autotestknf::TestKonfigPath(mDir), parts), 0);
    ASSERT_EQ(mConfs.Count(), kTestConfigs);
    const struct {
        const char* Name;
        int Layout;
        const char* NodeTag;
    } wanted[] = {{autotestknf::kReImportTagged, IMEXNET_FORMAT_TAGGED, "K"},
                  {autotestknf::kReImportHeaded, IMEXNET_FORMAT_HEADED, "[KNOTEN]"},
                  {autotestknf::kReImportSeparated, IMEXNET_FORMAT_SEPARATED, "K"}};
    for (const auto& w : wanted) {
        const int no = mConfs.Find(w.Name, -1);
        ASSERT_NE(no, -1) << w.Name;
        EXPECT_EQ(mConfs.Kind(no), IMEXKIND_TEXT);
        EXPECT_EQ(imexdesc::TextLayout(static_cast<unsigned char*>(mConfs.Data(no))), w.Layout);
        auto* tables = dynamic_cast<CIMEXTEXTConfig*>(mConfs.StructArr(no));
        ASSERT_NE(tables, nullptr);
        ASSERT_EQ(tables->Count(), 2);
        EXPECT_EQ(imextext::GetText(tables->Table(0), imextext::TAB_TAG_AT, imextext::TAB_TAG_SIZE), w.NodeTag);
        EXPECT_EQ(tables->TableTyp(1), 2);
        ASSERT_NE(tables->StructArr(1), nullptr);
        EXPECT_EQ(tables->StructArr(0)->Count(), 3);
        EXPECT_EQ(tables->StructArr(1)->Count(), 2);
    }
    // An import configuration whose tables have files of their own finds
    // them in the test directory; the row of measured values reads its one
    // file into the measured-data table.
    const auto files = [this](const char* name) {
        auto* tables = dynamic_cast<CIMEXTEXTConfig*>(mConfs.StructArr(mConfs.Find(name, -1)));
        std::vector<std::string> held;
        for (int t = 0; tables != nullptr && t < tables->Count(); ++t)
            held.push_back(imextext::GetText(tables->Table(t), imextext::TAB_FILE_AT, imextext::TAB_FILE_SIZE));
        return held;
    };
    const fs::path data = mDir / "IMEX_DATA";
    EXPECT_EQ(files("Files W2"), (std::vector<std::string>{(data / "files_w2" / "w2_nodes.txt").string(),
                                                           (data / "files_w2" / "w2_pipes.txt").string()}));
    EXPECT_EQ(files("Values F*9"), (std::vector<std::string>{(data / "measure_f" / "f9_values.txt").string()}));
    EXPECT_EQ(dynamic_cast<CIMEXTEXTConfig*>(mConfs.StructArr(mConfs.Find("Values F*9", -1)))->TableTyp(0),
              MEASUREDATAMNGR);
    EXPECT_EQ(files("Text W1"), (std::vector<std::string>{"", ""}));
    // The MapInfo row: its pipes' and its nodes' MIF files with the MID
    // columns that name them.
    const int mif = mConfs.Find("Mif G3", -1);
    ASSERT_NE(mif, -1);
    EXPECT_EQ(mConfs.Kind(mif), IMEXKIND_MAPINFO);
    auto* mifTables = dynamic_cast<CIMEXDBFConfig*>(mConfs.StructArr(mif));
    ASSERT_NE(mifTables, nullptr);
    ASSERT_EQ(mifTables->Count(), 2);
    const struct {
        int Typ;
        const char* File;
        int Fields;
    } mifWanted[] = {{LEIMNGR, "g3_pipes.mif", 2}, {KNOMNGR, "g3_nodes.mif", 1}};
    for (int t = 0; t < 2; ++t) {
        EXPECT_EQ(mifTables->TableTyp(t), mifWanted[t].Typ);
        EXPECT_EQ(fs::path(mifTables->PartnerFile(t)), data / "mif_g3" / mifWanted[t].File);
        ASSERT_NE(mifTables->StructArrOf(t), nullptr);
        EXPECT_EQ(mifTables->StructArrOf(t)->Count(), mifWanted[t].Fields);
    }
}

TEST_F(TestKonfigTest, ADirectoryNoTestRunMadeIsRefused)
{
    fs::create_directories(mDir);
    std::ofstream(mDir / "keep.txt") << "kept";
    EXPECT_EQ(autotestknf::WriteTestKonfig(mDir), -1);
    EXPECT_EQ(GetTestDirState(mDir), TestDirState::Unmarked);
    EXPECT_FALSE(fs::exists(mDir / "KNF"));
}

TEST_F(TestKonfigTest, AMarkedDirectoryGetsItsConfigurationRewritten)
{
    ASSERT_EQ(autotestknf::WriteTestKonfig(mDir), 0);
    const auto first = fs::last_write_time(autotestknf::TestKonfigPath(mDir));
    gOptnVer.GetHausNode = 0;
    ASSERT_EQ(autotestknf::WriteTestKonfig(mDir), 0);
    EXPECT_GE(fs::last_write_time(autotestknf::TestKonfigPath(mDir)), first);
    gOptnVer.GetHausNode = 0;
    gReportList->DeleteAll();
    KnfPartFlags parts;
    InitKnfPartFlags(parts, 0);
    ASSERT_EQ(LoadKonfigEntry(autotestknf::TestKonfigPath(mDir), parts), 0);
    EXPECT_EQ(gOptnVer.GetHausNode, 1);
    EXPECT_EQ(gReportList->Count(), 1) << "the report is written once";
}

} // namespace
