// Text lookup in the loaded language bundle, the standard button labels
// and the umlaut tables.
#include "SOURCE/base/ResStrings.h"

#include "SOURCE/base/Assert.h"
#include "res/Bundle.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

const res::Bundle* gResourceLib = nullptr;
int gLanguage = 0;
ButtonTexts gButtonTexts;

namespace {

constexpr int kDefaultTextId = 190;
constexpr size_t kStrBufSize = 512;

// OEM and Windows-1252 codes of Ä Ü Ö ä ü ö ß.
constexpr unsigned char kOemUmlauts[] = {0x8E, 0x9A, 0x99, 0x84, 0x81, 0x94, 0xE1, 0};
constexpr unsigned char kAnsiUmlauts[] = {0xC4, 0xDC, 0xD6, 0xE4, 0xFC, 0xF6, 0xDF, 0};

const std::string* FindText(int id)
{
    if (id == 0)
        id = kDefaultTextId;
    return gResourceLib ? gResourceLib->Text(id) : nullptr;
}

char* Replace(char* text, const unsigned char* from, const unsigned char* to)
{
    if (gLanguage != 0 || !text)
        return text;
    for (unsigned char* c = reinterpret_cast<unsigned char*>(text); *c; ++c) {
        const void* hit = std::memchr(from, *c, 7);
        if (hit)
            *c = to[static_cast<const unsigned char*>(hit) - from];
    }
    return text;
}

// One buffer per function of the family and per thread.
template <int N>
const char* GetStrN(int id)
{
    thread_local std::array<char, kStrBufSize> buffer;
    return LoadResString(id, buffer.data(), buffer.size());
}

} // namespace

char* LoadResString(int id, char* buffer, size_t size)
{
    if (size == 0)
        size = 255;
    buffer[0] = '\0';
    const std::string* text = FindText(id);
    if (!text) {
        InternalError("Stringresource not found; Id = ", id, __FILE__, 99);
        return buffer;
    }
    // At most size - 1 characters and the terminator.
    size_t limit = size - 1;
    size_t n = std::min(text->size(), limit);
    std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return buffer;
}

int ResStrExists(int id)
{
    return FindText(id) ? 1 : 0;
}

const char* GetStr1(int id) { return GetStrN<1>(id); }
const char* GetStr2(int id) { return GetStrN<2>(id); }
const char* GetStr3(int id) { return GetStrN<3>(id); }
const char* GetStr4(int id) { return GetStrN<4>(id); }
const char* GetStr5(int id) { return GetStrN<5>(id); }
const char* GetStr6(int id) { return GetStrN<6>(id); }
const char* GetStr7(int id) { return GetStrN<7>(id); }
const char* GetStr8(int id) { return GetStrN<8>(id); }
const char* GetStr9(int id) { return GetStrN<9>(id); }
const char* GetStr10(int id) { return GetStrN<10>(id); }
const char* GetStr11(int id) { return GetStrN<11>(id); }
const char* GetStr12(int id) { return GetStrN<12>(id); }

char* OemUmlautsToAnsi(char* text)
{
    return Replace(text, kOemUmlauts, kAnsiUmlauts);
}

char* AnsiUmlautsToOem(char* text)
{
    return Replace(text, kAnsiUmlauts, kOemUmlauts);
}

namespace {

void LoadLabel(int textNo, char (&label)[32])
{
    LoadResString(textNo, label, sizeof label);
    for (char* c = label; *c; ++c) {
        if (*c == '&')
            *c = '~';
    }
}

} // namespace

void LoadButtonTexts()
{
    LoadLabel(215, gButtonTexts.Continue);
    LoadLabel(214, gButtonTexts.Cancel);
    LoadLabel(227, gButtonTexts.Ok);
    LoadLabel(220, gButtonTexts.Yes);
    LoadLabel(221, gButtonTexts.No);
}
