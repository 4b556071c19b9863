// The lines of the printed definitions of import/export configurations:
// label lines (after an indent, a label by text number right-aligned in a
// width, " : " and the value, in single quotes when asked) and the
// separator lines of "=".
#pragma once

#include <cstdio>
#include <optional>
#include <string>

// One label line; a label without a value ends after the label. 0, or -1
// when the file refused the line.
int ImexWriteDefLine(std::FILE* File, int Indent, int Width, int LabelText,
                     const std::optional<std::string>& Value = std::nullopt, bool Quoted = false);
// Indent blanks and Count "=" on a line of their own; 0 or -1.
int ImexWriteDefRule(std::FILE* File, int Indent, int Count);
