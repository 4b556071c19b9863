// The link to the network optimiser on real networks whose tables GDAL
// writes: the exchange run with a script as the database front end that
// reads the exchange tables with python3-dbfread and changes them, the
// read-back as dbfread sees the network's tables, the refusal of returned
// tables that do not fit, the edit hand-over file, the argument vectors
// the optimiser gets (recorded by the script), the delete command's
// status letters and the menu tests.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tools/ObjOptStatus.h"
#include "SOURCE/tools/OptLink.h"
#include "platform/kit/App.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/calcrun/CalcEndApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets the type of a column of a DBF file that GDAL made as text: GDAL
// writes no logical columns.
const char* const kSetFieldType = R"(
import sys
path, name, kind = sys.argv[1], sys.argv[2].encode(), sys.argv[3].encode()
b = bytearray(open(path, 'rb').read())
p = 32
while b[p] != 0x0D:
    if b[p:p + 11].split(b'\0')[0] == name:
        b[p + 11] = kind[0]
    p += 32
open(path, 'wb').write(b)
)";

// Python that overwrites column `name` of every record of a DBF file.
const char* const kPatchColumn = R"(
import struct
def patch(path, name, value):
    b = bytearray(open(path, 'rb').read())
    n, hl, rl = struct.unpack('<IHH', b[4:12])
    off, p = 1, 32
    while b[p] != 0x0D:
        ln = b[p + 16]
        if b[p:p + 11].split(b'\0')[0] == name.encode():
            for i in range(n):
                s = hl + i * rl + off
                b[s:s + ln] = value.rjust(ln).encode()[:ln]
        off += ln
        p += 32
    open(path, 'wb').write(b)
)";

class OptLink : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mConfigDir = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path() / "config";
        fs::create_directories(gApplSetup.CONFIGDir);
        mOptDir = mScratch.path() / "opt dir";
        fs::create_directories(mOptDir);
        gFirstInstance = 1;
        gCalcTimerId = -1;
        kit::TakeQuestionLog();
    }

    void TearDown() override
    {
        StopCalcTimer();
        SetMediumOverride(nullptr);
        gStndMode.LastFoundObj = CObjRef();
        if (mApp)
            xvt_app_destroy();
        gApplSetup.CONFIGDir = mConfigDir;
        CalcNetFixture::TearDown();
    }

    void Logical(uint16_t typ, const char* column)
    {
        SetFieldType(mDir / gElementMngr->Get(typ)->TableFileName("TEST"), column);
    }

    static void SetFieldType(const fs::path& file, const char* column)
    {
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kSetFieldType, file.string(), column, "L"}, out))
            << out;
    }

    // A master table of the type for the medium, with STATUS logical.
    void Master(char medium, uint16_t typ, const std::vector<std::string>& specs)
    {
        fs::path dir;
        fs::create_directories(gApplSetup.MASTERDir);
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, dir, medium));
        const fs::path made = zlxtest::MakeDbfWithGdal(dir, "M" + std::to_string(typ), specs, {});
        const fs::path master = dir / gElementMngr->Get(typ)->Master();
        fs::rename(made, master);
        SetFieldType(master, "STATUS");
    }

    // Three pipes in a row: the first not yet exchanged, the second
    // exchanged but carrying a defect that is not, the third exchanged.
    // The network's tables take the structure of the medium's masters when
    // the network opens. Without `status` neither the pipe table nor its
    // master has a STATUS column.
    void OptNetwork(const char* medium = "O", bool status = true)
    {
        Network(4);
        Table(GENMNGR, {"MEDI:C:1"}, {{medium}});
        std::vector<std::string> specs = {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24",
                                          "RORL:N:10:2", "DM:N:8:1", "RAU:N:8:3", "OPTSTATUS:C:1", "DRUMAXID:C:20"};
        std::vector<std::vector<std::string>> rows = {{"K1", "K2", "1", "2", "ZS1", "10", "100", "0.1", "A", " P 1 "},
                                                      {"K2", "K3", "2", "3", "ZS2", "20", "100", "0.1", "", "P\"2"},
                                                      {"K3", "K4", "3", "4", "ZS3", "30", "100", "0.1", "", "P3"}};
        if (status) {
            specs.push_back("STATUS:C:1");
            rows[0].push_back("F");
            rows[1].push_back("T");
            rows[2].push_back("T");
        }
        Table(LEIMNGR, specs, rows);
        if (status)
            Logical(LEIMNGR, "STATUS");
        Table(PIPE_DEFECTMNGR,
              {"XRECHTS:N:12:3", "YHOCH:N:12:3", "CLIENTTYP:I:4", "CLIENTNO:I:8", "ZOLVEXID:C:24", "STATUS:C:1",
               "OPTSTATUS:C:1", "DRUMAXID:C:20", "STOER:C:20", "DATUM_SCHA:C:10"},
              {{"250", "50", "2", "2", "ZD1", "F", "B", "D1", " Bruch ", "2024-01-02"}});
        Logical(PIPE_DEFECTMNGR, "STATUS");
        if (status)
            Master(medium[0], LEIMNGR, {"DRUMAXID:C:20", "STATUS:C:1", "OPTSTATUS:C:1", "DM:N:8:1"});
        else
            Master(medium[0], LEIMNGR, {"DRUMAXID:C:20", "OPTSTATUS:C:1", "DM:N:8:1"});
        Master(medium[0], PIPE_DEFECTMNGR, {"DRUMAXID:C:20", "STATUS:C:1", "STOER:C:20"});
        Open();
    }

    // The optimiser and its front end: scripts in the optimiser's
    // directory that keep their arguments, one per line, in args.txt and
    // then run `body` (MEM is the path of Calc.Mem).
    void Optimiser(const std::string& body = "", bool configure = true)
    {
        for (const char* name : {kOptProgram, kOptDatabase}) {
            const fs::path script = mOptDir / name;
            std::ofstream(script) << "#!" << zlxtest::kPython << "\n"
                                  << "import os, sys\n"
                                  << kPatchColumn << "\n"
                                  << "MEM = " << Quoted(CalcTempFile(kCalcMemFile).string()) << "\n"
                                  << "NET = " << Quoted(mDir.string()) << "\n"
                                  << "open(" << Quoted(Args().string()) << ", 'w').write('\\n'.join(sys.argv))\n"
                                  << body;
            fs::permissions(script, fs::perms::owner_all, fs::perm_options::add);
        }
        if (configure)
            std::ofstream(gApplSetup.CONFIGDir / "APPPATHS.INI")
                << "; the optimiser\r\n[App Paths]\r\nDRUMAX.EXE=" << (mOptDir / kOptProgram).string() << "\r\n";
    }

    static std::string Quoted(const std::string& text) { return "r'" + text + "'"; }

    fs::path Args() const { return mScratch.path() / "args.txt"; }

    // The arguments the started script kept, once it has written them.
    std::vector<std::string> StartedArgs()
    {
        for (int i = 0; i < 400 && !fs::exists(Args()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::vector<std::string> args;
        std::ifstream in(Args());
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
        return args;
    }

    void StartApp()
    {
        ASSERT_TRUE(CreateCalcEndApp());
        mApp = true;
        gBatchMode = 0;
        gOptn.PreCalcDlg = 0;
    }

    void RunToTheEnd() { RunCalcTimerToTheEnd(); }

    CKyxObjArr* Arr(uint16_t typ) { return mNetz->Obj(typ); }
    CGraficObjwDB* Obj(uint16_t typ, int32_t n) { return dynamic_cast<CGraficObjwDB*>(Arr(typ)->GetObj(n)); }

    void Select(uint16_t typ, int32_t n)
    {
        dynamic_cast<CDrawGraficObj*>(Arr(typ)->GetObj(n))->Select();
        gStndMode.LastFoundObj = CObjRef(typ, n);
    }

    std::vector<std::string> Column(uint16_t typ, const char* column)
    {
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        return zlxtest::DbfColumnRepr(mDir / gElementMngr->Get(typ)->TableFileName("TEST"), column);
    }

    std::string Questions()
    {
        std::string all = TraceText();
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    // The text of that number up to its first conversion.
    static std::string Prefix(int textNo)
    {
        const std::string text = GetStr1(textNo);
        return text.substr(0, text.find('%'));
    }

    fs::path Exchange(char letter) const { return mDir / (std::string(1, letter) + "TEST.Opt"); }

    fs::path mConfigDir;
    fs::path mOptDir;
    bool mApp = false;
};

// The whole exchange run: the defect and the two pipes that need the
// optimiser (the second one only for its defect) reach the front end,
// which gets the network's path whole and changes the diameters; after
// the run the three objects are exchanged, the diameters came back and
// both exchange tables are gone.
TEST_F(OptLink, ExchangeRunWritesAndReadsBack)
{
    OptNetwork();
    StartApp();
    Optimiser("from dbfread import DBF\n"
              "seen = [[r['DRUMAXID'] for r in DBF(os.path.join(NET, c + 'TEST.Opt'))] for c in 'ZR']\n"
              "open(os.path.join(NET, 'seen.txt'), 'w').write(repr(seen))\n"
              "patch(os.path.join(NET, 'ZTEST.Opt'), 'DM', '250.0')\n"
              "os.remove(MEM)\n");
    ASSERT_EQ(0, RunWithOptEntry(OptEntry::ExchangeWater));
    RunToTheEnd();
    EXPECT_EQ((std::vector<std::string>{(mOptDir / kOptDatabase).string(), "/N=" + (mDir / "TEST").string()}),
              StartedArgs());
    EXPECT_EQ("[[' P 1', 'P\"2'], ['D1']]", zlxtest::ScratchDir::read(mDir / "seen.txt"));
    EXPECT_FALSE(fs::exists(Exchange('Z')));
    EXPECT_FALSE(fs::exists(Exchange('R')));
    EXPECT_NE(&OptMediumDef(OptEntry::ExchangeWater), GetCurMediumDef());
    EXPECT_EQ((std::vector<std::string>{"True"}), Column(PIPE_DEFECTMNGR, "STATUS"));
    EXPECT_EQ((std::vector<std::string>{"True", "True", "True"}), Column(LEIMNGR, "STATUS"));
    EXPECT_EQ((std::vector<std::string>{"250.0", "250.0", "100.0"}), Column(LEIMNGR, "DM"));
}

// Without a STATUS column the pipes' exchange table has the master's
// structure and no record, and nothing is read back from it.
TEST_F(OptLink, WithoutStatusTheTableIsEmpty)
{
    OptNetwork("O", false);
    ASSERT_EQ(0, OptWriteTables());
    const std::string table = zlxtest::ReadDbfWithDbfread(Exchange('Z'));
    EXPECT_EQ("F DRUMAXID C 20 0\nF OPTSTATUS C 1 0\nF DM N 8 1\n", table);
    ASSERT_EQ(0, OptReadTables());
    EXPECT_FALSE(fs::exists(Exchange('Z')));
    EXPECT_EQ((std::vector<std::string>{"100.0", "100.0", "100.0"}), Column(LEIMNGR, "DM"));
}

// A returned table that does not fit its objects (a record less, or an
// identifier in another place) changes no object of its type, keeps the
// table and fails the read with text 3100; the other type is still read.
TEST_F(OptLink, ReturnedTablesThatDoNotFitChangeNothing)
{
    struct Case {
        const char* name;
        std::string change;
    };
    const Case cases[] = {
        {"record less", "import struct\nb = bytearray(open(Z, 'rb').read())\n"
                        "b[4:8] = struct.pack('<I', 1)\nopen(Z, 'wb').write(b)\n"},
        {"other identifier", "patch(Z, 'DRUMAXID', 'P3')\n"},
        {"table gone", "os.remove(Z)\n"},
    };
    for (const Case& c : cases) {
        OptNetwork();
        ASSERT_EQ(0, OptWriteTables()) << c.name;
        std::string out;
        const std::string script = std::string(kPatchColumn) + "import os\nZ = " + Quoted(Exchange('Z').string()) +
                                   "\n" + c.change + "patch(Z, 'DM', '250.0') if os.path.exists(Z) else None\n";
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
        EXPECT_EQ(-1, OptReadTables()) << c.name;
        EXPECT_NE(std::string::npos, Questions().find(Prefix(3100))) << c.name;
        EXPECT_FALSE(fs::exists(Exchange('R'))) << c.name;
        EXPECT_EQ((std::vector<std::string>{"True"}), Column(PIPE_DEFECTMNGR, "STATUS")) << c.name;
        EXPECT_EQ((std::vector<std::string>{"False", "True", "True"}), Column(LEIMNGR, "STATUS")) << c.name;
        EXPECT_EQ((std::vector<std::string>{"100.0", "100.0", "100.0"}), Column(LEIMNGR, "DM")) << c.name;
    }
}

// The hand-over line: a pipe with its trimmed identifier, kind word and
// status letter and two empty places; a defect with its date and three
// values each closed by ";"; a pipe without status gives a zero byte.
// Handing over renames the file and starts nothing.
TEST_F(OptLink, EditFileLines)
{
    OptNetwork();
    const fs::path tmp = CalcTempDir() / kOptEditTmpFile;
    gStndMode.LastFoundObj = CObjRef(LEIMNGR, 1);
    ASSERT_EQ(0, OptWriteEditFile());
    EXPECT_EQ("P 1;Str;A;;\n", zlxtest::ScratchDir::read(tmp));
    gStndMode.LastFoundObj = CObjRef(LEIMNGR, 2);
    ASSERT_EQ(0, OptWriteEditFile());
    EXPECT_EQ(std::string("P\"2;Str;\0;;\n", 12), zlxtest::ScratchDir::read(tmp));
    gStndMode.LastFoundObj = CObjRef(PIPE_DEFECTMNGR, 1);
    ASSERT_EQ(0, OptWriteEditFile());
    EXPECT_EQ("D1;Sca;B;2024-01-02;250.000;50.000;Bruch;\n", zlxtest::ScratchDir::read(tmp));
    // A node is no object of the hand-over.
    gStndMode.LastFoundObj = CObjRef(KNOMNGR, 1);
    EXPECT_EQ(1, OptWriteEditFile());

    Optimiser();
    ASSERT_EQ(0, OptHandOverEditFile());
    EXPECT_FALSE(fs::exists(tmp));
    EXPECT_EQ("D1;Sca;B;2024-01-02;250.000;50.000;Bruch;\n",
              zlxtest::ScratchDir::read(CalcTempDir() / kOptEditFile));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(Args()));
}

// The hand-over run waits for Calc.Mem to go: the optimiser removing it
// ends the run with the object refreshed, and Cancel in the status
// dialog ends the wait as well; the entry is gone either way.
TEST_F(OptLink, EditRunEndsOnTheMarkerOrOnCancel)
{
    for (const bool cancel : {false, true}) {
        OptNetwork();
        StartApp();
        gStndMode.LastFoundObj = CObjRef(LEIMNGR, 1);
        ASSERT_EQ(0, RunWithOptEntry(OptEntry::EditHandOver)) << cancel;
        EXPECT_EQ("P 1;Str;A;;\n", zlxtest::ScratchDir::read(CalcTempDir() / kOptEditFile)) << cancel;
        kit::AdvanceClock(300);
        EXPECT_NE(-1, gCalcTimerId) << "the run waits for the optimiser";
        if (cancel) {
            ASSERT_NE(nullptr, gCalcRunState.StatusDlg);
            EVENT event{};
            event.type = E_CONTROL;
            event.v.ctl.id = 2;
            xvt_win_dispatch_event(static_cast<WINDOW>(gCalcRunState.StatusDlg), &event);
        } else {
            fs::remove(CalcTempFile(kCalcMemFile));
        }
        RunToTheEnd();
        EXPECT_EQ(nullptr, gCalcRunState.StatusDlg) << cancel;
        EXPECT_NE(&OptMediumDef(OptEntry::EditHandOver), GetCurMediumDef()) << cancel;
        xvt_app_destroy();
        mApp = false;
        mNetz->CloseNetwork();
    }
}

// A table without DRUMAXID writes no hand-over file.
TEST_F(OptLink, EditFileNeedsTheIdentifier)
{
    Network(2);
    Table(GENMNGR, {"MEDI:C:1"}, {{"O"}});
    Open();
    gStndMode.LastFoundObj = CObjRef(LEIMNGR, 1);
    EXPECT_EQ(-1, OptWriteEditFile());
    EXPECT_FALSE(fs::exists(CalcTempDir() / kOptEditTmpFile));
}

// The optimiser's start: the network's path, and the identifier of the
// one selected pipe, each one argument whatever blanks and quotes they
// hold; with two pipes selected no identifier; the front end in the
// optimiser's directory.
TEST_F(OptLink, StartArguments)
{
    OptNetwork();
    Optimiser();
    const std::string net = "/N=" + (mDir / "TEST").string();
    Select(LEIMNGR, 2);
    ASSERT_EQ(0, OptStartProgram());
    EXPECT_EQ((std::vector<std::string>{(mOptDir / kOptProgram).string(), net, "/ID=P\"2"}), StartedArgs());
    fs::remove(Args());
    Select(LEIMNGR, 1);
    ASSERT_EQ(0, OptStartProgram());
    EXPECT_EQ((std::vector<std::string>{(mOptDir / kOptProgram).string(), net}), StartedArgs());
    fs::remove(Args());
    ASSERT_EQ(0, OptStartDatabase());
    EXPECT_EQ((std::vector<std::string>{(mOptDir / kOptDatabase).string(), net}), StartedArgs());
}

// Without a configured optimiser text 3099 names it; a configured path
// that does not exist is a file error; a second running copy is refused
// with 3609 before any hook writes or starts anything.
TEST_F(OptLink, StartsThatAreRefused)
{
    OptNetwork();
    EXPECT_EQ(-1, OptStartProgram());
    std::string asked = Questions();
    EXPECT_NE(std::string::npos, asked.find("DRUMAX.EXE")) << asked;
    std::ofstream(gApplSetup.CONFIGDir / kAppPathsFile) << "[App Paths]\nDRUMAX.EXE=" << (mOptDir / "gone").string();
    EXPECT_EQ(-1, OptStartProgram());
    asked = Questions();
    EXPECT_NE(std::string::npos, asked.find((mOptDir / "gone").string())) << asked;

    fs::remove(gApplSetup.CONFIGDir / kAppPathsFile);
    Optimiser();
    gFirstInstance = 0;
    EXPECT_EQ(-1, RunWithOptEntry(OptEntry::ExchangeWater));
    EXPECT_NE(std::string::npos, Questions().find(Prefix(3609)));
    EXPECT_NE(&OptMediumDef(OptEntry::ExchangeWater), GetCurMediumDef());
    EXPECT_FALSE(fs::exists(Exchange('Z')));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(Args()));
}

// The menu entries show only on optimisation networks with the optimiser
// configured; the hand-over wants exactly one pipe, valve, hydrant or
// defect.
TEST_F(OptLink, MenuEntries)
{
    struct Case {
        const char* medium;
        bool configured;
        int hidden;
    };
    const Case cases[] = {{"G", true, 1}, {"W", true, 1}, {"O", true, 0}, {"P", true, 0},
                          {"V", true, 0}, {"O", false, 1}};
    for (const Case& c : cases) {
        fs::remove(gApplSetup.CONFIGDir / "APPPATHS.INI");
        OptNetwork(c.medium);
        Optimiser("", c.configured);
        EXPECT_EQ(c.hidden, MenuHideUnlessOptimiser(0)) << c.medium << c.configured;
        mNetz->CloseNetwork();
    }
    EXPECT_EQ(1, MenuHideUnlessOptimiser(0)) << "no network";

    OptNetwork();
    EXPECT_EQ(1, MenuOptEditDisabled(0));
    Select(LEIMNGR, 1);
    SetIsSelect(1);
    EXPECT_EQ(0, MenuOptEditDisabled(0));
    gStndMode.LastFoundObj = CObjRef(KNOMNGR, 1);
    EXPECT_EQ(1, MenuOptEditDisabled(0));
    Select(PIPE_DEFECTMNGR, 1);
    SetIsSelect(2);
    EXPECT_EQ(1, MenuOptEditDisabled(0));
}

// The status letters reach the tables: a delete marks the deleted
// defect and pipe with "S" (the defects of a deleted pipe go with it);
// on a network of another medium nothing is written.
TEST_F(OptLink, DeleteMarksTheRecords)
{
    OptNetwork();
    Select(LEIMNGR, 2);
    Select(LEIMNGR, 3);
    OptDeleteSelected();
    EXPECT_EQ(1, Obj(LEIMNGR, 2)->IsDeleted());
    EXPECT_EQ(1, Obj(PIPE_DEFECTMNGR, 1)->IsDeleted());
    EXPECT_EQ('S', GetOptStatus(Obj(LEIMNGR, 3)));
    mNetz->CloseNetwork();
    const std::string pipes = zlxtest::ReadDbfWithDbfread(mDir / gElementMngr->Get(LEIMNGR)->TableFileName("TEST"));
    EXPECT_NE(std::string::npos, pipes.find("R  P 1|False|A|100.0|K1|K2|1|2|ZS1|10.0|0.1\n"
                                            "D P\"2|True|S|100.0|K2|K3|2|3|ZS2|20.0|0.1\n"
                                            "D P3|True|S|100.0|K3|K4|3|4|ZS3|30.0|0.1\n"))
        << pipes;

    OptNetwork("W");
    EXPECT_EQ(0, SetObjOptStatus(Obj(LEIMNGR, 1), "S", 0));
    EXPECT_EQ((std::vector<std::string>{"'A'", "''", "''"}), Column(LEIMNGR, "OPTSTATUS"));
}

} // namespace
