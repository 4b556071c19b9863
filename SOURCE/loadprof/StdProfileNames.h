// The names of the standard load profiles of the enabled profile families,
// shared with the consumption-profile catalogue as its built-in entries.
#pragma once

#include <string>
#include <vector>

inline constexpr int kMaxStdProfileNames = 64;

// The shared array: at most 64 names, null-terminated; its address stays
// the same for the whole run. Empty without a network and until the
// standard profile tables are loaded.
const char* const* GetStdProfileNames();
// Refills the array (names beyond 64 are left out); an empty list empties
// it.
void SetStdProfileNames(const std::vector<std::string>& Names);
