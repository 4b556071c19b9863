// The application's records and flags that the base services read: the
// set-up record with the instance's directories, the state record, the
// version texts, the batch, unattended, stack-dump and single-thread
// switches, the interface-thread test and the user data directory. The
// program fills them at start-up; the base services only read them (the
// internal-error path clears the busy flags).
#pragma once

#include "platform/kit/FileSpec.h"
#include "platform/os/LogFont.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct VectorFont;

// The directories of the installation and of this instance. The kit's
// directory record is a path on Linux.
struct ApplSetup {
    std::filesystem::path ZOLVEXDir;       // the program directory
    std::filesystem::path APPDATADir;      // application data base
    std::filesystem::path APPLDir;         // the program files (Bin when there)
    std::filesystem::path MASTERDir;       // master tables
    std::filesystem::path HOMECONFIGDir;   // the user's home configuration
    std::filesystem::path CONFIGDir;       // configuration in force
    std::filesystem::path USERMASTERDir;   // the user's master tables
    std::filesystem::path TEMPDir;         // this instance's temporary directory
    FileSpec LastNetzSpec;                 // the last opened network
    int LowMem = 0;
    // The logged-in user (OEM form) and the user's access level (1 sees
    // every command); empty and 0 before any login. The user list's login
    // sets them; the stamps of changed records, the status bar and the
    // reports read them.
    char CurrentUserName[32] = {};
    int CurrentUserLevel = 0;
    // The number of popups of the menu bar when it was last built.
    int MenuItemCount = 0;
    // The program's standard font and the fonts of the value texts and of
    // the labels; the configuration keeps them with the other options.
    LOGFONTA StdLFont;
    LOGFONTA FachLogFont;
    LOGFONTA LblLogFont;
    // The stroke fonts of the value texts and of the labels (none until
    // loaded), and 60 times the height of the label font's "0".
    std::shared_ptr<VectorFont> VfFach;
    std::shared_ptr<VectorFont> VfLbl;
    float LblDigitHeight = 0.0f;
    // A network of a medium family uses that family's own configuration.
    int32_t MediaDepConfig = 1;
    // Global value limits: pairs 1 .. MinMaxCount (0 .. 13) of minimum and
    // maximum, read at start-up from the static master table of limits.
    int MinMaxCount = 0;
    float MinMaxPairs[14][2] = {};
};
extern ApplSetup gApplSetup;

// The application-state record.
struct ApplState {
    int InitFinished = 0;
    int ShuttingDown = 0;
    // Set while the open network and its windows are being closed.
    int Closing = 0;
    int BatchJobRunning = 0;
    // Set while a network is being opened and while its tables are read;
    // reader jobs on worker threads read it.
    std::atomic<int> ReadingNetz = 0;
    // Busy flags of the running command; cleared when a command is aborted.
    int CommandBusy = 0;
    int DrawBusy = 0;
    int CalcBusy = 0;
    // The main graphic window is created only once.
    int GrafWinCreated = 0;
    // The medium last installed, and the name last chosen in the dialog of
    // the automatic import/export run (option variables).
    uint8_t LastInstalledMedium = 0;
    char IMEXAutoDlogSelName[255] = {};
    // A request to the next list dialog for the entry named above: 1 select
    // it and open its edit dialog, 2 only select it; 0 none.
    int IMEXAutoShowDlog = 0;
    // Busy flags that make the program refuse user commands (see
    // IsApplBusy): a network or its graphic file being read, pictures
    // loading, a network opened or a calculation prepared, a steady-state
    // calculation, a time-dependent simulation, the watch-folder run and the
    // automatic run of an import/export list.
    int ReadingNetzFile = 0;
    int ReadingPictures = 0;
    int NetBusy = 0;
    int Calculating = 0;
    int QelaRunning = 0;
    int WatchFolderRunning = 0;
    int IMEXAutoRun = 0;
    // Help context of what the user does now; the command being run (0
    // outside one); set while the blink timer redraws the network.
    int HelpContext = 0;
    int CurMenuCommand = 0;
    int BlinkDrawing = 0;
    // The task timers' identifiers, -1 while a timer is not running;
    // BlinkTimerId is the 500 ms task timer of the start.
    long CalcTimerId = -1;
    long SpareTimerId = -1;
    long WatchFolderTimerId = -1;
    long IMEXTimerId = -1;
    long BlinkTimerId = -1;
};
extern ApplState gApplState;

// Program version and build date, printed in every banner and error block.
extern const char* const gVersionText;
extern const char* const gBuildDateText;

// 0 interactive; 1 batch or watch-folder job; 2 unattended run chosen in
// the batch start dialog. Messages are then only logged and questions take
// their first answer.
extern std::atomic<int> gBatchMode;
// Set during unattended runs; internal errors and crashes clear it.
extern std::atomic<int> gUnattendedRun;
// Above 0 while a batch or background action runs; work that would hand
// objects to the thread pool then stays on the calling thread.
extern std::atomic<int> gApplBusyCount;
// Set by command-line option I: no call-stack dumps.
extern int gStackDumpOff;
// Value of command-line option AppData; empty when not given.
extern std::string gAppDataDir;

// 1 when the ThreadCount option gave a value below 2: every pool job runs
// on the calling thread. gThreadCount is that option's value, -1 when it
// was not given.
extern std::atomic<int> gSingleThreadMode;
extern int gThreadCount;
// NUMBER_OF_PROCESSORS when it is a decimal number of at least 1, else
// the machine's logical processors, else 2.
int GetProcessorCount();

// 1 on the interface thread, the thread that started the program and set
// up the base services; 0 on every other thread.
int IsApplThread();

// The user data base directory: the installation directory with option
// NoUserConf, else option AppData, else ZOLVEX below the user's
// application-data directory. Its "Temp" and "Temp_%d"
// subdirectories are the instances' temporary directories.
std::filesystem::path GetUserDataDir();
