// The program's start, its main initialisation and its two ways out:
// ApplInit runs once on the task window's create event in a fixed order;
// ExitApplication asks to end and may be refused; ShutdownApplication
// always tears everything down, in the order the rest of the program
// relies on (configuration written and network closed before any manager
// is deleted, the language library released and the trace file closed
// last).
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <filesystem>

// The reference of every start-up milestone: local time in milliseconds
// when main began.
extern double gStartTimeMs;
// The seconds clock at the start of ApplInit.
extern int64_t gApplInitSeconds;

// The program's arguments as main got them.
extern int gArgc;
extern char** gArgv;

// The main initialisation; gives the result of writing the configuration.
int ApplInit();
// Reads the configuration, switches the digitizer off and, when no network
// is remembered, takes the network of the solver's parameter file.
void ReadStartConfig();
// Ends the program when the sub-window manager agrees.
void ExitApplication();
// Ends the program without asking the windows again: for callers whose
// close check has just passed, so that no window asks its question twice.
void EndApplication();
// Tears the program down. The caller destroys the kit application.
void ShutdownApplication();

// The task window's event handler (TaskWinEvents.h).
long TaskWinEventHandler(WINDOW win, EVENT* ev);

// Creates the 500 ms task timer on the task window and keeps its id in
// gApplState.BlinkTimerId; when the kit cannot create it, text 1306 is
// shown and the program runs without it. Gives the id or -1.
long StartTaskTimer(WINDOW task);
// Puts the task window to its saved place (gApplWin.DocWinRect) when
// DocWinSaved is above 1 and the place meets the screen; 1 when moved.
int RestoreTaskWinPlace(WINDOW task);
// Renames AUTOKONF.SET of the configuration directory to AUTOKONF.INI,
// replacing it in one step. 0, also when there is nothing to rename; -1
// after a trace line when the rename failed (both files are then left as
// they were).
int RenameAutoKonfSet(const std::filesystem::path& configDir);

// The directories of the start in their fixed order: the installation
// (FindZolvexDir), its Bin and Master, the user data directory with Config
// and this instance's Temp or Temp_%d (locked for the life of the process),
// the networks folder in the documents folder, then AppDataPath.txt. False
// after a message when the program has to end.
bool InitDirectories();
// 1 when the current directory, or else its parent (which then becomes
// current), holds Master/ZOLVEX.DBF; 0 when neither does; -1 after text
// 2743 when a ZOLVEX.DBF lies in the installation directory itself.
int CheckMasterDir();
// Makes the installation directory current: the directory of option D, the
// program's directory, or (with `ask`, outside batch runs) the one the user
// picks. 1 when found; -1 after text 2352 or 2743: the program ends.
int FindZolvexDir(int ask);
// The user's documents folder; until one is known, TEMPDir.
std::filesystem::path GetDocumentsDir();
std::filesystem::path GetTempDir();
// AppDataPath.txt in ZOLVEX below the application-data directory: the user
// data directory with a trailing "/" and no line feed when NoUserConf or
// AppData was given, else removed. 0, or -1 after a message.
int WriteAppDataPath();

// 1 when this instance has the plain Temp directory, 0 with Temp_%d.
extern int gFirstInstance;
extern std::filesystem::path gDocumentsDir;
