// The command line: matching of option words, the program's arguments and
// text lines, file and directory values, control files with their jobs and
// what ReadCommandLine switches at once.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/shell/CmdLine.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"
#include "platform/os/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sched.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gMessages;

class CmdLine : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        gMessages.clear();
        gThreadExFlags = gMenuFlagO = gThreadsPerFile = 0;
        gApplState.BatchJobRunning = 0;
    }
    void TearDown() override
    {
        gAppDataDir = mScratch.path().string();
        gSingleThreadMode = 0;
        gThreadCount = -1;
        BaseFixture::TearDown();
    }

    static void Capture(const char* text) { gMessages.emplace_back(text); }
    // Questions (the internal-error report) are recorded and go on.
    static int CaptureAsk(const char*, const char*, const char*, const char*, const char* text)
    {
        gMessages.emplace_back(text);
        return 0;
    }
    zlxtest::ScopedMessageHooks mHooks{MessageHooks{Capture, CaptureAsk}};
};

CCmdLineInfo Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "zolvex32");
    CCmdLineInfo cmd;
    cmd.ParseArgs(static_cast<int>(args.size()), args.data());
    return cmd;
}

TEST_F(CmdLine, MatchesWordsAgainstOptionNames)
{
    struct Case {
        const char* name;
        const char* word;
        int match;
        const char* value;
    } cases[] = {
        {"T", "/T=3", 1, "3"},
        {"T", "-t:3", 1, "3"},
        {"T", "/T", 1, ""},
        {"T", "T=3", 0, ""},
        {"M", "/MAX", 0, ""},
        {"MAX", "/MAXX", 0, ""},
        {"MAX", "/max=17", 1, "17"},
        {"K", "/KD=f", 0, ""},
        {"KD", "/KD=f", 1, "f"},
        {"E", "/E=\"a b.dbf\"", 1, "a b.dbf"},
        {"E", "/E=\"", 1, ""},
        {"E", "/E=\"x", 1, "\"x"},
        {" PID ", "/PID=7", 1, "7"},
    };
    for (const Case& c : cases) {
        char dst[255] = "unchanged";
        EXPECT_EQ(MatchCmdOption(c.name, dst, c.word, sizeof dst), c.match) << c.word;
        if (c.match) {
            EXPECT_STREQ(dst, c.value) << c.word;
        }
    }
    char small[4];
    EXPECT_EQ(MatchCmdOption("N", small, "/N=abcdef", sizeof small), 1);
    EXPECT_STREQ(small, "abc") << "at most len - 1 characters and a terminator";
}

TEST_F(CmdLine, ProgramArguments)
{
    const std::string net = (mScratch / "nets/net.zlx").string();
    CCmdLineInfo alone = Parse({net.c_str()});
    EXPECT_TRUE(alone.IsValid(CMDOPT_N));
    EXPECT_STREQ(alone.Text(CMDOPT_N), "net");
    EXPECT_EQ(alone.Option(CMDOPT_N).Dir, mScratch / "nets");

    CCmdLineInfo withT = Parse({"net.ZLX", "/T=3"});
    EXPECT_FALSE(withT.IsGiven(CMDOPT_N)) << "an option matched: the first argument is no network";
    EXPECT_EQ(withT.IntValue(CMDOPT_T), 3);

    CCmdLineInfo first = Parse({"/T=1", "/T=5", "/N=a.ZlX", "/N=b", "/PID=4711", "/pid=4712", "/MAXX", "/KD=f"});
    EXPECT_EQ(first.IntValue(CMDOPT_T), 1) << "the first occurrence counts";
    EXPECT_STREQ(first.Text(CMDOPT_N), "a");
    EXPECT_EQ(first.PIDs(), (std::vector<std::string>{"4711", "4712"}));
    EXPECT_FALSE(first.IsGiven(CMDOPT_MAX));
    EXPECT_FALSE(first.IsGiven(CMDOPT_M));
    EXPECT_FALSE(first.IsGiven(CMDOPT_K));
    EXPECT_STREQ(first.Text(CMDOPT_KD), "f");

    CCmdLineInfo other = Parse({"/N=net.zlx2"});
    EXPECT_STREQ(other.Text(CMDOPT_N), "net.zlx2") << "only the extension .ZLX is removed";
}

TEST_F(CmdLine, UnconvertibleValuesAreReportedAndStayInvalid)
{
    CCmdLineInfo cmd = Parse({"/AppData=C:\\Users\\x", "/E=", "/W"});
    EXPECT_TRUE(cmd.IsGiven(CMDOPT_APPDATA));
    EXPECT_FALSE(cmd.IsValid(CMDOPT_APPDATA));
    EXPECT_TRUE(cmd.IsGiven(CMDOPT_E));
    EXPECT_FALSE(cmd.IsValid(CMDOPT_E)) << "a file option without a name";
    ASSERT_EQ(gMessages.size(), 2u) << "one message per value, in table order";
    EXPECT_NE(gMessages[1].find("C:\\Users\\x"), std::string::npos) << gMessages[1];
    EXPECT_EQ(gAppDataDir, mScratch.path().string()) << "an invalid AppData leaves the user data directory";
}

TEST_F(CmdLine, IndexOutsideTheTableGivesEntryZero)
{
    CCmdLineInfo cmd = Parse({"/T=2"});
    EXPECT_EQ(&cmd.Option(CCmdLineInfo::OptionCount), &cmd.Option(0));
    EXPECT_EQ(cmd.IntValue(CCmdLineInfo::OptionCount), 2);
    std::string said;
    for (const std::string& m : gMessages)
        said += m + "\n";
    EXPECT_NE(said.find("x < OptionCount"), std::string::npos) << said;
}

TEST_F(CmdLine, LinesAreParsedFromACopy)
{
    char line[] = "/N=net.zlx\t/T=2 /PID=1 /E=\"a b\" /W";
    const std::string before(line, sizeof line);
    CCmdLineInfo cmd;
    cmd.ParseLine(line);
    EXPECT_EQ(std::string(line, sizeof line), before) << "the caller's line stays whole";
    EXPECT_STREQ(cmd.Text(CMDOPT_N), "net");
    EXPECT_EQ(cmd.IntValue(CMDOPT_T), 2);
    EXPECT_EQ(cmd.PIDs(), std::vector<std::string>{"1"});
    EXPECT_STREQ(cmd.Text(CMDOPT_E), "\"a") << "cut at the blank before the quotes are looked at";
    EXPECT_TRUE(cmd.IsGiven(CMDOPT_W)) << "the rest of the quoted value matched nothing; parsing went on";

    CCmdLineInfo plain;
    plain.ParseLine("other.ZLX more words");
    EXPECT_STREQ(plain.Text(CMDOPT_N), "other") << "no option: the first word is the network";
    CCmdLineInfo stop;
    stop.ParseLine("/T=1  /N=x");
    EXPECT_FALSE(stop.IsGiven(CMDOPT_N)) << "two separators in a row end the line";
    CCmdLineInfo empty;
    empty.ParseLine("");
    EXPECT_FALSE(empty.IsGiven(CMDOPT_N));
}

TEST_F(CmdLine, ControlFileJobsAndTheirCopies)
{
    mScratch.write("jobs.txt", "/N=one.zlx /T=7 /PID=1\r\n/N=two /ControlFile=x /NoClose\nthree.zlx /O\n");
    const std::string opt = "/ControlFile=" + (mScratch / "jobs.txt").string();
    CCmdLineInfo cmd = Parse({opt.c_str(), "/T=1"});
    ASSERT_EQ(cmd.ReadControlFile(), 1);
    ASSERT_EQ(cmd.Jobs.size(), 3u);
    EXPECT_STREQ(cmd.Jobs[0].Text(CMDOPT_N), "one");
    EXPECT_EQ(cmd.Jobs[0].PIDs(), std::vector<std::string>{"1"}) << "the CR of a Windows line is not part of the value";
    EXPECT_STREQ(cmd.Jobs[1].Text(CMDOPT_N), "two");
    EXPECT_FALSE(cmd.Jobs[2].IsGiven(CMDOPT_N)) << "an option matched on that line: no network";
    EXPECT_TRUE(cmd.Jobs[2].IsGiven(CMDOPT_O));

    // A job copied over the running record keeps T, 6To7, O, ControlFile
    // and NoClose of the target.
    CCmdLineInfo running = Parse({opt.c_str(), "/T=1"});
    running = cmd.Jobs[1];
    EXPECT_STREQ(running.Text(CMDOPT_N), "two");
    EXPECT_EQ(running.IntValue(CMDOPT_T), 1);
    EXPECT_FALSE(running.IsGiven(CMDOPT_NOCLOSE));
    EXPECT_EQ(running.GetPath(CMDOPT_CONTROLFILE), (mScratch / "jobs.txt").string());
    running = cmd.Jobs[0];
    EXPECT_EQ(running.PIDs(), std::vector<std::string>{"1"});

    CCmdLineInfo missing = Parse({"/ControlFile=/nonexistent/jobs.txt"});
    EXPECT_EQ(missing.ReadControlFile(), 0);
    EXPECT_TRUE(missing.Jobs.empty());
    EXPECT_EQ(gMessages.size(), 1u) << "the file-error message";
    CCmdLineInfo none = Parse({"/T=1"});
    EXPECT_EQ(none.ReadControlFile(), 0);
}

TEST_F(CmdLine, ReadCommandLineSwitches)
{
    struct Case {
        std::vector<const char*> args;
        int batch;
        int bGiven;
    } batchCases[] = {
        {{"/MAX"}, 1, 1}, {{"/MED=5"}, 1, 1}, {{"/MIN"}, 1, 1}, {{"/PID=3"}, 1, 1}, {{"/COMMAND1=100"}, 1, 1},
        {{"/COMMAND3=100"}, 1, 1}, {{"/Y=exp"}, 1, 0}, {{"/B"}, 1, 1}, {{"/R"}, 0, 0}, {{"/MAXX"}, 0, 0},
    };
    for (const Case& c : batchCases) {
        std::vector<const char*> argv = {"zolvex32"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        gApplState.BatchJobRunning = 0;
        ReadCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(gApplState.BatchJobRunning, c.batch) << c.args[0];
        EXPECT_EQ(gCmndLine->IsGiven(CMDOPT_B), c.bGiven) << c.args[0];
    }

    const char* argv[] = {"zolvex32", "/t:3", "/ThreadExOptions=o#", "/ThreadCount=1", "/ThreadsPerFile=4", "/O"};
    ReadCommandLine(6, argv);
    EXPECT_EQ(gTraceLevel, 3);
    EXPECT_EQ(gThreadExFlags, 3);
    EXPECT_EQ(gThreadCount, 1);
    EXPECT_EQ(gSingleThreadMode, 1);
    EXPECT_EQ(gMultiThreader.mThreadCount, 1) << "the pool runs again with one worker";
    EXPECT_EQ(gThreadsPerFile, 4);
    EXPECT_EQ(gMenuFlagO, 1);

    const char* plain[] = {"zolvex32", "/ThreadExOptions=#"};
    ReadCommandLine(2, plain);
    EXPECT_EQ(gThreadCount, -1);
    EXPECT_EQ(gThreadExFlags, 2);
    EXPECT_EQ(gThreadsPerFile, 0);
    gMultiThreader.Restart(-1);
}

TEST_F(CmdLine, ProcessAffinity)
{
    const char* none[] = {"zolvex32", "/ProcessAffinity=0"};
    ReadCommandLine(2, none);
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_NE(gMessages[0].find("SetProcessAffinityMask failed with parameter 0"), std::string::npos);
    // The first processor this process may use alone, then every processor
    // again.
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    int first = 0;
    while (first < 31 && !CPU_ISSET(first, &set))
        ++first;
    const std::string one = "/ProcessAffinity=" + std::to_string(1 << first);
    const char* cpu0[] = {"zolvex32", one.c_str()};
    ReadCommandLine(2, cpu0);
    EXPECT_EQ(gMessages.size(), 1u);
    EXPECT_EQ(os::ProcessorCount(), 1);
    const char* all[] = {"zolvex32", "/ProcessAffinity=-1"};
    ReadCommandLine(2, all);
    EXPECT_EQ(gMessages.size(), 1u);
}

} // namespace
