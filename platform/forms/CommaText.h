// The comma text of the platform's string lists: items separated by a comma
// or by any run of blanks and control characters (a comma with blanks
// around it is one separator; two commas in a row enclose an empty item);
// an item in double quotes may hold blanks and commas, a doubled quote
// inside it is one quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forms {

std::vector<std::string> SplitCommaText(std::string_view text);
// Items joined by commas; an item holding a blank, a control character, a
// comma or a double quote is written in double quotes.
std::string JoinCommaText(const std::vector<std::string>& items);

} // namespace forms
