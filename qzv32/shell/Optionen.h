// The program-wide option variables that the settings file QZVWin32.INI
// holds besides the model's drawing and program settings and the load
// flow's options (PowerOptionen), with their initial values; where the file lives; reading it at an interactive start
// and writing it at the close.
#pragma once

#include "platform/os/IniFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

struct TOptionen {
    bool MitTextFileArbeiten = true;
    bool LetztesNetzLaden = true;
    bool ArbeitsverzeichnisNutzen = true;
    bool KnotennamenNachOeffnen = false, WarnungIsolierteTeilnetze = false;
    bool RasterDarstellen = true, InternerEditor = true;
    int32_t PrinterindexNetzplan = -1;
    std::string SenkrechteSSErlauben, FiktiveLeitung = "L*";
    int32_t StandardRelais = 0, StandardStromWandler = 1, StandardSpannWandler = 0,
            StandardSchrift = 1, StandardNachkomma = 1, VantorilSpannungswandler = 0;
    std::array<int32_t, 5> Staffelzeit{100, 700, 1200, 1700, 2100}; // t1 to t5 in ms
    bool IntraLeistungsflussAnzeigen = false, IntraProtokollAnzeigen = false,
         IntraAblaufAnzeigen = false, IntraFehlerBestaetigen = false;
    std::string IntraEndeSimulation, IntraZeitschrittHochlauf, IntraZeitschrittNormal;
    std::string FirmenName = "Netzbetrieb", FirmenAnschrift = "Anschrift";
    std::string ExternerEditor;
    int32_t Rasterfarbe = 0, BeschriftungFarbe = 0, BeschriftungHoehe = 0,
            BeschriftungZeichenzahl = 5;
    std::string BeschriftungSchrift, EditorSchriftName;
    int32_t EditorSchriftFarbe = 0, EditorSchriftHoehe = 0;
    // Index 1 to 7 used; 8 of the level colours is the marking colour.
    std::array<long double, 8> SpannungsebeneKV{0, 1, 16, 24, 35, 130, 220, 380};
    std::array<int32_t, 16> SpannungsebenenFarbe{}, ErgebnisFarbeSS{}, ErgebnisFarbeZweige{},
        SonderFarbeLeitungen{};
    std::filesystem::path ProgrammVerzeichnis, Arbeitsverzeichnis, StaffelmusterDatei, IniDatei;
    bool NetzGeaendert = false;
    int32_t AnzahlAnsichten = 0; // plan views opened (for their captions)
    int32_t AusgabeArt = 0; // a text result: 0 editor, 2 portrait, 3 landscape report
    int32_t ReportSchriftgroesse = 8; // font size of the printed text report
    std::string BerichtTitel = "PC-Programm Netzberechnung Ausgabe"; // title of the printed reports
    bool NetzGeprueft = false;      // the last network and library check passed
    bool NeuesNetzAngelegt = false; // set by New, cleared by Open
    bool ToolbarSichtbar = true;
    // Open couplers as a high impedance (short circuit only); the load flow
    // clears it.
    bool OffeneKupplungenHochohmig = false;
    // Plan output: 0 A4 portrait, 1 A3 portrait, 2 A4 landscape, 3 A3
    // landscape, 4 picture file, 5 hardcopy; with a frame; the whole plan
    // or the window's part; the picture stretched to the page.
    int32_t Druckziel = 0;
    bool DruckMitRahmen = false, DruckGanzesNetz = true, DruckAnpassen = false;
    std::array<int32_t, 4> Druckbereich{}; // the last output rectangle (protocol only)
    bool AlleSonderfunktionen = false; // the plan windows show their special commands
    bool ShortErgebnisDa = false; // a short-circuit result file was shown
};

extern TOptionen Optionen;

// Where the settings file is: QZVWin32.INI in the user's configuration
// folder, or the file that QZV_NETW.ini of the program folder names in
// [Netzwerk] IniDatei when it lies in that folder or below the program
// folder (anything else gives message 67 and the default).
std::filesystem::path IniDateiBestimmen(const std::filesystem::path& programm,
                                        const std::filesystem::path& konfiguration);
// Reads every key in the file's order into the option variables and the
// model's settings; `anwendungsdaten` is the default working directory.
void IniFileLesen(const os::IniFile& ini, const std::filesystem::path& anwendungsdaten);
// Writes every key that is read (except the read-only ones) and the
// write-only keys into Optionen.IniDatei; message 67 when its folder is
// missing. False when the file was not written.
bool IniFileSchreiben();
// The voltage levels, the result thresholds and every colour of the
// plan except the grid's to their built-in values.
void StandardFarbenSetzen();
// The colours of the six voltage levels and the six special line colours
// into the plan's drawing; the marking colour keeps the one of the start.
void FarbenInsModell();
// The option variables the start took, one per line (Windows-1252).
std::string OptionenText();
