// Where the program's standard dialogs go when no script has queued their
// answer: the headless backends answer cautiously (a message box with its
// most cautious button, a chooser cancelled); the interactive program on a
// display routes them to real windows (forms::gtk::DialogwegeEinrichten).
// A queued answer always comes first, so a scripted run never waits.
#pragma once

#include "platform/forms/FontDialog.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace forms {

struct Dialogwege {
    // The pressed button (a Res value) of a message box.
    std::function<int(BoxKind, uint16_t buttons, std::string_view text)> Nachricht;
    // The chosen colour (0x00BBGGRR), starting with `start`.
    std::function<std::optional<int32_t>(int32_t start)> Farbe;
    // The chosen file of an open (speichern false) or save dialog.
    std::function<std::optional<TDateiWahl>(bool speichern, std::string_view filter, int filterIndex,
                                            const std::filesystem::path& vorschlag)>
        Datei;
    // The chosen folder, starting in `start`.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& start)> Verzeichnis;
    // The chosen font, starting with `start`.
    std::function<std::optional<TSchriftWahl>(const TSchriftWahl& start)> Schrift;
};

void DialogwegeSetzen(Dialogwege wege);
const Dialogwege& DieDialogwege();

} // namespace forms
