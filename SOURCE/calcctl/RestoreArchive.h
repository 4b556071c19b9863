// Restoring an archived network state from the dynamic simulation's
// archive: the archived network copied into a new folder beside the
// current one and opened, its tables loaded with the step files of the
// start time, and for a time-dependent run over a window the measurement
// data of the window read in. The current network is never overwritten.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

// The name proposed for the restored network: the start text with '.',
// ':' and ' ' each replaced by '_' ("01.08.2003 12:00" gives
// "01_08_2003_12_00").
std::string RestoreNetName(const char* startText);
// The length of the window from..to in the form hh.mm (whole hours plus the
// minutes as hundredths): 06:15 to 08:30 gives 2.15.
double QelaLenOfWindow(const std::tm& from, const std::tm& to);
// The folder and the network name (without extension) that an ARCHPATH text
// names. A path through an ARCHIV folder is taken relative to the current
// archive root (the archive may have moved); the result must lie below
// root. 0, or -1 when it leaves the root or cannot be split.
int ResolveArchPath(const char* archPath, const std::filesystem::path& root, std::filesystem::path& folder,
                    std::string& name);
// Restores the state at from; with to, also reads the measurement data of
// the window and prepares a time-dependent run over it.
void RestoreArchive(const std::tm& from, const std::tm* to);
