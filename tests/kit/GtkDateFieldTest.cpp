// The date text of a date-picker field under GTK: the control's date in its
// display format, and the date read back from what a user types.
#include "platform/kit/gtk/GtkDateField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kit::detail::FieldDate;
using kit::detail::FormatFieldDate;
using kit::detail::ReadFieldDate;

TEST(GtkDateField, FormatsTheNumbersAndQuotedTextOfThePicture)
{
    const FieldDate date{2026, 3, 7};
    EXPECT_EQ(FormatFieldDate("dd.MM.yyyy", date), "07.03.2026");
    EXPECT_EQ(FormatFieldDate("d.M.yy", date), "7.3.26");
    EXPECT_EQ(FormatFieldDate("yyyy-MM-dd", date), "2026-03-07");
    EXPECT_EQ(FormatFieldDate("'am' dd.MM.yyyy", date), "am 07.03.2026");
    EXPECT_EQ(FormatFieldDate("", date), "07.03.2026");
    // The weekday's name comes from the user's language; it stands before
    // the numbers and reads back as the same date.
    const std::string shown = FormatFieldDate("ddd dd.MM.yyyy", date);
    ASSERT_GT(shown.size(), std::string(" 07.03.2026").size());
    EXPECT_EQ(shown.substr(shown.size() - 11), " 07.03.2026");
    const auto back = ReadFieldDate("ddd dd.MM.yyyy", shown);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->year, 2026);
    EXPECT_EQ(back->month, 3);
    EXPECT_EQ(back->day, 7);
}

TEST(GtkDateField, ReadsTypedDatesInTheOrderOfTheFormat)
{
    struct Case {
        const char* format;
        const char* typed;
        bool read;
        int year, month, day;
    };
    const Case cases[] = {
        {"ddd dd.MM.yyyy", "24.12.2026", true, 2026, 12, 24},
        {"ddd dd.MM.yyyy", "Do 1.2.2027 ", true, 2027, 2, 1},
        {"ddd dd.MM.yyyy", "24.12.26", true, 2026, 12, 24},
        {"ddd dd.MM.yyyy", "24.12.30", true, 1930, 12, 24},
        {"yyyy-MM-dd", "2026-12-24", true, 2026, 12, 24},
        {"MM/dd/yyyy", "12/24/2026", true, 2026, 12, 24},
        // Not a date: the field shows the control's date again.
        {"ddd dd.MM.yyyy", "", false, 0, 0, 0},
        {"ddd dd.MM.yyyy", "24.12.", false, 0, 0, 0},
        {"ddd dd.MM.yyyy", "24.12.2026 12:00", false, 0, 0, 0},
        {"ddd dd.MM.yyyy", "2412.2026", false, 0, 0, 0},
        {"ddd dd.MM.yyyy", "24.12.20261", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " <- \"" + c.typed + "\"");
        const auto date = ReadFieldDate(c.format, c.typed);
        ASSERT_EQ(date.has_value(), c.read);
        if (!date)
            continue;
        EXPECT_EQ(date->year, c.year);
        EXPECT_EQ(date->month, c.month);
        EXPECT_EQ(date->day, c.day);
    }
}

} // namespace
