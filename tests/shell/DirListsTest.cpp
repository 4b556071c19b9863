// Directory and table lists: the entries of a directory with its
// subdirectories, sorted case-insensitively with "<" after the digits, and
// the lines of a DBF table that GDAL wrote, in their column layout.
#include "SOURCE/shell/DirLists.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"
#include "tests/support/GdalTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> gMessages;

class DirLists : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        gMessages.clear();
        mCwd = fs::current_path();
    }
    void TearDown() override
    {
        FreeDirList();
        fs::current_path(mCwd);
        BaseFixture::TearDown();
    }

    static std::vector<std::string> Lines(char** list)
    {
        std::vector<std::string> lines;
        for (; list && *list; ++list)
            lines.emplace_back(*list);
        return lines;
    }

    static void Capture(const char* text) { gMessages.emplace_back(text); }
    zlxtest::ScopedMessageHooks mHooks{MessageHooks{Capture, nullptr}};
    fs::path mCwd;
};

TEST_F(DirLists, CompareListItems)
{
    EXPECT_EQ(CompareListItems("abc", "ABC"), 0);
    EXPECT_LT(CompareListItems("9x", "<dir>"), 0) << "'<' after the digits";
    EXPECT_LT(CompareListItems("<dir>", "a"), 0) << "'<' before the letters";
    EXPECT_LT(CompareListItems("Ab", "ac"), 0);
    EXPECT_LT(CompareListItems("a", "ab"), 0);
}

TEST_F(DirLists, DirectoryWithSubdirectories)
{
    const fs::path dir = mScratch / "list";
    fs::create_directories(dir / "sub");
    fs::create_directories(dir / "Zeta");
    for (const char* name : {"b.DBF", "A.dbf", "1.dbf", "notes.txt"})
        mScratch.write("list/" + std::string(name), "x");
    char** list = nullptr;
    const int count = GetDirList(&list, (dir.string() + "/*.dbf").c_str(), "", "", 1);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"1.dbf", "<..>", "<sub>", "<Zeta>", "A.dbf", "b.DBF", "[/]"}));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(fs::current_path(), dir) << "the listed directory is current";

    FreeDirList();
    EXPECT_EQ(GetDirList(&list, (dir.string() + "/").c_str(), "TXT", "*", 0), 1);
    EXPECT_EQ(Lines(list), std::vector<std::string>{"notes.txt"}) << "type and name pattern, no directories";

    EXPECT_EQ(GetDirList(&list, (mScratch / "missing/*.dbf").c_str(), "", "", 1), -1);
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_NE(gMessages[0].find("missing"), std::string::npos);
}

TEST_F(DirLists, TableLinesFromAGdalTable)
{
    const fs::path table = zlxtest::MakeDbfWithGdal(mScratch.path(), "CHOICE", {"NAME:C:8", "NR:I:4", "NOTE:C:12"},
                                                    {{"zeta", "1", "last"}, {"Alpha", "22", "first"},
                                                     {"beta", "333", ""}, {"gamma", "4", "x"}});
    char** list = nullptr;
    ASSERT_EQ(GetDbfList(&list, table.c_str(), 0, -1, 1, 2, 3, " | ", ": ", 1), 4);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Alpha    |   22: first", "beta     |  333: ",
                                                     "gamma    |    4: x", "zeta     |    1: last"}));
    FreeDirList();
    // A range of records in file order; without a second field no padding.
    ASSERT_EQ(GetDbfList(&list, table.c_str(), 1, 2, 1, 0, 0, "-", "", 0), 2);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Alpha-", "beta-"}));
    FreeDirList();
    // Without a "/" the table is taken in CONFIGDir.
    gApplSetup.CONFIGDir = mScratch.path();
    ASSERT_EQ(GetDbfList(&list, "CHOICE.dbf", 5, 99, 3, 0, 0, "", "", 0), 1);
    EXPECT_EQ(Lines(list), std::vector<std::string>{"x"}) << "both ends limited to the last record";
}

TEST_F(DirLists, TablesThatGiveNoList)
{
    const fs::path empty = zlxtest::MakeDbfWithGdal(mScratch.path(), "EMPTY", {"NAME:C:8"}, {});
    char** list = nullptr;
    EXPECT_EQ(GetDbfList(&list, empty.c_str(), 0, -1, 1, 0, 0, "", "", 0), -1);
    EXPECT_TRUE(gMessages.empty());

    std::vector<std::vector<std::string>> rows(40000, std::vector<std::string>{"r"});
    const fs::path big = zlxtest::MakeDbfWithGdal(mScratch.path(), "BIG", {"NAME:C:2"}, rows);
    EXPECT_EQ(GetDbfList(&list, big.c_str(), 0, -1, 1, 0, 0, "", "", 0), -1);
    ASSERT_EQ(gMessages.size(), 1u);
    EXPECT_NE(gMessages[0].find("40000"), std::string::npos) << gMessages[0];
    EXPECT_NE(gMessages[0].find("BIG.dbf"), std::string::npos) << gMessages[0];

    EXPECT_EQ(GetDbfList(&list, (mScratch / "NONE.DBF").c_str(), 0, -1, 1, 0, 0, "", "", 0), -1);
}

} // namespace
