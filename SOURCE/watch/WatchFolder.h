// Watch folders: directories the program polls while it runs unattended.
// Each entry of the list gCZLXWatchFolder names a directory, what to do with
// the files that arrive there (import them, take an arrived network, read
// dynamic-simulation results) and what follows (calculate, export, archive).
// The list is kept in the configuration file; a timer of the task window
// drives the processing, and an optional auto-start begins it after a
// period without user activity.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One entry as it is stored: 1628 bytes, little-endian, texts NUL-padded.
struct WatchFolder {
    char Name[64];
    int16_t Active;
    char Dir[512];
    char OutDir[512];
    int16_t UsePattern;
    char Pattern[128];
    int16_t CalcKind;
    int16_t UseExportFileName;
    char ExportFileName[128];
    char ImportDefName[128];
    char ExportDefName[128];
    int16_t PreCalcKind5;
    int16_t Calculate;
    int16_t Export;
    int16_t JobKind;
    int16_t ArchiveResults;
    int16_t CloseNetBeforeImport;
    int16_t CopyToArchPath;
    int16_t KeepLogTables;
    int16_t WriteCalcLog;
    int16_t OnlineFolder;
};

inline constexpr int WATCHFOLDER_SIZE = 1628;
static_assert(sizeof(WatchFolder) == WATCHFOLDER_SIZE);
static_assert(offsetof(WatchFolder, Dir) == 66);
static_assert(offsetof(WatchFolder, OutDir) == 578);
static_assert(offsetof(WatchFolder, Pattern) == 1092);
static_assert(offsetof(WatchFolder, ImportDefName) == 1352);
static_assert(offsetof(WatchFolder, PreCalcKind5) == 1608);
static_assert(offsetof(WatchFolder, OnlineFolder) == 1626);

// Job kinds.
inline constexpr int WATCHJOB_IMPORT = 0;
inline constexpr int WATCHJOB_NETWORK = 1;
inline constexpr int WATCHJOB_VOSKRESULTS = 2;

// Version of the list block in the configuration file.
inline constexpr const char* WATCHFOLDER_VERSION = "6.5";

// The record in its stored form and back.
void StoreWatchFolder(const WatchFolder& Fldr, unsigned char* Bytes);
void LoadWatchFolder(WatchFolder& Fldr, const unsigned char* Bytes);

class CZLXWatchFolder : public CStructArrDlg {
public:
    CZLXWatchFolder();
    ~CZLXWatchFolder() override;

    long EventHandler(WINDOW Win, EVENT* Ev) override;
    char* LineText(char* Buffer, int No) override { return ListText(Buffer, No); }
    char* ListText(char* Buffer, int No);
    const char* Name(int No) override;
    int EditEntry(int No) override;
    int InitEntry(int No, const char* NewName) override;
    int NewEntryEdit(int No);
    void SetEntryName(int No, const char* Text);
    // A duplicate or renamed entry takes its name at byte 0.
    void SetName(int No, const char* Name) override { SetEntryName(No, Name); }
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override { UpdateListCtls(Win, Ev, SelNo); }
    void UpdateListCtls(WINDOW Win, EVENT* Ev, int SelNo);
    int MakeSaveData() override;
    int RestoreData() override;
    void StoreRec(int No, std::span<unsigned char> Bytes) override;
    void LoadRec(int No, std::span<const unsigned char> Bytes) override;

    WatchFolder* Folder(int No) { return static_cast<WatchFolder*>(Data(No)); }
    // Active and meant for the current mode (online or not).
    int IsActive(int No);

    int Start();
    int Stop();
    int ProcessFiles();

    // Files processed successfully since the last start.
    int mProcessedCount = 0;

private:
    int mSavedProcessedCount = 0;
};

extern CZLXWatchFolder* gZLXWatchFolder;

// Processing and auto-start.
void StartWatchFolderTimer();
int StartWatchFoldersCmd();
void StopWatchFolders(int Message);
int WatchFolderFail(CZLXWatchFolder* List, const char* Format, ...) __attribute__((format(printf, 2, 3)));
// Restarts the auto-start countdown at every menu command, window creation
// and mouse movement of any window.
void InstallWatchActivityWatcher();
// The task window's timer event for TimerId: one tick when it is the watch
// folders' timer and no tick is still running.
void WatchFolderTimerTick(long TimerId);
// A file found in a watch folder may be taken: it can be opened for
// writing, nobody holds its lock, and its size and modification time are
// those it had at the previous tick (a file still being written changes).
int WatchFileIsComplete(const char* Path);
// The files of Dir matching Pattern (none: all), sorted by name; empty
// optional when the directory cannot be listed.
std::optional<std::vector<std::string>> ListWatchFiles(const std::filesystem::path& Dir, const char* Pattern);
// Remembers a processed file that could not be deleted, so that later
// ticks pass it over while it stays unchanged; 1 for such a file.
void RememberProcessedFile(const char* Path);
int WasProcessedFile(const char* Path);
// Remembers an arrived network that cannot be used (traced once), so that
// later ticks pass it over while it stays unchanged or until the next
// start; 1 for such a file.
void RejectWatchFile(const char* Path);
int IsRejectedWatchFile(const char* Path);
// After a failed job on Path the auto-start does not start the processing
// while that file stays there unchanged; 1 while it is held so.
void HoldAutoStartFor(const char* Path);
int AutoStartHeld();
// The start of the auto-start countdown (seconds since 1970).
int64_t WatchIdleSince();
// A new run's idle line starts again at one full stop.
void ResetWatchDots();
// 1 when Text names an existing directory.
int IsUsableDir(const char* Text);
// The status window of the running processing (null when stopped).
class CStatusWindow* WatchStatusWin();
// Gives the status window of the run the keyboard: it is the window whose
// Cancel (or Esc) stops the processing, also after the list closed or a
// job's own windows came and went.
void FocusWatchStatus();
// Shows a text in the status window of the run; 1 when the user cancelled
// there.
int ShowWatchStatus(const std::string& Text);

// The jobs of one tick.
int RunImportJob(int No, const std::filesystem::path& Dir, const char* FileName, WatchFolder* Fldr);
int RunNetworkJob(const std::filesystem::path& Dir, const char* FileName, WatchFolder* Fldr);
int ExportNetworkToWatchFolder();
int CopyNetToArchPath();
int SaveTableBak(int Typ, const std::filesystem::path& Dir, const char* NetName);
int RestoreTableBak(int Typ, const std::filesystem::path& Dir, const char* NetName);
// One look at Dir, without waiting: 1 when it holds files that can all be
// opened for writing and that have stayed unchanged since a look at least
// two seconds before; the tick looks again at its next run.
int AllFilesInDirReady(const std::filesystem::path& Dir);
int WaitFileDoesNotExist(const char* Path);

// The dialogs.
void OpenWatchFolderList();
long WatchFolderEditEvents(WINDOW Win, EVENT* Ev);
int ValidateWatchFolderSettings(WINDOW Win);
