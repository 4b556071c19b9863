// The exchange file of the main program (QZVData.csv): the field splitting
// of its lines. The reader itself is TListPlan::NEReadTXT_Zolvex_CSV.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every blank of the line removed, also inside values.
std::string OhneLeerzeichen(std::string_view zeile);
// The fields of a line: separated by semicolons; a field that begins with a
// double quote runs to its closing quote (a doubled quote is one quote) and
// may hold semicolons; a control character (1 to 31) outside quotes ends a
// field as well; a semicolon at the end adds an empty last field.
std::vector<std::string> CsvZeileZerlegen(std::string_view zeile);
