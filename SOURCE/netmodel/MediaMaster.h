// Master tables per medium: each medium keeps its master (catalogue)
// tables in a subdirectory, named by its key word, of the master directory
// and of the user's master directory; "DEFAULT" holds the tables shared by
// all media. These operations find a medium's subdirectory and the master
// table of a file name or an element type in them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The subdirectory of Base for Letter ("DEFAULT" for 0 and '*', else the
// entry's Key), created when missing, in Out; &Out, or null for a null
// Base (assertion), a letter not in the list or a directory that cannot be
// made.
std::filesystem::path* GetMediumDir(const std::filesystem::path* Base, std::filesystem::path& Out, char Letter);

// The path of master table FileName of medium Letter, in Out: the user
// master directory's subdirectory Key, the master directory's, and with
// UseDefault the two "DEFAULT" subdirectories, in this order. FileName is
// turned to upper case in place. Out.c_str(), or null (Out empty) when no
// such file exists or the letter is not in the list.
const char* FindMediumMasterFile(char Letter, char* FileName, std::string& Out, int UseDefault);

// The master table of element type Typ for medium Letter in Out; empty
// when none was found (message 2637 when the type exists in the medium).
// The "DEFAULT" subdirectories are not searched for the network-parameter
// table (type 12).
std::string& SearchMasterFile(char Letter, uint16_t Typ, std::string& Out);

// 1 when FileName (upper-cased) or the master table of Typ exists in the
// medium's subdirectory of Base; its path in Out. 0 otherwise.
int MediumFileExists(const std::filesystem::path* Base, char Letter, const char* FileName, std::string& Out);
int MediumMasterExists(const std::filesystem::path* Base, char Letter, uint16_t Typ, std::string& Out);

// The Key of the base entry of the medium's family: G for gas, W for
// water, F for thermal, C for cooling, E for electric media, else the
// letter's own entry; empty when there is none.
const char* BaseMediumMasterKey(char Letter);
