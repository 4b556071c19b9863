// Every text number the program's sources name is in both language
// bundles: the sources are walked for the calls that fetch a text by a
// literal number, for the named constants of text numbers and for the
// texts of the operating modes' tables, and each number found is looked up
// in ZLXRESDE and ZLXRESUS. A missing text shows
// up at run time as an internal error in front of the user, so a number
// without its text fails here, named with the file that uses it.
#include "res/Bundle.h"

#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// Calls whose first argument is a text number.
const std::regex kTextCall(R"(\b(?:GetStr\d*|LoadResString|LoadLabel|MessageDlogTxt|AskYesNoTxt|AskOkCancelTxt|)"
                           R"(StatusBarTextIdKeep|WatchText|WatchFormat|ReorgText|ShowText)\s*\(\s*(\d+)\s*[,)])");
// The status-bar text by number takes the level first.
const std::regex kStatusCall(R"(\bStatusBarTextId\s*\(\s*[^,()]+,\s*(\d+)\s*\))");
// Named constants of text numbers: kTxt..., kText..., ...Text, ...TextId,
// ...HintId.
const std::regex kTextConst(R"(\bconstexpr\s+(?:int|long|int32_t|short)\s+)"
                            R"((kTxt\w*|kText\w*|k\w*Text|k\w*TextId|k\w*TxtId|k\w*HintId)\s*=\s*(\d+)\s*;)");
// Constants of those names that hold sizes, places or first numbers of a
// range, not text numbers.
const std::regex kNotTextConst(R"(^k(?:Text|First\w*|Max\w*|Old\w*|Fld\w*|Ctl\w*)$|)"
                               R"((?:Size|Chars|Rows|WinFlags|Indent|ColorKind|Left|At|Dlg|Max)$)");

// The operating modes' rows: the element types' input modes give mode
// number, status text, second status text, icon, cursor, hint; the
// program's own modes the same after their number; the one-shot modes
// their icon and hint. A text number 0 is none.
const std::regex kTypeModeRow(R"(\{\d+, (?:Input|KDep|Str|StrKni|SDep|Rect|Poly), \{\d+, (\d+), (\d+), \d+, \d+, (\d+),)");
const std::regex kFixedModeRow(R"(\bMake<\w+>\(\d+, \d+, (\d+), (\d+), \d+, \d+, (\d+),)");
const std::regex kActionModeRow(R"(\bMake\w*Action<[^>]+>\(\s*\d+, \d+, (\d+)[,)])");

using Uses = std::map<int, std::set<std::string>>;

void Collect(const std::regex& re, int group, const std::string& text, const std::string& where, Uses& uses,
             const std::regex* skipName = nullptr)
{
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) {
        if (skipName && std::regex_search((*it)[1].str(), *skipName))
            continue;
        uses[std::stoi((*it)[group].str())].insert(where);
    }
}

void CollectModeTexts(const std::regex& re, int groups, const std::string& text, const std::string& where, Uses& uses)
{
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        for (int g = 1; g <= groups; ++g)
            if (const int id = std::stoi((*it)[g].str()); id != 0)
                uses[id].insert(where);
}

bool MayCallForText(const std::string& line)
{
    for (const char* name : {"GetStr", "LoadResString", "LoadLabel", "Txt(", "StatusBarTextIdKeep", "WatchText",
                             "WatchFormat", "ReorgText", "ShowText"})
        if (line.find(name) != std::string::npos)
            return true;
    return false;
}

// The calls and constants stand on one line each: only lines that can hold
// one go through the expressions. The mode tables are read whole.
void CollectLines(const std::string& text, const std::string& where, Uses& uses)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (MayCallForText(line))
            Collect(kTextCall, 1, line, where, uses);
        if (line.find("StatusBarTextId") != std::string::npos)
            Collect(kStatusCall, 1, line, where, uses);
        if (line.find("constexpr") != std::string::npos)
            Collect(kTextConst, 2, line, where, uses, &kNotTextConst);
    }
}

Uses TextNumbersOfSources(const fs::path& root)
{
    Uses uses;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h"))
            continue;
        std::ifstream in(p, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string text = buffer.str();
        const std::string where = fs::relative(p, root.parent_path()).string();
        CollectLines(text, where, uses);
        if (text.find("StrKni") != std::string::npos)
            CollectModeTexts(kTypeModeRow, 3, text, where, uses);
        if (text.find("Make<") != std::string::npos) {
            CollectModeTexts(kFixedModeRow, 3, text, where, uses);
            CollectModeTexts(kActionModeRow, 1, text, where, uses);
        }
    }
    return uses;
}

TEST(TextUses, EveryTextNumberOfTheSourcesIsInBothBundles)
{
    const Uses uses = TextNumbersOfSources(zlxtest::SourceDir() / "SOURCE");
    // The walk must find the texts the program is known to use, or it
    // checks nothing.
    ASSERT_GT(uses.size(), 500u);
    for (int known : {114, 1726, 1731, 1758, 1962, 1966, 2414})
        EXPECT_TRUE(uses.count(known)) << "the walk missed text " << known;
    for (const char* stem : {"ZLXRESDE", "ZLXRESUS"}) {
        res::Bundle bundle;
        std::string error;
        ASSERT_EQ(bundle.Load(res::BundleRoot() / stem, error), res::kLoadOk) << error;
        for (const auto& [id, files] : uses)
            EXPECT_NE(bundle.Text(id), nullptr) << "text " << id << " is missing in " << stem << ", used by "
                                                << *files.begin();
    }
}

} // namespace
