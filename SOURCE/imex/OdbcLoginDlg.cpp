// The connection dialog of the ODBC login: the data sources of the driver
// manager in a list, the database file, user name and password, and the
// connection string made from them. The password lives only in the string
// handed back.
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "SOURCE/imex/OdbcSession.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <odbcinst.h>

#include <vector>

namespace {

// Controls of the dialog.
enum : int {
    kCtlSources = 10,
    kCtlUser = 11,
    kCtlPassword = 12,
    kCtlDatabase = 13,
};

struct ConnectData {
    std::vector<ODBCDataSource> Sources;
    std::string* ConnectString = nullptr;
    // The file field was offered once for a data source without database.
    bool DatabaseAsked = false;
};

// Whether the data source's entry of the driver manager names the
// database it opens.
bool NamesDatabase(const std::string& dsn)
{
    for (const char* key : {"Database", "DBQ"}) {
        char value[512] = {};
        if (SQLGetPrivateProfileString(dsn.c_str(), key, "", value, sizeof value, "odbc.ini") > 0 && value[0] != 0)
            return true;
    }
    return false;
}

// OK: the connection string of the chosen data source, or, for one that
// names no database while the file field is empty, the focus on that
// field the first time.
void OnOk(WINDOW Win, ConnectData& D, const ODBCDataSource& source)
{
    ODBCConnectInput input{source.Name, CtlText(xvt_win_get_ctl(Win, kCtlDatabase)),
                           CtlText(xvt_win_get_ctl(Win, kCtlUser)), CtlText(xvt_win_get_ctl(Win, kCtlPassword))};
    if (input.Database.empty() && !D.DatabaseAsked && !NamesDatabase(source.Name)) {
        D.DatabaseAsked = true;
        kit::FocusDlgControl(xvt_win_get_ctl(Win, kCtlDatabase));
        return;
    }
    *D.ConnectString = MakeOdbcConnectString(input);
    gDlgData.Result = CTL_OK;
    xvt_vobj_destroy(Win);
}

long ConnectEvents(WINDOW Win, EVENT* Ev)
{
    auto* D = reinterpret_cast<ConnectData*>(xvt_vobj_get_data(Win));
    if (!D)
        return 0;
    const WINDOW list = xvt_win_get_ctl(Win, kCtlSources);
    if (Ev->type == E_CREATE) {
        kit::SetEditMasked(xvt_win_get_ctl(Win, kCtlPassword), true);
        for (const ODBCDataSource& s : D->Sources)
            xvt_list_add(list, -1, (s.Name + "\t" + s.Description).c_str());
        if (!D->Sources.empty())
            xvt_list_set_sel(list, 0, true);
    } else if (Ev->type == E_CLOSE) {
        gDlgData.Result = CTL_CANCEL;
        xvt_vobj_destroy(Win);
    } else if (Ev->type == E_CONTROL) {
        const int id = Ev->v.ctl.id;
        const int sel = xvt_list_get_sel_index(list);
        if (id == CTL_OK && sel >= 0 && sel < int(D->Sources.size())) {
            OnOk(Win, *D, D->Sources[size_t(sel)]);
            if (!xvt_vobj_is_valid(Win))
                return 1;
        } else if (id == CTL_CANCEL) {
            gDlgData.Result = CTL_CANCEL;
            xvt_vobj_destroy(Win);
        }
        EnableCtls(Win, xvt_list_get_sel_index(list) >= 0, {CTL_OK});
    }
    return 1;
}

} // namespace

std::string OdbcConnectValue(std::string_view Value)
{
    const bool blankEnd = !Value.empty() && (Value.front() == ' ' || Value.back() == ' ');
    if (!blankEnd && Value.find_first_of(";{}=") == std::string_view::npos)
        return std::string(Value);
    std::string braced = "{";
    for (char c : Value) {
        braced += c;
        if (c == '}')
            braced += '}';
    }
    return braced + "}";
}

std::string MakeOdbcConnectString(const ODBCConnectInput& Input)
{
    std::string text = "DSN=" + OdbcConnectValue(Input.DataSource) + ";";
    if (!Input.Database.empty())
        text += "DATABASE=" + OdbcConnectValue(Input.Database) + ";";
    if (!Input.User.empty())
        text += "UID=" + OdbcConnectValue(Input.User) + ";";
    if (!Input.Password.empty())
        text += "PWD=" + OdbcConnectValue(Input.Password) + ";";
    return text;
}

int RunOdbcConnectDlog(std::string& ConnectString)
{
    ConnectData data;
    data.ConnectString = &ConnectString;
    std::string error;
    if (ODBC_SESSION::ListDataSources(data.Sources, error) != 0) {
        MessageDlog("%s", error.c_str());
        return -1;
    }
    const int code = RunImexModal(ODBC_CONNECT_DLG, ConnectEvents, &data);
    return code < 0 ? -1 : code == CTL_OK ? 1 : 0;
}
