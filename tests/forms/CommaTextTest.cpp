// Comma text: separators, quoting, and what is joined splits back the same.
#include "platform/forms/CommaText.h"

#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string>;

TEST(CommaText, SplitsAtCommasAndRunsOfBlanks)
{
    struct Case {
        const char* text;
        Items items;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a  b\tc", {"a", "b", "c"}},
        {"a , b", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"\"x y\",\"q\"\"r\",z", {"x y", "q\"r", "z"}},
        {"  lead", {"lead"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(forms::SplitCommaText(c.text), c.items) << c.text;
}

TEST(CommaText, JoinedItemsSplitBackTheSame)
{
    const Items items{"plain", "with blank", "com,ma", "quo\"te", "", "\xE4\xF6\xFC", "tab\there"};
    const std::string text = forms::JoinCommaText(items);
    EXPECT_EQ(text, "plain,\"with blank\",\"com,ma\",\"quo\"\"te\",,\xE4\xF6\xFC,\"tab\there\"");
    EXPECT_EQ(forms::SplitCommaText(text), items);
}

} // namespace
