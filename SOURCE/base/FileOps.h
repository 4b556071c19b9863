// Files: length, modification time, read and write tests, the read-only
// flag, copying with progress and file times, and directory walks by
// absolute path (the process's current directory is never changed).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A C stream closed when its owner goes.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The shared "overwrite all" answer of a tree copy.
extern int gCopyOverwriteAll;

// Length in bytes; 0 when the file is missing or cannot be opened.
int64_t GetFileLength(const char* path);
int64_t GetFileSizeOfSpec(const char* name, const std::filesystem::path& dir);
// Modification time in seconds since 1970, or -1. With a null name the
// second argument is a full path. With a text buffer (32 bytes) it gets
// "dd.mm.yyyy hh:mm:ss" in local time, or "-1".
int64_t GetFileModTime(const char* name, const std::filesystem::path& dirOrPath, char* text);
int CanReadFile(const char* path, int quiet);
// 1 when the file can be read and written and no other process holds its lock.
int CanWriteFile(const char* path, int quiet);
int CanWriteFileF(const char* dir, const char* format, ...) __attribute__((format(printf, 2, 3)));
[[nodiscard]] int ClearReadOnly(const char* path);
int ClearReadOnlyAttr(const char* path);
// Copies permissions and modification time of source to target; 0.
int CopyFileTimes(const char* target, const char* source);
// Copies with progress into a temporary file beside the target, which
// replaces the target only when the copy is complete; 0, -1, or the
// progress display's cancel answer.
[[nodiscard]] int CopyFileWithProgress(const char* target, const char* source);
[[nodiscard]] int CopyFileAskOverwrite(const char* name, const std::filesystem::path& sourceDir,
                                       const std::filesystem::path& targetDir, int* overwriteAll);

// The entries of a directory matching a pattern ("*.*" matches every
// name), sorted; with `type`, only names with that extension; with
// listDirs, directories too. Empty optional when the directory cannot be read.
std::optional<std::vector<std::string>> ListFilesSorted(const std::filesystem::path& dir, const char* type,
                                                        const char* pattern, int listDirs);
// Called with each entry's name and its directory; a non-zero result ends the walk.
using FileWalkFn = std::function<int(const char* name, const std::filesystem::path& dir)>;
// Mode 0: the files; mode 2: files and directories, each subdirectory
// walked before its own entry. 0, -1, or the first non-zero callback result.
int ForEachFileInDir(const std::filesystem::path& dir, const char* pattern, const FileWalkFn& fn, int mode);
int ForEachFile(const std::filesystem::path& dir, const char* pattern, const FileWalkFn& fn);
// Number of files when every one is writable; 0 at the first that is not; -1
// when the directory cannot be listed.
int CountWritableFiles(const std::filesystem::path& dir);
// Copies the whole tree below source into target, every level, asking
// before overwriting (one "all" answer for the whole tree); 0 or -1.
[[nodiscard]] int CopyDirTree(const std::filesystem::path& target, const std::filesystem::path& source);
