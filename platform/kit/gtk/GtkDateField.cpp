// Date text of date-picker controls under GTK (see GtkDateField.h).
#include "platform/kit/gtk/GtkDateField.h"

#include "platform/kit/Cp1252.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace kit::detail {

namespace {

constexpr std::string_view kDefaultFormat = "dd.MM.yyyy";

// A name of the date in the user's language ("%a", "%A", "%b", "%B").
std::string DateName(const FieldDate& date, const char* what)
{
    GDateTime* dt = g_date_time_new_local(date.year, date.month, date.day, 12, 0, 0);
    if (!dt)
        return {};
    gchar* text = g_date_time_format(dt, what);
    g_date_time_unref(dt);
    std::string name = text ? text : "";
    g_free(text);
    return name;
}

std::string Number(int value, int width)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

// One run of a picture letter: `count` times `letter`.
std::string FormatRun(char letter, size_t count, const FieldDate& date)
{
    switch (letter) {
    case 'd':
        if (count >= 3)
            return DateName(date, count == 3 ? "%a" : "%A");
        return Number(date.day, int(count));
    case 'M':
        if (count >= 3)
            return DateName(date, count == 3 ? "%b" : "%B");
        return Number(date.month, int(count));
    case 'y':
        return count >= 3 ? Number(date.year, 4) : Number(date.year % 100, int(std::min<size_t>(count, 2)));
    default:
        return std::string(count, letter);
    }
}

// The order in which the format names day ('d'), month ('M') and year
// ('y') as numbers; day, month, year when it does not name all three.
std::array<char, 3> NumberOrder(std::string_view format)
{
    std::array<char, 3> order{};
    size_t found = 0;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            i = std::min(format.find('\'', i + 1), format.size() - 1) + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        i += run;
        const bool number = (c == 'd' || c == 'M') ? run <= 2 : c == 'y';
        if (!number || found == 3)
            continue;
        bool seen = false;
        for (size_t k = 0; k < found; ++k)
            seen = seen || order[k] == c;
        if (!seen)
            order[found++] = c;
    }
    if (found < 3)
        return {'d', 'M', 'y'};
    return order;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

std::string FormatFieldDate(std::string_view format, const FieldDate& date)
{
    if (format.empty())
        format = kDefaultFormat;
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'') {
            const size_t end = format.find('\'', i + 1);
            const size_t stop = end == std::string_view::npos ? format.size() : end;
            out += Cp1252ToUtf8(format.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        out += (c == 'd' || c == 'M' || c == 'y') ? FormatRun(c, run, date)
                                                  : Cp1252ToUtf8(format.substr(i, run));
        i += run;
    }
    return out;
}

std::optional<FieldDate> ReadFieldDate(std::string_view format, std::string_view typed)
{
    if (format.empty())
        format = kDefaultFormat;
    size_t i = 0;
    while (i < typed.size() && !IsDigit(typed[i]))
        ++i;
    std::array<int, 3> numbers{};
    std::array<size_t, 3> widths{};
    for (size_t n = 0; n < numbers.size(); ++n) {
        if (n > 0) {
            const size_t start = i;
            while (i < typed.size() && !IsDigit(typed[i]))
                ++i;
            if (i == start)
                return std::nullopt;
        }
        size_t digits = 0;
        while (i < typed.size() && IsDigit(typed[i]) && digits < 5) {
            numbers[n] = numbers[n] * 10 + (typed[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits == 5)
            return std::nullopt;
        widths[n] = digits;
    }
    while (i < typed.size() && std::isspace(static_cast<unsigned char>(typed[i])))
        ++i;
    if (i != typed.size())
        return std::nullopt;
    FieldDate date;
    const std::array<char, 3> order = NumberOrder(format);
    for (size_t n = 0; n < order.size(); ++n) {
        int& part = order[n] == 'd' ? date.day : order[n] == 'M' ? date.month : date.year;
        part = numbers[n];
        // A year of two digits lies in 1930..2029, as Windows reads one.
        if (order[n] == 'y' && widths[n] <= 2)
            part += part < 30 ? 2000 : 1900;
    }
    return date;
}

} // namespace kit::detail
