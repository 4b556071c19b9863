// The settings of the watch folders (option variables kept in the
// configuration file) and the calls a watch-folder tick makes into the rest
// of the program: the open network, import/export, calculation, archives,
// the status bar and the clock. The calls are gathered here so that the
// processing can be run against fakes; the program's own functions are the
// defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct OptnWatch {
    float WatchFldrWaitSecs = 1.0f;      // timer period in seconds ("%5.2f")
    char WatchFldrBaseDir[128] = {};     // base of ARCHIV, TOPO and TOPOIN
    char SEViewerNetworkPath[128] = {};  // online mode: network of viewer mode
    char SEOfflineNetworkPath[128] = {}; // online mode: network of variant mode
    char SEViewerExportEvtName[128] = {}; // online mode: batch export job of events
    int32_t WatchFldrAutoStartSecs = 300; // idle seconds before auto-start ("%5d")
    int32_t WatchFldrDoAutoStart = 0;     // auto-start on
};
extern OptnWatch gOptnWatch;

// The processing state.
struct WatchState {
    int WatchFoldersRunning = 0;
    long WatchTimer = -1;
    int WatchCalcLogStarted = 0;
    // The time (seconds since 1970) of the last hourly purge of the
    // calculation log.
    int64_t WatchHourStamp = 0;
};
extern WatchState gWatchState;

struct WatchServices {
    int (*IsOnlineMode)() = nullptr;
    int (*NetIsOpen)() = nullptr;
    std::filesystem::path (*NetDir)() = nullptr;
    std::string (*NetName)() = nullptr;
    char (*NetMedium)() = nullptr;
    int (*FlushNet)() = nullptr;
    int (*ReadGenPar)() = nullptr;
    int (*ResetNetViews)() = nullptr;
    int (*OpenNet)(const char* name, const std::filesystem::path& dir) = nullptr;
    int (*CheckNetFiles)(const char* name, const std::filesystem::path& dir) = nullptr;
    int (*MoveNetToOld)(const char* name, const std::filesystem::path& dir) = nullptr;
    int (*CopyNetwork)(const char* srcName, const std::filesystem::path& srcDir, const char* dstName,
                       const std::filesystem::path& dstDir) = nullptr;
    int (*WriteNetLogEvent)(const char* name, const std::filesystem::path& dir, int action, const char* text) = nullptr;
    // ARCHPATH of record 1 of the open network's parameter table; 0, -1
    // without table or record (after the message).
    int (*ReadArchPath)(std::string& path) = nullptr;
    int (*WriteArchPath)(const std::string& path) = nullptr;
    int (*RunImex)(int defIndex, int import, int keep, int kind, const std::filesystem::path& netDir,
                   const char* netName, const std::filesystem::path& fileDir, const char* fileName) = nullptr;
    int (*FindImexDef)(const char* name) = nullptr;
    int (*ImexDefKind)(int index) = nullptr;
    int (*FindBatchJob)(const char* name) = nullptr;
    int (*SelectCalcKind)(int kind) = nullptr;
    int (*DoCalc)() = nullptr;
    int (*CalcFailed)() = nullptr;
    // Prepares the open network's result-archive tables from their masters.
    int (*PrepareResultArchive)(int flag) = nullptr;
    int (*WriteResultArchive)(const std::filesystem::path& dir, const char* name) = nullptr;
    int (*ReadVOSKResults)(const std::filesystem::path& dir, const char* pattern) = nullptr;
    int (*ArchiveReadBusy)() = nullptr;
    int (*GetTopoDir)(std::filesystem::path& dir) = nullptr;
    int (*GetTopoInDir)(std::filesystem::path& dir) = nullptr;
    int (*AddCalcLogEntry)(const char* text) = nullptr;
    // The calculation log for a run: emptied as its deletion option says
    // (PrepareCalcLog), whether its next emptying is to be spared, and the
    // switch that spares it once, so that the next calculation keeps the
    // entry just written.
    void (*PrepareCalcLog)() = nullptr;
    int (*CalcLogSpared)() = nullptr;
    void (*SpareCalcLog)() = nullptr;
    // The calculation log's records older than its deletion option keeps
    // them, and the event records and those of other time-stamped tables
    // older than gOptn.DelEventsAfterDays.
    void (*PurgeCalcLog)() = nullptr;
    int (*PurgeEvents)() = nullptr;
    // 1 when the date changed since the trace file was opened.
    int (*IsNewDay)() = nullptr;
    // The path of element type typ's table of a network.
    std::filesystem::path (*TableFileName)(int typ, const char* name, const std::filesystem::path& dir) = nullptr;
    // The state of the open network's files (names, sizes, times); empty
    // when none is open or it holds changes not yet written.
    std::string (*OpenNetStamp)() = nullptr;
    int (*IsModalDlgOpen)() = nullptr;
    void (*StatusBarText)(int level, const char* text) = nullptr;
    // Deletes a processed file: 0, or -1 when it stays.
    int (*RemoveFile)(const char* path) = nullptr;
    // Seconds since 1970 and a pause in milliseconds.
    int64_t (*Now)() = nullptr;
    void (*SleepMs)(int ms) = nullptr;
};

// Installs `services`; a null member takes the program's function. Gives
// the services installed before.
WatchServices SetWatchServices(const WatchServices& services);
const WatchServices& Watch();
