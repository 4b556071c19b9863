// Renaming a network that is not open: the name dialog, the renaming of
// every file, the new name in the general parameters and the log entry.
#include "SOURCE/netfiles/NetCreate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetFilesOp.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <string>
#include <strings.h>
#include <system_error>

namespace {

constexpr uint16_t kParamsTyp = 12;
constexpr int kLogRenamed = 1;
constexpr int kTxtNameExists = 1436;
constexpr int kTxtRenameOpenNet = 1441;
constexpr int kTxtTitle = 1445;
constexpr int kTxtRenameUndone = 1448;
// The controls of the shared name dialog that renaming does not use.
constexpr int kHiddenCtls[] = {11, 12, 13, 21};
constexpr int kNameSize = 257;

struct RenameState {
    WINDOW Win = NULL_WIN;
    std::string Current;
    std::string NewName;
    int Confirmed = 0;
};
RenameState* sOpenRename = nullptr;

std::string Trimmed(const char* text)
{
    std::string s = text ? text : "";
    const size_t first = s.find_first_not_of(" \t");
    const size_t last = s.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

void CloseRename(WINDOW Win, int Button)
{
    if (sOpenRename) {
        if (Button == 1) {
            char text[kNameSize] = {};
            xvt_vobj_get_title(xvt_win_get_ctl(Win, RENAMENET_CTL_NAME), text, sizeof text);
            sOpenRename->NewName = Trimmed(text);
            sOpenRename->Confirmed = 1;
        }
        sOpenRename->Win = NULL_WIN;
    }
    xvt_vobj_destroy(Win);
}

long RenameNetDlgEvent(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        if (sOpenRename) {
            sOpenRename->Win = Win;
            xvt_vobj_set_title(Win, GetStr1(kTxtTitle));
            xvt_vobj_set_title(xvt_win_get_ctl(Win, RENAMENET_CTL_NAME), sOpenRename->Current.c_str());
            for (const int id : kHiddenCtls)
                xvt_vobj_set_visible(xvt_win_get_ctl(Win, id), false);
        }
        break;
    case E_CLOSE: CloseRename(Win, 2); break;
    case E_CONTROL:
        if (Ev->v.ctl.id == 1 || Ev->v.ctl.id == 2)
            CloseRename(Win, Ev->v.ctl.id);
        break;
    default: break;
    }
    return 1;
}

// The new name typed with OK; empty after cancel, close or a dialog that
// could not be made (reported).
std::string AskNewName(const char* netName)
{
    RenameState state;
    state.Current = Trimmed(netName);
    RenameState* outer = sOpenRename;
    sOpenRename = &state;
    if (CreateResDlg(RENAMENET_DLG_RES, WD_MODAL, EM_ALL, RenameNetDlgEvent, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
    } else {
        xvt_app_process_pending_events();
        if (state.Win != NULL_WIN) {
            TraceMsg(0, "RenameNetDialog: no user answers; closed as cancelled\n");
            CloseRename(state.Win, 2);
        }
    }
    sOpenRename = outer;
    return state.Confirmed ? state.NewName : std::string();
}

// After a failed rename: every file already under the new name goes back
// to the old one, so that the network stays whole under its old name.
void UndoRename(const char* oldName, const char* newName, const std::filesystem::path& dir)
{
    for (int typ = 0; typ <= gElementMngr->Count(); ++typ) {
        if (!gElementMngr->HasDesc(uint16_t(typ)))
            continue;
        const std::filesystem::path renamed = NetFileName(uint16_t(typ), newName, dir);
        const std::filesystem::path original = NetFileName(uint16_t(typ), oldName, dir);
        std::error_code ec;
        if (renamed.empty() || original.empty() || !std::filesystem::is_regular_file(renamed, ec) ||
            std::filesystem::exists(original, ec))
            continue;
        std::filesystem::rename(renamed, original, ec);
        TraceMsg(0, "RenameNetDialog: \"%s\" back to \"%s\": %s\n", renamed.c_str(), original.c_str(),
                 ec ? ec.message().c_str() : "done");
        if (ec)
            MessageDlog(GetStr1(kTxtRenameUndone), renamed.c_str(), original.c_str());
    }
}

// The renamed network's general parameters get its new name.
void WriteNewName(const char* newName, const std::filesystem::path& dir)
{
    const std::filesystem::path path = NetFileName(kParamsTyp, newName, dir);
    CDbObj params;
    if (path.empty() || params.Open(path.c_str(), 0) != 0)
        return;
    int written = 0;
    if (params.RecCount() > 0 && params.ReadRec(0) >= 0) {
        SetParamsNetName(newName, dir, params);
        written = params.Flush();
    }
    params.Close();
    if (written < 0)
        ReportFileError(nullptr, path.c_str());
}

bool IsOpenNet(const char* netName, const std::filesystem::path& dir)
{
    return IsNetworkOpen() && strcasecmp(gNetzMngr->NetName(), Trimmed(netName).c_str()) == 0 &&
           CompareDirs(gNetzMngr->NetDir(), dir) == 0;
}

} // namespace

WINDOW RenameNetWin()
{
    return sOpenRename ? sOpenRename->Win : NULL_WIN;
}

int RenameNetDialog(const char* netName, const std::filesystem::path& dir)
{
    if (!netName || !gElementMngr)
        return -1;
    if (IsOpenNet(netName, dir)) {
        MessageDlog("%s", GetStr1(kTxtRenameOpenNet));
        return -1;
    }
    std::string newName = AskNewName(netName);
    if (newName.empty())
        return -1;
    // The typed name becomes part of every file name: it must be a valid
    // network name, so that no separator moves the files elsewhere.
    char checked[kNameSize];
    std::snprintf(checked, sizeof checked, "%s", newName.c_str());
    if (!CheckNetName(checked))
        return -1;
    newName = checked;
    if (NetExists(newName.c_str(), dir)) {
        MessageDlog(GetStr1(kTxtNameExists), newName.c_str());
        return -1;
    }
    const std::string oldName = Trimmed(netName);
    if (NetFilesOp(NETOP_RENAME, 0, oldName.c_str(), dir, newName.c_str(), dir) != 0) {
        UndoRename(oldName.c_str(), newName.c_str(), dir);
        return -1;
    }
    WriteNewName(newName.c_str(), dir);
    (void)WriteNetLogAction(newName.c_str(), dir, kLogRenamed);
    return 0;
}
