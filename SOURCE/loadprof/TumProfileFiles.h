// The profile files of the gas standard load profiles in the folder
// "TUMProf": the coefficients of the day curve, the hourly shares by
// temperature class, the weekday factors and the catalogue of
// descriptions, each read into sgTUMFakMap and sgTUMNames for one weekday.
#pragma once

#include <filesystem>
#include <optional>

// The folder "TUMProf" below the working directory, found whatever its
// case; empty after one file error message naming the folder when it does
// not exist (rather than one message for each of its files).
std::optional<std::filesystem::path> TumProfileFolder();

// Reads the coefficient, hourly-share and day-factor files for Weekday
// (Monday 0 .. Sunday 6), and with WithCatalogue the descriptions too. A
// file that cannot be opened is reported and skipped.
void ReadTumWeekdayFiles(const std::filesystem::path& Folder, int Weekday, bool WithCatalogue);

// The line readers of those files, for one line each.
void ReadCoefficientLine(const char* Line);
void ReadHourShareLine(const char* Line, int Weekday);
void ReadDayFactorLine(const char* Line, int Weekday);
void ReadCatalogueLine(const char* Line);
