// The result archive of the dynamic-simulation module: its folder layout
// below the watch-folder base directory (ARCHIV / day / OUT / 01MIN / type
// stem, with the presorted folder "<stem>_SORTED" beside each type folder),
// the names of its step files ("VOSK_OUT_<stem>_<YYYYMMDD>_<hhmm>.dbf"),
// and the scan over a time window that hands every matching step file to
// the importer (ArchiveImport.h).
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

// One wanted object of an archive type: the row where the last step file
// had it (-1 = not found yet, 0 for the general-parameter entry) and the
// time stamp (YYYYMMDDhhmmss as a number) of the newest row appended.
struct ArchiveRecEntry {
    int RecNo = -1;
    double LastStamp = 0;
};
// The wanted objects of one archive type by ID name (byte order); the
// general parameters have one entry with the empty key.
using ArchiveRecMap = std::map<std::string, ArchiveRecEntry>;
// One map per manager index.
inline constexpr int kArchiveMapCount = 128;
using ArchiveRecMaps = std::array<ArchiveRecMap, kArchiveMapCount>;

// A time stamp text of a step file's name holds at least this many bytes.
inline constexpr int kArchiveStampSize = 64;

// The element type of the general parameters, owner of archive type 76.
inline constexpr int kArchiveGenOwner = 12;
// The archive types of the general parameters and of the measurement data.
inline constexpr int kArchiveGenType = 76;
inline constexpr int kArchiveMessType = 75;

// The ARCHIV folder below the watch-folder base directory, made when
// create is set. An empty or unusable base: message 3911 with the option
// name and value, -1. Else 0.
int GetArchiveRootDir(std::filesystem::path& dir, int create);
// GetTopoDir and GetTopoInDir (the folders TOPO and TOPOIN below the root,
// made quietly) are declared in CalcControl.h.

// The owner type of archive type t (0: t is no archive type) and its stem
// ("" when none).
int ArchiveOwnerType(int t);
const char* ArchiveStem(int t);
// 1 when an object ID name may be part of a file name in the archive: not
// empty, no path separator, no "..", no control character.
int IsSafeArchiveName(const std::string& name);

// The step-file path of archive type `type` at time t below the step
// folder: 0, or 1 when the type folder is missing (quiet when the type's
// table is not one of the network's files).
int BuildArchiveFileName(const std::filesystem::path& stepDir, const std::tm& t, int type,
                         std::filesystem::path& path);
// Recognises a step-file name: 1 with the archive type and the time stamp
// text (digits only, kArchiveStampSize bytes) when it begins "VOSK_OUT_"
// and a known stem follows; 0 otherwise (an internal error for a name
// without '.').
int ParseArchiveFileName(const char* name, short* type, char* stamp);
// 1 when from <= t <= to.
int TimeInWindow(const std::tm& from, const std::tm& to, const std::tm& t);
// 1 when the file is a step file inside the window (and, with maps, of a
// type with wanted objects); then *type and *t are set.
int AcceptArchiveFile(const std::filesystem::path& folder, const char* file, short* type, char* stamp,
                      const ArchiveRecMaps* maps, const std::tm& from, const std::tm& to, std::tm* t);
// Reads the archive over the window from..to into the result tables (or,
// with copyOnly, every step file's rows into the measurement data): 0,
// also after a cancel; -1 when the root is missing or a folder cannot be
// listed.
int WalkVOSKArchive(const std::tm& from, const std::tm& to, ArchiveRecMaps* maps, int copyOnly);
