// The electrical program's main window, so far its start-up (the protocol
// file, the language, the element library path and the batch mode) and its
// two batch runs.
#pragma once

#include "platform/os/IniFile.h"
#include "qzv32/shell/editor.h"
#include "qzv32/shell/FAusgabeAnwahl.h"
#include "qzv32/shell/FQZV_Analyse.h"
#include "qzv32/shell/LTG_Zus_fassen.h"
#include "qzv32/shell/Suchdialog.h"
#include "qzv32/shell/fenster.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The status line's banner.
inline constexpr const char* kBanner = "PC-Programm Netzberechnung";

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
    // file, shown as a portrait line report; the file's path, or empty when
    // it could not be written (reported with message 16).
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
    // How many busbars and terminals the run's network leaves out of the
    // calculation (each named on a warning line of the protocol).
    int32_t NichtErreicht = 0;
    // The close of a batch run: FormClose, Calc.Err beside the completion
    // marker when `berechnet` is false, the marker Calc.Mem deleted, the
    // protocol copied into the run's protocol file. The exit status: 0
    // when calculated and the copy was written, 3 when calculated with
    // parts of the network left out (NichtErreicht, named in the protocol
    // copy), else 2.
    int BatchBeenden(bool berechnet);

    // Shows a text file: in an interactive run only, and only when it
    // exists: as the printed line report in its preview (AusgabeArt 2
    // portrait, 3 landscape; AusgabeArt is 0 afterwards), in an editor
    // window of the program (InternerEditor) or in the external editor,
    // looked up on PATH and started with the arguments [editor, file] and
    // no shell ("Editor nicht gefunden: <name>" when it is missing, message
    // 5 with the command when it cannot be started). Always true.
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
    // (".EES" or ".TXT", unless it has it in any case) and is saved as
    // SpeichernClick does; an existing file of that name is replaced only
    // after Yes to message 55.
    bool SpeichernunterClick();
    // "B&ibliothek speichern unter...": the library copied line by line
    // into the chosen file, which becomes the library; its own name gives
    // message 54, an existing file asks message 55.
    bool Bibliothekspeichernunter();
    // What opening does with a chosen file: PlanListe emptied and the file
    // read by its extension (".TXT" the text network file, else the binary
    // one); true when the network was read.
    bool NetzOeffnen(const std::filesystem::path& datei);

    // The plan windows (the frame's child windows), the active one last
    // opened; a plan window's caption names the network, the library and
    // its view number.
    const std::vector<std::unique_ptr<TWinPlan>>& Plaene() const { return mPlaene; }
    TWinPlan* PlanFenster = nullptr;
    // Opens a plan window on the network in its working view, counted in
    // AnzahlAnsichten, with the caption "<network>, <library> Ansicht <n>".
    TWinPlan& AddWindow();
    // Closes every plan window, the last first.
    void FensterSchliessen();
    // Renames every plan window after the network and the library; with
    // `doppelpunkt` "Ansicht: <n>", else "Ansicht <n>". AnzahlAnsichten
    // becomes the number of open windows.
    void TitelErneuern(bool doppelpunkt);
    // Asked to repaint a plan window (the windowing layer sets it).
    std::function<void(TWinPlan&)> PlanNeuZeichnen;
    // Called before the plan windows are destroyed, so that the windowing
    // layer drops every page that paints or takes the mouse for one of them
    // before a message box can run the event loop again.
    std::function<void()> PlaeneSchliessen;
    // The status line's text.
    std::string Statuszeile;
    // The line-merging forms opened by "Leitungen zusammenfassen", each
    // shown non-modally.
    std::vector<std::unique_ptr<TLTG_Zusammen>> LeitungenZusammen;
    // The network analyser, made with the main window; "Netztest" shows it
    // and lets it repaint the active plan.
    TFNetztest Netztest;
    // The output choice, made with the main window, so that its ticks stay
    // through the run; "Netzdaten ausgeben ..." shows it.
    TFAusgabe FAusgabe;
    // The editor's find and replace dialogs, which keep their texts and
    // options through the run.
    TSuchDialog Suchen{false}, Ersetzen{true};
    // Menu commands that parts of the program built on the shell carry
    // out, by their menu entry ("&Schutz|Distanzschutz"); they take the
    // place of the main window's own action for that entry.
    std::map<std::string, std::function<void()>, std::less<>> Zusatzbefehle;

    // "&Neu": after the save question, an empty network "NONAME.EES" in
    // the working folder in one new window.
    void NeuesNetz();
    // "Ö&ffnen...": after the save question, the open dialog with the type
    // of the last network; the chosen file replaces the network and opens
    // in one window. Cancel changes nothing. False when nothing was opened.
    bool OeffnenClick();
    // "öffnet neues Fenster ": one more window, on "NONAME.EES" unless a new
    // network was made.
    void SpeedButton2Click();
    // "ZOLVEX importieren": the main program's exchange file as network;
    // NetzDatei becomes "VonZOLVEX.ees" beside it, so that saving never
    // replaces the exchange file.
    bool ZOLVEXimportieren1Click();
    // "Bibli&othek neu...", "Bibliothek wechseln...", "Bibliothek
    // &editieren": the library file made empty, chosen, or shown in the
    // editor; each checks the network's types against it afterwards
    // (message 8 when they are not all found).
    void Bibliothekneu();
    void Bibliothekwechseln();
    void Bibliothekeditieren1Click();
    // The calculations of the tool bar and the plan window: the load flow
    // and the short circuit, their result file shown in an interactive
    // run. False when nothing was calculated.
    bool Power_Berechne();
    bool Short_Berechne();
    void Intra_Berechne() {}
    // "&Protokoll ansehen": a copy of the protocol in the editor.
    void w();
    // The element data listing of the network in the editor; false (message
    // 39) when its file cannot be made.
    bool BetriebsDatenAusgeben();
    // "&Vorgaben QZV ...", "Schrift&art ...", "&Toolbar".
    void Optionen_OptionenClick();
    // Repaints every plan window.
    void AllePlaeneNeuZeichnen();
    // "Cursor normal": the plan input reset and the active plan repainted.
    void ZeigerToolBtnClick();
    void Optionen_SchriftartNetzClick();
    void Toolbar1Click();
    // "QzvWin32.ini editieren": true when the user chose to end the program
    // to edit the settings file in the external editor.
    bool QzvWin32inieditieren1Click();
    // The main window as a picture "QZV.svg" in the temporary folder;
    // its path, empty when it could not be written.
    std::filesystem::path HauptfensteralsQzvwmf1Click();
    // "Was ist neu ?": "Was_ist_neu.txt" of the current folder in the editor.
    void Wasistneu1Click();
    // A new empty temporary file "QZV..." that the close deletes; empty
    // when none could be made.
    std::filesystem::path TemporaereDatei();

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
    // A calculation's result file in the temporary folder is this run's
    // file: the close deletes it.
    void ErgebnisdateiMerken(const std::filesystem::path& datei);

    std::vector<std::unique_ptr<TWinPlan>> mPlaene;
    // The line report of a text file in the preview (a PDF file that the
    // close deletes); message 16 when it cannot be written.
    void ZeilenberichtZeigen(const std::filesystem::path& datei, bool quer);
    void NetzPruefen();
    void ActiveNeuZeichnen();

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

// The external editor ExternerEditor: a name with a slash as it stands, any
// other looked up on PATH; none when it is not an executable file.
std::optional<std::filesystem::path> ExternerEditorPfad();
// Starts the external editor on `datei`; false, with "Editor nicht
// gefunden: <name>" when it is missing, or with message `meldung` and the
// command when it cannot be started.
bool ExternerEditorStarten(const std::filesystem::path& datei, int32_t meldung);

// How many protocol files of earlier starts are kept beside the new one.
inline constexpr size_t kAlteProtokolle = 9;

// Deletes all but the newest `behalten` protocol files ("Pro_" and six
// characters, with their companion ".1" files) in `ordner`, never `aktuell`.
void AlteProtokolleLoeschen(const std::filesystem::path& ordner,
                            const std::filesystem::path& aktuell, size_t behalten);
