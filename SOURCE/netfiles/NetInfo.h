// What a network's files tell without opening the network: its medium and
// title, the file to use for a type (the network's or the replacement
// master), the network name in the general parameters, and a missing table
// of the open network made from its master.
#pragma once

#include <cstdint>
#include <filesystem>

class CDbObj;

// The medium letter of network netName in dir: the open network's when it
// is that one, else the first letter of the column "MEDI" of the general
// parameters (0 when the column is missing). 0, or -1 after a message.
int GetNetMedium(const char* netName, const std::filesystem::path& dir, char* mediumOut);

// The title (column "KTEX") and the display name of the medium ("???" for
// an unknown letter) from the general parameters. Both empty and 0 when
// that table cannot be read; -1 after a message when it cannot be opened.
int ReadNetTitleAndMedium(const std::filesystem::path& dir, const char* netName, char* titleOut, size_t titleSize,
                          char* mediumNameOut, size_t mediumNameSize);

// Type Typ's file of the network when it exists or the type may not be
// replaced; otherwise the master file in the configuration directory. An
// empty path for a bad type.
std::filesystem::path NetOrMasterFileName(uint16_t Typ, const char* netName, const std::filesystem::path& dir);

// After type Typ's file of the open network was copied from its master:
// the archive of the general parameters gets the time column TIME and
// keeps none of the master's records (its master is the parameters' own,
// which holds the defaults and no time). 0, or -1 when the copy could not
// be made so.
int ClearCopiedMasterRecords(uint16_t Typ);
// The same for a copy of type Typ's master at path, in any network.
int ClearCopiedMasterRecordsAt(uint16_t Typ, const std::filesystem::path& path);

// Creates type Typ's file of the open network from the master of its
// medium (the archive of the general parameters is left without records).
// The file operation's result.
int CopyMasterFileToNet(uint16_t Typ);

// Puts netName into field 1 of the table's current record.
void SetParamsNetName(const char* netName, const std::filesystem::path& dir, CDbObj& table);

// The pipe-type catalogue's file, for the network optimisation.
const char* PipeTypeTablePath();
