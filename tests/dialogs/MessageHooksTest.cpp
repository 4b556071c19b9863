// The program's message and question dialogs answer the base services'
// messages and questions: what base asks is recorded as the dialog shown,
// the dialogs' own switch that keeps messages in the trace file holds for
// them, and the overwrite question is the dialogs' one.
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/AskOverwrite.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "platform/kit/Question.h"
#include "tests/base/BaseFixture.h"

#include <string>

namespace {

class MessageHooksTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        gNoMessageDlog = 0;
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        BaseFixture::TearDown();
    }
};

TEST_F(MessageHooksTest, BaseQuestionsAreTheDialogsQuestions)
{
    EXPECT_EQ(BaseAsk("~Ja", "~Nein", nullptr, nullptr, "Tabelle %s packen?", "KNO"), 0);
    EXPECT_STREQ(gDlgData.Btn2, "~Nein");
    EXPECT_EQ(gDlgData.Result, 1);

    gBatchMode = 0;
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(BaseAsk("~Ja", "~Nein", nullptr, nullptr, "Noch einmal?"), 1);
    EXPECT_EQ(gDlgData.Result, 2);
    EXPECT_NE(TraceText().find("==> User Response Button 2: \"~Nein\""), std::string::npos);
}

TEST_F(MessageHooksTest, MessagesKeptInTheTraceStayThere)
{
    gBatchMode = 0;
    gNoMessageDlog = 1;
    BaseMessage("nur im Protokoll");
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    EXPECT_NE(TraceText().find("==>> MessageDlog: \"nur im Protokoll\""), std::string::npos);
    gNoMessageDlog = 0;
    BaseMessage("gezeigt");
    EXPECT_EQ(kit::TakeQuestionLog().size(), 1u);
}

TEST_F(MessageHooksTest, TheOverwriteQuestionIsTheDialogs)
{
    const auto existing = mScratch.write("A.DBF", "x");
    gBatchMode = 0;
    int all = 0;
    kit::PushScriptedAnswer(3);
    EXPECT_EQ(BaseAskOverwriteFile(existing.string().c_str(), &all, 1), 1);
    EXPECT_EQ(all, 1);
    EXPECT_EQ(gDlgData.Result, 4);
    all = 0;
    kit::PushScriptedAnswer(2);
    EXPECT_EQ(AskOverwriteFile(existing.string().c_str(), &all, 1), 0);
    EXPECT_EQ(gDlgData.Result, 3);
}

} // namespace
