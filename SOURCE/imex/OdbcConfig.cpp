// The table list of an ODBC configuration: its lines and new tables, the
// version steps of its records, the login to a data source with its
// shared table list, the connection of the table dialogs and the
// configuration dialog 137.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableTypes.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "SOURCE/imex/OdbcSession.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <vector>

using namespace imexrec;

namespace {

constexpr const char* kSrc = "KYXDGDBC";
// Places in a table record.
constexpr int kSourceTableAt = 38;
constexpr size_t kSourceTableSize = 64;
constexpr int kIdTagAt = 1126;
constexpr size_t kIdTagSize = 16;
// Where a field record keeps the factor of its options.
constexpr int kMultiplyAt = 952 + 36;
// Places in the configuration record.
constexpr size_t kNameSize = 32;
constexpr int kConnectStringAt = IMEXNET_ODBC_CONNECT_AT;
constexpr int kDataSourceAt = IMEXNET_ODBC_DSN_AT;
constexpr size_t kLoginTextSize = IMEXNET_ODBC_LOGIN_SIZE;

// Controls of dialog 137.
enum : int {
    kCtlDataSource = 22,
    kCtlConnectString = 24,
    kCtlName = 101,
    kCtlLogin = 102,
    kCtlOptions = 200,
};
constexpr int kListTabStop = 60;
constexpr int kTxtNoType = 100;
constexpr int kTxtConnecting = 3385;

constexpr const char* kNoWindow = "Error: no window handle avail,";
constexpr const char* kAnalyzing = "Analyzing database";

// The failure of a login step: shown and traced with the place.
int LoginFailed(const char* Text, int Line)
{
    MessageDlog("%s", Text);
    TraceMsg(0, "CIMEXODBCConfig::doODBCLogin %s at %s, %d\n\r", Text, kSrc, Line);
    return -1;
}

// The names into the shared table list, made when there is none.
bool FillTableList(const std::vector<std::string>& Names)
{
    if (!gODBCtableList)
        gODBCtableList = xvt_slist_create();
    if (!gODBCtableList)
        return false;
    ODBCFreeColumnLists(gODBCtableList, false);
    for (const std::string& name : Names)
        xvt_slist_add_at_elt(gODBCtableList, -1, name.c_str(), 0);
    return true;
}

} // namespace

SLIST gODBCtableList = nullptr;
ODBCLastLogin gODBCLastLogin;

void DropODBCTableList()
{
    ODBCFreeColumnLists(gODBCtableList, false);
    xvt_slist_destroy(gODBCtableList);
    gODBCtableList = nullptr;
}

SLIST ODBCTableListForDialog()
{
    if (!gODBCtableList && (gODBCtableList = xvt_slist_create()))
        xvt_slist_add_at_elt(gODBCtableList, -1, "<empty>", 0);
    return gODBCtableList;
}

std::vector<std::string> ODBCTableNames()
{
    std::vector<std::string> names;
    if (SLIST list = ODBCTableListForDialog())
        for (int i = 0; i < xvt_slist_count(list); ++i)
            names.emplace_back(xvt_slist_get(list, i, nullptr));
    return names;
}

bool ODBCLoggedIn()
{
    return !gODBCLastLogin.ConnectString.empty();
}

char* CIMEXODBCConfig::LineText(char* Buffer, int No)
{
    const unsigned char* rec = TablePart(No, 0);
    const int typ = TableTyp(No);
    if (!rec || typ == 0) {
        std::snprintf(Buffer, 256, "%s", GetStr1(kTxtNoType));
        return Buffer;
    }
    std::snprintf(Buffer, 256, "%s \t\"%s\"", ImexTypeCaption(typ),
                  GetText(rec, kSourceTableAt, kSourceTableSize).c_str());
    return Buffer;
}

int CIMEXODBCConfig::InitEntry(int No, const char*)
{
    return InitImexTable(*this, No, kIdTagAt);
}

int CIMEXODBCConfig::ResolveTableTypes()
{
    for (int i = 0; i < Count(); ++i)
        if (unsigned char* rec = TablePart(i, 0))
            PutI16(rec, IMEXTABLE_TYP_AT, GetMngrIndex(GetText(rec, kIdTagAt, kIdTagSize).c_str(), 1));
    return 0;
}

int CIMEXODBCConfig::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    return ReadWriteTaggedTables(Write, File, Version, kIdTagAt, kMultiplyAt);
}

int CIMEXODBCConfig::doODBCLogin()
{
    if (xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW) == 0)
        return LoginFailed(kNoWindow, __LINE__);
    gODBCLastLogin = ODBCLastLogin();
    std::string chosen;
    if (RunOdbcConnectDlog(chosen) != 1) {
        TraceMsg(0, "CIMEXODBCConfig::doODBCLogin: no data source chosen\n");
        return -1;
    }
    ODBC_SESSION& session = Session();
    session.setConnectionString(chosen);
    if (session.Connect() != 0)
        return LoginFailed(session.getErrorText(), __LINE__);
    gODBCLastLogin.ConnectString = session.ConnectStringWithLogin();
    (void)ODBC_SESSION::getDSN(session.getConnectionString(), gODBCLastLogin.DataSource);
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    xvt_win_set_cursor(task, CURSOR_WAIT);
    (void)StatusWinText(-1, 0, "%s", kAnalyzing);
    std::vector<std::string> tables;
    const bool read = session.getTables(tables) == 0;
    if (!read || !FillTableList(tables)) {
        const std::string error = read ? "Out of Memory Error" : session.getErrorText();
        session.DisconnectNoCheck();
        DropODBCTableList();
        xvt_win_set_cursor(task, CURSOR_ARROW);
        CloseStatusWin(0);
        return LoginFailed(error.c_str(), __LINE__);
    }
    const int closed = session.Disconnect();
    xvt_win_set_cursor(task, CURSOR_ARROW);
    CloseStatusWin(0);
    if (closed != 0) {
        DropODBCTableList();
        return LoginFailed(session.getErrorText(), __LINE__);
    }
    return 0;
}

int CIMEXODBCConfig::ConnectForTables(int ShowStatus)
{
    ODBC_SESSION& session = Session();
    if (session.ConnectStringWithLogin().empty())
        session.setConnectionString(gODBCLastLogin.ConnectString);
    if (ShowStatus)
        (void)StatusWinText(-1, 0, "%s", GetStr1(kTxtConnecting));
    (void)StatusProgress(0, 0, 0, 0, "Connecting to %s", gODBCLastLogin.DataSource.c_str());
    if (session.Connect() == 0)
        return 0;
    MessageDlog("%s", session.getErrorText());
    TraceMsg(0, "CIMEXODBCConfig::ConnectForTables %s at %s, %d\n", session.getErrorText(), kSrc, __LINE__);
    return -1;
}

int CIMEXODBCConfig::DisconnectForTables()
{
    if (Session().Disconnect() != 0) {
        MessageDlog("%s", Session().getErrorText());
        return -1;
    }
    (void)StatusProgress(0, 0, 0, 0, "%s", "Disonnecting");
    return 0;
}

long CIMEXODBCConfig::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    unsigned char* conf = Parent() ? static_cast<unsigned char*>(Parent()->Data(ParentEntry())) : nullptr;
    if (id == SADLG_OK && conf) {
        PutText(conf, 0, kNameSize, CtlText(xvt_win_get_ctl(Win, kCtlName)).c_str());
        return CIMEXConfig::EventHandler(Win, Ev);
    }
    const int sel = SelEntry();
    CIMEXConfig::EventHandler(Win, Ev);
    if (!xvt_vobj_is_valid(Win))
        return 1;
    if (Ev->type == E_CREATE && conf) {
        SetCtlText(xvt_win_get_ctl(Win, kCtlName), GetText(conf, 0, kNameSize));
        SetCtlText(xvt_win_get_ctl(Win, kCtlDataSource), GetText(conf, kDataSourceAt, kLoginTextSize));
        SetCtlText(xvt_win_get_ctl(Win, kCtlConnectString), GetText(conf, kConnectStringAt, kLoginTextSize));
        kit::SetListTabStop(xvt_win_get_ctl(Win, SADLG_LIST), kListTabStop);
    }
    if (!OnTableButton(id, Ev, sel)) {
        if (id == kCtlLogin)
            OnLogin(Win, conf);
        else if (id == kCtlOptions && conf)
            (void)RunImexNetOptionsDlog(conf);
    }
    if (Ev->type == E_CREATE || id != 0)
        UpdateButtons(Win, SelEntry());
    return 1;
}

void CIMEXODBCConfig::UpdateButtons(WINDOW Win, int No)
{
    CIMEXConfig::UpdateButtons(Win, No);
    const bool listed = gODBCtableList != nullptr;
    EnableCtls(Win, listed, {SADLG_NEW});
    EnableCtls(Win, listed && No >= 0, {SADLG_DELETE, SADLG_EDIT, SADLG_LIST, SADLG_DUPLICATE});
}

void CIMEXODBCConfig::OnLogin(WINDOW Win, unsigned char* Conf)
{
    EnableCtls(Win, 0, {SADLG_OK, SADLG_CANCEL, SADLG_DELETE, SADLG_NEW, SADLG_EDIT, SADLG_LIST, SADLG_DUPLICATE,
                        kCtlLogin});
    if (doODBCLogin() == 0 && Conf) {
        PutText(Conf, kDataSourceAt, kLoginTextSize, gODBCLastLogin.DataSource.c_str());
        PutText(Conf, kConnectStringAt, kLoginTextSize, ExtractDBQ(Session().getConnectionString()).c_str());
        SetCtlText(xvt_win_get_ctl(Win, kCtlDataSource), GetText(Conf, kDataSourceAt, kLoginTextSize));
        SetCtlText(xvt_win_get_ctl(Win, kCtlConnectString), GetText(Conf, kConnectStringAt, kLoginTextSize));
    }
    EnableCtls(Win, 1, {SADLG_OK, SADLG_CANCEL, kCtlLogin});
}
