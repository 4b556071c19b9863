// The electrical program's main window, so far its start-up (the protocol
// file, the language, the element library path and the batch mode) and its
// two batch runs.
#pragma once

#include "platform/os/IniFile.h"
#include "qzv32/shell/editor.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Where the program runs: its own folder, the user's application-data
// folder, its command-line arguments (without the program name) and the
// user's configuration folder.
struct StartUmgebung {
    std::filesystem::path ProgrammOrdner;
    std::filesystem::path Anwendungsdaten;
    std::vector<std::string> Argumente;
    // The user's configuration folder, which holds the settings file;
    // empty: the application-data folder.
    std::filesystem::path Konfiguration = {};
};

class TMainForm {
public:
    explicit TMainForm(StartUmgebung umgebung) : mUmgebung(std::move(umgebung)) {}

    // Sets up the protocol file, QZVinDeutsch, BibPfad and BatchModus.
    // False when the application-data folder cannot be made (reported with
    // message 0); the program then cannot keep a protocol.
    bool IniProgramm();

    // The folder of the protocol files and settings: <appdata>/QZVWIN.
    std::filesystem::path QzvOrdner() const { return mUmgebung.Anwendungsdaten / "QZVWIN"; }

    // Menu command: the listing of the element library in a new temporary
    // file, shown to the user; the file's path, or empty when it could not
    // be written (reported with message 16).
    std::filesystem::path BibliothekAusgebenClick();

    // The batch run of a control file (BatchModus 2): takes its settings,
    // then reads the network it names into PlanListe, as a text network
    // file or as the main program's network text (NetzGelesen tells whether
    // it was read). False when nothing was calculated.
    bool SteuerdateiBatchLauf();
    // The batch run of the main program's exchange file (BatchModus 1):
    // reads the file into PlanListe (NetzGelesen tells whether it was read
    // whole), then the calculation it asks for. False when nothing was
    // calculated.
    bool CsvBatchLauf();
    bool NetzGelesen = false;
    // The close of a batch run: FormClose, Calc.Err beside the completion
    // marker when `berechnet` is false, the marker Calc.Mem deleted, the
    // protocol copied into the run's protocol file. The exit status: 0
    // when calculated and the copy was written, else 2.
    int BatchBeenden(bool berechnet);

    // Shows a text file: in an interactive run only, and only when it
    // exists, in an editor window of the program (InternerEditor) or in
    // the external editor, started with the arguments [ExternerEditor,
    // file] and no shell (message 5 with the command when it cannot be
    // started). The printed line report (AusgabeArt 2 or 3) has no preview
    // here: a warning says so and the editor shows the file. Always true.
    bool Im_Editor_Anzeigen(const std::filesystem::path& datei);
    // The editor windows this run opened.
    const std::vector<std::unique_ptr<TEditWin>>& Editoren() const { return mEditoren; }

    // "Speichern": PlanListe into NetzDatei, as the text network file when
    // its extension is ".TXT" (any case), else as the binary network file.
    // False, with message 39, when the file is write-protected or could not
    // be written whole; the old file then stays.
    bool SpeichernClick();
    // "Speichern &unter...": the save dialog starts with the type of
    // NetzDatei; the chosen name gets the extension of the chosen type
    // (".EES" or ".TXT") and is saved as SpeichernClick does.
    bool SpeichernunterClick();
    // "B&ibliothek speichern unter...": the library copied line by line
    // into the chosen file, which becomes the library; its own name gives
    // message 54, an existing file asks message 55.
    bool Bibliothekspeichernunter();
    // What opening does with a chosen file: PlanListe emptied and the file
    // read by its extension (".TXT" the text network file, else the binary
    // one); true when the network was read.
    bool NetzOeffnen(const std::filesystem::path& datei);

    // The close: in an interactive run the settings file is written; the
    // drawing objects, the cursors, the four plan lists and the temporary
    // files this run made are freed. False when the user cancelled at the question
    // whether to save the changed network.
    bool FormClose();
    // May the program go on when the network was changed and not saved?
    // Asks message 59 in an interactive run: Yes saves (and goes on when
    // saved), No goes on, Cancel stops.
    bool SpeichernAbfragen();
    // A fresh start for the next network: plan input reset, the drawing
    // scale from the symbol size, the plan extent 2 by 2, nothing placed or
    // marked, drawing on the screen, no change and no view counted, the
    // network's elements freed.
    void NetzInitialisieren();

    // The command line's files: the control file, the network input (the
    // exchange file, or the control file's network text) and the network
    // file of the run.
    std::filesystem::path Steuerdatei, Austauschdatei, NetzDatei;

private:
    bool ProtokollAnlegen();
    void SpracheBestimmen();
    // With two arguments: the language of the main program whose folder
    // holds this program's, from its bin/LangDll.ini.
    void SpracheDesHauptprogramms();
    void BibliothekBestimmen();
    void BatchModusBestimmen();
    bool NetzEinlesen();
    // Reads the control file's keys in their order and creates the result
    // files empty; false when its version is refused, a result file cannot
    // be made or a 1.0.2 result path leaves the control file's folder.
    bool SteuerdateiLesen();
    // A result path of the control file: as it stands for 1.0.1, below the
    // control file's folder for 1.0.2 (none, reported, when it leaves it).
    std::optional<std::filesystem::path> Ergebnispfad(const std::string& wert) const;
    // The settings file Optionen.IniDatei; empty when none.
    os::IniFile Einstellungsdatei() const;

    // The shared cursors, drawing objects, fonts (interactive only) and
    // plan lists that every mode needs.
    void ObjekteAnlegen();
    // The protocol's lines on the folders, the version and the command
    // line, and on the mode the run took.
    void StartZeilen() const;
    void BetriebsartZeilen() const;
    void TemporaereDateienLoeschen();

    StartUmgebung mUmgebung;
    // The control file's element library.
    std::filesystem::path mBibliothek;
    std::vector<std::unique_ptr<TEditWin>> mEditoren;
    // Temporary text files this run made; deleted at the close.
    std::vector<std::filesystem::path> mTemporaer;
};

// The node list of PlanListe, one line per node: name, type and number,
// after the line "Knotenliste: <n> Knoten" (Windows-1252).
std::string KnotenlisteText();

// How many protocol files of earlier starts are kept beside the new one.
inline constexpr size_t kAlteProtokolle = 9;

// Deletes all but the newest `behalten` protocol files ("Pro_" and six
// characters, with their companion ".1" files) in `ordner`, never `aktuell`.
void AlteProtokolleLoeschen(const std::filesystem::path& ordner,
                            const std::filesystem::path& aktuell, size_t behalten);
