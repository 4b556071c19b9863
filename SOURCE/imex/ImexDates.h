// Date texts of the exchange fields: the internal form YYYYMMDDHHMMSS and
// the user formats of the field options, made of the letters Y, M, D, H, U
// (minutes) and S in runs (upper or lower case) and any other characters,
// which stand for themselves.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// One element of a parsed user format: a run of a date letter (its part 0..5:
// year, month, day, hours, minutes, seconds; Width the run's length) or a
// literal character (its part -1).
struct ImexDateItem {
    int Part = -1;
    int Width = 0;
    char Literal = 0;
};

struct ImexDateFmt {
    std::vector<ImexDateItem> Items;
    // For each of the six parts its position among the runs, -1 when the
    // format lacks it.
    std::array<int, 6> Order{-1, -1, -1, -1, -1, -1};
};

// At most six runs are read; a change between upper and lower case starts
// a new run.
ImexDateFmt ParseDateFmt(std::string_view Format);
// The internal date text in the user format: a run of n > 1 prints its part
// in n places padded with blanks, a run of one as it comes.
std::string DateToUserFmt(std::string_view Internal, std::string_view Format);
// A text in the user format as internal date text; a part the format lacks
// is 0, or in append mode '*' in each of its places, so that appending keeps
// the existing digits there.
std::string DateFromUserFmt(std::string_view Text, std::string_view Format, int AppendMode);
