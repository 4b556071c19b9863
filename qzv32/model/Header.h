// The settings record of the electrical program and the routines every part
// of it reports through: numbered messages in German or English, shown in a
// message box and written to the protocol file, and free protocol lines.
// Texts are Windows-1252 bytes, cut to 255 characters like the program's
// short strings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct TGlobalDaten {
    uint8_t AssistentDateneingabe = 0; // input guidance: 0 off, 1 symmetrical and
                                       // 2 unsymmetrical short circuit, 3 load flow, 4 dynamics
    uint8_t QZVinDeutsch = 1;   // texts in German (non-zero) or English (0)
    uint8_t BatchModus = 0;     // 0 interactive, 1 or 2 batch run
    uint8_t FehlerZeigen = 0;   // in a batch run, still show message boxes
    uint8_t ProtokollAktiv = 0; // a protocol file exists and is to be written
    std::string ProtokollDatei; // full path of the protocol file
    int32_t ProtokollZaehler = 0; // lines written since the file was last begun
    int32_t FehlerZaehler = 0;    // "Fehler"/"Warnung" texts seen by InfoAusgeben
    std::string BibPfad;          // path of the element library file
    uint8_t KnotenlisteGueltig = 0; // the node numbers of the elements are current
    uint8_t BibliothekGeladen = 0;  // every element taking part has its type data
    // Results of the load flow and of the short circuit stand in the
    // elements' label lines and result colours (set by the calculations,
    // cleared by their pre-checks).
    uint8_t ErgebnissePowerGueltig = 0;
    uint8_t ErgebnisseShortGueltig = 0;
    int32_t CSVkonform = 0;       // 1: listing texts with a blank in double quotes
    std::string HilfeDatei;       // the program's help file
};

extern TGlobalDaten GlobalDaten;

// Message kinds and the protocol's limits.
inline constexpr uint8_t kMeldungWarnung = 0, kMeldungFehler = 1, kMeldungInfo = 2,
                         kMeldungBestaetigung = 3;
inline constexpr int32_t kProtokollZeilen = 100;
inline constexpr int32_t kFehlerBoxen = 25;
inline constexpr size_t kKurzText = 255;

// Shows message Nr with Text and Detail (behind " > ") in a box of Kind with
// Buttons, unless the set is empty or a batch run hides it, then writes the
// protocol line. Returns the pressed button, 0 when no box was shown.
uint16_t MeldungAusgeben(std::string_view Text, uint8_t Kind, uint16_t Buttons, int32_t HelpCtx,
                         int32_t Nr, std::string_view Detail);

// Writes "Info " + Text to the protocol; a text whose first word is
// "Fehler" or "Warnung" is also shown, up to the 24th of them, in an
// interactive run.
void InfoAusgeben(std::string_view Text);

// The result class of x: the first i from 1 to 6 whose threshold
// Grenzen[i] is at least x, else 7 (index 0 is unused).
uint8_t ErgebnisKlasseErmitteln(const std::array<long double, 8>& Grenzen, float x);

// Splits Text at runs of blanks into at most 40 words.
void WoerterZerlegen(std::string_view Text, std::array<std::string, 40>& Words, int32_t& Count);
