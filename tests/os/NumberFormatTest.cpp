// Numbers in files keep "." as decimal separator under a German locale.
#include "platform/os/NumberFormat.h"

#include "platform/os/Files.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

// Switches the process to de_DE.UTF-8 for one test and back afterwards.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOld = std::setlocale(LC_ALL, nullptr);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
            if (zlxtest::InCI())
                FAIL() << "locale de_DE.UTF-8 is missing; scripts/setup generates it";
            GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, mOld.c_str()); }

private:
    std::string mOld;
};

TEST_F(GermanLocale, FileOfNumbersKeepsThePoint)
{
    // The locale really is German: plain printf writes a comma.
    char german[32];
    std::snprintf(german, sizeof german, "%.2f", 3.25);
    ASSERT_STREQ(german, "3,25");

    zlxtest::ScratchDir dir;
    const auto file = dir / "MGZAU.TXT";
    std::string text = os::FormatC("%10.3f %g %e\n", 1234.5678, 0.5, -2.5e-7);
    text += os::FormatNumberC(3.25, 2) + ";" + os::FormatNumberC(0.1) + ";" +
            os::FormatNumberC(-1e300) + "\n";
    ASSERT_EQ(os::WriteFileAtomic(file, text), 0);

    EXPECT_EQ(zlxtest::ScratchDir::read(file),
              "  1234.568 0.5 -2.500000e-07\n3.25;0.1;-1e+300\n");

    double value = 0;
    ASSERT_TRUE(os::ParseNumberC(" 1234.568 ", value));
    EXPECT_EQ(value, 1234.568);
    EXPECT_FALSE(os::ParseNumberC("3,25", value)) << "a German number is not a file number";

    // The locale is untouched for the rest of the program.
    std::snprintf(german, sizeof german, "%.1f", 0.5);
    EXPECT_STREQ(german, "0,5");
}

TEST(NumberFormat, FormatsAndParsesInTheCLocale)
{
    EXPECT_EQ(os::FormatC("%s=%5.1f|%-4d|%%", "p", 2.25, 7), "p=  2.2|7   |%");
    EXPECT_EQ(os::FormatC("%s", std::string(1000, 'x').c_str()).size(), 1000u);
    EXPECT_EQ(os::FormatNumberC(2.5, 0), "2");
    EXPECT_EQ(os::FormatNumberC(-0.125, 2), "-0.12");
    EXPECT_EQ(os::FormatNumberC(1.0 / 3.0), "0.3333333333333333");

    const struct {
        const char* text;
        bool ok;
        double value;
    } doubles[] = {
        {"0.1", true, 0.1}, {"-2.5e-3", true, -2.5e-3}, {"+7", true, 7}, {"\t42 ", true, 42},
        {"", false, 0},     {"1.2.3", false, 0},        {"12abc", false, 0}, {"0x10", false, 0},
    };
    for (const auto& c : doubles) {
        double value = -99;
        EXPECT_EQ(os::ParseNumberC(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
    }
    long long whole = 0;
    EXPECT_TRUE(os::ParseNumberC("-9000000000", whole));
    EXPECT_EQ(whole, -9000000000LL);
    EXPECT_FALSE(os::ParseNumberC("1.5", whole));
    EXPECT_FALSE(os::ParseNumberC("99999999999999999999", whole));
}

} // namespace
