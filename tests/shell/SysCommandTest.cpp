// Starting other programs: the command line split into arguments that no
// shell sees, the working directory given to the new program alone, and
// the messages for a program or script that cannot be started.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/shell/SysCommand.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// The started programs run on their own: wait up to five seconds for the
// file they write to hold a complete line.
std::string WaitForLine(const fs::path& file)
{
    for (int i = 0; i < 500; ++i) {
        const std::string text = zlxtest::ScratchDir::read(file);
        if (!text.empty() && text.back() == '\n')
            return text;
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class SysCommand : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mCwd = fs::current_path();
        OpenTraceFile();
        gTraceLevel = 1;
    }
    void TearDown() override
    {
        gTraceLevel = 0;
        EXPECT_EQ(fs::current_path(), mCwd) << "the program's own directory changed";
        BaseFixture::TearDown();
    }

    static void Capture(const char* text) { sShown.emplace_back(text); }

    fs::path mCwd;
    static std::vector<std::string> sShown;
};

std::vector<std::string> SysCommand::sShown;

TEST_F(SysCommand, MissingProgramIsReportedWithItsReason)
{
    sShown.clear();
    MessageHooks fake;
    fake.Message = &SysCommand::Capture;
    zlxtest::ScopedMessageHooks installed(fake);
    const std::string line = "\"/no/such dir/DRUMAX.EXE\" \"a b\" c";
    EXPECT_EQ(RunSysCommandIn(line, mScratch.path().c_str(), 0), 1);
    ASSERT_EQ(sShown.size(), 1u);
    char expected[1024];
    std::snprintf(expected, sizeof expected, GetStr2(3098), line.c_str());
    EXPECT_EQ(sShown[0], std::string(expected) + " (No such file or directory)");
    EXPECT_EQ(Count(TraceText(), "Executing sys-commandline:\n> " + line + "\n"), 1u);

    // A working directory that does not exist fails the start as well.
    sShown.clear();
    EXPECT_EQ(RunSysCommand("", 1), 1);
    EXPECT_EQ(RunSysCommandIn("true", (mScratch / "missing").c_str(), 0), 1);
    EXPECT_EQ(sShown.size(), 2u);
}

TEST_F(SysCommand, StartsArgumentsWithoutAShellInTheGivenDirectory)
{
    const fs::path dir = mScratch / "work dir";
    fs::create_directories(dir);
    // Blanks and shell signs stay inside their arguments and are never run.
    const fs::path script = mScratch.write("args.sh", "printf '%s|' \"$@\" > out.txt; pwd >> out.txt\n");
    const std::string line = "/bin/sh \"" + script.string() + "\" \"Netz A\" $(touch hacked) ;x";
    EXPECT_EQ(RunSysCommandIn(line, dir.c_str(), 0), 0);
    EXPECT_EQ(WaitForLine(dir / "out.txt"), "Netz A|$(touch|hacked)|;x|" + fs::canonical(dir).string() + "\n");
    EXPECT_FALSE(fs::exists(dir / "hacked"));
}

// A command line quoted by python's own Windows quoting (the rules of the
// Microsoft C run time) starts the program with exactly the arguments it
// was built from.
TEST_F(SysCommand, ACommandLineQuotedByPythonStartsWithItsArguments)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path script = mScratch.write("args.sh", "printf '%s|' \"$@\" > out.txt\n");
    const std::vector<std::string> args = {"Netz A", "a\"b", "trailing\\", "\\\"x", "", "a\\\\b c",
                                           "$(touch hacked)", "tab\there", "\"", "C:\\Netze\\A B\\"};
    std::vector<std::string> argv = {zlxtest::kPython, "-c",
                                     "import subprocess, sys; sys.stdout.write(subprocess.list2cmdline(sys.argv[1:]))",
                                     "/bin/sh", script.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string line;
    ASSERT_EQ(zlxtest::RunCapture(argv, line), 0) << line;
    EXPECT_EQ(RunSysCommandIn(line, mScratch.path().c_str(), 0), 0) << line;
    std::string expected;
    for (const std::string& a : args)
        expected += a + "|";
    for (int i = 0; i < 500 && zlxtest::ScratchDir::read(mScratch / "out.txt") != expected; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(zlxtest::ScratchDir::read(mScratch / "out.txt"), expected) << line;
    EXPECT_FALSE(fs::exists(mScratch / "hacked"));
}

TEST_F(SysCommand, BatchFileGetsThreeArgumentsAndItsWorkingDirectory)
{
    const fs::path batchDir = mScratch / "Bin dir";
    const fs::path work = mScratch / "Work";
    fs::create_directories(batchDir);
    fs::create_directories(work);
    const fs::path script = batchDir / "RUN.BAT";
    mScratch.write("Bin dir/RUN.BAT", "#!/bin/sh\nprintf '%s|' \"$#\" \"$0\" \"$@\" > out.txt; pwd >> out.txt\n");
    fs::permissions(script, fs::perms::owner_all);
    EXPECT_EQ(RunBatchFileIn("RUN.BAT", batchDir, work), 0);
    // The script is the program; its two directories follow.
    EXPECT_EQ(WaitForLine(work / "out.txt"), "2|" + script.string() + "|" + batchDir.string() + "|" +
                                                 work.string() + "|" + fs::canonical(work).string() + "\n");
    EXPECT_NE(TraceText().find("> \"" + script.string() + "\" \"" + batchDir.string() + "\" \"" + work.string() +
                               "\"\n"),
              std::string::npos);
}

// The script is found whatever the case of its name, and the caller gets
// the new process's id.
TEST_F(SysCommand, BatchFileIsFoundWhateverItsCase)
{
    const fs::path work = mScratch / "Work";
    fs::create_directories(work);
    const fs::path script = mScratch.write("run.sh", "#!/bin/sh\necho $$ > pid.txt\n");
    fs::permissions(script, fs::perms::owner_all);
    int pid = 0;
    EXPECT_EQ(RunBatchFileIn("RUN.SH", mScratch.path(), work, &pid), 0);
    EXPECT_GT(pid, 0);
    EXPECT_EQ(WaitForLine(work / "pid.txt"), std::to_string(pid) + "\n");
}

TEST_F(SysCommand, BatchFileFailuresStartNothing)
{
    const fs::path work = mScratch / "Work";
    fs::create_directories(work);
    char expected[1024];
    std::snprintf(expected, sizeof expected, GetStr1(2756), (mScratch / "MISSING.BAT").c_str());
    EXPECT_EQ(RunBatchFileIn("MISSING.BAT", mScratch.path(), work), -1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find(expected), std::string::npos) << trace;
    EXPECT_EQ(trace.find("Executing sys-commandline"), std::string::npos);

    // A working directory that cannot be entered is an internal error.
    mScratch.write("RUN.BAT", "#!/bin/sh\ntouch started\n");
    EXPECT_EQ(RunBatchFileIn("RUN.BAT", mScratch.path(), mScratch / "missing"), -1);
    EXPECT_NE(TraceText().find(GetStr1(2120)), std::string::npos);
    EXPECT_EQ(TraceText().find("Executing sys-commandline"), std::string::npos);
}

} // namespace
