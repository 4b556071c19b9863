// The application shell's global records and flags as far as the program
// uses them so far: the set-up record with the instance's directories, the
// state record, the version texts, the language library in use, the batch
// and unattended switches and the standard button labels.
#pragma once

#include "platform/kit/FileSpec.h"

#include <atomic>
#include <filesystem>
#include <string>

namespace res {
class Bundle;
}

// The directories of the installation and of this instance. The kit's
// directory record is a path on Linux.
struct ApplSetup {
    std::filesystem::path ZOLVEXDir;       // the program directory
    std::filesystem::path APPDATADir;      // application data base
    std::filesystem::path MASTERDir;       // master tables
    std::filesystem::path HOMECONFIGDir;   // the user's home configuration
    std::filesystem::path CONFIGDir;       // configuration in force
    std::filesystem::path USERMASTERDir;   // the user's master tables
    std::filesystem::path TEMPDir;         // this instance's temporary directory
    FileSpec LastNetzSpec;                 // the last opened network
    int LowMem = 0;
    char CurrentUserName[33] = {};
    // Global value limits: pairs 1 .. MinMaxCount (0 .. 13) of minimum and
    // maximum, read at start-up from the static master table of limits.
    int MinMaxCount = 0;
    float MinMaxPairs[14][2] = {};
};
extern ApplSetup gApplSetup;

// Set to 1 when the main initialisation has run; cleared at the end.
extern int gApplInitialised;

// The application-state record.
struct ApplState {
    int InitFinished = 0;
    int ShuttingDown = 0;
    int BatchJobRunning = 0;
    // Set while a network is being opened and while its tables are read;
    // reader jobs on worker threads read it.
    std::atomic<int> ReadingNetz = 0;
    // Busy flags of the running command; cleared when a command is aborted.
    int CommandBusy = 0;
    int DrawBusy = 0;
    int CalcBusy = 0;
};
extern ApplState gApplState;

// Program version and build date, printed in every banner and error block.
extern const char* const gVersionText;
extern const char* const gBuildDateText;

// The language library in use (null while none is loaded) and its index:
// 0 German, 1 English, 2 Polish, 3 Chinese, 4 Russian, 5 other.
extern const res::Bundle* gResourceLib;
extern int gLanguage;

// 0 interactive; 1 batch or watch-folder job; 2 unattended run chosen in
// the batch start dialog. Messages are then only logged and questions take
// their first answer.
extern std::atomic<int> gBatchMode;
// Set during unattended runs; internal errors and crashes clear it.
extern std::atomic<int> gUnattendedRun;
// Set by command-line option I: no call-stack dumps.
extern int gStackDumpOff;
// The current medium letter, set when a network is opened or created; 0
// while none is.
extern char gCurMedium;
// The time-zone option: times in central European summer time (1) or in
// UTC (0).
extern int gUseMESZ;
// Value of command-line option AppData; empty when not given.
extern std::string gAppDataDir;

// Standard button labels, "&" replaced by "~".
struct ButtonTexts {
    char Continue[32] = {}; // text 215
    char Cancel[32] = {};   // text 214
    char Ok[32] = {};       // text 227
    char Yes[32] = {};      // text 220
    char No[32] = {};       // text 221
};
extern ButtonTexts gButtonTexts;
// Loads the labels from the language library in use.
void LoadButtonTexts();

// 1 when the ThreadCount option gave a value below 2: every pool job runs
// on the calling thread. gThreadCount is that option's value, -1 when it
// was not given.
extern std::atomic<int> gSingleThreadMode;
extern int gThreadCount;
// NUMBER_OF_PROCESSORS when set (a decimal number), else the processors
// this process may run on.
int GetProcessorCount();

// 1 on the interface thread, the thread that started the program and set
// up the base services; 0 on every other thread.
int IsApplThread();

// The user data base directory: option AppData, else ZOLVEX below the
// user's application-data directory. Its "Temp" and "Temp_%d"
// subdirectories are the instances' temporary directories.
std::filesystem::path GetUserDataDir();
