// Numbers in files, in the C locale whatever the user's locale: "." as the
// decimal separator and no grouping. Every writer and reader of a file with
// numbers in text uses these, never printf or iostreams under the process
// locale (a German locale would write "3,14").
#pragma once

#include <string>
#include <string_view>

namespace os {

// printf-style formatting in the C locale, on this thread only.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

// `value` with exactly `decimals` digits after the "." ("%.*f" in the C locale).
std::string FormatNumberC(double value, int decimals);
// The shortest text that reads back as the same double ("0.1", "1e+300").
std::string FormatNumberC(double value);

// Parses a whole text (leading and trailing blanks allowed) written in the
// C locale. False, with `value` untouched, when the text is not one number.
bool ParseNumberC(std::string_view text, double& value);
bool ParseNumberC(std::string_view text, long long& value);

} // namespace os
