// The field level of the engine: field set-up, numbers in fixed-width
// fields with the overflow rule, typed reads, day numbers against python's
// calendar, and finding fields by name.
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/tables/DbfNumber.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace zlxtest {
namespace {

class DbfValues : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        ASSERT_EQ(0, dbfalloc(&d, 6, 400));
        std::strcpy(d.file_name, "VALUES.DBF");
        dbfldset(&d, 1, "N82", 'N', 8, 2);
        dbfldset(&d, 2, "N80", 'N', 8, 0);
        dbfldset(&d, 3, "N62", 'N', 6, 2);
        dbfldset(&d, 4, "N50", 'N', 5, 0);
        dbfldset(&d, 5, "N100", 'N', 10, 0);
        dbfldset(&d, 6, "LONGTEXT", 'C', 300, 0);
        std::memset(d.record.data(), ' ', d.rec_size);
    }

    std::string Put(int n, double value)
    {
        dbputfld(&d, 1, n, &value);
        return std::string(d.RecPtr(n), size_t(d.fields[size_t(n)].fld_len));
    }

    dfile d;
};

TEST_F(DbfValues, FieldLayoutAndFormats)
{
    EXPECT_EQ(1 + 8 + 8 + 6 + 5 + 10 + 300, int(d.rec_size));
    EXPECT_EQ(1, d.fields[1].rec_pos);
    EXPECT_EQ(9, d.fields[2].rec_pos);
    EXPECT_STREQ("%8.2lf", d.fields[1].val_fmt);
    EXPECT_STREQ("%254s", d.fields[6].val_fmt);
    EXPECT_EQ(254, d.fields[6].fld_len);
    EXPECT_EQ(300, d.fields[6].width);
    EXPECT_EQ(DBFE_FLDSET_RANGE, dbfldset(&d, 7, "X", 'C', 1, 0));
    ASSERT_EQ(0, dbfldset(&d, 2, "", 'C', -1, 2));
    EXPECT_EQ(0, d.fields[2].dec_pos);
    EXPECT_NE(std::string::npos, Trace().find("Dec_pos invalid for type: FldNo 2"));
}

TEST_F(DbfValues, NumbersIntoFields)
{
    struct Case {
        int field;
        double value;
        const char* stored;
    };
    const Case cases[] = {
        {1, 0.0, "    0.00"},       {2, 0.0, "       0"},      {3, -0.004, "  0.00"},
        {3, 3.14159, "  3.14"},     {3, 12345.678, "999.99"}, {3, -12345.678, "-99.99"},
        {4, 1234567.0, "99999"},    {4, -1234567.0, "-9999"}, {5, 9999999999.6, "9999999999"},
        {4, 99999.9999, "99999"},   {1, -12.5, "  -12.50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored, Put(c.field, c.value)) << c.field << " " << c.value;
}

TEST_F(DbfValues, OverflowsAreLoggedAndCounted)
{
    Put(4, 1234567.0);
    Put(4, -1234567.0);
    Put(5, 9999999999.6); // the same number as a 32-bit float: not counted
    Put(4, 99999.9999);
    EXPECT_EQ(3u, TakeDbfOverflows(&d));
    EXPECT_EQ(0u, TakeDbfOverflows(&d));
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find("Number overflow: 1234567 does not fit field \"N50\""));
    EXPECT_EQ(3, Count(trace, "Number overflow:"));
    ReportDbfOverflows(3, "VALUES.DBF");
    EXPECT_NE(std::string::npos, Trace().find("3 numbers did not fit their fields in \"VALUES.DBF\""));
}

TEST_F(DbfValues, TypedAndTextReads)
{
    double v = 1.0;
    std::memcpy(d.RecPtr(1), "  (12.5)", 8);
    ASSERT_EQ(0, dbgetfld(&d, 1, 1, &v));
    EXPECT_EQ(0.0, v);
    std::memcpy(d.RecPtr(1), "   0.000", 8);
    EXPECT_EQ(0.0, dbfgetdouble(&d, 1));
    std::memcpy(d.RecPtr(1), "  -12.50", 8);
    EXPECT_EQ(-12.5, dbfgetdouble(&d, 1));
    EXPECT_EQ(-12, dbfgetint(&d, 1));
    EXPECT_EQ(0.0, dbfgetdouble(&d, 6));
    EXPECT_NE(std::string::npos, Trace().find("CheckFldTyp:"));
    EXPECT_EQ(-1, CheckFldNo(&d, -1, 1));
    EXPECT_EQ(-1, CheckFldNo(&d, 32768, 1));
    EXPECT_EQ(0, CheckFldNo(&d, 6, 1));
    const std::string text(300, 'z');
    ASSERT_EQ(0, dbputfld(&d, 0, 6, text.c_str()));
    EXPECT_EQ(text, std::string(d.RecPtr(6), 300));
    char buf[300];
    EXPECT_EQ(254u, std::strlen(dbfgetstr(&d, 6, buf)));
    EXPECT_EQ(28, dbgetfld(&d, 0, 7, buf));
    EXPECT_EQ(29, dbputfld(&d, 0, 7, "x"));
}

TEST_F(DbfValues, LogicalAndDeletionFlags)
{
    dfile t;
    ASSERT_EQ(0, dbfalloc(&t, 1, 2));
    dbfldset(&t, 1, "AKTIV", 'L', 1, 0);
    for (const auto& [c, want] : {std::pair{'T', 1}, {'y', 1}, {'n', 0}, {'F', 0}, {'?', 0}}) {
        t.record[1] = c;
        char value = 9;
        dbgetfld(&t, 1, 1, &value);
        EXPECT_EQ(want, value) << c;
    }
    const char yes = 1;
    dbputfld(&t, 1, 0, &yes);
    EXPECT_EQ(1, dbfisdeleted(&t));
    dbputfld(&t, 1, 1, &yes);
    EXPECT_EQ('T', t.record[1]);
    t.record[1] = 'j';
    EXPECT_EQ(1, dbfgetbool(&t, 1));
}

TEST_F(DbfValues, FindFieldsByName)
{
    dfile t;
    ASSERT_EQ(0, dbfalloc(&t, 2, 30));
    dbfldset(&t, 1, "KNOTENNAME", 'C', 10, 0);
    dbfldset(&t, 2, "ZZ", 'C', 10, 0);
    const char* names[] = {"knotennameXYZ", "zz", "z", "FEHLT"};
    int numbers[4] = {-1, -1, -1, -1};
    EXPECT_EQ(0, dbfcon(&t, names, numbers, 4));
    EXPECT_EQ(1, numbers[0]);
    EXPECT_EQ(2, numbers[1]);
    EXPECT_EQ(0, numbers[2]);
    EXPECT_EQ(0, numbers[3]);
}

TEST_F(DbfValues, DayNumbers)
{
    EXPECT_EQ(25569, dbfdayno("19700101"));
    EXPECT_EQ(0, dbfdayno("        "));
    char buf[16];
    EXPECT_STREQ("19000101", dbfdatestr(2, buf));
    EXPECT_STREQ("", dbfdatestr(0, buf));
    EXPECT_STREQ("20000229", dbfdatestr(36585, buf));
    EXPECT_EQ(dbfdayno("19000301"), dbfdayno("19000229"));
}

TEST_F(DbfValues, DayNumbersAgreeWithPythonFrom1800To2200)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string script =
        "import datetime\n"
        "b = datetime.date(1899, 12, 30)\n"
        "d = datetime.date(1800, 1, 1)\n"
        "while d <= datetime.date(2200, 12, 31):\n"
        "    print(d.strftime('%Y%m%d'), (d - b).days)\n"
        "    d += datetime.timedelta(days=1)\n";
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c", script}, out));
    std::istringstream lines(out);
    std::string text;
    int32_t day = 0;
    int checked = 0;
    std::string wrong;
    char buf[16];
    while (lines >> text >> day) {
        ++checked;
        // Day 0 (30 December 1899) is the empty date: its text is empty.
        const std::string back = day == 0 ? std::string("18991230") : std::string(dbfdatestr(day, buf));
        if (dbfdayno(text.c_str()) != day || text != back)
            wrong += text + " " + std::to_string(day) + " " + std::to_string(dbfdayno(text.c_str())) + " " + back + "\n";
    }
    EXPECT_GT(checked, 146000);
    EXPECT_EQ("", wrong);
}

TEST_F(DbfValues, OverflowPatterns)
{
    EXPECT_EQ("999.99", OverflowPattern(6, 2, false));
    EXPECT_EQ("-99.99", OverflowPattern(6, 2, true));
    EXPECT_EQ("-9999", OverflowPattern(5, 0, true));
}

} // namespace
} // namespace zlxtest
