// The headless file dialog as a modal dialog of the kit: a name field that
// holds the start name (or the start directory of a directory choice) and
// has the focus with its whole text selected, OK (1) and Cancel (2), and in
// an open dialog the list of its directory's files (see below). It
// goes idle as every modal dialog does, so that input played into it from
// the modal-idle hook answers it: an automatic test types a path and OK.
// When nothing is played into it, it closes unanswered and the scripted
// answers or the unattended rule answer as before.
#pragma once

#include "platform/kit/FileDialogs.h"

#include <optional>

namespace kit {

// The control number of the name field (the number native file dialogs
// give theirs).
inline constexpr int FILEDLG_NAME_CTL = 1152;
// The file list of an open dialog (multi-selection in a dialog for several
// files): Ctrl+A selects all, and OK with the focus in it takes them.
inline constexpr int FILEDLG_LIST_CTL = 1120;

// The program's panel of the file dialog shown now (null when none is
// shown or it has no panel): a test presses the panel's access letters
// while the dialog waits.
WINDOW ShownFileDialogPanel();

namespace detail {
// Shows the dialog for request and lets it go idle; the answer played into
// it, or nullopt when nothing answered it (or no dialog could be made).
std::optional<FileDialogAnswer> AskInIdleFileDialog(const FileDialogRequest& request);
} // namespace detail

} // namespace kit
