// A crash of zolvex32 is found at the next start: the first run is ended by
// a signal after its start (trace file open, alive marker written), the
// second run rescues the first run's trace file as Error%03d.log, tells the
// user and ends in order (trace file closed, no alive marker left).
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

class CrashRescue : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", mScratch.path().c_str(), 1);
        setenv("ZLX_RES_DIR", (zlxtest::SourceDir() / "res").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        unsetenv("ZLX_RES_DIR");
    }

    fs::path Temp(const std::string& name) const { return mScratch.path() / "ZOLVEX" / "Temp" / name; }

    // Starts zolvex32 with its standard output on a pipe that is already
    // full: the program stops at the flush of its start report, after its
    // start and before its orderly end. Gives the process id once the
    // start has written the alive marker, -1 on failure.
    pid_t StartAndHoldAfterStart()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return -1;
        fcntl(fds[1], F_SETFL, O_NONBLOCK);
        const std::string filler(4096, 'x');
        while (write(fds[1], filler.data(), filler.size()) > 0) {
        }
        fcntl(fds[1], F_SETFL, 0);
        mHeldPipe = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        char* args[] = {const_cast<char*>(ZOLVEX32_EXE), nullptr};
        pid_t pid = -1;
        const int rc = posix_spawn(&pid, ZOLVEX32_EXE, &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0)
            return -1;
        for (int i = 0; i < 3000 && !fs::exists(Temp("INSTLIVE.BIN")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        WaitInPipeWrite(pid);
        return pid;
    }

    // The alive marker is written a little before the start report: a
    // signal sent in between could meet the run inside the allocator, where
    // its crash handler would wait for the allocator's lock for ever. So
    // the signal waits until the kernel shows the run blocked in its write
    // to the full pipe (as far as the kernel names where a process waits).
    static void WaitInPipeWrite(pid_t pid)
    {
        const std::string wchan = "/proc/" + std::to_string(pid) + "/wchan";
        for (int i = 0; i < 500; ++i) {
            if (zlxtest::ScratchDir::read(wchan).find("pipe_write") != std::string::npos)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Ends the held run with `signal`; gives the signal that ended it.
    int KillHeld(pid_t pid, int signal)
    {
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        close(mHeldPipe);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    std::string RunToEnd(int& rc, const char* option = nullptr)
    {
        std::string out;
        std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", ZOLVEX32_EXE};
        if (option)
            argv.push_back(option);
        rc = zlxtest::RunCapture(argv, out);
        return out;
    }

    zlxtest::ScratchDir mScratch;
    int mHeldPipe = -1;
};

TEST_F(CrashRescue, FaultOfTheFirstRunIsRescuedByTheSecond)
{
    const pid_t pid = StartAndHoldAfterStart();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(fs::exists(Temp("INSTLIVE.BIN")));
    EXPECT_EQ(KillHeld(pid, SIGSEGV), SIGSEGV);
    EXPECT_TRUE(fs::exists(Temp("INSTERR.BIN"))) << "the crash handler writes the error marker";
    const std::string crashedTrace = zlxtest::ScratchDir::read(Temp("ZOLVEX.Log"));
    EXPECT_NE(crashedTrace.find("*** Ein Systemfehler ist Aufgetreten:\n"), std::string::npos) << crashedTrace;

    int rc = -1;
    const std::string out = RunToEnd(rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("ZOLVEX wurde zuletzt nicht ordnungsgem"), std::string::npos) << out;
    EXPECT_EQ(zlxtest::ScratchDir::read(Temp("Error000.log")), crashedTrace);
    EXPECT_FALSE(fs::exists(Temp("INSTERR.BIN")));
    EXPECT_FALSE(fs::exists(Temp("INSTLIVE.BIN"))) << "the orderly end removes the alive marker";
    const std::string trace = zlxtest::ScratchDir::read(Temp("ZOLVEX.Log"));
    EXPECT_NE(trace.find("*** Tracefile wird geschlossen"), std::string::npos) << trace;

    // A third start after an orderly end finds nothing to rescue.
    const std::string quiet = RunToEnd(rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(quiet.find("nicht ordnungsgem"), std::string::npos) << quiet;
    EXPECT_FALSE(fs::exists(Temp("Error001.log")));
}

// A run killed without any handler leaves only the alive marker; the next
// start rescues its trace file all the same.
TEST_F(CrashRescue, KilledRunLeavesTheAliveMarker)
{
    const pid_t pid = StartAndHoldAfterStart();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(KillHeld(pid, SIGKILL), SIGKILL);
    EXPECT_FALSE(fs::exists(Temp("INSTERR.BIN")));
    const std::string killedTrace = zlxtest::ScratchDir::read(Temp("ZOLVEX.Log"));

    int rc = -1;
    const std::string out = RunToEnd(rc, "/T=1");
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("ZOLVEX wurde zuletzt nicht ordnungsgem"), std::string::npos) << out;
    EXPECT_EQ(zlxtest::ScratchDir::read(Temp("Error000.log")), killedTrace);
    EXPECT_FALSE(fs::exists(Temp("INSTLIVE.BIN")));
    // Trace level 1 from option T shows the scan's own lines.
    const std::string trace = zlxtest::ScratchDir::read(Temp("ZOLVEX.Log"));
    EXPECT_NE(trace.find("found unused ALIVEFILENAME in own instance"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Error000.log\"\n"), std::string::npos) << trace;
}

} // namespace
