// Texts by number from the language library in use, and the conversion of
// the seven German special characters between the OEM code page and
// Windows-1252.
#pragma once

#include <cstddef>

namespace res {
class Bundle;
}

// The language library in use (null while none is loaded) and its index:
// 0 German, 1 English, 2 Polish, 3 Chinese, 4 Russian, 5 other.
extern const res::Bundle* gResourceLib;
extern int gLanguage;

// Loads text `id` (0 means 190) into the buffer of `size` bytes (0 means
// 255) and gives the buffer. A missing number leaves it empty and is an
// internal error.
char* LoadResString(int id, char* buffer, size_t size);
// 1 when the library holds text `id`, else 0; no report.
int ResStrExists(int id);

// The text of that number in a buffer of the function's own (512 bytes,
// one per calling thread), valid until the next call of the same function
// on the same thread. Different functions of the family give different
// buffers, so several texts can be used in one expression.
const char* GetStr1(int id);
const char* GetStr2(int id);
const char* GetStr3(int id);
const char* GetStr4(int id);
const char* GetStr5(int id);
const char* GetStr6(int id);
const char* GetStr7(int id);
const char* GetStr8(int id);
const char* GetStr9(int id);
const char* GetStr10(int id);
const char* GetStr11(int id);
const char* GetStr12(int id);

// In place, OEM umlauts to Windows-1252 (and back); only while the German
// library is in use. Give the text.
char* OemUmlautsToAnsi(char* text);
char* AnsiUmlautsToOem(char* text);

// Standard button labels, "&" replaced by "~".
struct ButtonTexts {
    char Continue[32] = {}; // text 215
    char Cancel[32] = {};   // text 214
    char Ok[32] = {};       // text 227
    char Yes[32] = {};      // text 220
    char No[32] = {};       // text 221
};
extern ButtonTexts gButtonTexts;
// Loads the labels from the language library in use.
void LoadButtonTexts();
