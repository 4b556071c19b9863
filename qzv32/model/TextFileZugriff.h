// The element library file named by BibPfad: reading one entry, storing and
// deleting entries (the file is rewritten section by section), the names of
// one kind for a combo box, and a printable listing of the whole library.
#pragma once

#include "platform/forms/Controls.h"
#include "qzv32/model/BibRecord.h"

#include <filesystem>
#include <string>
#include <string_view>

// True when an entry of Kind named Name (ignoring case) was found and
// converted; Rec is a fresh record when none was found.
bool LadeRecBib(std::string_view Name, uint8_t Kind, BibRecord& Rec);
// Stores Rec as the entry of its name in the section of Kind; true when the
// library was rewritten. The previous content stays as "<library>.bak".
bool SpeichereRecBib(const BibRecord& Rec, uint8_t Kind);
// Removes every entry of Kind named Name; true when the library was rewritten.
bool BibEintragLoeschen(std::string_view Name, uint8_t Kind);
// The names of all entries of Kind in file order; true when the file holds
// at least one line of Kind.
bool BibNamenLaden(uint8_t Kind, forms::TComboBox& Combo);
// The four heading texts of a kind's section.
void BibKopfZeilen(uint8_t Kind, std::string& Title, std::string& Headings, std::string& Dashes,
                   std::string& Units);
// Writes the listing of the whole library into FileName; false when it could
// not be written.
[[nodiscard]] bool BibAusgeben(const std::filesystem::path& FileName);
