// Headless message boxes: recorded and answered from the script queue, or
// by the most cautious button of the set.
#include "platform/forms/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using namespace forms;

TEST(MessageBox, AnswersFromTheQueueAndRecordsEveryBox)
{
    ResetBoxes();
    QueueAnswer(Res::Yes);
    EXPECT_EQ(ShowMessageBox(BoxKind::Confirmation, Btn::Yes | Btn::No, "Q?", 12), Res::Yes);
    ASSERT_EQ(ShownBoxes().size(), 1u);
    EXPECT_EQ(ShownBoxes()[0].kind, BoxKind::Confirmation);
    EXPECT_EQ(ShownBoxes()[0].buttons, Btn::Yes | Btn::No);
    EXPECT_EQ(ShownBoxes()[0].helpCtx, 12);
    EXPECT_EQ(ShownBoxes()[0].text, "Q?");
    ResetBoxes();
}

TEST(MessageBox, WithoutAnAnswerTheCautiousButtonIsPressed)
{
    struct Case {
        uint16_t buttons;
        int expected;
    };
    const Case cases[] = {
        {Btn::OK, Res::OK},
        {Btn::OK | Btn::Cancel, Res::Cancel},
        {Btn::Yes | Btn::No, Res::No},
        {Btn::Yes | Btn::No | Btn::Cancel, Res::Cancel},
        {Btn::Retry | Btn::Ignore, Res::Retry},
    };
    ResetBoxes();
    for (const auto& c : cases)
        EXPECT_EQ(ShowMessageBox(BoxKind::Error, c.buttons, "x", 0), c.expected) << c.buttons;
    EXPECT_EQ(ShownBoxes().size(), std::size(cases));
    ResetBoxes();
}

} // namespace
