// Field-list definitions: entries kept as stored through reading and
// writing, copies, lines, filter and new entries of the list; and the list
// as a table-structure object over DBF files made by GDAL: finding entries,
// reading structures of one or several master files, widening identifying
// columns, and writing the structure as a new or a rewritten file that GDAL
// and dbfread read back.
#include "SOURCE/conflists/ObjectFldListDef.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/StatusBar.h"
#include "tests/conflists/StoredBytes.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/TablesFixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
            const OneObjFld d = list.Fld(i)->Def.Desc;
            s += std::string(s.empty() ? "" : " ") + d.Ref.Name() + " " + d.DbTyp + " " + std::to_string(d.Len) +
                 "." + std::to_string(d.Dec);
        }
        return s;
    }

    // Changes the column description of entry No.
    template <class F>
    static void SetDesc(CObjectFldListDef& list, int No, F Change)
    {
        ObjFldDef e = *list.Fld(No);
        Change(e.Def.Desc);
        ASSERT_EQ(0, list.SetFld(No, e));
    }
};

// A stored list: the count, then records of StoredSize bytes, each a
// column name followed by bytes no reader interprets the same way.
std::string StoredList(int StoredSize, const std::vector<std::string>& Names)
{
    std::string b{char(Names.size() & 0xFF), char(Names.size() >> 8)};
    for (size_t i = 0; i < Names.size(); ++i) {
        std::string rec(size_t(StoredSize), char(0xA0 + i));
        rec.replace(0, 32, std::string(32, '\0'));
        rec.replace(0, Names[i].size(), Names[i]);
        rec.replace(55, 16, std::string("Stra\xDF" "e\0nicht leer", 16));
        b += rec;
    }
    return b;
}

class FldListFile : public FldList {
protected:
    using FilePtr = zlxtest::FilePtr;
    static FilePtr Stream(const std::string& Bytes) { return zlxtest::StreamOf(Bytes); }
    static std::string Written(CObjectFldListDef& List)
    {
        FilePtr f(std::tmpfile(), &std::fclose);
        EXPECT_EQ(0, List.ReadWrite(1, f.get(), 108, kObjFldDefSize));
        std::string b(size_t(std::ftell(f.get())), '\0');
        std::rewind(f.get());
        EXPECT_EQ(b.size(), std::fread(b.data(), 1, b.size(), f.get()));
        return b;
    }
};

// Every byte of an entry is kept from reading to writing; longer stored
// entries lose only what lies beyond the record, shorter ones are filled
// with zeros.
TEST_F(FldListFile, EntriesAreWrittenBackAsStored)
{
    const std::string stored = StoredList(kObjFldDefSize, {"STRASSE", std::string(30, 'N')});
    CObjectFldListDef list("Test");
    ASSERT_EQ(0, list.ReadWrite(0, Stream(stored).get(), 108, kObjFldDefSize));
    ASSERT_EQ(2, list.Count());
    EXPECT_EQ(1, list.FindFld(std::string(30, 'N').c_str(), -1, 0));
    EXPECT_STREQ("Stra\xDF" "e", list.Fld(0)->Def.Desc.Text);
    EXPECT_EQ(stored, Written(list));

    CObjectFldListDef wide("Test");
    ASSERT_EQ(0, wide.ReadWrite(0, Stream(StoredList(540, {"A", "B"})).get(), 108, 540));
    std::string cut = StoredList(540, {"A", "B"});
    cut.erase(2 + 540 + 528, 12).erase(2 + 528, 12);
    EXPECT_EQ(cut, Written(wide));

    CObjectFldListDef narrow("Test");
    ASSERT_EQ(0, narrow.ReadWrite(0, Stream(StoredList(500, {"A"})).get(), 108, 500));
    EXPECT_EQ(StoredList(500, {"A"}) + std::string(28, '\0'), Written(narrow));
}

TEST_F(FldListFile, AFailedReadKeepsTheEntriesReadWhole)
{
    const std::string stored = StoredList(kObjFldDefSize, {"A", "B", "C"});
    CObjectFldListDef list("Test");
    EXPECT_EQ(-1, list.ReadWrite(0, Stream(stored.substr(0, stored.size() - 1)).get(), 108, kObjFldDefSize));
    EXPECT_EQ(2, list.Count());
    EXPECT_EQ(-1, list.ReadWrite(0, Stream("\xFF\xFF").get(), 108, kObjFldDefSize));
}

// Copies hold their own entries: a change to one never shows in the other.
TEST_F(FldList, CopiesHoldTheirOwnEntries)
{
    CObjectFldListDef list("Knoten");
    list.SetMedia("GW");
    ASSERT_EQ(0, list.AddFld("Name", "KNAM", 'C', 10, 0));
    CObjectFldListDef copy(list);
    SetDesc(copy, 0, [](OneObjFld& d) { d.Len = 20; });
    EXPECT_EQ(10, list.Fld(0)->Def.Desc.Len);

    CObjectFldListDef other("Leitungen");
    ASSERT_EQ(0, other.AddFld("Durchmesser", "DM", 'N', 8, 2));
    other = copy;
    ASSERT_EQ(1, other.AddFld("Hoehe", "GEOH", 'N', 8, 2));
    EXPECT_EQ(1, copy.Count());
    EXPECT_STREQ("Knoten", other.GetListName());
    EXPECT_STREQ("GW", other.Media());
    EXPECT_EQ(20, other.Fld(0)->Def.Desc.Len);
    auto& self = other;
    other = self;
    EXPECT_EQ(2, other.Count());
    EXPECT_EQ(-1, other.SetFld(2, *other.Fld(0)));
    EXPECT_FALSE(other.Fld(-1).has_value());
}

// Entries have no names; the lines and the filter show title and format.
TEST_F(FldList, LinesFilterAndNewEntries)
{
    CObjectFldListDef list("Knoten");
    ASSERT_EQ(0, list.AddFld("Zolvex ID", "ZOLVEXID", 'C', 24, 0));
    ASSERT_EQ(1, list.AddFld("Durchfluss", "DURCHFL", 'N', 10, 3));
    SetDesc(list, 1, [](OneObjFld& d) { d.Origin = FLDSTATE_CALC; });
    EXPECT_STREQ("", list.Name(0));
    EXPECT_EQ(1, Count(Trace(), "*** Internal Error: \"No Name()\""));
    char line[256];
    EXPECT_STREQ("01: Zolvex ID (C 24.0)", list.LineText(line, 0));
    EXPECT_STREQ("02: Durchfluss (Calc)", list.LineText(line, 1));

    const struct {
        const char* Filter;
        int Out0, Out1;
    } filters[] = {{"", 0, 0}, {"ZOLVEX ", 0, 1}, {"ZOLVEXID", 0, 1}, {"fluss", 1, 0}, {"(C", 1, 1}};
    for (const auto& f : filters) {
        std::snprintf(list.mFilter, sizeof list.mFilter, "%s", f.Filter);
        EXPECT_EQ(f.Out0, list.IsFilteredOut(0)) << f.Filter;
        EXPECT_EQ(f.Out1, list.IsFilteredOut(1)) << f.Filter;
    }
    list.mFilter[0] = 0;

    // A new entry is a one-character text column of the list's kinds.
    list.SetMedia("GW*");
    ASSERT_EQ(0, list.NewEntry("NEU", 0));
    const ObjFldDef e = *list.Fld(2);
    EXPECT_STREQ("NEU", e.Name());
    EXPECT_EQ(CHARFLD, e.Def.Desc.DbTyp);
    EXPECT_EQ(1, e.Def.Desc.Len);
    EXPECT_EQ(1, e.Def.Desc.Editable);
    EXPECT_STREQ("GW*", e.Kinds);
    EXPECT_EQ(1, Count(Trace(), "*** Internal Error"));
}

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
    EXPECT_EQ(0, list.Fld(0)->Kinds[0]);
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
    const ObjFldDef dm = *list.Fld(0);
    EXPECT_STREQ("GW", dm.Kinds);
    EXPECT_EQ(10, dm.KindLen[0]);
    EXPECT_EQ(2, dm.KindDec[0]);
    EXPECT_EQ(12, dm.KindLen[1]);
    EXPECT_EQ(0, dm.KindDec[1]);
    EXPECT_STREQ("W", list.Fld(2)->Kinds);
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
    EXPECT_EQ(24, list.Fld(0)->Def.Desc.Len);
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
    ASSERT_EQ(0, list.SetFld(list.FindFld("GASONLY", -1, 0), *plain.Fld(0)));
    const auto water = mScratch.path() / "NEUW.DBF";
    ASSERT_EQ(0, list.CreateMasterFile(water.c_str(), "W", nullptr));
    EXPECT_EQ("F DM N 12 0\nF ALL C 7 0\n", ReadDbfWithDbfread(water));
    const auto all = mScratch.path() / "NEUALL.DBF";
    ASSERT_EQ(0, list.CreateMasterFile(all.c_str(), nullptr, nullptr));
    EXPECT_EQ("F DM N 12 2\nF ALL C 7 0\n", ReadDbfWithDbfread(all));
    EXPECT_EQ(2, Count(Trace(), "Creating Masterfile"));
    // A calculated column never reaches a file.
    SetDesc(list, 0, [](OneObjFld& d) { d.Origin = FLDSTATE_CALC; });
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
    SetDesc(list, 0, [](OneObjFld& d) { d.Len = 12; });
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
    SetDesc(list, 0, [](OneObjFld& d) { d.Len = 12; });
    ASSERT_EQ(0, list.CreateMasterFile(path.c_str(), nullptr, nullptr));
    EXPECT_EQ("F ZOLVEXID C 12 0\nF DM N 8 1\nR K1|100.5\nR K22|\n", ReadDbfWithDbfread(path));
    EXPECT_EQ("Die Struktur von \"" + path + "\" wurde geschrieben.", std::string(gStatusBarFields[0].Text));
}

} // namespace
