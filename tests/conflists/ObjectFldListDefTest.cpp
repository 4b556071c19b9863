// Field-list definitions as a table-structure object over DBF files made by
// GDAL: finding entries, reading structures of one or several master
// files, widening identifying columns, and writing the structure as a new
// or a rewritten file that GDAL and dbfread read back.
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/StatusBar.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/TablesFixture.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using zlxtest::MakeDbfWithGdal;
using zlxtest::ReadDbfWithDbfread;

class FldList : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        gTraceLevel = 1;
    }

    std::string Gdal(const std::string& name, const std::vector<std::string>& specs,
                     const std::vector<std::vector<std::string>>& rows = {})
    {
        return MakeDbfWithGdal(mScratch.path(), name, specs, rows).string();
    }

    // "NAME T LEN.DEC" of every entry, separated by blanks.
    static std::string Layout(CObjectFldListDef& list)
    {
        std::string s;
        for (int i = 0; i < list.Count(); ++i) {
            const OneObjFld& d = list.Data(i)->Def.Desc;
            s += std::string(s.empty() ? "" : " ") + d.Ref.Name() + " " + d.DbTyp + " " + std::to_string(d.Len) +
                 "." + std::to_string(d.Dec);
        }
        return s;
    }
};

TEST_F(FldList, FindFldComparesExactlySkipsAndWarns)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CObjectFldListDef list("Test");
    ASSERT_EQ(0, list.ReadMasterStruct(Gdal("T", {"KNAM:C:10", "ZOLVEXID:C:8"}).c_str(), nullptr));
    EXPECT_EQ(1, list.FindFld("ZOLVEXID", -1, 0));
    EXPECT_EQ(-1, list.FindFld("zolvexid", -1, 0));
    EXPECT_EQ(-1, list.FindFld("ZOLVEXID", 1, 0));
    EXPECT_EQ(-1, list.FindFld(nullptr, -1, 0));
    EXPECT_EQ(0, Count(Trace(), "bereits vergeben"));
    EXPECT_EQ(0, list.FindFld("KNAM", -1, 1));
    EXPECT_EQ(1, Count(Trace(), "Der Name \"KNAM\" ist bereits vergeben."));
}

TEST_F(FldList, ReadsTheFileStructureInFileOrder)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CObjectFldListDef list("Test");
    EXPECT_EQ(nullptr, list.GetDB()); // no owning definition
    const std::string path = Gdal("T", {"KNAM:C:10", "DM:N:10:2", "ANZAHL:I:6", "ZOLVEXID:C:8"});
    ASSERT_EQ(0, list.ReadMasterStruct(path.c_str(), nullptr));
    EXPECT_EQ("KNAM C 10.0 DM N 10.2 ANZAHL N 6.0 ZOLVEXID C 8.0", Layout(list));
    EXPECT_EQ(0, list.Data(0)->Kinds[0]);
    // A second read of the same file changes nothing.
    ASSERT_EQ(0, list.ReadMasterStruct(path.c_str(), nullptr));
    EXPECT_EQ("KNAM C 10.0 DM N 10.2 ANZAHL N 6.0 ZOLVEXID C 8.0", Layout(list));
    EXPECT_EQ(-1, list.ReadMasterStruct((mScratch.path() / "MISSING.DBF").c_str(), nullptr));
}

TEST_F(FldList, AnOwnerWithoutTemplateTableCannotRead)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string path = Gdal("T", {"KNAM:C:10"});
    CObjectFldListDef list("Test");
    list.SetParentDef(0); // a new definition without type
    EXPECT_EQ(nullptr, list.GetDB());
    EXPECT_EQ(-1, list.ReadMasterStruct(path.c_str(), nullptr));
    EXPECT_EQ(0, list.Count());
    EXPECT_NE(std::string::npos, Trace().find("GetDB()"));
}

TEST_F(FldList, FormatsOfSeveralMasterFilesMergeToTheLargest)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CObjectFldListDef list("Test");
    ASSERT_EQ(0, list.ReadMasterStruct(Gdal("G", {"DM:N:10:2", "TYP:C:6"}).c_str(), "G"));
    ASSERT_EQ(0, list.ReadMasterStruct(Gdal("W", {"DM:N:12:0", "TYP:N:4", "NEU:C:3"}).c_str(), "W"));
    // The text column stays text, and the column only in W is added.
    EXPECT_EQ("DM N 12.2 TYP C 6.0 NEU C 3.0", Layout(list));
    const ObjFldDef& dm = *list.Data(0);
    EXPECT_STREQ("GW", dm.Kinds);
    EXPECT_EQ(10, dm.KindLen[0]);
    EXPECT_EQ(2, dm.KindDec[0]);
    EXPECT_EQ(12, dm.KindLen[1]);
    EXPECT_EQ(0, dm.KindDec[1]);
    EXPECT_STREQ("W", list.Data(2)->Kinds);
    EXPECT_EQ(1, Count(Trace(), "*** FieldTypError: Field   2 \"TYP"));
}

TEST_F(FldList, ColumnsFollowTheOrderOfTheFileReadLast)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CObjectFldListDef list("Test");
    ASSERT_EQ(0, list.ReadMasterStruct(Gdal("A", {"A:C:1", "B:C:2", "C:C:3"}).c_str(), nullptr));
    ASSERT_EQ(0, list.ReadMasterStruct(Gdal("B", {"C:C:3", "X:C:4", "A:C:1"}).c_str(), nullptr));
    EXPECT_EQ("C C 3.0 X C 4.0 A C 1.0 B C 2.0", Layout(list));
}

TEST_F(FldList, WidensOnlyTheIdentifyingColumnsThatAreTooShort)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CObjectFldListDef list("Test");
    ASSERT_EQ(0, list.ReadMasterStruct(Gdal("T", {"KNAM:C:10", "ENDNAM:C:30", "CLIENTID:C:8", "CLIENT2ID:C:20",
                                                  "ZOLVEXID:C:8", "BEMERKUNG:C:4"})
                                           .c_str(),
                                       nullptr));
    CFldMap links(2); // links name their start node ANFNAM
    EXPECT_EQ(2, list.WidenIdAndNameFlds(&links, 16, 24));
    EXPECT_EQ("KNAM C 10.0 ENDNAM C 30.0 CLIENTID C 16.0 CLIENT2ID C 20.0 ZOLVEXID C 16.0 BEMERKUNG C 4.0",
              Layout(list));
    CFldMap nodes(0);
    EXPECT_EQ(1, list.WidenIdAndNameFlds(&nodes, 16, 24));
    EXPECT_EQ(24, list.Data(0)->Def.Desc.Len);
    EXPECT_EQ(0, list.WidenIdAndNameFlds(&nodes, 16, 24));
    EXPECT_EQ(0, list.WidenIdAndNameFlds(nullptr, 16, 24));
}

TEST_F(FldList, CreatesAMissingFileWithTheColumnsOfItsKind)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CObjectFldListDef list("Test");
    ASSERT_EQ(0, list.ReadMasterStruct(Gdal("G", {"DM:N:10:2", "GASONLY:C:5"}).c_str(), "G"));
    ASSERT_EQ(0, list.ReadMasterStruct(Gdal("W", {"DM:N:12:0"}).c_str(), "W"));
    // An entry without kind letters goes into every file with its own format.
    CObjectFldListDef plain("Plain");
    ASSERT_EQ(0, plain.ReadMasterStruct(Gdal("P", {"ALL:C:7"}).c_str(), nullptr));
    *list.Data(list.FindFld("GASONLY", -1, 0)) = *plain.Data(0);
    const auto water = mScratch.path() / "NEUW.DBF";
    ASSERT_EQ(0, list.CreateMasterFile(water.c_str(), "W", nullptr));
    EXPECT_EQ("F DM N 12 0\nF ALL C 7 0\n", ReadDbfWithDbfread(water));
    const auto all = mScratch.path() / "NEUALL.DBF";
    ASSERT_EQ(0, list.CreateMasterFile(all.c_str(), nullptr, nullptr));
    EXPECT_EQ("F DM N 12 2\nF ALL C 7 0\n", ReadDbfWithDbfread(all));
    EXPECT_EQ(2, Count(Trace(), "Creating Masterfile"));
    // A calculated column never reaches a file.
    list.Data(0)->Def.Desc.Origin = FLDSTATE_CALC;
    const auto calc = mScratch.path() / "NEUCALC.DBF";
    ASSERT_EQ(0, list.CreateMasterFile(calc.c_str(), nullptr, nullptr));
    EXPECT_EQ("F ALL C 7 0\n", ReadDbfWithDbfread(calc));
}

TEST_F(FldList, CreatingFromASourceCopiesItFirst)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string source = Gdal("SRC", {"NAME:C:6", "WERT:N:8:2"}, {{"Eins", "1.25"}});
    CObjectFldListDef list("Test");
    ASSERT_EQ(0, list.ReadMasterStruct(source.c_str(), nullptr));
    list.Data(0)->Def.Desc.Len = 12;
    const auto target = mScratch.path() / "ZIEL.DBF";
    ASSERT_EQ(0, list.CreateMasterFile(target.c_str(), nullptr, source.c_str()));
    EXPECT_EQ("F NAME C 12 0\nF WERT N 8 2\nR Eins|1.25\n", ReadDbfWithDbfread(target));

    // A source that cannot be copied creates nothing: an empty table would
    // stand for the source's records.
    const auto other = mScratch.path() / "ANDERS.DBF";
    EXPECT_EQ(-1, list.CreateMasterFile(other.c_str(), nullptr, (mScratch.path() / "FEHLT.DBF").c_str()));
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(FldList, AnExistingFileIsRewrittenOnlyWhenItsStructureDiffers)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string path = Gdal("NETZ", {"ZOLVEXID:C:4", "DM:N:8:1"}, {{"K1", "100.5"}, {"K22", ""}});
    const std::string before = Bytes(path);
    CObjectFldListDef list("Test");
    ASSERT_EQ(0, list.ReadMasterStruct(path.c_str(), nullptr));
    EXPECT_EQ(-1, list.CreateMasterFile(path.c_str(), nullptr, nullptr));
    EXPECT_EQ(before, Bytes(path));
    list.Data(0)->Def.Desc.Len = 12;
    ASSERT_EQ(0, list.CreateMasterFile(path.c_str(), nullptr, nullptr));
    EXPECT_EQ("F ZOLVEXID C 12 0\nF DM N 8 1\nR K1|100.5\nR K22|\n", ReadDbfWithDbfread(path));
    EXPECT_EQ("Die Struktur von \"" + path + "\" wurde geschrieben.", std::string(gStatusBarFields[0].Text));
}

} // namespace
