// The import tests' configurations and data: the names the list looks its
// configurations up by, and the configurations themselves, which the
// test configuration carries.
#pragma once

namespace autotestknf {

// Adds the import tests' configurations to gIMEXConfList, replacing any of
// the same name. False without list or when one could not be made.
bool AddImportConfigs();

} // namespace autotestknf
