// The open-network dialog over the kit's file chooser: the chooser offers
// the networks' main files ("*.zlx" in any case), the program's panel
// shows the preview of the first selected network and runs the action
// buttons. While an action runs the dialog is busy: OK and further buttons
// are refused, since the actions show dialogs of their own.
#include "SOURCE/dialogs/OpenNetDlg.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NetPreview.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <system_error>

namespace {

constexpr int kTxtOpenNetTitle = 204;
constexpr int kTxtNetFilter = 1150;
constexpr int kTxtNetDlgNoWorkDir = 2120;
constexpr int kNetDlgNameSize = 257;
// The buttons that need a selected network.
constexpr std::initializer_list<int> kSelectionButtons = {NETDLG_MOVEOLD, NETDLG_RENAME,  NETDLG_COPY,
                                                          NETDLG_REORG,   NETDLG_COMPARE, NETDLG_COMPACT,
                                                          NETDLG_ZIP,     NETDLG_NETTYPE};

// The dialog's state while it is shown; the read-only choice survives.
struct NetDlgState {
    int open = 0;
    int busy = 0;
    int plain = 0;
    WINDOW panel = NULL_WIN;
    std::string curName;
    std::string startDir;
    std::string text1;
    std::string text2;
    std::filesystem::path shownDir;
    std::vector<std::string> selected;
    int readOnly = 0;
    int newInstance = 0;
};

NetDlgState& NetOpenDlgState()
{
    static NetDlgState state;
    return state;
}

int sgRememberedReadOnly = 0;
int sgRememberedNewInstance = 0;

void ShowNetDlgPreview(const char* name)
{
    NetDlgState& s = NetOpenDlgState();
    if (s.panel == NULL_WIN || s.plain)
        return;
    (void)NetPreview(s.panel, name, s.shownDir, 0, nullptr);
}

void OnNetDlgSelection(const std::vector<std::string>& paths)
{
    NetDlgState& s = NetOpenDlgState();
    s.selected = paths;
    if (!paths.empty())
        s.shownDir = std::filesystem::path(paths.front()).parent_path();
    const std::vector<NetDlgEntry> list = ParseNetDlgSelection(paths);
    TraceMsg(1, "Open network dialog: %zu selected, %zu networks; actions %s (%s)\n", paths.size(), list.size(),
             list.empty() ? "disabled" : "enabled", paths.empty() ? "" : paths.front().c_str());
    ShowNetDlgPreview(list.empty() ? "" : list.front().name.c_str());
    if (s.panel != NULL_WIN && !s.plain)
        EnableCtls(s.panel, list.empty() ? 0 : 1, kSelectionButtons);
}

bool NetDlgMayAccept(const std::vector<std::string>&)
{
    if (!NetOpenDlgState().busy)
        return true;
    TraceMsg(0, "Open network dialog: OK refused while an action runs\n");
    return false;
}

void ShowReadOnlyBox(WINDOW panel)
{
    if (const WINDOW box = xvt_win_get_ctl(panel, NETDLG_READONLY); box != NULL_WIN)
        xvt_ctl_set_checked(box, NetOpenDlgState().readOnly != 0);
    if (const WINDOW box = xvt_win_get_ctl(panel, NETDLG_NEWINSTANCE); box != NULL_WIN)
        xvt_ctl_set_checked(box, NetOpenDlgState().newInstance != 0);
}

// An action button: the selection as it is now, its first network as the
// current name, the action, then the preview of the current name again.
void RunNetDlgButton(int id)
{
    NetDlgState& s = NetOpenDlgState();
    if (s.busy) {
        TraceMsg(0, "Open network dialog: button %d ignored while an action runs\n", id);
        return;
    }
    s.busy = 1;
    const std::vector<NetDlgEntry> list = ParseNetDlgSelection(s.selected);
    s.curName = list.empty() ? std::string() : list.front().name;
    int changed = 0;
    (void)NetDlgAction(id, s.shownDir, list, &changed);
    ShowNetDlgPreview(s.curName.c_str());
    kit::RaiseFileDialog();
    s.busy = 0;
}

long NetDlgPanelEvent(WINDOW win, EVENT* ev)
{
    NetDlgState& s = NetOpenDlgState();
    switch (ev->type) {
    case E_CREATE:
        s.panel = win;
        ShowReadOnlyBox(win);
        if (!s.plain)
            EnableCtls(win, 0, kSelectionButtons);
        break;
    case E_CONTROL:
        if (ev->v.ctl.id == NETDLG_READONLY || ev->v.ctl.id == NETDLG_NEWINSTANCE) {
            if (s.busy)
                break;
            int& choice = ev->v.ctl.id == NETDLG_READONLY ? s.readOnly : s.newInstance;
            choice = !choice;
            ShowReadOnlyBox(win);
        } else if (ev->v.ctl.id >= NETDLG_MOVEOLD && ev->v.ctl.id <= NETDLG_NETTYPE) {
            RunNetDlgButton(ev->v.ctl.id);
        }
        break;
    case E_DESTROY:
        s.panel = NULL_WIN;
        break;
    default:
        break;
    }
    return 0;
}

// The main file's extension, "zlx" without the element types.
std::string MainFileExt()
{
    if (gElementMngr && gElementMngr->HasDesc(0))
        if (CFileDesc* file = gElementMngr->Get(0)->FileDesc(); file && file->mExt[0])
            return file->mExt;
    return "zlx";
}

std::string NetDlgFilter()
{
    std::string filter = GetStr1(kTxtNetFilter);
    filter += '\0';
    filter += "*.zlx";
    filter += '\0';
    filter += '\0';
    return filter;
}

// The start directory: the caller's when it is one, else the working
// directory with an empty start text.
std::filesystem::path NetDlgStartDir(const std::filesystem::path& dir, const std::filesystem::path& work)
{
    std::error_code ec;
    if (!dir.empty() && std::filesystem::is_directory(dir, ec)) {
        NetOpenDlgState().startDir = dir.string() + "/";
        return dir;
    }
    TraceMsg(0, "Invalid Directory! %s, %d\n", __FILE__, __LINE__);
    NetOpenDlgState().startDir.clear();
    return work;
}

// Marks the dialog as shown and takes its panel down whatever way it ends.
class NetDlgShown {
public:
    NetDlgShown() { NetOpenDlgState().open = 1; }
    ~NetDlgShown()
    {
        NetDlgState& s = NetOpenDlgState();
        if (s.panel != NULL_WIN)
            xvt_vobj_destroy(s.panel);
        s.panel = NULL_WIN;
        s.open = 0;
        s.busy = 0;
        s.selected.clear();
    }
    NetDlgShown(const NetDlgShown&) = delete;
    NetDlgShown& operator=(const NetDlgShown&) = delete;
};

WINDOW MakeNetDlgPanel(int plain)
{
    const int res = plain ? NETDLG_RES_PLAIN : NETDLG_RES_FULL;
    const WINDOW panel = CreateResDlg(res, WD_MODELESS, EM_ALL, NetDlgPanelEvent, 0);
    if (panel == NULL_WIN) {
        TraceMsg(0, "Open network dialog: panel %d cannot be made; the chooser is shown without it\n", res);
        return NULL_WIN;
    }
    // The panel is shown inside the chooser, never as a window of its own.
    xvt_vobj_set_visible(panel, false);
    return panel;
}

// The chosen network of an accepted answer; empty name when none.
NetDlgEntry ChosenNet(const kit::FileDialogAnswer& answer, int plain)
{
    if (answer.paths.empty())
        return {};
    if (plain) {
        const std::filesystem::path path = answer.paths.front();
        std::string name = path.filename().string();
        if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
            name.erase(dot);
        return {path.parent_path(), name};
    }
    const std::vector<NetDlgEntry> list = ParseNetDlgSelection(answer.paths);
    return list.empty() ? NetDlgEntry{} : list.front();
}

int NetDlgCancelled(const std::filesystem::path& work)
{
    std::error_code ec;
    std::filesystem::current_path(work, ec);
    if (ec) {
        MessageDlog("%s", GetStr1(kTxtNetDlgNoWorkDir));
        return -1;
    }
    CloseStatusWinIfTemp();
    return 1;
}

} // namespace

std::vector<NetDlgEntry> ParseNetDlgSelection(const std::vector<std::string>& paths)
{
    std::vector<NetDlgEntry> list;
    for (const std::string& one : paths) {
        const std::filesystem::path path = one;
        std::string name = path.filename().string();
        if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
            name.erase(dot);
        if (!NetExists(name.c_str(), path.parent_path()))
            return {};
        list.push_back({path.parent_path(), name});
    }
    return list;
}

int IsNetDlgOpen()
{
    return NetOpenDlgState().open;
}

WINDOW NetDlgPanel()
{
    return NetOpenDlgState().panel;
}

void SetNetDlgCurName(const char* name)
{
    NetOpenDlgState().curName = name ? name : "";
}

int IsNetDlgBusy()
{
    return NetOpenDlgState().busy;
}

int OpenNetworkDlg(char* name, std::filesystem::path& dir, const char* text1, const char* text2, int plainMode,
                   int* readOnly, int* readOnlyFlag, int* newInstance)
{
    if (FlushNetwork() < 0)
        TraceMsg(0, "Open network dialog: the open network's tables could not be written\n");
    std::error_code ec;
    const std::filesystem::path work = std::filesystem::current_path(ec);
    NetDlgState& s = NetOpenDlgState();
    s.shownDir = NetDlgStartDir(dir, work);
    s.curName = name ? name : "";
    s.text1 = text1 ? text1 : GetStr1(kTxtOpenNetTitle);
    s.text2 = text2 ? text2 : "";
    s.plain = plainMode ? 1 : 0;
    s.readOnly = IsNetworkOpen() ? sgRememberedReadOnly : 0;
    s.newInstance = IsNetworkOpen() ? sgRememberedNewInstance : 0;

    kit::FileDialogRequest request;
    request.kind = s.plain ? kit::FileDialogKind::Open : kit::FileDialogKind::OpenMulti;
    request.title = s.text1;
    request.dir = s.shownDir.string();
    request.name = s.curName.empty() ? std::string() : s.curName + "." + MainFileExt();
    request.filter = NetDlgFilter();
    kit::FileDialogAnswer answer;
    {
        NetDlgShown shown;
        kit::FileDialogExtra extra;
        extra.panel = MakeNetDlgPanel(s.plain);
        extra.selectionChanged = OnNetDlgSelection;
        extra.mayAccept = NetDlgMayAccept;
        request.extra = &extra;
        answer = kit::PostFileDialog(request);
    }
    if (answer.answer != FL_CHOSEN)
        return NetDlgCancelled(work);
    const NetDlgEntry chosen = ChosenNet(answer, s.plain);
    if (chosen.name.empty())
        return -1;
    if (name)
        StrCopyN(name, chosen.name.c_str(), kNetDlgNameSize);
    dir = chosen.dir;
    if (readOnly)
        *readOnly = s.readOnly;
    if (readOnlyFlag)
        *readOnlyFlag = 0;
    if (newInstance)
        *newInstance = s.newInstance;
    sgRememberedReadOnly = s.readOnly;
    sgRememberedNewInstance = s.newInstance;
    return 0;
}
