// The preview of a network in the open-network dialog: name and medium,
// title, the record count of every element table, the size on disk and
// the time of the last change; and the same counting without any text.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>

// The preview's text control of the open-network dialog.
inline constexpr int NETDLG_PREVIEW = 6200;

// Counts the files of network name in dir: the total size in bytes is the
// result, the records of its element tables are added to *recTotal (may be
// null). Unless countOnly, *text receives the preview; a network without
// general parameters gives an empty preview and 0.
int64_t NetPreviewText(const char* name, const std::filesystem::path& dir, int countOnly, int32_t* recTotal,
                       std::string* text);
// NetPreviewText with the text set into control 6200 of win.
int64_t NetPreview(WINDOW win, const char* name, const std::filesystem::path& dir, int countOnly,
                   int32_t* recTotal);
// The size in bytes of the network's files.
int64_t NetDiskSize(const char* name, const std::filesystem::path& dir);
