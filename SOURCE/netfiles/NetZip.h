// Zip backup of a network: the archive request, the binding to the zip
// writer, and the backup command with its steps.
#pragma once

#include "platform/kit/KitTypes.h"
#include "platform/zip/ZipWriter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Result codes of a request besides the zip writer's own.
inline constexpr int ZIPREQ_NO_MEMORY = -10;
inline constexpr int ZIPREQ_NO_PATH = -20;
inline constexpr int ZIPREQ_NOT_LOADED = zipw::ZIPW_NOT_LOADED;
inline constexpr int ZIPREQ_WRONG_VERSION = zipw::ZIPW_WRONG_VERSION;
inline constexpr int ZIPREQ_NO_ENTRY = zipw::ZIPW_NO_ENTRY;

// At most this many extra files (catalogue tables and the configuration
// copy) go into one backup.
inline constexpr int ZIP_PATHCOUNT = 128;

// One archive job: the archive's path and the files in the order added.
class CZipRequest {
public:
    // An empty archive path leaves the result ZIPREQ_NO_PATH.
    explicit CZipRequest(const std::filesystem::path& archivePath);
    // Appends a file; the result stays as it is.
    void AddFile(const std::filesystem::path& path);
    // Runs the request through ZipLib (); returns and keeps the result code.
    int Execute();

    int mResult = 0;
    std::vector<std::filesystem::path> mFiles;
    std::filesystem::path mArchivePath;
};

// The binding to the zip writer: one for the whole run, loaded on first use.
class CZipLib {
public:
    // Loads the writer when not loaded yet (a failure code is stored in the
    // request and returned), then archives: compression level 7, the
    // files under their own names.
    int Run(CZipRequest& request);
    // Puts another writer in place (tests); it is loaded on the next run.
    void SetWriter(std::unique_ptr<zipw::ZipWriter> writer);

private:
    int Load();
    int Archive(CZipRequest& request);

    std::unique_ptr<zipw::ZipWriter> mWriter;
    bool mLoaded = false;
};

CZipLib& ZipLib();

// The options of the backup dialog, kept for the run, both on at start:
// every catalogue table of the medium (else only those the network has its
// own copy of), and the configuration file.
struct ZipOptions {
    int AllTypeTables = 1;
    int ConfigFile = 1;
};
ZipOptions& ZipNetOptions();

// Dialog 219 and its handler: check boxes 102 (all catalogue tables) and
// 103 (configuration file); OK takes both. 1 for OK, 0 cancelled.
inline constexpr int ZIPNET_DLG_RES = 219;
inline constexpr int ZIPNET_CTL_ALLTABLES = 102;
inline constexpr int ZIPNET_CTL_CONFIG = 103;
int RunZipNetDlg();
// The dialog while it is open; NULL_WIN otherwise.
WINDOW ZipNetDlgWin();

// The command: dialog 219 for the options, then the backup of network
// netName in dir into targetDir/zipName. 0 done or cancelled, -1 failure.
int ZipNetDialog(const char* netName, const std::filesystem::path& dir, const char* zipName,
                 const std::filesystem::path& targetDir);
// The backup's steps; tempDir receives the temporary directory made. 0 or -1.
int ZipNetwork(const char* netName, const std::filesystem::path& dir, const char* zipName,
               const std::filesystem::path& targetDir, std::vector<std::filesystem::path>& pathList,
               std::filesystem::path& tempDir);
// The progress total of the backup's status lines in kilobytes (twice the
// network's size; 0 when not known).
void SetZipProgressTotal(long kiloBytes);
// Deletes the network's copy and the extra files from the temporary
// directory; always 0.
int DeleteZipTempFiles(const char* netName, const std::vector<std::filesystem::path>& pathList,
                       const std::filesystem::path& tempDir);
