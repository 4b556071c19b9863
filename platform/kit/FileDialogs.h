// The kit's file and directory dialogs: open, save and directory choice on
// a file record (answers 0 failed, 1 cancelled, 2 chosen), and the
// native open dialog with a Windows filter string and multiple selection.
//
// Headless (tests, batch and unattended runs): every dialog is logged into
// the question log; it is answered from the scripted answer queue when a
// test filled one, otherwise (unattended) it counts as cancelled, with a
// logged line saying so. With the GTK backend and a user at the screen a
// GtkFileChooserDialog asks.
//
// Texts and paths are Windows-1252 bytes, as everywhere in the kit.
#pragma once

#include "platform/kit/FileSpec.h"
#include "platform/kit/KitTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Answers of the file dialogs.
inline constexpr int FL_FAILED = 0;
inline constexpr int FL_CANCELLED = 1;
inline constexpr int FL_CHOSEN = 2;

// Open dialog: starts in the file record's directory with its name; its
// type is the filter shown. On FL_CHOSEN the directory and name are the
// choice.
int xvt_dm_post_file_open(FileSpec* spec, const char* title);
// Save dialog, the same.
int xvt_dm_post_file_save(FileSpec* spec, const char* title);
// Directory chooser: on FL_CHOSEN the directory is the choice.
int xvt_dm_post_dir_sel(FileSpec* spec, const char* title);

namespace kit {

enum class FileDialogKind { Open, Save, Dir, OpenNative, OpenMulti };

// The program's own part of an open dialog: a panel of controls shown
// below the chooser (a modeless dialog window made from a resource; its
// controls send their events to the panel's handler as in any dialog) and
// the hooks the chooser calls. Both hooks get the full paths selected.
struct FileDialogExtra {
    WINDOW panel = NULL_WIN;
    // The selection changed.
    std::function<void(const std::vector<std::string>& paths)> selectionChanged;
    // OK was pressed: false refuses it and the dialog stays open.
    std::function<bool(const std::vector<std::string>& paths)> mayAccept;
};

// What a dialog shows: its kind, title, start directory and name, and the
// filter (a kit type such as "csv" or "*.dbf", or a Windows filter string
// of description and pattern pairs, each ended by a zero byte, the list by
// an empty description). extra (may be null, owned by the caller, valid
// for the call) adds the program's panel and hooks.
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;
    std::string dir;
    std::string name;
    std::string filter;
    const FileDialogExtra* extra = nullptr;
};

// The dialog's answer (FL_*) and the chosen full paths (one, or several
// for OpenMulti; the directory itself for Dir).
struct FileDialogAnswer {
    int answer = FL_CANCELLED;
    std::vector<std::string> paths;
};

// One entry of a filter: the description shown and its glob patterns.
struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;
};

// The filter entries of a kit type or a Windows filter string (see
// FileDialogRequest); an empty filter gives no entries.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);
// The bytes of a Windows filter string given as a C string: up to and
// including the empty description that ends it.
std::string WindowsFilterBytes(const char* filter);

// Any dialog kind through the seam.
FileDialogAnswer PostFileDialog(const FileDialogRequest& request);

// Ends the file dialog that is shown (from a hook or a panel control) with
// answer, as if the user had closed it: its result is then answer and no
// paths. Nothing when no file dialog is shown.
void EndFileDialog(int answer);
// Brings the file dialog that is shown to the front (after a panel
// control's own dialogs). Nothing when none is shown.
void RaiseFileDialog();
// 1 while a file dialog is shown.
int IsFileDialogShown();

// A backend with a user at the screen installs a presenter; it is used
// while the run is attended (kit::IsUnattended is false) and no scripted
// answer is queued.
using FileDialogPresenter = std::function<FileDialogAnswer(const FileDialogRequest&)>;
void SetFileDialogPresenter(FileDialogPresenter presenter);
// While set (the program's automatic tests run), every backend shows its
// file dialogs as the kit's own modal dialog, which input played into it
// while it waits answers, instead of the presenter's.
void SetTypedFileDialogs(bool typed);
bool TypedFileDialogs();
// The backend's way to close its shown dialog for EndFileDialog, and to
// bring it to the front for RaiseFileDialog.
void SetFileDialogEnder(std::function<void()> ender);
void SetFileDialogRaiser(std::function<void()> raiser);

// --- control of the seam (tests, batch runs) -------------------------------

// Queues the answer of the next dialog (paths for FL_CHOSEN). A dialog
// with the program's hooks first sees the paths selected, then OK (a
// refused OK answers FL_CANCELLED).
void PushFileDialogAnswer(int answer, std::vector<std::string> paths = {});
// Queues a script that answers the next dialog as a user would: it may
// select (FileDialogSelect), press the panel's controls and try OK
// (FileDialogTryOk) before it gives the answer.
void PushFileDialogScript(FileDialogPresenter script);
// What a user's selection does: the hook hears the paths.
void FileDialogSelect(const FileDialogRequest& request, const std::vector<std::string>& paths);
// What OK does: true when the hook accepts the paths (or there is none).
bool FileDialogTryOk(const FileDialogRequest& request, const std::vector<std::string>& paths);
void ClearFileDialogAnswers();
// The requests the dialogs were asked with since the last call.
std::vector<FileDialogRequest> TakeFileDialogRequests();

} // namespace kit
