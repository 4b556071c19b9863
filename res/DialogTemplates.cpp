// The dialog templates of a language bundle: one "dialog" line with number,
// width, height and title, a line per control with kind, id, rectangle, the
// mark of a radio button that is a Tab stop of its own, and text, and "end". Every error names the file and line.
#include "res/DialogTemplates.h"

#include "platform/os/CodePage.h"
#include "res/Bundle.h"

#include <array>
#include <charconv>
#include <set>
#include <sstream>
#include <string_view>

namespace res {
namespace {

constexpr std::array kKinds = {"button", "radio", "check", "edit", "text", "list", "listbutton", "listedit",
                               "group", "spin", "icon", "progress"};

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

class Parser {
public:
    Parser(const std::string& file, const std::string& stem, std::map<int, DialogTemplate>& out)
        : mFile(file), mStem(stem), mOut(out)
    {
    }

    int Parse(std::string_view content, std::string& error)
    {
        std::istringstream in{std::string(content)};
        std::string line;
        while (std::getline(in, line)) {
            ++mLine;
            if (!ParseLine(Trim(line))) {
                error = mFile + ":" + std::to_string(mLine) + ": " + mError;
                return 1;
            }
        }
        if (mCurrent != nullptr) {
            error = mFile + ": dialog " + std::to_string(mCurrentNo) + " has no \"end\"";
            return 1;
        }
        if (mStemRead != mStem || mVersionRead != kProgramVersion) {
            error = mFile + ": @stem " + mStemRead + " and @version " + mVersionRead + " must be " + mStem + " and " +
                    std::string(kProgramVersion);
            return 1;
        }
        return 0;
    }

private:
    bool Fail(std::string message)
    {
        mError = std::move(message);
        return false;
    }

    // Words and one quoted text at the end of the line.
    bool Split(std::string_view line, std::vector<std::string_view>& words, std::string& text, bool& hasText)
    {
        hasText = false;
        const auto quote = line.find('"');
        std::string_view head = line.substr(0, quote);
        if (quote != std::string_view::npos) {
            const auto close = line.rfind('"');
            if (close == quote)
                return Fail("a text lacks its closing quote");
            if (!Trim(line.substr(close + 1)).empty())
                return Fail("nothing may follow the text");
            const std::string_view utf8 = line.substr(quote + 1, close - quote - 1);
            auto converted = os::Utf8ToCp1252Exact(utf8);
            if (!converted)
                return Fail("the text holds invalid UTF-8 or a character that Windows-1252 cannot hold");
            text = std::move(*converted);
            hasText = true;
        }
        size_t at = 0;
        while (at < head.size()) {
            while (at < head.size() && (head[at] == ' ' || head[at] == '\t'))
                ++at;
            size_t end = at;
            while (end < head.size() && head[end] != ' ' && head[end] != '\t')
                ++end;
            if (end > at)
                words.push_back(head.substr(at, end - at));
            at = end;
        }
        return true;
    }

    static bool Number(std::string_view word, int& value)
    {
        const auto r = std::from_chars(word.data(), word.data() + word.size(), value);
        return r.ec == std::errc() && r.ptr == word.data() + word.size();
    }

    bool ParseLine(std::string_view line)
    {
        if (line.empty() || line.front() == '#')
            return true;
        std::vector<std::string_view> words;
        std::string text;
        bool hasText = false;
        if (!Split(line, words, text, hasText))
            return false;
        if (words.empty())
            return Fail("a line must begin with a keyword");
        if (words[0] == "@stem" || words[0] == "@version") {
            if (words.size() != 2 || hasText)
                return Fail(std::string(words[0]) + " needs one value");
            (words[0] == "@stem" ? mStemRead : mVersionRead) = words[1];
            return true;
        }
        if (words[0] == "dialog")
            return ParseDialog(words, text, hasText);
        if (words[0] == "end") {
            if (mCurrent == nullptr || words.size() != 1 || hasText)
                return Fail("\"end\" closes a dialog and stands alone");
            mCurrent = nullptr;
            return true;
        }
        return ParseControl(words, text, hasText);
    }

    // dialog <number> <width> <height> "<title>"
    bool ParseDialog(const std::vector<std::string_view>& words, std::string& title, bool hasText)
    {
        if (mCurrent != nullptr)
            return Fail("dialog " + std::to_string(mCurrentNo) + " is not closed by \"end\"");
        DialogTemplate t;
        int no = 0;
        if (words.size() != 4 || !hasText || !Number(words[1], no) || !Number(words[2], t.Width) ||
            !Number(words[3], t.Height))
            return Fail("expected: dialog <number> <width> <height> \"<title>\"");
        if (no < 0 || t.Width <= 0 || t.Height <= 0)
            return Fail("the number must not be negative, width and height must be positive");
        if (mOut.count(no) != 0)
            return Fail("dialog " + std::to_string(no) + " is given twice");
        t.Title = std::move(title);
        mCurrent = &(mOut[no] = std::move(t));
        mCurrentNo = no;
        mIds.clear();
        return true;
    }

    // <kind> <id> <top> <left> <bottom> <right> ["tabstop"] "<text>"
    bool ParseControl(std::vector<std::string_view> words, std::string& title, bool hasText)
    {
        if (mCurrent == nullptr)
            return Fail("a control must stand inside a dialog");
        bool known = false;
        for (const char* k : kKinds)
            known = known || words[0] == k;
        if (!known)
            return Fail("unknown control kind " + std::string(words[0]));
        DialogControl c;
        c.Kind = words[0];
        if (words.size() == 7 && words[6] == "tabstop") {
            if (c.Kind != "radio")
                return Fail("only a radio button takes \"tabstop\": other controls are Tab stops of their own");
            c.OwnTabStop = true;
            words.pop_back();
        }
        if (words.size() != 6 || !hasText || !Number(words[1], c.Id) || !Number(words[2], c.Top) ||
            !Number(words[3], c.Left) || !Number(words[4], c.Bottom) || !Number(words[5], c.Right))
            return Fail("expected: <kind> <id> <top> <left> <bottom> <right> [tabstop] \"<text>\"");
        if (c.Id <= 0 || !mIds.insert(c.Id).second)
            return Fail("control " + std::to_string(c.Id) + " must be positive and given once in its dialog");
        if (c.Top < 0 || c.Left < 0 || c.Top >= c.Bottom || c.Left >= c.Right || c.Bottom > mCurrent->Height ||
            c.Right > mCurrent->Width)
            return Fail("control " + std::to_string(c.Id) + " does not lie inside its dialog");
        c.Title = std::move(title);
        mCurrent->Controls.push_back(std::move(c));
        return true;
    }

    const std::string& mFile;
    const std::string& mStem;
    std::map<int, DialogTemplate>& mOut;
    std::string mStemRead;
    std::string mVersionRead;
    DialogTemplate* mCurrent = nullptr;
    int mCurrentNo = 0;
    std::set<int> mIds;
    int mLine = 0;
    std::string mError;
};

} // namespace

int ParseDialogTemplates(const std::string& file, std::string_view content, const std::string& stem,
                         std::map<int, DialogTemplate>& out, std::string& error)
{
    out.clear();
    const int r = Parser(file, stem, out).Parse(content, error);
    if (r != 0)
        out.clear();
    return r;
}

} // namespace res
