// String helpers: grouping and separators (checked against Python's locale
// module), byte sizes, counting name suffixes, glob matching, number pairs
// and the capacity checks of routines that make a text longer.
#include "SOURCE/base/StringHelpers.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using zlxtest::BaseFixture;

// The program settings the tests choose.
BaseSettings sSettings;

class StringHelpers : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        sSettings = BaseSettings{};
        sSettings.UseLocalNumFormat = 0;
        InitLocaleSeparators(); // "." and ","
    }
    void TearDown() override
    {
        gThousandsSep = 0;
        BaseFixture::TearDown();
    }

    zlxtest::ScopedSettings mSettings{[] { return sSettings; }};
};

std::string Grouped(double v, const char* format)
{
    char buf[64];
    return FormatDoubleGrouped(v, buf, sizeof buf, format);
}

TEST_F(StringHelpers, GroupsDigitsKeepingTheWidth)
{
    EXPECT_EQ(Grouped(1234567.891, "%.2f"), "1,234,567.89");
    EXPECT_EQ(Grouped(1234567.891, "%12.2f"), "1,234,567.89");
    EXPECT_EQ(Grouped(1234567.891, "%14.2f"), "  1,234,567.89");
    EXPECT_EQ(Grouped(1234567.891, "%.0f"), "1234568");
    EXPECT_EQ(Grouped(-1234.5, "%.1f"), "-1,234.5");
    EXPECT_EQ(Grouped(1.0, "%s"), "");
    char small[8];
    EXPECT_STREQ(FormatDoubleGrouped(1234567.0, small, sizeof small, "%.1f"), "1234567"); // cut, never overrun
}

TEST_F(StringHelpers, IntegerSeparatorsOnlyBetweenDigits)
{
    char buf[32];
    EXPECT_STREQ(FormatIntSep(1234567, buf, sizeof buf, '.'), "1.234.567");
    EXPECT_STREQ(FormatIntSep(-123, buf, sizeof buf, '.'), "-123");
    EXPECT_STREQ(FormatIntSep(-1234, buf, sizeof buf, '.'), "-1.234");
    EXPECT_STREQ(FormatIntGrouped(-1234567, buf, sizeof buf), "-1,234,567");
}

TEST_F(StringHelpers, ByteSizes)
{
    char buf[32];
    EXPECT_STREQ(FormatByteSize64(10240, buf), "10240 Bytes");
    EXPECT_STREQ(FormatByteSize64(10241, buf), "10 KB");
    EXPECT_STREQ(FormatByteSize64(5LL << 30, buf), "5120 MB");
    EXPECT_STREQ(FormatByteSize64(int64_t{11000} << 40, buf), "0 Mo Money"); // cut to 32 bits
}

TEST_F(StringHelpers, LocaleSeparatorsMatchPython)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string out;
    const int rc = zlxtest::RunCapture(
        {zlxtest::kPython, "-c",
         "import locale; locale.setlocale(locale.LC_ALL, 'de_DE.UTF-8'); c = locale.localeconv();"
         "print(c['decimal_point'] + c['thousands_sep'])"},
        out);
    if (rc != 0) {
        if (zlxtest::InCI())
            FAIL() << "de_DE.UTF-8 is not generated; run scripts/setup";
        GTEST_SKIP() << "locale de_DE.UTF-8 is not generated";
    }
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old ? old : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    sSettings.UseLocalNumFormat = 1;
    InitLocaleSeparators();
    old ? setenv("LC_ALL", saved.c_str(), 1) : unsetenv("LC_ALL");
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(gDecimalSep, out[0]);
    EXPECT_EQ(gThousandsSep, out[1]);
    EXPECT_EQ(Grouped(1234567.891, "%.2f"), "1.234.567,89");
    char typed[] = "1.234,5";
    EXPECT_STREQ(RemoveGrouping(typed), "1234.5");
}

TEST_F(StringHelpers, NameSuffixesCountUp)
{
    struct Case {
        const char* name;
        int hash;
        const char* next;
        const char* plain;
    } cases[] = {
        {"Pipe009", 0, "Pipe010", "Pipe010"},
        {"Pipe99", 0, "Pipe100", "Pipe100"},
        {"Pipe1#", 1, "Pipe2#", "Pipe20"},
        {"Pipe9#", 1, "Pipe10#", "Pipe100"},
    };
    for (const Case& c : cases) {
        char name[32];
        char plain[32] = "";
        std::strcpy(name, c.name);
        EXPECT_EQ(IncrementNumberSuffix(name, plain, 20, c.hash), 0) << c.name;
        EXPECT_STREQ(name, c.next);
        EXPECT_STREQ(plain, c.plain);
    }
    char none[] = "Pipe";
    EXPECT_EQ(IncrementNumberSuffix(none, nullptr, 20, 0), -1);
    char full[] = "P99";
    EXPECT_EQ(IncrementNumberSuffix(full, nullptr, 3, 0), -1);
    EXPECT_STREQ(full, "P99");
}

TEST_F(StringHelpers, LetterSuffixes)
{
    char name[32] = "Valve";
    EXPECT_STREQ(NextLetterSuffix(name, 31), "Valve-A");
    EXPECT_STREQ(NextLetterSuffix(name, 31), "Valve-B");
    std::strcpy(name, "Valve-Z");
    EXPECT_STREQ(NextLetterSuffix(name, 31), "Valve-Z-A");
    std::strcpy(name, "...");
    EXPECT_EQ(NextLetterSuffix(name, 31), nullptr);
    std::strcpy(name, "Valve");
    EXPECT_EQ(NextLetterSuffix(name, 6), nullptr);
}

TEST_F(StringHelpers, NumberTexts)
{
    char a[] = "0.0";
    EXPECT_STREQ(StripTrailingZeros(a), "0");
    char b[] = "12.500";
    EXPECT_STREQ(StripTrailingZeros(b), "12.5");
    char c[] = "100";
    EXPECT_STREQ(StripTrailingZeros(c), "100");
    EXPECT_EQ(SubstrToInt("12345", 1, 3), 234);
    EXPECT_EQ(SubstrToInt("12345", 5, 6), 0);
    EXPECT_EQ(IsNumeric("1e+5"), 1);
    EXPECT_EQ(IsNumeric("1e-5"), 0);
    EXPECT_EQ(IsNumeric(" -5"), 1);
    EXPECT_EQ(IsNumeric("1.2.3"), 0);
    EXPECT_EQ(IsNumericEx("FF", 1), 1);
    char fmt[] = "% 8 . 3f";
    int w = 0;
    int p = 0;
    EXPECT_EQ(ParseNumberPair(fmt, &w, &p), 3);
    EXPECT_EQ(w, 8);
}

TEST_F(StringHelpers, TwoNumbersAreNormalisedBeforeReading)
{
    struct Case {
        const char* text;
        int result;
        double first;
        double second;
    } cases[] = {
        {"1,5 2,5", 1, 1.5, 2.5},
        {"1,000.5 2,000", 1, 1000.5, 2000},
        {"3 4", 1, 3, 4},
        {"7", 0, 7, 0},
        {"1;2", 0, 0, 0},
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.text);
        double first = 0;
        double second = 0;
        EXPECT_EQ(ParseTwoNumbers(text, nullptr, &first, &second), c.result) << c.text;
        if (c.result || c.first) {
            EXPECT_DOUBLE_EQ(first, c.first) << c.text;
            EXPECT_DOUBLE_EQ(second, c.second) << c.text;
        }
    }
    char sep[] = "1x2";
    double x = 0;
    double y = 0;
    EXPECT_EQ(ParseTwoNumbers(sep, "X", &x, &y), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(IsNumberPair("1,5 2,5"), 1);
}

TEST_F(StringHelpers, WildcardIsGlobWithoutCase)
{
    struct Case {
        const char* pattern;
        const char* text;
        int result;
    } cases[] = {
        {"*.dbf", "NET.DBF", 0},    {"*.dbf", "NET.DBF.BAK", -1}, {"*abc*", "xabcx", 0},
        {"abc*", "abcdef", 0},      {"abc*x", "abcdef", -1},      {"ab?d", "ABCD", 0},
        {"ab?d", "ABC", -1},        {"*", "", 0},                 {"a*b*c", "aXbYc", 0},
        {"abc", "abcd", -1},
        // Brackets are ordinary characters.
        {"a[1]", "a[1]", 0},        {"a[1]", "a1", -1},           {"[a-c]x", "bx", -1},
        {"[a-c]x", "[A-C]X", 0},    {"*[!x]*", "ab[!X]cd", 0},    {"x[?]", "X[]]", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.result) << c.pattern << " / " << c.text;
}

TEST_F(StringHelpers, GrowingRoutinesRespectTheCapacity)
{
    char text[16] = "a-b-c";
    EXPECT_STREQ(StrReplaceAll(text, sizeof text, "-", "--"), "a--b--c");
    EXPECT_EQ(StrReplaceAll(text, sizeof text, "-", "-----"), nullptr);
    EXPECT_STREQ(text, "a--b--c"); // unchanged after the refusal
    EXPECT_STREQ(StrReplaceAll(text, sizeof text, "-", "-"), "a--b--c"); // never searches a replacement again
    char mixed[32] = "Abc aBC";
    EXPECT_STREQ(StrReplaceAllNoCase(mixed, sizeof mixed, "abc", "x"), "x x");
    char full[4] = "abc";
    EXPECT_STREQ(StrCatN(full, "def", sizeof full), "abc");
    EXPECT_STREQ(AppendCharN(full, 'd', sizeof full), "abc");
    std::string lines = "a\nb";
    AppendToLine(lines, 0, "%d", 1);
    AppendToLine(lines, 3, "x");
    EXPECT_EQ(lines, "a1\nb\n\nx");
}

TEST_F(StringHelpers, AffixesBlanksAndContainedTexts)
{
    struct {
        const char* text;
        const char* affix;
        const char* want;
    } const strips[] = {
        {"\"name\"", "\"", "name"}, {"xxabcxx", "xx", "abc"},  {"abab", "ab", ""}, {"ab", "ab", ""},
        {"aba", "aba", ""},          {"a", "aa", "a"},         {"abc", "", "abc"}, {"_a_b", "_", "a_b"},
        {"a_b_", "_", "a_b"},
    };
    for (const auto& c : strips) {
        char text[32];
        std::strcpy(text, c.text);
        EXPECT_STREQ(StripPrefixSuffix(text, c.affix), c.want) << c.text << " / " << c.affix;
    }

    struct {
        const char* text;
        int keepOne;
        const char* want;
    } const compress[] = {
        {"  a \t\r\n b  ", 1, " a b "}, {"  a \t\r\n b  ", 0, "ab"}, {"", 1, ""}, {"\t", 1, " "}, {"a b", 1, "a b"},
    };
    for (const auto& c : compress) {
        char text[32];
        std::strcpy(text, c.text);
        EXPECT_STREQ(CompressBlanks(text, c.keepOne), c.want) << c.keepOne;
    }

    struct {
        const char* pattern;
        const char* text;
        int want;
    } const contains[] = {
        {nullptr, "abc", 1},     {"", "abc", 1},          {"B", "abc", 1},         {"abd", "ABC", 0},
        {"\x84", "M\xE4rz", 1},  // an OEM umlaut finds its Windows form
        {"\x8E", "\xC4pfel", 1}, {"\xE4", "\xC4", 0}, // only a to z change case
        {"abc", "ab", 0},
    };
    for (const auto& c : contains)
        EXPECT_EQ(StrContainsNoCase(c.pattern, c.text), c.want) << (c.pattern ? c.pattern : "null") << " in " << c.text;
}

TEST_F(StringHelpers, TextLinesAreFoundOrMade)
{
    struct {
        const char* text;
        int n, extend;
        size_t at;
        const char* after;
    } const cases[] = {
        {"a\nb\nc", 1, 0, 2, "a\nb\nc"},  {"a\nb\nc", 2, 1, 4, "a\nb\nc"}, {"a\nb\nc", -3, 0, 0, "a\nb\nc"},
        {"a\nb", 3, 1, 5, "a\nb\n\n"},     {"a\n", 1, 0, 2, "a\n"},         {"a\n", 2, 1, 3, "a\n\n"},
        {"", 2, 1, 2, "\n\n"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(GotoTextLineEx(text, c.n, c.extend), c.at) << c.text << " line " << c.n;
        EXPECT_EQ(text, c.after) << c.text << " line " << c.n;
    }
    OpenTraceFile();
    std::string text = "a\nb";
    EXPECT_EQ(GotoTextLineEx(text, 3, 0), std::string::npos);
    EXPECT_EQ(text, "a\nb");
    EXPECT_EQ(GotoTextLine("a\nb", 2), nullptr);
    EXPECT_NE(TraceText().find("No == Line"), std::string::npos);
}

TEST_F(StringHelpers, BlanksAndHexDump)
{
    char t[] = " \t a b \t";
    EXPECT_STREQ(TrimBlanks(t), "a b");
    char nl[] = "\n";
    EXPECT_STREQ(TrimBlanks(nl), "\n");
    EXPECT_EQ(IsBlankStr("..."), 1);
    unsigned char zero[16] = {};
    char out[80];
    EXPECT_EQ(HexDumpLine(zero, out, 16), nullptr);
    const unsigned char bytes[] = {'A', 0x01, 'z'};
    EXPECT_EQ(std::string(HexDumpLine(bytes, out, 3)), "41 01 7a " + std::string(13 * 3, ' ') + " A.z");
    char umlauts[] = "\xE4\xF6\xFC\xDF-x";
    EXPECT_STREQ(ToIdentifier(umlauts), "aousx");
}

} // namespace
