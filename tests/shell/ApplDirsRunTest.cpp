// The directories of the start. zolvex32 runs from copies laid out as an
// installation: started from Bin it finds Master/ZOLVEX.DBF one level up, a
// ZOLVEX.DBF in the installation itself or no installation ends the start;
// the trace file's directory block; a second instance while util-linux
// flock(1) holds Temp gets Temp_1, and with every directory held the start
// stops. In-process: a stale Temp is used again, gFirstInstance, and
// AppDataPath.txt with and without AppData.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/shell/ConfigUserLock.h"
#include "platform/os/LockFile.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kStars(60, '*');

class ApplDirsRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", (mScratch / "xdg").c_str(), 1);
        setenv("ZLX_RES_DIR", (zlxtest::SourceDir() / "res").c_str(), 1);
        mHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", (mScratch / "home").c_str(), 1);
        fs::create_directories(mScratch / "home");
        fs::create_directories(mScratch / "work");
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("ZLX_RES_DIR");
        setenv("HOME", mHome.c_str(), 1);
    }

    // A copy of zolvex32 at <scratch>/<exeDir>/zolvex32; with `master` the
    // master table in <scratch>/inst/Master.
    fs::path Install(const std::string& exeDir, bool master)
    {
        fs::create_directories(mScratch / exeDir);
        const fs::path exe = mScratch / exeDir / "zolvex32";
        fs::copy_file(ZOLVEX32_EXE, exe);
        if (master) {
            fs::create_directories(mScratch / "inst/Master");
            fs::copy_file(zlxtest::SourceDir() / "res/Master/ZOLVEX.DBF", mScratch / "inst/Master/ZOLVEX.DBF");
        }
        return exe;
    }

    // Runs the command from the work directory; output and error together.
    std::string Run(std::vector<std::string> command, int& rc)
    {
        std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\" 2>&1", (mScratch / "work").string()};
        argv.insert(argv.end(), command.begin(), command.end());
        std::string out;
        rc = zlxtest::RunCapture(argv, out);
        return out;
    }

    std::string Trace(const std::string& temp = "Temp") const
    {
        return zlxtest::ScratchDir::read(mScratch / "xdg/ZOLVEX" / temp / "ZOLVEX.Log");
    }

    zlxtest::ScratchDir mScratch;
    std::string mHome;
};

TEST_F(ApplDirsRun, StartedFromBinFindsTheInstallationAndLogsItsDirectories)
{
    const fs::path exe = Install("inst/Bin", true);
    int rc = -1;
    const std::string out = Run({exe.string(), "/T=1"}, rc);
    EXPECT_EQ(rc, 0) << out;
    const std::string inst = (mScratch / "inst").string();
    const std::string user = (mScratch / "xdg/ZOLVEX").string();
    const std::string block = kStars + "\n" +                                  //
                              "*** ZOLVEXDir:      \"" + inst + "\"\n" +       //
                              "*** APPLDir:        \"" + inst + "/Bin\"\n" +   //
                              "*** MASTERDir:      \"" + inst + "/Master\"\n" + //
                              "*** HOME_CONFIGDir: \"" + user + "/Config\"\n" + //
                              "*** CONFIGDir:      \"" + user + "/Config\"\n" + //
                              "*** USERMASTERDir:  \"" + user + "/Config\"\n" + //
                              "*** TEMPDir:        \"" + user + "/Temp\"\n" + kStars + "\n";
    EXPECT_NE(Trace().find(block), std::string::npos) << Trace();
    EXPECT_TRUE(fs::is_directory(mScratch / "home/ZOLVEX Netze")) << "the networks folder in the documents folder";
    EXPECT_FALSE(fs::exists(mScratch / "xdg/ZOLVEX/AppDataPath.txt"));
}

TEST_F(ApplDirsRun, StartEndsWithoutAUsableInstallation)
{
    struct Case {
        const char* name;
        const char* exeDir;
        bool master;
        bool dbfInInstallation;
        const char* expected;
    } cases[] = {
        {"no installation", "loose", false, false, "wurde nicht gefunden. Das Programm wird beendet."},
        {"ZOLVEX.DBF in the installation", "inst", true, true, "Im Installationsverzeichnis liegt eine Datei ZOLVEX.DBF"},
    };
    for (const Case& c : cases) {
        const fs::path exe = Install(c.exeDir, c.master);
        if (c.dbfInInstallation)
            fs::copy_file(mScratch / "inst/Master/ZOLVEX.DBF", mScratch / "inst/ZOLVEX.DBF");
        int rc = -1;
        const std::string out = Run({exe.string(), "/B"}, rc);
        EXPECT_EQ(rc, 0) << c.name << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.name << out;
        EXPECT_FALSE(fs::exists(mScratch / "xdg/ZOLVEX/Temp/ZOLVEX.Log")) << c.name << ": no start";
        fs::remove_all(mScratch / c.exeDir);
    }
}

// flock(1) holds the lock of Temp while the second instance runs as its
// child (without the lock's descriptor).
TEST_F(ApplDirsRun, SecondInstanceWhileFlockHoldsTemp)
{
    const fs::path exe = Install("inst", true);
    const fs::path lock = mScratch / "xdg/ZOLVEX/Temp/ZOLVEX.LCK";
    fs::create_directories(lock.parent_path());
    int rc = -1;
    const std::string out = Run({"flock", "-o", lock.string(), exe.string(), "/T=1"}, rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(Trace("Temp_1").find("*** TEMPDir:        \"" + (mScratch / "xdg/ZOLVEX/Temp_1").string() + "\""),
              std::string::npos)
        << Trace("Temp_1");
    EXPECT_FALSE(fs::exists(mScratch / "xdg/ZOLVEX/Temp/ZOLVEX.Log"));
}

// A helper that we did not write holds Temp and Temp_1 .. Temp_998 and runs
// zolvex32 as its child.
TEST_F(ApplDirsRun, EveryTemporaryDirectoryHeldStopsTheStart)
{
    const fs::path exe = Install("inst", true);
    static const char* const kHolder = R"(
import fcntl, os, subprocess, sys
base = sys.argv[1]
held = []
for n in range(999):
    d = os.path.join(base, 'Temp' if n == 0 else 'Temp_%d' % n)
    os.makedirs(d, exist_ok=True)
    f = open(os.path.join(d, 'ZOLVEX.LCK'), 'w')
    fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
    held.append(f)
sys.exit(subprocess.run(sys.argv[2:], close_fds=True).returncode)
)";
    int rc = -1;
    const std::string out =
        Run({zlxtest::kPython, "-c", kHolder, (mScratch / "xdg/ZOLVEX").string(), exe.string()}, rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("Alle Verzeichnisse Temp bis Temp_998"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(mScratch / "xdg/ZOLVEX/Temp_999"));
}

// InitDirectories in this process: the installation named by D.
class ApplDirsInProcess : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mCwd = fs::current_path();
        setenv("XDG_DATA_HOME", (mScratch / "xdg").c_str(), 1);
        mHome = std::getenv("HOME") ? std::getenv("HOME") : "";
        setenv("HOME", (mScratch / "home").c_str(), 1);
        fs::create_directories(mScratch / "home");
        fs::create_directories(mScratch / "inst/Master");
        fs::copy_file(zlxtest::SourceDir() / "res/Master/ZOLVEX.DBF", mScratch / "inst/Master/ZOLVEX.DBF");
        mSavedSetup = gApplSetup;
        mSavedAppData = gAppDataDir;
        mSavedFirstInstance = gFirstInstance;
        mSavedBatchJob = gApplState.BatchJobRunning;
        gAppDataDir.clear();
    }
    void TearDown() override
    {
        fs::current_path(mCwd);
        unsetenv("XDG_DATA_HOME");
        setenv("HOME", mHome.c_str(), 1);
        // The start points every directory of the program into this test's
        // scratch directory, which is gone after the test.
        gApplSetup = mSavedSetup;
        gAppDataDir = mSavedAppData;
        gFirstInstance = mSavedFirstInstance;
        gApplState.BatchJobRunning = mSavedBatchJob;
        gNoUserConf = 0;
        ReleaseConfigUserLock();
        BaseFixture::TearDown();
    }

    void Start(std::vector<std::string> options)
    {
        const std::string d = "/D=" + (mScratch / "inst").string();
        std::vector<const char*> argv = {"zolvex32", d.c_str()};
        for (const std::string& o : options)
            argv.push_back(o.c_str());
        gAppDataDir.clear();
        gNoUserConf = 0;
        ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        gApplState.BatchJobRunning = 1;
        ASSERT_TRUE(InitDirectories());
    }

    fs::path mCwd;
    std::string mHome;
    ApplSetup mSavedSetup;
    std::string mSavedAppData;
    int mSavedFirstInstance = 0;
    int mSavedBatchJob = 0;
};

TEST_F(ApplDirsInProcess, TempOfALiveInstanceAndOfADeadOne)
{
    const fs::path user = mScratch / "xdg/ZOLVEX";
    // Left behind by an instance that ended: the lock file and its trace.
    mScratch.write("xdg/ZOLVEX/Temp/ZOLVEX.LCK", "");
    mScratch.write("xdg/ZOLVEX/Temp/ZOLVEX.Log", "old trace");
    Start({});
    EXPECT_EQ(gApplSetup.TEMPDir, user / "Temp");
    EXPECT_EQ(gFirstInstance, 1);
    EXPECT_EQ(gApplSetup.ZOLVEXDir, mScratch / "inst");
    EXPECT_EQ(fs::current_path(), mScratch / "inst");
    // The configuration directory is marked as in use by this instance.
    EXPECT_TRUE(gConfigLockFile.IsHeld());
    EXPECT_EQ(gConfigLockPath, user / "Config/CONFIG_USER.TXT");
}

TEST_F(ApplDirsInProcess, TempHeldByAnotherHolder)
{
    const fs::path user = mScratch / "xdg/ZOLVEX";
    fs::create_directories(user / "Temp");
    // A lock on its own open file conflicts with ours as another
    // process's would.
    os::LockFile holder;
    ASSERT_TRUE(holder.Acquire(user / "Temp/ZOLVEX.LCK"));
    Start({});
    EXPECT_EQ(gApplSetup.TEMPDir, user / "Temp_1");
    EXPECT_EQ(gFirstInstance, 0);
}

TEST_F(ApplDirsInProcess, MasterTableFoundWhateverItsCase)
{
    fs::rename(mScratch / "inst/Master/ZOLVEX.DBF", mScratch / "inst/Master/zolvex.dbf");
    fs::rename(mScratch / "inst/Master", mScratch / "inst/MASTER");
    Start({});
    EXPECT_EQ(gApplSetup.ZOLVEXDir, mScratch / "inst");
    EXPECT_EQ(gApplSetup.MASTERDir, mScratch / "inst/MASTER");
    EXPECT_EQ(gApplSetup.APPLDir, mScratch / "inst") << "no Bin: the installation itself";
}

TEST_F(ApplDirsInProcess, AppDataPathFile)
{
    const fs::path note = mScratch / "xdg/ZOLVEX/AppDataPath.txt";
    const fs::path data = mScratch / "data";
    Start({"/AppData=" + data.string()});
    EXPECT_TRUE(fs::is_directory(data / "Config"));
    EXPECT_TRUE(fs::is_directory(data / "Temp"));
    EXPECT_EQ(gApplSetup.CONFIGDir, data / "Config");
    EXPECT_EQ(zlxtest::ScratchDir::read(note), data.string() + "/") << "trailing separator, no line feed";

    Start({"/NoUserConf"});
    EXPECT_EQ(zlxtest::ScratchDir::read(note), (mScratch / "inst").string() + "/");
    EXPECT_TRUE(fs::is_directory(mScratch / "inst/Config"));

    Start({});
    EXPECT_FALSE(fs::exists(note)) << "without AppData or NoUserConf the note is removed";
}

} // namespace
