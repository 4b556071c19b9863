// File dialogs, headless side: logs every dialog, answers from the scripted
// queue, otherwise (unattended) as cancelled; a GUI backend's presenter asks
// the user while the run is attended.
#include "platform/kit/FileDialogs.h"

#include "platform/kit/Core.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/FileDialogIdle.h"
#include "platform/kit/Question.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

namespace kit {
namespace {

struct DialogState {
    std::mutex mutex;
    std::deque<FileDialogPresenter> script;
    std::vector<FileDialogRequest> requests;
    FileDialogPresenter presenter;
    std::function<void()> ender;
    std::function<void()> raiser;
    // Dialogs shown now (nested ones count), and the answer EndFileDialog
    // gave the innermost one.
    int shown = 0;
    int endedAnswer = -1;
};

DialogState& State()
{
    static DialogState state;
    return state;
}

const char* KindName(FileDialogKind kind)
{
    switch (kind) {
    case FileDialogKind::Open: return "FileOpen";
    case FileDialogKind::Save: return "FileSave";
    case FileDialogKind::Dir: return "DirSel";
    case FileDialogKind::OpenNative: return "FileOpenNative";
    case FileDialogKind::OpenMulti: return "FileOpenMulti";
    }
    return "?";
}

std::string DescribeAnswer(const FileDialogAnswer& a)
{
    std::string out = std::to_string(a.answer);
    for (const auto& p : a.paths)
        out += " \"" + p + "\"";
    return out;
}

std::vector<std::string> SplitPatterns(std::string_view text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of(";, ", start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string one(text.substr(start, end - start));
        if (!one.empty()) {
            // A bare type ("csv") is the pattern of its extension.
            if (one.find_first_of("*?[") == std::string::npos)
                one = (one[0] == '.' ? "*" : "*.") + one;
            out.push_back(std::move(one));
        }
        start = end + 1;
    }
    return out;
}

// Splits "dir/name" at the last "/" into the file record.
void PathIntoSpec(const std::string& path, FileSpec& spec, bool dirOnly)
{
    if (dirOnly) {
        std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", path.c_str());
        return;
    }
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", dir.c_str());
    std::snprintf(spec.name, sizeof spec.name, "%s", name.c_str());
}

int PostOnSpec(FileDialogKind kind, FileSpec* spec, const char* title)
{
    if (!spec)
        return FL_FAILED;
    FileDialogRequest request;
    request.kind = kind;
    request.title = title ? title : "";
    request.dir = spec->dirPath;
    request.name = kind == FileDialogKind::Dir ? "" : spec->name;
    request.filter = spec->type;
    const FileDialogAnswer a = PostFileDialog(request);
    if (a.answer != FL_CHOSEN)
        return a.answer;
    if (a.paths.empty())
        return FL_FAILED;
    PathIntoSpec(a.paths.front(), *spec, kind == FileDialogKind::Dir);
    return FL_CHOSEN;
}

} // namespace

std::string WindowsFilterBytes(const char* filter)
{
    std::string out;
    if (!filter)
        return out;
    const char* p = filter;
    // Pairs of description and patterns until an empty description.
    while (*p) {
        const size_t n1 = std::strlen(p);
        out.append(p, n1 + 1);
        p += n1 + 1;
        const size_t n2 = std::strlen(p);
        out.append(p, n2 + 1);
        if (n2 == 0)
            return out;
        p += n2 + 1;
    }
    out.push_back('\0');
    return out;
}

std::vector<FileFilter> ParseFileFilter(std::string_view filter)
{
    std::vector<FileFilter> out;
    if (filter.find('\0') == std::string_view::npos) {
        // A kit type: one entry of its patterns.
        FileFilter f{std::string(filter), SplitPatterns(filter)};
        if (!f.patterns.empty())
            out.push_back(std::move(f));
        return out;
    }
    size_t pos = 0;
    while (pos < filter.size()) {
        const size_t end1 = filter.find('\0', pos);
        if (end1 == std::string_view::npos || end1 == pos)
            break;
        const std::string_view name = filter.substr(pos, end1 - pos);
        size_t end2 = filter.find('\0', end1 + 1);
        if (end2 == std::string_view::npos)
            end2 = filter.size();
        FileFilter f{std::string(name), SplitPatterns(filter.substr(end1 + 1, end2 - end1 - 1))};
        if (!f.patterns.empty())
            out.push_back(std::move(f));
        pos = end2 + 1;
    }
    return out;
}

namespace {

// Counts the dialog as shown for the time of the answer; an answer given
// by EndFileDialog meanwhile replaces the dialog's own.
class FileDialogShownScope {
public:
    FileDialogShownScope()
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        ++s.shown;
        mOuterEnded = std::exchange(s.endedAnswer, -1);
    }
    ~FileDialogShownScope()
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        --s.shown;
        s.endedAnswer = mOuterEnded;
    }
    FileDialogShownScope(const FileDialogShownScope&) = delete;
    FileDialogShownScope& operator=(const FileDialogShownScope&) = delete;

    static FileDialogAnswer Ended(FileDialogAnswer a)
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.endedAnswer >= 0)
            return {s.endedAnswer, {}};
        return a;
    }

private:
    int mOuterEnded = -1;
};

FileDialogAnswer RunFileDialogPresenter(const FileDialogPresenter& presenter, const FileDialogRequest& request)
{
    FileDialogShownScope shown;
    return FileDialogShownScope::Ended(presenter(request));
}

std::atomic<bool> sTypedFileDialogs{false};

// Headless, or while typed dialogs are asked for: the answer typed into the
// waiting dialog, if any.
std::optional<FileDialogAnswer> AskTypedAnswer(const FileDialogRequest& request)
{
    if (!TypedFileDialogs() && std::string_view(detail::TheBackend().Name()) != "headless")
        return std::nullopt;
    FileDialogShownScope shown;
    std::optional<FileDialogAnswer> typed = detail::AskInIdleFileDialog(request);
    if (typed)
        typed = FileDialogShownScope::Ended(*typed);
    return typed;
}

} // namespace

void SetTypedFileDialogs(bool typed)
{
    sTypedFileDialogs = typed;
}

bool TypedFileDialogs()
{
    return sTypedFileDialogs;
}

FileDialogAnswer PostFileDialog(const FileDialogRequest& request)
{
    auto& s = State();
    std::unique_lock lock(s.mutex);
    s.requests.push_back(request);
    s.requests.back().extra = nullptr;
    const std::string head = std::string("==>> ") + KindName(request.kind) + ": \"" + request.title + "\" in \""
                             + request.dir + "\" name \"" + request.name + "\" -> ";
    if (!s.script.empty()) {
        const FileDialogPresenter script = std::move(s.script.front());
        s.script.pop_front();
        lock.unlock();
        FileDialogAnswer a = RunFileDialogPresenter(script, request);
        detail::LogSeamLine(head + DescribeAnswer(a) + " (script)");
        return a;
    }
    if (IsUnattended() || !s.presenter || TypedFileDialogs()) {
        lock.unlock();
        // Headless the dialog waits as a modal dialog: input played into
        // it while it is idle answers it.
        if (const std::optional<FileDialogAnswer> typed = AskTypedAnswer(request)) {
            detail::LogSeamLine(head + DescribeAnswer(*typed) + " (typed)");
            return *typed;
        }
        detail::LogSeamLine(head + "1 (unattended, cancelled)");
        return {};
    }
    const FileDialogPresenter presenter = s.presenter;
    lock.unlock();
    FileDialogAnswer a = RunFileDialogPresenter(presenter, request);
    detail::LogSeamLine(head + DescribeAnswer(a) + " (user)");
    return a;
}

void EndFileDialog(int answer)
{
    auto& s = State();
    std::unique_lock lock(s.mutex);
    if (s.shown == 0)
        return;
    s.endedAnswer = answer;
    const std::function<void()> ender = s.ender;
    lock.unlock();
    detail::LogSeamLine("==>> file dialog ended by the program: " + std::to_string(answer));
    if (ender)
        ender();
}

void RaiseFileDialog()
{
    auto& s = State();
    std::unique_lock lock(s.mutex);
    const std::function<void()> raiser = s.shown > 0 ? s.raiser : nullptr;
    lock.unlock();
    if (raiser)
        raiser();
}

int IsFileDialogShown()
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.shown > 0 ? 1 : 0;
}

void SetFileDialogEnder(std::function<void()> ender)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.ender = std::move(ender);
}

void SetFileDialogRaiser(std::function<void()> raiser)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.raiser = std::move(raiser);
}

void FileDialogSelect(const FileDialogRequest& request, const std::vector<std::string>& paths)
{
    if (request.extra && request.extra->selectionChanged)
        request.extra->selectionChanged(paths);
}

bool FileDialogTryOk(const FileDialogRequest& request, const std::vector<std::string>& paths)
{
    const bool ok = !request.extra || !request.extra->mayAccept || request.extra->mayAccept(paths);
    if (!ok)
        detail::LogSeamLine("==>> file dialog: OK refused by the program");
    return ok;
}

void SetFileDialogPresenter(FileDialogPresenter presenter)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.presenter = std::move(presenter);
}

void PushFileDialogAnswer(int answer, std::vector<std::string> paths)
{
    PushFileDialogScript([answer, paths = std::move(paths)](const FileDialogRequest& request) -> FileDialogAnswer {
        if (answer != FL_CHOSEN || !request.extra)
            return {answer, paths};
        FileDialogSelect(request, paths);
        if (!FileDialogTryOk(request, paths))
            return {};
        return {answer, paths};
    });
}

void PushFileDialogScript(FileDialogPresenter script)
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.script.push_back(std::move(script));
}

void ClearFileDialogAnswers()
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.script.clear();
}

std::vector<FileDialogRequest> TakeFileDialogRequests()
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.requests, {});
}

} // namespace kit

int xvt_dm_post_file_open(FileSpec* spec, const char* title)
{
    return kit::PostOnSpec(kit::FileDialogKind::Open, spec, title);
}

int xvt_dm_post_file_save(FileSpec* spec, const char* title)
{
    return kit::PostOnSpec(kit::FileDialogKind::Save, spec, title);
}

int xvt_dm_post_dir_sel(FileSpec* spec, const char* title)
{
    return kit::PostOnSpec(kit::FileDialogKind::Dir, spec, title);
}
