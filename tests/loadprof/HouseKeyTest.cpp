// The house key: the split of house numbers, the key's forms by the
// numeric options, its warnings once per run, and the key written into a
// house table that python3-dbfread reads back.
#include "SOURCE/loadprof/HouseKey.h"

#include "SOURCE/base/UserMessages.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/base/ResStrings.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gShown;

void Capture(const char* text)
{
    gShown.emplace_back(text);
}

class HouseKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSavedOptn = gOptnVer;
        MessageHooks hooks;
        hooks.Message = Capture;
        mSavedHooks = SetMessageHooks(hooks);
        gShown.clear();
        gHouseKeyWarnings = 0;
        mSavedLib = gResourceLib;
        gResourceLib = &zlxtest::GermanBundle();
    }
    void TearDown() override
    {
        SetMessageHooks(mSavedHooks);
        gResourceLib = mSavedLib;
        gOptnVer = mSavedOptn;
        gHouseKeyWarnings = 1;
    }

    std::string Key(const char* street, const char* house, const char* suffix, int check = 1)
    {
        char houseNo[64];
        char suff[64];
        std::snprintf(houseNo, sizeof houseNo, "%s", house);
        std::snprintf(suff, sizeof suff, "%s", suffix);
        char out[128] = {};
        BuildHouseKey(8, 4, out, sizeof out, street, houseNo, suff, sizeof suff, check);
        return out;
    }

    OptnVer mSavedOptn;
    MessageHooks mSavedHooks;
    const res::Bundle* mSavedLib = nullptr;
};

TEST_F(HouseKeyTest, KeyFormsByNumericOptions)
{
    struct Case {
        int streetNum, houseNum;
        const char* street;
        const char* house;
        const char* suffix;
        const char* key;
    };
    const Case cases[] = {
        {0, 0, "17", "5b", "", "17|5B"},
        {0, 0, " Main St\t", " 12a ", "", "Main St|12A"},
        {0, 0, "17", "12", "c", "17|12C"},
        {1, 1, "17", "5b", "", "170005B"},
        {1, 1, "0", "42", "", "42"},
        {1, 0, "007", "9", "", "7|9"},
        {0, 1, "Ring", "0012", "", "Ring|12"},
    };
    for (const Case& c : cases) {
        gOptnVer.StraNoIsNum = c.streetNum;
        gOptnVer.HausNoIsNum = c.houseNum;
        EXPECT_EQ(c.key, Key(c.street, c.house, c.suffix)) << c.street << " " << c.house;
    }
    EXPECT_TRUE(gShown.empty());
}

TEST_F(HouseKeyTest, TeilHausSplitsAndWarnsOnceOnAConflict)
{
    char house[32] = "12a";
    char suffix[32] = "";
    EXPECT_EQ(1, TeilHaus(8, 0, house, suffix, sizeof suffix));
    EXPECT_STREQ("12", house);
    EXPECT_STREQ("a", suffix);

    char plain[32] = "12";
    EXPECT_EQ(0, TeilHaus(8, 0, plain, suffix, sizeof suffix));

    // A contradicting suffix keeps the letters and is appended; the warning
    // comes once per run.
    EXPECT_EQ("17|12aB", Key("17", "12a", "b"));
    EXPECT_EQ("17|13cD", Key("17", "13c", "d"));
    ASSERT_EQ(1u, gShown.size());
    EXPECT_NE(std::string::npos, gShown[0].find(" 5: ")) << "[" << gShown[0] << "]";

    char noSuffix[32] = "3a";
    EXPECT_EQ(-1, TeilHaus(8, 0, noSuffix, nullptr, 0));
}

TEST_F(HouseKeyTest, NonNumericPartWarnsOnceAndReadsItsLeadingNumber)
{
    gOptnVer.StraNoIsNum = 1;
    gOptnVer.HausNoIsNum = 1;
    EXPECT_EQ("170005", Key("17x", "5", ""));
    EXPECT_EQ("180006", Key("18y", "6", ""));
    EXPECT_EQ(1u, gShown.size());
    // Outside a run the word is 1: no numeric warning.
    gShown.clear();
    gHouseKeyWarnings = 1;
    EXPECT_EQ("190007", Key("19z", "7", ""));
    EXPECT_TRUE(gShown.empty());
}

TEST_F(HouseKeyTest, UpdateOfRecordWritesHausIdThatDbfreadReads)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir dir;
    const std::string path = (dir / "HOUSE.DBF").string();
    std::string out;
    const char* const make = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], 'STRANUM C(10); HAUSNUM C(8); HAUSNOZUS C(4); HAUSID C(30)', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('17', '5b', '', ''))
t.append(('', '3', '', ''))
t.append(('4', '1', '', 'KEEP'))
t.close()
)";
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", make, path}, out)) << out;

    CDbObj table;
    ASSERT_EQ(0, table.Open(path.c_str(), 0));
    gOptnVer.KeepExistingHausIDs = 1;
    table.ReadRec(0);
    EXPECT_EQ(0, UpdateHouseKeyOfRec(8, &table));
    table.ReadRec(1);
    EXPECT_EQ(-1, UpdateHouseKeyOfRec(8, &table)); // no street number: no key
    table.ReadRec(2);
    EXPECT_EQ(0, UpdateHouseKeyOfRec(8, &table)); // a set key is kept
    table.ReadRec(0);
    EXPECT_EQ(-1, UpdateHouseKeyOfRec(5, &table)); // neither house nor meter
    ASSERT_EQ(0, table.Flush() < 0 ? -1 : 0);
    table.Close();

    const char* const read = R"(
import sys, dbfread
for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):
    print(r['HAUSNUM'].strip() + '/' + r['HAUSID'].strip())
)";
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", read, path}, out)) << out;
    EXPECT_EQ("5b/17|5B\n3/\n1/KEEP\n", out);
}

TEST(FlapRuleState, BitZeroShutsTheFitting)
{
    CHysObj hys(nullptr);
    EXPECT_EQ(0, hys.IsShutOff());
    WriteFlapRuleState(&hys, 1);
    EXPECT_EQ(1u, hys.mRuleState);
    EXPECT_EQ(1, hys.IsShutOff());
    hys.mRuleState |= 4u;
    WriteFlapRuleState(&hys, 0);
    EXPECT_EQ(4u, hys.mRuleState);
    EXPECT_EQ(0, hys.IsShutOff());
}

} // namespace

namespace {

// The numeric key keeps its formula, so house number 10000 of street 17
// gives the key of house 0 of street 18; such a number is reported once
// per run.
TEST_F(HouseKeyTest, AHouseNumberOf10000OrMoreIsReportedOncePerRun)
{
    gOptnVer.StraNoIsNum = 1;
    gOptnVer.HausNoIsNum = 1;
    EXPECT_EQ("179999", Key("17", "9999", ""));
    EXPECT_TRUE(gShown.empty());
    EXPECT_EQ("180000", Key("17", "10000", ""));
    EXPECT_EQ("180000", Key("18", "0", ""));
    EXPECT_EQ("190001", Key("17", "20001", ""));
    ASSERT_EQ(1u, gShown.size());
    EXPECT_NE(std::string::npos, gShown[0].find("10000")) << gShown[0];
    // A new run reports again; the text form of the key has no limit.
    gHouseKeyWarnings = 0;
    gOptnVer.HausNoIsNum = 0;
    EXPECT_EQ("17|10000", Key("17", "10000", ""));
    EXPECT_EQ(1u, gShown.size());
    gOptnVer.HausNoIsNum = 1;
    (void)Key("17", "10000", "");
    EXPECT_EQ(2u, gShown.size());
}

} // namespace
