// The import/export configuration list as the user works with it: the
// kind and defaults of new configurations, duplicates of a kind, the
// change stamps of an edit, the entries the list removes when opened, the
// checks before an import or export runs, the summary line and the
// definitions file.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/imex/ImexConfList.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

class ImexConfListTest : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        zlxtest::TablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        std::snprintf(gCurUserName, sizeof gCurUserName, "%s", "Meier");
        gApplState.IMEXAutoShowDlog = 0;
        gIMEXConfList = &mList;
    }
    void TearDown() override
    {
        if (mList.GetWin() != NULL_WIN)
            mList.CloseDlog(SADLG_OK, 0);
        gIMEXConfList = nullptr;
        gApplState.IMEXAutoShowDlog = 0;
        gCurUserName[0] = 0;
        kit::ClearFileDialogAnswers();
        xvt_app_destroy();
        zlxtest::TablesFixture::TearDown();
    }

    static void Press(WINDOW Win, int Id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(Win, &ev);
    }
    // Answers the coming kind choice with line Line (-1: Cancel).
    static void ChooseKind(int Line)
    {
        kit::PostToGuiThread([Line] {
            const WINDOW win = SelectDlogWin();
            if (win == NULL_WIN)
                return;
            if (Line >= 0)
                xvt_list_set_sel(xvt_win_get_ctl(win, NLDLG_LIST), Line, true);
            Press(win, Line >= 0 ? 1 : 2);
        });
    }
    // A configuration dialog that only closes: its layout, and the answer
    // (OK 1 or Cancel 2) of the next one opened.
    static void ConfigDialog(int DlgNo, int Button)
    {
        RegisterDlgLayout(DlgNo, 300, 200);
        RegisterDlgControls(DlgNo, {{WC_PUSHBUTTON, 1, {10, 10, 30, 90}, "OK"},
                                    {WC_PUSHBUTTON, 2, {10, 100, 30, 180}, "Abbrechen"}});
        kit::PostToGuiThread([Button] {
            for (int i = 0; i < gIMEXConfList->Count(); ++i)
                if (CStructArrDlg* tables = gIMEXConfList->StructArr(i); tables && tables->GetWin() != NULL_WIN) {
                    Press(tables->GetWin(), Button);
                    return;
                }
        });
    }
    // A configuration of this name and kind, made as New makes it.
    int Add(const char* Name, int Kind)
    {
        ChooseKind(Kind);
        const int result = mList.NewEntry(Name, 0);
        return result == 0 ? mList.Count() - 1 : -1;
    }
    std::string Text(int No, int At) { return static_cast<const char*>(mList.Data(No)) + At; }
    int16_t I16(int No, int At)
    {
        int16_t v = 0;
        std::memcpy(&v, static_cast<const char*>(mList.Data(No)) + At, 2);
        return v;
    }
    void Select(int No) { mList.SelectLine(mList.LineOfEntry(No)); }
    static std::string Today()
    {
        char date[256] = {};
        return GetLocalDateStr(date);
    }

    CIMEXConfList mList;
};

// A new configuration gets its kind from the choice; a text one gets ";"
// rows, "." decimals and format 1, the others nothing there; all get the
// creator, the date and the option defaults. Cancelling the choice makes
// none.
TEST_F(ImexConfListTest, NewConfigurationsTakeTheChosenKind)
{
    const int text = Add("Text", IMEXKIND_TEXT);
    ASSERT_EQ(0, text) << Trace();
    EXPECT_EQ(IMEXKIND_TEXT, mList.Kind(text));
    EXPECT_EQ(";", Text(text, IMEXNET_ROWDELIM_AT));
    EXPECT_EQ(".", Text(text, IMEXNET_DECIMALSEP_AT));
    EXPECT_EQ(1, I16(text, IMEXNET_TEXTFORMAT_AT));
    EXPECT_EQ("Meier", Text(text, IMEXNET_CREATEDBY_AT));
    EXPECT_EQ(Today(), Text(text, IMEXNET_CREATEDAT_AT));
    EXPECT_EQ("", Text(text, IMEXNET_CHANGEDBY_AT));
    EXPECT_EQ(1, I16(text, 602));
    const CStructArrDlg* tables = mList.StructArr(text);
    ASSERT_NE(nullptr, tables);
    EXPECT_EQ(typeid(CIMEXTEXTConfig), typeid(*tables));

    const int odbc = Add("Quelle", IMEXKIND_ODBC);
    ASSERT_EQ(1, odbc);
    EXPECT_EQ(IMEXKIND_ODBC, mList.Kind(odbc));
    EXPECT_EQ("", Text(odbc, IMEXNET_ROWDELIM_AT));
    EXPECT_EQ("", Text(odbc, IMEXNET_DECIMALSEP_AT));
    EXPECT_EQ(0, I16(odbc, IMEXNET_TEXTFORMAT_AT));
    EXPECT_EQ("Meier", Text(odbc, IMEXNET_CREATEDBY_AT));
    tables = mList.StructArr(odbc);
    ASSERT_NE(nullptr, tables);
    EXPECT_EQ(typeid(CIMEXODBCConfig), typeid(*tables));

    EXPECT_EQ(-1, Add("Nichts", -1));
    EXPECT_EQ(2, mList.Count());
}

// Duplicating an ODBC configuration makes an ODBC configuration without
// asking for the kind.
TEST_F(ImexConfListTest, DuplicateKeepsTheKindWithoutAsking)
{
    ASSERT_EQ(0, Add("Quelle", IMEXKIND_ODBC));
    ASSERT_EQ(0, mList.OpenDlog(nullptr, 1));
    Select(0);
    ConfigDialog(137, 1);
    Press(mList.GetWin(), SADLG_DUPLICATE);
    ASSERT_EQ(2, mList.Count()) << Trace();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(IMEXKIND_ODBC, mList.Kind(i)) << i;
        const CStructArrDlg* tables = mList.StructArr(i);
        ASSERT_NE(nullptr, tables);
        EXPECT_EQ(typeid(CIMEXODBCConfig), typeid(*tables));
    }
    EXPECT_EQ(0, Count(Trace(), "Dialog 506"));
}

// An edit confirmed in the configuration's dialog stamps the user and the
// date of the change; Cancel stamps nothing, nor does the text
// definition's round trip. A dialog that cannot be made changes nothing.
TEST_F(ImexConfListTest, EditingStampsTheChangeAndCancelDoesNot)
{
    ASSERT_EQ(0, Add("Text", IMEXKIND_TEXT));
    ConfigDialog(134, 2);
    EXPECT_EQ(0, mList.EditEntry(0));
    EXPECT_EQ("", Text(0, IMEXNET_CHANGEDBY_AT));
    EXPECT_EQ("", Text(0, IMEXNET_CHANGEDAT_AT));

    gApplState.IMEXAutoShowDlog = 1;
    ConfigDialog(134, 1);
    EXPECT_EQ(1, mList.EditEntry(0));
    EXPECT_EQ("", Text(0, IMEXNET_CHANGEDBY_AT));
    gApplState.IMEXAutoShowDlog = 0;

    std::snprintf(gCurUserName, sizeof gCurUserName, "%s", "Huber");
    ConfigDialog(134, 1);
    EXPECT_EQ(1, mList.EditEntry(0));
    EXPECT_EQ("Huber", Text(0, IMEXNET_CHANGEDBY_AT));
    EXPECT_EQ(Today(), Text(0, IMEXNET_CHANGEDAT_AT));
    EXPECT_EQ("Meier", Text(0, IMEXNET_CREATEDBY_AT));

    // The SDF configuration's dialog 167 has no layout here.
    ASSERT_EQ(1, Add("SDF", IMEXKIND_SDF));
    EXPECT_EQ(0, mList.EditEntry(1));
    EXPECT_EQ("", Text(1, IMEXNET_CHANGEDBY_AT));
}

// Opening the list removes the entries the program once made itself,
// exactly by their names; the all-fields flag holds while it is open.
TEST_F(ImexConfListTest, OpeningRemovesTheBuiltInEntries)
{
    for (const char* name : {" ZOLVEX Austauschformat", " ZOLVEX SDF-Format", "ZOLVEX Austauschformat",
                             " ZOLVEX SDF-Format2", "Eigene"})
        ASSERT_GE(Add(name, IMEXKIND_SDF), 0) << name;
    ASSERT_EQ(0, OpenIMEXConfList());
    ASSERT_NE(NULL_WIN, mList.GetWin());
    EXPECT_EQ(3, mList.Count());
    EXPECT_EQ(-1, mList.Find(" ZOLVEX Austauschformat", -1));
    EXPECT_GE(mList.Find("ZOLVEX Austauschformat", -1), 0);
    EXPECT_GE(mList.Find(" ZOLVEX SDF-Format2", -1), 0);
    EXPECT_EQ(1, gIMEXAllFlds);
    EXPECT_EQ(0, gApplState.IMEXAutoShowDlog);
    for (int id : {IMEXLIST_IMPORT, IMEXLIST_EXPORT, IMEXLIST_WRITEDEFS})
        EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(mList.GetWin(), id))) << id;
    Press(mList.GetWin(), SADLG_OK);
    EXPECT_EQ(NULL_WIN, mList.GetWin());
    EXPECT_EQ(0, gIMEXAllFlds);
}

// From the menu the list is modal: the command waits in it, and with no
// one to answer it is closed as cancelled before the command returns.
TEST_F(ImexConfListTest, TheMenusListWaitsAsAModalDialog)
{
    ASSERT_GE(Add("Eigene", IMEXKIND_SDF), 0);
    bool waited = false;
    kit::PostToGuiThread([&] { waited = mList.GetWin() != NULL_WIN; });
    (void)ShowImExConfList();
    EXPECT_TRUE(waited) << "the dialog was open while the command ran";
    EXPECT_EQ(NULL_WIN, mList.GetWin());
    EXPECT_EQ(0, gIMEXAllFlds) << "closed as at its end";
}

// An SDF configuration without tables runs: the run asks for its data
// file, and when that choice is cancelled nothing runs and the list stays
// open; a text one without tables gives 3559; a shapefile configuration
// cannot export (2553); without a selection nothing runs.
TEST_F(ImexConfListTest, RunsCheckTheirConfiguration)
{
    const int sdf = Add("SDF", IMEXKIND_SDF);
    const int text = Add("Text", IMEXKIND_TEXT);
    const int shape = Add("Shape", IMEXKIND_SHAPE);
    ASSERT_EQ(2, shape);
    ASSERT_EQ(0, mList.OpenDlog(nullptr, 1));
    Select(sdf);
    Press(mList.GetWin(), IMEXLIST_IMPORT);
    EXPECT_NE(std::string::npos, Trace().find("RunImexFromMenu: the import of configuration 0")) << Trace();
    EXPECT_EQ(std::string::npos, Trace().find(">>>>> Running")) << Trace();
    ASSERT_NE(NULL_WIN, mList.GetWin());
    EXPECT_STREQ("SDF", gApplState.IMEXAutoDlogSelName);
    Select(text);
    Press(mList.GetWin(), IMEXLIST_IMPORT);
    EXPECT_NE(std::string::npos, Trace().find("keine Tabellen")) << Trace();
    Select(shape);
    Press(mList.GetWin(), IMEXLIST_EXPORT);
    EXPECT_NE(std::string::npos, Trace().find("Diese Konfiguration kann nicht exportieren")) << Trace();
    EXPECT_EQ(1, Count(Trace(), "RunImexFromMenu"));
    ASSERT_NE(NULL_WIN, mList.GetWin());

    xvt_list_set_sel(mList.ListCtl(), mList.ListSelLine(), false);
    ASSERT_EQ(-1, mList.SelEntry());
    Press(mList.GetWin(), IMEXLIST_IMPORT);
    EXPECT_NE(std::string::npos, Trace().find("i != -1")) << Trace();
    EXPECT_EQ(1, Count(Trace(), "RunImexFromMenu"));
}

// The summary line: created, changed, the kind and the description.
TEST_F(ImexConfListTest, TheSummaryTellsStampsKindAndDescription)
{
    ASSERT_EQ(0, Add("Text", IMEXKIND_TEXT));
    auto* rec = static_cast<char*>(mList.Data(0));
    std::strcpy(rec + IMEXNET_CHANGEDBY_AT, "Huber");
    std::strcpy(rec + IMEXNET_CHANGEDAT_AT, "02.03.2024");
    std::strcpy(rec + IMEXNET_DESCRIPTION_AT, "Knoten aus GIS");
    ASSERT_EQ(0, mList.OpenDlog(nullptr, 1));
    Select(0);
    Press(mList.GetWin(), SADLG_LIST);
    char line[512] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(mList.GetWin(), SADLG_INFO), line, sizeof line);
    EXPECT_EQ("Angelegt am " + Today() + " von Meier. Ge\xe4ndert am 02.03.2024 von Huber. (Typ Text (Trennzeichen "
              "oder feste Spalten)) Knoten aus GIS",
              std::string(line));
}

// The definitions file: a file that cannot be opened is reported; one
// that can holds the printed definition, headed by the configuration's
// name.
TEST_F(ImexConfListTest, TheDefinitionsFileReportsWhatFailed)
{
    ASSERT_EQ(0, Add("Text", IMEXKIND_TEXT));
    kit::PushFileDialogAnswer(FL_CANCELLED);
    EXPECT_EQ(1, mList.WriteDefinitionsFile());

    const std::filesystem::path missing = mScratch.path() / "fehlt" / "defs.txt";
    kit::PushFileDialogAnswer(FL_CHOSEN, {missing.string()});
    EXPECT_EQ(-1, mList.WriteDefinitionsFile());
    EXPECT_NE(std::string::npos, Trace().find(missing.string())) << Trace();

    const std::filesystem::path defs = mScratch.path() / "defs.txt";
    kit::PushFileDialogAnswer(FL_CHOSEN, {defs.string()});
    EXPECT_EQ(0, mList.WriteDefinitionsFile()) << Trace();
    const std::string text = zlxtest::ScratchDir::read(defs);
    const std::string rule(78, '=');
    EXPECT_EQ(0u, text.find(rule + "\n== " + GetStr1(1100) + " \"Text\"\n" + rule + "\n")) << text;
    EXPECT_EQ("\n\n", text.substr(text.size() - 2));
}

// With a configuration selected the question chooses what is written:
// its first button (OK, Return) all definitions, its third the selected
// one only; its second (Cancel, Escape) writes nothing.
TEST_F(ImexConfListTest, TheDefinitionsFileTakesAllOrTheSelectedOne)
{
    ASSERT_EQ(0, Add("Erste", IMEXKIND_TEXT));
    ASSERT_EQ(1, Add("Zweite", IMEXKIND_TEXT));
    ASSERT_EQ(0, mList.OpenDlog(nullptr, 1));
    Select(1);
    const int savedBatch = gBatchMode;
    const int savedUnattended = gUnattendedRun;
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::SetUnattended(false);
    const std::string head = std::string("== ") + GetStr1(1100) + " \"";
    const struct {
        int Button;
        int Result;
        std::vector<std::string> Written;
    } cases[] = {{0, 0, {"Erste", "Zweite"}}, {2, 0, {"Zweite"}}, {1, 1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        const std::filesystem::path defs = mScratch.path() / ("defs" + std::to_string(c.Button) + ".txt");
        kit::PushFileDialogAnswer(FL_CHOSEN, {defs.string()});
        kit::PushScriptedAnswer(c.Button);
        EXPECT_EQ(c.Result, mList.WriteDefinitionsFile()) << Trace();
        kit::ClearScriptedAnswers();
        std::vector<std::string> written;
        if (std::filesystem::exists(defs)) {
            const std::string text = zlxtest::ScratchDir::read(defs);
            for (size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1))
                written.push_back(text.substr(at + head.size(), text.find('"', at + head.size()) - at - head.size()));
        }
        EXPECT_EQ(c.Written, written);
    }
    kit::SetUnattended(true);
    gBatchMode = savedBatch;
    gUnattendedRun = savedUnattended;
}

} // namespace
