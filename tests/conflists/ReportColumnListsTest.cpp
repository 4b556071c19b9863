// A report's column lists: put into the report list as edited field lists,
// written with the report list into a configuration block, read back by
// the report list's own reader and taken out again unchanged; a report
// without lists or beyond the list gives none.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportColumnLists.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ReportColumnListsTest : public zlxtest::BaseFixture {
protected:
    void TearDown() override
    {
        gReportList = mSaved;
        zlxtest::BaseFixture::TearDown();
    }

    // The list's names in order, "|" after each.
    static std::string Names(const CFldArr& L)
    {
        std::string s;
        for (int i = 0; i < L.Count(1); ++i)
            s += std::string(L.RawEntry(i)->Name()) + "|";
        return s;
    }

    CReportList* mSaved = gReportList;
};

TEST_F(ReportColumnListsTest, WrittenWithTheReportsAndReadBack)
{
    auto Reports = std::make_unique<CReportList>();
    gReportList = Reports.get();
    ASSERT_GE(Reports->NewEntry("Knoten", 0), 0);
    ASSERT_GE(Reports->NewEntry("Leitungen", 0), 0);
    std::vector<ReportColumnList> Lists(2);
    Lists[0].Tag = "NODE";
    Lists[1].Tag = "PIPE";
    // Without an open table the entries are held by name.
    CDbObj Table;
    for (ReportColumnList& L : Lists)
        L.Flds.SetParentDB(&Table);
    for (const char* Name : {"ZOLVEXID", "NAME", "HOEHE"})
        ASSERT_EQ(Lists[0].Flds.Insert(0, -1, Name), 0);
    ASSERT_EQ(Lists[1].Flds.Insert(0, -1, "LAENGE"), 0);
    const int Second = Reports->FindName("Leitungen", -1);
    ASSERT_GE(Second, 0);
    ASSERT_EQ(SetReportColumnLists(Second, Lists), 0);
    const std::string& Tail = Reports->Kept(Second).Tail;
    ASSERT_GE(Tail.size(), 21u);
    EXPECT_EQ(Tail.substr(0, 9), std::string("+\x10\0\0\0NODE", 9)) << "a 16-byte tag record first";

    const std::string Path = (mScratch.path() / "reports.bin").string();
    {
        CBinFile File;
        ASSERT_TRUE(File.Open(Path, "wb"));
        ASSERT_EQ(Reports->ReadWrite(1, File, KNF_VERSION_CURRENT), 0);
        ASSERT_EQ(File.Close(), 0);
    }
    auto Read = std::make_unique<CReportList>();
    {
        CBinFile File;
        ASSERT_TRUE(File.Open(Path, "rb"));
        ASSERT_EQ(Read->ReadWrite(0, File, KNF_VERSION_CURRENT), 0);
    }
    gReportList = Read.get();
    ASSERT_EQ(Read->Count(), 2);
    std::vector<ReportColumnList> Back;
    ASSERT_EQ(GetReportColumnLists(Read->FindName("Leitungen", -1), Back), 0);
    ASSERT_EQ(Back.size(), 2u);
    EXPECT_EQ(Back[0].Tag, "NODE");
    EXPECT_EQ(Names(Back[0].Flds), "ZOLVEXID|NAME|HOEHE|");
    EXPECT_EQ(Back[1].Tag, "PIPE");
    EXPECT_EQ(Names(Back[1].Flds), "LAENGE|");

    // The other report keeps no lists; there is no third report.
    EXPECT_EQ(GetReportColumnLists(Read->FindName("Knoten", -1), Back), 0);
    EXPECT_TRUE(Back.empty());
    EXPECT_EQ(GetReportColumnLists(2, Back), -1);
    EXPECT_EQ(SetReportColumnLists(-1, Lists), -1);

    // Emptied, the report stores none again.
    std::vector<ReportColumnList> None;
    ASSERT_EQ(SetReportColumnLists(0, None), 0);
    EXPECT_EQ(GetReportColumnLists(0, Back), 0);
    EXPECT_TRUE(Back.empty());
}

} // namespace
