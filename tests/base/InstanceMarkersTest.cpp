// Crash markers and the start-up rescue of crashed instances' trace files;
// a directory held by a live instance (another process holding its lock)
// is left untouched.
#include "BaseFixture.h"

#include "SOURCE/base/InstanceMarkers.h"
#include "platform/os/LockFile.h"
#include "platform/os/Process.h"
#include "tests/support/Oracle.h"

#include <csignal>
#include <thread>

namespace {

using InstanceMarkers = zlxtest::BaseFixture;
using zlxtest::ScratchDir;
namespace fs = std::filesystem;

TEST_F(InstanceMarkers, CrashOfOwnDirectoryIsRescued)
{
    mScratch.write("Temp/INSTERR.BIN", " ");
    mScratch.write("Temp/ZOLVEX.Log", "log of the crashed run\n");
    OpenTraceFile();
    CheckCrashedInstances();
    EXPECT_EQ(ScratchDir::read(Temp("Error000.log")), "log of the crashed run\n");
    EXPECT_FALSE(fs::exists(Temp("ZOLVOLD.Log")));
    EXPECT_FALSE(fs::exists(Temp("INSTERR.BIN")));
    EXPECT_EQ(ScratchDir::read(Temp("INSTLIVE.BIN")), " ");
    std::string trace = TraceText();
    EXPECT_NE(trace.find("==>> MessageDlog: \"ZOLVEX wurde zuletzt nicht ordnungsgem"), std::string::npos) << trace;

    RemoveInstanceAliveFile();
    EXPECT_FALSE(fs::exists(Temp("INSTLIVE.BIN")));
}

TEST_F(InstanceMarkers, OrderlyEndAfterAnErrorStartsWithoutTheCrashNotice)
{
    OpenTraceFile();
    CheckCrashedInstances();
    WriteInstanceErrorFile(); // an internal error the session went on after
    RemoveInstanceAliveFile();
    EXPECT_FALSE(fs::exists(Temp("INSTERR.BIN")));
    EXPECT_FALSE(fs::exists(Temp("INSTLIVE.BIN")));
    CloseTraceFile();

    OpenTraceFile();
    CheckCrashedInstances();
    std::string trace = TraceText();
    EXPECT_EQ(trace.find("ordnungsgem"), std::string::npos) << trace;
    EXPECT_FALSE(fs::exists(Temp("Error000.log")));
}

TEST_F(InstanceMarkers, NextFreeErrorNumberIsTaken)
{
    mScratch.write("Temp/INSTLIVE.BIN", " ");
    mScratch.write("Temp/Error000.log", "kept\n");
    mScratch.write("Temp/ZOLVEX.Log", "second crash\n");
    OpenTraceFile();
    CheckCrashedInstances();
    EXPECT_EQ(ScratchDir::read(Temp("Error000.log")), "kept\n");
    EXPECT_EQ(ScratchDir::read(Temp("Error001.log")), "second crash\n");
}

// With Error000.log .. Error998.log all taken, nothing is renamed over the
// last of them: the failure is reported and the crashed run's log stays.
TEST_F(InstanceMarkers, NoFreeErrorNameOverwritesNothing)
{
    for (int i = 0; i < 999; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Temp/Error%03d.log", i);
        mScratch.write(name, "earlier\n");
    }
    mScratch.write("Temp/INSTERR.BIN", " ");
    mScratch.write("Temp/ZOLVEX.Log", "log of the crashed run\n");
    OpenTraceFile();
    CheckCrashedInstances();
    EXPECT_EQ(ScratchDir::read(Temp("Error998.log")), "earlier\n");
    EXPECT_FALSE(fs::exists(Temp("Error999.log")));
    EXPECT_EQ(ScratchDir::read(Temp("ZOLVOLD.Log")), "log of the crashed run\n");
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("No free name Error000.log .. Error998.log in"), std::string::npos) << trace;
    EXPECT_NE(trace.find("konnte nicht gesichert werden (Fehler -1, 0)"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("ZOLVEX wurde zuletzt nicht ordnungsgem"), std::string::npos) << "nothing was rescued";
    EXPECT_EQ(ScratchDir::read(Temp("INSTLIVE.BIN")), " ");
}

TEST_F(InstanceMarkers, LiveInstanceIsLeftUntouchedDeadOneIsRescued)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    fs::path live = mScratch.path() / "Temp_1";
    fs::path dead = mScratch.path() / "Temp_2";
    for (const fs::path& dir : {live, dead}) {
        fs::create_directories(dir);
        mScratch.write(dir.filename().string() + "/INSTLIVE.BIN", " ");
        mScratch.write(dir.filename().string() + "/INSTERR.BIN", " ");
        mScratch.write(dir.filename().string() + "/ZOLVEX.Log", "running\n");
    }
    // A second process holds the lock of Temp_1, as a running instance does.
    std::string lock = (live / "ZOLVEX.LCK").string();
    int pid = os::StartProcess({zlxtest::kPython, "-c",
                                "import fcntl, sys, time\n"
                                "f = open(sys.argv[1], 'a')\n"
                                "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                "time.sleep(30)\n",
                                lock},
                               {});
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 500 && !os::IsLockedByOther(lock); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(os::IsLockedByOther(lock));

    OpenTraceFile();
    CheckCrashedInstances();
    ::kill(pid, SIGKILL);

    EXPECT_TRUE(fs::exists(live / "INSTLIVE.BIN"));
    EXPECT_TRUE(fs::exists(live / "INSTERR.BIN"));
    EXPECT_EQ(ScratchDir::read(live / "ZOLVEX.Log"), "running\n");
    EXPECT_FALSE(fs::exists(live / "Error000.log"));

    EXPECT_FALSE(fs::exists(dead / "INSTLIVE.BIN"));
    EXPECT_FALSE(fs::exists(dead / "INSTERR.BIN"));
    EXPECT_FALSE(fs::exists(dead / "ZOLVEX.Log"));
    EXPECT_EQ(ScratchDir::read(dead / "Error000.log"), "running\n");
}

TEST_F(InstanceMarkers, TraceFileOfALiveInstanceIsNotOpened)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    mScratch.write("Temp/ZOLVEX.Log", "other instance's log\n");
    std::string lock = Temp("ZOLVEX.LCK").string();
    int pid = os::StartProcess({zlxtest::kPython, "-c",
                                "import fcntl, sys, time\n"
                                "f = open(sys.argv[1], 'a')\n"
                                "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                "time.sleep(30)\n",
                                lock},
                               {});
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 500 && !os::IsLockedByOther(lock); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    OpenTraceFile();
    ::kill(pid, SIGKILL);
    EXPECT_EQ(gTraceFile, nullptr);
    EXPECT_EQ(TraceText(), "other instance's log\n");
    EXPECT_FALSE(fs::exists(Temp("ZOLVOLD.Log")));
}

} // namespace
