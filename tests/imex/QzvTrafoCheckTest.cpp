// The transformer check before a short-circuit calculation, over real
// transformer tables: which voltages and correction factors are asked
// about, the flag that stops the questions, and batch runs that ask
// nothing.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/extcalc/QzvTrafoCheck.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Question.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QzvTrafoCheckTest : public zlxtest::TablesFixture {
protected:
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        gBatchMode = 1;
        TablesFixture::TearDown();
    }
    // A transformer table of the rows (U1, U2, UOS, UUS, KT), opened.
    CDbObj& Table(const std::vector<std::vector<std::string>>& Rows)
    {
        mTable.Close();
        const std::string path = MakeTable("TRA" + std::to_string(++mMade) + ".DBF",
                                           {{"U1", 'N', 8, 2},
                                            {"U2", 'N', 8, 2},
                                            {"UOS", 'N', 8, 2},
                                            {"UUS", 'N', 8, 2},
                                            {"KT", 'N', 8, 3}},
                                           Rows);
        EXPECT_EQ(0, mTable.Open(path.c_str(), 1));
        return mTable;
    }
    static std::string Questions()
    {
        std::string log;
        for (const std::string& line : kit::TakeQuestionLog())
            log += line + "\n";
        return log;
    }

    CDbObj mTable;
    int mMade = 0;
};

// Each row is one transformer; Cancel is the answer to a question, so a
// case that asks gives 0 and one that passes gives 1. 0 ends the voltage
// list and never matches; a blank or out-of-limit KT is asked about, 0,
// 0.9 and 1.1 are not.
TEST_F(QzvTrafoCheckTest, QuestionsFollowTheVoltagesAndTheCorrectionFactor)
{
    gBatchMode = 0;
    struct Case {
        std::vector<std::string> row;
        int result;
    };
    const Case cases[] = {
        {{"10", "0.4", "10.5", "0.42", "1"}, 1},   {{"10", "0.4", "10.5", "0.42", ""}, 0},
        {{"10", "0.4", "10.5", "0.42", "0"}, 1},   {{"10", "0.4", "10.5", "0.42", "0.9"}, 1},
        {{"10", "0.4", "10.5", "0.42", "1.1"}, 1}, {{"10", "0.4", "10.5", "0.42", "1.11"}, 0},
        {{"10", "0.4", "10.5", "0.42", "0.89"}, 0}, {{"0", "0.4", "10.5", "0.42", "1"}, 0},
        {{"10", "11", "10.5", "0.42", "1"}, 0},    {{"10", "0.4", "10", "0.4", "1"}, 0},
    };
    for (const Case& c : cases) {
        (void)kit::TakeQuestionLog();
        kit::ClearScriptedAnswers();
        kit::PushScriptedAnswer(1);
        CDbObj& table = Table({c.row});
        EXPECT_EQ(c.result, QzvCheckTransformerTable(table, "Trafo")) << c.row[0] << " " << c.row[4];
        const std::string questions = Questions();
        EXPECT_EQ(c.result == 0, questions.find("Trafo 1") != std::string::npos) << questions;
    }
    // No transformers, no question.
    EXPECT_EQ(1, QzvCheckTransformerTable(Table({}), "Trafo"));
}

// Going on passes a transformer; "do not ask again" lets the remaining
// ones pass without a question; batch runs ask nothing.
TEST_F(QzvTrafoCheckTest, TheUserMayStopTheQuestionsAndBatchRunsAskNone)
{
    gBatchMode = 0;
    const std::vector<std::vector<std::string>> rows = {{"0", "0.4", "10.5", "0.42", "2"},
                                                        {"0", "0.4", "10.5", "0.42", "2"}};
    (void)kit::TakeQuestionLog();
    for (int i = 0; i < 4; ++i)
        kit::PushScriptedAnswer(0);
    EXPECT_EQ(1, QzvCheckTransformerTable(Table(rows), "Trafo"));
    std::string questions = Questions();
    EXPECT_NE(questions.find("Trafo 2"), std::string::npos) << questions;

    kit::ClearScriptedAnswers();
    kit::PushScriptedAnswer(2);
    EXPECT_EQ(1, QzvCheckTransformerTable(Table(rows), "Trafo"));
    questions = Questions();
    EXPECT_EQ(questions.find("Trafo 2"), std::string::npos) << questions;

    kit::ClearScriptedAnswers();
    gBatchMode = 1;
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(1, QzvCheckTransformerTable(Table(rows), "Trafo"));
}

} // namespace
