// The flag that the configuration was changed since it was last read or
// written; the status bar then shows the configuration's name in
// parentheses.
#pragma once

extern int gKnfModified;
