// Archive tables read back into the node table of a real network: one
// stored time restored, a time that no record carries, an archive out of
// object order on which the search still ends, the whole archive from
// its file, and the structure check of an archive against a table whose
// result fields are described; values read back by python3-dbfread.
#include "tests/elements/ElementsFixture.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/imex/ArchiveRestore.h"
#include "SOURCE/imex/ArchiveStepRows.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kArchiveFields = "CLIENTID C(30); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14); ZUFLUSS N(10,3)";

std::string ArcRow(int no, const char* time, double inflow)
{
    char row[128];
    std::snprintf(row, sizeof row, "('', 1, %d, '%s', %.3f)", no, time, inflow);
    return row;
}

class ArchiveRestoreTest : public ElementsFixture {
protected:
    void OpenWithArchive(const std::vector<std::string>& rows)
    {
        OpenNet('W', {NodeRow("K1", 0, 0, 0.5), NodeRow("K2", 10, 0, 0.5), NodeRow("K3", 20, 0, 0.5)}, {},
                {{"ARCHIV.DBF", kArchiveFields, rows}});
        ASSERT_EQ(0, mArchive.Open((mDir / "ARCHIV.DBF").c_str(), 1));
    }
    void TearDown() override
    {
        mArchive.Close();
        ElementsFixture::TearDown();
    }

    CDbObj* Nodes() { return mNetz->Obj(KNOMNGR)->DB(); }

    // The node table's ZUFLUSS column as python3-dbfread reads the file.
    std::string Inflows(const char* File = "KTEST.DBF")
    {
        const char* script = R"(
import sys
from dbfread import DBF
print(' '.join('%g' % r['ZUFLUSS'] for r in DBF(sys.argv[1])))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / File).string()}, out))
            << out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    CDbObj mArchive;
};

const std::vector<std::string> kTwoSteps = {ArcRow(1, "T1", 1), ArcRow(2, "T1", 2), ArcRow(3, "T1", 3),
                                            ArcRow(1, "T2", 11), ArcRow(2, "T2", 12), ArcRow(3, "T2", 13)};

TEST_F(ArchiveRestoreTest, RestoresTheBlockOfTheGivenTime)
{
    OpenWithArchive(kTwoSteps);
    EXPECT_EQ(0, RestoreFromArchive(KNOMNGR, Nodes(), &mArchive, "T2", nullptr));
    EXPECT_EQ("11 12 13", Inflows());
    EXPECT_EQ(0, RestoreFromArchive(KNOMNGR, Nodes(), &mArchive, "T1", nullptr));
    EXPECT_EQ("1 2 3", Inflows());
}

TEST_F(ArchiveRestoreTest, ATimeNoRecordCarriesGivesMinusOneAndChangesNothing)
{
    OpenWithArchive(kTwoSteps);
    EXPECT_EQ(-1, RestoreFromArchive(KNOMNGR, Nodes(), &mArchive, "T9", nullptr));
    EXPECT_EQ("0.5 0.5 0.5", Inflows());
}

// On a worker thread the type's own table is updated through an object of
// its own: the objects named in the set reach the node table's file, the
// others only the table restored into.
TEST_F(ArchiveRestoreTest, WorkerThreadUpdatesTheLinkedTableThroughItsOwnObject)
{
    OpenWithArchive(kTwoSteps);
    std::filesystem::copy_file(mDir / "KTEST.DBF", mDir / "KCOPY.DBF");
    char name[256] = {};
    ASSERT_NE(nullptr, GetObjIDNameEx(Kno(2), name, sizeof name, 1));
    const std::set<std::string> ids = {name};
    int result = 1;
    std::thread worker([&] {
        CKyxDbObj copy(*mNetz->Obj(KNOMNGR)->DB());
        if (copy.Open((mDir / "KCOPY.DBF").c_str(), 0) != 0) {
            result = -100;
            return;
        }
        result = RestoreFromArchive(KNOMNGR, &copy, &mArchive, "T2", &ids);
        copy.Close();
    });
    worker.join();
    EXPECT_EQ(0, result);
    EXPECT_EQ("11 12 13", Inflows("KCOPY.DBF"));
    EXPECT_EQ("0.5 12 0.5", Inflows());
}

TEST_F(ArchiveRestoreTest, TheSearchEndsOnAnArchiveOutOfObjectOrder)
{
    // After the first block start the jump lands on a later object (back
    // one record) and then on an earlier one (on one record): a search
    // that trusted the order would swing between the two for ever.
    OpenWithArchive({ArcRow(1, "T1", 1), ArcRow(2, "T1", 2), ArcRow(0, "T1", 3), ArcRow(3, "T2", 4)});
    EXPECT_EQ(-1, RestoreFromArchive(KNOMNGR, Nodes(), &mArchive, "T2", nullptr));
    EXPECT_EQ("0.5 0.5 0.5", Inflows());
}

TEST_F(ArchiveRestoreTest, WholeArchiveFromItsFile)
{
    OpenWithArchive(kTwoSteps);
    EXPECT_EQ(0, RestoreFromArchiveFile((mDir / "ARCHIV.DBF").c_str(), KNOMNGR));
    EXPECT_EQ("11 12 13", Inflows());
    EXPECT_EQ(-4, RestoreFromArchiveFile((mDir / "MISSING.DBF").c_str(), KNOMNGR));
}

TEST_F(ArchiveRestoreTest, ARecordOfAnotherTypeEndsTheRestore)
{
    OpenWithArchive({ArcRow(1, "T1", 1), "('', 2, 2, 'T1', 2.0)"});
    EXPECT_EQ(-1, RestoreFromArchive(KNOMNGR, Nodes(), &mArchive, nullptr, nullptr));
}

TEST_F(ArchiveRestoreTest, TableWrittenToAnArchiveReadsBackAndRestores)
{
    OpenWithArchive({});
    CDbObj out;
    ASSERT_EQ(0, out.Open((mDir / "ARCHIV.DBF").c_str(), 0));
    ASSERT_EQ(0, WriteTableToArchive(Nodes(), &out, KNOMNGR, nullptr, "T5"));
    out.Close();
    const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1]):
    print(r['CLIENTTYP'], r['CLIENTNO'], r['TIME'], '%g' % r['ZUFLUSS'])
)";
    std::string rows;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / "ARCHIV.DBF").string()}, rows)) << rows;
    EXPECT_EQ("1 1 T5 0.5\n1 2 T5 0.5\n1 3 T5 0.5\n", rows);
    mArchive.Close();
    ASSERT_EQ(0, mArchive.Open((mDir / "ARCHIV.DBF").c_str(), 1));
    EXPECT_EQ(0, RestoreFromArchive(KNOMNGR, Nodes(), &mArchive, "T5", nullptr));
    EXPECT_EQ(-1, RestoreFromArchive(KNOMNGR, Nodes(), &mArchive, "T1", nullptr));
}

TEST_F(ArchiveRestoreTest, WorkerThreadsOnPrivateCopiesWriteWhatOneThreadWrites)
{
    OpenWithArchive({});
    mArchive.Close();
    const std::string nodesPath = (mDir / "KTEST.DBF").string();
    // Each writer opens its own copy of the node table and its own archive.
    auto write = [&](const std::string& name, int* result) {
        std::filesystem::copy_file(mDir / "ARCHIV.DBF", mDir / name);
        CKyxDbObj nodes(*mNetz->Obj(KNOMNGR)->DB());
        CDbObj out;
        if (nodes.Open(nodesPath.c_str(), 1) != 0 || out.Open((mDir / name).c_str(), 0) != 0) {
            *result = -100;
            return;
        }
        *result = WriteTableToArchive(&nodes, &out, KNOMNGR, nullptr, "T7");
        out.Close();
        nodes.Close();
    };
    int alone = 1;
    write("ALONE.DBF", &alone);
    ASSERT_EQ(0, alone);
    int a = 1, b = 1;
    std::thread first(write, "A.DBF", &a);
    std::thread second(write, "B.DBF", &b);
    first.join();
    second.join();
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, b);
    auto records = [&](const char* name) {
        return zlxtest::ReadDbfWithDbfread(mDir / name);
    };
    EXPECT_EQ(records("ALONE.DBF"), records("A.DBF"));
    EXPECT_EQ(records("ALONE.DBF"), records("B.DBF"));
    EXPECT_NE(std::string::npos, records("A.DBF").find("T7"));
}

TEST_F(ArchiveRestoreTest, StructureCheckCountsMissingAndNarrowColumns)
{
    OpenWithArchive({});
    zlxtest::WriteDbfTables(mDir, {{"TABLE.DBF", "ZUFLUSS N(10,3); PRES N(8,2); SWMMPRINT1 N(5,0); NAME C(20)", {}},
                                   {"NARROW.DBF",
                                    "CLIENTID C(30); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14); "
                                    "ZUFLUSS C(10); NAME C(10)",
                                    {}},
                                   {"NOREF.DBF", "ZUFLUSS N(10,3); PRES N(8,2); NAME C(20)", {}}});
    auto def = [](const char* name, char typ, int len, int dec, uint32_t flags) {
        CDefaultFldDef d;
        d.Ref.Set(name, 0);
        d.DbTyp = typ;
        d.Len = uint8_t(len);
        d.Dec = int8_t(dec);
        d.Flags = flags;
        d.Origin = FLDORIGIN_DEFS;
        std::snprintf(d.Text, sizeof d.Text, "%s", name);
        return d;
    };
    std::vector<CDefaultFldDef> defs = {def("ZUFLUSS", 'N', 10, 3, 0), def("PRES", 'N', 8, 2, 0x200000),
                                        def("SWMMPRINT1", 'N', 5, 0, 0x200000), def("NAME", 'C', 20, 0, 0),
                                        CDefaultFldDef{}};
    CKyxDbObj table(defs.data());
    ASSERT_EQ(0, table.Open((mDir / "TABLE.DBF").c_str(), 1));
    ASSERT_NE(nullptr, table.FldDesc(table.FldNo("PRES")));
    ASSERT_EQ(0x200000u, table.FldDesc(table.FldNo("PRES"))->Flags & 0x200000u);
    CDbObj narrow;
    ASSERT_EQ(0, narrow.Open((mDir / "NARROW.DBF").c_str(), 1));
    // PRES is missing, NAME is narrower; SWMMPRINT1 is missing without
    // counting, and ZUFLUSS of another type is only reported.
    EXPECT_EQ(2, CheckArchiveStructure(&table, &narrow, nullptr, KNOMNGR));
    // The archive of the restore tests lacks only the result field PRES.
    EXPECT_EQ(1, CheckArchiveStructure(&table, &mArchive, nullptr, KNOMNGR));
    CDbObj noRef;
    ASSERT_EQ(0, noRef.Open((mDir / "NOREF.DBF").c_str(), 1));
    EXPECT_EQ(4, CheckArchiveStructure(&table, &noRef, nullptr, KNOMNGR));
    narrow.Close();
    noRef.Close();
    table.Close();
}

TEST_F(ArchiveRestoreTest, CalculatedFieldsTheArchiveLacksAreListed)
{
    OpenNet('W', {"('K1', 0, 0, 1.0, 2.0, 3.0)"}, {}, {{"ARCHIV.DBF", kArchiveFields, {}}},
            "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); PRECH N(10,3); HP N(10,3)");
    ASSERT_EQ(0, mArchive.Open((mDir / "ARCHIV.DBF").c_str(), 1));
    CKyxDbObj* nodes = mNetz->Obj(KNOMNGR)->DB();
    // PRECH a calculated field, HP a result field; the archive holds
    // neither, ZUFLUSS is neither.
    nodes->FldDesc(nodes->FldNo("PRECH"))->Flags |= 0x8;
    nodes->FldDesc(nodes->FldNo("HP"))->Flags |= 0x10;
    nodes->GrafFlds().Insert(nodes->FldNo("ZUFLUSS"), -1);
    EXPECT_EQ(nodes->FldCount(), ListUnarchivedCalcFlds(KNOMNGR, &mArchive));
    std::string listed;
    for (int i = 0; i < nodes->GrafFlds().Count(1); ++i)
        listed += std::string(nodes->FldName(nodes->GrafFlds().Get(i))) + " ";
    std::string expected;
    for (int16_t f = 1; f <= nodes->FldCount(); ++f)
        if ((nodes->FldDesc(f)->Flags & 0x18) && !mArchive.FldNo(nodes->FldName(f)))
            expected += std::string(nodes->FldName(f)) + " ";
    EXPECT_EQ(expected, listed);
    EXPECT_EQ("PRECH HP ", listed);
    EXPECT_EQ(12, ListUnarchivedCalcFlds(12, &mArchive));
}

TEST(ArchiveDisplayPathTest, OneBlankBehindTheThirdSeparator)
{
    EXPECT_EQ("/home/user/archive/ x/N.DBF", ArchiveDisplayPath("/home/user/archive/x", "N.DBF"));
    // A stored path with backslashes counts them as separators too.
    EXPECT_EQ("C:\\A\\B\\ C/N.DBF", ArchiveDisplayPath("C:\\A\\B\\C", "N.DBF"));
    EXPECT_EQ("/a/N.DBF", ArchiveDisplayPath("/a", "N.DBF"));
}

} // namespace
