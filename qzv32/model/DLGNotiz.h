// The note dialog "Dialog Notiz": the note's name and its five lines, each
// edit taking at most 14 characters. It works on its own copy of the
// record: "OK" and "ESC" both store the edits into the copy, "Alle löschen"
// empties the six edits and leaves the dialog open.
#pragma once

#include "platform/forms/Controls.h"
#include "qzv32/model/BMRecord.h"

#include <array>
#include <functional>
#include <string_view>

class TFDLGNotiz {
public:
    explicit TFDLGNotiz(const BMRecord& rec) : Satz(rec) {}

    static constexpr std::string_view kTitel = "Dialog Notiz";
    static constexpr int kBreite = 432, kHoehe = 223;
    static constexpr size_t kEingabeLaenge = 14;

    // Runs the dialog and returns its modal result (1 OK, 2 ESC). The
    // headless backend hands the dialog to `Benutzer`, who types and presses
    // a button; without one the dialog ends with ESC.
    int ShowModal();
    static std::function<void(TFDLGNotiz&)> Benutzer;

    void FormShow();
    // Typing into an edit: the edit keeps its first 14 characters.
    static void Tippen(forms::TEdit& edit, std::string_view text);
    void OKClick();
    void AlleLoeschenClick();
    void ESCClick();

    BMRecord Satz;
    forms::TEdit NEName;
    std::array<forms::TEdit, 5> Edit;
    int ModalResult = 0;

private:
    void Speichern();
};

// The note's line i (0..4): a length byte and up to 13 characters.
inline constexpr size_t kNotizZeile = 80, kNotizZeilenLaenge = 14, kNotizText = 13;
std::string NotizZeile(const BMRecord& rec, size_t i);
void SetNotizZeile(BMRecord& rec, size_t i, std::string_view text);
