// What the element classes ask of the tables beyond what they had: the
// change day of a record from its LASTMODI column (a time stamp, a day
// number, or none) against Python's date arithmetic, and the letters of
// "true".
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/tables/CDbObj.h"

#include <string>

namespace {

class TableServicesTest : public ElementsFixture {
protected:
    // The serial day of a date as Python counts it from 1899-12-30.
    static long PythonDay(const char* iso)
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                          "import sys, datetime as d; print((d.date.fromisoformat(sys.argv[1]) - "
                                          "d.date(1899, 12, 30)).days)",
                                          iso},
                                         out));
        return std::stol(out);
    }

    int32_t DayOf(const char* file, const char* fields, const std::string& row)
    {
        zlxtest::WriteDbfTables(mDir, {{file, fields, {row}}});
        CDbObj table;
        EXPECT_EQ(0, table.Open((mDir / file).string().c_str(), 1));
        EXPECT_EQ(0, table.ReadRec(0) < 0);
        const int32_t day = table.RecModDay();
        table.Close();
        return day;
    }
};

TEST_F(TableServicesTest, RecordChangeDay)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    EXPECT_EQ(PythonDay("2024-03-01"), DayOf("STAMP.DBF", "KNAM C(10); LASTMODI C(14)", "('K1', '20240301120000')"));
    EXPECT_EQ(45000, DayOf("DAYNO.DBF", "KNAM C(10); LASTMODI N(8,0)", "('K1', 45000)"));
    EXPECT_EQ(0, DayOf("NONE.DBF", "KNAM C(10)", "('K1',)"));
    EXPECT_EQ(0, DayOf("EMPTY.DBF", "KNAM C(10); LASTMODI C(14)", "('K1', '')"));
}

TEST_F(TableServicesTest, TrueLettersAreTheLanguagesYesLetters)
{
    const std::string letters = TrueLetters();
    EXPECT_NE(std::string::npos, letters.find('J'));
    EXPECT_NE(std::string::npos, letters.find('T'));
    for (char c : letters)
        EXPECT_EQ(1, CDbObj::IsTrueChar(c)) << c;
    EXPECT_EQ(0, CDbObj::IsTrueChar('N'));
}

} // namespace
