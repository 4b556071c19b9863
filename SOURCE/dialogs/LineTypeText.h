// User line types as texts: the dash and gap lengths of a line type as
// decimal numbers separated by commas ("8, 2, 3, 2"), as the line-type
// column of a table and the line-type field of the paint dialog show them.
#pragma once

// The bytes up to the first 0 (at most count) as "n, n, ..." into out,
// which holds at least 4 * count + 1 bytes; out.
char* LineTypeToText(const char* bytes, int count, char* out);
// Reads the numbers of text into bytes: each run of letters and digits
// is one value (through atoi, so a word gives 0); the bytes after the last
// value are cleared. Never more than count values.
void TextToLineType(const char* text, char* bytes, int count);
