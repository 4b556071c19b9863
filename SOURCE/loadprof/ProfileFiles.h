// The text files of the standard load profiles: the profile folder below
// the working directory (found whatever its case on disk), line-by-line
// reading with a line-length limit, the fields of a line and the code page
// 1252 case rules the profile names are compared by.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The folder `name` below the working directory, looked up without regard
// to case; empty when it does not exist.
std::optional<std::filesystem::path> FindProfileFolder(std::string_view name);

// What a line reader tells the file reader: go on with the next line, stop
// reading the file, or refuse the file because the line is damaged (the
// reader gives the reason).
enum class LineResult { Next, Stop, Damaged };

// Reads the file `name` of `folder` (found whatever its case) line by line
// and hands every line, without its line end, to `onLine`. A line of more
// than `maxChars` characters is refused with a message naming the file and
// the line number and is not handed on, whole or in parts. 0 when the file
// was read to its end or the reader stopped it; -1 when it cannot be
// opened (after the file error message).
int ReadProfileLines(const std::filesystem::path& folder, const char* name, size_t maxChars,
                     const std::function<LineResult(const char* line)>& onLine);
// The same for a reader that may refuse a damaged line: the reader puts
// the reason into `why`, the file is not read further, the user is told
// the file, the line number and the reason, and the result is -2.
int ReadProfileLines(const std::filesystem::path& folder, const char* name, size_t maxChars,
                     const std::function<LineResult(const char* line, std::string& why)>& onLine);

// Field `n` (from 0) of a ";"-separated line, blanks around it dropped and
// a pair of double quotes grouping it.
std::string ProfileField(const char* line, int n);
// Field `n` as a number; a decimal comma counts as a point, a blank field
// as 0. The C locale's reading, whatever the user's locale.
double ProfileFieldDouble(const char* line, int n);
// True when field `n` is empty or holds only blanks, dots or tabs.
bool ProfileFieldBlank(const char* line, int n);

// Code page 1252 capitals (a to z and the accented small letters).
std::string ToUpper1252(std::string_view text);
// Equal without regard to case in code page 1252.
bool EqualNoCase1252(std::string_view a, std::string_view b);
// `text` begins with `prefix`, compared without regard to case over the
// prefix's length.
bool StartsWithNoCase1252(std::string_view text, std::string_view prefix);

// A profile name as the profile lists give it: the leading marker
// character dropped, cut at the first tab.
std::string BareProfileName(const char* listName);

// A null-terminated list of standard profile names as the profile lists
// show them: the marker "*", the name, a tab and the description. The two
// main profiles of a family come first, in the given order, even when the
// files do not hold them.
class CProfileNameList {
public:
    bool Built() const { return !mPtrs.empty(); }
    const char* const* Data() const { return mPtrs.data(); }
    // Builds the list from (name, description) pairs in order: at most
    // MaxEntries entries, each cut to MaxChars characters.
    void Build(const std::string& First, const std::string& Second,
               const std::vector<std::pair<std::string, std::string>>& Names, size_t MaxEntries, size_t MaxChars);
    void Clear();

private:
    std::vector<std::string> mTexts;
    std::vector<const char*> mPtrs;
};
