// Reading catalogue rows: fields of a record written by python's dbf
// module come back without their padding; an empty table and a record
// beyond the table are reported with the path (and the record number and
// count), and nothing is read.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/CatalogueRec.h"
#include "SOURCE/tables/CDbObj.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class CatalogueRecTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        gTraceLevel = 1;
        OpenTraceFile();
        gApplSetup.MASTERDir = mScratch.path();
    }

    // A catalogue table with a name, a diameter and a note column and the
    // given records ("name;dn;note" each).
    std::string Write(const char* name, std::initializer_list<const char*> records)
    {
        const std::string path = (mScratch.path() / name).string();
        const char* script = "import sys, dbf\n"
                             "t = dbf.Table(sys.argv[1], 'NAME C(20); DN N(6,0); NOTE C(30)', codepage='cp1252')\n"
                             "t.open(dbf.READ_WRITE)\n"
                             "for r in sys.argv[2:]:\n"
                             "    n, d, c = r.split(';')\n"
                             "    t.append((n, int(d), c))\n"
                             "t.close()\n";
        std::vector<std::string> args{zlxtest::kPython, "-c", script, path};
        for (const char* r : records)
            args.emplace_back(r);
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(args, out)) << out;
        return path;
    }

    static std::string Formatted(int textNo, const char* path)
    {
        char buf[1024];
        std::snprintf(buf, sizeof buf, GetStr1(textNo), path);
        return buf;
    }
};

} // namespace

TEST_F(CatalogueRecTest, FieldsOfARecordComeBackWithoutTheirPadding)
{
    const std::string path = Write("ROHRTYP.dbf", {"PE 100;110;innen glatt", "GG;150;"});
    char name[256] = "x", dn[256] = "x", note[256] = "x";
    ASSERT_EQ(0, ReadCatalogueFlds(path.c_str(), 0, 1, name, 2, dn, 3, note));
    EXPECT_EQ("PE 100", std::string(name));
    EXPECT_EQ("110", std::string(dn).substr(std::string(dn).find_first_not_of(' ')));
    EXPECT_EQ("innen glatt", std::string(note));
    char only[256] = "x";
    ASSERT_EQ(0, ReadCatalogueFlds("ROHRTYP.dbf", 1, 0, nullptr, 0, nullptr, 3, only)) << "in the master directory";
    EXPECT_EQ("", std::string(only));
    std::unique_ptr<CDbObj> table = OpenCatalogueRecord(path.c_str(), 1);
    ASSERT_TRUE(table);
    EXPECT_EQ(1, table->CurRec());
}

TEST_F(CatalogueRecTest, AnEmptyTableOrARecordBeyondItIsReportedAndNothingIsRead)
{
    const std::string empty = Write("LEER.dbf", {});
    char name[256] = "unchanged";
    EXPECT_EQ(-1, ReadCatalogueFlds(empty.c_str(), 0, 1, name));
    EXPECT_EQ("unchanged", std::string(name));
    EXPECT_NE(std::string::npos, TraceText().find(Formatted(1407, empty.c_str()))) << TraceText();

    const std::string two = Write("ZWEI.dbf", {"A;1;", "B;2;"});
    EXPECT_EQ(-1, ReadCatalogueFlds(two.c_str(), 2, 1, name));
    EXPECT_EQ(nullptr, OpenCatalogueRecord(two.c_str(), -1));
    EXPECT_EQ("unchanged", std::string(name));
    char expect[1024];
    std::snprintf(expect, sizeof expect, GetStr1(2659), 2, two.c_str(), 2);
    EXPECT_NE(std::string::npos, TraceText().find(expect)) << TraceText();
}

TEST_F(CatalogueRecTest, ADialogRunsOnTheCallersTextOnlyWithoutAParentBuffer)
{
    gDlgData.DlgBuff = std::make_unique<std::array<int16_t, MAXDLGVARS>>();
    gDlgData.SelRec = 5;
    char value[256] = "PE 100";
    EXPECT_EQ(0, RunDlogOnBuffer(20470, value));
    EXPECT_EQ("PE 100", std::string(value));
    EXPECT_NE(std::string::npos, TraceText().find("gDlgData.DlgBuff == NULL")) << TraceText();
    gDlgData.DlgBuff.reset();
}
