// The multi-line text control of the program's editor window, the clipboard
// it cuts to and pastes from, and the save dialog. Headless: the control is
// its text and selection; the clipboard is held in memory; the save dialog
// answers with the names a script queued (none: cancelled), so an
// unattended run never waits for a user. The open dialog works alike.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

struct TMemo {
    std::string Text; // Windows-1252, lines ended by CR LF
    int32_t SelStart = 0, SelLength = 0;
    bool Modified = false;

    std::string SelText() const;
    // Replaces the selection by `text`; the caret then stands behind it.
    void SetSelText(std::string_view text);
    // Loads the file's bytes; false when it cannot be read.
    [[nodiscard]] bool LoadFromFile(const std::filesystem::path& file);
    // Writes the text whole (temporary file and rename); false on failure.
    [[nodiscard]] bool SaveToFile(const std::filesystem::path& file) const;
};

void SetClipboardText(std::string_view text);
std::string ClipboardText();

// The file a save dialog chose and the file type (1-based index into the
// filter's pairs) it was chosen with.
struct TDateiWahl {
    std::filesystem::path FileName;
    int FilterIndex = 1;
};

// The save dialog with a filter such as "Textdatei (*.txt)|*.txt", the type
// it starts with and the name it proposes: the chosen file, or none when
// cancelled.
std::optional<TDateiWahl> ExecuteSaveDialog(std::string_view filter, int filterIndex = 1,
                                            const std::filesystem::path& vorschlag = {});
// Queues the answer of the next save dialog (an empty name: cancel); the
// type 0 keeps the one the dialog started with.
void QueueSaveDialogAnswer(std::filesystem::path file, int filterIndex = 0);
// The open dialog: the chosen existing file, or none when cancelled; its
// answers are queued apart from the save dialog's.
std::optional<TDateiWahl> ExecuteOpenDialog(std::string_view filter, int filterIndex = 1,
                                            const std::filesystem::path& vorschlag = {});
void QueueOpenDialogAnswer(std::filesystem::path file, int filterIndex = 0);
// The folder chooser, starting in `start`: the chosen folder, or none when
// cancelled. Headless it takes the open dialog's queued answer (its folder
// when it names a file).
std::optional<std::filesystem::path> ExecuteDirectoryDialog(const std::filesystem::path& start);
// The type and the name the last file dialog (open or save) started with.
struct TDialogStart {
    int FilterIndex = 0;
    std::filesystem::path Vorschlag;
};
const TDialogStart& LastFileDialog();
// How many save dialogs were shown since the last reset.
int SaveDialogsShown();
// Forgets the queued answers of both dialogs and the last start.
void ResetSaveDialogs();

} // namespace forms
