// The per-user directories made at start and the take-over of an older
// installation's program data: user-defined columns of its master tables
// added to the user's master tables, its catalogue files, its settings
// file WinKyxo.Ref as ZOLVEX.INI and its network configuration files.
#pragma once

#include <filesystem>

class CObjectDefList;
struct CObjectDef;
struct MediumDef;

// Makes Config, Config/DEFAULT and Temp below the user data directory and,
// when option 6To7 carries a number other than 0 and the user agrees,
// takes over the program data of an older installation. 0 when nothing
// was taken over or all went well; the failing directory's or the
// take-over's non-zero result otherwise.
int MigrateProgramData();
// Takes over the program data of the installation whose master tables
// lie in OldDir; 0, -1 when the object definitions cannot be built, or the
// first failing step's result.
int TakeOverProgramData(const std::filesystem::path& OldDir);
// Adds the user-defined fields of TableDef that the master table of
// FileType for Medium (null: the shared one) lacks, writing the result as
// that master table of the user's master directory. 0 when done or
// nothing was to add; -1 or the failing step's result otherwise.
int AddUserFldsToMaster(const CObjectDefList& OldTableDef, int FileType, const MediumDef* Medium,
                        CObjectDef& TableDef);
// Copies Name from SrcDir to DstDir after the overwrite question; a
// missing source is traced and counts as done (0). -1 when the user
// cancelled or the copy failed.
int UpdCopyFile(const char* Name, const std::filesystem::path* SrcDir, const std::filesystem::path* DstDir);
// The per-file callback form for directory walks.
int UpdCopyFileCb(const char* Name, const std::filesystem::path& SrcDir, const std::filesystem::path& DstDir);
