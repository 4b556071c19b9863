// The pieces the configuration file's reader and writer share: the
// option variables in their stored form and the staging of a read.
#pragma once

#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "platform/kit/FileSpec.h"
#include "platform/os/LogFont.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class CBinFile;

namespace knf {

// Entries the reader never takes or treats apart.
inline constexpr int VAR_DUMMY = 310;
inline constexpr int VAR_CURRENT_USER = 302;
inline constexpr int VAR_LINETYPE_FIRST = 339;
inline constexpr int VAR_LINETYPE_LAST = 346;
inline constexpr int VAR_DOCWINSAVED = 301;
inline constexpr int VAR_OLDRECT = 445;
inline constexpr int VAR_COLORMAP = 260;
inline constexpr int VAR_OBSOLETE_TOL1 = 315;
inline constexpr int VAR_PRN_RECORDSIZE = 226;
inline constexpr int VAR_PRN_RECORDSAVED = 173;

// What a read took from the variable section, applied only when the whole
// file was read.
struct VarStage {
    struct Plain {
        int Index;
        std::vector<uint8_t> Bytes; // stored form, StoredVarSize bytes
    };
    std::vector<Plain> Plains;
    std::vector<std::pair<int, LOGFONTA>> Fonts;
    std::vector<std::pair<int, FileSpec>> Specs;
    int Handled = 0;
    void Apply() const;
};

// The variable's bytes in its stored form for a file of Version (its
// stored width). A 4-byte "%d" integer outside the 16-bit range is
// clamped and Clamped set.
std::vector<uint8_t> StoreVar(const VarSaveEntry& Entry, int32_t Version, bool& Clamped);
// Sets the variable from its stored form (a shorter stored text or block
// keeps the rest of the variable; 2 stored bytes of a 4-byte integer are
// sign-extended).
void LoadVar(const VarSaveEntry& Entry, std::span<const uint8_t> Bytes);

// The variable's bytes as held in memory (numbers little-endian, fonts and
// file references whole), and back; for snapshots, never for files.
std::vector<uint8_t> VarBytes(const VarSaveEntry& Entry);
// The same bytes appended to Out.
void AppendVarBytes(const VarSaveEntry& Entry, std::vector<uint8_t>& Out);
void SetVarBytes(const VarSaveEntry& Entry, std::span<const uint8_t> Bytes);

// The 50-byte packed font and back (the face name always ends in a zero).
std::vector<uint8_t> PackFont(const LOGFONTA& Font);
LOGFONTA UnpackFont(std::span<const uint8_t> Bytes);

// Reads (Write 0) or writes the variables 0 .. Count - 1 of a file of
// Version. Reading fills Stage with the variables to take. 0 or -1.
struct VarPass {
    int Write = 0;
    int32_t Version = 0;
    int Count = 0;
    int FullRead = 1;
    const KnfPartFlags* Parts = nullptr;
};
[[nodiscard]] int ReadWriteVars(const VarPass& Pass, CBinFile& File, VarStage& Stage);

// Number and summed stored width of the first Count entries for Version.
int32_t StoredSizeOf(int Count, int32_t Version);

} // namespace knf
