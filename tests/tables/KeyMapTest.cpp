// Key maps loaded from tables that python3-dbf writes: the umlauts of the
// DOS code page taken into the Windows code page under the German library
// (and left alone under another), blank and deleted records skipped, keys
// trimmed, the first of two equal keys kept with the duplicate noted once,
// appending, and the failures.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/tables/KeyMap.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Record 3 (index 2) is deleted; keys in code page 1252 as python3-dbf
// stores them: "\u201e" is byte 0x84 (DOS ä), "\u2122" 0x99 (DOS Ö),
// "\xe1" 0xE1 (DOS ß).
constexpr const char* kScript = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'KEY C(20); OTHER C(20)', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
for key, other in [('  Gr\u201e\xe1e  ', 'Bahnhofstr'), ('', 'x'), ('Gone', 'Weg'), ('\u2122lweg', 'Gone'),
                   ('Gr\u201e\xe1e', 'y'), ('Bahnhofstr', 'Bahnhofstr')]:
    t.append((key, other))
dbf.delete(t[2])
t.close()
)";

class KeyMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        mLanguage = gLanguage;
        gLanguage = 0;
        mPath = (mDir / "KEYS.DBF").string();
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, mPath}, out)) << out;
    }
    void TearDown() override { gLanguage = mLanguage; }

    zlxtest::ScratchDir mDir;
    std::string mPath;
    int mLanguage = 0;
};

TEST_F(KeyMapTest, GermanKeysInWindowsCodesTrimmedFirstKept)
{
    CKeyMap map = {{"stale", 9}};
    KeyMapDup dup;
    ASSERT_EQ(0, LoadKeyMap(map, mPath.c_str(), 1, 0, &dup));
    const CKeyMap expected = {{"Gr\xe4\xdf" "e", 0}, {"\xd6lweg", 3}, {"Bahnhofstr", 5}};
    EXPECT_EQ(expected, map);
    EXPECT_EQ(4, dup.DupRec);
    EXPECT_EQ(0, dup.OtherRec);
    EXPECT_EQ("Gr\xe4\xdf" "e", dup.Key);
    // Appending the second column: its first duplicate against the map is
    // not noted over the first one.
    ASSERT_EQ(0, LoadKeyMap(map, mPath.c_str(), 2, 1, &dup));
    EXPECT_EQ(4, dup.DupRec);
    EXPECT_EQ(5, map.at("Bahnhofstr"));
    EXPECT_EQ(1, map.at("x"));
    EXPECT_EQ(0u, map.count("Weg")) << "deleted records are not read";
    EXPECT_EQ(3, map.at("Gone"));
}

TEST_F(KeyMapTest, OtherLanguageKeepsTheBytes)
{
    gLanguage = 1;
    CKeyMap map;
    ASSERT_EQ(0, LoadKeyMap(map, mPath.c_str(), 1, 0, nullptr));
    EXPECT_EQ(1u, map.count("Gr\x84\xe1" "e"));
    EXPECT_EQ(1u, map.count("\x99lweg"));
}

TEST_F(KeyMapTest, MissingFileOrFieldFails)
{
    CKeyMap map = {{"kept", 1}};
    EXPECT_EQ(-1, LoadKeyMap(map, mPath.c_str(), 3, 1, nullptr));
    EXPECT_EQ(1u, map.count("kept")) << "appending keeps the map";
    EXPECT_EQ(-1, LoadKeyMap(map, (mDir / "NONE.DBF").c_str(), 1, 0, nullptr));
    EXPECT_TRUE(map.empty()) << "a load without append starts empty";
}

} // namespace
