// Loading a language bundle: reads <dir>/texts.txt (format in res/README.md),
// turns its UTF-8 texts into Windows-1252, and refuses the bundle when its
// version text is not the program's or when a text the code uses as a printf
// format holds other conversions than the code passes.
#include "res/Bundle.h"

#include "platform/os/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace res {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTextsFile = "texts.txt";
constexpr std::string_view kDialogsFile = "dialogs.txt";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s)
{
    s = TrimLeft(s);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// What one texts.txt holds, before it is checked and committed.
struct Parsed {
    std::string stem;
    std::string version;
    std::string language;
    std::map<int, std::string> texts; // UTF-8 as on disk
    std::map<int, int> lines;         // line where each text begins
};

// Reads the lines of texts.txt one by one; stops at the first error.
class TextsParser {
public:
    TextsParser(std::string fileName, Parsed& out) : mFile(std::move(fileName)), mOut(out) {}

    bool Parse(std::string_view content, std::string& error)
    {
        if (content.substr(0, kUtf8Bom.size()) == kUtf8Bom)
            content.remove_prefix(kUtf8Bom.size());
        std::istringstream in{std::string(content)};
        std::string line;
        while (std::getline(in, line)) {
            ++mLine;
            if (!ParseLine(Trim(line))) {
                error = mFile + ":" + std::to_string(mLine) + ": " + mError;
                return false;
            }
        }
        return true;
    }

private:
    bool Fail(std::string message)
    {
        mError = std::move(message);
        return false;
    }

    bool ParseLine(std::string_view line)
    {
        if (line.empty() || line.front() == '#') {
            mCurrent = -1; // a blank or comment line ends a continued text
            return true;
        }
        if (line.front() == '@') {
            mCurrent = -1;
            return ParseDirective(line);
        }
        if (line.front() == '"') {
            if (mCurrent < 0)
                return Fail("a continued text must follow a numbered text directly");
            return ParseStrings(line, mOut.texts[mCurrent]);
        }
        return ParseText(line);
    }

    bool ParseDirective(std::string_view line)
    {
        const auto space = line.find_first_of(" \t");
        const std::string_view key = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
        std::string* target = key == "@stem"       ? &mOut.stem
                              : key == "@version"  ? &mOut.version
                              : key == "@language" ? &mOut.language
                                                   : nullptr;
        if (target == nullptr)
            return Fail("unknown header line " + std::string(key) +
                        " (known: @stem, @version, @language)");
        if (value.empty())
            return Fail(std::string(key) + " needs a value");
        if (!target->empty())
            return Fail(std::string(key) + " is given twice");
        *target = value;
        return true;
    }

    // <number> = "<text>"
    bool ParseText(std::string_view line)
    {
        int id = 0;
        const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), id);
        if (ec != std::errc() || end == line.data() || id < 0)
            return Fail("expected a text number, a header line (@...), a comment (#) or a "
                        "continued text (\"...\")");
        std::string_view rest = TrimLeft(line.substr(static_cast<size_t>(end - line.data())));
        if (rest.empty() || rest.front() != '=')
            return Fail("expected '=' after text number " + std::to_string(id));
        rest = TrimLeft(rest.substr(1));
        if (rest.empty() || rest.front() != '"')
            return Fail("text " + std::to_string(id) + " must be given in double quotes");
        if (mOut.texts.count(id) != 0)
            return Fail("text " + std::to_string(id) + " is given twice (first on line " +
                        std::to_string(mOut.lines[id]) + ")");
        mOut.lines[id] = mLine;
        mCurrent = id;
        return ParseStrings(rest, mOut.texts[id]);
    }

    // One or more quoted strings, appended to `text`, then an optional comment.
    bool ParseStrings(std::string_view rest, std::string& text)
    {
        while (!rest.empty() && rest.front() == '"') {
            if (!ParseQuoted(rest, text))
                return false;
            rest = TrimLeft(rest);
        }
        if (!rest.empty() && rest.front() != '#')
            return Fail("unexpected characters after the closing quote: " + std::string(rest));
        return true;
    }

    // A string in double quotes at the front of `rest`, with the escapes
    // \n \t \r \" \\; `rest` is left behind the closing quote.
    bool ParseQuoted(std::string_view& rest, std::string& text)
    {
        size_t i = 1;
        for (; i < rest.size() && rest[i] != '"'; ++i) {
            if (rest[i] != '\\') {
                text += rest[i];
                continue;
            }
            if (++i == rest.size())
                break;
            switch (rest[i]) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case 'r': text += '\r'; break;
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            default:
                return Fail(std::string("unknown escape \\") + rest[i] +
                            " (known: \\n \\t \\r \\\" \\\\)");
            }
        }
        if (i >= rest.size())
            return Fail("the text has no closing quote");
        rest.remove_prefix(i + 1);
        return true;
    }

    std::string mFile;
    Parsed& mOut;
    int mLine = 0;
    int mCurrent = -1; // the text a continued string belongs to
    std::string mError;
};

bool ReadFile(const fs::path& file, std::string& content)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The header lines every bundle needs, and its stem matching its directory.
int CheckHeader(const Parsed& p, const fs::path& dir, const std::string& name, std::string& error)
{
    for (const auto& [value, key] : {std::pair{&p.stem, "@stem"}, std::pair{&p.version, "@version"},
                                     std::pair{&p.language, "@language"}}) {
        if (value->empty()) {
            error = name + ": the header line " + key + " is missing";
            return kLoadSyntax;
        }
    }
    if (p.stem != dir.filename().string()) {
        error = name + ": @stem " + p.stem + " does not match the directory " + dir.string();
        return kLoadSyntax;
    }
    if (p.version != kProgramVersion) {
        error = "language bundle " + p.stem + " (" + dir.string() + ") has version text \"" +
                p.version + "\", but this program is version \"" + std::string(kProgramVersion) +
                "\"; install the bundle of the same version";
        return kLoadVersion;
    }
    return kLoadOk;
}

// Converts every text to Windows-1252; a character it cannot hold is an error.
int ToCp1252(Parsed& p, const std::string& name, std::string& error)
{
    for (auto& [id, text] : p.texts) {
        auto converted = os::Utf8ToCp1252Exact(text);
        if (!converted) {
            error = name + ":" + std::to_string(p.lines[id]) + ": text " + std::to_string(id) +
                    " holds invalid UTF-8 or a character that Windows-1252 cannot hold";
            return kLoadSyntax;
        }
        text = std::move(*converted);
    }
    return kLoadOk;
}

// Every text of the format table that the bundle holds must carry exactly
// the conversions its callers pass; all mismatches are listed.
int CheckFormats(const Parsed& p, std::string& error)
{
    std::string found;
    for (const FormatUse& use : FormatUses()) {
        const auto it = p.texts.find(use.id);
        if (it == p.texts.end())
            continue;
        const std::string actual = FormatConversions(it->second);
        if (actual == use.conversions)
            continue;
        found += "\n  text " + std::to_string(use.id) + ": expected conversions \"" +
                 std::string(use.conversions) + "\", found \"" + actual + "\"";
    }
    if (found.empty())
        return kLoadOk;
    error = "language bundle " + p.stem + ": texts used as formats have the wrong conversions:" +
            found;
    return kLoadFormat;
}

} // namespace

int Bundle::Load(const fs::path& dir, std::string& error)
{
    error.clear();
    const fs::path file = dir / kTextsFile;
    std::string content;
    if (!ReadFile(file, content)) {
        error = "language bundle " + dir.string() + " cannot be read: " + file.string() +
                " is missing or unreadable";
        return kLoadNoBundle;
    }
    Parsed parsed;
    const std::string name = file.string();
    if (!TextsParser(name, parsed).Parse(content, error))
        return kLoadSyntax;
    mVersionRead = parsed.version;
    int status = CheckHeader(parsed, dir, name, error);
    if (status == kLoadOk)
        status = ToCp1252(parsed, name, error);
    if (status == kLoadOk)
        status = CheckFormats(parsed, error);
    if (status != kLoadOk)
        return status;
    std::map<int, DialogTemplate> dialogs;
    const fs::path dialogsFile = dir / kDialogsFile;
    std::string dialogsText;
    if (fs::exists(dialogsFile)) {
        if (!ReadFile(dialogsFile, dialogsText)) {
            error = dialogsFile.string() + " is unreadable";
            return kLoadNoBundle;
        }
        if (ParseDialogTemplates(dialogsFile.string(), dialogsText, parsed.stem, dialogs, error) != 0)
            return kLoadSyntax;
    }

    mStem = std::move(parsed.stem);
    mVersion = std::move(parsed.version);
    mLanguage = std::move(parsed.language);
    mTexts = std::move(parsed.texts);
    mDialogs = std::move(dialogs);
    return kLoadOk;
}

const std::string* Bundle::Text(int id) const
{
    const auto it = mTexts.find(id);
    return it == mTexts.end() ? nullptr : &it->second;
}

const DialogTemplate* Bundle::Dialog(int id) const
{
    const auto it = mDialogs.find(id);
    return it == mDialogs.end() ? nullptr : &it->second;
}

fs::path BundleRoot()
{
    if (const char* dir = std::getenv("ZLX_RES_DIR"); dir != nullptr && dir[0] != '\0')
        return dir;
    return ZLX_RES_DEFAULT_DIR;
}

} // namespace res
