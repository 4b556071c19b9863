// The program settings that the base services read: number formats of
// typed and shown numbers, and the locks on creating and changing elements.
// The option records live above base; the program installs a function
// that reads the live options at start-up. Until then the settings are the
// option table's defaults, given below.
#pragma once

#include <cstdint>

struct BaseSettings {
    int32_t UseLocalNumFormat = 1;     // decimal and thousands separators from the user's locale
    int32_t UseThousandSeparators = 1; // numbers typed by users may carry thousands separators
    int32_t ResolveTagFields = 1;      // gates the locale decimal separator and the clean-up of typed numbers
    int32_t DenyNewElements = 0;       // no new elements
    int32_t EdiReadOnly = 0;           // element data read-only
    int32_t ZevReadOnly = 0;           // graphics of the network read-only
    int32_t PicReadOnly = 0;           // background pictures read-only
};

using SettingsHook = BaseSettings (*)();

// Installs the function that reads the settings; null restores the
// defaults. Gives the function installed before (tests put it back).
SettingsHook SetSettingsHook(SettingsHook hook);
// The settings as they are now.
BaseSettings CurBaseSettings();
