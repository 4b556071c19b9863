// The headless file dialog that waits for input as a modal dialog: made
// from kit controls, shown for the time of one modal run, answered by what
// is typed into its name field and by its OK and Cancel buttons. An open
// dialog also lists the files of its directory: a typed directory and OK
// go into that directory, and OK with the focus in the list takes the
// files selected there.
#include "platform/kit/FileDialogIdle.h"

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kit {
namespace {

// One shown dialog; a dialog opened from its panel nests inside it.
struct IdleFileDialogRun {
    const FileDialogRequest* request = nullptr;
    std::string dir; // the directory shown, the request's at first
    std::optional<FileDialogAnswer> answer;
    bool refused = false;
    bool closing = false; // taken down unanswered: its close is no answer
    IdleFileDialogRun* outer = nullptr;
};

IdleFileDialogRun*& ShownIdleRun()
{
    static IdleFileDialogRun* run = nullptr;
    return run;
}

bool IsOpenKind(FileDialogKind kind)
{
    return kind == FileDialogKind::Open || kind == FileDialogKind::OpenNative || kind == FileDialogKind::OpenMulti;
}

// The path a typed name stands for: an absolute path as typed, anything
// else inside the directory shown; Windows separators become "/".
std::string PathOfTypedName(const FileDialogRequest& request, const std::string& dir, std::string typed)
{
    std::replace(typed.begin(), typed.end(), '\\', '/');
    if (typed.empty())
        return request.kind == FileDialogKind::Dir ? dir : std::string();
    // A directory choice's field starts with the directory itself: left as
    // it stands, it names that directory, not one inside it.
    if (typed.front() == '/' || dir.empty() || (request.kind == FileDialogKind::Dir && typed == dir))
        return typed;
    return dir + (dir.back() == '/' ? "" : "/") + typed;
}

std::string InDir(const std::string& dir, const std::string& name)
{
    return dir.empty() || dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The list of an open dialog: the regular files of the directory shown,
// sorted by name.
void FillFileList(WINDOW dlg, const std::string& dir)
{
    const WINDOW list = xvt_win_get_ctl(dlg, FILEDLG_LIST_CTL);
    if (list == NULL_WIN)
        return;
    xvt_list_clear(list);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        (void)xvt_list_add(list, -1, name.c_str());
}

// The files selected in the list, as paths in the directory shown.
std::vector<std::string> SelectedFiles(WINDOW list, const std::string& dir)
{
    std::vector<std::string> paths;
    const int count = xvt_list_count_all(list);
    for (int i = 0; i < count; ++i) {
        char name[1024] = {};
        if (IsListLineSelected(list, i) && xvt_list_get_elt(list, i, name, sizeof name))
            paths.push_back(InDir(dir, name));
    }
    return paths;
}

std::string FieldText(WINDOW dlg)
{
    char text[1024] = {};
    return xvt_vobj_get_title(xvt_win_get_ctl(dlg, FILEDLG_NAME_CTL), text, sizeof text);
}

// OK: the files selected in the list when it has the focus, else the
// typed path, passed through the program's hooks; a typed directory in an
// open dialog is shown instead, and an empty name or a refused path keeps
// the dialog open.
void AcceptTypedPath(WINDOW dlg, IdleFileDialogRun& run)
{
    const WINDOW list = xvt_win_get_ctl(dlg, FILEDLG_LIST_CTL);
    std::vector<std::string> paths;
    if (list != NULL_WIN && xvt_scr_get_focus_vobj() == list) {
        paths = SelectedFiles(list, run.dir);
    } else {
        const std::string path = PathOfTypedName(*run.request, run.dir, FieldText(dlg));
        std::error_code ec;
        if (list != NULL_WIN && !path.empty() && std::filesystem::is_directory(path, ec)) {
            run.dir = path;
            FillFileList(dlg, run.dir);
            xvt_vobj_set_title(xvt_win_get_ctl(dlg, FILEDLG_NAME_CTL), "");
            return;
        }
        if (!path.empty())
            paths.push_back(path);
    }
    if (paths.empty())
        return;
    FileDialogSelect(*run.request, paths);
    if (!FileDialogTryOk(*run.request, paths)) {
        // The name stays, selected, so that the next text replaces it.
        run.refused = true;
        FocusDlgControl(xvt_win_get_ctl(dlg, FILEDLG_NAME_CTL));
        return;
    }
    run.answer = FileDialogAnswer{FL_CHOSEN, paths};
    xvt_vobj_destroy(dlg);
}

long IdleFileDialogEvents(WINDOW dlg, EVENT* ev)
{
    IdleFileDialogRun* run = ShownIdleRun();
    if (!run || run->closing)
        return 0;
    if (ev->type == E_CLOSE || (ev->type == E_CONTROL && ev->v.ctl.id == 2)) {
        run->answer = FileDialogAnswer{FL_CANCELLED, {}};
        xvt_vobj_destroy(dlg);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == 1) {
        AcceptTypedPath(dlg, *run);
    }
    return 0;
}

// The file list after the buttons, so that Shift+Tab from the name field
// reaches it as in a native open dialog.
bool AddFileList(WINDOW dlg, const FileDialogRequest& request)
{
    if (!IsOpenKind(request.kind))
        return true;
    const RCT rect{100, 10, 300, 410};
    const WINDOW list = xvt_ctl_create(WC_LBOX, &rect, "", dlg, 0, FILEDLG_LIST_CTL);
    if (list == NULL_WIN)
        return false;
    SetListMultiSel(list, request.kind == FileDialogKind::OpenMulti);
    FillFileList(dlg, request.dir);
    return true;
}

WINDOW MakeIdleFileDialog(const FileDialogRequest& request)
{
    const RCT frame{0, 0, 310, 420};
    const WINDOW dlg = xvt_win_create(WD_MODAL, &frame, request.title.c_str(), 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    if (dlg == NULL_WIN)
        return NULL_WIN;
    const RCT field{20, 10, 40, 410};
    const RCT ok{70, 230, 94, 315};
    const RCT cancel{70, 325, 94, 410};
    const std::string start = request.kind == FileDialogKind::Dir ? request.dir : request.name;
    if (xvt_ctl_create(WC_EDIT, &field, start.c_str(), dlg, 0, FILEDLG_NAME_CTL) == NULL_WIN
        || xvt_ctl_create(WC_PUSHBUTTON, &ok, "OK", dlg, 0, 1) == NULL_WIN
        || xvt_ctl_create(WC_PUSHBUTTON, &cancel, "Cancel", dlg, 0, 2) == NULL_WIN || !AddFileList(dlg, request)) {
        xvt_vobj_destroy(dlg);
        return NULL_WIN;
    }
    SetEventHandler(dlg, IdleFileDialogEvents);
    return dlg;
}

// Restores the outer dialog's run whatever way this one ends.
class IdleRunScope {
public:
    explicit IdleRunScope(IdleFileDialogRun& run) : mRun(run)
    {
        run.outer = ShownIdleRun();
        ShownIdleRun() = &run;
    }
    ~IdleRunScope() { ShownIdleRun() = mRun.outer; }
    IdleRunScope(const IdleRunScope&) = delete;
    IdleRunScope& operator=(const IdleRunScope&) = delete;

private:
    IdleFileDialogRun& mRun;
};

} // namespace

WINDOW ShownFileDialogPanel()
{
    const IdleFileDialogRun* run = ShownIdleRun();
    return run && run->request->extra ? run->request->extra->panel : NULL_WIN;
}

namespace detail {

std::optional<FileDialogAnswer> AskInIdleFileDialog(const FileDialogRequest& request)
{
    if (!IsGuiThread())
        return std::nullopt;
    IdleFileDialogRun run;
    run.request = &request;
    run.dir = request.dir;
    const IdleRunScope scope(run);
    const WINDOW dlg = MakeIdleFileDialog(request);
    if (dlg == NULL_WIN)
        return std::nullopt;
    // The start name of an open dialog is the chooser's selection, as the
    // program's panel sees it before anything is typed.
    if (IsOpenKind(request.kind) && !request.name.empty())
        FileDialogSelect(request, {PathOfTypedName(request, run.dir, request.name)});
    RunModalDialog(dlg);
    run.closing = true;
    if (xvt_vobj_is_valid(dlg))
        xvt_vobj_destroy(dlg);
    if (!run.answer && run.refused)
        return FileDialogAnswer{FL_CANCELLED, {}};
    return run.answer;
}

} // namespace detail

} // namespace kit
