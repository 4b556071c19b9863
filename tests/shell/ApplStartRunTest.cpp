// zolvex32 run headless from start to end: the trace file shows the start
// in its order, the network of /N opened and the end in its order (network
// closed and configuration handled before the managers are deleted, the
// language library released and the trace file closed last); the switches
// that keep dialogs away; the network remembered by mgpar.txt. The sample
// network's tables are left byte for byte as they were and read back by
// dbfread; the graphic file is written by the close.
#include "SOURCE/conflists/UserList.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ApplStartRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", (mScratch / "xdg").c_str(), 1);
        setenv("ZLX_RES_DIR", (zlxtest::SourceDir() / "res").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("ZLX_RES_DIR");
    }

    // Runs zolvex32 in the scratch directory with the options; gives its
    // standard output and error and sets rc.
    std::string Run(const std::vector<std::string>& options, int& rc)
    {
        std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\" 2>&1", mScratch.path().string(),
                                         ZOLVEX32_EXE};
        argv.insert(argv.end(), options.begin(), options.end());
        std::string out;
        rc = zlxtest::RunCapture(argv, out);
        return out;
    }

    std::string Trace() const { return zlxtest::ScratchDir::read(mScratch / "xdg/ZOLVEX/Temp/ZOLVEX.Log"); }

    // Makes the sample network SAMPLE below the scratch directory.
    fs::path MakeSample(const std::vector<std::string>& options = {})
    {
        const fs::path dir = mScratch / "net";
        std::string out;
        std::vector<std::string> argv{zlxtest::kPython,
                                      (zlxtest::SourceDir() / "tests/data/make_sample_network.py").string(),
                                      dir.string(), "SAMPLE"};
        argv.insert(argv.end(), options.begin(), options.end());
        const int rc = zlxtest::RunCapture(argv, out);
        EXPECT_EQ(rc, 0) << out;
        return dir;
    }

    zlxtest::ScratchDir mScratch;
};

std::map<std::string, std::string> ReadTables(const fs::path& dir)
{
    std::map<std::string, std::string> tables;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".DBF" || entry.path().extension() == ".ZLX")
            tables[entry.path().filename().string()] = zlxtest::ScratchDir::read(entry.path());
    return tables;
}

// Each needle must be found after the one before it; gives the first one
// missing or out of order, empty when all are in order.
std::string FirstOutOfOrder(const std::string& text, const std::vector<std::string>& needles)
{
    std::size_t pos = 0;
    for (const std::string& needle : needles) {
        const std::size_t found = text.find(needle, pos);
        if (found == std::string::npos)
            return needle;
        pos = found + needle.size();
    }
    return {};
}

TEST_F(ApplStartRun, StartOpenAndEndInOrder)
{
    if (!zlxtest::HaveProgram(zlxtest::kPython))
        GTEST_SKIP() << "python3 with GDAL is needed for the sample network";
    const fs::path net = MakeSample();
    const auto before = ReadTables(net);
    ASSERT_FALSE(before.empty());

    int rc = -1;
    const std::string out = Run({"/T=1", "/N=net/SAMPLE"}, rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("network:"), std::string::npos) << out;
    const std::string trace = Trace();
    const std::string stars(60, '*');
    EXPECT_EQ(FirstOutOfOrder(trace,
                              {"*** Resource File Name: \"", "\"\n" + stars + "\n",
                               "*** CommandLine       :  " + std::string(ZOLVEX32_EXE) + " /T=1 /N=net/SAMPLE \n",
                               stars + "\n", "sizeof(CNetzManager)",
                               "ApplInit: sheet scroll bars of the graphic window created\n",
                               "ApplInit: gMediaList = new CMediaList",
                               "ApplInit: gElementMngr = new CElementMngr", "ApplInit: gNetzMngr = new CNetzManager",
                               "ApplInit: gTrassenFlussGrenzen = new CFloatValsList", "Secs: Main Objects Created\n",
                               "Secs: Init File Read\n", "Secs: Managers Initialized\n", "Secs: Master Files Updated\n",
                               "Secs: Static Dbfs read\n", "Secs: Menus Build\n",
                               "ApplInit: TrueType fonts of labels and plot texts checked\n",
                               "Secs: Post Mortem Check done\n",
                               "Secs: Init Finished (", "*** Init Finished:\n",
                               "RunPostStartCommands: network \"SAMPLE\" opened",
                               "SwitchWindows\nDone...\n", "Netzdateien werden geschlossen\n", "Closing Network",
                               "ShutdownApplication: network closed", "ShutdownApplication: configuration written",
                               "ShutdownApplication: print records released",
                               "ShutdownApplication: managers and lists deleted",
                               "ShutdownApplication: language library released", "*** Tracefile wird geschlossen"}),
              "")
        << trace;
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Closing Network: not written"), std::string::npos) << trace;
    for (const char* step : {"sheet scroll bars: not", "TrueType check", "window command 24", "status-bar text 1371",
                             "print records: not"})
        EXPECT_EQ(trace.find(step), std::string::npos) << step;
    // Nothing is told to the user once the start has finished: the close
    // opens no table the network does not have.
    const std::size_t started = out.find("GUI kit:");
    ASSERT_NE(started, std::string::npos) << out;
    EXPECT_EQ(out.find("==>> ", started), std::string::npos) << out;
    EXPECT_TRUE(fs::exists(net / "XSAMPLE.BIN")) << "the close writes the graphic file";
    EXPECT_FALSE(fs::exists(mScratch / "xdg/ZOLVEX/Temp/INSTLIVE.BIN"));
    EXPECT_TRUE(fs::exists(mScratch / "xdg/ZOLVEX/Config/ZOLVEX.INI")) << "the end writes the configuration";

    // The network opened without windows keeps every block the program
    // wrote into the graphic file.
    const std::string written = zlxtest::ScratchDir::read(net / "XSAMPLE.BIN");
    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({NETINFO_EXE, net.string(), "SAMPLE"}, info)) << info;
    EXPECT_EQ(zlxtest::ScratchDir::read(net / "XSAMPLE.BIN"), written) << info;

    EXPECT_EQ(ReadTables(net), before) << "opening and closing leaves the tables as they were";
    std::string records;
    const int read = zlxtest::RunCapture(
        {zlxtest::kPython, "-c",
         "import sys, dbfread\n"
         "for n in ('KSAMPLE', 'SSAMPLE', 'ASAMPLE'):\n"
         "    print(n, len(list(dbfread.DBF(sys.argv[1] + '/' + n + '.DBF'))))\n",
         net.string()},
        records);
    if (read != 0 && !zlxtest::InCI())
        GTEST_SKIP() << "python3-dbfread is not installed";
    EXPECT_EQ(records, "KSAMPLE 7\nSSAMPLE 7\nASAMPLE 3\n");
}

// The sample network is made as the program makes a new network: opening
// it and handing it to an exchange tells the user nothing (no missing
// column of the general parameters, no field the exchange misses).
TEST_F(ApplStartRun, SampleOpensAndExportsWithoutANote)
{
    if (!zlxtest::HaveProgram(zlxtest::kPython))
        GTEST_SKIP() << "python3 with GDAL is needed for the sample network";
    MakeSample();
    const std::string inp = (mScratch / "SAMPLE.inp").string();
    const std::string sdf = (mScratch / "SAMPLE.SDF").string();
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"/N=net/SAMPLE"}, {"/N=net/SAMPLE", "/Y=$EpaNet", "/E=" + inp},
          {"/N=net/SAMPLE", "/Y=$ZolvexSDF", "/E=" + sdf}}) {
        int rc = -1;
        const std::string out = Run(options, rc);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_EQ(out.find("==>> "), std::string::npos) << options.back() << "\n" << out;
    }
    EXPECT_TRUE(fs::exists(inp) && fs::file_size(inp) > 0) << inp;
    EXPECT_TRUE(fs::exists(sdf) && fs::file_size(sdf) > 0) << sdf;
}

// A batch run whose calculation failed (a pipe of the sample without
// length, which the calculation refuses) ends with a status other than 0
// and says so on standard error, so that a calling script can tell.
TEST_F(ApplStartRun, BatchRunWithoutCalculationEndsNonZero)
{
    if (!zlxtest::HaveProgram(zlxtest::kPython))
        GTEST_SKIP() << "python3 with GDAL is needed for the sample network";
    MakeSample({"--zero-length", "3"});
    int rc = 0;
    const std::string out = Run({"/T=1", "/B", "/N=net/SAMPLE"}, rc);
    EXPECT_NE(rc, 0) << out;
    EXPECT_NE(out.find("zolvex32: the batch run's calculation failed: its results are not valid\n"),
              std::string::npos)
        << out;
    const std::string trace = Trace();
    EXPECT_EQ(FirstOutOfOrder(trace, {"RunPostStartCommands: network \"SAMPLE\" opened", "DoCalc: ",
                                      "FinishBatchRun: the batch run ends the program", "*** Tracefile wird geschlossen"}),
              "")
        << trace;
}

// Which start dialogs each switch lets through: dialog 147 (the help text)
// unless NoStartDlogs; the login and the start tips only outside batch runs
// and, for the tips, without NoStartDlogs.
TEST_F(ApplStartRun, SwitchesKeepTheStartDialogsAway)
{
    struct Case {
        std::vector<std::string> options;
        bool helpText;
        bool login;
        bool tips;
    };
    const Case cases[] = {
        {{"/T=1"}, true, true, true},
        {{"/T=1", "/NoStartDlogs"}, false, true, false},
        {{"/T=1", "/B"}, true, false, false},
        {{"/T=1", "/Y"}, true, false, false},
        {{"/T=1", "/B", "/NoStartDlogs"}, false, false, false},
    };
    for (const Case& c : cases) {
        int rc = -1;
        const std::string out = Run(c.options, rc);
        const std::string trace = Trace();
        const std::string label = ::testing::PrintToString(c.options);
        EXPECT_EQ(rc, 0) << label << out;
        EXPECT_EQ(trace.find("RunDlog: dialog 147") != std::string::npos, c.helpText) << label;
        EXPECT_EQ(trace.find("*** Neuer Username") != std::string::npos, c.login) << label;
        EXPECT_EQ(trace.find("OpenStartTips:") != std::string::npos, c.tips) << label;
        EXPECT_NE(trace.find("*** Tracefile wird geschlossen"), std::string::npos) << label;
        EXPECT_EQ(out.find("==>> Ask"), std::string::npos) << label << out;
    }
}

// The kit's attributes set before the application was created: the task
// window starts maximised (0x1000) unless DontMaximize is given.
TEST_F(ApplStartRun, KitAttributesOfTheStart)
{
    const std::pair<std::string, std::string> cases[] = {{"/T=1", "0x1083"}, {"/DontMaximize", "0x83"}};
    for (const auto& [option, style] : cases) {
        int rc = -1;
        const std::string out = Run({"/T=1", option}, rc);
        EXPECT_EQ(rc, 0) << out;
        const std::string trace = Trace();
        EXPECT_NE(trace.find("Kit attributes: 704 = 1, 718 = 1, 10012 = " + style + ", 714 = \""), std::string::npos)
            << option << "\n" << trace;
        EXPECT_NE(trace.find("ZLXRESDE.DLL\"\n"), std::string::npos) << trace;
    }
}

// The standard windows at start: with the default options the tool bar and
// the overview map open with the graphic window; once the user closed the
// map (Window menu), the layout saved at the end reopens without it and
// keeps the tool bar.
TEST_F(ApplStartRun, StandardWindowsFollowOptionsAndSavedLayout)
{
    if (!zlxtest::HaveProgram(zlxtest::kPython))
        GTEST_SKIP() << "python3 with GDAL is needed for the sample network";
    MakeSample();
    const auto openWindows = [this]() {
        const std::string trace = Trace();
        const std::size_t at = trace.find("ApplInit: windows open:");
        return at == std::string::npos ? std::string() : trace.substr(at, trace.find('\n', at) - at);
    };
    int rc = -1;
    std::string out = Run({"/T=1", "/NoStartDlogs", "/N=net/SAMPLE"}, rc);
    ASSERT_EQ(rc, 0) << out;
    std::string open = openWindows();
    EXPECT_NE(open.find(" GRAFSUBWIN"), std::string::npos) << open;
    EXPECT_NE(open.find(" TOOLWIN"), std::string::npos) << open;
    EXPECT_NE(open.find(" MAPWIN"), std::string::npos) << open;

    mScratch.write("input.txt", "command 20408\n");
    setenv("ZLX_KIT_INPUT", (mScratch / "input.txt").c_str(), 1);
    out = Run({"/T=1", "/NoStartDlogs", "/N=net/SAMPLE"}, rc);
    unsetenv("ZLX_KIT_INPUT");
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("kit input: command 20408\n"), std::string::npos) << out;
    EXPECT_NE(openWindows().find(" MAPWIN"), std::string::npos) << "the map is open until the user closes it";

    out = Run({"/T=1", "/NoStartDlogs", "/N=net/SAMPLE"}, rc);
    ASSERT_EQ(rc, 0) << out;
    open = openWindows();
    EXPECT_NE(open.find(" TOOLWIN"), std::string::npos) << open;
    EXPECT_EQ(open.find(" MAPWIN"), std::string::npos) << open;
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

// The start fits the whole network into the graphic window and records
// that view once: the second and third start find the same view as the
// last one recorded and leave the graphic file byte for byte as the first
// start wrote it.
TEST_F(ApplStartRun, RepeatedStartsAddNoRecentView)
{
    if (!zlxtest::HaveProgram(zlxtest::kPython))
        GTEST_SKIP() << "python3 with GDAL is needed for the sample network";
    const fs::path graphic = MakeSample() / "XSAMPLE.BIN";
    std::vector<std::string> files;
    for (int start = 0; start < 3; ++start) {
        int rc = -1;
        const std::string out = Run({"/NoStartDlogs", "/N=net/SAMPLE"}, rc);
        ASSERT_EQ(rc, 0) << out;
        files.push_back(zlxtest::ScratchDir::read(graphic));
    }
    EXPECT_FALSE(files[0].empty());
    EXPECT_EQ(files[0], files[1]) << "the second start changed the graphic file";
    EXPECT_EQ(files[0], files[2]) << "the third start changed the graphic file";
}

// The configuration of an older installation is taken over before the
// configuration is read when the home configuration directory holds no
// ZOLVEX.INI, or when option 6To7 is above 1; otherwise not.
TEST_F(ApplStartRun, OlderConfigurationOnlyWithoutOwnOrAsked)
{
    struct Case {
        bool ownIni;
        std::vector<std::string> options;
        bool takeOver;
    };
    const Case cases[] = {
        {false, {"/T=1"}, true},
        {true, {"/T=1"}, false},
        {true, {"/T=1", "/6To7=1"}, false},
        {true, {"/T=1", "/6To7=2"}, true},
    };
    for (const Case& c : cases) {
        fs::remove_all(mScratch / "xdg/ZOLVEX/Config");
        if (c.ownIni)
            mScratch.write("xdg/ZOLVEX/Config/zolvex.ini", "own");
        int rc = -1;
        const std::string out = Run(c.options, rc);
        const std::string label = ::testing::PrintToString(c.options) + (c.ownIni ? " with ZOLVEX.INI" : "");
        EXPECT_EQ(rc, 0) << label << out;
        const std::string trace = Trace();
        EXPECT_EQ(FirstOutOfOrder(trace, {"MigrateProgramData:", "ImportConfigDir(1):", "ReadStartConfig:"}).empty(),
                  c.takeOver)
            << label;
        EXPECT_NE(trace.find("ReadStartConfig:"), std::string::npos) << label;
    }
}

// Without a remembered network the header of mgpar.txt in the working
// directory names it: name without blanks, the directory with "/" in place
// of "\" and a closing "/".
TEST_F(ApplStartRun, NetworkOfMgparHeader)
{
    std::string header(96, ' ');
    header.replace(0, 9, "  NETZ01 ");
    header.replace(39, 12, "C:\\Netze\\N01");
    header.replace(79, 2, "07");
    header[89] = 'J';
    mScratch.write("MGPAR.TXT", header + "\nrest of the parameters\n");
    // The start makes the installation directory current: the scratch
    // directory is made one and named by D.
    fs::create_directories(mScratch / "Master");
    fs::copy_file(zlxtest::SourceDir() / "res/Master/ZOLVEX.DBF", mScratch / "Master/ZOLVEX.DBF");
    int rc = -1;
    const std::string out = Run({"/T=1", "/D=" + mScratch.path().string()}, rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(Trace().find("ReadStartConfig: network \"NETZ01\" in \"C:/Netze/N01/\" from mgpar.txt"), std::string::npos)
        << Trace();
}

// A network whose files are missing is reported, and the program still
// ends in order with status 0.
TEST_F(ApplStartRun, MissingNetworkIsReported)
{
    int rc = -1;
    const std::string out = Run({"/T=1", "/N=nowhere/NETZ"}, rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("NETZ"), std::string::npos) << out;
    const std::string trace = Trace();
    EXPECT_EQ(trace.find("RunPostStartCommands: network"), std::string::npos) << trace;
    EXPECT_NE(trace.find("*** Tracefile wird geschlossen"), std::string::npos) << trace;
}

// The global objects come in their fixed order; the four chart lists are
// created, the others of later subsystems say that they are not.
TEST_F(ApplStartRun, GlobalObjectsInTheirOrder)
{
    int rc = -1;
    const std::string out = Run({"/T=1", "/B"}, rc);
    EXPECT_EQ(rc, 0) << out;
    const std::string trace = Trace();
    std::vector<std::string> lines;
    for (const char* name : {"gMediaList ", "gObjectDefList ", "gElementMngr ", "gNetzMngr ", "gSubWinMgr ",
                             "gGrafPrinter = new CPrintRec\n", "gEdiPrinter = new CPrintRec\n", "gStyleMngr ", "gStndFilter = new CStndFilter\n", "gKyxView = new CKyxView\n", "gReportList = new CReportList\n",
                             "gIMEXConfList = new CIMEXConfList\n", "gSceneList ", "gSpatialChartCurSettings = new CChartDefList\n",
                             "gSpatialChartList = new CChartDefList\n", "gTimeChartsCurSetup = new CChartDefList\n",
                             "gTimeChartList = new CChartDefList\n", "gObjectSelectionsList = new CObjectSelectionsList\n", "LogoImageList = new CLogoImageList\n",
                             "OrtsListe ", "gKonfigDynList = new CKonfigDynList\n", "gZLXWatchFolder ", "gSEZoneList ", "gImExBatchList ",
                             "gUserList = new CUserList\n", "gCurrentZlxlsObjList ", "gTrassenFlussGrenzen "})
        lines.push_back(std::string("ApplInit: ") + name);
    lines.push_back("Secs: Main Objects Created\n");
    lines.push_back("ShutdownApplication: managers and lists deleted");
    EXPECT_EQ(FirstOutOfOrder(trace, lines), "") << trace;
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
}

// With a user in the user access list the login has to let someone in; a
// login that is cancelled ends the program in order before the start
// finishes, and main returns 0.
TEST_F(ApplStartRun, CancelledLoginEndsTheStart)
{
    std::string file("ZOLVEX(R)User Access List File V1.0", 35);
    file += '\0';
    file += std::string("\x01\x00", 2);
    std::string name(32, '\0');
    for (int i = 0; i < 5; ++i)
        name[size_t(i)] = char(EncodeUserNameChar(static_cast<unsigned char>("admin"[i])));
    file += name + std::string(32, 'p') + std::string("\x01\x00", 2);
    fs::create_directories(mScratch / "xdg/ZOLVEX/Config");
    mScratch.write("xdg/ZOLVEX/Config/USERS.ZUL", file);

    int rc = -1;
    const std::string out = Run({"/T=1"}, rc);
    EXPECT_EQ(rc, 0) << out;
    const std::string trace = Trace();
    EXPECT_EQ(FirstOutOfOrder(trace, {"ApplInit: gUserList = new CUserList", "Secs: Menus Build\n",
                                      "Benutzerliste gelesen erfolgreich", "*** User \"\" angemeldet",
                                      "Netzdateien werden geschlossen\n",
                                      "ShutdownApplication: managers and lists deleted",
                                      "*** Tracefile wird geschlossen"}),
              "")
        << trace;
    EXPECT_EQ(trace.find("Secs: Init Finished ("), std::string::npos) << "nothing after the login runs";
    EXPECT_EQ(trace.find("*** Init Finished"), std::string::npos);
    EXPECT_EQ(trace.find("Neuer Username"), std::string::npos);

    // Without the file the account of the process is the user.
    fs::remove(mScratch / "xdg/ZOLVEX/Config/USERS.ZUL");
    Run({"/T=1"}, rc);
    EXPECT_EQ(rc, 0);
    EXPECT_NE(Trace().find("*** Neuer Username \""), std::string::npos) << Trace();
    EXPECT_NE(Trace().find("Secs: Init Finished ("), std::string::npos) << Trace();
}

} // namespace
