// The watch folder of the automatic tests' configuration: a folder IN of
// the online test data whose files are imported into the open network by
// a text definition and exported again into its folder OUT, the
// watch-folder settings with the archive base and a batch job of the same
// export, which the settings name.
#pragma once

#include <filesystem>
#include <string>

namespace autotestknf {

// The online test data below a test directory, and its watched and output
// folders.
std::filesystem::path WatchDataDir(const std::filesystem::path& dir);

// Names of the definitions, the batch job and the watch folder.
inline constexpr const char* kWatchImportDef = "ONLINE_IN";
inline constexpr const char* kWatchExportDef = "ONLINE_OUT";
inline constexpr const char* kWatchBatchJob = "ONLINE_EXPORT";
inline constexpr const char* kWatchFolderName = "ONLINE15";
// The file the batch job writes into the output folder.
inline constexpr const char* kWatchBatchFile = "BATCH_NODES.txt";

// Adds the definitions, the batch job and the watch folder to the
// program's lists (gIMEXConfList, gImExBatchList, gZLXWatchFolder) and
// sets the watch-folder settings. An empty text, or why it failed.
std::string ApplyWatchFolderSetup(const std::filesystem::path& dir);

} // namespace autotestknf
