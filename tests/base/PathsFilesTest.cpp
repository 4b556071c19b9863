// Paths, directories and files: joining paths, the once-per-run warning,
// atomic temporary directories, copies that keep the modification time and
// never copy a file onto itself, recursive tree copies, and walks that
// leave the current directory alone.
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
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
