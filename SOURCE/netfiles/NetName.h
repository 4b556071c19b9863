// Network names: the check of a new name, the ".zlx" a typed name may
// carry, whether a network exists and the question before one is
// overwritten.
#pragma once

#include <filesystem>

// Trims blanks and tabs around the name in place, then gives 1 when it is
// acceptable as a network name, else 0 after a message: 32 characters or
// more (text 1333), a character of "!?:\/*%" (text 2251). A name with a
// German letter (CP1252 äöüÄÖÜß) is only taken when the user confirms
// (text 3639). An empty name is refused.
int CheckNetName(char* name);

// Removes a trailing ".zlx" (any case) from a name of four characters or
// more; gives the name.
char* StripNetExtension(char* name);

// 1 when the name is not empty and the network's main file exists.
int NetExists(const char* netName, const std::filesystem::path& dir);

// 1 when no such network exists; otherwise asks (text 1449 with the
// directory and the name): 1 for yes, 0 for no.
int AskOverwriteNet(const char* netName, const std::filesystem::path& dir);
