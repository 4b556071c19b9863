// The catalogue table definitions without a network: the rows of the list
// with their dialogs, rules and dependent fields, the capacity of the
// rules, refused ID tags, the transfer test of a dependent field, the
// key-to-name translation with its cache and built-in entries, and the
// lookups by key over tables written by python3-dbf.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableDlgByNo.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "tests/base/BaseFixture.h"
#include "tests/elements/ElementsFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class TypeTableDefTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path();
        BuildTypeTableList();
    }
    void TearDown() override
    {
        DeleteTypeTableList();
        gApplSetup.MASTERDir = mSavedMaster;
        BaseFixture::TearDown();
    }
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
            ++n;
        return n;
    }
    std::filesystem::path mSavedMaster;
};

TEST_F(TypeTableDefTest, RowsCarryDialogsRulesAndDependentFields)
{
    struct Row {
        int Index;
        const char* Tag;
        int Dlg;
        int SelectDlg;
        int Matches;
        int DepFlds;
        int ActiveFld;
    };
    const Row rows[] = {
        {0, "PROJECT", 156, 156, 1, 0, 4},          {1, "LAYER", 0, 0, 1, 0, 0},
        {2, "PIPETYPE", 155, 155, 2, 12, 10},       {3, "PUMPTYPE", 153, 153, 1, 6, 0},
        {5, "CABLETYPE", 177, 177, 1, 9, 0},        {6, "TRANSFRMRTYPE", 178, 178, 1, 9, 0},
        {7, "GENERATORTYPE", 182, 182, 1, 20, 0},   {9, "STREETS", 192, 192, 5, 16, 0},
        {10, "BEHPTYPE", 191, 191, 2, 4, 0},        {12, "LAYER", 156, 156, 1, 0, 4},
        {15, "SWMMDRAINSHAPES", 233, 20477, 2, 0, 0}, {16, "SWMMDPUMPS", 233, 20474, 1, 0, 0},
        {18, "SWMMDDROSSELN", 233, 20476, 1, 0, 0},
    };
    for (const Row& r : rows) {
        const CTypeTableDef* def = gTypeTableList[size_t(r.Index)];
        ASSERT_NE(nullptr, def) << r.Index;
        EXPECT_STREQ(r.Tag, def->mIDTag) << r.Index;
        EXPECT_EQ(r.Dlg, def->mEditDlgResID) << r.Tag;
        EXPECT_EQ(r.SelectDlg, def->mSelectDlgResID) << r.Tag;
        EXPECT_EQ(r.Matches, def->mMatchCount) << r.Tag;
        EXPECT_EQ(r.DepFlds, def->mDepFldCount) << r.Tag;
        EXPECT_EQ(r.ActiveFld, def->mActiveFld) << r.Tag;
        EXPECT_EQ(r.Index, def->GetListIndex());
    }
    EXPECT_EQ(nullptr, gTypeTableList[TABLELISTCOUNT]);
    // The two LAYER tables differ by index: the old layer types and the
    // layer list of the project table.
    EXPECT_EQ(0, gTypeTableList[1]->mMngrIndex);
    EXPECT_EQ(13, gTypeTableList[12]->mMngrIndex);
    EXPECT_EQ(gTypeTableList[1], FindTypeTable("LAYER"));
    // Manager 13 holds the project and the layer list: the project first.
    int index = -1;
    EXPECT_EQ(gTypeTableList[0], FindTypeTableByTyp(13, &index));
    EXPECT_EQ(0, index);
    EXPECT_EQ(gTypeTableList[14], FindTypeTableByTyp(61, &index));
    EXPECT_EQ(nullptr, FindTypeTableByTyp(2, &index));
    // The pipe types' dependent fields in registration order: DN of pipes
    // first, the roughness of every type in mode 2, PN of house pipes last.
    const CTypeTableDef* pipes = gTypeTableList[2];
    EXPECT_EQ(1, pipes->mDepFlds[0].mListFldNo);
    EXPECT_EQ(2, pipes->mDepFlds[0].Typ);
    EXPECT_EQ(9, pipes->mDepFlds[8].mListFldNo);
    EXPECT_EQ(0, pipes->mDepFlds[8].Typ);
    EXPECT_EQ(2, pipes->mDepFlds[8].mMode);
    EXPECT_STREQ("PN", pipes->mDepFlds[10].mRef->Name());
    EXPECT_EQ(38, pipes->mDepFlds[10].Typ);
    // The transformer's voltages U1 and U2 are never taken over.
    EXPECT_EQ(1, gTypeTableList[6]->mDepFlds[3].mMode);
    EXPECT_EQ(1, gTypeTableList[6]->mDepFlds[4].mMode);
    // Only tables with record-dialog fields answer their dialog number.
    EXPECT_EQ(1, gTypeTableList[5]->IsDlgRes(177));
    EXPECT_EQ(0, gTypeTableList[2]->IsDlgRes(155));
    EXPECT_EQ(0, RunTypeTableDlgByNo(155));
}

// A catalogue dialog whose table file is missing opens nothing and answers
// -1; its number belongs to the cable table all the same.
TEST_F(TypeTableDefTest, DialogWithoutTableFileOpensNothing)
{
    EXPECT_EQ(-1, gTypeTableList[5]->RunDlog());
    EXPECT_EQ(nullptr, gTypeTableList[5]->mDlogObj);
    EXPECT_EQ(1, RunTypeTableDlgByNo(177)) << "the number belongs to the cable table";
}

TEST_F(TypeTableDefTest, CapacityAndIDTagAreEnforced)
{
    gTraceLevel = 2;
    CTypeTableDef def("TEST", 1, 0, "T.DBF", 'T', "TBL", 1, 0, 0, 0);
    CFldRef* ref = def.OwnRef("FELD", 3);
    for (int i = 0; i < 10; ++i)
        def.AddMatch(int16_t(i + 1), i % 2 ? -1 : 5);
    def.AddMatch(99, ref);
    EXPECT_EQ(9, def.mMatchCount);
    EXPECT_EQ(9, def.mMatches[8].Typ);
    for (int i = 0; i < 32; ++i)
        def.AddDepFld(int16_t(i + 1), 2, ref, 0);
    def.AddDepFld(99, 2, 7, 0);
    EXPECT_EQ(31, def.mDepFldCount);
    EXPECT_EQ(31, def.mDepFlds[30].mListFldNo);
    const std::string trace = Trace();
    EXPECT_EQ(2, Count(trace, "*** Internal Error: \"mMatchCount < MAXMATCHES -1\""));
    EXPECT_EQ(2, Count(trace, "*** Internal Error: \"mDepFldCount < MAXDEPFIELDS -1\""));

    CTypeTableDef fifteen("ABCDEFGHIJKLMNO", 1, 0, nullptr, 'T', "TBL", 1, 0, 0, 0);
    EXPECT_STREQ("ABCDEFGHIJKLMNO", fifteen.mIDTag);
    EXPECT_STREQ("", fifteen.mFileName);
    CTypeTableDef sixteen("ABCDEFGHIJKLMNOP", 1, 0, "T.DBF", 'T', "TBL", 1, 0, 0, 0);
    EXPECT_STREQ("", sixteen.mIDTag) << "a cut tag would name another table";
    EXPECT_EQ(1, Count(Trace(), "*** Internal Error: \"strlen(IDTag) < sizeof(mIDTag)\""));
    gTraceLevel = 0;
}

// A dependent field outside the list is reported and answered with the
// first one, which callers then read harmlessly.
TEST_F(TypeTableDefTest, DependentFieldAccessorReportsAnIndexOutsideTheList)
{
    gTraceLevel = 2;
    CTypeTableDef def("TEST", 1, 0, "T.DBF", 'T', "TBL", 1, 0, 0, 0);
    def.AddDepFld(4, 2, 11, 0);
    def.AddDepFld(6, 5, 12, 2);
    struct Case {
        int fldNo;
        int16_t listFldNo;
        const char* report;
    };
    for (const Case& c : {Case{0, 4, nullptr}, Case{1, 6, nullptr}, Case{-1, 4, "fldNo >= 0"},
                          Case{2, 4, "fldNo < mDepFldCount"}, Case{30, 4, "fldNo < mDepFldCount"}}) {
        SCOPED_TRACE(c.fldNo);
        const std::string report = std::string("*** Internal Error: \"") + (c.report ? c.report : "");
        const int before = Count(Trace(), report);
        EXPECT_EQ(c.listFldNo, def.DepFld(c.fldNo).mListFldNo);
        EXPECT_EQ(c.report ? before + 1 : before, Count(Trace(), report));
    }
    gTraceLevel = 0;
}

// Mode 2 writes only over an empty value: 0 in a number, blanks, dots,
// tabs and line ends in a text.
TEST_F(TypeTableDefTest, TransferTestOfTheModes)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::WriteDbfTables(mScratch.path(), {{"E.DBF", "NUM N(8,2); TXT C(10)",
                                               {"(0, '')", "(2.5, '.')", "(-1, ' .\\t')", "(0, 'x')",
                                                "(0, ' . a')"}}});
    CDbObj db;
    ASSERT_EQ(0, db.Open((mScratch.path() / "E.DBF").c_str(), 1));
    CFldRef num("NUM");
    CFldRef txt("TXT");
    CFldRef missing("FEHLT");
    const int expectNum[] = {1, 0, 0, 1, 1};
    const int expectTxt[] = {1, 1, 1, 0, 0};
    for (int rec = 0; rec < 5; ++rec) {
        ASSERT_EQ(0, db.ReadRec(rec));
        EXPECT_EQ(expectNum[rec], MustWriteDepFld(&db, &num, 2)) << rec;
        EXPECT_EQ(expectTxt[rec], MustWriteDepFld(&db, &txt, 2)) << rec;
        EXPECT_EQ(1, MustWriteDepFld(&db, &num, 0));
        EXPECT_EQ(0, MustWriteDepFld(&db, &txt, 1));
        EXPECT_EQ(1, MustWriteDepFld(&db, &txt, 7)) << "an unknown mode writes";
        EXPECT_EQ(1, MustWriteDepFld(&db, &missing, 2));
    }
    EXPECT_EQ(0, MustWriteDepFld(&db, nullptr, 0));
}

// Keys become names through the table read once; the cache lives until
// ClearKeyCache, CloseDlog or RunDlog. Built-in entries need no file.
TEST_F(TypeTableDefTest, KeyToNameCachesTheTableAndKnowsBuiltInEntries)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CTypeTableDef* areas = gTypeTableList[4]; // consumption profiles: key 1, name 85
    const char* const builtIn[] = {" H0 \tHaushalt", "G1\tGewerbe", nullptr};
    areas->SetBuiltInNames(builtIn);
    char text[256] = "\tH0 ";
    EXPECT_EQ(1, areas->KeyToName(text)) << "the table file is missing";
    EXPECT_STREQ("Haushalt", text);
    char none[256] = "P1";
    EXPECT_EQ(-1, areas->KeyToName(none)) << "no table file";
    char probe[256];
    EXPECT_STREQ("G1\tGewerbe", areas->GetBuiltInName(1, probe));
    EXPECT_EQ(nullptr, areas->GetBuiltInName(2, probe));

    CTypeTableDef names("NAMES", 1, 0, "NAMEN.DBF", 'N', "TBL", 1, 2, 0, TT_KEYTONAME);
    const auto write = [&](const char* second) {
        zlxtest::WriteDbfTables(mScratch.path(),
                                {{"NAMEN.DBF", "KEY C(10); NAME C(20)",
                                  {"('k1', 'Erster')", "('k1', 'Zweiter')", "('k2', '')", second}}});
    };
    write("('k3', 'Alt')");
    std::snprintf(text, sizeof text, " k1 ");
    EXPECT_EQ(1, names.KeyToName(text));
    EXPECT_STREQ("Erster", text) << "the first pair of a key wins";
    std::snprintf(text, sizeof text, "k2");
    EXPECT_EQ(0, names.KeyToName(text)) << "a blank name is no pair";
    std::snprintf(text, sizeof text, "K1");
    EXPECT_EQ(0, names.KeyToName(text)) << "cache keys compare exactly";
    write("('k3', 'Neu')");
    std::snprintf(text, sizeof text, "k3");
    EXPECT_EQ(1, names.KeyToName(text));
    EXPECT_STREQ("Alt", text) << "answered from the cache";
    for (int way = 0; way < 3; ++way) {
        if (way == 0)
            names.ClearKeyCache();
        else if (way == 1)
            names.CloseDlog();
        else
            (void)names.RunDlog();
        EXPECT_TRUE(names.mKeyNameCache.empty()) << way;
    }
    std::snprintf(text, sizeof text, "k3");
    EXPECT_EQ(1, names.KeyToName(text));
    EXPECT_STREQ("Neu", text);
    CTypeTableDef plain("PLAIN", 1, 0, "NAMEN.DBF", 'N', "TBL", 1, 2, 0, 0);
    std::snprintf(text, sizeof text, "k3");
    EXPECT_EQ(0, plain.KeyToName(text)) << "without the attribute";
}

// Records by key without regard to case, deleted records left out; a
// missing file finds nothing, a file that cannot be opened is reported.
TEST_F(TypeTableDefTest, FindRecByKeyScansTheTable)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CTypeTableDef* pumps = gTypeTableList[3];
    EXPECT_EQ(-1, pumps->FindRecByKey("P1"));
    zlxtest::WriteDbfTables(mScratch.path(),
                            {{"PUMTABLE.DBF", "NAME C(10); H N(6,1)", {"('P1', 1)", "(' p2 ', 2)", "('P3', 3)"}}});
    EXPECT_EQ(0, pumps->FindRecByKey("p1"));
    EXPECT_EQ(1, pumps->FindRecByKey("P2"));
    EXPECT_EQ(-1, pumps->FindRecByKey("P4"));
    mScratch.write("PUMTABLE.DBF", "not a table");
    const size_t before = Trace().size();
    EXPECT_EQ(-1, pumps->FindRecByKey("P1"));
    EXPECT_NE(std::string::npos, Trace().find("PUMTABLE.DBF", before)) << "the failed open is reported";
}

} // namespace
