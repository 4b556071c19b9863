// The import tests' configurations and data: the names the list looks its
// configurations up by, and the configurations themselves, which the
// test configuration carries.
#pragma once

#include <filesystem>

namespace autotestknf {

// The data source the ODBC row's configuration names: the test run's own
// driver manager files give it (make_imex_data.py writes them, the slot
// scripts point ODBCINI and ODBCSYSINI at them), with no database of its
// own, so that the connection dialog asks for the typed file.
inline constexpr const char* kImportTestDsn = "MainsTest";

// Adds the import tests' configurations to gIMEXConfList, replacing any of
// the same name; the tables with files of their own find them below
// IMEX_DATA of the test directory. False without list or when one could
// not be made.
bool AddImportConfigs(const std::filesystem::path& dir);

} // namespace autotestknf
