// The program's text routines on single-byte Windows-1252 texts: trimming
// and blanks, bounded copies, replacing, number tests and number texts with
// the locale's separators, byte sizes, names whose suffix counts up,
// wildcard matching, lines of multi-line texts, a hex dump line and tabbed
// text output. Routines that make a text longer take the capacity of the
// caller's buffer (or work on std::string) and never write beyond it.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Trimming, blanks and characters.
char* TrimBlanks(char* text);                    // leading and trailing blanks and tabs
char* CompressBlanks(char* text, int keepOne);   // runs of white space to one blank, or removed
int IsBlankStr(const char* text);                // only blanks, dots, tabs, CR, LF (or empty)
int IsIdentChar(int c);                          // A-Z, a-z, 0-9, "_"
char* ToIdentifier(char* text);                  // umlauts folded, other non-identifier characters removed
char* StripUmlauts(char* text);                  // ä ö ü Ä Ö Ü ß to a o u A O U s
void MakePrintable(char* bytes, size_t n);       // bytes below 32 and from 127 on become "."
char* StripPrefixSuffix(char* text, const char* affix);

// Copying and appending within `size` bytes (terminator included).
char* StrCopyN(char* dst, const char* src, size_t size);
char* StrCatN(char* dst, const char* src, size_t size);
void AppendChar(std::string& text, char c);
char* AppendCharN(char* text, char c, size_t size);

// Replacing.
char* StrReplaceChar(char* text, char from, char to);
// Replaces every occurrence (never searching a replacement again). When the
// result would not fit into `size` bytes the assertion is reported, the text
// stays unchanged and the result is null.
char* StrReplaceAll(char* text, size_t size, const char* pattern, const char* replacement);
char* StrReplaceAllNoCase(char* text, size_t size, const char* pattern, const char* replacement);

// Number tests and number texts.
int IsNumericEx(const char* text, int hex);
int IsNumeric(const char* text);
int IsZeroNumberText(const char* text);
int KeepNumericChars(char* text);
char* StripTrailingZeros(char* text);
int SubstrToInt(const char* text, int first, int last);
// Width and precision of a printf format such as "%8.3f"; gives b.
int ParseNumberPair(char* text, int* a, int* b);
int ParseNumberPairEx(char* text, int unused, int* a, int* b);
// Two numbers separated by white space or by `separator`; 1 when a second
// number was started. Decimal commas are normalised in place before either
// number is read. `first` and `second` may be null.
int ParseTwoNumbers(char* text, const char* separator, double* first, double* second);
int IsNumberPair(const char* text);

// Locale separators of the numbers shown to users.
extern char gDecimalSep;   // "." at start
extern char gThousandsSep; // 0 until InitLocaleSeparators has run
void InitLocaleSeparators();
char* ApplyDecimalSeparator(double value, char* text);
char* RemoveGrouping(char* text);
// The value formatted with a printf format and grouped; the text keeps the
// format's width. A result that would not fit into `size` stays ungrouped
// (or is cut like snprintf).
char* FormatDoubleGrouped(double value, char* text, size_t size, const char* format);
char* FormatFloatGrouped(float value, char* text, size_t size, const char* format);
char* FormatFloatNoDecimals(float value, char* text, size_t size);
char* FormatIntSep(int32_t value, char* text, size_t size, char separator);
char* FormatIntGrouped(int32_t value, char* text, size_t size);
// "%d%s" with the size in Bytes, KB, MB, GB or TB; `text` holds 32 bytes.
char* FormatByteSize64(int64_t bytes, char* text);
char* FormatByteSize(uint32_t bytes, char* text);
// Hex and printable form of up to 16 bytes; `text` holds 72 bytes. Null
// when all bytes are zero.
char* HexDumpLine(const unsigned char* bytes, char* text, int n);

// Names that count up; `name` holds maxLen + 1 bytes (and `plain` too).
int IncrementNumberSuffix(char* name, char* plain, int maxLen, int hashMode);
char* NextLetterSuffix(char* name, int maxLen);

// Glob matching without regard to case: "*" any run, "?" one character;
// every other character, brackets too, stands for itself. 0 for a match,
// -1 for none.
int WildcardMatch(const char* pattern, const char* text);
int StrContainsNoCase(const char* pattern, const char* text);

// Lines of multi-line texts (lines end with a line feed, counted from 0).
// The offset of line n; with extend, line feeds are appended until it
// exists; without, a missing line is an internal error and npos.
size_t GotoTextLineEx(std::string& text, int n, int extend);
const char* GotoTextLine(const char* text, int n);
// Inserts the formatted text (at most 511 characters) at the end of line n,
// at the very start for a negative n; gives 0.
int AppendToLine(std::string& text, int n, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Draws the text with tab stops every tabWidth pixels from x.
void DrawTabbedText(WINDOW win, int x, int y, const char* text, int tabWidth);
