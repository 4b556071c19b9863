// The import tests' configurations and data: the names the list looks its
// configurations up by, and the configurations themselves, which the
// test configuration carries.
#pragma once

#include <filesystem>

namespace autotestknf {

// Adds the import tests' configurations to gIMEXConfList, replacing any of
// the same name; the tables with files of their own find them below
// IMEX_DATA of the test directory. False without list or when one could
// not be made.
bool AddImportConfigs(const std::filesystem::path& dir);

} // namespace autotestknf
