// Paths, directories and files: joining paths, the once-per-run warning and
// the list of invalid directories, atomic temporary directories, copies that
// keep the modification time, never copy a file onto itself and ask before
// overwriting, recursive tree copies, walks that leave the current directory
// alone, and files another program holds for writing.
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "platform/kit/Question.h"
#include "platform/os/LockFile.h"
#include "platform/os/Process.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using zlxtest::BaseFixture;

class PathsFiles : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
    }
    int MessageCount(int textNo) const
    {
        const std::string trace = TraceText();
        const std::string text = std::string(GetStr1(textNo)).substr(0, 20);
        int n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
    }
    // How often the text was shown with that argument.
    int MessageCountFor(int textNo, const std::string& arg) const
    {
        char text[1024];
        std::snprintf(text, sizeof text, GetStr1(textNo), arg.c_str());
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
    }
};

TEST_F(PathsFiles, JoinAndSplit)
{
    char out[512];
    EXPECT_STREQ(BuildPathStr("a.dbf", "/net", out, sizeof out), "/net/a.dbf");
    EXPECT_STREQ(BuildPathStr("a.dbf", "/net/", out, sizeof out), "/net/a.dbf");
    EXPECT_STREQ(BuildPathStr("a.dbf", nullptr, out, sizeof out), "a.dbf");
    char dir[64];
    char name[64];
    SplitPath("a.dbf", dir, sizeof dir, name, sizeof name);
    EXPECT_STREQ(dir, "");
    EXPECT_STREQ(name, "a.dbf");
    SplitPath("/net/x/a.dbf", dir, sizeof dir, name, sizeof name);
    EXPECT_STREQ(dir, "/net/x");
    EXPECT_EQ(CompareDirs("/Net", "/net/"), 0);
    EXPECT_EQ(GetDriveNumber("//server/share"), -1);
    EXPECT_EQ(GetDriveNumber("C:/Netze"), 3);
}

TEST_F(PathsFiles, MissingDirectoryGivesTheNameAndWarnsOnce)
{
    char out[512];
    const fs::path missing = mScratch / "gone";
    EXPECT_STREQ(BuildPath("a.dbf", missing, out, sizeof out), "a.dbf");
    EXPECT_STREQ(BuildPath("b.dbf", missing, out, sizeof out), "b.dbf");
    EXPECT_NE(TraceText().find("Dir->path = \""), std::string::npos);
    EXPECT_LE(MessageCount(3907) + MessageCount(3908), 1); // once per run, and maybe shown by an earlier test
    fs::path subdir;
    EXPECT_EQ(IsInvalidDir(missing.c_str(), subdir), 1);
    fs::create_directories(missing);
    EXPECT_EQ(IsInvalidDir(missing.c_str(), subdir), 1); // answered from the list
    ClearInvalidDirList();
    EXPECT_EQ(IsInvalidDir(missing.c_str(), subdir), 0);
}

TEST_F(PathsFiles, DirectoriesAreMadeAtomically)
{
    fs::path made;
    ASSERT_EQ(MakeTempDir(mScratch.path(), "zlx", &made), 0);
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(made.filename().string().rfind("zlx", 0), 0u);
    EXPECT_EQ(RemoveTempDir(made), 0);
    fs::path sub;
    EXPECT_EQ(MakeSubDir(mScratch.path(), "Net", &sub, 0, 1), -1);
    EXPECT_EQ(MakeSubDir(mScratch.path(), "Net", &sub, 1, 1), 0);
    EXPECT_TRUE(fs::is_directory(sub));
}

TEST_F(PathsFiles, CopiesKeepTimesAndRefuseThemselves)
{
    const fs::path source = mScratch.write("src.dbf", std::string(100000, 'q'));
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(48);
    fs::last_write_time(source, past);
    const fs::path target = mScratch / "dst.dbf";
    EXPECT_EQ(CopyFileWithProgress(target.c_str(), source.c_str()), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(target), std::string(100000, 'q'));
    EXPECT_EQ(fs::last_write_time(target), past);
    EXPECT_FALSE(fs::exists(target.string() + ".part~"));

    const std::string self = (mScratch / "SRC.DBF").string();
    EXPECT_EQ(CopyFileWithProgress(self.c_str(), source.c_str()), -1);
    EXPECT_EQ(MessageCount(3411), 1);

    const fs::path missing = mScratch / "none.dbf";
    EXPECT_EQ(CopyFileWithProgress(target.c_str(), missing.c_str()), -1);
    EXPECT_EQ(zlxtest::ScratchDir::read(target), std::string(100000, 'q')); // old target kept
}

TEST_F(PathsFiles, ModificationTimes)
{
    char text[32];
    EXPECT_EQ(GetFileModTime("none.dbf", mScratch.path(), text), -1);
    EXPECT_STREQ(text, "-1");
    const fs::path file = mScratch.write("a.dbf", "x");
    const int64_t t = GetFileModTime(nullptr, file, text);
    EXPECT_GT(t, 0);
    EXPECT_EQ(std::string(text).size(), 19u);
    EXPECT_EQ(GetFileModTime("a.dbf", mScratch.path(), nullptr), t);
    EXPECT_EQ(GetFileLength(file.c_str()), 1);
    EXPECT_EQ(GetFileLength((mScratch / "none").c_str()), 0);
}

TEST_F(PathsFiles, TreeCopyIsRecursiveAndWalksKeepTheCurrentDirectory)
{
    mScratch.write("src/a.txt", "a");
    fs::create_directories(mScratch / "src/l1/l2/l3");
    mScratch.write("src/l1/b.txt", "b");
    mScratch.write("src/l1/l2/l3/deep.txt", "deep");
    fs::create_directories(mScratch / "dst");
    const fs::path cwd = fs::current_path();
    ASSERT_EQ(CopyDirTree(mScratch / "dst", mScratch / "src"), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(mScratch / "dst/a.txt"), "a");
    EXPECT_EQ(zlxtest::ScratchDir::read(mScratch / "dst/l1/b.txt"), "b");
    EXPECT_EQ(zlxtest::ScratchDir::read(mScratch / "dst/l1/l2/l3/deep.txt"), "deep");

    std::vector<std::string> seen;
    EXPECT_EQ(ForEachFileInDir(mScratch / "src", "*.*",
                               [&](const char* name, const fs::path&) {
                                   seen.push_back(name);
                                   return 0;
                               },
                               2),
              0);
    EXPECT_EQ(seen, (std::vector<std::string>{"a.txt", "b.txt", "deep.txt", "l3", "l2", "l1"}));
    EXPECT_EQ(fs::current_path(), cwd);
    auto listed = ListFilesSorted(mScratch / "src", "", "*.TXT", 0);
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(CountWritableFiles(mScratch / "src"), 1);
    EXPECT_EQ(fs::current_path(), cwd);
}

TEST_F(PathsFiles, TheInvalidDirectoryListComparesExactTexts)
{
    const std::string gone = (mScratch / "gone").string();
    fs::path out;
    EXPECT_EQ(IsInvalidDir(mScratch.path().c_str(), out), 0);
    EXPECT_EQ(out, mScratch.path());
    EXPECT_EQ(IsInvalidDirStr(gone.c_str()), 1);
    fs::create_directories(gone);
    struct {
        std::string text;
        int want;
    } const cases[] = {
        {gone, 1},              // listed: answered without looking
        {gone + "/", 0},        // another text is looked at afresh
        {"", 1},
    };
    for (const auto& c : cases) {
        out.clear();
        EXPECT_EQ(IsInvalidDir(c.text.c_str(), out), c.want) << c.text;
        EXPECT_EQ(out.empty(), c.want == 1) << c.text;
    }
    ClearInvalidDirList();
    EXPECT_EQ(IsInvalidDirStr(gone.c_str()), 0);
}

TEST_F(PathsFiles, CopyAsksBeforeOverwriting)
{
    gBatchMode = 0; // the questions are answered by the script below
    const fs::path from = mScratch / "from";
    const fs::path to = mScratch / "to";
    fs::create_directories(from);
    fs::create_directories(to);
    mScratch.write("from/a.dbf", "new");
    struct {
        bool targetThere;
        int answer;  // button: 0 OK, 1 cancel, 2 skip, 3 all; -1 none asked
        int all;     // the overwrite-all answer before
        int result;
        const char* target;
        int allAfter;
    } const cases[] = {
        {false, -1, 0, 0, "new", 0}, {true, 0, 0, 0, "new", 0},  {true, 2, 0, 0, "old", 0},
        {true, 1, 0, -1, "old", 0},  {true, 3, 0, 0, "new", 1},  {true, -1, 1, 0, "new", 1},
    };
    for (const auto& c : cases) {
        fs::remove(to / "a.dbf");
        if (c.targetThere)
            mScratch.write("to/a.dbf", "old");
        kit::ClearScriptedAnswers();
        // A question that should not come would take the cancel answer.
        kit::PushScriptedAnswer(c.answer >= 0 ? c.answer : 1);
        int all = c.all;
        EXPECT_EQ(CopyFileAskOverwrite("a.dbf", from, to, &all), c.result) << c.answer;
        EXPECT_EQ(zlxtest::ScratchDir::read(to / "a.dbf"), c.target) << c.answer;
        EXPECT_EQ(all, c.allAfter) << c.answer;
    }
    // Overwriting was allowed but the copy failed: the old target stays.
    mScratch.write("to/b.dbf", "old");
    kit::ClearScriptedAnswers();
    kit::PushScriptedAnswer(0);
    int all = 0;
    EXPECT_EQ(CopyFileAskOverwrite("b.dbf", from, to, &all), -1);
    EXPECT_EQ(zlxtest::ScratchDir::read(to / "b.dbf"), "old");
    kit::ClearScriptedAnswers();
}

TEST_F(PathsFiles, WalksOverFilesOnly)
{
    mScratch.write("net/a.txt", "a");
    mScratch.write("net/B.DBF", "b");
    mScratch.write("net/sub/c.dbf", "c");
    const fs::path net = mScratch / "net";
    const fs::path cwd = fs::current_path();
    struct {
        const char* pattern;
        int stopAt; // the callback ends the walk with 7 at this entry (0: never)
        int result;
        std::vector<std::string> seen;
    } const cases[] = {
        {"*.*", 0, 0, {"B.DBF", "a.txt"}},
        {"*.dbf", 0, 0, {"B.DBF"}},
        {"*.*", 1, 7, {"B.DBF"}},
        {"x*", 0, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> seen;
        const int r = ForEachFile(net, c.pattern, [&](const char* name, const fs::path& dir) {
            seen.push_back(name);
            EXPECT_EQ(dir, net);
            return int(seen.size()) == c.stopAt ? 7 : 0;
        });
        EXPECT_EQ(r, c.result) << c.pattern;
        EXPECT_EQ(seen, c.seen) << c.pattern;
    }
    EXPECT_EQ(ForEachFileInDir(mScratch / "none", "*.*", [](const char*, const fs::path&) { return 0; }, 0), -1);

    // Mode 2 hands each entry over with its own directory; a stop inside a
    // subdirectory ends the whole walk.
    std::vector<std::string> seen;
    const int r = ForEachFileInDir(net, "*.*", [&](const char* name, const fs::path& dir) {
        seen.push_back((dir.lexically_relative(net) / name).string());
        return std::string(name) == "c.dbf" ? 5 : 0;
    }, 2);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"./B.DBF", "./a.txt", "sub/c.dbf"}));
    EXPECT_EQ(fs::current_path(), cwd);
}

TEST_F(PathsFiles, FilesHeldByAnotherProgramAreNotWritable)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    mScratch.write("net/a.dbf", "a");
    mScratch.write("net/b.dbf", "b");
    fs::create_directories(mScratch / "net/sub");
    const fs::path net = mScratch / "net";
    const std::string a = (net / "a.dbf").string();
    const std::string b = (net / "b.dbf").string();
    EXPECT_EQ(CanWriteFile(b.c_str(), 0), 1);
    EXPECT_EQ(CountWritableFiles(net), 2); // the subdirectory is no file

    // Another program opens b.dbf for writing and locks it, as a running
    // instance does with its open tables.
    const int pid = os::StartProcess({zlxtest::kPython, "-c",
                                      "import fcntl, sys, time\n"
                                      "f = open(sys.argv[1], 'r+b')\n"
                                      "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                      "time.sleep(30)\n",
                                      b},
                                     {});
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 500 && !os::IsLockedByOther(b); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(os::IsLockedByOther(b));
    EXPECT_EQ(CanWriteFile(b.c_str(), 1), 0);
    EXPECT_EQ(MessageCountFor(3633, b), 0); // quiet
    EXPECT_EQ(CanWriteFile(b.c_str(), 0), 0);
    EXPECT_EQ(MessageCountFor(3633, b), 1);
    EXPECT_EQ(CanWriteFile(a.c_str(), 0), 1);
    EXPECT_EQ(CountWritableFiles(net), 0);
    ::kill(pid, SIGKILL);
    for (int i = 0; i < 500 && os::IsLockedByOther(b); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(CanWriteFile(b.c_str(), 1), 1);
    EXPECT_EQ(CountWritableFiles(net), 2);

    EXPECT_EQ(CountWritableFiles(mScratch / "none"), -1);
    EXPECT_EQ(CanWriteFile((mScratch / "none.dbf").c_str(), 1), 0);
    EXPECT_EQ(CanWriteFile((net / "sub").c_str(), 1), 0); // a directory in the file's place
}

TEST_F(PathsFiles, DiskFreeIsSixtyFourBit)
{
    char text[32];
    const int64_t free = GetDiskFree(0, text);
    EXPECT_GT(free, 0);
    EXPECT_EQ(CheckDiskSpace(mScratch.path(), 1), 0);
    EXPECT_EQ(CheckDiskSpace(mScratch.path(), int64_t{1} << 62), -1);
    EXPECT_EQ(MessageCount(1339), 1);
}

} // namespace
