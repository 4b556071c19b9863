// The headless file dialog that waits for input as a modal dialog: made
// from kit controls, shown for the time of one modal run, answered by what
// is typed into its name field and by its OK and Cancel buttons.
#include "platform/kit/FileDialogIdle.h"

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace kit {
namespace {

// One shown dialog; a dialog opened from its panel nests inside it.
struct IdleFileDialogRun {
    const FileDialogRequest* request = nullptr;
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
// else inside the dialog's directory; Windows separators become "/".
std::string PathOfTypedName(const FileDialogRequest& request, std::string typed)
{
    std::replace(typed.begin(), typed.end(), '\\', '/');
    if (typed.empty())
        return request.kind == FileDialogKind::Dir ? request.dir : std::string();
    // A directory choice's field starts with the directory itself: left as
    // it stands, it names that directory, not one inside it.
    if (typed.front() == '/' || request.dir.empty() || (request.kind == FileDialogKind::Dir && typed == request.dir))
        return typed;
    return request.dir + (request.dir.back() == '/' ? "" : "/") + typed;
}

std::string FieldText(WINDOW dlg)
{
    char text[1024] = {};
    return xvt_vobj_get_title(xvt_win_get_ctl(dlg, FILEDLG_NAME_CTL), text, sizeof text);
}

// OK: the typed path, passed through the program's hooks; an empty name or
// a refused path keeps the dialog open.
void AcceptTypedPath(WINDOW dlg, IdleFileDialogRun& run)
{
    const std::string path = PathOfTypedName(*run.request, FieldText(dlg));
    if (path.empty())
        return;
    const std::vector<std::string> paths{path};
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

WINDOW MakeIdleFileDialog(const FileDialogRequest& request)
{
    const RCT frame{0, 0, 120, 420};
    const WINDOW dlg = xvt_win_create(WD_MODAL, &frame, request.title.c_str(), 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    if (dlg == NULL_WIN)
        return NULL_WIN;
    const RCT field{20, 10, 40, 410};
    const RCT ok{70, 230, 94, 315};
    const RCT cancel{70, 325, 94, 410};
    const std::string start = request.kind == FileDialogKind::Dir ? request.dir : request.name;
    if (xvt_ctl_create(WC_EDIT, &field, start.c_str(), dlg, 0, FILEDLG_NAME_CTL) == NULL_WIN
        || xvt_ctl_create(WC_PUSHBUTTON, &ok, "OK", dlg, 0, 1) == NULL_WIN
        || xvt_ctl_create(WC_PUSHBUTTON, &cancel, "Cancel", dlg, 0, 2) == NULL_WIN) {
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
    const IdleRunScope scope(run);
    const WINDOW dlg = MakeIdleFileDialog(request);
    if (dlg == NULL_WIN)
        return std::nullopt;
    // The start name of an open dialog is the chooser's selection, as the
    // program's panel sees it before anything is typed.
    if (IsOpenKind(request.kind) && !request.name.empty())
        FileDialogSelect(request, {PathOfTypedName(request, request.name)});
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
