// Tables opened directly in the table editor over the sample network: the
// special tables of the configuration directory in their layouts, any DBF
// file with the question for an empty one, the refusal of element tables
// with records, damaged files, the release of the file for an element
// table's use and the submenu of configuration tables.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/catalogs/TypeTableMedia.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/editor/EdiInputMenu.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiSpecialDbf.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/shell/MenuItems.h"
#include "platform/kit/Question.h"
#include "tests/editor/DirectDbfFixture.h"
#include "tests/support/DbfOnDisk.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class EdiDirectDbfTest : public DirectDbfFixture {
protected:
    void SetUp() override
    {
        DirectDbfFixture::SetUp();
        mSavedConfig = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path() / "config";
        fs::create_directories(gApplSetup.CONFIGDir);
    }
    void TearDown() override
    {
        CloseDbfEdiWins();
        gApplSetup.CONFIGDir = mSavedConfig;
        DirectDbfFixture::TearDown();
    }

    static int DirectWindows()
    {
        int n = 0;
        for (int i = 0; i < gSubWinMgr.WinCount(); ++i) {
            auto* edi = dynamic_cast<CEdiWin*>(gSubWinMgr.At(i));
            n += edi && edi->mView && edi->ObjType() == FREMDMNGR ? 1 : 0;
        }
        return n;
    }

    fs::path mSavedConfig;
};

} // namespace

// The special tables are found whatever their case on disk and shown in
// their own layouts; the file opened last names the type-17 menu entry.
TEST_F(EdiDirectDbfTest, SpecialTablesOpenInTheirLayoutsFromTheConfigurationDirectory)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    ASSERT_EQ(3, SpecialDbfCount());
    EXPECT_EQ(nullptr, SpecialDbfTitle(3));
    EXPECT_EQ(nullptr, SpecialDbfFile(-1));
    struct Case {
        int index;
        const char* onDisk;
        int transposed;
    };
    for (const Case c : {Case{0, "MINMAX.DBF", 1}, Case{1, "kataster.dbf", 0}, Case{2, "Symleg.DBF", 0}}) {
        SCOPED_TRACE(c.onDisk);
        MakeDbf(gApplSetup.CONFIGDir / c.onDisk, 2);
        OnSpecialDbfInputMenu(c.index);
        ASSERT_TRUE(gExternalDB && gExternalDB->HasFile());
        EXPECT_EQ(fs::path(c.onDisk), fs::path(gExternalDB->Path()).filename());
        EXPECT_EQ(2, gExternalDB->RecCount());
        CEdiWin* win = FindEdiObjWin(FREMDMNGR);
        ASSERT_NE(nullptr, win);
        EXPECT_EQ(c.transposed, win->mTransposed);
        EXPECT_EQ(1, DirectWindows()) << "the next file comes into the same window";
        EXPECT_STREQ(c.onDisk, DbfMenuTitle());
    }
}

// Opening the file that is open only brings its window forward: an empty
// table asks for a first record when it opens, not when it comes forward.
TEST_F(EdiDirectDbfTest, TheOpenFileIsNotOpenedAgain)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    const fs::path path = MakeDbf(mScratch.path() / "LISTE.DBF", 0);
    kit::PushScriptedAnswer(1);
    ASSERT_EQ(0, OpenDbfInEdi("LISTE.DBF", path.parent_path(), 0));
    EXPECT_TRUE(Logged(1629));
    ASSERT_EQ(0, OpenDbfInEdi("liste.dbf", path.parent_path(), 0));
    EXPECT_FALSE(Logged(1629));
    EXPECT_EQ(1, DirectWindows());
    EXPECT_EQ(0, gExternalDB->RecCount());
}

// An empty writable table asks whether a record is to be appended; both
// answers open it, only yes writes a record to the file.
TEST_F(EdiDirectDbfTest, AnEmptyTableAsksForAFirstRecord)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    for (const int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        const fs::path path = MakeDbf(mScratch.path() / ("LEER" + std::to_string(answer) + ".DBF"), 0);
        kit::PushScriptedAnswer(answer);
        ASSERT_EQ(0, OpenDbfInEdi(path.filename().c_str(), path.parent_path(), 0));
        EXPECT_TRUE(Logged(1629));
        EXPECT_NE(nullptr, FindEdiObjWin(FREMDMNGR));
        const int32_t expected = answer == 0 ? 1 : 0;
        EXPECT_EQ(expected, gExternalDB->RecCount());
        CloseDbfEdiWins();
        EXPECT_EQ(uint32_t(expected), zlxtest::DbfOnDisk::Read(path).headerCount);
    }
}

// An element table with records is edited through its element type, also
// when the file is named in another case; a file that is no table, or
// whose header promises more than the file holds, is reported and nothing
// is opened.
TEST_F(EdiDirectDbfTest, ElementTablesWithRecordsAndDamagedFilesAreNotOpened)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    const fs::path dir = mScratch.path() / "SAMPLE";
    EXPECT_EQ(-1, OpenDbfInEdi("ssample.dbf", dir, 0));
    EXPECT_TRUE(Logged(1628));
    EXPECT_FALSE(gExternalDB->HasFile());

    const fs::path good = MakeDbf(mScratch.path() / "GUT.DBF", 40);
    const std::string bytes = zlxtest::ScratchDir::read(good);
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"KOPF.DBF", bytes.substr(0, 40)},
        {"TEXT.DBF", "Dies ist keine Tabelle, nur ein Text mit etwas Länge.\n"},
        {"NULL.DBF", ""},
    };
    for (const auto& [name, content] : damaged) {
        SCOPED_TRACE(name);
        std::ofstream(mScratch.path() / name, std::ios::binary) << content;
        EXPECT_EQ(-1, OpenDbfInEdi(name.c_str(), mScratch.path(), 0));
        EXPECT_TRUE(Logged(1630));
        EXPECT_FALSE(gExternalDB->HasFile());
        EXPECT_EQ(nullptr, FindEdiObjWin(FREMDMNGR));
    }
}

// The file of an element type whose table is not open opens directly with
// the type's columns; the type's release closes it with its windows,
// another type's release changes nothing; the columns go back to the
// element table.
TEST_F(EdiDirectDbfTest, ReleasingTheTypesFileClosesTheDirectTableAndItsWindows)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    int typ = 0;
    for (int k = 1; k <= int(mNetz->mMaxObj) && !typ; ++k) {
        CKyxDbObj* db = EdiTableOf(k);
        if (k != FREMDMNGR && db && !db->HasFile() && !mNetz->NetFilePath(uint16_t(k)).empty())
            typ = k;
    }
    ASSERT_GT(typ, 0) << "the sample has a type whose table is not open";
    const fs::path path = MakeDbf(mNetz->NetFilePath(uint16_t(typ)), 2);
    CKyxDbObj* element = EdiTableOf(typ);
    ASSERT_EQ(0, OpenDbfInEdi(path.filename().c_str(), path.parent_path(), 0));
    ASSERT_TRUE(gExternalDB->HasFile());
    // The user hides a column; the element table gets the columns as left.
    ASSERT_GT(gExternalDB->EdiFlds().Count(), 1);
    ASSERT_EQ(0, gExternalDB->EdiFlds().DeleteIndex(0, 0));
    const int16_t columns = gExternalDB->EdiFlds().Count();

    EXPECT_EQ(0, ReleaseDbfOfMngr(LEIMNGR));
    EXPECT_TRUE(gExternalDB->HasFile());
    EXPECT_EQ(1, DirectWindows());

    EXPECT_EQ(1, ReleaseDbfOfMngr(typ));
    EXPECT_TRUE(Logged(2207));
    EXPECT_FALSE(gExternalDB->HasFile());
    EXPECT_EQ(0, DirectWindows());
    EXPECT_EQ(0, gExternalDB->EdiFlds().Count());
    EXPECT_EQ(columns, element->EdiFlds().Count());
    EXPECT_STREQ(GetStr1(1633), DbfMenuTitle());
    EXPECT_EQ(0, ReleaseDbfOfMngr(typ)) << "nothing is left to release";
}

// The network parameters edited directly, transposed, are read again by
// the program when their table closes.
TEST_F(EdiDirectDbfTest, ClosingTheNetworkParametersReadsThemAgain)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    if (CKyxDbObj* db = EdiOpenTableOf(GENMNGR))
        db->Close();
    const fs::path path = mNetz->NetFilePath(GENMNGR);
    const char medium = mNetz->GenData()->Medi;
    ASSERT_EQ(0, OpenDbfInEdi(path.filename().c_str(), path.parent_path(), 1));
    ASSERT_TRUE(gExternalDB->HasFile());
    CEdiWin* win = FindEdiObjWin(FREMDMNGR);
    ASSERT_NE(nullptr, win);
    EXPECT_EQ(1, win->mTransposed);
    mNetz->GenData()->Medi = medium == 'W' ? 'G' : 'W';
    CloseDbfEdiWins();
    EXPECT_EQ(medium, mNetz->GenData()->Medi);
}

// The submenu of configuration tables: the catalogue tables with a file of
// their own, hidden when they do not serve the open network's medium, then
// the special tables behind a separator.
TEST_F(EdiDirectDbfTest, TheConfigurationMenuListsTheCataloguesOfTheMediumAndTheSpecialTables)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    gApplState.InitFinished = 0;
    if (!gTypeTableList[0])
        BuildTypeTableList();
    gApplState.InitFinished = 1;
    OpenSample();
    const char medium = mNetz->Medium();
    ASSERT_EQ(0, InitEdiInputMenus());
    MenuItemDef* items = gMenuPopups[7].Items;
    ASSERT_EQ(20288, items[3].Id);
    MenuItemDef* sub = items[3].SubMenu;
    ASSERT_NE(nullptr, sub);

    std::vector<int> catalogues;
    int special = 0;
    bool separator = false;
    for (MenuItemDef* e = sub; MenuItemNotEnd(e); ++e) {
        if (e->Flags & 1) {
            separator = true;
        } else if (e->IntHandler == OnCatalogueInputMenu) {
            EXPECT_FALSE(separator);
            catalogues.push_back(e->Arg);
            EXPECT_EQ(TypeTableServesMedium(e->Arg, medium) ? 0 : 1, e->HidePred(e->Arg)) << e->Arg;
            EXPECT_STREQ(GetStr1(gTypeTableList[size_t(e->Arg)]->mTitleTextNo), e->Title);
        } else {
            EXPECT_EQ(OnSpecialDbfInputMenu, e->IntHandler);
            EXPECT_TRUE(separator);
            EXPECT_EQ(special, e->Arg);
            EXPECT_STREQ(SpecialDbfTitle(special), e->Title);
            ++special;
        }
    }
    EXPECT_EQ(3, special);
    // Tables of the element types (projects, layers, consumption areas)
    // are not here; the two old layer lists share one file and one entry.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 16, 17, 18};
    EXPECT_EQ(expected, catalogues);
    int shown = 0;
    for (MenuItemDef* e = sub; MenuItemNotEnd(e); ++e)
        shown += e->IntHandler == OnCatalogueInputMenu && !e->HidePred(e->Arg) ? 1 : 0;
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, int(expected.size())) << "some catalogue serves other media only";

    mNetz->CloseNetwork();
    for (MenuItemDef* e = sub; MenuItemNotEnd(e); ++e) {
        if (e->IntHandler == OnCatalogueInputMenu) {
            EXPECT_EQ(1, e->HidePred(e->Arg));
        }
    }
    DeleteTypeTableList();
}

// A special-table menu holds 127 entries before its end record; the next
// one is refused with the assertion and nothing is written.
TEST_F(EdiDirectDbfTest, TheSpecialTableMenuStopsAtItsLimit)
{
    std::vector<MenuItemDef> menu(MAXEDIINPUTMENUS);
    int count = 0;
    for (int i = 0; i < MAXEDIINPUTMENUS - 1; ++i)
        AddSpecialDbfInputMenu(menu.data(), &count, i % 3);
    ASSERT_EQ(MAXEDIINPUTMENUS - 1, count);
    EXPECT_FALSE(MenuItemNotEnd(&menu[size_t(count)]));
    const size_t before = TraceText().size();
    AddSpecialDbfInputMenu(menu.data(), &count, 0);
    EXPECT_EQ(MAXEDIINPUTMENUS - 1, count);
    EXPECT_FALSE(MenuItemNotEnd(&menu[size_t(count)]));
    EXPECT_NE(std::string::npos, TraceText().find("Index < MAXINPUTMENUS - 1", before));
}
