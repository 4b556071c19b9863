// Helpers shared by the grading dialog's files: the name=value records of
// the grading files (pattern library and strand file), the comparison of
// names without regard to case, and the message boxes of the dialog.
#pragma once

#include "platform/forms/MessageBox.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vantoril {

// The items of one record, each "key=value".
using Eintraege = std::vector<std::string>;

// ASCII letters compared without regard to case (station and key names).
bool GleicherName(std::string_view a, std::string_view b);
// Windows-1252 letters in upper case, the accented ones included.
std::string GrossCp1252(std::string_view text);

// The value of the first item whose key is `name` (any case); empty when
// there is none.
std::string Wert(const Eintraege& e, std::string_view name);
// The lines of a text (CR LF, LF or a last line without an end).
std::vector<std::string_view> Zeilen(std::string_view text);
// One record per line of `text`, each split as comma text.
std::vector<Eintraege> Datensaetze(std::string_view text);
// The whole file's bytes; std::runtime_error when it cannot be read.
std::string DateiLesen(const std::filesystem::path& datei);

// A plain box of the dialog with an OK button.
void Box(forms::BoxKind art, std::string_view text);
// A question with Yes and No: true for Yes.
bool JaNein(std::string_view text);

} // namespace vantoril
