// The error and warning lines of the electrical program's protocol: they
// are copied from Messages.txt into Errors.txt of the exchange directory,
// which the show hook puts before the user.
#pragma once

#include <filesystem>

// Builds Errors.txt from Messages.txt in Dir: 2 when an error line was
// found, 1 when only warning lines were, 0 when neither was or a file could
// not be opened (reported with its path). A line counts by its first word,
// "Error" or "Warning" under the English language library, "Fehler" or
// "Warnung" under the others, compared without regard to case.
int QzvBuildErrorsFile(const std::filesystem::path& Dir);
