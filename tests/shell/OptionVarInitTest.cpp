// Start values of the option variables: every entry with a default takes
// it (checked against the golden table's default texts, parsed here), the
// others keep what they held; and the conversion of a text into a variable.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/VarText.h"
#include "SOURCE/shell/OptionVarTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The last default text of every variable name in the golden table: where
// a name occurs more than once, the last default given wins.
std::map<std::string, std::string> LastDefaults()
{
    std::ifstream in(ZLX_OPTION_VARS_FIXTURE);
    std::map<std::string, std::string> defaults;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t')) {
            cells.push_back(cell);
        }
        if (cells.size() == 7 && cells[4] != "-") {
            defaults[cells[1]] = cells[4].substr(1, cells[4].size() - 2);
        }
    }
    return defaults;
}

std::string Numeric(std::string text)
{
    for (char& c : text) {
        if (c == ',') {
            c = '.';
        }
    }
    return text;
}

// The numbers of a byte list ("8,2,3,2") as bytes, cleared behind them.
std::vector<char> ByteList(const std::string& text, std::size_t count)
{
    std::vector<char> bytes(count, 0);
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size() && n < count) {
        if (!std::isalnum(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && std::isalnum(static_cast<unsigned char>(text[j]))) {
            ++j;
        }
        bytes[n++] = static_cast<char>(std::atoi(text.substr(i, j - i).c_str()));
        i = j;
    }
    return bytes;
}

void ExpectHoldsDefault(const VarSaveEntry& e, const std::string& text)
{
    SCOPED_TRACE(std::string(e.Name) + " = \"" + text + "\"");
    const std::string num = Numeric(text);
    const long integer = std::atol(num.c_str());
    const OptVarKind kind = KindOfFormat(e.Format);
    if (auto* const* p8 = std::get_if<uint8_t*>(&e.Address)) {
        EXPECT_EQ(static_cast<uint8_t>(integer), **p8);
    } else if (auto* const* p16 = std::get_if<int16_t*>(&e.Address)) {
        EXPECT_EQ(static_cast<int16_t>(integer), **p16);
    } else if (auto* const* p32 = std::get_if<int32_t*>(&e.Address)) {
        EXPECT_EQ(static_cast<int32_t>(integer), **p32);
    } else if (auto* const* pf = std::get_if<float*>(&e.Address)) {
        EXPECT_FLOAT_EQ(static_cast<float>(std::strtod(num.c_str(), nullptr)), **pf);
    } else if (auto* const* pd = std::get_if<double*>(&e.Address)) {
        EXPECT_DOUBLE_EQ(std::strtod(num.c_str(), nullptr), **pd);
    } else if (const auto* chars = std::get_if<std::span<char>>(&e.Address); chars && kind == OptVarKind::Text) {
        EXPECT_EQ(text.substr(0, chars->size() - 2), std::string(chars->data()));
    } else if (chars && kind == OptVarKind::Hex) {
        EXPECT_EQ(ByteList(text, chars->size()), std::vector<char>(chars->begin(), chars->end()));
    } else if (const auto* block = std::get_if<std::span<int32_t>>(&e.Address)) {
        EXPECT_EQ(integer, block->front());
        for (std::size_t i = 1; i < block->size(); ++i) {
            EXPECT_EQ(0, (*block)[i]) << i;
        }
    } else if (auto* const* rect = std::get_if<KitRct*>(&e.Address)) {
        EXPECT_EQ(integer, (*rect)->top);
        EXPECT_EQ(0, (*rect)->left + (*rect)->bottom + (*rect)->right);
    } else if (auto* const* fld = std::get_if<CFldRef*>(&e.Address)) {
        EXPECT_STREQ("", (*fld)->Name());
        EXPECT_EQ(integer, (*fld)->FldNo());
    } else {
        ADD_FAILURE() << "a default on a variable of no known kind";
    }
}

// Puts a recognisable value into a variable without a default.
void PutSentinel(const OptVarRef& ref)
{
    if (auto* const* p8 = std::get_if<uint8_t*>(&ref)) {
        **p8 = 77;
    } else if (auto* const* p16 = std::get_if<int16_t*>(&ref)) {
        **p16 = -7;
    } else if (auto* const* p32 = std::get_if<int32_t*>(&ref)) {
        **p32 = 123456;
    } else if (auto* const* pf = std::get_if<float*>(&ref)) {
        **pf = 7.5f;
    } else if (auto* const* pd = std::get_if<double*>(&ref)) {
        **pd = 2.25;
    } else if (const auto* chars = std::get_if<std::span<char>>(&ref)) {
        std::fill(chars->begin(), chars->end(), 'k');
        chars->back() = '\0';
    } else if (const auto* block = std::get_if<std::span<int32_t>>(&ref)) {
        std::fill(block->begin(), block->end(), 99);
    } else if (auto* const* rect = std::get_if<KitRct*>(&ref)) {
        **rect = KitRct{1, 2, 3, 4};
    } else if (auto* const* fld = std::get_if<CFldRef*>(&ref)) {
        **fld = CFldRef("KEEP", 5);
    } else if (auto* const* spec = std::get_if<FileSpec*>(&ref)) {
        std::strcpy((*spec)->name, "keep.knf");
    }
}

void ExpectSentinel(const VarSaveEntry& e)
{
    SCOPED_TRACE(e.Name);
    const OptVarRef& ref = e.Address;
    if (auto* const* p8 = std::get_if<uint8_t*>(&ref)) {
        EXPECT_EQ(77, **p8);
    } else if (auto* const* p16 = std::get_if<int16_t*>(&ref)) {
        EXPECT_EQ(-7, **p16);
    } else if (auto* const* p32 = std::get_if<int32_t*>(&ref)) {
        EXPECT_EQ(123456, **p32);
    } else if (auto* const* pf = std::get_if<float*>(&ref)) {
        EXPECT_EQ(7.5f, **pf);
    } else if (auto* const* pd = std::get_if<double*>(&ref)) {
        EXPECT_EQ(2.25, **pd);
    } else if (const auto* chars = std::get_if<std::span<char>>(&ref)) {
        EXPECT_EQ(std::string(chars->size() - 1, 'k'), std::string(chars->data()));
    } else if (const auto* block = std::get_if<std::span<int32_t>>(&ref)) {
        for (int32_t v : *block) {
            EXPECT_EQ(99, v);
        }
    } else if (auto* const* rect = std::get_if<KitRct*>(&ref)) {
        EXPECT_EQ(4, (*rect)->right);
    } else if (auto* const* fld = std::get_if<CFldRef*>(&ref)) {
        EXPECT_STREQ("KEEP", (*fld)->Name());
    } else if (auto* const* spec = std::get_if<FileSpec*>(&ref)) {
        EXPECT_STREQ("keep.knf", (*spec)->name);
    }
}

// Variables without a default that the start sets on its own: the plotter
// pens, the recent-file paths, the fonts and the extract definition.
bool SetByTheStart(const std::string& name)
{
    return name == "PlotStiftColors" || name.rfind("RecentFilePaths", 0) == 0 || name.rfind("gExtrDef.Flds", 0) == 0 ||
           name == "gApplSetup.StdLFont" || name == "gApplSetup.FachLogFont" || name == "gApplSetup.LblLogFont";
}

// Puts every option variable back as it was when made: the tests here
// scramble the variables, and later tests of the same program read them
// (a configuration written with a scrambled printer record, say).
class OptionVarsKept {
public:
    OptionVarsKept()
    {
        for (int i = 0; i < VarSaveMapCount(); ++i)
            std::visit([this](auto ref) { Keep(ref); }, VarSaveMap[i].Address);
    }
    OptionVarsKept(const OptionVarsKept&) = delete;
    OptionVarsKept& operator=(const OptionVarsKept&) = delete;
    ~OptionVarsKept()
    {
        for (auto& restore : mRestore)
            restore();
    }

private:
    void Keep(std::monostate) {}
    template <class T>
    void Keep(T* var)
    {
        mRestore.push_back([var, saved = *var] { *var = saved; });
    }
    template <class T>
    void Keep(std::span<T> vars)
    {
        std::vector<std::byte> saved(vars.size_bytes());
        std::memcpy(saved.data(), vars.data(), saved.size());
        mRestore.push_back([vars, saved = std::move(saved)] { std::memcpy(vars.data(), saved.data(), saved.size()); });
    }

    std::vector<std::function<void()>> mRestore;
};

} // namespace

TEST(OptionVarInit, EveryEntryWithADefaultTakesItAndTheOthersKeepTheirs)
{
    const OptionVarsKept kept;
    const auto defaults = LastDefaults();
    ASSERT_FALSE(defaults.empty());
    // Scramble the defaulted variables and mark the others.
    for (int i = 0; i < VarSaveMapCount(); ++i) {
        PutSentinel(VarSaveMap[i].Address);
    }
    std::strcpy(gExtrDef.Flds[1].Val, "x");
    std::strcpy(RecentFilePaths[9], "/old/net.zlx");

    InitOptionVariables();

    std::set<std::string> checked;
    for (int i = 0; i < VarSaveMapCount(); ++i) {
        const VarSaveEntry& e = VarSaveMap[i];
        if (!checked.insert(e.Name).second || std::string(e.Name) == "Autotest") {
            continue;
        }
        const auto it = defaults.find(e.Name);
        if (it != defaults.end()) {
            ExpectHoldsDefault(e, it->second);
        } else if (!SetByTheStart(e.Name)) {
            ExpectSentinel(e);
        }
    }
}

TEST(OptionVarInit, TheStartSetsPensPathsFontsTestsAndExtract)
{
    const OptionVarsKept kept;
    std::strcpy(RecentFilePaths[9], "/old/net.zlx");
    std::strcpy(gExtrDef.Flds[0].Op, "=");
    InitOptionVariables();

    const int32_t pens[PLOTPENCOUNT] = {0, 0, 9, 4, 15, 6, 3, 13, 10};
    EXPECT_TRUE(std::equal(std::begin(pens), std::end(pens), std::begin(PlotStiftColors)));
    for (const auto& path : RecentFilePaths) {
        EXPECT_EQ(std::string(RECENTFILEPATHSIZE, '\0'), std::string(path, RECENTFILEPATHSIZE));
    }
    for (const LOGFONTA* font : {&gApplSetup.StdLFont, &gApplSetup.FachLogFont, &gApplSetup.LblLogFont}) {
        EXPECT_EQ(13, font->lfHeight);
        EXPECT_EQ(1, font->lfQuality);
        EXPECT_EQ(0x22, font->lfPitchAndFamily);
        EXPECT_EQ(0, font->lfWeight);
        EXPECT_STRNE("", font->lfFaceName);
    }
    for (int32_t flag : Autotest) {
        EXPECT_EQ(1, flag);
    }
    EXPECT_STREQ("", gExtrDef.Flds[0].Op);
    EXPECT_EQ(0, gExtrDef.Flds[1].FldNo);
}

TEST(OptionVarInit, TextsIntoVariablesOfEachKind)
{
    const OptionVarsKept kept;
    const int scalPrnt = FindVarSaveEntry("gUserSizes.ScalPrnt"); // a clamped scale
    const int sigFach = FindVarSaveEntry("gUserSizes.SigFach");   // not clamped
    const int kNam = FindVarSaveEntry("gNewObjPrefs.KNam");       // 12 bytes: at most 10 characters
    const int dist = FindVarSaveEntry("gDigiData.x1Wrld");
    const int fld = FindVarSaveEntry("gEdiFlt[3].Fld");
    const int medium = FindVarSaveEntry("gApplState.LastInstalledMedium");
    const int cache = FindVarSaveEntry("gOptn.DefPicCacheSize");
    const int lineType = FindVarSaveEntry("gOptnGraf.LineTypes[2]");

    struct Case {
        int No;
        const char* Text;
    };
    const Case cases[] = {{scalPrnt, "2,5"}, {sigFach, "12,25"}, {dist, "1234567,125"}, {fld, "-3"},
                          {medium, "4"},     {cache, "128000"},  {kNam, "K123456789012"}, {lineType, "16, 2 , 3,2"}};
    for (const auto& c : cases) {
        ASSERT_GE(c.No, 0);
        EXPECT_EQ(0, WriteVarFromText(c.No, c.Text)) << c.Text;
    }
    EXPECT_FLOAT_EQ(2.5f, gUserSizes.ScalPrnt);
    EXPECT_FLOAT_EQ(12.25f, gUserSizes.SigFach);
    EXPECT_DOUBLE_EQ(1234567.125, gDigiData.x1Wrld);
    EXPECT_EQ(-3, gEdiFlt[3].Fld);
    EXPECT_EQ(4, gApplState.LastInstalledMedium);
    EXPECT_EQ(128000, gOptn.DefPicCacheSize);
    EXPECT_STREQ("K123456789", gNewObjPrefs.KNam);
    const char expectedType[LINETYPESIZE] = {16, 2, 3, 2};
    EXPECT_EQ(0, std::memcmp(expectedType, gOptnGraf.LineTypes[2], LINETYPESIZE));

    // The symbol and line scales stay within 0.001 .. 10.
    EXPECT_EQ(0, WriteVarFromText(scalPrnt, "50"));
    EXPECT_FLOAT_EQ(10.0f, gUserSizes.ScalPrnt);
    EXPECT_EQ(0, WriteVarFromText(scalPrnt, "0"));
    EXPECT_FLOAT_EQ(0.001f, gUserSizes.ScalPrnt);
    EXPECT_EQ(0, WriteVarFromText(sigFach, "50"));
    EXPECT_FLOAT_EQ(50.0f, gUserSizes.SigFach);
}
