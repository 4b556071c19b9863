// The recent search strings in the configuration file: a round trip with
// awkward texts, and files whose list is longer than the program keeps,
// repeats a string or has a negative count.
#include "SOURCE/elemdlg/RecentSearchStrings.h"

#include "SOURCE/base/BinaryIO.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int32_t kVersionB1 = 1801;

class RecentFile : public zlxtest::BaseFixture {
protected:
    void TearDown() override
    {
        RecentSearchStrings().clear();
        zlxtest::BaseFixture::TearDown();
    }
    std::filesystem::path Path() const { return mScratch.path() / "recent.bin"; }
    // Writes `list` as the file holds it, bypassing the program's limits.
    void WriteRaw(std::vector<std::string> list)
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(Path(), "wb"));
        ASSERT_EQ(ReadWriteStrList(1, file, kVersionB1, "raw", 0, list), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    int Read()
    {
        CBinFile file;
        EXPECT_TRUE(file.Open(Path(), "rb"));
        return ReadWriteRecent(0, file, kVersionB1);
    }
};

TEST_F(RecentFile, RoundTripKeepsOrderAndAwkwardTexts)
{
    const std::vector<std::string> texts{" blank at both ends ", "Stra\xDF" "e \xC4rger", "quote \" and \\",
                                         std::string(511, 'x')};
    RecentSearchStrings() = texts;
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(Path(), "wb"));
        ASSERT_EQ(ReadWriteRecent(1, file, kVersionB1), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    RecentSearchStrings() = {"old"};
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(RecentSearchStrings(), texts);
}

TEST_F(RecentFile, ALongerListKeepsItsNewestHundredWithoutRepeats)
{
    std::vector<std::string> stored;
    for (int i = 0; i < 150; ++i)
        stored.push_back("s" + std::to_string(i));
    stored.push_back("s120");
    WriteRaw(stored);
    ASSERT_EQ(Read(), 0);
    const std::vector<std::string>& kept = RecentSearchStrings();
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.front(), "s50");
    EXPECT_EQ(kept.back(), "s120");
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "s120"), 1);
}

TEST_F(RecentFile, ANegativeCountFailsAndKeepsTheList)
{
    CBinFile file;
    ASSERT_TRUE(file.Open(Path(), "wb"));
    int32_t count = -3;
    ASSERT_EQ(ReadWriteStr(1, file, "raw", &count, 4, 0, 1, 0), 0);
    ASSERT_EQ(file.Close(), 0);
    RecentSearchStrings() = {"kept"};
    EXPECT_EQ(Read(), -1);
    EXPECT_EQ(RecentSearchStrings(), std::vector<std::string>{"kept"});
}

TEST_F(RecentFile, WritingAListBeyondTheLimitWritesTheNewestHundred)
{
    for (int i = 0; i < 120; ++i)
        RecentSearchStrings().push_back("w" + std::to_string(i));
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(Path(), "wb"));
        ASSERT_EQ(ReadWriteRecent(1, file, kVersionB1), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    std::vector<std::string> raw;
    CBinFile file;
    ASSERT_TRUE(file.Open(Path(), "rb"));
    ASSERT_EQ(ReadWriteStrList(0, file, kVersionB1, "raw", 0, raw), 0);
    ASSERT_EQ(raw.size(), 100u);
    EXPECT_EQ(raw.front(), "w20");
}

} // namespace
