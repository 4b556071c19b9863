// Configuration files: ZOLVEX.INI, the medium files "ZOLVEX_%s.INI",
// ZOLVOLD.INI and the user's *.KNF files share one binary format: the
// header with the format version, the program version and platform tag,
// the option variables of VarSaveMap at their stored widths, then the
// field selections, the printer records and the named lists and blocks,
// closed by the check record. A part selection decides what a read takes.
//
// A write builds the whole file first and replaces the old one only once
// the new one is safely on disk; a read takes nothing until the whole file
// was read without error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// What a read takes from a file, one value per part: 0 take (a list is
// replaced), 1 keep the current state, 2 add (lists: entries of new names
// are appended; printer records: reset after the read).
struct KnfPartFlags {
    int16_t Reports = 0;
    int16_t ImExConfigs = 0;
    int16_t PrintRecords = 0;
    int16_t Charts = 0;
    int16_t Styles = 0;
    int16_t StdFilters = 0;
    int16_t FieldSelections = 0;
    int16_t DisplayOptions = 0;
    int16_t WorkOptions = 0;
};

// Kind 1: styles, field selections and display options only; 2: all but
// the import/export configurations, printer records and work options;
// 3: nothing; any other: everything.
void InitKnfPartFlags(KnfPartFlags& Parts, int Kind);

// Results of ReadWriteConfigFile.
inline constexpr int KNF_OK = 0;
inline constexpr int KNF_ERROR = -1;
inline constexpr int KNF_NEWER = -2;
inline constexpr int KNF_MISSING = -3;

// The header of the current format and its version number ("B.1").
inline constexpr char KNF_HEADER[] = "ZOLVEX(R)Konfigurations-Datei VB.1";
inline constexpr int KNF_HEADER_SIZE = 35;
inline constexpr int KNF_HEADER_COMPARE = 30;

// Reads (Write 0) or writes (1) the configuration file Path. Parts null
// takes everything; FullRead 1 also takes the user-state values. 0, -1
// on an error (nothing taken, the old file unchanged), -2 for a file of a
// newer program version, -3 when the file does not exist.
[[nodiscard]] int ReadWriteConfigFile(const std::filesystem::path& Path, int Write, const KnfPartFlags* Parts,
                                      int FullRead);
// ReadWriteConfigFile with the user-state values taken when Parts is null.
[[nodiscard]] int ReadWriteConfigFileSel(const std::filesystem::path& Path, int Write, const KnfPartFlags* Parts);

// Files in the configuration directory.
std::filesystem::path ZolvexIniPath();
std::filesystem::path ZolvoldIniPath();
// "ZOLVEX_<tag>.INI" for a medium letter, ZOLVEX.INI for 0.
std::filesystem::path IniPathFor(char Medium);
// Copies ZOLVEX.INI over ZOLVOLD.INI; 0, or -1 (the old copy then stays).
int BackupIni();

// Writes the configuration file Spec; a name without a dot gets ".KNF".
// The written path becomes the current configuration. 0 or the error of
// ReadWriteConfigFileSel.
[[nodiscard]] int SaveKonfigEntry(const std::filesystem::path& Spec);
// Spec with ".KNF" appended when its file name has no dot.
std::filesystem::path KonfigFileName(const std::filesystem::path& Spec);

// The bytes of every option variable one after another, and back; the
// settings dialogs restore them on Cancel.
std::vector<unsigned char> SaveVarSnapshot();
void RestoreVarSnapshot(std::vector<unsigned char>& Block);
void FreeVarSnapshot(std::vector<unsigned char>& Block);

// The name of the current configuration (at most 31 characters) and
// whether one was loaded.
extern char gKonfigName[32];
extern int gKonfigLoaded;

// A stored reference to an element type in the lists of a configuration
// file: after reading, an index of a file below 3.4 above 9 moves up by 2;
// below 5.0 a non-zero index is a type code whose type gives its ID tag into
// Name (text 2818 when no type has it); from 5.0 the index follows the ID
// tag in Name. Writing changes nothing.
void ResolveStoredMngrIndex(int Write, int32_t Version, uint16_t& Index, char* Name, size_t NameSize);
