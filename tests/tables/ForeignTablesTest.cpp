// The table object on tables other programs wrote: yes/no values put into
// logical fields of a table from python's dbf module are read back by
// python's dbfread, and dates that GDAL left empty read as no date.
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/tables/CDbObj.h"

#include <gtest/gtest.h>

#include <string>

namespace zlxtest {
namespace {

class ForeignTables : public TablesFixture {};

TEST_F(ForeignTables, YesNoIntoLogicalFieldsIsTrueOrFalse)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string path = (mScratch.path() / "flags.dbf").string();
    const std::string script = "import sys, dbf\n"
                               "t = dbf.Table(sys.argv[1], 'name C(8); aktiv L; wert N(4,0)', dbf_type='db3')\n"
                               "t.open(dbf.READ_WRITE)\n"
                               "for i in range(8):\n"
                               "    t.append(('r%d' % i, False, i))\n"
                               "t.close()\n";
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c", script, path}, out)) << out;
    {
        CDbObj db;
        ASSERT_EQ(0, db.Open(path.c_str(), 0));
        ASSERT_EQ(0, db.ReadRec(0));
        db.SetBoolFld(2, 1);
        ASSERT_GE(db.ReadRec(1), 0);
        db.SetBoolFld(2, 0);
        // A number field still takes 1 or 0.
        db.SetBoolFld(3, 1);
        ASSERT_GE(db.Flush(), 0);
        // Letters other writers store for true, read as they always were.
        const char* const trueLetters = "JjYyTt";
        for (int r = 2; r < 8; ++r) {
            ASSERT_GE(db.ReadRec(r), 0);
            const char text[2] = {trueLetters[r - 2], '\0'};
            db.PutText(2, text);
        }
        ASSERT_GE(db.Flush(), 0);
        db.Close();
    }
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(0, dbfreadrec(&d, r));
        char typed = -1;
        ASSERT_EQ(0, dbgetfld(&d, 1, 2, &typed));
        const int expected = r == 1 ? 0 : 1;
        EXPECT_EQ(expected, dbfgetbool(&d, 2));
        // J and j are no logical letters; the typed read gives the
        // table's default for them.
        if (r != 2 && r != 3) {
            EXPECT_EQ(expected, typed);
        }
    }
    ASSERT_EQ(0, dbfreadrec(&d, 0));
    EXPECT_EQ('T', *d.RecPtr(2));
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    EXPECT_EQ('F', *d.RecPtr(2));
    EXPECT_EQ(1, dbfgetint(&d, 3));
    EXPECT_EQ(0, dbfclose(&d));
    {
        CDbObj db;
        ASSERT_EQ(0, db.Open(path.c_str(), 1));
        for (int r = 0; r < 8; ++r) {
            ASSERT_GE(db.ReadRec(r), 0);
            EXPECT_EQ(r == 1 ? 0 : 1, db.GetBoolFld(2)) << r;
        }
        db.Close();
    }
    // dbfread refuses J as a logical letter; the records we wrote read.
    const std::string script2 = "import sys\n"
                                "from dbfread import DBF\n"
                                "t = DBF(sys.argv[1])\n"
                                "for i, r in enumerate(t):\n"
                                "    print(r['NAME'], r['AKTIV'])\n"
                                "    if i == 1: break\n";
    ASSERT_EQ(0, RunCapture({kPython, "-c", script2, path}, out)) << out;
    EXPECT_EQ("r0 True\nr1 False\n", out);
}

TEST_F(ForeignTables, DatesGdalLeftEmptyReadAsNoDate)
{
    ZLX_REQUIRE_ORACLE(kPython);
    MakeDbfWithGdal(mScratch.path(), "dates", {"DATUM:D:8"}, {{"2024/01/05"}, {""}});
    const std::string path = (mScratch.path() / "dates.dbf").string();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 1));
    ASSERT_GE(db.ReadRec(0), 0);
    EXPECT_EQ(45296, db.GetLong(1));
    ASSERT_GE(db.ReadRec(1), 0);
    EXPECT_EQ(0, db.GetLong(1));
    EXPECT_EQ(0.0, db.GetDouble(1));
    db.Close();
}

} // namespace
} // namespace zlxtest
