// The profile files of the gas standard load profiles in the folder
// "TUMProf": the coefficients of the day curve, the hourly shares by
// temperature class, the weekday factors and the catalogue of
// descriptions, each read into sgTUMFakMap and sgTUMNames for one weekday.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The folder "TUMProf" below the working directory, found whatever its
// case; empty after one file error message naming the folder when it does
// not exist (rather than one message for each of its files).
std::optional<std::filesystem::path> TumProfileFolder();

// Reads the coefficient, hourly-share and day-factor files for Weekday
// (Monday 0 .. Sunday 6), and with WithCatalogue the descriptions too. A
// file that cannot be opened is reported and skipped. 0, or -1 when a file
// holds a damaged line: the user has been told the file, the line and what
// is wrong, and nothing after it is read.
int ReadTumWeekdayFiles(const std::filesystem::path& Folder, int Weekday, bool WithCatalogue);

// The line readers of those files, for one line each; the readers that can
// meet a damaged line give what is wrong with it, or an empty text.
void ReadCoefficientLine(const char* Line);
std::string ReadHourShareLine(const char* Line, int Weekday);
std::string ReadDayFactorLine(const char* Line, int Weekday);
std::string ReadCatalogueLine(const char* Line);
