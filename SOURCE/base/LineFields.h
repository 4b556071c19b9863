// Text-line fields: reading and writing one field of a text line, either
// between separator texts (numbered from 0, with a quote text that hides
// separators) or between fixed character columns from..to. Also the search
// for key lines in files and multi-line texts, and three small text-drawing
// helpers over the GUI kit.
//
// A newline or carriage return ends a line for every field operation; what
// follows is ignored when reading and kept untouched when writing. Output
// texts go into caller buffers of the given size (terminator included) and
// are cut to fit; writing works on a std::string that grows as needed.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdio>
#include <string>

// Bounds of field n (separated mode: a non-empty separator) or of the
// columns n..to (fixed mode: separator null or empty). With a tab width
// (> 0) a tab advances to the next tab stop, so positions are display
// columns. 1 when the field exists (start and end set), else 0.
int FieldBounds(int n, int to, int* start, int* end, const char* separator, int tabWidth,
                const char* line, const char* quote);
// FieldBounds with the double quote.
int FieldBoundsQ(int n, int to, int* start, int* end, const char* separator, int tabWidth,
                 const char* line);

// Field n (separated) or the columns from..to (fixed), blanks and tabs
// trimmed at both ends; empty when the field does not exist. A separated
// field enclosed in the quote text, its inner quotes doubled, gives its
// inner text with the quotes halved (as PutLineFieldEx writes it); any
// other field is returned as it stands. A null quote means no quoting.
char* GetLineFieldEx(const char* line, char* out, size_t outSize, int n, int from, int to,
                     const char* separator, const char* quote);
// GetLineFieldEx with the double quote.
char* GetLineField(const char* line, char* out, size_t outSize, int n, int from, int to,
                   const char* separator);
// GetLineField over the columns cursor..cursor+width; the cursor advances.
char* GetLineFieldSeq(const char* line, char* out, size_t outSize, int n, int* cursor, int width,
                      const char* separator);
// The field as a number; a decimal comma counts as a point. 0 when empty.
double GetLineFieldDouble(const char* line, int n, const char* separator);

// Writes value as field n (separated) or into the columns from..to (fixed).
// Separated: missing separators are appended first; a value holding the
// separator or the quote text, or with blanks or tabs at either end, is
// written quoted, its quotes doubled, so that GetLineFieldEx gives back
// the value itself. With a single blank as separator (where a run of
// blanks is one separator) an empty field is written as two quotes, so
// that it keeps its place. A newline or carriage return cannot be held:
// it ends the line. Fixed: the line is padded with blanks up
// to column `to`, then at most to - from characters of the value replace
// those of the line from column `from`. A null quote means the double quote.
// Gives 0.
int PutLineFieldEx(std::string& line, const char* value, int n, int to, const char* separator,
                   const char* quote);
// PutLineFieldEx with the double quote.
int PutLineFieldQ(std::string& line, const char* value, int n, int to, const char* separator);
// Separated mode: field n; fixed mode: the columns from..to.
int PutLineField(std::string& line, const char* value, int n, int from, int to,
                 const char* separator);
// PutLineField over the columns cursor..cursor+width; the cursor advances.
int PutLineFieldSeq(std::string& line, const char* value, int n, int* cursor, int width,
                    const char* separator);

// The next line of the stream that starts, after blanks and tabs, with the
// key (without regard to case), copied without its newline into `buffer`
// (cut to `size`). 1 when found, 0 at the end of the file; with `wrap` the
// search goes on once from the start of the file.
int FindKeyLine(std::FILE* stream, const char* key, char* buffer, size_t size, int wrap);
int FindKeyLineWrap(std::FILE* stream, const char* key, char* buffer, size_t size);

// 1 when the trimmed line starts with the key (exactly) and, with keyOnly,
// nothing but blanks follows; without keyOnly, when value is null or starts
// with a blank, or the rest behind the key (blanks skipped) starts with it.
int MatchLineKey(const char* line, const char* key, const char* value, int keyOnly);

// The first line of a multi-line text that starts with the key (or, with
// `contains`, holds it anywhere; with a blank key, any non-empty line).
// The output is the trimmed rest behind the key, or with n > 0 its field
// n - 1. Gives the output, or null when no line is taken; *lineStart (when
// given) points at the taken line in the text.
char* FindKeyInText(const char* text, char* out, size_t outSize, const char* key, int n,
                    const char* separator, const char** lineStart, int contains);

// First position of the pattern outside quoted parts, both compared without
// regard to case; null when there is none.
const char* FindOutsideQuotes(const char* text, const char* pattern, const char* quote);
// Number of positions where the pattern starts (overlapping ones count);
// the length of the text for an empty pattern.
int CountOccurrences(const char* text, const char* pattern);
// The text eight times in a row (an empty text: 254 blanks), cut to size.
char* RepeatText8(char* buffer, size_t size, const char* text);

// Text drawing helpers on a window of the GUI kit.
void DrawTextCentered(WINDOW win, int x, int y, const char* text);
void DrawTextRightAligned(WINDOW win, int x, int y, const char* text);
// The width of the text; height = ascent + descent of the window's font.
// Gives the height.
int GetTextExtent(WINDOW win, const char* text, int* width, int* height);
