// The object and field definitions: the exact bytes of the definitions
// file, a file read and written back unchanged, its replacement with the
// old file kept, reading older, newer and
// foreign files, the dropped definitions, new definitions, the tag search,
// Cancel restoring the template tables' field lists, the rebuild of both
// managers, and the repair of the change columns of a
// DBF tree checked with dbfread.
#include "tests/objects/ObjectsFixture.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace zlxtest {
namespace {

std::vector<uint8_t> ReadBytes(const fs::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& Path, const std::vector<uint8_t>& Bytes)
{
    std::ofstream out(Path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    out.close();
    if (!out)
        ADD_FAILURE() << "cannot write " << Path;
}

int16_t I16(const std::vector<uint8_t>& b, size_t At)
{
    return int16_t(uint16_t(b[At] | (b[At + 1] << 8)));
}

void PutI16(std::vector<uint8_t>& b, int16_t v)
{
    b.push_back(uint8_t(uint16_t(v)));
    b.push_back(uint8_t(uint16_t(v) >> 8));
}

CObjectDef MakeDef(const char* Name, const char* Tag)
{
    CObjectDef d;
    std::snprintf(d.mName, sizeof d.mName, "%s", Name);
    std::snprintf(d.mIDTag, sizeof d.mIDTag, "%s", Tag);
    return d;
}

// A definitions file written by hand: Header (its first 49 bytes), the
// record sizes, the definitions (each padded to DefSize) with no fields.
std::vector<uint8_t> HandMadeFile(const char* Header, int DefSize, const std::vector<CObjectDef>& Defs)
{
    std::vector<uint8_t> b(Header, Header + kObjectDefsHeaderSize);
    b[kObjectDefsHeaderSize - 1] = 0;
    PutI16(b, int16_t(DefSize));
    PutI16(b, kObjFldDefSize);
    PutI16(b, int16_t(Defs.size()));
    for (const CObjectDef& d : Defs) {
        std::array<uint8_t, kObjectDefSize> rec{};
        StoreObjectDef(d, rec);
        b.insert(b.end(), rec.begin(), rec.end());
        b.insert(b.end(), size_t(DefSize - kObjectDefSize), uint8_t(0xEE));
    }
    for (size_t i = 0; i < Defs.size(); ++i)
        PutI16(b, 0);
    return b;
}

class ObjectDefListTest : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
    }
    fs::path Ini() const { return gApplSetup.CONFIGDir / "DBSETUP.INI"; }
    fs::path Old() const { return gApplSetup.CONFIGDir / "DBSETUP.OLD"; }
};

TEST_F(ObjectDefListTest, WritesTheFileByteForByteAndKeepsTheOldOne)
{
    WriteBytes(Ini(), {'o', 'l', 'd'});
    CObjectDef node = MakeDef("Knoten", "NODE");
    node.mLetter = 'K';
    std::strcpy(node.mExt, "KNO");
    std::strcpy(node.mMaster, "KNOTEN.DBF");
    node.mPointType = -2;
    node.mCoordinates = 1;
    node.mSaveDB = std::make_shared<CKyxDbObj>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(node.mFlds.AddFld("Zolvex ID", "ZOLVEXID", 'C', 24, 0), 0);
    gObjectDefList = {node, MakeDef("Schilder", "SCHILD")};

    ASSERT_EQ(ReadWriteObjectDefs(1), 0);

    const std::vector<uint8_t> b = ReadBytes(Ini());
    ASSERT_EQ(b.size(), size_t(49 + 6 + 2 * 154 + 2 + 528 + 2));
    EXPECT_EQ(std::string(b.begin(), b.begin() + 49),
              std::string("ZOLVEX(R)Objects and Field Definitions File V1.8\0", 49));
    EXPECT_EQ(I16(b, 49), 154);
    EXPECT_EQ(I16(b, 51), 528);
    EXPECT_EQ(I16(b, 53), 2);
    const size_t r = 55;
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[r]), "Knoten");
    for (size_t at : {32u, 33u, 34u, 35u, 146u, 147u, 148u, 149u})
        EXPECT_EQ(b[r + at], 0) << "pointer slot byte " << at;
    EXPECT_EQ(b[r + 36], 'K');
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[r + 37]), "KNO");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[r + 69]), "KNOTEN.DBF");
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[r + 101]), "NODE");
    EXPECT_EQ(I16(b, r + 134), -2);
    EXPECT_EQ(I16(b, r + 144), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[r + 154 + 101]), "SCHILD");
    const size_t lists = r + 2 * 154;
    EXPECT_EQ(I16(b, lists), 1);
    std::array<uint8_t, kObjFldDefSize> fld{};
    StoreObjFldDef(*gObjectDefList.Def(0)->mFlds.Fld(0), fld);
    EXPECT_TRUE(std::equal(fld.begin(), fld.end(), b.begin() + long(lists + 2)));
    EXPECT_EQ(I16(b, lists + 2 + 528), 0);

    EXPECT_EQ(ReadBytes(Old()), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(fs::exists(Ini().string() + ".tmp"));
}

// A file read and written again is the same file, with every byte of the
// field entries kept as stored: text after a terminator, code page 1252
// letters, a name of 30 characters, the largest and smallest values.
TEST_F(ObjectDefListTest, AFileReadIsWrittenBackByteForByte)
{
    std::vector<uint8_t> b =
        HandMadeFile(kObjectDefsHeader, 154, {MakeDef("Schilder", "USERTYP1"), MakeDef("Bauwerke", "USERTYP2")});
    b.resize(b.size() - 4); // the two empty field lists
    const auto entry = [](uint8_t Fill, const char* Name) {
        std::vector<uint8_t> e(kObjFldDefSize, Fill);
        std::memset(e.data(), 0, 32);
        std::memcpy(e.data(), Name, std::strlen(Name));
        const char title[] = "H\xF6he \xFC. NN\0Rest";
        std::memcpy(&e[55], title, sizeof title);
        e[35] = 0xFF;
        e[36] = 0x80;
        return e;
    };
    PutI16(b, 2);
    for (const auto& e : {entry(0xA5, "HOEHE"), entry(0x00, std::string(30, 'Z').c_str())})
        b.insert(b.end(), e.begin(), e.end());
    PutI16(b, 1);
    const std::vector<uint8_t> last = entry(0x5A, "BAUJAHR");
    b.insert(b.end(), last.begin(), last.end());
    WriteBytes(Ini(), b);

    ASSERT_EQ(ReadWriteObjectDefs(0), 0);
    ASSERT_EQ(gObjectDefList.Count(), 2);
    ASSERT_EQ(gObjectDefList.Def(0)->mFlds.Count(), 2);
    EXPECT_EQ(gObjectDefList.Def(0)->mFlds.FindFld(std::string(30, 'Z').c_str(), -1, 0), 1);
    EXPECT_STREQ(gObjectDefList.Def(1)->mFlds.Fld(0)->Def.Desc.Text, "H\xF6he \xFC. NN");
    fs::remove(Ini());
    ASSERT_EQ(ReadWriteObjectDefs(1), 0);
    EXPECT_EQ(ReadBytes(Ini()), b);
}

TEST_F(ObjectDefListTest, AnEmptyListWritesNothing)
{
    WriteBytes(Ini(), {'o', 'l', 'd'});
    ASSERT_EQ(ReadWriteObjectDefs(1), 0);
    EXPECT_EQ(ReadBytes(Ini()), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(fs::exists(Old()));
}

TEST_F(ObjectDefListTest, AFailedWriteLeavesTheOldFileWhole)
{
    WriteBytes(Ini(), {'o', 'l', 'd'});
    // A directory in the way of the temporary file makes the write fail.
    fs::create_directory(Ini().string() + ".tmp");
    gObjectDefList = {MakeDef("Schilder", "SCHILD")};
    EXPECT_EQ(ReadWriteObjectDefs(1), -1);
    EXPECT_EQ(ReadBytes(Ini()), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

TEST_F(ObjectDefListTest, ReadingDropsRetiredDefinitionsAndKeepsFields)
{
    CObjectDef node = MakeDef("Knoten", "NODE");
    node.mChanged = 1;
    node.mTyp = 7;
    node.mFlds.AddFld("Name", "NAME", 'C', 20, 0);
    node.mFlds.AddFld("Wert", "WERT", 'N', 10, 3);
    gObjectDefList = {MakeDef("a", "ABNLAYER"),    node,
                      MakeDef("b", "ABNLAYERPNT"), MakeDef("c", "NODEMEASURES"),
                      MakeDef("d", "MEASURELIST"), MakeDef("e", "DRUMAXCALIB"),
                      MakeDef("f", "CONSUMERDATA"), MakeDef("Schilder", "SCHILD")};
    ASSERT_EQ(ReadWriteObjectDefs(1), 0);
    gObjectDefList.clear();

    ASSERT_EQ(ReadWriteObjectDefs(0), 0);
    ASSERT_EQ(gObjectDefList.Count(), 2);
    const CObjectDef& d = *gObjectDefList.Def(0);
    EXPECT_STREQ(d.mIDTag, "NODE");
    EXPECT_EQ(d.mChanged, 0);
    EXPECT_EQ(d.mTyp, 0);
    ASSERT_EQ(d.mFlds.Count(), 2);
    CObjectFldListDef flds = d.mFlds;
    const ObjFldDef wert = *flds.Fld(1);
    EXPECT_STREQ(wert.Name(), "WERT");
    EXPECT_EQ(wert.Def.Desc.DbTyp, 'N');
    EXPECT_EQ(wert.Def.Desc.Len, 10);
    EXPECT_EQ(wert.Def.Desc.Dec, 3);
    EXPECT_STREQ(gObjectDefList.Def(1)->mIDTag, "SCHILD");
}

TEST_F(ObjectDefListTest, VersionsHeadersAndRecordSizes)
{
    struct Case {
        const char* Header;
        int DefSize;
        int Result;
        const char* Trace; // expected in the trace, or null
    };
    const Case cases[] = {
        {"ZOLVEX(R)Objects and Field Definitions File V1.9", 154, -1, "neueren Programmversion"},
        {"ZOLVEX(R)Objects and Field Definitions File V1.7", 154, 0, nullptr},
        {"ZOLVEX(R)Objects and Field Definitions File V1.8", 160, 0, nullptr},
        {"ZOLVEX(R)Objects and Fjeld Definitions File V1.8", 154, -1, "keine Datei mit Objekt- und Felddefinitionen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Header + std::string(" ") + std::to_string(c.DefSize));
        gObjectDefList.clear();
        WriteBytes(Ini(), HandMadeFile(c.Header, c.DefSize, {MakeDef("Knoten", "NODE"), MakeDef("S", "SCHILD")}));
        EXPECT_EQ(ReadWriteObjectDefs(0), c.Result);
        if (c.Result == 0) {
            ASSERT_EQ(gObjectDefList.Count(), 2);
            EXPECT_STREQ(gObjectDefList.Def(1)->mIDTag, "SCHILD");
        } else {
            EXPECT_NE(TraceText().find(c.Trace), std::string::npos);
        }
    }
}

TEST_F(ObjectDefListTest, NamesAndTagsReadAreTerminatedInTheirFields)
{
    std::vector<uint8_t> b = HandMadeFile(kObjectDefsHeader, 154, {MakeDef("x", "y")});
    std::fill(b.begin() + 55, b.begin() + 55 + 32, uint8_t('N'));
    std::fill(b.begin() + 55 + 101, b.begin() + 55 + 134, uint8_t('T'));
    WriteBytes(Ini(), b);
    ASSERT_EQ(ReadWriteObjectDefs(0), 0);
    EXPECT_EQ(std::strlen(gObjectDefList.Def(0)->mName), 31u);
    EXPECT_EQ(std::strlen(gObjectDefList.Def(0)->mIDTag), 32u);
}

TEST_F(ObjectDefListTest, AMissingFileReadsNothing)
{
    gObjectDefList = {MakeDef("Knoten", "NODE")};
    EXPECT_EQ(ReadWriteObjectDefs(0), 0);
    EXPECT_EQ(gObjectDefList.Count(), 1);
}

TEST_F(ObjectDefListTest, FindByTagIgnoresCase)
{
    gObjectDefList = {MakeDef("Schilder", "SCHILD"), MakeDef("Knoten", "NODE")};
    EXPECT_EQ(gObjectDefList.FindByTag("node"), 1);
    EXPECT_EQ(gObjectDefList.FindByTag("NoDe"), 1);
    EXPECT_EQ(gObjectDefList.FindByTag("NODES"), -1);
}

TEST_F(ObjectDefListTest, ANewDefinitionInTheEditorStartsWithTheZolvexIdField)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    EXPECT_EQ(gObjectDefList.InitEntry("ohne Dialog"), 0);
    EXPECT_EQ(gObjectDefList.Def(0)->mFlds.Count(), 0);
    gObjectDefList.clear();

    ASSERT_EQ(gObjectDefList.OpenDlog(nullptr, 1), 0);
    ASSERT_NE(gObjectDefList.GetWin(), NULL_WIN);
    // Each definition holds a field list, which Edit opens.
    EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(gObjectDefList.GetWin(), SADLG_EDIT)));
    const int i = gObjectDefList.InitEntry("Schilder");
    ASSERT_GE(i, 0);
    CObjectDef& d = *gObjectDefList.Def(i);
    ASSERT_EQ(d.mFlds.Count(), 1);
    const OneObjFld f = d.mFlds.Fld(0)->Def.Desc;
    EXPECT_STREQ(f.Ref.Name(), "ZOLVEXID");
    EXPECT_EQ(f.DbTyp, 'C');
    EXPECT_EQ(f.Len, 24);
    EXPECT_EQ(f.Dec, 0);
    EXPECT_STREQ(f.Text, "Zolvex ID");
    EXPECT_STREQ(d.mFlds.Media(), "*");
    gObjectDefList.CloseDlog(2, 0);
    EXPECT_EQ(gObjectDefList.Count(), 0);
    xvt_app_destroy();
}

// The saved copy holds whole definitions: Cancel brings back the field
// lists as well, and a copy keeps name and fields but no type.
TEST_F(ObjectDefListTest, SavedCopyAndDuplicateKeepTheFieldLists)
{
    CObjectDef sign = MakeDef("Schilder", "SCHILD");
    sign.mLetter = 'S';
    std::snprintf(sign.mMaster, sizeof sign.mMaster, "SCHILD.DBF");
    sign.mTyp = 120;
    ASSERT_GE(sign.mFlds.AddFld("Text", "TEXT", 'C', 40, 0), 0);
    gObjectDefList = {sign};
    ASSERT_EQ(gObjectDefList.MakeSaveData(), 0);

    ASSERT_EQ(gObjectDefList.DuplicateEntry(0), 0);
    ASSERT_EQ(gObjectDefList.Count(), 2);
    const CObjectDef& copy = *gObjectDefList.Def(1);
    EXPECT_STREQ(copy.mName, "Schilder");
    EXPECT_EQ(copy.mFlds.Count(), 1);
    EXPECT_STREQ(copy.mIDTag, "");
    EXPECT_STREQ(copy.mMaster, "");
    EXPECT_EQ(copy.mLetter, 0);
    EXPECT_EQ(copy.mTyp, 0);
    ASSERT_GE(gObjectDefList.Def(0)->mFlds.AddFld("Farbe", "FARBE", 'N', 4, 0), 0);

    ASSERT_EQ(gObjectDefList.RestoreData(), 0);
    ASSERT_EQ(gObjectDefList.Count(), 1);
    EXPECT_STREQ(gObjectDefList.Def(0)->mIDTag, "SCHILD");
    EXPECT_EQ(gObjectDefList.Def(0)->mFlds.Count(), 1);
    gObjectDefList.DropSaveData();
    EXPECT_EQ(gObjectDefList.RestoreData(), -1);
    gObjectDefList.clear();
}

// New goes through the list framework; Cancel leaves the file as it was,
// OK writes the new definition.
TEST_F(ObjectDefListTest, NewInTheEditorIsSavedOnOkOnly)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    WriteBytes(Ini(), HandMadeFile(kObjectDefsHeader, kObjectDefSize, {MakeDef("Schilder", "SCHILD")}));
    const std::vector<uint8_t> before = ReadBytes(Ini());
    auto click = [](int Id) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(gObjectDefList.GetWin(), &ev);
    };
    for (const int button : {SADLG_CANCEL, SADLG_OK}) {
        ASSERT_EQ(gObjectDefList.OpenDlog(nullptr, 1), 0);
        ASSERT_EQ(gObjectDefList.Count(), 1);
        click(SADLG_NEW);
        ASSERT_EQ(gObjectDefList.Count(), 2);
        EXPECT_EQ(gObjectDefList.SelEntry(), 1);
        EXPECT_STREQ(gObjectDefList.Def(1)->mFlds.Fld(0)->Name(), "ZOLVEXID");
        // Duplicate is refused for a definition that is no GIS type.
        click(SADLG_DUPLICATE);
        EXPECT_EQ(gObjectDefList.Count(), 2);
        click(button);
        EXPECT_EQ(gObjectDefList.GetWin(), NULL_WIN);
        EXPECT_EQ(gObjectDefList.Count(), 0);
        if (button == SADLG_CANCEL) {
            EXPECT_EQ(ReadBytes(Ini()), before);
        }
    }
    ASSERT_EQ(ReadWriteObjectDefs(0), 0);
    ASSERT_EQ(gObjectDefList.Count(), 2);
    EXPECT_EQ(gObjectDefList.Def(1)->mFlds.Count(), 1);
    gObjectDefList.clear();
    xvt_app_destroy();
}

// Cancel in the definitions dialog gives every template table the two
// field lists it had when the dialog opened, owned by the template table.
TEST_F(ObjectDefListTest, CancelGivesTheTemplateTablesTheirFieldListsBack)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    gElementMngr = new CElementMngr(AllElementTypes{});
    gNetzMngr = new CNetzManager();
    const int node = GetMngrIndex("NODE");
    ASSERT_GT(node, 0);
    CKyxDbObj* tmpl = gElementMngr->Get(node)->DBIfAny();
    ASSERT_NE(tmpl, nullptr);
    auto names = [](CFldArr& List) {
        std::string text;
        for (int i = 0; i < List.Count(1); ++i)
            text += std::string(List.RawEntry(i)->Name()) + ";";
        return text;
    };
    tmpl->EdiFlds().Clear();
    tmpl->GrafFlds().Clear();
    ASSERT_GE(tmpl->EdiFlds().Insert(0, -1, "KNAM"), 0);
    ASSERT_GE(tmpl->GrafFlds().Insert(0, -1, "KNAM"), 0);
    ASSERT_GE(tmpl->GrafFlds().Insert(0, -1, "DRUCK"), 0);

    ASSERT_EQ(gObjectDefList.OpenDlog(nullptr, 1), 0);
    ASSERT_GT(gObjectDefList.Count(), 0);
    // What the editor changes in the lists while the dialog is open.
    ASSERT_GE(tmpl->EdiFlds().Insert(0, 0, "FREMD"), 0);
    tmpl->GrafFlds().Clear();
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(SADLG_CANCEL);
    xvt_win_dispatch_event(gObjectDefList.GetWin(), &ev);

    EXPECT_EQ(gObjectDefList.GetWin(), NULL_WIN);
    EXPECT_EQ(names(tmpl->EdiFlds()), "KNAM;");
    EXPECT_EQ(names(tmpl->GrafFlds()), "KNAM;DRUCK;");
    // The saved copies are gone with the dialog; the lists are the
    // template table's own.
    EXPECT_EQ(tmpl->EdiFlds().ParentDB(), tmpl);
    EXPECT_EQ(tmpl->GrafFlds().ParentDB(), tmpl);
    delete gNetzMngr;
    gNetzMngr = nullptr;
    delete gElementMngr;
    xvt_app_destroy();
}

TEST_F(ObjectDefListTest, ExportDataWithModeOneRebuildsBothManagersWithoutAsking)
{
    gElementMngr = new CElementMngr(AllElementTypes{});
    gNetzMngr = new CNetzManager();
    const int before = gElementMngr->Count();
    gObjectDefList = {MakeDef("Schilder", "SCHILD")};

    EXPECT_EQ(gObjectDefList.ExportData(1), 0);

    ASSERT_NE(gElementMngr, nullptr);
    ASSERT_NE(gNetzMngr, nullptr);
    EXPECT_EQ(gElementMngr->Count(), before + 2);
    EXPECT_GT(GetMngrIndex("SCHILD"), 0);
    EXPECT_NE(gNetzMngr->Obj(uint16_t(gElementMngr->Count())), nullptr);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("Rebuilding Element and Netz Mngr with User Vars..."), std::string::npos);
    EXPECT_EQ(trace.find("AskDlog"), std::string::npos);
    EXPECT_EQ(trace.find("HasDB()"), std::string::npos) << trace;
    EXPECT_EQ(gObjectDefList.Def(0)->mTyp, GetMngrIndex("SCHILD"));
    delete gNetzMngr;
    gNetzMngr = nullptr;
    delete gElementMngr;
}

TEST_F(ObjectDefListTest, RepairDbfTreeFixesChangeColumnsKeepingRecordsAndSkipsLinks)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const fs::path tree = mScratch.path() / "Tree";
    const fs::path sub = tree / "Sub";
    const fs::path outside = mScratch.path() / "Outside";
    fs::create_directories(sub);
    fs::create_directories(outside);
    const std::vector<std::string> specs = {"NAME:C:10", "LASTMODI:C:14", "PACKED:N:3"};
    const std::vector<std::vector<std::string>> rows = {
        {"eins", "20240101120000", "1"}, {"zwei", "", "0"}, {"drei", "20231231235959", ""}};
    const fs::path table = MakeDbfWithGdal(sub, "strecke", specs, rows);
    const fs::path plain = MakeDbfWithGdal(tree, "plain", {"NAME:C:10"}, {{"x"}});
    const fs::path far = outside / "far.dbf";
    fs::copy_file(table, far);
    fs::create_directory_symlink(tree, sub / "loop");
    fs::create_symlink(far, tree / "LINKED.DBF");
    const std::string farBefore = ReadDbfWithDbfread(far);
    const auto plainBefore = ReadBytes(plain);

    EXPECT_EQ(RepairDbfTree(tree.c_str()), 1);

    const std::string out = ReadDbfWithDbfread(table);
    EXPECT_NE(out.find("F LASTMODI N 14 0"), std::string::npos) << out;
    EXPECT_NE(out.find("F PACKED C 1 0"), std::string::npos) << out;
    EXPECT_NE(out.find("F NAME C 10 0"), std::string::npos) << out;
    for (const char* name : {"R eins|", "R zwei|", "R drei|"})
        EXPECT_NE(out.find(name), std::string::npos) << name << "\n" << out;
    EXPECT_EQ(ReadDbfWithDbfread(far), farBefore);
    EXPECT_EQ(ReadBytes(plain), plainBefore);
}

} // namespace
} // namespace zlxtest
