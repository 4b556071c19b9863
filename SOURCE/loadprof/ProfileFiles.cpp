// Reading the text files of the standard load profiles. Every line is read
// whole: a line longer than the limit is refused with a message, because
// splitting it would hand its tail to the reader as a line of its own.
#include "SOURCE/loadprof/ProfileFiles.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSeparator = ";";
// The longest field a profile line can hold is the line itself.
constexpr size_t kFieldBytes = 4096;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads one line without its line end into `line`; false at the end of
// the file. `tooLong` tells whether it held more than maxChars characters.
bool NextLine(std::FILE* f, size_t maxChars, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    int c = std::fgetc(f);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::fgetc(f)) {
        if (line.size() < maxChars + 1)
            line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    tooLong = line.size() > maxChars;
    return true;
}

} // namespace

std::optional<fs::path> FindProfileFolder(std::string_view name)
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    if (ec)
        return std::nullopt;
    auto folder = os::FindFileNoCase(cwd, name);
    if (!folder || !fs::is_directory(*folder, ec))
        return std::nullopt;
    return folder;
}

int ReadProfileLines(const fs::path& folder, const char* name, size_t maxChars,
                     const std::function<LineResult(const char* line)>& onLine)
{
    return ReadProfileLines(folder, name, maxChars,
                            [&onLine](const char* line, std::string&) { return onLine(line); });
}

int ReadProfileLines(const fs::path& folder, const char* name, size_t maxChars,
                     const std::function<LineResult(const char* line, std::string& why)>& onLine)
{
    const fs::path path = os::FindFileNoCase(folder, name).value_or(folder / name);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    std::string line;
    bool tooLong = false;
    for (int number = 1; NextLine(file.get(), maxChars, line, tooLong); ++number) {
        if (tooLong) {
            TraceMsg(0, "%s: line %d is longer than %d characters and is not read\n", path.c_str(), number,
                     int(maxChars));
            BaseMessage("%s: line %d is longer than %d characters and is not read", path.c_str(), number,
                        int(maxChars));
            continue;
        }
        std::string why;
        const LineResult result = onLine(line.c_str(), why);
        if (result == LineResult::Damaged) {
            TraceMsg(0, "%s: line %d: %s\n", path.c_str(), number, why.c_str());
            BaseMessage("%s: line %d: %s", path.c_str(), number, why.c_str());
            return -2;
        }
        if (result == LineResult::Stop)
            break;
    }
    return 0;
}

std::string ProfileField(const char* line, int n)
{
    std::vector<char> out(kFieldBytes);
    GetLineField(line, out.data(), out.size(), n, 0, 0, kSeparator);
    return out.data();
}

double ProfileFieldDouble(const char* line, int n)
{
    return GetLineFieldDouble(line, n, kSeparator);
}

bool ProfileFieldBlank(const char* line, int n)
{
    return IsBlankStr(ProfileField(line, n).c_str()) != 0;
}

std::string ToUpper1252(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(UpperCharCP1252(static_cast<unsigned char>(c)));
    return out;
}

bool EqualNoCase1252(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ToUpper1252(a) == ToUpper1252(b);
}

bool StartsWithNoCase1252(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualNoCase1252(text.substr(0, prefix.size()), prefix);
}

std::string BareProfileName(const char* listName)
{
    if (!listName || !*listName)
        return {};
    std::string name(listName + 1);
    if (const size_t tab = name.find('\t'); tab != std::string::npos)
        name.resize(tab);
    return name;
}

void CProfileNameList::Build(const std::string& First, const std::string& Second,
                             const std::vector<std::pair<std::string, std::string>>& Names, size_t MaxEntries,
                             size_t MaxChars)
{
    Clear();
    mTexts = {"*" + First, "*" + Second};
    for (const auto& [name, description] : Names) {
        if (name == First || name == Second) {
            mTexts[name == First ? 0 : 1] += "\t" + description;
            continue;
        }
        if (mTexts.size() >= MaxEntries)
            break;
        mTexts.push_back("*" + name + "\t" + description);
    }
    for (std::string& text : mTexts) {
        if (text.size() > MaxChars)
            text.resize(MaxChars);
        mPtrs.push_back(text.c_str());
    }
    mPtrs.push_back(nullptr);
}

void CProfileNameList::Clear()
{
    mTexts.clear();
    mPtrs.clear();
}
