// The master structures of the element types (each type's master table
// with its first record as template values, held in the type's
// descriptor), and the structure update of a network's tables and of the
// user's master files against them. Results are 0 or -1 unless said
// otherwise.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Loads the master structures of every type that has a template table and
// a master file: with Dir the type's master file of Medium in Dir (the
// medium-neutral file in Dir when the medium's is missing), without Dir
// the master-file search for Medium. A missing master is logged and leaves
// the type without structure. Once the start has finished, a request for
// the medium already loaded without Dir is answered from memory. Neither
// Dir nor Medium: an assertion and -1.
int LoadMasterStructs(const std::filesystem::path* Dir, char Medium);
// Frees every master structure.
void FreeMasterStructs();
// Brings the table at Path to the master structure of Typ, keeping its
// extra columns and wider formats: 1 rebuilt, 0 nothing to do, -1 failed.
int UpdateFileOfType(const char* Path, int Typ);
// Updates every table of the network that has a loaded master structure,
// with the total record count of the differing tables as progress total.
// -1 when a table could not be updated (the others are updated all the
// same); the paths of those tables are added to Failed when it is given.
int UpdateNetTables(const char* NetName, const std::filesystem::path& Dir,
                    std::vector<std::string>* Failed = nullptr);
// Updates the master file in Dir (in the medium's subdirectory for a
// medium) of every type with a loaded master structure; -1 when a file
// could not be updated (the others are updated all the same).
int UpdateUserMasterFiles(const std::filesystem::path& Dir, char Medium);
// Loads the master structures of the medium of a closed network (column
// MEDI of its general parameters); message 3123 for an unknown medium.
int LoadNetMasterStructs(const char* NetName, const std::filesystem::path& Dir);
// Number of the network's tables that differ from their master structure;
// 0 for a network marked COMPACT by the compaction.
int CountNetTablesToUpdate(const char* NetName, const std::filesystem::path& Dir);
// Loads the network's master structures, counts the differing tables and,
// when the user agrees, updates them. The number of differing tables, or
// -1 when the structures could not be loaded or the update failed.
int CheckNetStructures(const char* NetName, const std::filesystem::path& Dir);
// The update of the user's catalogue and master files at start-up, once
// per change of HISTORY.TXT or FIELDDEF.INI in the master directory unless
// Force.
int UpdateMasterStructs(int Force);
int ForceUpdateMasterStructs();
