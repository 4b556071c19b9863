// The static master tables of the configuration: the value-limit pairs of
// MINMAX.DBF, the flow setting of ZOLVEX.DBF and the cadastre-sheet names,
// written by python3-dbf; a missing table leaves its data empty without a
// shown message.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/StaticDbfs.h"
#include "tests/elements/ElementsFixture.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fs = std::filesystem;

namespace {

class StaticDbfsTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedConfig = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        gApplSetup.CONFIGDir = mSavedConfig;
        gApplSetup.MinMaxCount = 0;
        FreeKatasterNames();
        if (gNetzMngr)
            gNetzMngr->Data()->mLiterSeknd = 0;
        ElementsFixture::TearDown();
    }

    static void Write(const std::string& file, const std::string& fields, const std::vector<std::string>& rows)
    {
        fs::remove(gApplSetup.CONFIGDir / file);
        zlxtest::WriteDbfTables(gApplSetup.CONFIGDir, {{file, fields, rows}});
    }

    fs::path mSavedConfig;
};

// Pairs are taken while the first record has both of their fields.
TEST_F(StaticDbfsTest, MinMaxPairsFromFirstRecord)
{
    struct Case {
        const char* fields;
        std::vector<std::string> rows;
        int count;
    };
    const Case cases[] = {
        {"A N(8,2); B N(8,2); C N(8,2); D N(8,2); E N(8,2); F N(8,2); G N(8,2)",
         {"(1.5, 2, -3, 4, 5, 6, 7)", "(9, 9, 9, 9, 9, 9, 9)"},
         3},
        {"A N(8,2)", {"(1,)"}, 0},
        {"A N(8,2); B N(8,2)", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        gApplSetup.MinMaxCount = 99;
        Write("MINMAX.DBF", c.fields, c.rows);
        ReadStaticDbf(3);
        EXPECT_EQ(gApplSetup.MinMaxCount, c.count);
    }
    Write("MINMAX.DBF", cases[0].fields, cases[0].rows);
    ReadStaticDbf(3);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[1][0], 1.5f);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[1][1], 2.0f);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[2][0], -3.0f);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[3][1], 6.0f);
}

TEST_F(StaticDbfsTest, FlowSettingAndCadastreNames)
{
    CNetMngrData* data = gNetzMngr->Data();
    struct Case {
        const char* fields;
        const char* row;
        int flag;
    };
    for (const Case& c : {Case{"NAME C(10); LITERSEKND L", "('x', True)", 1},
                          Case{"NAME C(10); LITERSEKND L", "('x', False)", 0},
                          Case{"NAME C(10)", "('x',)", 0}}) {
        SCOPED_TRACE(std::string(c.fields) + " " + c.row);
        data->mLiterSeknd = 1 - c.flag;
        Write("ZOLVEX.DBF", c.fields, {c.row});
        ReadStaticDbf(0);
        EXPECT_EQ(data->mLiterSeknd, c.flag);
    }
    Write("KATASTER.DBF", "BLATT C(30)", {"('Flur 1',)", "('Gemarkung Nord Blatt 17',)"});
    ReadStaticDbf(1);
    ASSERT_EQ(gKatasterCount, 2);
    EXPECT_STREQ(gKatasterNames[0].data(), "Flur 1");
    EXPECT_STREQ(gKatasterNames[1].data(), "Gemarkung Nord ");
}

// Missing tables empty their data, with a trace line and no message.
TEST_F(StaticDbfsTest, MissingTablesLeaveDataEmpty)
{
    Write("KATASTER.DBF", "BLATT C(30)", {"('Flur 1',)"});
    Write("MINMAX.DBF", "A N(8,2); B N(8,2)", {"(1, 2)"});
    ReadAllStaticDbfs();
    ASSERT_EQ(gKatasterCount, 1);
    ASSERT_EQ(gApplSetup.MinMaxCount, 1);
    kit::TakeQuestionLog();
    fs::remove(gApplSetup.CONFIGDir / "KATASTER.DBF");
    fs::remove(gApplSetup.CONFIGDir / "MINMAX.DBF");
    ReadStaticDbf(1);
    ReadStaticDbf(3);
    EXPECT_EQ(gKatasterCount, 0);
    EXPECT_EQ(gApplSetup.MinMaxCount, 0);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    EXPECT_NE(TraceText().find("MINMAX.DBF"), std::string::npos);
}

} // namespace
