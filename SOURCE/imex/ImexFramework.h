// The import/export framework as far as the file dialogs and the watch
// folders use it so far: the remembered data file and its choice mode, the
// project's batch jobs (ImexBatchList.h), and the entry points
// of a run. The exchange formats themselves come with the framework; until
// then a run reports that it cannot be done.
#pragma once

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/imex/ImexBatchList.h"

#include <filesystem>
#include <string>
#include <vector>

// The remembered data file and its choice mode (gImExDataFile,
// gImExFileSelected, gImExFileSelectMode) are in FileDialogs.h with the
// choice that keeps them.
// Set by the watch folders before an import.
extern char gImExExpectedMedium;
extern int gImExFromWatchFolder;

// Error codes of a run.
inline constexpr int IMEX_OK = 0;
inline constexpr int IMEX_FILE_NOT_READY = 13;
inline constexpr int IMEX_NOT_AVAILABLE = 99;

// Runs configuration defIndex (-1 the built-in SDF exchange) as import or
// export between the network in netDir/netName (keep: the loaded network)
// and the data file in fileDir/fileName: 0 done, else an error code (99
// for a kind whose partner this program cannot exchange yet; nothing is
// transferred then).
int RunImex(int defIndex, int import, int keep, int kind, const std::filesystem::path& netDir, const char* netName,
            const std::filesystem::path& fileDir, const char* fileName);
// The processing after an import into netDir/netName under the
// configuration record Desc (none for the built-in SDF): the network is
// reorganised (its nonzero result, a negative one as 1) and opened again
// (-1 when the named network is not open then), then the tools switched on
// run on the configuration's option blocks. A tool this program does not
// have yet is reported and gives 99. 0 when all ran.
int ImportPostProcess(const std::filesystem::path& netDir, const char* netName, const unsigned char* Desc);
// The interactive run of configuration confIndex (-1 the built-in SDF) as
// import or export: the network and data file (GetImexFiles), the list
// dialog closed, the run started in the start dialog and run. -1 when the user cancels,
// else the run's result.
class CStructArrDlg;
int RunImexFromMenu(int confIndex, int isImport, CStructArrDlg* dialog);
// RunImexFromMenu of the configuration list's Import and Export buttons.
int RunIMEXConfig(int Index, int Import, CStructArrDlg* List);
// The network and data file of a run: asked for in dialogs, or in
// unattended runs taken from the command-line options F, N, A and E. An
// import names its target network (a new one is made, or the open one
// taken), an export sets useCurrent. netName and dataFile hold 257 bytes.
// 0, or -1 when cancelled or an option is missing.
int GetImexFiles(int confIndex, int isImport, int& useCurrent, int& kind, std::filesystem::path& netDir,
                 char* netName, std::filesystem::path& dataDir, char* dataFile);
// The data directory chosen last in an interactive import of this program
// run, and whether one was chosen.
extern std::filesystem::path gImExLastDataDir;
extern int gImExDataDirChosen;
// The record counts (new and changed) of the last import and export run.
extern long gImExLastRecCount;
extern long gImExLastExportRecCount;
// The text of an error code into `text` (256 bytes): text 10000 + code,
// "Unkown Imex Error" for a negative code; gives it.
char* GetImexErrorText(int code, char* text);
// The start dialog of a batch of runs (no data-file or field-list choice):
// 1 on OK.
int RunBatchStartDlog(const char* text);
// The command-line import (configuration X from file F or the ODBC source
// FILEDSN into network N, made anew with medium M ('W' without M) unless A
// names the existing one) and export (configuration Y of the open network
// into file E). Every option is checked first (its message, -1); then the
// run's result.
int CmdLineImport();
int CmdLineExport();
// The view mode of the online simulation: 0 the online view, 1 the variant
// mode (an offline copy is open).
extern int gVOSKMode;
// Switches the dynamic-simulation coupling: 0 opens the viewer network
// and resumes the watch folders, 1 opens an offline copy of the viewer
// network made without its events. Leaving mode 1 offers to export the
// new events with the batch job of the settings, or asks to leave. 0 when
// the mode asked for is in force, -1 when the switch was ended or failed.
int SetVOSKMode(int mode);
// Mode 1 with the highlighted object and the visible area kept: 0 when it
// is on already, 1 after switching, -1 when the switch did not happen.
int EnterVOSKVariantMode();
