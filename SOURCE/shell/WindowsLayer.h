// The Windows layer of the shell: the machine and process reports and the
// last-error message of the base services, and the status window opened
// for the current command.
#pragma once

#include "SOURCE/base/SystemReports.h"
#include "SOURCE/base/UserMessages.h"

#include <cstddef>
#include <cstdint>

namespace res {
class Bundle;
}

// Closes the status window when it was opened for the current command.
void CloseStatusWinIfTemp();

// The left-button-down flag of the native message hook: the graphic window
// takes the scroll events of its own bars only while it is set.
int IsLButtonDown();

// The product version of a module as "%d.%d.%02d" (major, minor, build)
// into `buffer` (of `size` bytes): of the language bundle `module`, or of
// the program itself when it is null ("8.4.41"). Gives 0, or -1 when the
// module carries no version "a.b.c".
int GetModuleVersionText(const res::Bundle* module, char* buffer, size_t size);
// Whether the system is at least Windows 7 or XP: this system is newer
// than both, so 1 (asked once, then remembered).
int IsWin7OrLater();
int IsWinXPOrLater();
// Whether Windows reports a major version above 5 with a minor version
// other than 0 (the newer file dialogs, whose name fields carry the
// extension). There is no Windows version to ask here, and the kit's name
// fields carry none: 0, as for a failed query.
int IsNewerWindows();
// The resident memory of this process in bytes; 0 (after the message of
// the failure) when it cannot be read.
int64_t GetWorkingSetSize();
// The same as a byte-size text in `buffer` (32 bytes); empty when it cannot
// be read. Gives `buffer`.
char* FormatWorkingSetSize(char* buffer);
// Number of 1 bits of `mask`.
int CountSetBits(uint32_t mask);
// The first IPv4 address of the host's name as "%03d.%03d.%03d.%03d" (a
// text that lives until the next call); empty when the name cannot be read
// or resolved.
const char* GetLocalIpAddressText();
