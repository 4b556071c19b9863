// Old-format expression texts: terms, operators and parentheses, the error
// texts, the printing in the current syntax, and the pressure deviation.
#include "SOURCE/calcctl/OldExpression.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "tests/objects/ClientIDFixture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using zlxtest::ClientIDFixture;

const std::vector<zlxtest::FieldSpec> kOldNodeFields = {
    {"ZOLVEXID", 'C', 20, 0}, {"NAME", 'C', 20, 0}, {"PRECH", 'N', 10, 3}, {"PMESS", 'N', 10, 3},
    {"DP", 'N', 10, 3},
};

class OldExpressionTest : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        ObjectNameCache.clear();
        Table(KNOMNGR, kOldNodeFields,
              {{"K1", "K1", "3", "0", "9"}, {"4711", "4711", "3", "2.5", "9"}, {"KNO3", "k1008", "2", "0", "9"}},
              {{CFldMap::kZolvexID, "ZOLVEXID"}, {CFldMap::kKnoName, "NAME"}});
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(AddObjZOLVEXID(Node(i)), 0);
    }
    void TearDown() override
    {
        ObjectNameCache.clear();
        ClientIDFixture::TearDown();
    }
    static std::string Text(int no, const char* arg)
    {
        char out[1024];
        std::snprintf(out, sizeof out, GetStr1(no), arg);
        return out;
    }
};

TEST_F(OldExpressionTest, ParsesAndPrintsInTheCurrentSyntax)
{
    const struct {
        const char* text;
        int withComparison;
        const char* printed;
        int plain;
        size_t entries;
    } cases[] = {
        {"K1.PRECH + 2", 0, "K1.PRECH + 2", 1, 2},
        {"k1.prech", 0, "K1.PRECH", 0, 1},
        {"-5", 0, "-5", 1, 1},
        {"4711.PRECH * 2", 0, "Z\xA7" "4711.PRECH * 2", 1, 2},
        {"K1.PRECH > 2", 1, "K1.PRECH > 2", 0, 1},
        {"K1.PRECH >= 4711.PMESS", 1, "K1.PRECH >= Z\xA7" "4711.PMESS", 0, 1},
        // The first comparison text is printed like every other.
        {"K1.PMESS = \"7\"", 1, "K1.PMESS = 7", 0, 1},
        {"(K1.PRECH > 1 OR 4711.PRECH < 2) AND K1.PMESS <> 0", 1,
         "(K1.PRECH > 1 OR Z\xA7" "4711.PRECH < 2) AND K1.PMESS <> 0", 0, 2},
        // A quoted field of a node named in small letters, typed in capitals.
        {"K1008.\"PRECH\" < 2.49", 1, "k1008.PRECH < 2.49", 0, 1},
    };
    for (const auto& c : cases) {
        OldExpression expr;
        std::string error = "x";
        ASSERT_EQ(ParseOldExpression(expr, c.text, &error, c.withComparison), 0) << c.text << ": " << error;
        EXPECT_EQ(error, "") << c.text;
        EXPECT_EQ(expr.mEntries.size(), c.entries) << c.text;
        std::string out;
        EXPECT_EQ(PrintOldExpression(expr, out) != 0, c.plain != 0) << c.text;
        EXPECT_EQ(out, c.printed);

        // Copies own their terms and sub-expressions.
        OldExpression copy = expr;
        expr.Clear();
        std::string again;
        (void)PrintOldExpression(copy, again);
        EXPECT_EQ(again, c.printed);
    }
}

TEST_F(OldExpressionTest, EntriesKeepTheirOperators)
{
    OldExpression expr;
    ASSERT_EQ(ParseOldExpression(expr, "(K1.PRECH > 1) AND K1.PMESS < 2", nullptr, 1), 0);
    ASSERT_EQ(expr.mEntries.size(), 2u);
    EXPECT_EQ(expr.mEntries[0].mOperator, 0);
    EXPECT_NE(expr.mEntries[0].mSub, nullptr);
    EXPECT_EQ(expr.mEntries[1].mOperator, 2);
    ASSERT_NE(expr.mEntries[1].mTerm, nullptr);
    EXPECT_EQ(expr.mEntries[1].mTerm->mLeftObj.mArrNo, 1);
    EXPECT_STREQ(expr.mEntries[1].mTerm->mLeftFld.Name(), "PMESS");
    EXPECT_STREQ(OldOperatorWord(0), "<### INVALID ###");
}

TEST_F(OldExpressionTest, ErrorsNameTheTerm)
{
    const struct {
        std::string text;
        int withComparison;
        std::string error;
    } cases[] = {
        {"K1.PRECH+2", 0, Text(3490, "K1.PRECH+2")},
        {"K1.PRECH", 1, Text(3485, "K1.PRECH")},
        {"K1.PRECH > 2", 0, Text(3486, "K1.PRECH > 2")},
        {"K1.PRECH > 2 < 3", 1, Text(3486, "K1.PRECH > 2 < 3")},
        {"K1 > 2", 1, Text(3487, "2")},
        {"K9.PRECH > 2", 1, Text(3488, "2")},
        {"K1." + std::string(31, 'F') + " > 2", 1, Text(3836, "2")},
        {"K1.NAME > 2", 1, Text(5027, "2")},
        {"(K1.PRECH > 1", 1, ""},
    };
    for (const auto& c : cases) {
        OldExpression expr;
        std::string error;
        EXPECT_EQ(ParseOldExpression(expr, c.text.c_str(), &error, c.withComparison), -1) << c.text;
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error) << c.text;
        }
    }
}

TEST_F(OldExpressionTest, TextOfTheBufferSizeIsRefused)
{
    OldExpression expr;
    const std::string longest = "K1.PRECH + " + std::string(EXPR_BUFF_SIZE - 1 - 11, '1');
    EXPECT_EQ(ParseOldExpression(expr, longest.c_str(), nullptr, 0), 0);
    const std::string tooLong(EXPR_BUFF_SIZE, '1');
    EXPECT_EQ(ParseOldExpression(expr, tooLong.c_str(), nullptr, 0), -1);
}

TEST_F(OldExpressionTest, PressureDeviation)
{
    CKyxDbObj* db = mTables[KNOMNGR].get();
    const int16_t dp = db->FldNo("DP");
    ASSERT_EQ(db->ReadRec(0), 0);
    SetPressureDeviation(db);
    char text[256];
    EXPECT_STREQ(TrimBlanks(db->GetText(dp, text)), "");
    ASSERT_GE(db->ReadRec(1), 0); // 1: the first record was written back
    SetPressureDeviation(db);
    EXPECT_DOUBLE_EQ(db->GetDouble(dp), 0.5);
}

} // namespace
