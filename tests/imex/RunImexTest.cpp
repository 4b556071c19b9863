// Runs of a stored dBASE configuration: an export of a network's nodes into
// a DBF that python3-dbfread reads back, an import into the element files,
// and the runs that cannot be done reporting their failure.
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexDbfTable.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/ImexStartDlg.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/imex/OdbcLinks.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "SOURCE/imex/OdbcSamples.h"
#include "tests/conflists/OdbcFixture.h"
#include "tests/objects/TableTypes.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr short kRunNodes = 1;
constexpr short kRunPipes = 2;
constexpr short kRunConsumers = 5;

// The values Got of a column that came back, where the sample's number
// was blank (None) and the import wrote 0 (the value the program reads
// for a blank number), given as the sample's blank.
std::vector<std::string> BlankNumbersAsSample(std::vector<std::string> Got, const std::vector<std::string>& Sample)
{
    for (size_t i = 0; i < Got.size() && i < Sample.size(); ++i)
        if (Sample[i] == "None" && (Got[i] == "0" || Got[i] == "0.0"))
            Got[i] = Sample[i];
    return Got;
}

// Reads the words as the program's command line.
void ReadRunCmdLine(std::vector<std::string> Words)
{
    Words.insert(Words.begin(), "zolvex32");
    std::vector<const char*> argv;
    for (const std::string& w : Words)
        argv.push_back(w.c_str());
    (void)ReadCommandLine(int(argv.size()), argv.data());
}

class RunImexFixture : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        MakeTypes(false);
        mMedia = std::make_unique<CMediaList>("GW", nullptr);
        gMediaList = mMedia.get();
        gApplSetup.MASTERDir = mScratch.path() / "master";
        const fs::path masters = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key;
        fs::create_directories(masters);
        // One record: the network parameters of a new network start from it.
        fs::copy_file(MakeTable("MASTER.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {{"M", "0"}}),
                      masters / "MASTER.DBF");
        gIMEXConfList = &mList;
    }
    void TearDown() override
    {
        gIMEXConfList = nullptr;
        gElementMngr = nullptr;
        gMediaList = nullptr;
        mMedia.reset();
        mTypes.reset();
        TablesFixture::TearDown();
    }

    // The element types: nodes and the network parameters, the others
    // without tables; WithLinks adds pipes and consumers, each made from a
    // master file of its own (STRECKE.DBF, ABNEHMER.DBF).
    void MakeTypes(bool WithLinks)
    {
        auto types = std::make_unique<CElementMngr>();
        if (WithLinks) {
            // The network's main file, which an import into an existing
            // network checks for its signature.
            ElementDescArgs main;
            main.IDTag = "";
            main.DB = std::make_unique<CKyxDbObj>();
            main.FileDesc = std::make_unique<CFileDesc>(0, "ZLX", "NETZVOR.DBF", FILE_REQUIRED | FILE_FROMMASTER);
            main.FldMap = std::make_unique<CFldMap>(0);
            types->Add(-1, std::make_unique<CElementDesc>(std::move(main)));
        } else {
            types->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        }
        types->Add(-1, zlxtest::TableType("NODE", 1001, 'K', FILE_FROMMASTER, 0, kRunNodes));
        for (int i = 2; i < kNetParamsTyp; ++i) {
            if (WithLinks && i == kRunPipes)
                types->Add(-1, zlxtest::TableType("PIPE", 1002, 'S', FILE_FROMMASTER, 0, i, 0, "STRECKE.DBF"));
            else if (WithLinks && i == kRunConsumers)
                types->Add(-1, zlxtest::TableType("CONSUMER", 1005, 'A', FILE_FROMMASTER, 0, i, 0, "ABNEHMER.DBF"));
            else
                types->Add(-1, std::make_unique<CElementDesc>(("T" + std::to_string(i)).c_str(), 0, 0, nullptr));
        }
        types->Add(-1, zlxtest::TableType("NETPARAMS", 0, 'G', FILE_FROMMASTER, 0x80000, kNetParamsTyp));
        gElementMngr = types.get();
        mTypes = std::move(types);
    }

    // A dBASE configuration (or one of Kind) named Name of one table of type
    // Typ (nodes unless given) between KNAM/HOEHE and the partner's
    // NAME/HOEHE in PartnerFile (or the pairs of element and partner fields
    // in Fields); its index.
    using FieldPairs = std::vector<std::pair<std::string, std::string>>;
    int NodeConfig(const std::string& PartnerFile, int Kind = IMEXKIND_DBF, std::string_view Name = "Nodes",
                   const FieldPairs& Fields = {{"KNAM", "NAME"}, {"HOEHE", "HOEHE"}}, short Typ = kRunNodes)
    {
        std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
        std::memcpy(conf.data(), Name.data(), Name.size());
        conf[IMEXCONF_KIND_AT] = static_cast<unsigned char>(Kind);
        EXPECT_EQ(mList.AppendData(conf.data(), 1), 0);
        const int at = mList.Count() - 1;
        EXPECT_EQ(mList.CStructArrDlg::InitEntry(at, nullptr), 0);
        auto* tables = dynamic_cast<CIMEXDBFConfig*>(mList.StructArr(at));
        if (!tables)
            return at;
        EXPECT_EQ(tables->AppendData(nullptr, 1), 0);
        EXPECT_EQ(tables->InitEntry(0, nullptr), 0);
        imexrec::PutI16(tables->Table(0), IMEXTABLE_TYP_AT, Typ);
        tables->SetPartnerFile(0, PartnerFile.c_str());
        auto* fields = dynamic_cast<CIMEXDBFFields*>(tables->StructArr(0));
        for (const auto& [ref, name] : Fields) {
            EXPECT_EQ(fields->AppendData(nullptr, 1), 0);
            unsigned char* def = fields->FldDef(fields->Count() - 1);
            imexrec::PutText(def, 0, 32, ref.c_str());
            imexrec::PutText(def, IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE, name.c_str());
        }
        return at;
    }
    unsigned char* Desc(int At) { return static_cast<unsigned char*>(mList.Data(At)); }

    // A replacing command-line import of File into the network Net (a new
    // one, or with IntoExisting the existing one through option A) by a
    // stored configuration of Kind named Name for the table of type Typ with
    // the pairs of fields Fields; the import's result.
    int ImportReplacing(const fs::path& File, int Kind, const std::string& Name, const FieldPairs& Fields, short Typ,
                        const fs::path& Net, bool IntoExisting = false)
    {
        const int conf = NodeConfig(File.string(), Kind, Name, Fields, Typ);
        imexrec::PutI16(Desc(conf), IMEXNET_POSTPROCESS_AT, 0);
        auto* tables = dynamic_cast<CIMEXDBFConfig*>(mList.StructArr(conf));
        if (!tables) {
            ADD_FAILURE() << Name << " has no table list";
            return -1;
        }
        imexrec::PutI16(tables->Table(0) + IMEXTABLE_DBF_PART_AT, imexopt::TABOPT_APPEND_AT, 0);
        std::vector<std::string> words = {"/X=" + Name, "/F=" + File.string(), "/N=" + Net.string()};
        if (IntoExisting)
            words.emplace_back("/A");
        ReadRunCmdLine(words);
        const int result = CmdLineImportAsStarted();
        gCmndLine.reset();
        return result;
    }

    // The command-line import with the program's own state at the start of
    // a command line (no batch mode set yet, as the fixture's is): the run
    // must take the files of its options without any dialog.
    static int CmdLineImportAsStarted()
    {
        const int saved = gBatchMode.exchange(0);
        const int result = CmdLineImport();
        gBatchMode = saved;
        return result;
    }

    // ogr2ogr's shapefile <Stem>.shp and MIF/MID pair <Stem>.mif of the
    // CSV file Csv of the scratch folder (geometry in its column WKT);
    // false when GDAL fails.
    bool WriteWithGdal(const std::string& Csv, const std::string& Stem)
    {
        const std::string gdal = "cd '" + mScratch.path().string() +
                                 "' && ogr2ogr -q -oo GEOM_POSSIBLE_NAMES=WKT -oo AUTODETECT_TYPE=YES ";
        for (const std::string& out : {"-f 'ESRI Shapefile' " + Stem + ".shp", "-f 'MapInfo File' -dsco FORMAT=MIF " +
                                                                                  Stem + ".mif"})
            if (std::system((gdal + out + " " + Csv + " -nln " + Stem + " 2>&1").c_str()) != 0)
                return false;
        return true;
    }

    CIMEXConfList mList;
    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CMediaList> mMedia;
};

// An export sends the nodes of the network's element file into the
// partner's DBF, which python3-dbfread reads with the element values; the
// trace frames the run and the export total counts the records.
TEST_F(RunImexFixture, AnExportWritesTheNodesIntoTheDbf)
{
    MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {{"K1", "12.5"}, {"K2", "7.25"}});
    const std::string out = MakeTable("out.dbf", {{"NAME", 'C', 12, 0}, {"HOEHE", 'N', 10, 2}}, {});
    const int conf = NodeConfig(out);
    ASSERT_EQ(RunImex(conf, 0, 0, IMEXKIND_DBF, mScratch.path(), "NET", mScratch.path(), "out.dbf"), 0) << Trace();
    EXPECT_EQ(gImExLastExportRecCount, 2);
    EXPECT_EQ(zlxtest::DbfColumnRepr(out, "NAME"), (std::vector<std::string>{"'K1'", "'K2'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(out, "HOEHE"), (std::vector<std::string>{"12.5", "7.25"}));
    const std::string trace = Trace();
    EXPECT_NE(trace.find(">>>>> Running  \"EXPORT\" \"Nodes\"\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("<<<<< Import/Export Done \n" + std::string(76, '=')), std::string::npos) << trace;
}

// An import fills the element file from the partner's DBF; a run that
// asks for the processing after the import gives that processing's
// result: the reorganisation of this network, which has no network file,
// fails (1) although the records arrived (appended to the first run's).
TEST_F(RunImexFixture, AnImportFillsTheElementFileAndGivesThePostProcessingsResult)
{
    const std::string nodes = MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {});
    const auto in = zlxtest::MakeDbfWithGdal(mScratch.path(), "in", {"NAME:C:10", "HOEHE:N:8:2"},
                                             {{"A1", "3.5"}, {"A2", "4"}});
    const int conf = NodeConfig(in.string());
    imexrec::PutI16(Desc(conf), IMEXNET_POSTPROCESS_AT, 0);
    ASSERT_EQ(RunImex(conf, 1, 0, IMEXKIND_DBF, mScratch.path(), "NET", in.parent_path(), in.filename().c_str()), 0)
        << Trace();
    EXPECT_EQ(gImExLastRecCount, 2);
    EXPECT_EQ(zlxtest::DbfColumnRepr(nodes, "KNAM"), (std::vector<std::string>{"'A1'", "'A2'"}));
    imexrec::PutI16(Desc(conf), IMEXNET_POSTPROCESS_AT, 1);
    EXPECT_EQ(RunImex(conf, 1, 0, IMEXKIND_DBF, mScratch.path(), "NET", in.parent_path(), in.filename().c_str()), 1);
    EXPECT_EQ(zlxtest::DbfColumnRepr(nodes, "KNAM"), (std::vector<std::string>{"'A1'", "'A2'", "'A1'", "'A2'"}));
}

// A shapefile import (files written by ogr2ogr, the main file in lower
// case beside its attribute file): each record's point becomes the node's
// position, shape n with record n.
TEST_F(RunImexFixture, AShapefileImportGivesTheNodesTheirPositions)
{
    if (std::system("command -v ogr2ogr >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ogr2ogr is not installed";
    const std::string nodes = MakeTable(
        "KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}, {"XRECHTS", 'N', 12, 3}, {"YHOCH", 'N', 12, 3}}, {});
    const fs::path csv = mScratch.path() / "pts.csv";
    std::ofstream(csv) << "WKT,NAME,HOEHE\n\"POINT (1000.5 2000.25)\",A1,3.5\n\"POINT (1100 2100)\",A2,4\n";
    const std::string cmd = "ogr2ogr -q -f \"ESRI Shapefile\" '" + (mScratch.path() / "in.shp").string() + "' '" +
                            csv.string() + "' -oo GEOM_POSSIBLE_NAMES=WKT -oo AUTODETECT_TYPE=YES 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const int conf = NodeConfig((mScratch.path() / "in.dbf").string(), IMEXKIND_SHAPE);
    imexrec::PutI16(Desc(conf), IMEXNET_POSTPROCESS_AT, 0);
    ASSERT_EQ(RunImex(conf, 1, 0, IMEXKIND_SHAPE, mScratch.path(), "NET", mScratch.path(), "in.dbf"), 0) << Trace();
    EXPECT_EQ(zlxtest::DbfColumnRepr(nodes, "KNAM"), (std::vector<std::string>{"'A1'", "'A2'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(nodes, "XRECHTS"), (std::vector<std::string>{"1000.5", "1100.0"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(nodes, "YHOCH"), (std::vector<std::string>{"2000.25", "2100.0"}));
}

// An ODBC import over the last login of the run: the nodes' names and
// heights come from the data source's table, its password shows nowhere.
TEST_F(RunImexFixture, AnOdbcImportReadsTheSourceTable)
{
    zlxtest::OdbcSource source;
    if (!source.Make(mScratch))
        GTEST_SKIP() << "libsqliteodbc or sqlite3 missing";
    const std::string nodes = MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {});
    std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
    std::memcpy(rec.data(), "Source", 6);
    rec[IMEXCONF_KIND_AT] = static_cast<unsigned char>(IMEXKIND_ODBC);
    imexrec::PutText(rec.data(), IMEXNET_ODBC_DSN_AT, IMEXNET_ODBC_LOGIN_SIZE, zlxtest::kOdbcDsn);
    imexrec::PutI16(rec.data(), IMEXNET_POSTPROCESS_AT, 0);
    ASSERT_EQ(mList.AppendData(rec.data(), 1), 0);
    const int at = mList.Count() - 1;
    ASSERT_EQ(mList.CStructArrDlg::InitEntry(at, nullptr), 0);
    auto* tables = dynamic_cast<CIMEXODBCConfig*>(mList.StructArr(at));
    ASSERT_NE(tables, nullptr);
    ASSERT_EQ(tables->AppendData(nullptr, 1), 0);
    ASSERT_EQ(tables->InitEntry(0, nullptr), 0);
    imexrec::PutI16(tables->Table(0), IMEXTABLE_TYP_AT, kRunNodes);
    imexrec::PutText(tables->Table(0), 38, 64, "nodes");
    auto* fields = dynamic_cast<CIMEXODBCTableFlds*>(tables->StructArr(0));
    ASSERT_NE(fields, nullptr);
    int16_t no = 1;
    for (auto [ref, column] : {std::pair{"KNAM", "name"}, std::pair{"HOEHE", "z"}}) {
        ASSERT_EQ(fields->AppendData(nullptr, 1), 0);
        unsigned char* def = fields->FldDef(fields->Count() - 1);
        imexrec::PutText(def, ODBCFLD_COLUMN_AT, ODBC_NAME_SIZE, column);
        imexrec::PutText(def, 656, 32, ref);
        imexrec::PutI16(def, ODBCFLD_INDEX_AT, no++);
    }
    gODBCLastLogin.DataSource = zlxtest::kOdbcDsn;
    gODBCLastLogin.ConnectString = "DSN=zlxtest;PWD=Geheim42;";
    int result = RunImex(at, 1, 0, IMEXKIND_ODBC, mScratch.path(), "NET", mScratch.path(), "");
    ASSERT_EQ(result, 0) << Trace();
    EXPECT_EQ(zlxtest::DbfColumnRepr(nodes, "KNAM"), (std::vector<std::string>{"'K1'"}));
    EXPECT_EQ(zlxtest::DbfColumnRepr(nodes, "HOEHE"), (std::vector<std::string>{"12.5"}));

    // The export updates the row of the same name; no row is inserted.
    MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {{"K1", "99.25"}, {"K9", "1"}});
    fields->FldDef(0)[ODBCFLD_CHECK207_AT] = 1;
    fields->FldDef(1)[ODBCFLD_KEYMARK_AT] = 1;
    result = RunImex(at, 0, 0, IMEXKIND_ODBC, mScratch.path(), "NET", mScratch.path(), "");
    gODBCLastLogin = ODBCLastLogin();
    ASSERT_EQ(result, 0) << Trace();
    const auto out = mScratch.path() / "q.out";
    const std::string query = "sqlite3 '" + source.Db.string() + "' 'SELECT name, z FROM nodes' > '" + out.string() + "'";
    ASSERT_EQ(std::system(query.c_str()), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(out), "K1|99.25\n");
    EXPECT_EQ(Trace().find("Geheim42"), std::string::npos);
}

// A kind that is none transfers nothing, gives 99 and is an internal
// error besides; an export through the read-only ZUNDARI files (kind 99)
// is refused and leaves the data file as it was.
TEST_F(RunImexFixture, AnUnavailableKindTransfersNothing)
{
    constexpr int kKindZundari = 99;
    MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {{"K1", "1"}});
    const std::string out = MakeTable("out.dbf", {{"NAME", 'C', 12, 0}, {"HOEHE", 'N', 10, 2}}, {});
    const int conf = NodeConfig(out);
    EXPECT_EQ(RunImex(conf, 0, 0, 42, mScratch.path(), "NET", mScratch.path(), "out.dbf"), IMEX_NOT_AVAILABLE);
    EXPECT_TRUE(zlxtest::DbfColumnRepr(out, "NAME").empty());
    EXPECT_NE(Trace().find("Case Invalid"), std::string::npos);
    const auto before = fs::file_size(out);
    EXPECT_EQ(RunImex(conf, 0, 0, kKindZundari, mScratch.path(), "NET", mScratch.path(), "out.dbf"), -1);
    EXPECT_EQ(fs::file_size(out), before);
    EXPECT_TRUE(zlxtest::DbfColumnRepr(out, "NAME").empty());
}

// A stored MapInfo configuration only imports: its export writes no MIF
// object, so its first record ends it with error 16 after one internal
// error about it, instead of going on through every record and counting
// them exported.
TEST_F(RunImexFixture, AnExportThroughAMapInfoConfigurationFails)
{
    InitLogTypes();
    MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {{"K1", "1"}, {"K2", "2"}});
    const int conf = NodeConfig("", IMEXKIND_MAPINFO, "MifNodes", {{"KNAM", "KNAM"}});
    EXPECT_EQ(RunImex(conf, 0, 0, IMEXKIND_MAPINFO, mScratch.path(), "NET", mScratch.path(), "out.mif"), 16)
        << Trace();
    const std::string trace = Trace();
    const std::string report = "*** Internal Error: \"Can Not Add Records";
    size_t reports = 0;
    for (size_t at = trace.find(report); at != std::string::npos; at = trace.find(report, at + 1))
        ++reports;
    EXPECT_EQ(reports, 1u) << trace;
    FreeLogTypes();
}

// The command-line runs check their options before anything changes: an
// unknown name, a missing data file or network, a missing export file each
// give -1 with their message, and no network is made.
TEST_F(RunImexFixture, CommandLineRunsCheckTheirOptionsFirst)
{
    const std::string out = MakeTable("out.dbf", {{"NAME", 'C', 12, 0}, {"HOEHE", 'N', 10, 2}}, {});
    NodeConfig(out);
    const std::string net = (mScratch.path() / "NEWNET").string();
    struct Case {
        std::vector<std::string> words;
        bool isImport;
        const char* message;
    };
    const Case cases[] = {
        {{"/X=Unknown", "/F=" + out, "/N=" + net}, true, "\"Unknown\""},
        {{"/X=Nodes", "/N=" + net}, true, "(Option F)"},
        {{"/X=Nodes", "/F=" + (mScratch.path() / "none.dbf").string(), "/N=" + net}, true, "none.dbf"},
        {{"/X=Nodes", "/F=" + out}, true, "(Option N)"},
        {{"/Y=Unknown", "/E=" + out}, false, "\"Unknown\""},
        {{"/Y=Nodes"}, false, "(Option E)"},
        {{"/Y=Nodes", "/E=" + (mScratch.path() / "no" / "dir" / "out.dbf").string()}, false, "Exportdatei ist nicht g"},
    };
    for (const Case& c : cases) {
        ReadRunCmdLine(c.words);
        const size_t mark = Trace().size();
        EXPECT_EQ(c.isImport ? CmdLineImport() : CmdLineExport(), -1) << c.words[0];
        EXPECT_NE(Trace().find(c.message, mark), std::string::npos) << c.words[0] << "\n" << Trace().substr(mark);
        EXPECT_FALSE(fs::exists(mScratch.path() / "KNEWNET.DBF")) << c.words[0];
    }
    gCmndLine.reset();
}

// A command-line import makes the network of N from the masters and
// fills its node file from the data file of F: a replacing import (the
// table's APPEND off) empties the file the master gave it first, an
// appending one (the default of a new table) keeps the master's record.
TEST_F(RunImexFixture, ACommandLineImportFillsANewNetwork)
{
    const auto in = zlxtest::MakeDbfWithGdal(mScratch.path(), "in", {"NAME:C:10", "HOEHE:N:8:2"}, {{"A1", "3.5"}});
    const int conf = NodeConfig(in.string());
    imexrec::PutI16(Desc(conf), IMEXNET_POSTPROCESS_AT, 0);
    auto* tables = dynamic_cast<CIMEXDBFConfig*>(mList.StructArr(conf));
    ASSERT_NE(tables, nullptr);
    const std::pair<short, std::vector<std::string>> cases[] = {{0, {"'A1'"}}, {1, {"'M'", "'A1'"}}};
    for (const auto& [append, names] : cases) {
        imexrec::PutI16(tables->Table(0) + IMEXTABLE_DBF_PART_AT, imexopt::TABOPT_APPEND_AT, append);
        ReadRunCmdLine({"/X=Nodes", "/F=" + in.string(), "/N=" + (mScratch.path() / "NEWNET").string()});
        EXPECT_EQ(CmdLineImportAsStarted(), 0) << Trace();
        EXPECT_EQ(zlxtest::DbfColumnRepr(mScratch.path() / "KNEWNET.DBF", "KNAM"), names) << append;
    }
    gCmndLine.reset();
}

// The round trip: the nodes exported into a DBF come back by a replacing
// command-line import into a new network with the same values, field by
// field as python3-dbfread reads both files; the import log holds the
// run's summary.
TEST_F(RunImexFixture, ExportedNodesComeBackIntoANewNetwork)
{
    InitLogTypes();
    const std::string nodes =
        MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {{"K1", "12.5"}, {"K2", "7.25"}});
    const std::string out = MakeTable("out.dbf", {{"NAME", 'C', 12, 0}, {"HOEHE", 'N', 10, 2}}, {});
    const int conf = NodeConfig(out);
    imexrec::PutI16(Desc(conf), IMEXNET_POSTPROCESS_AT, 0);
    auto* tables = dynamic_cast<CIMEXDBFConfig*>(mList.StructArr(conf));
    ASSERT_NE(tables, nullptr);
    imexrec::PutI16(tables->Table(0) + IMEXTABLE_DBF_PART_AT, imexopt::TABOPT_APPEND_AT, 0);
    ASSERT_EQ(RunImex(conf, 0, 0, IMEXKIND_DBF, mScratch.path(), "NET", mScratch.path(), "out.dbf"), 0) << Trace();
    ReadRunCmdLine({"/X=Nodes", "/F=" + out, "/N=" + (mScratch.path() / "BACK").string()});
    EXPECT_EQ(CmdLineImportAsStarted(), 0) << Trace();
    gCmndLine.reset();
    const fs::path back = mScratch.path() / "KBACK.DBF";
    EXPECT_EQ(zlxtest::DbfColumnRepr(back, "KNAM"), (std::vector<std::string>{"'K1'", "'K2'"}));
    for (const char* column : {"KNAM", "HOEHE"})
        EXPECT_EQ(zlxtest::DbfColumnRepr(back, column), zlxtest::DbfColumnRepr(nodes, column)) << column;
    const std::string log = zlxtest::ScratchDir::read(gApplSetup.TEMPDir / "Import.log");
    EXPECT_NE(log.find("2 Datens\xe4tze - fertig."), std::string::npos) << log;
    // Every entry ends its line: the run's head, its data file and network
    // and each record taken stand on lines of their own.
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const auto starting = [&](std::string_view Head) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(Head, 0) == 0; });
    };
    EXPECT_EQ(starting("Datendatei: "), 1) << log;
    EXPECT_EQ(starting("Netz: "), 1) << log;
    EXPECT_EQ(starting("NODE 1: "), 1) << log;
    EXPECT_EQ(starting("NODE 2: "), 1) << log;
    FreeLogTypes();
}

// The other way from GDAL's files: a shapefile and a MIF/MID pair that
// ogr2ogr wrote of the sample's nodes come back by replacing command-line
// imports, through a stored shapefile and a stored MapInfo configuration,
// into new networks whose node tables equal the sample's field by field as
// python3-dbfread reads them (names, heights and positions).
TEST_F(RunImexFixture, GdalWrittenShapefileAndMifComeBackIntoANewNetwork)
{
    if (std::system("command -v ogr2ogr >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ogr2ogr is not installed";
    InitLogTypes();
    const std::vector<zlxtest::FieldSpec> nodeFields = {
        {"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}, {"XRECHTS", 'N', 12, 3}, {"YHOCH", 'N', 12, 3}};
    const fs::path master = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key / "MASTER.DBF";
    fs::copy_file(MakeTable("NODEMASTER.DBF", nodeFields, {{"M", "0", "0", "0"}}), master,
                  fs::copy_options::overwrite_existing);
    const std::string sample = MakeTable("KSAMPLE.DBF", nodeFields,
                                         {{"K1", "12.50", "1000.500", "2000.250"},
                                          {"K2", "7.25", "1100.000", "2100.000"},
                                          {"K3", "0.00", "1050.125", "1900.750"}});
    const fs::path dir = mScratch.path();
    std::ofstream(dir / "pts.csv") << "WKT,NAME,HOEHE\n\"POINT (1000.5 2000.25)\",K1,12.5\n"
                                      "\"POINT (1100 2100)\",K2,7.25\n\"POINT (1050.125 1900.75)\",K3,0\n";
    ASSERT_TRUE(WriteWithGdal("pts.csv", "gdal"));
    const struct {
        int kind;
        const char* conf;
        const char* file;
        const char* net;
    } cases[] = {{IMEXKIND_SHAPE, "ShpNodes", "gdal.dbf", "BACKSHP"}, {IMEXKIND_MAPINFO, "MifNodes", "gdal.mif", "BACKMIF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ImportReplacing(dir / c.file, c.kind, c.conf, {{"KNAM", "NAME"}, {"HOEHE", "HOEHE"}}, kRunNodes,
                                  dir / c.net),
                  0)
            << c.conf << Trace();
        const fs::path back = dir / (std::string("K") + c.net + ".DBF");
        for (const auto& field : nodeFields)
            EXPECT_EQ(zlxtest::DbfColumnRepr(back, field.name), zlxtest::DbfColumnRepr(sample, field.name))
                << c.conf << " " << field.name;
    }
    FreeLogTypes();
}

// GDAL's own files of pipes: line strings with their attributes, written by
// ogr2ogr as a shapefile and as a MIF/MID pair, come back by replacing
// command-line imports through stored shapefile and MapInfo configurations
// of the pipe type into new networks whose pipe tables hold exactly those
// rows (the master's pipe dropped), field by field as python3-dbfread reads
// them.
TEST_F(RunImexFixture, GdalWrittenPipesComeBackIntoANewNetwork)
{
    if (std::system("command -v ogr2ogr >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ogr2ogr is not installed";
    InitLogTypes();
    MakeTypes(true);
    const fs::path masters = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key;
    const std::vector<zlxtest::FieldSpec> pipeFields = {
        {"ANFNAM", 'C', 20, 0}, {"ENDNAM", 'C', 20, 0}, {"RORL", 'N', 10, 2}, {"DM", 'N', 8, 1}};
    fs::copy_file(MakeTable("NETZVOR.DBF", {{"NETZNAME", 'C', 20, 0}}, {{"ZOLVEX"}}), masters / "NETZVOR.DBF");
    fs::copy_file(MakeTable("STRECKE.DBF", pipeFields, {{"M1", "M2", "1", "1"}}), masters / "STRECKE.DBF");
    fs::copy_file(MakeTable("ABNEHMER.DBF", {{"KNAM", 'C', 20, 0}}, {}), masters / "ABNEHMER.DBF");
    const std::string expected = MakeTable("SEXPECT.DBF", pipeFields,
                                           {{"K1", "K2", "160.00", "200.0"},
                                            {"K2", "K3", "155.50", "150.0"},
                                            {"K3", "K4", "150.00", "100.0"}});
    const fs::path dir = mScratch.path();
    std::ofstream(dir / "pipes.csv") << "WKT,ANFNAM,ENDNAM,RORL,DM\n"
                                        "\"LINESTRING (1000 2000,1150 2000)\",K1,K2,160,200\n"
                                        "\"LINESTRING (1150 2000,1300 2000)\",K2,K3,155.5,150\n"
                                        "\"LINESTRING (1300 2000,1300 2150)\",K3,K4,150,100\n";
    ASSERT_TRUE(WriteWithGdal("pipes.csv", "gpipes"));
    FieldPairs pairs;
    for (const auto& field : pipeFields)
        pairs.emplace_back(field.name, field.name);
    const struct {
        int kind;
        const char* conf;
        const char* file;
        const char* net;
    } cases[] = {{IMEXKIND_SHAPE, "ShpPipes", "gpipes.dbf", "PIPESHP"},
                 {IMEXKIND_MAPINFO, "MifPipes", "gpipes.mif", "PIPEMIF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ImportReplacing(dir / c.file, c.kind, c.conf, pairs, kRunPipes, dir / c.net), 0) << c.conf << Trace();
        const fs::path back = dir / (std::string("S") + c.net + ".DBF");
        for (const auto& field : pipeFields)
            EXPECT_EQ(zlxtest::DbfColumnRepr(back, field.name), zlxtest::DbfColumnRepr(expected, field.name))
                << c.conf << " " << field.name;
    }
    FreeLogTypes();
}

// The field names of the DBF at Path, in their order.
std::vector<std::string> RunDbfFieldNames(const fs::path& Path)
{
    CKyxDbObj db;
    std::vector<std::string> names;
    if (db.Open(Path.c_str(), 1) != 0)
        return names;
    for (int16_t i = 1; i <= db.FldCount(); ++i)
        names.emplace_back(db.FldName(i));
    db.Close();
    return names;
}

// The other way from the program's own export: run_geo_roundtrip.sh
// exports the sample network as shapefiles, lets ogr2ogr copy its nodes,
// pipes and consumers into fresh shapefiles (nodes.shp, pipes.shp,
// consumers.shp) and MIF/MID pairs (nodes.mif ...) in ZLX_GEO_INPUT and
// names the sample network's folder in ZLX_GEO_NET. Per format, the nodes
// come back by a replacing command-line import into a new network, the
// pipes and consumers by replacing imports into that network (option A),
// each through a stored shapefile or MapInfo configuration of its type;
// the network's three tables then equal the sample's field by field, the
// nodes' positions taken from the shapes (a number the sample's
// calculation left blank comes back as 0). Each type is made from a master
// of its own, the sample's table, whose records the replacing import must
// drop.
TEST_F(RunImexFixture, ExportedNetworkComesBackThroughGdal)
{
    const char* input = std::getenv("ZLX_GEO_INPUT");
    const char* netEnv = std::getenv("ZLX_GEO_NET");
    if (!input || !netEnv)
        GTEST_SKIP() << "run by run_geo_roundtrip.sh";
    InitLogTypes();
    MakeTypes(true);
    const fs::path sampleDir = netEnv;
    const fs::path masters = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key;
    const struct {
        short typ;
        char letter;
        const char* master;
        const char* stem;
        size_t count;
    } types[] = {{kRunNodes, 'K', "MASTER.DBF", "nodes", 7},
                 {kRunPipes, 'S', "STRECKE.DBF", "pipes", 7},
                 {kRunConsumers, 'A', "ABNEHMER.DBF", "consumers", 3}};
    for (const auto& t : types)
        fs::copy_file(sampleDir / (std::string(1, t.letter) + "SAMPLE.DBF"), masters / t.master,
                      fs::copy_options::overwrite_existing);
    fs::copy_file(sampleDir / "SAMPLE.ZLX", masters / "NETZVOR.DBF", fs::copy_options::overwrite_existing);
    const struct {
        int kind;
        const char* tag;
        const char* ext;
    } formats[] = {{IMEXKIND_SHAPE, "Shp", ".dbf"}, {IMEXKIND_MAPINFO, "Mif", ".mif"}};
    for (const auto& f : formats) {
        const std::string net = std::string("BACK") + f.tag;
        for (const auto& t : types) {
            const fs::path sample = sampleDir / (std::string(1, t.letter) + "SAMPLE.DBF");
            FieldPairs pairs;
            for (const std::string& name : RunDbfFieldNames(sample))
                if (t.typ != kRunNodes || (name != "XRECHTS" && name != "YHOCH"))
                    pairs.emplace_back(name, name);
            ASSERT_FALSE(pairs.empty()) << sample;
            const fs::path file = fs::path(input) / (std::string(t.stem) + f.ext);
            const std::string name = f.tag + std::string(t.stem);
            EXPECT_EQ(ImportReplacing(file, f.kind, name, pairs, t.typ, mScratch.path() / net, t.typ != kRunNodes), 0)
                << name << Trace();
        }
        for (const auto& t : types) {
            const fs::path sample = sampleDir / (std::string(1, t.letter) + "SAMPLE.DBF");
            const fs::path back = mScratch.path() / (std::string(1, t.letter) + net + ".DBF");
            const std::vector<std::string> fields = RunDbfFieldNames(sample);
            EXPECT_EQ(RunDbfFieldNames(back), fields) << back;
            EXPECT_EQ(zlxtest::DbfColumnRepr(back, fields.at(0)).size(), t.count) << back;
            for (const std::string& field : fields) {
                const std::vector<std::string> sent = zlxtest::DbfColumnRepr(sample, field);
                EXPECT_EQ(BlankNumbersAsSample(zlxtest::DbfColumnRepr(back, field), sent), sent)
                    << f.tag << " " << t.stem << " " << field;
            }
        }
    }
    FreeLogTypes();
}

// A menu run without anyone at the screen takes the target network from
// options N and A, confirms itself and runs into that network, and its
// summary protocol records the run's command; without N it gives -1 and
// runs nothing.
TEST_F(RunImexFixture, AnUnattendedMenuRunTakesTheNetworkFromTheCommandLine)
{
    InitLogTypes();
    MakeTable("KNET.DBF", {{"KNAM", 'C', 10, 0}, {"HOEHE", 'N', 8, 2}}, {});
    const int conf = NodeConfig((mScratch.path() / "in.dbf").string());
    imexrec::PutI16(Desc(conf), IMEXNET_POSTPROCESS_AT, 0);
    const int batch = gBatchMode.exchange(1);
    ReadRunCmdLine({"/X=Nodes"});
    EXPECT_EQ(RunImexFromMenu(conf, 1, nullptr), -1);
    EXPECT_EQ(Trace().find(">>>>> Running"), std::string::npos);
    ReadRunCmdLine({"/N=" + (mScratch.path() / "NET").string(), "/A"});
    EXPECT_EQ(RunImexFromMenu(conf, 1, nullptr), 0) << Trace();
    gBatchMode = batch;
    gCmndLine.reset();
    EXPECT_NE(Trace().find(">>>>> Network  \"" + (mScratch.path() / "NET").string() + "\""), std::string::npos);
    const std::string summary = zlxtest::ScratchDir::read(gApplSetup.TEMPDir / "Summary.log");
    EXPECT_NE(summary.find(MenuActionText(20311)), std::string::npos) << summary;
    FreeLogTypes();
}

// An ODBC export frees the column lists and samples of the last login's
// tables at its end and keeps the tables; an ODBC import leaves them.
TEST_F(RunImexFixture, AnOdbcExportFreesTheSampleData)
{
    InitLogTypes();
    const int conf = NodeConfig("", IMEXKIND_ODBC);
    DropODBCTableList();
    gODBCtableList = xvt_slist_create();
    xvt_slist_add_at_elt(gODBCtableList, -1, "pipes", 0);
    auto sampled = [] {
        auto list = std::make_unique<ODBCColumnList>();
        list->Entries.emplace_back("id", std::make_unique<ODBCColumnEntry>());
        ODBCSetColumnsOf(gODBCtableList, 0, std::move(list));
    };
    sampled();
    const int batch = gBatchMode.exchange(1);
    ReadRunCmdLine({"/N=" + (mScratch.path() / "NET").string(), "/A"});
    (void)RunImexFromMenu(conf, 1, nullptr);
    EXPECT_NE(nullptr, ODBCColumnsOf(gODBCtableList, 0));
    (void)RunImexFromMenu(conf, 0, nullptr);
    gBatchMode = batch;
    gCmndLine.reset();
    ASSERT_EQ(1, xvt_slist_count(gODBCtableList));
    EXPECT_STREQ("pipes", xvt_slist_get(gODBCtableList, 0, nullptr));
    EXPECT_EQ(nullptr, ODBCColumnsOf(gODBCtableList, 0));
    DropODBCTableList();
    FreeLogTypes();
}

// What an unattended run takes from the command line: a text import its
// data file from F and its network from N (without A a new one, made
// under the name up to its first '.'); an export its file from E and the
// loaded network. A missing option gives -1.
TEST_F(RunImexFixture, UnattendedRunsTakeTheirFilesFromTheCommandLine)
{
    const int text = NodeConfig("", IMEXKIND_TEXT);
    const std::string data = (mScratch.path() / "data" / "in.txt").string();
    const std::string net = (mScratch.path() / "NETA").string();
    struct Case {
        std::vector<std::string> words;
        int isImport;
        int result;
        const char* dataFile;
        const char* netName;
    };
    const Case cases[] = {
        {{"/F=" + data, "/N=" + net, "/A"}, 1, 0, "in.txt", "NETA"},
        {{"/F=" + data, "/N=" + (mScratch.path() / "NEWB.dat").string()}, 1, 0, "in.txt", "NEWB"},
        {{"/N=" + net, "/A"}, 1, -1, "", ""},
        {{"/F=" + data}, 1, -1, "in.txt", ""},
        {{"/E=" + data}, 0, 0, "in.txt", ""},
        {{"/F=" + data}, 0, -1, "", ""},
    };
    const int batch = gBatchMode.exchange(1);
    gNewNetMedium = 'W';
    for (const Case& c : cases) {
        ReadRunCmdLine(c.words);
        int useCurrent = 0;
        int kind = -1;
        fs::path netDir;
        fs::path dataDir;
        char netName[257] = "x";
        char dataFile[257] = "x";
        EXPECT_EQ(GetImexFiles(text, c.isImport, useCurrent, kind, netDir, netName, dataDir, dataFile), c.result)
            << c.words[0];
        EXPECT_EQ(kind, IMEXKIND_TEXT);
        EXPECT_EQ(useCurrent, c.isImport ? 0 : 1) << c.words[0];
        if (c.result == 0) {
            EXPECT_STREQ(dataFile, c.dataFile) << c.words[0];
            EXPECT_EQ(dataDir, mScratch.path() / "data") << c.words[0];
            EXPECT_STREQ(netName, c.netName) << c.words[0];
        }
    }
    gBatchMode = batch;
    gCmndLine.reset();
    EXPECT_TRUE(fs::exists(mScratch.path() / "KNEWB.DBF"));
}

// The field-list choice after an import: the configuration's fields that
// the element table has go to the front of its column list in definition
// order (KNAM, HOEHE); choice 2 empties the list first; choice 0 and a
// field the table lacks change nothing.
TEST_F(RunImexFixture, TheFieldListChoicePutsTheImportedFieldsFirst)
{
    const int conf = NodeConfig("in.dbf");
    auto* tables = dynamic_cast<CIMEXDBFConfig*>(mList.StructArr(conf));
    ASSERT_NE(tables, nullptr);
    auto* fields = dynamic_cast<CIMEXDBFFields*>(tables->StructArr(0));
    ASSERT_EQ(fields->AppendData(nullptr, 1), 0);
    imexrec::PutText(fields->FldDef(fields->Count() - 1), 0, 32, "MISSING");
    CKyxDbObj* db = GetElementDesc(kRunNodes)->DB();
    const std::string path =
        MakeTable("KCOLS.DBF", {{"XRECHTS", 'N', 10, 2}, {"HOEHE", 'N', 8, 2}, {"KNAM", 'C', 10, 0}}, {});
    ASSERT_EQ(db->Open(path.c_str(), 1), 0);
    auto names = [db] {
        std::string out;
        CFldArr& list = db->EdiFlds();
        for (int i = 0; i < list.Count(1); ++i)
            out += std::string(db->FldName(list.Get(i))) + " ";
        return out;
    };
    auto reset = [db] {
        CFldArr& list = db->EdiFlds();
        list.Clear();
        for (const char* name : {"XRECHTS", "HOEHE", "KNAM"})
            list.Insert(db->FldNo(name), -1);
    };
    struct Case {
        int choice;
        const char* order;
    };
    for (const Case c : {Case{0, "XRECHTS HOEHE KNAM "}, Case{1, "KNAM HOEHE XRECHTS "}, Case{2, "KNAM HOEHE "}}) {
        reset();
        gImExFieldListChoice = c.choice;
        ApplyFieldListChoice(tables);
        EXPECT_EQ(names(), c.order) << c.choice;
    }
    gImExFieldListChoice = 0;
    db->Close();
}

} // namespace
