// Dialog windows of the GTK backend: a window of kind WD_MODAL or
// WD_MODELESS becomes a GtkDialog whose content is a GtkFixed holding the
// control widgets (GtkControls.h), sized by the dialog's layout scaled to
// its font. A modal dialog runs a loop of its own until it is destroyed.
#pragma once

#include "platform/kit/gtk/GtkControls.h"

namespace kit::detail {

struct DialogNative {
    GtkWidget* top = nullptr;    // the GtkDialog
    GtkWidget* fixed = nullptr;  // holds the controls
    DlgScale scale;
};

// A dialog kept above `owner` (the task window's GtkWindow, or nullptr);
// not shown yet.
DialogNative MakeDialogWindow(GtkWidget* owner);
// Shows the dialog's title, size and visibility.
void ShowDialogState(const WinObj& w, const DialogNative& native);
// Shows the window's opacity on its outer widget; a top-level window on a
// screen without a compositor stays opaque, and the trace file says so
// once.
void ShowOpacity(const WinObj& w, GtkWidget* outer);
// The Escape key of dialog `win` presses its control 2 (the cancel button,
// as on Windows, also while that button is hidden) when it has one;
// without, it closes the dialog as the close box does.
void ConnectEscape(GtkWidget* top, WINDOW win);
// Runs `loop` with the dialog `win` modal until the loop is quit (when
// the dialog is destroyed). Once the dialog is shown, and whenever its loop
// runs dry after input the program's hook played into it, the hook hears
// that the dialog waits (AnnounceModalIdle); an outer dialog hears it
// again when an inner one ends.
void RunModalLoop(WINDOW win, const DialogNative& native, GMainLoop* loop);
// gtk_dialog_run counted as a modal run of the kit (ModalDepth).
gint RunCountedDialog(GtkDialog* dialog);

} // namespace kit::detail
