// The messages of the persistent status window and their file Status.log
// in the temporary directory: "OVERALL RESULT:", the highest class as a
// decimal line, then one line per message with class, log type, log
// position and text, each field closed by '$'.
#pragma once

#include "SOURCE/dialogs/StatusWindowEntry.h"

#include <filesystem>
#include <string>
#include <vector>

// A text as one field of the file: '\' becomes "\\", '$' "\d", CR "\r" and
// LF "\n", so that a message holding a field end or a line break keeps the
// file's lines and fields; texts without them are stored as they are.
std::string EscapeStatusField(const std::string& text);
// Undoes EscapeStatusField; an unknown escape keeps its backslash.
std::string UnescapeStatusField(const std::string& field);

// Writes the file through a temporary file beside it that then replaces
// it, so that a failed write leaves the old file whole. 0, or -1 when the
// file cannot be written (the trace says why).
int WriteStatusLogFile(const std::filesystem::path& path, int maxClass, const std::vector<CExtStatusEntry>& entries);
// Reads the file: -1 when it is missing or its first two lines are not
// there; a message line with fewer than four fields is passed over with a
// trace. 0 on success.
int ReadStatusLogFile(const std::filesystem::path& path, int& maxClass, std::vector<CExtStatusEntry>& entries);
