// Internal files and fixed-length texts of the solver's run time.
#include "F77Fixture.h"

#include "calc/CCALC/F77Strings.h"

#include <cstring>

namespace {

class F77Strings : public zlxtest::F77Fixture {};

TEST_F(F77Strings, InternalWriteFillsTheTextAndEndsIt)
{
    char text[40];
    std::memset(text, 'q', sizeof text);
    f_intwrite(text, 38, "(e12.5)");
    wrtfmt(INTERNAL_UNIT, "%g \n", 1.5);
    EXPECT_EQ(FcrtUnitTable[INTERNAL_UNIT].err, 0);
    EXPECT_EQ(std::string(text, 38), " 0.15000E+01" + std::string(26, ' '));
    EXPECT_EQ(text[38], '\0');
    EXPECT_EQ(text[39], 'q');
}

TEST_F(F77Strings, InternalRecordsStayInsideTheCallersBuffer)
{
    char two[22];
    std::memset(two, 'q', sizeof two);
    f_intwrite(two, 10, "(i3/i4)", sizeof two);
    wrtfmt(INTERNAL_UNIT, "%d %d \n", 1, 2);
    EXPECT_EQ(FcrtUnitTable[INTERNAL_UNIT].err, 0);
    EXPECT_EQ(std::string(two, 10), "  1       ");
    EXPECT_EQ(two[10], '\0');
    EXPECT_EQ(std::string(two + 11, 10), "   2      ");
    EXPECT_EQ(two[21], '\0');

    // Without a larger capacity a second record has no room: status 53.
    char one[12];
    std::memset(one, 'q', sizeof one);
    f_intwrite(one, 10, "(i3)");
    wrtfmt(INTERNAL_UNIT, "%d %d \n", 1, 2);
    EXPECT_EQ(FcrtUnitTable[INTERNAL_UNIT].err, 53);
    EXPECT_EQ(std::string(one, 10), "  1       ");
    EXPECT_EQ(one[11], 'q');

    // A record longer than the text: status 53, nothing beyond the text.
    char small[5];
    std::memset(small, 'q', sizeof small);
    f_intwrite(small, 3, "(i5)", sizeof small - 1);
    wrtfmt(INTERNAL_UNIT, "%d \n", 12345);
    EXPECT_EQ(FcrtUnitTable[INTERNAL_UNIT].err, 53);
    EXPECT_EQ(small[4], 'q');
}

TEST_F(F77Strings, SubstringWriteKeepsTheRestOfTheText)
{
    char text[] = "abcdefghij";
    f_intwritesub(text, 2, 5, "(i2)");
    wrtfmt(INTERNAL_UNIT, "%d \n", 7);
    EXPECT_STREQ(text, "ab 7  ghij");
    EXPECT_THROW(f_intwritesub(text, 5, 2, "(i2)"), FcrtFatalError);
}

TEST_F(F77Strings, FixedLengthTexts)
{
    EXPECT_EQ(f_strcmp("ABC", "ABC   "), 0);
    EXPECT_EQ(f_strcmp("AB", "ABC"), ' ' - 'C');
    EXPECT_EQ(f_strcmp(nullptr, "A"), -1);
    EXPECT_EQ(f_strcmp("A", nullptr), 1);
    EXPECT_EQ(f_specmp("old", "OLD  "), 0);

    const char raw[] = {65, 0, 66, 0};
    EXPECT_EQ(ntstr(raw, 4), "A B ");
    EXPECT_EQ(ntstr(raw, 0), "");

    char target[21];
    std::memset(target, 'q', sizeof target);
    target[0] = '\0';
    f_substrset(target, 5, 9, 20, "AB");
    EXPECT_EQ(std::string(target, 10), "     AB   ");
    EXPECT_EQ(target[20], '\0');

    char var[6];
    f_strassign(var, "ab", 5);
    EXPECT_STREQ(var, "ab   ");
    f_strpad(var, '*', 3);
    EXPECT_STREQ(var, "ab ");

    CHRTMP temp;
    f_concat(&temp, {"BER", ".", "TXT"});
    EXPECT_STREQ(temp.buffer.get(), "BER.TXT");
    f_subs(&temp, "NETZ", 2, 5);
    EXPECT_STREQ(temp.buffer.get(), "TZ  ");
    EXPECT_EQ(temp.length, 4);
    EXPECT_THROW(f_subs(nullptr, "x", 0, 0), FcrtFatalError);

    char name[] = " \t ber.log \n";
    f_trim(name);
    EXPECT_STREQ(name, "ber.log");
}

} // namespace
