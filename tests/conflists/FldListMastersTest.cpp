// The field list of an element type and its master files: reading the
// structure of every medium's master file back with the kind letters,
// writing every master file (one that fails does not stop the others) in
// the merged order, the test installation's node masters among them,
// merging a network's columns into the list, the older layouts of the
// definitions file, and the column descriptions handed to the template
// table; the column types checked against the standard definitions.
// Master files are made by GDAL and read back by dbfread.
#include "tests/conflists/FldListFixture.h"
#include "tests/conflists/StoredBytes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using FldListMasters = zlxtest::FldListOwnerFixture;
using zlxtest::kTyp;

TEST_F(FldListMasters, ReadsEveryMediumsMasterWithItsKindAndFormat)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Master(gApplSetup.MASTERDir, Key('G'), {"DM:N:10:2", "NAME:C:8"});
    Master(gApplSetup.USERMASTERDir, Key('W'), {"DM:N:12:0", "NAME:C:8", "EXTRA:C:4"});
    // The program's own master of W is not read: the user's comes first.
    Master(gApplSetup.MASTERDir, Key('W'), {"DM:N:3:0"});
    Master(gApplSetup.MASTERDir, "DEFAULT", {"NAME:C:8"});
    ASSERT_EQ(0, Flds().ReadAllMasterStructs());
    EXPECT_STREQ("GW*", Flds().Media());
    const ObjFldDef dm = Entry("DM");
    EXPECT_EQ('N', dm.Def.Desc.DbTyp);
    EXPECT_EQ(12, dm.Def.Desc.Len);
    EXPECT_EQ(2, dm.Def.Desc.Dec);
    EXPECT_STREQ("GW", dm.Kinds);
    EXPECT_EQ((std::vector<int>{10, 12}), (std::vector<int>{dm.KindLen[0], dm.KindLen[1]}));
    EXPECT_EQ((std::vector<int>{2, 0}), (std::vector<int>{dm.KindDec[0], dm.KindDec[1]}));
    EXPECT_STREQ("GW*", Entry("NAME").Kinds);
    EXPECT_STREQ("W", Entry("EXTRA").Kinds);

    // Read again, the kinds are rebuilt, not appended.
    ASSERT_EQ(0, Flds().ReadAllMasterStructs());
    EXPECT_STREQ("GW", Entry("DM").Kinds);
}

TEST_F(FldListMasters, ReadingNeedsAnOwnerWithAType)
{
    CObjectFldListDef plain("Test");
    EXPECT_EQ(-1, plain.ReadAllMasterStructs());
    EXPECT_EQ(-1, plain.CreateAllMasterFiles());
    plain.SetParentDef(0);
    EXPECT_EQ(-1, plain.ReadAllMasterStructs());
    EXPECT_NE(std::string::npos, Trace().find("Typ = ParentDef()->CurMngrIndex"));
}

// Every master file is tried: the one that cannot be written is reported
// with its path and the result is -1, the others are written.
TEST_F(FldListMasters, AFailedMasterFileLeavesTheOthersWrittenAndFails)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ASSERT_GE(Flds().AddFld("Name", "NAME", 'C', 8, 0), 0);
    ASSERT_GE(Flds().AddFld("Durchmesser", "DM", 'N', 10, 2), 0);
    Flds().SetMedia("GW*");
    const fs::path blocked = gApplSetup.USERMASTERDir / Key('G') / "MASTER.DBF";
    fs::create_directories(blocked / "inside"); // a directory where the file should be
    EXPECT_EQ(-1, Flds().CreateAllMasterFiles());
    EXPECT_EQ(1, Count(Trace(), "kann nicht angelegt werden"));
    EXPECT_NE(std::string::npos, Trace().find(blocked.string()));
    for (const std::string& sub : {Key('W'), std::string("DEFAULT")}) {
        const std::string read = zlxtest::ReadDbfWithDbfread(gApplSetup.USERMASTERDir / sub / "MASTER.DBF");
        EXPECT_EQ("F NAME C 8 0\nF DM N 10 2\n", read) << sub;
    }

    // Written again with nothing changed, no file fails.
    fs::remove_all(blocked);
    EXPECT_EQ(0, Flds().CreateAllMasterFiles());
    EXPECT_EQ(0, Flds().CreateAllMasterFiles());
}

// A field added to the type goes last into every medium's master. The
// masters are written in the merged order: the columns of the
// kind-independent master first, in its order, then those of the media
// read before it. A master that agrees with that order keeps it; one that
// does not is rewritten in it.
TEST_F(FldListMasters, ANewFieldGoesLastIntoEveryMasterInTheMergedOrder)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Master(gApplSetup.USERMASTERDir, "DEFAULT", {"KNAM:C:8", "ZOLVEXID:C:24", "GEOH:N:8:2"});
    Master(gApplSetup.USERMASTERDir, Key('W'), {"KNAM:C:8", "ZOLVEXID:C:24", "GEOH:N:8:2", "DSTATUS:C:1"});
    Master(gApplSetup.USERMASTERDir, Key('G'), {"KNAM:C:8", "NAME:C:8", "ZOLVEXID:C:24", "GEOH:N:8:2"});
    ASSERT_EQ(0, Flds().ReadAllMasterStructs());
    ASSERT_GE(Flds().AddFld("Messwert", "MESSWERT", 'N', 12, 4), 0);
    EXPECT_STREQ("GW*", Entry("MESSWERT").Kinds);

    ASSERT_EQ(0, Flds().CreateAllMasterFiles());
    const std::string front = "F KNAM C 8 0\nF ZOLVEXID C 24 0\nF GEOH N 8 2\n";
    const std::string added = "F MESSWERT N 12 4\n";
    const auto read = [](const std::string& Sub) {
        return zlxtest::ReadDbfWithDbfread(gApplSetup.USERMASTERDir / Sub / "MASTER.DBF");
    };
    EXPECT_EQ(front + added, read("DEFAULT"));
    EXPECT_EQ(front + "F DSTATUS C 1 0\n" + added, read(Key('W')));
    EXPECT_EQ(front + "F NAME C 8 0\n" + added, read(Key('G')));
}

// The node masters the automatic tests install (made by their generators)
// are written again unchanged but for a new field at the end when the
// nodes' field definitions change: the water scenarios type their heights
// into the sixth column of the node table, which must stay the height.
TEST_F(FldListMasters, TheTestInstallationsWaterNodesKeepTheirOrder)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path folder = gApplSetup.USERMASTERDir;
    for (const char* maker : {"make_scenario_masters.py", "make_water_masters.py", "make_heating_masters.py",
                              "make_steam_masters.py"}) {
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-W", "ignore",
                                          (fs::path(AUTOTEST_MASTERS) / maker).string(), folder.string()},
                                         out))
            << maker << ": " << out;
    }
    mMedia = std::make_unique<CMediaList>(nullptr, nullptr);
    gMediaList = mMedia.get();
    std::snprintf(mDef.mMaster, sizeof mDef.mMaster, "AKNOTEN.DBF");
    const auto read = [&folder](const char* Sub) {
        return zlxtest::ReadDbfWithDbfread(folder / Sub / "AKNOTEN.DBF");
    };
    const std::string water = read("WATER");
    const std::string kindFree = read("DEFAULT");
    ASSERT_EQ(0, Flds().ReadAllMasterStructs());
    ASSERT_GE(Flds().AddFld("Messwert", "MESSWERT", 'N', 12, 4), 0);
    ASSERT_EQ(0, Flds().CreateAllMasterFiles());

    const std::string added = "F MESSWERT N 12 4\n";
    EXPECT_EQ(water + added, read("WATER"));
    EXPECT_EQ(kindFree + added, read("DEFAULT"));
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = water.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(water.substr(at, end - at));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ("F GEOH N 8 2", lines[5]);
}

TEST_F(FldListMasters, ATypeWithoutMastersWritesNothing)
{
    mDef.mTyp = FLDLIST_NOMASTERS;
    Flds().SetParentDef(&mDef);
    ASSERT_GE(Flds().AddFld("Name", "NAME", 'C', 8, 0), 0);
    Flds().SetMedia("GW*");
    EXPECT_EQ(0, Flds().CreateAllMasterFiles());
    EXPECT_FALSE(fs::exists(gApplSetup.USERMASTERDir));
}

// A network's columns merge into the list: new ones as user columns of the
// network's medium, known ones widened and given the medium, never the
// change stamp or a date column.
TEST_F(FldListMasters, MergeWidensAddsAndLeavesStampAndDatesAlone)
{
    Flds().SetMedia("GW*");
    ASSERT_GE(Flds().AddFld("Stempel", "LASTMODI", 'N', 8, 0), 0);
    ASSERT_GE(Flds().AddFld("Baujahr", "BAUDATE", 'C', 8, 0), 0);
    ASSERT_GE(Flds().AddFld("Durchmesser", "DM", 'N', 8, 2), 0);
    for (int i = 0; i < Flds().Count(); ++i) {
        ObjFldDef e = *Flds().Fld(i);
        std::snprintf(e.Kinds, sizeof e.Kinds, "G");
        e.Def.Desc.Origin = FLDSTATE_STANDARD;
        ASSERT_EQ(0, Flds().SetFld(i, e));
    }
    CObjectFldListDef net("Netz");
    ASSERT_GE(net.AddFld("", "LASTMODI", 'N', 14, 0), 0);
    ASSERT_GE(net.AddFld("", "BAUDATE", 'C', 10, 0), 0);
    ASSERT_GE(net.AddFld("", "DM", 'N', 10, 3), 0);
    ASSERT_GE(net.AddFld("", "NEU", 'C', 5, 0), 0);
    ObjFldDef neu = *net.Fld(3);
    std::snprintf(neu.Def.Desc.Unit, sizeof neu.Def.Desc.Unit, "kg");
    ASSERT_EQ(0, net.SetFld(3, neu));
    gNewNetMedium = 'W';

    EXPECT_EQ(3, Flds().MergeFldList(net));
    EXPECT_EQ(8, Entry("LASTMODI").Def.Desc.Len);
    EXPECT_STREQ("G", Entry("LASTMODI").Kinds);
    EXPECT_EQ(8, Entry("BAUDATE").Def.Desc.Len);
    const ObjFldDef dm = Entry("DM");
    EXPECT_EQ(10, dm.Def.Desc.Len);
    EXPECT_EQ(3, dm.Def.Desc.Dec);
    EXPECT_STREQ("GW", dm.Kinds);
    const ObjFldDef added = Entry("NEU");
    EXPECT_EQ(FLDSTATE_FREEFORMAT, added.Def.Desc.Origin & (FLDSTATE_FREEFORMAT | FLDSTATE_STANDARD));
    EXPECT_STREQ("W*", added.Kinds);
    EXPECT_STREQ("NEU", added.Def.Desc.Text);
    EXPECT_STREQ("kg", added.Def.Desc.Unit);
    // Merged again, nothing changes.
    EXPECT_EQ(0, Flds().MergeFldList(net));
    gNewNetMedium = 0;
}

// The template table gets the data columns as descriptions and the
// calculated ones as calculations.
TEST_F(FldListMasters, TheTemplateTableTakesDataAndCalculatedColumns)
{
    ASSERT_GE(Flds().AddFld("Durchmesser", "DM", 'N', 10, 2), 0);
    ASSERT_GE(Flds().AddFld("Doppelt", "DM2", 'N', 10, 2), 0);
    ObjFldDef calc = *Flds().Fld(1);
    calc.Def.Desc.Origin = FLDSTATE_CALC;
    calc.Def.Op[0].FldRef.Set("DM", 0);
    std::snprintf(calc.Def.Op[0].OpText, sizeof calc.Def.Op[0].OpText, "*");
    std::snprintf(calc.Def.Op[0].FixText, sizeof calc.Def.Op[0].FixText, "2");
    ASSERT_EQ(0, Flds().SetFld(1, calc));
    EXPECT_EQ(0, Flds().UpdateDBDesc());
    EXPECT_TRUE(Flds().HasUserDefinedFlds());
    CObjectFldListDef empty("Leer");
    EXPECT_EQ(0, empty.UpdateDBDesc()) << "no entries, no template: nothing to do";
}

class FldListVersions : public zlxtest::TablesFixture {
protected:
    using FilePtr = zlxtest::FilePtr;
    static FilePtr Stream(const std::string& Bytes) { return zlxtest::StreamOf(Bytes); }
    // One stored entry of Size bytes named Name, with Patch applied.
    template <class F>
    static std::string Stored(int Size, const char* Name, F Patch)
    {
        std::string rec(size_t(Size), '\0');
        std::memcpy(rec.data(), Name, std::strlen(Name));
        Patch(rec);
        return std::string{1, 0} + rec;
    }
};

TEST_F(FldListVersions, EveryCurrentFileRenamesTheLayerInverseTitle)
{
    CObjectFldListDef list("Test");
    const std::string stored = Stored(kObjFldDefSize, "PROJEKTOFF", [](std::string& r) { r.replace(55, 3, "Alt"); });
    ASSERT_EQ(0, list.ReadWrite(0, Stream(stored).get(), 108, kObjFldDefSize));
    EXPECT_STREQ("Layer Invers", list.Fld(0)->Def.Desc.Text);
}

// Before 1.7 the calculation and the kinds stood 8 bytes further up; before
// 1.4 the second text stood at the end of the title.
TEST_F(FldListVersions, OlderLayoutsAreConverted)
{
    CObjectFldListDef list("Test");
    const std::string v16 = Stored(520, "DM", [](std::string& r) {
        r.replace(156, 2, "DM");      // operand 1's column name
        r.replace(400, 2, "G*");      // the kind letters
        r.replace(140, 5, "Text2");
    });
    ASSERT_EQ(0, list.ReadWrite(0, Stream(v16).get(), 106, 520));
    ObjFldDef e = *list.Fld(0);
    EXPECT_STREQ("DM", e.Def.Op[0].FldRef.Name());
    EXPECT_STREQ("G*", e.Kinds);
    EXPECT_STREQ("Text2", e.Def.Desc.PlotText);
    EXPECT_EQ(0, e.StdValues[0]);

    const std::string v13 = Stored(520, "DM", [](std::string& r) {
        r.replace(55, 5, "Titel");
        r.replace(87, 6, "Zweite");
        r[132] = 0x41; // the column flags were 16 bits
        r[133] = 0x00;
    });
    ASSERT_EQ(0, list.ReadWrite(0, Stream(v13).get(), 101, 520));
    e = *list.Fld(0);
    EXPECT_STREQ("Zweite", e.Def.Desc.PlotText);
    EXPECT_STREQ("Titel", e.Def.Desc.Text);
    EXPECT_EQ(0x41u, e.Def.Desc.Flags);
}

} // namespace

namespace {

// The column types checked against the standard definitions of the type:
// a logical column is what a text definition holds (its value is T or F),
// a numeric one is not; unattended, the question's first button stops.
TEST_F(FldListMasters, ALogicalColumnFitsATextDefinition)
{
    CDefaultFldDef supply;
    supply.Ref = CFldRef("SUPPLY", 24);
    supply.CacheTyp = 1;
    gElementMngr->Get(kTyp)->SetDefaultFldDefs({supply, CDefaultFldDef{}});
    const struct {
        char Type;
        int Stops;
    } cases[] = {{'L', 0}, {'C', 0}, {'N', 1}};
    for (const auto& c : cases) {
        const int i = Flds().AddFld("SUPPLY", "SUPPLY", c.Type, c.Type == 'L' ? 1 : 8, 0);
        ASSERT_GE(i, 0) << c.Type;
        EXPECT_EQ(c.Stops, Flds().CheckFldTypeAgainstDefaults(kTyp, 25, *Flds().Fld(i))) << c.Type;
        ASSERT_EQ(0, Flds().DeleteEntry(i)) << c.Type;
    }
}

} // namespace
