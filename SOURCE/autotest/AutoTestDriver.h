// The driver of the automatic tests: the user picks the test slots, the
// test directory AUTO_TEST is made, confirmed and emptied, the test
// configuration is loaded, and the chosen scenarios run in slot order; the
// run ends with its log shown and the number of errors.
#pragma once

#include "SOURCE/dialogs/NameList.h"

#include <array>
#include <cstdint>
#include <filesystem>

// The test slots; slots 0 to 9 have a line in the check list.
inline constexpr int kAutoTestSlotCount = 14;
inline constexpr int kAutoTestListedSlots = 10;
// The menu command that starts the run.
inline constexpr int AUTOTEST_COMMAND = 20499;

struct AutoTestSlot {
    const char* Title;                         // the check-list text; null for unlisted slots
    int (*Run)(const std::filesystem::path&);  // the scenario
};
const std::array<AutoTestSlot, kAutoTestSlotCount>& AutoTestSlots();
// The check-list texts of slots 0 to 9.
NameList AutoTestCheckListTexts();

// The menu entry: the check list over the option variable Autotest, the
// directory AUTO_TEST below the working directory and the warning before
// its files are deleted.
void RunAutoTests();
// The command-line entry: the given directory (made and marked by the run
// when missing; an existing one must carry the marker), the slots listed
// in `slots` ("0,9"; null or empty: the configured flags) and no
// questions. Gives the number of errors, or -1 when the run did not start.
int RunAutoTestsIn(const std::filesystem::path& dir, const char* slots);
// The slot flags that a list like "0,9" names (the others 0); false for a
// list with anything but slot numbers in range.
bool ParseAutoTestSlots(const char* slots, std::array<int32_t, 64>& flags);
