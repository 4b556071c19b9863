// ODBC configurations as the user works with them, against a real data
// source (unixODBC, SQLite driver): the login of dialog 137 through the
// connection dialog with what it stores, a failed login, the table
// dialog 138 with its checks and sample grid, the lines of tables and
// fields with their link chains, and the link dialog's levels.
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/OdbcLinks.h"
#include "SOURCE/imex/OdbcExchange.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "SOURCE/imex/ImexTableTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "tests/conflists/OdbcFixture.h"
#include "tests/dialogs/DlogTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

using dlgtest::CtlTitle;
using dlgtest::Enabled;
using dlgtest::Press;
using dlgtest::SetCtlTitle;

class OdbcConfigTest : public dlgtest::DlogFixture {
protected:
    void SetUp() override
    {
        dlgtest::DlogFixture::SetUp();
        DropODBCTableList();
        gODBCLastLogin = ODBCLastLogin();
        if (!mSource.Make(mScratch))
            GTEST_SKIP() << "libsqliteodbc or sqlite3 missing";
        gIMEXConfList = &mList;
        std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
        std::memcpy(rec.data(), "Kunden", 6);
        rec[IMEXCONF_KIND_AT] = IMEXKIND_ODBC;
        std::memcpy(rec.data() + 3214, "alteQuelle", 10);
        ASSERT_EQ(0, mList.AppendData(rec.data(), 1));
        ASSERT_EQ(0, mList.CStructArrDlg::InitEntry(0, nullptr));
    }
    void TearDown() override
    {
        for (int id : mWatchers)
            kit::RemoveEventWatcher(id);
        gIMEXConfList = nullptr;
        DropODBCTableList();
        gODBCLastLogin = ODBCLastLogin();
        dlgtest::DlogFixture::TearDown();
    }

    CIMEXODBCConfig& Tables() { return dynamic_cast<CIMEXODBCConfig&>(*mList.StructArr(0)); }
    std::string ConfText(int At) { return static_cast<const char*>(mList.Data(0)) + At; }

    // Runs Script once a dialog holding control Marker opens.
    void WhenOpens(int Marker, std::function<void(WINDOW)> Script)
    {
        mWatchers.push_back(kit::AddEventWatcher([Marker, Script](WINDOW win, const EVENT& ev) {
            if (ev.type == E_CREATE && xvt_win_get_ctl(win, Marker) != NULL_WIN)
                kit::PostToGuiThread([win, Script] {
                    if (xvt_vobj_is_valid(win))
                        Script(win);
                });
        }));
    }
    // The connection dialog (known by its password label 1012, which the
    // status window lacks) answered with the test's data source, a user
    // and a password; Before runs first.
    void AnswerLogin(std::function<void()> Before = {})
    {
        WhenOpens(1012, [Before](WINDOW win) {
            if (Before)
                Before();
            const WINDOW list = xvt_win_get_ctl(win, 10);
            for (int i = 0; i < xvt_list_count_all(list); ++i) {
                char text[256] = {};
                xvt_list_get_elt(list, i, text, sizeof text);
                if (std::string(text).rfind(std::string(zlxtest::kOdbcDsn) + "\t", 0) == 0)
                    xvt_list_set_sel(list, i, true);
            }
            EXPECT_TRUE(kit::IsEditMasked(xvt_win_get_ctl(win, 12)));
            SetCtlTitle(win, 11, "meier");
            SetCtlTitle(win, 12, "geheim");
            Press(win, 1);
        });
    }
    // A table of type 1 on Source with the fields given by their columns.
    CIMEXODBCTableFlds& Table(const char* Source, std::initializer_list<const char*> Columns)
    {
        CIMEXODBCConfig& tables = Tables();
        EXPECT_EQ(0, tables.AppendData(nullptr, 1));
        EXPECT_EQ(0, tables.InitEntry(tables.Count() - 1, nullptr));
        auto* rec = static_cast<char*>(tables.Data(tables.Count() - 1));
        std::snprintf(rec + 38, 64, "%s", Source);
        auto& fields = dynamic_cast<CIMEXODBCTableFlds&>(*tables.StructArr(tables.Count() - 1));
        for (const char* column : Columns) {
            EXPECT_EQ(0, fields.NewEntry("", 1));
            std::snprintf(static_cast<char*>(fields.Data(fields.Count() - 1)) + ODBCFLD_COLUMN_AT, 64, "%s", column);
        }
        return fields;
    }
    void LogIn()
    {
        AnswerLogin();
        ASSERT_EQ(0, Tables().doODBCLogin()) << TraceText();
    }

    zlxtest::OdbcSource mSource;
    CIMEXConfList mList;
    std::vector<int> mWatchers;
};

// Before any login New stays disabled although the configuration names a
// data source; the login fills the table list, shows and stores the data
// source and the connection string, which holds neither user nor
// password.
TEST_F(OdbcConfigTest, LoginFillsTheTablesAndStoresNoPassword)
{
    bool newBefore = true, newAfter = false;
    std::string shownSource, shownString;
    AnswerLogin();
    WhenOpens(24, [&](WINDOW win) {
        newBefore = Enabled(win, 4);
        EXPECT_EQ("alteQuelle", CtlTitle(win, 22));
        Press(win, 102);
        newAfter = Enabled(win, 4);
        shownSource = CtlTitle(win, 22);
        shownString = CtlTitle(win, 24);
        Press(win, 1);
    });
    EXPECT_EQ(1, mList.EditEntry(0)) << TraceText();
    EXPECT_FALSE(newBefore);
    EXPECT_TRUE(newAfter);
    EXPECT_EQ(zlxtest::kOdbcDsn, shownSource);
    EXPECT_EQ(zlxtest::kOdbcDsn, ConfText(3214));
    EXPECT_EQ(shownString, ConfText(2958));
    EXPECT_NE(std::string::npos, ConfText(2958).find("DSN=zlxtest")) << ConfText(2958);
    for (const std::string& text : {ConfText(2958), TraceText()}) {
        EXPECT_EQ(std::string::npos, text.find("geheim"));
        EXPECT_EQ(std::string::npos, text.find("PWD="));
    }
    ASSERT_NE(nullptr, gODBCtableList);
    std::vector<std::string> names;
    for (int i = 0; i < xvt_slist_count(gODBCtableList); ++i)
        names.emplace_back(xvt_slist_get(gODBCtableList, i, nullptr));
    EXPECT_NE(std::find(names.begin(), names.end(), "pipes"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "pipe_view"), names.end());
    EXPECT_NE(std::string::npos, gODBCLastLogin.ConnectString.find("PWD=geheim"));
}

// A login whose database cannot be opened shows the driver's text,
// traces it with the place and leaves the configuration as it was.
TEST_F(OdbcConfigTest, AFailedLoginIsShownAndTraced)
{
    // The database becomes a directory the driver cannot open.
    const auto db = mSource.Db;
    AnswerLogin([db] {
        std::filesystem::remove_all(db);
        std::filesystem::create_directory(db);
    });
    EXPECT_EQ(-1, Tables().doODBCLogin());
    EXPECT_EQ(nullptr, gODBCtableList);
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("CIMEXODBCConfig::doODBCLogin SQLDriverConnect")) << trace;
    EXPECT_NE(std::string::npos, trace.find(" at KYXDGDBC, ")) << trace;
    EXPECT_EQ("alteQuelle", ConfText(3214));
}

// Table lines: the type's caption, a blank, a tab and the table in quotes.
// Field lines: the field, the key mark and table.column, for a linked
// column the chain and its last table.
TEST_F(OdbcConfigTest, TableAndFieldLinesShowTheChain)
{
    CIMEXODBCTableFlds& fields = Table("pipes", {"name"});
    char line[256];
    EXPECT_EQ(std::string(ImexTypeCaption(Tables().TableTyp(0))) + " \t\"pipes\"", Tables().LineText(line, 0));
    auto* rec = static_cast<unsigned char*>(fields.Data(0));
    std::memcpy(rec + 656, "DN", 2);
    EXPECT_STREQ("DN <- pipes.name", fields.LineText(line, 0));
    rec[ODBCFLD_KEYMARK_AT] = 1;
    EXPECT_STREQ("DN <> pipes.name", fields.LineText(line, 0));

    auto link = [rec](int n, const char* key, const char* table, const char* linkedKey, int follows) {
        unsigned char* l = rec + ODBCFLD_LINKS_AT + n * ODBCFLD_LINK_SIZE;
        std::snprintf(reinterpret_cast<char*>(l) + ODBCLINK_KEY_AT, 64, "%s", key);
        std::snprintf(reinterpret_cast<char*>(l) + ODBCLINK_TABLE_AT, 64, "%s", table);
        std::snprintf(reinterpret_cast<char*>(l) + ODBCLINK_LINKEDKEY_AT, 64, "%s", linkedKey);
        l[ODBCLINK_FOLLOWS_AT] = uint8_t(follows);
    };
    rec[ODBCFLD_LINKED_AT] = 1;
    link(0, "node", "nodes", "id", 1);
    link(1, "zone", "zones", "zid", 0);
    link(2, "x", "never", "y", 0);
    rec[ODBCFLD_KEYMARK_AT] = 0;
    EXPECT_STREQ("DN <- pipes->node >> nodes->id nodes->zone >> zones->zid zones.name", fields.LineText(line, 0));
    EXPECT_EQ("zones", fields.LastTable(0));
    // A third link is followed when the second says so, never a fourth.
    rec[ODBCFLD_LINKS_AT + ODBCFLD_LINK_SIZE + ODBCLINK_FOLLOWS_AT] = 1;
    rec[ODBCFLD_LINKS_AT + 2 * ODBCFLD_LINK_SIZE + ODBCLINK_FOLLOWS_AT] = 1;
    EXPECT_EQ("never", fields.LastTable(0));
    EXPECT_EQ("pipes->node >> nodes->id nodes->zone >> zones->zid zones->x >> never->y ", fields.ChainText(0));
    // Without the linked mark the column belongs to the source table.
    rec[ODBCFLD_LINKED_AT] = 0;
    EXPECT_STREQ("DN <- pipes.name", fields.LineText(line, 0));
}

// The table dialog reports a missing column (3507) and shows the sample:
// 7 columns from the column position, 10 rows from the row position.
TEST_F(OdbcConfigTest, TableDialogChecksAndShowsSamples)
{
    LogIn();
    Table("pipes", {"name", "nosuch"});
    std::string info, firstCell, nextInfo, shiftedCell;
    WhenOpens(490, [&](WINDOW win) {
        info = CtlTitle(win, 490);
        firstCell = CtlTitle(win, 470);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 460;
        ev.v.ctl.ci.v.scroll.what = 2;
        xvt_win_dispatch_event(win, &ev);
        nextInfo = CtlTitle(win, 490);
        ev.v.ctl.id = 450;
        xvt_win_dispatch_event(win, &ev);
        shiftedCell = CtlTitle(win, 470);
        Press(win, 2);
    });
    (void)Tables().EditEntry(0);
    EXPECT_EQ("0-10/25", info);
    EXPECT_EQ(0u, firstCell.rfind("id\n0\n1\n", 0)) << firstCell;
    EXPECT_EQ("10-20/25", nextInfo);
    EXPECT_EQ(0u, shiftedCell.rfind("name\nR10\n", 0)) << shiftedCell;
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("nosuch")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("\"name\"")) << trace;
}

// A column named like the fixed-value field is never read from the
// source: its cell of the sample grid stays empty.
TEST_F(OdbcConfigTest, TheFixedValueColumnsCellStaysEmpty)
{
    LogIn();
    Table("fixed", {"id"});
    std::vector<std::string> cells;
    WhenOpens(490, [&](WINDOW win) {
        for (int id = 470; id < 473; ++id)
            cells.push_back(CtlTitle(win, id));
        Press(win, 2);
    });
    (void)Tables().EditEntry(0);
    ASSERT_EQ(3u, cells.size());
    const int idCell = cells[0].rfind("id\n", 0) == 0 ? 0 : 1;
    EXPECT_EQ(0u, cells[size_t(idCell)].rfind("id\n7\n", 0)) << cells[size_t(idCell)];
    EXPECT_EQ("", cells[size_t(1 - idCell)]);
    EXPECT_EQ("", cells[2]);
}

// The table dialog's connection shows text 3385 in the status window, then
// "Connecting to" the data source and, once disconnected, "Disonnecting";
// the check of a table and the login leave no status window open.
TEST_F(OdbcConfigTest, ConnectingShowsItsStepsInTheStatusWindow)
{
    LogIn();
    EXPECT_EQ(nullptr, gStatusWindow);
    ASSERT_EQ(0, Tables().ConnectForTables(1)) << TraceText();
    ASSERT_NE(nullptr, gStatusWindow);
    EXPECT_EQ(GetStr1(3385), gStatusWindow->mTitle);
    EXPECT_EQ(std::string("Connecting to ") + zlxtest::kOdbcDsn, gStatusWindow->Text());
    ASSERT_EQ(0, Tables().DisconnectForTables());
    ASSERT_NE(nullptr, gStatusWindow);
    EXPECT_EQ("Disonnecting", gStatusWindow->Text());
    CloseStatusWin(0);
    EXPECT_EQ(0, Table("pipes", {"name"}).CheckTable());
    EXPECT_EQ(nullptr, gStatusWindow);
}

// A source table that is not there is reported (3506) once.
TEST_F(OdbcConfigTest, AMissingSourceTableIsReported)
{
    LogIn();
    CIMEXODBCTableFlds& fields = Table("gone", {"a"});
    EXPECT_EQ(1, fields.CheckTable());
    EXPECT_NE(std::string::npos, TraceText().find("gone")) << TraceText();
    CIMEXODBCTableFlds& good = Table("nodes", {"z", "name"});
    EXPECT_EQ(0, good.CheckTable());
}

// The link dialog opens level by level; the third level offers no further
// link, and what it stores ends the chain there.
TEST_F(OdbcConfigTest, TheThirdLinkIsTheLast)
{
    LogIn();
    CIMEXODBCTableFlds& fields = Table("pipes", {"name"});
    auto* rec = static_cast<unsigned char*>(fields.Data(0));
    std::vector<bool> offersMore;
    auto level = [&](WINDOW win, const char* table, bool next) {
        offersMore.push_back(xvt_vobj_is_visible(xvt_win_get_ctl(win, 202)));
        const WINDOW tables = xvt_win_get_ctl(win, 101);
        for (int i = 0; i < xvt_list_count_all(tables); ++i) {
            char text[256] = {};
            xvt_list_get_elt(tables, i, text, sizeof text);
            if (std::string(text) == table)
                xvt_list_set_sel(tables, i, true);
        }
        Press(win, 101);
        xvt_list_set_sel(xvt_win_get_ctl(win, 100), 0, true);
        xvt_list_set_sel(xvt_win_get_ctl(win, 102), 0, true);
        if (next) {
            Press(win, 201);
            Press(win, 202);
        }
        Press(win, 1);
    };
    int depth = 0;
    WhenOpens(1201, [&](WINDOW win) {
        ++depth;
        level(win, depth == 1 ? "nodes" : depth == 2 ? "pipes" : "nodes", depth < 3);
    });
    EXPECT_EQ(1, RunOdbcLinkDlog(fields, rec, 1, "pipes"));
    EXPECT_EQ((std::vector<bool>{true, true, false}), offersMore);
    rec[ODBCFLD_LINKED_AT] = 1;
    EXPECT_EQ("pipes->id >> nodes->id nodes->id >> pipes->id pipes->id >> nodes->id ", fields.ChainText(0));
    EXPECT_EQ(0, rec[ODBCFLD_LINKS_AT + 2 * ODBCFLD_LINK_SIZE + ODBCLINK_FOLLOWS_AT]);
    EXPECT_EQ(-1, RunOdbcLinkDlog(fields, rec, 4, "pipes"));
}

// OK takes the selection condition as the user wrote it; an emptied one
// is stored empty.
TEST_F(OdbcConfigTest, TheSelectionConditionIsStoredOnOk)
{
    LogIn();
    Table("pipes", {"name"});
    for (const char* condition : {"dn > 110 AND name <> 'R1'", ""}) {
        WhenOpens(490, [condition](WINDOW win) {
            SetCtlTitle(win, 102, condition);
            Press(win, 1);
        });
        (void)Tables().EditEntry(0);
        EXPECT_STREQ(condition, static_cast<const char*>(Tables().Data(0)) + 102);
        for (int id : mWatchers)
            kit::RemoveEventWatcher(id);
        mWatchers.clear();
    }
}

// The session's own login: cancelling the connection dialog gives -4 with
// "User canceled login, "; the exchange network logs in through it, keeps
// the login for the run and shows no password.
TEST_F(OdbcConfigTest, TheExchangeLogsInThroughTheConnectionDialog)
{
    WhenOpens(1012, [](WINDOW win) { Press(win, 2); });
    ODBC_SESSION cancelled;
    EXPECT_EQ(-4, cancelled.ConnectWithDialog());
    EXPECT_STREQ("User canceled login, ", cancelled.getErrorText());
    for (int id : mWatchers)
        kit::RemoveEventWatcher(id);
    mWatchers.clear();

    AnswerLogin();
    CODBCNetWork net(static_cast<const unsigned char*>(mList.Data(0)));
    ASSERT_EQ(0, net.Open(1)) << TraceText();
    EXPECT_EQ(1, net.Session().IsConnected());
    EXPECT_EQ(zlxtest::kOdbcDsn, gODBCLastLogin.DataSource);
    EXPECT_NE(std::string::npos, gODBCLastLogin.ConnectString.find("PWD=geheim"));
    EXPECT_EQ(std::string::npos, std::string(net.Session().getConnectionString()).find("geheim"));
    EXPECT_EQ(0, net.Close());
    EXPECT_EQ(std::string::npos, TraceText().find("geheim"));
}

// A data source that names no database: the first OK with an empty file
// field keeps the dialog open with the focus on that field; the typed
// path, confirmed, logs in to that file's tables.
TEST_F(OdbcConfigTest, ADataSourceWithoutDatabaseAsksForTheFile)
{
    bool stayedOpen = false;
    bool focusOnFile = false;
    const std::string db = mSource.Db.string();
    WhenOpens(1012, [&](WINDOW win) {
        const WINDOW list = xvt_win_get_ctl(win, 10);
        for (int i = 0; i < xvt_list_count_all(list); ++i) {
            char text[256] = {};
            xvt_list_get_elt(list, i, text, sizeof text);
            if (std::string(text).rfind(std::string(zlxtest::kOdbcNoDbDsn) + "\t", 0) == 0)
                xvt_list_set_sel(list, i, true);
        }
        Press(win, 1);
        stayedOpen = xvt_vobj_is_valid(win);
        focusOnFile = xvt_scr_get_focus_vobj() == xvt_win_get_ctl(win, 13);
        SetCtlTitle(win, 13, db.c_str());
        Press(win, 1);
    });
    ASSERT_EQ(0, Tables().doODBCLogin()) << TraceText();
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(focusOnFile);
    EXPECT_EQ(zlxtest::kOdbcNoDbDsn, gODBCLastLogin.DataSource);
    EXPECT_NE(std::string::npos, gODBCLastLogin.ConnectString.find("Database=" + db)) << gODBCLastLogin.ConnectString;
    const std::vector<std::string> names = ODBCTableNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "pipes"), names.end());
}

} // namespace
