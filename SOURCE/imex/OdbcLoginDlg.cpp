// The connection dialog of the ODBC login: the data sources of the driver
// manager in a list, user name and password, and the connection string
// made from them. The password lives only in the string handed back.
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "SOURCE/imex/OdbcSession.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <vector>

namespace {

// Controls of the dialog.
enum : int {
    kCtlSources = 10,
    kCtlUser = 11,
    kCtlPassword = 12,
};

struct ConnectData {
    std::vector<ODBCDataSource> Sources;
    std::string* ConnectString = nullptr;
};

// A value as a connection string holds it: in braces when it holds a
// character that would end or split the entry.
std::string EntryValue(const std::string& value)
{
    if (value.find_first_of(";{}=") == std::string::npos)
        return value;
    std::string braced = "{";
    for (char c : value) {
        braced += c;
        if (c == '}')
            braced += '}';
    }
    return braced + "}";
}

std::string MakeConnectString(const std::string& dsn, const std::string& user, const std::string& password)
{
    std::string text = "DSN=" + EntryValue(dsn) + ";";
    if (!user.empty())
        text += "UID=" + EntryValue(user) + ";";
    if (!password.empty())
        text += "PWD=" + EntryValue(password) + ";";
    return text;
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
            *D->ConnectString = MakeConnectString(D->Sources[size_t(sel)].Name, CtlText(xvt_win_get_ctl(Win, kCtlUser)),
                                                  CtlText(xvt_win_get_ctl(Win, kCtlPassword)));
            gDlgData.Result = CTL_OK;
            xvt_vobj_destroy(Win);
        } else if (id == CTL_CANCEL) {
            gDlgData.Result = CTL_CANCEL;
            xvt_vobj_destroy(Win);
        }
        EnableCtls(Win, xvt_list_get_sel_index(list) >= 0, {CTL_OK});
    }
    return 1;
}

} // namespace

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
