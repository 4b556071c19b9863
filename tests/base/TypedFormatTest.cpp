// Typed formatting: conversions corrected to the argument's type, "%%",
// missing arguments, null texts, signed 64-bit values and bounded output.
#include "SOURCE/base/TypedFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct Case {
    const char* name;
    std::string got;
    const char* expected;
};

TEST(TypedFormat, ConversionsFitTheArgumentType)
{
    const std::string text = "abc";
    std::string mutableText = "xyz";
    const char* nullText = nullptr;
    const std::string* nullString = nullptr;
    const Case cases[] = {
        {"float spec, int arg", TypedFormatStr("[%5.1f]", 42), "[   42]"},
        {"int spec, double arg", TypedFormatStr("[%6.2d]", 3.14159), "[  3.14]"},
        {"hex int", TypedFormatStr("%04X", 255), "00FF"},
        {"%i becomes %d", TypedFormatStr("%i", -7), "-7"},
        {"unsigned default", TypedFormatStr("%s", 4000000000u), "4000000000"},
        {"char as char", TypedFormatStr("<%c>", 'A'), "<A>"},
        {"char as number", TypedFormatStr("%d", 'A'), "65"},
        {"char wrong letter", TypedFormatStr("%f", 'A'), "A"},
        {"float e", TypedFormatStr("%.2e", 1234.5), "1.23e+03"},
        {"float E corrected", TypedFormatStr("%.1E", 2.5), "2.5"},
        {"length modifier dropped", TypedFormatStr("%ld|%lf", 5, 1.5), "5|1.500000"},
        {"star dropped", TypedFormatStr("[%*d]", 9), "[9]"},
        {"%n never writes", TypedFormatStr("%n", 3), "3"},
        {"negative int64 signed", TypedFormatStr("%d", -1234567890123LL), "-1234567890123"},
        {"int64 any letter", TypedFormatStr("%x", 4294967296LL), "4294967296"},
        {"C string", TypedFormatStr("%-5s|", "ab"), "ab   |"},
        {"string letter corrected", TypedFormatStr("%d", "ab"), "ab"},
        {"null C string", TypedFormatStr("%s", nullText), "NULL"},
        {"std::string", TypedFormatStr("%.2s", text), "ab"},
        {"std::string pointer", TypedFormatStr("%s", &mutableText), "xyz"},
        {"null std::string", TypedFormatStr("%s", nullString), "NULL"},
        {"percent percent, no args", TypedFormatStr("100%% sure"), "100% sure"},
        {"missing argument", TypedFormatStr("%d and %d!", 5), "5 and %d!"},
        {"no letter at all", TypedFormatStr("100%", 1), "100%"},
        {"letter found further on", TypedFormatStr("50% off", 1), "50 1ff"},
        {"long spec cut to 15 chars", TypedFormatStr("%000000000000005d", 7), "7"},
        {"twelve arguments", TypedFormatStr("%d%d%d%d%d%d%d%d%d%d%d%d", 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2),
         "123456789012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(TypedFormat, TypeNames)
{
    EXPECT_STREQ(FormatArgTypeName(TYP_INT), "TYP_INT");
    EXPECT_STREQ(FormatArgTypeName(TYP_STD_STRING_NONCONST), "TYP_STD_STRING_NONCONST");
    EXPECT_STREQ(FormatArgTypeName(9), "");
    EXPECT_EQ(FormatArg(int64_t(1)).Type(), TYP_INT64);
    EXPECT_EQ(FormatArg(2.0f).Type(), TYP_FLOAT);
}

TEST(TypedFormat, WideNumbersAreCutToTheirBuffer)
{
    EXPECT_EQ(TypedFormatStr("%600d", 1).size(), FORMATARG_NUM_BUFFER - 1);
    const std::string longText(2000, 'x');
    EXPECT_EQ(TypedFormatStr("%s", longText), longText);
}

TEST(TypedFormat, OutputFormsStayInsideTheirBuffers)
{
    std::string out = "old";
    EXPECT_STREQ(TypedFormatTo(out, "%s=%d", "n", 3), "n=3");

    char small[8];
    std::memset(small, '#', sizeof small);
    TypedSnprintf(small, 5, "%s", "abcdefgh");
    EXPECT_STREQ(small, "abcd");
    EXPECT_EQ(small[5], '#');

    char fixed[6];
    EXPECT_STREQ(TypedSprintf(fixed, "%d-%d", 12345, 678), "12345");

    char none[1] = {'x'};
    TypedSnprintf(none, 0, "%d", 1);
    EXPECT_EQ(none[0], 'x');
}

TEST(TypedFormat, FprintfReportsAFailedWrite)
{
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TypedFprintf(f, "%d|%s", 7, "x"), 3);
    std::rewind(f);
    char back[16] = {};
    ASSERT_NE(std::fgets(back, sizeof back, f), nullptr);
    EXPECT_STREQ(back, "7|x");
    std::fclose(f);

    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full)
        GTEST_SKIP() << "/dev/full is not available";
    std::setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_LT(TypedFprintf(full, "%d", 1), 0);
    std::fclose(full);
}

} // namespace
