// The user's locale as the number and date texts shown to users need it,
// read without changing the process locale (numbers in files stay in the
// C locale).
#pragma once

#include <ctime>
#include <string>

namespace os {

// The decimal and thousands separators of the user's locale (LC_NUMERIC
// from the environment), in Windows-1252. False when the locale cannot be
// read; the thousands separator may be empty.
bool UserNumberSeparators(std::string& decimal, std::string& thousands);
// The current local date in the user's short date format (LC_TIME), in
// Windows-1252; empty on failure.
std::string UserShortDate();
// `date` in the user's short date format, in Windows-1252; empty on failure.
std::string UserShortDate(const std::tm& date);
// Whether the environment names a locale for dates (LC_ALL, LC_TIME or
// LANG, the first one set); "C" and "POSIX" name none.
bool UserDateLocaleChosen();

} // namespace os
