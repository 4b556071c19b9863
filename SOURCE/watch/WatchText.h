// Texts of the language library by number, as the watch folders use them.
#pragma once

#include <string>

// The text of that number ("" when the library has none).
std::string WatchText(int Id);
// The text used as a printf format with the arguments given.
std::string WatchFormat(int Id, ...);
