// The question seam: scripted answers in order, unattended first button,
// and every note and question logged.
#include "platform/kit/Dialogs.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

namespace {

class QuestionSeam : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::ClearScriptedAnswers();
        kit::SetUnattended(true);
        kit::SetQuestionLogSink(nullptr);
        kit::TakeQuestionLog();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(QuestionSeam, ScriptedAnswersAreUsedInOrderAndLogged)
{
    const std::array<std::string_view, 3> buttons{"Ja", "Nein", "Abbrechen"};
    kit::PushScriptedAnswer(2);
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(kit::Ask("Daten sichern?", buttons), 2);
    kit::Note("Gespeichert");
    EXPECT_EQ(kit::Ask("Noch einmal?", buttons), 1);
    // The script is used up: unattended, the first button answers.
    EXPECT_EQ(kit::Ask("Ende?", buttons), 0);

    const std::vector<std::string> expected{
        R"(==>> Ask: "Daten sichern?" [Ja|Nein|Abbrechen] -> 2 (script))",
        R"(==>> Note: "Gespeichert")",
        R"(==>> Ask: "Noch einmal?" [Ja|Nein|Abbrechen] -> 1 (script))",
        R"(==>> Ask: "Ende?" [Ja|Nein|Abbrechen] -> 0 (unattended, first button))",
    };
    EXPECT_EQ(kit::TakeQuestionLog(), expected);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

TEST_F(QuestionSeam, UnattendedTakesFirstShownButton)
{
    const std::array<std::string_view, 4> buttons{"", "OK", "", "Cancel"};
    EXPECT_EQ(kit::Ask("Weiter?", buttons), 1);
    const auto log = kit::TakeQuestionLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], R"(==>> Ask: "Weiter?" [OK|Cancel] -> 1 (unattended, first button))");
}

TEST_F(QuestionSeam, ScriptAnswerForHiddenButtonFallsBackAndIsReported)
{
    const std::array<std::string_view, 2> buttons{"OK", "Cancel"};
    kit::PushScriptedAnswer(3);
    EXPECT_EQ(kit::Ask("Q", buttons), 0);
    const auto log = kit::TakeQuestionLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("names no button"), std::string::npos) << log[0];
}

TEST_F(QuestionSeam, PostNoteFormatsAndPostErrorGoThroughTheSeam)
{
    std::vector<std::string> lines;
    kit::SetQuestionLogSink([&](std::string_view line) { lines.emplace_back(line); });
    xvt_dm_post_note("Zu wenig Speicherplatz Zeile %d", 42);
    xvt_dm_post_error("Unable to create Dialog!");
    const std::vector<std::string> expected{
        R"(==>> Note: "Zu wenig Speicherplatz Zeile 42")",
        R"(==>> Note: "Unable to create Dialog!")",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

TEST_F(QuestionSeam, AttendedRunAsksThePresenter)
{
    kit::SetUnattended(false);
    int asked = 0;
    kit::SetQuestionPresenter([&](std::string_view, std::span<const std::string_view>) {
        ++asked;
        return 1;
    });
    const std::array<std::string_view, 2> buttons{"OK", "Cancel"};
    EXPECT_EQ(kit::Ask("Q", buttons), 1);
    kit::Note("N");
    kit::SetQuestionPresenter(nullptr);
    EXPECT_EQ(asked, 2);
    const auto log = kit::TakeQuestionLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], R"(==>> Ask: "Q" [OK|Cancel] -> 1 (user))");
}

TEST_F(QuestionSeam, WorkersMayAskConcurrently)
{
    const std::array<std::string_view, 2> buttons{"OK", "Cancel"};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                kit::Ask("Q", buttons);
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(kit::TakeQuestionLog().size(), 200u);
}

} // namespace
