// What a configuration file handed on to someone else must not carry: the
// address of the status e-mails and the user, password and data-source
// values of the database connection strings kept in it.
#pragma once

#include <string>

// Blanks those values in the bytes of a configuration file, keeping every
// length, so that the file stays readable as before. 0, or -1 when the
// bytes are no configuration file (nothing changed).
[[nodiscard]] int StripConfigSecrets(std::string& Bytes);
