// Errors.txt from the electrical program's Messages.txt.
#include "SOURCE/extcalc/QzvMessages.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <strings.h>

namespace {

constexpr int kEnglish = 1;
constexpr size_t kPiece = 4096;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool BeginsWith(const char* Line, std::string_view Word)
{
    return strncasecmp(Line, Word.data(), Word.size()) == 0;
}

} // namespace

int QzvBuildErrorsFile(const std::filesystem::path& Dir)
{
    const std::filesystem::path messages = Dir / "Messages.txt";
    const std::filesystem::path errors = Dir / "Errors.txt";
    File in(std::fopen(messages.c_str(), "r"));
    if (!in) {
        ReportFileError(nullptr, messages.c_str());
        return 0;
    }
    File out(std::fopen(errors.c_str(), "w"));
    if (!out) {
        ReportFileError(nullptr, errors.c_str());
        return 0;
    }
    const bool english = gLanguage == kEnglish;
    const std::string_view errorWord = english ? "Error" : "Fehler";
    const std::string_view warningWord = english ? "Warning" : "Warnung";
    int result = 0;
    char line[kPiece];
    while (std::fgets(line, sizeof line, in.get())) {
        const bool error = BeginsWith(line, errorWord);
        if (!error && !BeginsWith(line, warningWord))
            continue;
        std::fputs(line, out.get());
        result = error ? 2 : (result > 1 ? result : 1);
    }
    // A failed write is reported; the lines found still decide what is shown.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get()))
        ReportFileError(nullptr, errors.c_str());
    return result;
}
