// Renames that fail on request: rename() is replaced for the test program,
// so that the final rename of a save or rebuild fails for the super-user
// too, without depending on the file system.
#pragma once

#include <string>

namespace zlxtest {

// From now on rename() fails with EIO for every target whose path ends
// with suffix (an empty suffix: every rename).
void FailRenamesTo(const std::string& suffix);
// rename() works again.
void StopFailingRenames();

} // namespace zlxtest
