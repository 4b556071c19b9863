// Paths and directories: joining and splitting paths, validating and
// creating directories, the list of directories found unreachable in this
// run (so that a missing share costs its waiting time once) and the
// warning about them, which is shown once per run. Directory records are
// paths; "/" separates the parts.
#pragma once

#include "platform/kit/FileSpec.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>


// "%s%s%s" of directory, "/" unless it ends with one, and name; with a null
// or empty directory the name alone. Gives `out` (of `size` bytes).
char* BuildPathStr(const char* name, const char* dir, char* out, size_t size);
// The same from a directory record; with `check`, a directory that does not
// exist is logged and warned about (once per run) and the name alone is given.
char* BuildPathEx(const char* name, const std::filesystem::path* dir, char* out, size_t size, int check);
char* BuildPath(const char* name, const std::filesystem::path& dir, char* out, size_t size);
// Split at the last "/"; without one the directory is empty.
void SplitPath(const char* full, char* dir, size_t dirSize, char* name, size_t nameSize);
// SplitPath into a directory record; 1 when the directory text is not
// usable (stored with a drive letter), else 0.
int PathToDirAndName(const char* full, std::filesystem::path& dir, char* name, size_t nameSize);
FileSpec& PathToFileSpec(const char* full, FileSpec& spec);
// 0 when both name the same directory (one trailing "/" ignored, case
// ignored as the Windows program did), else 1.
int CompareDirs(const std::filesystem::path& a, const std::filesystem::path& b);
int IsDirectory(const char* path);
int IsValidDirStr(const char* text);
int IsValidDir(const std::filesystem::path& dir);
// A record that is not usable becomes the program directory.
std::filesystem::path& DirOrDefault(std::filesystem::path& dir);
// 1 for drive A: and so on for a stored drive path, -1 for a network share
// ("//server"), 0 for the one file tree ("/...").
int GetDriveNumber(const std::filesystem::path& dir);

// 0 and the subdirectory in `out`, or -1 after a message (unless quiet).
[[nodiscard]] int MakeSubDir(const std::filesystem::path& base, const char* name, std::filesystem::path* out,
                             int create, int quiet);
// A new uniquely named directory <parent>/<prefix>XXXXXX, made atomically.
[[nodiscard]] int MakeTempDir(const std::filesystem::path& parent, const char* prefix, std::filesystem::path* out);
[[nodiscard]] int RemoveTempDir(const std::filesystem::path& dir);

// 1 when the directory is on the invalid list or unreachable (then it is
// added to the list), else 0 with the record in `out`.
int IsInvalidDir(const char* text, std::filesystem::path& out);
int IsInvalidDirStr(const char* text);
void ClearInvalidDirList();
// Texts 3907 or 3908, once until re-armed; gives 0.
int WarnDirNotReachable(const char* path);
// Re-arms that warning (the task window's command, key and scroll events
// do, so that each user action may warn once).
void ClearDirNotReachableWarned();
int WarnIfDirInvalid(const std::filesystem::path& dir);

// The file trees: "/" (drive letters have no meaning here); gives the count.
int GetDriveList(std::vector<std::string>& drives);
// Free bytes of the file system of the current directory (drive 0) or of
// "/" (any other number), 64 bit; the size text (FormatByteSize64) when asked.
int64_t GetDiskFree(int drive, char* text);
// 0 when the directory's file system has more free bytes than needed (or
// it is a network share); else text 1339 and -1.
int CheckDiskSpace(const std::filesystem::path& dir, int64_t needed);
