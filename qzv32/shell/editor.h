// The program's text editor window: a text file in a multi-line field with
// save, save as, the clipboard commands, and find and replace through the
// program's own search, forwards or backwards, with or without case, and
// for whole words.
#pragma once

#include "platform/forms/Canvas.h"
#include "platform/forms/TextEditor.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct TFindOptions {
    bool Down = true, MatchCase = false, WholeWord = false, Replace = false, ReplaceAll = false;
};

// Every character except the digits and the ASCII letters separates words.
bool IstWortgrenze(uint8_t c);
// The whole-word search's step to the next word start from `pos` in the
// direction `richtung` (+1 or -1); `anzahl` counts the positions left.
// True when `anzahl` is 0 or more afterwards.
bool NaechsterWortanfang(std::string_view puffer, int32_t& pos, int32_t& anzahl, int richtung);
// The position of the next match of `text` behind (down) or before (up)
// the selection, or none.
std::optional<int32_t> SucheImPuffer(std::string_view puffer, int32_t selStart, int32_t selLength,
                                     std::string_view text, const TFindOptions& optionen);
// Searches the field and selects the match; false (selection kept) when
// there is none or the text or the field is empty.
bool SucheImText(forms::TMemo& feld, std::string_view text, const TFindOptions& optionen);

class TEditWin {
public:
    explicit TEditWin(std::filesystem::path datei) : mDatei(std::move(datei)) {}

    // Loads the file into TextWin, the caption its name, not modified.
    // False when the file cannot be read.
    bool Execute();

    // "&Speichern": in place unless the extension is ".tmp" (exactly),
    // then "Speichern &unter...". False when nothing was saved.
    bool S1Click();
    // "Speichern &unter...": the save dialog; the chosen file becomes the
    // window's file and caption. False when cancelled or not written.
    bool SpeichernunterClick();
    // "&Drucken...": after the print dialog, every line of the text in the
    // window's font on the printer (its pages in `druckdatei`). False when
    // cancelled or not printed (message 16).
    bool Drucken1Click(const std::filesystem::path& druckdatei);
    void Ausschneiden1Click();
    void Kopieren1Click();
    void Einfgen1Click();
    void Lschen1Click() { Ausschneiden1Click(); }

    // The find step: the not-found message when nothing matches.
    bool Find(std::string_view text, const TFindOptions& optionen);
    // The replace step of the replace dialog.
    void Replace(std::string_view text, std::string_view ersatz, const TFindOptions& optionen);
    // The close: true when the window closes (asks message 62 when the
    // text was changed; Yes saves as, No keeps the window open).
    bool FormClose();

    forms::TMemo TextWin;
    std::string Caption;
    forms::Font Schrift; // the text's font (the editor font of the program)
    const std::filesystem::path& Datei() const { return mDatei; }

private:
    void NichtGefunden(std::string_view text) const;
    std::filesystem::path mDatei;
};
