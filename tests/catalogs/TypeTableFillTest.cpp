// Catalogue values reaching element records in open networks: the pipe
// types' dependent fields copied into a pipe (read back by python3-dbfread),
// the modes, texts and numbers, a short catalogue, built-in entries; the tag
// fields of the project rule; which tables serve which medium; the network
// and master paths of a table.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableFilesDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuPredicates.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/catalogs/TypeTablesScope.h"
#include "tests/elements/ElementsFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Catalogue columns of the pipe types: 1 DN, 2 material, 3 PN, 5 wall,
// 6 inner diameter, 8 the key, 9 roughness, 12 heat transfer.
constexpr const char* kPipeTypeFields = "DN N(6,0); MAT C(10); PN N(6,1); X4 C(4); WALL N(6,2); DI N(8,2); "
                                        "X7 C(4); NAME C(20); RAU N(6,3); X10 C(4); X11 C(4); WDZ N(6,3)";
constexpr const char* kPipeFields = "ANFNAM C(20); ENDNAM C(20); ROHRTYP C(20); DN C(10); PN N(6,1); "
                                    "WANDDICKE N(6,2); WDZAHL N(6,3); DM N(8,2); MATERIAL C(10); RAU N(6,3); "
                                    "RAUNOMI C(8); PROJEKT C(10)";

class TypeTableFillTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mTables.emplace(mScratch.path(), false);
    }
    void TearDown() override
    {
        mTables.reset();
        ElementsFixture::TearDown();
    }

    void OpenPipes(char medium, const std::vector<std::string>& pipes, const std::vector<std::string>& types,
                   const char* typeFields = kPipeTypeFields)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(mDir, {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                       {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('") + medium + "', True)"}},
                                       {"KTEST.DBF", kNodeFields, {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}},
                                       {"STEST.DBF", kPipeFields, pipes},
                                       {"RTEST.TBL", typeFields, types}});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    }

    std::vector<std::string> Column(const std::string& file, const std::string& column)
    {
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(repr(r[sys.argv[2]]).strip())
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / file).string(), column}, out))
            << out;
        std::vector<std::string> values;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            values.push_back(line);
        return values;
    }
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    std::optional<zlxtest::TypeTablesScope> mTables;
};

const std::string kEmptyPipe = "('K1', 'K2', '', '', 0, 0, 0, 0, '', 0, '', 'P7')";
const std::string kFullPipe = "('K1', 'K2', 'ALT', '50', 4, 1.5, 0.2, 48, 'GG', 0.7, 'x', '')";

// Every dependent field of a pipe: DN (a number into a text column, as
// trimmed text), PN, WANDDICKE, WDZAHL, DM, MATERIAL, and RAU in mode 2.
TEST_F(TypeTableFillTest, PipeTypeFillsThePipeRecord)
{
    OpenPipes('W', {kEmptyPipe, kFullPipe},
              {"(110, ' PE 100 ', 10, '', 6.6, 96.8, '', 'PE110', 0.01, '', '', 0.25)"});
    ASSERT_FALSE(HasFatalFailure());
    CTypeTableDef* types = gTypeTableList[2];
    EXPECT_EQ(1, types->FillDepFlds(LEIMNGR, 0, 0, 1, NULL_WIN, nullptr, 0));
    EXPECT_EQ(1, types->FillDepFlds(LEIMNGR, 1, 0, 0, NULL_WIN, nullptr, 0));
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("STEST.DBF", "ROHRTYP"), (std::vector<std::string>{"'PE110'", "'ALT'"}));
    EXPECT_EQ(Column("STEST.DBF", "DN"), (std::vector<std::string>{"'110'", "'110'"}));
    EXPECT_EQ(Column("STEST.DBF", "PN"), (std::vector<std::string>{"10.0", "10.0"}));
    EXPECT_EQ(Column("STEST.DBF", "WANDDICKE"), (std::vector<std::string>{"6.6", "6.6"}));
    EXPECT_EQ(Column("STEST.DBF", "WDZAHL"), (std::vector<std::string>{"0.25", "0.25"}));
    EXPECT_EQ(Column("STEST.DBF", "DM"), (std::vector<std::string>{"96.8", "96.8"}));
    EXPECT_EQ(Column("STEST.DBF", "MATERIAL"), (std::vector<std::string>{"'PE 100'", "'PE 100'"}));
    // Mode 2: only the empty roughness takes the catalogue's.
    EXPECT_EQ(Column("STEST.DBF", "RAU"), (std::vector<std::string>{"0.01", "0.7"}));
    EXPECT_EQ(Column("STEST.DBF", "RAUNOMI"), (std::vector<std::string>{"'0.010'", "'x'"}));
}

// A catalogue with fewer columns than a dependent field needs stops with
// an internal error; fields written before stay. A built-in entry (record
// -1) and a record beyond the table copy nothing.
TEST_F(TypeTableFillTest, ShortCatalogueAndMissingRecords)
{
    OpenPipes('W', {kEmptyPipe}, {"(80, 'ST', 16, '', 3.2, 82.5)"},
              "DN N(6,0); MAT C(10); PN N(6,1); X4 C(4); WALL N(6,2); DI N(8,2)");
    ASSERT_FALSE(HasFatalFailure());
    gTraceLevel = 2;
    CTypeTableDef* types = gTypeTableList[2];
    EXPECT_EQ(0, types->FillDepFlds(LEIMNGR, 0, -1, 1, NULL_WIN, nullptr, 0));
    EXPECT_EQ(0, types->FillDepFlds(LEIMNGR, 0, 1, 1, NULL_WIN, nullptr, 0));
    EXPECT_NE(std::string::npos, Trace().find("RTEST.TBL\" (1")) << "message 2659 with record, path and count";
    EXPECT_EQ(-1, types->FillDepFlds(LEIMNGR, 0, 0, 0, NULL_WIN, nullptr, 0));
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find("mDepFlds[i].mListFldNo <= Dbf->num_flds")) << trace;
    EXPECT_NE(std::string::npos, trace.find("PIPETYPE"));
    gTraceLevel = 0;
    ASSERT_EQ(0, mNetz->Flush());
    mNetz->CloseNetwork();
    // DN, PN and WANDDICKE come before WDZAHL (catalogue field 12).
    EXPECT_EQ(Column("STEST.DBF", "DN"), std::vector<std::string>{"'80'"});
    EXPECT_EQ(Column("STEST.DBF", "PN"), std::vector<std::string>{"16.0"});
    EXPECT_EQ(Column("STEST.DBF", "WANDDICKE"), std::vector<std::string>{"3.2"});
    EXPECT_EQ(Column("STEST.DBF", "DM"), std::vector<std::string>{"0.0"});
    EXPECT_EQ(Column("STEST.DBF", "ROHRTYP"), std::vector<std::string>{"''"});
}

// The project rule (any type) makes PROJEKT a tag field of every element
// type, while HasMatch finds no tag field of the project table; the pipe
// types' tag field of pipes is ROHRTYP.
TEST_F(TypeTableFillTest, TagFieldsOfTheRules)
{
    OpenPipes('W', {kEmptyPipe}, {});
    ASSERT_FALSE(HasFatalFailure());
    CDbObj* db = mNetz->Obj(LEIMNGR)->DB();
    const int16_t projekt = db->FldNo("PROJEKT");
    const int16_t rohrtyp = db->FldNo("ROHRTYP");
    ASSERT_GT(projekt, 0);
    CTypeTableDef* project = gTypeTableList[0];
    EXPECT_EQ(1, project->IsTagFld(LEIMNGR, projekt));
    EXPECT_EQ(0, project->IsTagFld(LEIMNGR, rohrtyp));
    CFldRef tag;
    EXPECT_EQ(0, project->HasMatch(LEIMNGR, tag));
    int index = -1;
    EXPECT_EQ(project, FindTypeTableForTagFld(LEIMNGR, projekt, &index));
    EXPECT_EQ(0, index);
    EXPECT_EQ(gTypeTableList[2], FindTypeTableForTagFld(LEIMNGR, rohrtyp, &index));
    EXPECT_EQ(1, gTypeTableList[2]->HasMatch(LEIMNGR, tag));
    EXPECT_STREQ("ROHRTYP", tag.Name());
    // A dependent field leads to its table's tag field.
    EXPECT_EQ(gTypeTableList[2], FindTypeTableForDepFld(LEIMNGR, db->FldNo("WANDDICKE"), &index));
    int16_t typ = 0;
    int16_t fld = 0;
    EXPECT_EQ(1, gTypeTableList[2]->FirstTagFld(&typ, &fld));
    EXPECT_EQ(LEIMNGR, typ);
    EXPECT_EQ(rohrtyp, fld);
}

// Without a rule of its own an element type takes the catalogue whose
// match rule names it: pumps the pump types by PUMPENTYP in a water
// network, the storm-water pumps in a storm-water network; pipes of a
// water network have none that the element dialog lists.
TEST_F(TypeTableFillTest, ATypeFindsTheCatalogueOfItsMatchRule)
{
    for (const auto& [medium, index] : {std::pair{'W', 3}, std::pair{'S', 16}}) {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(mDir, {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                       {"GTEST.DBF", "MEDI C(1); OPTNMETER L",
                                        {std::string("('") + medium + "', True)"}},
                                       {"KTEST.DBF", kNodeFields, {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}},
                                       {"STEST.DBF", kPipeFields, {kEmptyPipe}},
                                       {"PTEST.DBF", "ANFNAM C(20); ENDNAM C(20); PSTAT N(8,3); PUMPENTYP C(20)",
                                        {"('K1', 'K2', 0, 'KP 40')"}}});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0)) << medium;
        CFldRef key;
        EXPECT_EQ(gTypeTableList[size_t(index)], TypeTableOfMngr(PUMMNGR, &key)) << medium;
        EXPECT_STREQ("PUMPENTYP", key.Name()) << medium;
        EXPECT_EQ(nullptr, TypeTableOfMngr(LEIMNGR, nullptr)) << medium;
        mNetz->CloseNetwork();
    }
}

// Which tables are listed and which catalogue commands are disabled in
// electric, gas and storm-water networks and without a network.
TEST_F(TypeTableFillTest, MediaDecideListingAndDialogs)
{
    for (int res : {155, 177, 20474, 20477}) {
        EXPECT_EQ(0, IsTypeTableDlgDisabled(res)) << "no network: " << res;
        EXPECT_EQ(0, MenuDisableCatalogueDlog(res)) << "no network: " << res;
    }
    OpenPipes('E', {kEmptyPipe}, {});
    ASSERT_FALSE(HasFatalFailure());
    for (int i : {5, 6, 7})
        EXPECT_EQ(1, IsTypeTableListed(i)) << i;
    for (int i : {0, 1, 2, 3, 8, 10, 11, 12, 13, 14})
        EXPECT_EQ(0, IsTypeTableListed(i)) << i;
    EXPECT_EQ(1, IsTypeTableDlgDisabled(155));
    EXPECT_EQ(0, IsTypeTableDlgDisabled(177));
    CFldRef tag;
    EXPECT_EQ(0, gTypeTableList[2]->HasMatch(LEIMNGR, tag)) << "pipe types do not serve electric networks";
    mNetz->CloseNetwork();
    OpenPipes('G', {kEmptyPipe}, {});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, IsTypeTableDlgDisabled(20474));
    EXPECT_EQ(0, IsTypeTableDlgDisabled(155));
    // The menu commands of the catalogue dialogs ask the same, and are
    // also disabled while the program is busy.
    EXPECT_EQ(1, MenuDisableCatalogueDlog(20474));
    EXPECT_EQ(0, MenuDisableCatalogueDlog(155));
    gApplState.NetBusy = 1;
    EXPECT_EQ(1, MenuDisableCatalogueDlog(155));
    gApplState.NetBusy = 0;
    // Pipe types serve the gas network and their dialog opens; the
    // storm-water pumps do not serve it.
    for (const auto& [id, disabled] : {std::pair{20230, 0}, std::pair{20474, 1}}) {
        const MenuItemDef* item = FindMenuItem(id);
        ASSERT_NE(nullptr, item);
        ASSERT_NE(nullptr, item->DisablePred);
        EXPECT_EQ(disabled, item->DisablePred(item->Arg)) << id;
    }
    const MenuItemDef* files = FindMenuItem(20289);
    ASSERT_NE(nullptr, files);
    EXPECT_EQ(&MenuTypeTableFiles, files->ItemHandler) << "the catalogue-files command runs its dialog";
    mNetz->CloseNetwork();
    OpenPipes('S', {kEmptyPipe}, {});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, IsTypeTableDlgDisabled(20474));
    EXPECT_EQ(0, MenuDisableCatalogueDlog(20474));
    EXPECT_EQ(1, IsTypeTableListed(8));
    EXPECT_EQ(1, IsTypeTableDlgDisabled(155));
}

// Every pipe takes the dependent fields of its pipe type; keys the
// catalogue lacks are reported in one message naming the first.
TEST_F(TypeTableFillTest, UpdateObjsFromTableByKeyAndByName)
{
    OpenPipes('W', {"('K1', 'K2', 'pe110', '', 0, 0, 0, 0, '', 0, '', '')",
                    "('K1', 'K2', 'ST80', '', 0, 0, 0, 0, '', 0, '', '')",
                    "('K1', 'K2', '', '', 0, 0, 0, 0, '', 0, '', '')"},
              {"(110, 'PE', 10, '', 6.6, 96.8, '', 'pe110', 0.01, '', '', 0.25)"});
    ASSERT_FALSE(HasFatalFailure());
    gTraceLevel = 2;
    CTypeTableDef* types = gTypeTableList[2];
    EXPECT_EQ(0, types->UpdateObjsFromTable(LEIMNGR, 0, nullptr));
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find(": 1 Objekte ohne passenden Eintrag")) << trace;
    EXPECT_NE(std::string::npos, trace.find("zuerst \"ST80\"")) << trace;
    // With outside keys the tag field is written too.
    const TypeTableKeyHash ext = {{"ST80", 0}};
    EXPECT_EQ(0, types->UpdateObjsFromTable(LEIMNGR, 0, &ext));
    gTraceLevel = 0;
    ASSERT_EQ(0, mNetz->Flush());
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("STEST.DBF", "DN"), (std::vector<std::string>{"'110'", "'110'", "''"}));
    EXPECT_EQ(Column("STEST.DBF", "ROHRTYP"), (std::vector<std::string>{"'pe110'", "'pe110'", "''"}));
    EXPECT_EQ(Column("STEST.DBF", "DM"), (std::vector<std::string>{"96.8", "96.8", "0.0"}));
}

// Without any element matching, every element is a miss in one message.
TEST_F(TypeTableFillTest, UpdateWithoutMatchesReportsAllMisses)
{
    OpenPipes('W', {"('K1', 'K2', 'A1', '', 0, 0, 0, 0, '', 0, '', '')",
                    "('K1', 'K2', 'B2', '', 0, 0, 0, 0, '', 0, '', '')"},
              {"(110, 'PE', 10, '', 6.6, 96.8, '', 'pe110', 0.01, '', '', 0.25)"});
    ASSERT_FALSE(HasFatalFailure());
    gTraceLevel = 2;
    EXPECT_EQ(0, gTypeTableList[2]->UpdateObjsFromTable(LEIMNGR, 0, nullptr));
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find(": 2 Objekte ohne passenden Eintrag")) << trace;
    EXPECT_NE(std::string::npos, trace.find("zuerst \"A1\"")) << trace;
    EXPECT_EQ(-1, gTypeTableList[2]->UpdateObjsFromTable(PUMMNGR, 0, nullptr));
    gTraceLevel = 0;
}

// In an electric network the saved options of the pipe-type, pump and
// flap tables are read without being applied; the cable table's apply.
TEST_F(TypeTableFillTest, UnlistedTablesReadTheirOptionsWithoutApplying)
{
    const int32_t v = VersionStrToInt("8.4");
    std::snprintf(gTypeTableList[2]->mCurValue, sizeof gTypeTableList[2]->mCurValue, "PE110");
    std::snprintf(gTypeTableList[5]->mCurValue, sizeof gTypeTableList[5]->mCurValue, "NAYY");
    gTypeTableList[13]->mAttribs |= TT_NOSELLIST;
    const std::filesystem::path file = mScratch.path() / "options.bin";
    {
        CBinFile f;
        ASSERT_TRUE(f.Open(file, "wb"));
        ASSERT_EQ(0, ReadWriteTypeTableList(1, f, v, 0));
        ASSERT_EQ(0, f.Close());
    }
    OpenPipes('E', {kEmptyPipe}, {});
    ASSERT_FALSE(HasFatalFailure());
    gApplState.InitFinished = 0;
    BuildTypeTableList();
    gApplState.InitFinished = 1;
    CBinFile f;
    ASSERT_TRUE(f.Open(file, "rb"));
    ASSERT_EQ(0, ReadWriteTypeTableList(0, f, v, 0));
    EXPECT_STREQ("", gTypeTableList[2]->mCurValue);
    EXPECT_EQ(0u, gTypeTableList[13]->mAttribs & TT_NOSELLIST);
    EXPECT_STREQ("NAYY", gTypeTableList[5]->mCurValue);
}

// Dialog 187: '+' for the network's own copy, '-' for the master file;
// Cancel puts back the options switched, OK keeps them, button 20 copies
// the selected master file into the network after question 3018.
TEST_F(TypeTableFillTest, CatalogueFilesDialog)
{
    OpenPipes('W', {kEmptyPipe}, {});
    ASSERT_FALSE(HasFatalFailure());
    zlxtest::WriteDbfTables(gApplSetup.MASTERDir, {{"PUMTABLE.DBF", "NAME C(10)", {"('P1',)"}}});
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const auto send = [](WINDOW win, int id) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(win, &ev);
    };
    const uint32_t pipeAttribs = gTypeTableList[2]->mAttribs;
    std::vector<std::string> lines;
    std::string path;
    kit::PostToGuiThread([&] {
        const WINDOW win = TypeTableFilesDlgWin();
        ASSERT_NE(NULL_WIN, win);
        const WINDOW list = xvt_win_get_ctl(win, 10);
        char text[300];
        for (int i = 0; i < xvt_list_count_all(list); ++i)
            lines.emplace_back(xvt_list_get_elt(list, i, text, sizeof text));
        path = xvt_vobj_get_title(xvt_win_get_ctl(win, 2005), text, sizeof text);
        EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(win, 1001)));
        EXPECT_FALSE(xvt_ctl_is_checked(xvt_win_get_ctl(win, 1002)));
        send(win, 1001);
        send(win, 1002);
        EXPECT_EQ(0u, gTypeTableList[2]->mAttribs & TT_SORTED);
        EXPECT_NE(0u, gTypeTableList[2]->mAttribs & TT_NOSELLIST);
        send(win, 2);
    });
    RunTypeTableFilesDlog();
    EXPECT_EQ(pipeAttribs, gTypeTableList[2]->mAttribs) << "Cancel puts back the options";
    // Water network: pipe types, pumps, profiles, streets, tanks, flaps and
    // the four storm-water tables that serve every medium.
    ASSERT_EQ(10u, lines.size());
    EXPECT_EQ('+', lines[0][0]);
    EXPECT_EQ('-', lines[1][0]);
    EXPECT_NE(std::string::npos, path.find("RTEST.TBL")) << path;

    kit::PushScriptedAnswer(0);
    kit::PostToGuiThread([&] {
        const WINDOW win = TypeTableFilesDlgWin();
        ASSERT_NE(NULL_WIN, win);
        const WINDOW list = xvt_win_get_ctl(win, 10);
        xvt_list_set_sel(list, 0, false);
        xvt_list_set_sel(list, 1, true);
        send(win, 10);
        send(win, 1002);
        send(win, 20);
        send(win, 1);
    });
    RunTypeTableFilesDlog();
    EXPECT_NE(0u, gTypeTableList[3]->mAttribs & TT_NOSELLIST) << "OK keeps the options";
    EXPECT_TRUE(std::filesystem::exists(mDir / "PTEST.TBL"));
    EXPECT_EQ(0, gTypeTableList[3]->UsesMasterFileNow());
    xvt_app_destroy();
}

// The dependent fields' lines and their dialog: a mode switched and
// cancelled comes back, one confirmed stays; the uses of a key.
TEST_F(TypeTableFillTest, DependentFieldDialogAndUses)
{
    OpenPipes('W', {"('K1', 'K2', 'pe110', '', 0, 0, 0, 0, '', 0, '', '')",
                    "('K1', 'K2', 'PE110 ', '', 0, 0, 0, 0, '', 0, '', '')",
                    "('K1', 'K2', 'x', '', 0, 0, 0, 0, '', 0, '', '')"},
              {});
    ASSERT_FALSE(HasFatalFailure());
    CTypeTableDef* types = gTypeTableList[2];
    EXPECT_EQ(2, types->CountUses("Pe110"));
    EXPECT_EQ(0, types->CountUses("ST80"));
    char line[300];
    EXPECT_EQ(std::string("Ja "), std::string(types->DepFldText(0, line)).substr(0, 3));
    EXPECT_NE(std::string::npos, std::string(line).find("\t: ")) << line;
    EXPECT_EQ('?', types->DepFldText(8, line)[0]);
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const auto send = [](WINDOW win, int id) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(win, &ev);
    };
    int lines = 0;
    kit::PostToGuiThread([&] {
        const WINDOW win = DepFldDlgWin();
        ASSERT_NE(NULL_WIN, win);
        lines = xvt_list_count_all(xvt_win_get_ctl(win, 10));
        xvt_list_set_sel(xvt_win_get_ctl(win, 10), 8, true);
        send(win, 10);
        EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(win, 152)));
        send(win, 150);
        EXPECT_EQ(0, types->mDepFlds[8].mMode);
        send(win, 2);
    });
    types->RunDepFldDlog();
    EXPECT_EQ(12, lines);
    EXPECT_EQ(2, types->mDepFlds[8].mMode) << "Cancel puts the mode back";
    kit::PostToGuiThread([&] {
        const WINDOW win = DepFldDlgWin();
        ASSERT_NE(NULL_WIN, win);
        xvt_list_set_sel(xvt_win_get_ctl(win, 10), 1, true);
        send(win, 10);
        send(win, 151);
        send(win, 1);
    });
    types->RunDepFldDlog();
    EXPECT_EQ(1, types->mDepFlds[1].mMode);
    EXPECT_EQ('N', types->DepFldText(1, line)[0]);
    xvt_app_destroy();

    CDupNameInfo dups;
    dups.Init("Pumpen", "/m/PUMTABLE.DBF");
    EXPECT_EQ(0, dups.Report());
    EXPECT_EQ(1, dups.Add("P1", 4, 7));
    EXPECT_EQ(2, dups.Add("P2", 9, 8));
    EXPECT_STREQ("P1", dups.mFirstName);
    EXPECT_EQ(4, dups.mFirstRec);
    // The question is answered by the script, not by the batch rule.
    gTraceLevel = 2;
    const int savedBatch = gBatchMode;
    const int savedUnattended = gUnattendedRun;
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::ClearScriptedAnswers(); // answers left by the tests before
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(0, dups.Report()) << "OK goes on reading";
    EXPECT_NE(std::string::npos, Trace().find("2 doppelte Namen, zuerst \"P1\" (7) in Satz 4")) << Trace();
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(1, dups.Report()) << "Cancel stops the reading";
    gTraceLevel = 0;
    gBatchMode = savedBatch;
    gUnattendedRun = savedUnattended;
    kit::ClearScriptedAnswers();
}

// The network copy "R<net>.TBL" when it exists, else the master file, in
// the medium family's variant when the master directory has one.
TEST_F(TypeTableFillTest, NetworkAndMasterFiles)
{
    OpenPipes('W', {kEmptyPipe}, {});
    ASSERT_FALSE(HasFatalFailure());
    const CTypeTableDef* types = gTypeTableList[2];
    char path[512];
    EXPECT_EQ((mDir / "RTEST.TBL").string(), types->GetFileName(path));
    EXPECT_EQ(0, types->UsesMasterFileNow());
    EXPECT_EQ(1, gTypeTableList[0]->UsesMasterFileNow()) << "the table of an element type";
    std::filesystem::remove(mDir / "RTEST.TBL");
    EXPECT_EQ((gApplSetup.MASTERDir / "ROHRTYP.DBF").string(), types->GetFileName(path));
    EXPECT_EQ(1, types->UsesMasterFileNow());
    EXPECT_EQ((mDir / "RTEST.TBL").string(), types->GetNetFileName(path, mDir, "TEST", 1));
    const MediumDef* water = gMediaList->Get('W', 1);
    ASSERT_NE(nullptr, water);
    const std::string variant = std::string("rohrtyp_") + water->Key + ".dbf";
    std::ofstream(gApplSetup.MASTERDir / variant) << "x";
    EXPECT_EQ((gApplSetup.MASTERDir / variant).string(), types->GetFileName(path)) << "found whatever its case";
}

} // namespace
