// Starting programs by argument vector, waiting with a time limit, and
// ending a hung program with everything it started.
#include "platform/os/Process.h"

#include "tests/support/ScratchDir.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zlxtest::ScratchDir;

// True while `pid` runs (a zombie waiting for its parent does not count).
bool Running(int pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Waits up to five seconds for `file` to hold a complete line.
std::string WaitForLine(const fs::path& file)
{
    for (int i = 0; i < 500; ++i) {
        const std::string text = ScratchDir::read(file);
        if (!text.empty() && text.back() == '\n')
            return text.substr(0, text.size() - 1);
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

TEST(RunProcess, PassesArgumentsUnchangedAndRunsInTheWorkDirectory)
{
    ScratchDir dir;
    const std::string tricky = "a b;'c\" $(touch hacked) `x` *";
    const auto r = os::RunProcess(
        {"/bin/sh", "-c", "printf '%s\\n' \"$1\" > arg.txt; pwd > pwd.txt; exit 3", "sh", tricky},
        dir.path(), 10s);
    EXPECT_TRUE(r.started) << r.error;
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(ScratchDir::read(dir / "arg.txt"), tricky + "\n");
    EXPECT_EQ(ScratchDir::read(dir / "pwd.txt"), fs::canonical(dir.path()).string() + "\n");
    EXPECT_FALSE(fs::exists(dir / "hacked"));
}

TEST(RunProcess, FindsTheProgramOnThePathAndReportsWhatCannotStart)
{
    ScratchDir dir;
    auto r = os::RunProcess({"true"}, {}, 10s);
    EXPECT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, 0);

    r = os::RunProcess({"/no/such/DRUMAX.EXE", "x"}, dir.path(), 10s);
    EXPECT_FALSE(r.started);
    EXPECT_NE(r.error.find("/no/such/DRUMAX.EXE"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("No such file"), std::string::npos) << r.error;

    r = os::RunProcess({"/bin/true"}, dir / "missing", 10s);
    EXPECT_FALSE(r.started);
    EXPECT_NE(r.error.find("missing"), std::string::npos) << r.error;

    r = os::RunProcess({}, dir.path(), 10s);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.empty());
}

TEST(RunProcess, EndsAHungProgramAtTheTimeout)
{
    const auto start = std::chrono::steady_clock::now();
    const auto r = os::RunProcess({"sleep", "30"}, {}, 200ms);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r.started) << r.error;
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.signal, SIGTERM);
    EXPECT_EQ(r.exitCode, -1);
    EXPECT_NE(r.error.find("200 ms"), std::string::npos) << r.error;
    EXPECT_LT(took, 20s) << "the hung program was not ended";
}

TEST(RunProcess, EndsTheWholeProcessGroupEvenWhenTermIsIgnored)
{
    ScratchDir dir;
    // The shell ignores SIGTERM (and so does its background child), so only
    // SIGKILL of the group ends them.
    const auto r = os::RunProcess(
        {"/bin/sh", "-c", "trap '' TERM; sleep 30 & echo $! > child.pid; wait"}, dir.path(),
        1000ms);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.signal, SIGKILL);
    const std::string child = WaitForLine(dir / "child.pid");
    ASSERT_FALSE(child.empty());
    const int pid = std::stoi(child);
    for (int i = 0; i < 500 && Running(pid); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(Running(pid)) << "the program's own child survived";
}

TEST(StartProcess, StartsWithoutWaitingAndReportsFailures)
{
    ScratchDir dir;
    std::string error = "stale";
    const int pid = os::StartProcess(
        {"/bin/sh", "-c", "echo $$ > started.txt"}, dir.path(), &error);
    ASSERT_GT(pid, 0) << error;
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(WaitForLine(dir / "started.txt"), std::to_string(pid));

    EXPECT_EQ(os::StartProcess({"/no/such/KIRVEL.EXE"}, dir.path(), &error), -1);
    EXPECT_NE(error.find("/no/such/KIRVEL.EXE"), std::string::npos) << error;
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(os::StartProcess({"/bin/true"}, dir / "missing"), -1);
}

} // namespace

namespace {

// One-string command lines split as a Windows program's start-up does.
TEST(SplitCommandLine, FollowsTheQuotingRules)
{
    using Args = std::vector<std::string>;
    struct Case {
        const char* line;
        Args args;
    };
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"prog", {"prog"}},
        {"  prog  a\tb  ", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\x.exe\" /K=a", {"C:\\Program Files\\x.exe", "/K=a"}},
        // The program name knows no escapes and ends at its closing quote.
        {"\"a\\\"b c", {"a\\", "b", "c"}},
        {"prog \"Netz A\" \"\" x", {"prog", "Netz A", "", "x"}},
        {"prog \"/N=C:\\Netze\\A B\" /ReadOnly", {"prog", "/N=C:\\Netze\\A B", "/ReadOnly"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog \"say \"\"hi\"\"\"", {"prog", "say \"hi\""}},
        {"prog a\\\\b \\\"x\\\"", {"prog", "a\\\\b", "\"x\""}},
        {"prog \"C:\\dir\\\\\" next", {"prog", "C:\\dir\\", "next"}},
        {"prog \"C:\\dir\\\" next", {"prog", "C:\\dir\" next"}},
        {"prog \"unclosed arg", {"prog", "unclosed arg"}},
        {"prog $(id) `x` ;|&", {"prog", "$(id)", "`x`", ";|&"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::SplitCommandLine(c.line), c.args) << "[" << c.line << "]";
}

} // namespace
