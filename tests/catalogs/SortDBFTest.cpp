// The sorted view over tables written by python3-dbf: one entry per key,
// the dashes of an empty line and the mark of a deleted record, the
// empty-choice line, the default order with its skipped "*" and "{", a
// filter that keeps only the fixed lines, the cut texts and sort keys of a
// given order, a text builder, proposals, check marks written back (read
// by python3-dbfread) and a key rewritten in place.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/ListStrBuilder.h"
#include "SOURCE/catalogs/SortDBF.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes a dBASE III table with python3-dbf; a row starting with "-" is
// stored with its deletion mark.
void WriteTable(const std::filesystem::path& file, const std::string& fields, const std::vector<std::string>& rows)
{
    static const char* const kScript = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], sys.argv[2], dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
for r in sys.argv[3:]:
    gone = r.startswith('-')
    t.append(eval(r[1:] if gone else r))
    if gone:
        dbf.delete(t[-1])
t.close()
)";
    std::vector<std::string> argv = {zlxtest::kPython, "-c", kScript, file.string(), fields};
    argv.insert(argv.end(), rows.begin(), rows.end());
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
}

class SortDBFTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 300};
        mWin = xvt_win_create(W_DOC, &rct, "", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
        const RCT lr{10, 10, 250, 250};
        mList = xvt_ctl_create(WC_LBOX, &lr, "", mWin, 0, 10);
        gDlgData.StrBuff = nullptr;
        gDlgData.SelRec = -1;
    }
    void TearDown() override
    {
        mDB.Close();
        gDlgData.StrBuff = nullptr;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    // Writes the table and opens it (for update when Update).
    void Table(const std::string& fields, const std::vector<std::string>& rows, int Update = 0)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        mPath = mScratch.path() / "CAT.DBF";
        WriteTable(mPath, fields, rows);
        ASSERT_EQ(0, mDB.Open(mPath.c_str(), Update ? 0 : 1));
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        char text[256];
        for (int i = 0; i < xvt_list_count_all(mList); ++i)
            lines.emplace_back(xvt_list_get_elt(mList, i, text, sizeof text));
        return lines;
    }

    WINDOW mWin = NULL_WIN;
    WINDOW mList = NULL_WIN;
    CDbObj mDB;
    std::filesystem::path mPath;
};

const std::string kNameKey = "NAME C(20); ID C(10)";

TEST_F(SortDBFTest, OneEntryPerKeyIsTheFirstRecordOfThatKey)
{
    Table(kNameKey, {"('zweiter', 'B')", "('erster', 'A')", "('noch A', 'A')", "('drittes A', 'a')"});
    ASSERT_FALSE(HasFatalFailure());
    CSortDBF view(0, 1, 2, &mDB, CSortDBF::ATTR_SORTED | CSortDBF::ATTR_ONEPERKEY, nullptr);
    view.Sort();
    std::vector<int32_t> recs;
    for (const CSortDBF::Entry& e : view.mEntries)
        recs.push_back(e.rec);
    // Keys are told apart exactly: "a" is a key of its own.
    EXPECT_EQ((std::vector<int32_t>{3, 1, 0}), recs);
    EXPECT_EQ(3, view.FindRecByKey("A")) << "the first entry in sorted order";
}

TEST_F(SortDBFTest, EmptyLinesDeletedRecordsAndTheEmptyChoiceLine)
{
    Table(kNameKey, {"('Alpha', 'A1')", "('', '')", "-('Weg', 'W1')"});
    ASSERT_FALSE(HasFatalFailure());
    CSortDBF view(0, 1, 2, &mDB, 0, nullptr);
    ASSERT_EQ(0, view.FillList(mList, 1, 1, nullptr, nullptr));
    EXPECT_EQ((std::vector<std::string>{GetStr1(1568), "A1\tAlpha", std::string(28, '-'), "*W1\tWeg"}), Lines());
    EXPECT_EQ(-1, view.RecOfLine(0));
    EXPECT_EQ(0, view.RecOfLine(1));
    EXPECT_EQ(1, view.LineOfRec(0, nullptr));
    char key[256];
    xvt_list_set_sel(mList, 0, true);
    EXPECT_STREQ("", view.SelectedKey(mList, key)) << "the empty-choice line has no key";
    // Sorted, the deleted record is no entry.
    CSortDBF sorted(0, 1, 2, &mDB, CSortDBF::ATTR_SORTED, nullptr);
    ASSERT_EQ(0, sorted.FillList(mList, 1, 0, nullptr, nullptr));
    EXPECT_EQ((std::vector<std::string>{std::string(28, '-'), "A1\tAlpha"}), Lines());
}

TEST_F(SortDBFTest, DefaultOrderSkipsALeadingStarAndBrace)
{
    Table("NAME C(20)", {"('B',)", "('{Alpha}',)", "('Aa',)", "('*Ab',)", "('ab',)", "('{B',)"});
    ASSERT_FALSE(HasFatalFailure());
    CSortDBF view(0, 1, 0, &mDB, CSortDBF::ATTR_SORTED, nullptr);
    ASSERT_EQ(0, view.FillList(mList, 1, 0, nullptr, nullptr));
    // "ab" and "*Ab" compare equal and keep their record order.
    EXPECT_EQ((std::vector<std::string>{"Aa", "*Ab", "ab", "{Alpha}", "B", "{B"}), Lines());
}

TEST_F(SortDBFTest, AFilterThatMatchesNothingLeavesTheFixedLines)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    BuildTypeTableList();
    CTypeTableDef* def = gTypeTableList[4];
    static const char* const kBuiltIns[] = {"STD1\tStandard eins", "STD2\tStandard zwei", nullptr};
    def->SetBuiltInNames(kBuiltIns);
    Table(kNameKey, {"('Haushalt', 'H0')", "('Gewerbe', 'G0')"});
    ASSERT_FALSE(HasFatalFailure());
    CSortDBF view(0, 1, 2, &mDB, CSortDBF::ATTR_SORTED, def);
    char buffer[256] = "std2";
    gDlgData.StrBuff = buffer;
    ASSERT_EQ(0, view.FillList(mList, 1, 1, "xyz"));
    EXPECT_EQ((std::vector<std::string>{GetStr1(1568), "STD1\tStandard eins", "STD2\tStandard zwei"}), Lines());
    EXPECT_EQ(2, xvt_list_get_sel_index(mList)) << "a built-in entry is preselected by its key";
    EXPECT_EQ(-1, gDlgData.SelRec);
    char key[256];
    EXPECT_STREQ("STD2", view.SelectedKey(mList, key));

    std::strcpy(buffer, "g0");
    ASSERT_EQ(0, view.FillList(mList, 0, 0, "ge"));
    EXPECT_EQ((std::vector<std::string>{"G0\tGewerbe", "STD1\tStandard eins", "STD2\tStandard zwei"}), Lines());
    EXPECT_EQ(0, xvt_list_get_sel_index(mList));
    EXPECT_EQ(1, gDlgData.SelRec);
    // Without a selection buffer the built-in entries stay out.
    gDlgData.StrBuff = nullptr;
    ASSERT_EQ(0, view.FillList(mList, 0, 0, ""));
    EXPECT_EQ(2u, Lines().size());
    DeleteTypeTableList();
}

bool ByThirdKey(const CSortDBF::Entry& a, const CSortDBF::Entry& b)
{
    return std::strcmp(a.sortKey3, b.sortKey3) < 0;
}

TEST_F(SortDBFTest, TextsKeysAndSortKeysAreCut)
{
    Table("NAME C(100); ID C(200); S C(60)",
          {"('" + std::string(100, 'n') + "', '" + std::string(200, 'k') + "', '" + std::string(60, 'z') + "')",
           "('kurz', 'k2', 'a')"});
    ASSERT_FALSE(HasFatalFailure());
    const CSortDBF::Compare order{ByThirdKey, {0, 1, 3}};
    CSortDBF view(0, 1, 2, &mDB, CSortDBF::ATTR_SORTED, nullptr, &order);
    view.Sort();
    ASSERT_EQ(2u, view.mEntries.size());
    EXPECT_EQ(1, view.mEntries[0].rec) << "ordered by the third sort key";
    const CSortDBF::Entry& big = view.mEntries[1];
    EXPECT_EQ(63u, std::strlen(big.text));
    EXPECT_EQ(127u, std::strlen(big.key));
    EXPECT_EQ(std::string(31, 'n'), big.sortKey2);
    EXPECT_EQ(std::string(31, 'z'), big.sortKey3);
    EXPECT_STREQ("", big.sortKey1);
}

class BracketBuilder : public CListStrBuilder {
public:
    char* Build(CDbObj* Table, int32_t Rec, char* Out) override
    {
        char text[256];
        Table->ReadRec(Rec);
        std::snprintf(Out, 256, "[%s]", Table->GetText(1, text));
        return Out;
    }
};

TEST_F(SortDBFTest, ABuilderGivesTheTextsAndTheDeletionMarkStays)
{
    Table("NAME C(4)", {"('ab',)", "-('cd',)"});
    ASSERT_FALSE(HasFatalFailure());
    BracketBuilder builder;
    CSortDBF view(0, 1, 0, &mDB, CSortDBF::ATTR_TABDOTS, nullptr, nullptr, &builder);
    ASSERT_EQ(0, view.FillList(mList, 1, 0, nullptr, nullptr));
    EXPECT_EQ((std::vector<std::string>{"[ab]", "*[cd]"}), Lines());
}

// A proposal is the line text up to its tab, a tab and the entry's key.
TEST_F(SortDBFTest, ProposalsStopAfterTheHundredAndFirstAndIgnoreCase)
{
    std::vector<std::string> rows;
    for (int i = 0; i < 150; ++i)
        rows.push_back("('Rohr " + std::to_string(1000 + i) + "', 'R" + std::to_string(i) + "')");
    rows.push_back("('ANDERES', '')");
    Table("NAME C(20); ID C(10)", rows);
    ASSERT_FALSE(HasFatalFailure());
    CSortDBF view(0, 1, 0, &mDB, CSortDBF::ATTR_SORTED, nullptr);
    view.Sort();
    CEditListProposals proposals;
    view.AddProposals("ROHR", proposals);
    EXPECT_EQ(101, proposals.Count());
    EXPECT_NE(nullptr, proposals.Find("rohr 1100\trohr 1100")) << "keys compare without regard to case";
    EXPECT_EQ(nullptr, proposals.Find("Rohr 1101\tRohr 1101"));

    CEditListProposals twice;
    twice.Add("r7\tr7", 5, 7);
    CSortDBF withKey(0, 1, 2, &mDB, CSortDBF::ATTR_SORTED, nullptr);
    withKey.Sort();
    withKey.AddProposals("ROHR 1007", twice);
    withKey.AddProposals("ROHR 1008", twice);
    EXPECT_EQ(2, twice.Count());
    EXPECT_EQ(5, twice.Find("R7\tR7")->Mngr) << "a proposal there in any case is not added again";
    EXPECT_EQ(8, twice.Find("R8\tR8")->ObjNo) << "the record it came from";
}

TEST_F(SortDBFTest, CheckMarksAndKeysAreWrittenBack)
{
    Table("NAME C(10); AKTIV L", {"('eins', True)", "('zwei', False)", "('drei', True)"}, 1);
    ASSERT_FALSE(HasFatalFailure());
    CSortDBF view(2, 1, 0, &mDB, 0, nullptr);
    ASSERT_EQ(0, view.FillList(mList, 1, 0, nullptr, nullptr));
    EXPECT_TRUE(kit::ListRowChecked(mList, 0));
    EXPECT_FALSE(kit::ListRowChecked(mList, 1));
    EXPECT_TRUE(kit::ListRowChecked(mList, 2));
    kit::SetListRowChecked(mList, 0, false);
    kit::SetListRowChecked(mList, 1, true);
    ASSERT_EQ(0, view.StoreChecks(mList));
    ASSERT_EQ(0, view.PutKey(2, "DREI"));
    xvt_list_set_sel(mList, 1, true);
    view.Refresh(mList, 2, nullptr);
    char text[256];
    EXPECT_STREQ("DREI", xvt_list_get_elt(mList, 2, text, sizeof text));
    EXPECT_EQ(1, xvt_list_get_sel_index(mList)) << "the selection stays";
    mDB.Close();
    const char* script = R"(
import sys
from dbfread import DBF
print([(r['NAME'], r['AKTIV']) for r in DBF(sys.argv[1])])
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mPath.string()}, out)) << out;
    EXPECT_EQ("[('eins', False), ('zwei', True), ('DREI', True)]\n", out);
}

} // namespace
