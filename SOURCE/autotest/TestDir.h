// The test directory of an automatic test run: made and marked by the
// run, emptied of its files at the start of each run. Files are deleted
// only in a real directory (never through a symbolic link) that carries
// the run's marker file, and only directly in it: subdirectories such as
// KNF with the run's configuration stay.
#pragma once

#include <filesystem>

// The marker file a run writes into a test directory it made or that the
// user confirmed; it is never deleted with the files.
inline constexpr const char* kTestDirMarker = "ZOLVEX-AUTOTEST.MARK";

enum class TestDirState {
    Missing,  // does not exist yet
    Marked,   // a real directory with the marker
    Unmarked, // a real directory without the marker
    Refused,  // a symbolic link, or something other than a directory
};

TestDirState GetTestDirState(const std::filesystem::path& dir);
// Creates the directory (and its parents) when missing and writes the
// marker; 0, or -1 when either fails.
int MarkTestDir(const std::filesystem::path& dir);
// Deletes every file directly in the marked directory but the marker; a
// symbolic link is removed itself, never followed. 0, or -1 at the first
// failure (and for a directory that is not marked).
int DeleteTestFiles(const std::filesystem::path& dir);
