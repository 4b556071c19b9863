// The processing after an import over a real network: reorganisation and
// reopening, the tools the configuration switches on in their order with
// their option blocks (one packed by python3 struct), each recorded in
// the run protocol, and a tool the program lacks failing the processing;
// the open network chosen as the target of an interactive import; the
// question what an export of the loaded network sends; and pipes sent out
// and read back between two networks; an import into the loaded network,
// which skips that processing.
#include "tests/netfiles/NetFilesFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "platform/kit/Question.h"
#include "SOURCE/extcalc/ExtCalcHooks.h"
#include "SOURCE/extcalc/QzvResults.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexBatchRun.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/RunProtocol.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class PostProcessTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        InitLogTypes();
        mSavedTemp = gApplSetup.TEMPDir;
        gApplSetup.TEMPDir = mScratch.path() / "Temp";
        std::filesystem::create_directories(gApplSetup.TEMPDir);
        MakeNetwork(mDir);
        mBatch = gBatchMode.exchange(1);
        mDesc.assign(IMEXCONF_REC_SIZE, 0);
    }
    void TearDown() override
    {
        gRunProtocol = nullptr;
        gBatchMode = mBatch;
        gApplSetup.TEMPDir = mSavedTemp;
        FreeLogTypes();
        NetFilesFixture::TearDown();
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    void Switch(int At) { mDesc[size_t(At)] = 1; }

    // A dBASE configuration in List of one table of type Typ between the
    // element columns and the partner's columns (pairs) in PartnerFile.
    static void DbfConfig(CIMEXConfList& List, uint16_t Typ, const std::filesystem::path& PartnerFile,
                          const std::vector<std::pair<const char*, const char*>>& Columns)
    {
        std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
        std::memcpy(conf.data(), "Conf", 4);
        conf[IMEXCONF_KIND_AT] = IMEXKIND_DBF;
        ASSERT_EQ(List.AppendData(conf.data(), 1), 0);
        ASSERT_EQ(List.CStructArrDlg::InitEntry(0, nullptr), 0);
        auto* tables = dynamic_cast<CIMEXDBFConfig*>(List.StructArr(0));
        ASSERT_NE(tables, nullptr);
        ASSERT_EQ(tables->AppendData(nullptr, 1), 0);
        ASSERT_EQ(tables->InitEntry(0, nullptr), 0);
        imexrec::PutI16(tables->Table(0), IMEXTABLE_TYP_AT, Typ);
        tables->SetPartnerFile(0, PartnerFile.c_str());
        auto* fields = dynamic_cast<CIMEXDBFFields*>(tables->StructArr(0));
        ASSERT_NE(fields, nullptr);
        for (const auto& [own, partner] : Columns) {
            ASSERT_EQ(fields->AppendData(nullptr, 1), 0);
            unsigned char* def = fields->FldDef(fields->Count() - 1);
            imexrec::PutText(def, 0, 32, own);
            imexrec::PutText(def, IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE, partner);
        }
    }

    // The processing with the run protocol open; its text.
    int RunWithProtocol(const char* Name, const unsigned char* Desc, std::string& Protocol)
    {
        CLogFile run(9, 0, LOGF_NOTCURRENT);
        gRunProtocol = &run;
        const int result = ImportPostProcess(mDir, Name, Desc);
        gRunProtocol = nullptr;
        const std::string path = run.MainPath();
        run.Close();
        Protocol = zlxtest::ScratchDir::read(path);
        return result;
    }

    std::filesystem::path mSavedTemp;
    int mBatch = 0;
    std::vector<unsigned char> mDesc;
};

// Positions of the menu commands' texts in the protocol, in the order
// given; npos for one that is missing.
std::vector<size_t> CommandPositions(const std::string& Protocol, std::initializer_list<int> Commands)
{
    std::vector<size_t> at;
    for (int c : Commands)
        at.push_back(Protocol.find(MenuActionText(c)));
    return at;
}

// Height interpolation and consumption distribution switched on: the
// network is reorganised and reopened, the interpolation runs on the
// block python packed into the configuration, and the distribution, which
// this program cannot run from a configuration, fails the processing.
TEST_F(PostProcessTest, ToolsRunInOrderOnTheirBlocksAndAMissingOneFails)
{
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "import struct,sys;sys.stdout.write(struct.pack('<fffiiifiiifhh',"
                                      "0.25,2.5,75.0,7,0,1,40.0,1,9,0,250.0,1,0).hex())"},
                                     out));
    ASSERT_EQ(out.size(), 2 * 48u) << out;
    for (size_t i = 0; i < out.size() / 2; ++i)
        mDesc[IMEXNET_HIPOL_AT + i] = static_cast<unsigned char>(std::stoi(out.substr(2 * i, 2), nullptr, 16));
    Switch(IMEXNET_HIPOL_ON_AT);
    Switch(IMEXNET_DISTRIB_ON_AT);
    std::string protocol;
    EXPECT_EQ(IMEX_NOT_AVAILABLE, RunWithProtocol("TEST", mDesc.data(), protocol)) << Trace();
    ASSERT_TRUE(gNetzMngr->mIsOpen);
    EXPECT_STREQ("TEST", gNetzMngr->NetName());
    EXPECT_FLOAT_EQ(2.5f, gHiPolOptions.Tol2);
    EXPECT_FLOAT_EQ(75.0f, gHiPolOptions.MaxDist);
    EXPECT_EQ(7, gHiPolOptions.SuKno);
    EXPECT_EQ(1, gHiPolOptions.Rechenart);
    EXPECT_FLOAT_EQ(250.0f, gHiPolOptions.maxOutsideDist);
    EXPECT_EQ(0, gHiPolOptions.DoNearest);
    const std::vector<size_t> at = CommandPositions(protocol, {3324, 32017, 20250});
    for (size_t a : at)
        ASSERT_NE(std::string::npos, a) << protocol;
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
    // No command follows the interpolation's: the distribution did not run.
    EXPECT_EQ(std::string::npos, protocol.find("befehl:", at[2] + MenuActionText(20250).size())) << protocol;
    EXPECT_NE(std::string::npos, Trace().find("is not available")) << Trace();
}

// Without a configuration (the built-in SDF) the network is reorganised,
// reopened and checked; a network that cannot be reorganised ends the
// processing there with 1 and nothing is opened.
TEST_F(PostProcessTest, WithoutConfigurationAndWithoutNetwork)
{
    std::string protocol;
    EXPECT_EQ(0, RunWithProtocol("TEST", nullptr, protocol)) << Trace();
    EXPECT_TRUE(gNetzMngr->mIsOpen);
    gNetzMngr->CloseNetwork();
    EXPECT_EQ(1, RunWithProtocol("NONE", mDesc.data(), protocol)) << Trace();
    EXPECT_FALSE(gNetzMngr->mIsOpen);
    EXPECT_EQ(std::string::npos, protocol.find(MenuActionText(32017))) << protocol;
}

// An interactive import asked to go into the open network closes it once
// the user agrees (2418) and takes its name, directory and medium; when
// the user keeps it open, the run is cancelled and the network stays.
TEST_F(PostProcessTest, AnInteractiveImportIntoTheOpenNetwork)
{
    CIMEXConfList list;
    std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
    std::memcpy(conf.data(), "Nodes", 5);
    conf[IMEXCONF_KIND_AT] = IMEXKIND_DBF;
    ASSERT_EQ(list.AppendData(conf.data(), 1), 0);
    gIMEXConfList = &list;
    struct Case {
        int keepOpen;
        int result;
    };
    for (const Case c : {Case{1, -1}, Case{0, 0}}) {
        ASSERT_EQ(0, OpenNet("TEST", mDir)) << Trace();
        Interactive();
        kit::PushScriptedAnswer(1);          // into the open network
        kit::PushScriptedAnswer(c.keepOpen); // 2418: close it?
        int useCurrent = 0;
        int kind = -1;
        std::filesystem::path netDir;
        std::filesystem::path dataDir;
        char netName[257] = {};
        char dataFile[257] = {};
        gCurMedium = 'G';
        EXPECT_EQ(c.result, GetImexFiles(0, 1, useCurrent, kind, netDir, netName, dataDir, dataFile)) << c.keepOpen;
        gBatchMode = 1;
        EXPECT_EQ(gNetzMngr->mIsOpen, c.keepOpen != 0);
        if (c.result == 0) {
            EXPECT_STREQ("TEST", netName);
            EXPECT_EQ(0, CompareDirs(netDir, mDir));
            EXPECT_EQ('W', gCurMedium);
            EXPECT_EQ(0, useCurrent);
        }
    }
    gIMEXConfList = nullptr;
}

// An export of the loaded network with node K1 selected asks what to send:
// button 1 all nodes, 2 cancels (1, nothing written), 3 the selected one;
// without a selection every node goes and nothing is asked.
TEST_F(PostProcessTest, AnExportOfTheLoadedNetworkAsksWhatToSend)
{
    ASSERT_EQ(0, OpenNet("TEST", mDir)) << Trace();
    CIMEXConfList list;
    const std::filesystem::path out = mScratch.path() / "out.dbf";
    DbfConfig(list, KNOMNGR, out, {{"KNAM", "NAME"}});
    ASSERT_FALSE(HasFatalFailure());
    gIMEXConfList = &list;
    struct Case {
        bool select;
        int answer;
        int result;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {true, 0, 0, {"'K1'", "'K2'"}}, {true, 1, 1, {}}, {true, 2, 0, {"'K1'"}}, {false, -1, 0, {"'K1'", "'K2'"}}};
    const int mode = std::exchange(gImExFileSelectMode, 2);
    for (const Case& c : cases) {
        std::filesystem::remove(out);
        MakeTable(mScratch.path(), "out.dbf", {"NAME:C:12"}, {});
        std::snprintf(gImExDataFile, sizeof gImExDataFile, "%s", out.c_str());
        dynamic_cast<CDrawGraficObj*>(gNetzMngr->Obj(KNOMNGR)->GetObj(1))->SetSelected(c.select ? 1 : 0);
        Interactive();
        kit::TakeQuestionLog();
        if (c.answer >= 0)
            kit::PushScriptedAnswer(c.answer);
        EXPECT_EQ(c.result, RunImex(0, 0, 1, IMEXKIND_DBF, mDir, "TEST", mScratch.path(), "out.dbf")) << c.answer;
        gBatchMode = 1;
        EXPECT_EQ(zlxtest::DbfColumnRepr(out, "NAME"), c.names) << c.answer;
        std::string questions;
        for (const std::string& line : kit::TakeQuestionLog())
            questions += line + "\n";
        const bool asked = questions.find("Objekte sind ausgew") != std::string::npos;
        EXPECT_EQ(asked, c.select) << questions;
    }
    gImExFileSelectMode = mode;
    gIMEXConfList = nullptr;
}

// The pipes of a named network go out into a DBF that ogrinfo reads with
// their values and come back by a replacing import into another network,
// whose pipe table then equals the first one field by field as
// python3-dbfread reads both.
TEST_F(PostProcessTest, PipesGoOutAndComeBackFieldByField)
{
    const std::vector<std::string> pipeSpecs = {"ANFNAM:C:20", "ENDNAM:C:20", "DM:N:8:1"};
    MakeTable(mDir, "STEST.DBF", pipeSpecs, {{"K1", "K2", "150"}, {"K2", "K1", "100"}});
    MakeNetwork(mDir, "BACK");
    MakeTable(mDir, "SBACK.DBF", pipeSpecs, {{"X", "Y", "1"}});
    // The replaced pipe file is made anew from the medium's master.
    const std::filesystem::path masters = gApplSetup.MASTERDir / gMediaList->Get('W', 1)->Key;
    std::filesystem::create_directories(masters);
    MakeTable(masters, GetElementDesc(LEIMNGR)->Master(), pipeSpecs, {});
    const std::filesystem::path out = mScratch.path() / "out.dbf";
    MakeTable(mScratch.path(), "out.dbf", {"VON:C:20", "BIS:C:20", "DM:N:8:1"}, {});
    CIMEXConfList list;
    DbfConfig(list, LEIMNGR, out, {{"ANFNAM", "VON"}, {"ENDNAM", "BIS"}, {"DM", "DM"}});
    ASSERT_FALSE(HasFatalFailure());
    auto* tables = dynamic_cast<CIMEXDBFConfig*>(list.StructArr(0));
    imexrec::PutI16(tables->Table(0) + IMEXTABLE_DBF_PART_AT, imexopt::TABOPT_APPEND_AT, 0);
    imexrec::PutI16(static_cast<unsigned char*>(list.Data(0)), IMEXNET_POSTPROCESS_AT, 0);
    gIMEXConfList = &list;
    ASSERT_EQ(0, RunImex(0, 0, 0, IMEXKIND_DBF, mDir, "TEST", mScratch.path(), "out.dbf")) << Trace();
    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"ogrinfo", "-al", "-q", out.string()}, info)) << info;
    for (const char* value : {"VON (String) = K1", "BIS (String) = K1", "DM (Real) = 150.0", "DM (Real) = 100.0"})
        EXPECT_NE(info.find(value), std::string::npos) << value << "\n" << info;
    EXPECT_EQ(0, RunImex(0, 1, 0, IMEXKIND_DBF, mDir, "BACK", mScratch.path(), "out.dbf")) << Trace();
    gIMEXConfList = nullptr;
    for (const char* column : {"ANFNAM", "ENDNAM", "DM"})
        EXPECT_EQ(zlxtest::DbfColumnRepr(mDir / "SBACK.DBF", column), zlxtest::DbfColumnRepr(mDir / "STEST.DBF", column))
            << column;
    EXPECT_EQ(zlxtest::DbfColumnRepr(mDir / "SBACK.DBF", "ANFNAM"), (std::vector<std::string>{"'K1'", "'K2'"}));
}

// An import into the loaded network adds its records there and refreshes
// the time view instead of running the processing after an import: the
// network stays open and is not reorganised.
TEST_F(PostProcessTest, AnImportIntoTheLoadedNetworkSkipsThePostProcessing)
{
    ASSERT_EQ(0, OpenNet("TEST", mDir)) << Trace();
    const int before = gNetzMngr->Obj(KNOMNGR)->Count();
    MakeTable(mScratch.path(), "in.dbf", {"NAME:C:20"}, {{"K7"}});
    CIMEXConfList list;
    DbfConfig(list, KNOMNGR, mScratch.path() / "in.dbf", {{"KNAM", "NAME"}});
    ASSERT_FALSE(HasFatalFailure());
    imexrec::PutI16(static_cast<unsigned char*>(list.Data(0)), IMEXNET_POSTPROCESS_AT, 1);
    gIMEXConfList = &list;
    std::string protocol;
    CLogFile run(9, 0, LOGF_NOTCURRENT);
    gRunProtocol = &run;
    EXPECT_EQ(0, RunImex(0, 1, 1, IMEXKIND_DBF, mDir, "TEST", mScratch.path(), "in.dbf")) << Trace();
    gRunProtocol = nullptr;
    gIMEXConfList = nullptr;
    const std::string path = run.MainPath();
    run.Close();
    protocol = zlxtest::ScratchDir::read(path);
    EXPECT_TRUE(gNetzMngr->mIsOpen);
    EXPECT_EQ(before + 1, gNetzMngr->Obj(KNOMNGR)->Count());
    EXPECT_EQ(std::string::npos, protocol.find(MenuActionText(3324))) << protocol;
    EXPECT_NE(std::string::npos, protocol.find(MenuActionText(20311))) << protocol;
}


// A batch job of steps (direction, configuration, path) over the open
// network; its index in Jobs.
int AddBatchJob(CImExBatchList& Jobs, const char* Name,
                const std::vector<std::tuple<int, const char*, std::string>>& Steps, int DeleteAfterExport = 0)
{
    std::vector<unsigned char> job(IMEXBATCH_REC_SIZE, 0);
    std::snprintf(reinterpret_cast<char*>(job.data()), 32, "%s", Name);
    EXPECT_EQ(Jobs.AppendData(job.data(), 1), 0);
    const int at = Jobs.Count() - 1;
    EXPECT_EQ(Jobs.CStructArrDlg::InitEntry(at, nullptr), 0);
    CStructArrDlg* list = Jobs.StructArr(at);
    for (const auto& [direction, conf, path] : Steps) {
        std::vector<unsigned char> step(IMEXBATCHSTEP_REC_SIZE, 0);
        imexrec::PutI16(step.data(), IMEXBATCH_DIRECTION_AT, int16_t(direction));
        imexrec::PutI16(step.data(), IMEXBATCH_DELETE_AT, int16_t(DeleteAfterExport));
        imexrec::PutText(step.data(), IMEXBATCH_CONF_AT, IMEXBATCH_CONF_SIZE, conf);
        imexrec::PutText(step.data(), IMEXBATCH_FILE_AT, IMEXBATCH_FILE_SIZE, path.c_str());
        EXPECT_EQ(list->AppendData(step.data(), 1), 0);
    }
    return at;
}

size_t Occurrences(const std::string& Text, const std::string& Part)
{
    size_t n = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
        ++n;
    return n;
}

// A job runs its steps in order: an unreadable import that the user lets
// go on is skipped, the export writes its file, the network copy is made
// but not counted (one step done). Missing directories are each reported
// once and nothing runs; an unknown configuration ends the job before the
// steps after it (3256).
TEST_F(PostProcessTest, ABatchJobRunsItsStepsUntilTheFirstFailure)
{
    ASSERT_EQ(0, OpenNet("TEST", mDir)) << Trace();
    CIMEXConfList list;
    const std::filesystem::path out = mScratch.path() / "out.dbf";
    DbfConfig(list, KNOMNGR, out, {{"KNAM", "NAME"}});
    ASSERT_FALSE(HasFatalFailure());
    gIMEXConfList = &list;
    const int wait = std::exchange(gImExBatchFileWaitMs, 0);
    const std::filesystem::path copies = mScratch.path() / "copies";
    std::filesystem::create_directories(copies);
    MakeTable(mScratch.path(), "out.dbf", {"NAME:C:12"}, {});
    CImExBatchList jobs;
    const int good = AddBatchJob(jobs, "Good",
                                 {{IMEXBATCH_IMPORT, "Conf", (mScratch.path() / "missing.dbf").string()},
                                  {IMEXBATCH_EXPORT, "Conf", out.string()},
                                  {IMEXBATCH_COPYNET, "", (copies / "COPY").string()}});
    const int noDirs = AddBatchJob(jobs, "NoDirs",
                                   {{IMEXBATCH_EXPORT, "Conf", "/no/such/a/x.dbf"},
                                    {IMEXBATCH_COPYNET, "", "/no/such/b/NET"}});
    const int unknown = AddBatchJob(jobs, "Unknown",
                                    {{IMEXBATCH_EXPORT, "Nope", out.string()},
                                     {IMEXBATCH_COPYNET, "", (copies / "LATER").string()}});
    char line[256];
    EXPECT_STREQ(("<- Conf " + out.string()).c_str(),
                 BatchStepLineText(static_cast<const unsigned char*>(jobs.StructArr(good)->Data(1)), line));
    EXPECT_STREQ(("<N " + (copies / "COPY").string()).c_str(),
                 BatchStepLineText(static_cast<const unsigned char*>(jobs.StructArr(good)->Data(2)), line));

    (void)Trace();
    EXPECT_EQ(0, RunImExBatchJob(jobs, good, 0)) << Trace();
    EXPECT_EQ(zlxtest::DbfColumnRepr(out, "NAME"), (std::vector<std::string>{"'K1'", "'K2'"}));
    EXPECT_TRUE(std::filesystem::exists(copies / "KCOPY.DBF"));
    char done[256];
    std::snprintf(done, sizeof done, GetStr1(3257), 1);
    EXPECT_NE(Trace().find(done), std::string::npos) << Trace();

    const std::string before = Trace();
    EXPECT_EQ(-1, RunImExBatchJob(jobs, noDirs, 0));
    const std::string noDirsTrace = Trace().substr(before.size());
    for (const char* dir : {"/no/such/a", "/no/such/b"}) {
        char missing[256];
        std::snprintf(missing, sizeof missing, GetStr1(2609), dir);
        EXPECT_EQ(1u, Occurrences(noDirsTrace, missing)) << noDirsTrace;
    }
    EXPECT_NE(noDirsTrace.find(GetStr1(3256)), std::string::npos) << noDirsTrace;

    EXPECT_EQ(-1, RunImExBatchJob(jobs, unknown, 0));
    EXPECT_FALSE(std::filesystem::exists(copies / "KLATER.DBF"));
    gImExBatchFileWaitMs = wait;
    gIMEXConfList = nullptr;
}

// The element types of an export step are deleted only after that export
// succeeded: an export whose file the user does not let be overwritten
// fails the job and leaves the nodes.
TEST_F(PostProcessTest, AFailedBatchExportDeletesNothing)
{
    ASSERT_EQ(0, OpenNet("TEST", mDir)) << Trace();
    CIMEXConfList list;
    const std::filesystem::path out = mScratch.path() / "out.dbf";
    DbfConfig(list, KNOMNGR, out, {{"KNAM", "NAME"}});
    ASSERT_FALSE(HasFatalFailure());
    gIMEXConfList = &list;
    const int wait = std::exchange(gImExBatchFileWaitMs, 0);
    MakeTable(mScratch.path(), "out.dbf", {"NAME:C:12"}, {});
    CImExBatchList jobs;
    const int job = AddBatchJob(jobs, "Delete", {{IMEXBATCH_EXPORT, "Conf", out.string()}}, 1);
    const int nodes = gNetzMngr->Obj(KNOMNGR)->Count();
    Interactive();
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(-1, RunImExBatchJob(jobs, job, 1));
    gBatchMode = 1;
    EXPECT_EQ(nodes, gNetzMngr->Obj(KNOMNGR)->Count());
    EXPECT_TRUE(zlxtest::DbfColumnRepr(out, "NAME").empty());
    gImExBatchFileWaitMs = wait;
    gIMEXConfList = nullptr;
}


// A network of two nodes and one line with load-flow result columns, open;
// Power.txt in the scratch directory from its 23 header lines and Body.
class QzvPowerTest : public PostProcessTest {
protected:
    void SetUp() override
    {
        PostProcessTest::SetUp();
        MakeTable(mDir, "KTEST.DBF", {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "UIST:N:10:3", "DELTAIST:N:10:3"},
                  {{"K1", "0", "0", "9", "9"}, {"K2", "100", "0", "9", "9"}});
        MakeTable(mDir, "STEST.DBF", {"ANFNAM:C:20", "ENDNAM:C:20", "P12:N:10:3", "IW12:N:10:3"},
                  {{"K1", "K2", "9", "9"}});
        ASSERT_EQ(0, OpenNet("TEST", mDir)) << Trace();
    }
    void Power(int HeaderLines, const std::string& Body) const
    {
        std::string text;
        for (int i = 0; i < HeaderLines; ++i)
            text += "header " + std::to_string(i + 1) + "\n";
        std::ofstream(mScratch.path() / "Power.txt") << text << Body;
    }
    static std::string Field(uint16_t Typ, int32_t No, const char* Name)
    {
        auto* obj = dynamic_cast<CGraficObjwDB*>(gNetzMngr->Obj(Typ)->GetObj(No));
        char text[256] = {};
        return obj ? Trimmed(obj->GetStr(obj->DB()->FldNo(Name), text)) : "?";
    }
    static std::string Trimmed(std::string Text)
    {
        Text.erase(0, Text.find_first_not_of(' '));
        Text.erase(Text.find_last_not_of(' ') + 1);
        return Text;
    }
};

// Lines before the first "K" line are skipped, a later line without a node
// tag overwrites the node before it, the branch sections fill the line, and
// the node the file names not gets "N/A".
TEST_F(QzvPowerTest, LoadFlowResultsGoIntoTheElementsByTheirPlaceOnTheLine)
{
    Power(23, "X 0.4 7 7 7 7 7 7\n"
              "K1 0.4 0.398 0.995 -1.5 0.1 0.05 0.11\n"
              "Y 0.4 0.5 0.9 -2 0.2 0.1 0.3\n"
              "\nhead a\nhead b\n"
              "L1 LTG 0.1 0.02 -0.1 -0.02 0.001 0.002 0.4 0.4\n"
              "\nhead c\nhead d\n"
              "L1 LTG 0.15 0.03 0.2 0.14 0.03 0.2 0.9\n"
              "\n");
    EXPECT_EQ(0, QzvReadPower(mScratch.path())) << Trace();
    EXPECT_EQ("0.500", Field(KNOMNGR, 1, "UIST"));
    EXPECT_EQ("-2.000", Field(KNOMNGR, 1, "DELTAIST"));
    EXPECT_EQ("N/A", Field(KNOMNGR, 2, "UIST"));
    EXPECT_EQ("0.100", Field(LEIMNGR, 1, "P12"));
    EXPECT_EQ("0.150", Field(LEIMNGR, 1, "IW12"));
}

// A file of fewer than 24 lines sets "N/A" everywhere; a line number 0 in
// a branch section refuses the reading with 16 and clears nothing; without
// the file nothing changes.
TEST_F(QzvPowerTest, AShortFileClearsAndARefusedLineStopsWithoutClearing)
{
    Power(10, "");
    EXPECT_EQ(0, QzvReadPower(mScratch.path()));
    EXPECT_EQ("N/A", Field(KNOMNGR, 1, "UIST"));
    EXPECT_EQ("N/A", Field(LEIMNGR, 1, "IW12"));

    MakeTable(mDir, "KTEST.DBF", {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "UIST:N:10:3", "DELTAIST:N:10:3"},
              {{"K1", "0", "0", "9", "9"}, {"K2", "100", "0", "9", "9"}});
    gNetzMngr->CloseNetwork();
    ASSERT_EQ(0, OpenNet("TEST", mDir)) << Trace();
    Power(23, "K1 0.4 0.398 0.995 -1.5 0.1 0.05 0.11\n\nh\nh\nL0 LTG 1 2 3 4 5 6 7 8\n\n");
    EXPECT_EQ(16, QzvReadPower(mScratch.path()));
    EXPECT_EQ("0.398", Field(KNOMNGR, 1, "UIST"));
    EXPECT_EQ("9.000", Field(KNOMNGR, 2, "UIST"));
    std::filesystem::remove(mScratch.path() / "Power.txt");
    EXPECT_EQ(-1, QzvReadPower(mScratch.path()));
    EXPECT_EQ("9.000", Field(KNOMNGR, 2, "UIST"));
}


// A network of two nodes and one line with short-circuit result columns,
// open; ShortData.txt in the scratch directory.
class QzvShortTest : public QzvPowerTest {
protected:
    void SetUp() override
    {
        PostProcessTest::SetUp();
        MakeShortNet();
    }
    void MakeShortNet()
    {
        if (gNetzMngr)
            gNetzMngr->CloseNetwork();
        MakeTable(mDir, "KTEST.DBF", {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "IK2:N:8:3", "SHORTORT:C:20"},
                  {{"K1", "0", "0", "9", "old"}, {"K2", "100", "0", "9", "old"}});
        MakeTable(mDir, "STEST.DBF", {"ANFNAM:C:20", "ENDNAM:C:20", "IK_L1:N:10:3"}, {{"K1", "K2", "9"}});
        ASSERT_EQ(0, OpenNet("TEST", mDir)) << Trace();
    }
    void ShortData(const std::string& Text) const { std::ofstream(mScratch.path() / "ShortData.txt") << Text; }
};

// Numbers go in as text in the field's format, fewer significant digits
// when that is too wide; "$" in a fault text becomes a blank; a branch
// letter X is skipped; the node the file names not gets "N/A".
TEST_F(QzvShortTest, ShortCircuitResultsGoInAsTextsOfTheirFields)
{
    ShortData("Knoten Un Ik ip\n"
              "K1 0.4 12.5 30 8.66 0.1 1.8 0.02 0.01 1 0.9 0.95 (Fehler$K1) maximal dreipol\n"
              "\nZweige\n"
              "X1 1 2 3 (x) maximal dreipol\n"
              "L1 1.5 1.6 1.7 (K1) maximal dreipol\n"
              "\n");
    EXPECT_EQ(0, QzvReadShortData(mScratch.path())) << Trace();
    EXPECT_EQ("12.500", Field(KNOMNGR, 1, "IK2"));
    EXPECT_EQ("(Fehler K1)", Field(KNOMNGR, 1, "SHORTORT"));
    EXPECT_EQ("N/A", Field(KNOMNGR, 2, "IK2"));
    EXPECT_EQ("1.500", Field(LEIMNGR, 1, "IK_L1"));

    ShortData("h\nK1 0.4 123456.789 30 8.66 0.1 1.8 0.02 0.01 1 0.9 0.95 (K1) maximal dreipol\n\nh\n\n");
    EXPECT_EQ(0, QzvReadShortData(mScratch.path())) << Trace();
    EXPECT_EQ("1e+05", Field(KNOMNGR, 1, "IK2"));
}

// A node line whose tag names no node, and a branch line L0, stop the
// reading with 16; nothing is cleared.
TEST_F(QzvShortTest, ARefusedLineStopsTheReadingWithoutClearing)
{
    for (const char* text : {"h\nX1 0.4 1 2 3 4 5 6 7 8 9 10 (a) b c\n\n", "h\n\nh\nL0 1 2 3 (a) b c\n\n"}) {
        MakeShortNet();
        ShortData(text);
        EXPECT_EQ(16, QzvReadShortData(mScratch.path())) << text;
        EXPECT_EQ("9.000", Field(KNOMNGR, 2, "IK2")) << text;
    }
}


// The read hook reads the result file of the calculation kind in the
// temporary directory (a short circuit while CALCSHORT is not 1); without
// that file, or with a refused one, it fails so that no earlier result is
// taken for new.
TEST_F(QzvShortTest, TheReadHookFailsWithoutItsResultFile)
{
    const std::filesystem::path temp = gApplSetup.TEMPDir;
    gNetzMngr->GenData()->CALCSHORT = 0;
    EXPECT_EQ(1, QzvReadResults());
    std::ofstream(temp / "ShortData.txt") << "h\nK1 0.4 7 1 1 1 1 1 1 1 1 1 (a) b c\n\nh\n\n";
    EXPECT_EQ(0, QzvReadResults()) << Trace();
    EXPECT_EQ("7.000", Field(KNOMNGR, 1, "IK2"));
    std::ofstream(temp / "ShortData.txt") << "h\nZ1 0.4 7 1 1 1 1 1 1 1 1 1 (a) b c\n\n";
    EXPECT_EQ(1, QzvReadResults());
    // A load flow reads Power.txt, which is not there.
    gNetzMngr->GenData()->CALCSHORT = 1;
    EXPECT_EQ(1, QzvReadResults());
}

} // namespace
