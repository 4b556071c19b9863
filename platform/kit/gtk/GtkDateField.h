// The text of a date-picker control under GTK, where the control is an edit
// field: its date written in the control's display format, and a date read
// back from what the user typed there.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kit::detail {

struct FieldDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
};

// The date in the Windows picture form `format` (Windows-1252): d, dd the
// day, ddd, dddd the weekday's short and full name, M, MM the month,
// MMM, MMMM its short and full name, y, yy the year of the century, yyyy
// the year, text in single quotes as it stands. An empty format gives
// "dd.MM.yyyy". The result is UTF-8 for the widget.
std::string FormatFieldDate(std::string_view format, const FieldDate& date);

// The date a user typed (UTF-8): three numbers in the order in which the
// format has day, month and year, apart by any non-digits; a weekday or
// other words before them are skipped, and a year of one or two digits
// lies in 1930..2029. Nothing when the text holds no such three numbers
// or more follows them; whether they make a calendar date is left to the
// control.
std::optional<FieldDate> ReadFieldDate(std::string_view format, std::string_view typed);

} // namespace kit::detail
