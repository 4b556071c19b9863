// The network data listing: the operating data of the network as a
// fixed-width text file, one section per element kind with its title,
// column headings, units and rules around the elements' own data lines.
// The output format CSVkonform chooses plain text (0), spreadsheet style
// (1: "-" as separator, decimal commas, header texts with a blank quoted)
// or plain text without header block and footer (2).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct TListenKopf {
    std::string Titel, Spalten, Einheiten, Linie;
};

// Writes the whole listing of PlanListe into `Datei` (through a temporary
// file, so a failed write leaves the old file); false when it could not be
// written. Afterwards CSVkonform is 0 again.
bool BetriebsdatenSchreiben(const std::filesystem::path& Datei);
// The frame of the section of `Art`: title, heading line, unit line, rule.
TListenKopf ListenKopf(uint8_t Art);
// The section of `Art` as text, or nothing when the kind has no section.
std::string ListenAbschnitt(uint8_t Art);
