// Blanking the secrets of a configuration file's bytes in place.
#include "SOURCE/shell/KonfigSecrets.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/KonfigIO.h"
#include "SOURCE/shell/OptionVarTable.h"

#include <array>
#include <cstdio>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Option variables whose values are private to the user.
constexpr std::array<const char*, 1> kSecretVars = {"gOptnTool.EmailAdress"};

// Keys of a connection string whose values name or open a data source.
constexpr std::array<std::string_view, 4> kSecretKeys = {"PWD=", "PASSWORD=", "UID=", "DSN="};

bool GetLE(const std::string& b, size_t pos, size_t n, uint32_t& out)
{
    if (pos + n > b.size())
        return false;
    out = 0;
    for (size_t i = 0; i < n; ++i)
        out |= uint32_t(uint8_t(b[pos + i])) << (8 * i);
    return true;
}

// Steps over one string record ('+', 4-byte length, text).
bool SkipStrRecord(const std::string& b, size_t& pos)
{
    uint32_t len = 0;
    if (pos >= b.size() || b[pos] != '+' || !GetLE(b, pos + 1, 4, len) || pos + 5 + len > b.size())
        return false;
    pos += 5 + len;
    return true;
}

struct VarSection {
    int32_t Version = 0;
    size_t Start = 0;
    int Count = 0;
};

bool ParseHeader(const std::string& b, VarSection& s)
{
    if (b.size() < size_t(KNF_HEADER_SIZE) || std::memcmp(b.data(), KNF_HEADER, KNF_HEADER_COMPARE) != 0)
        return false;
    char head[KNF_HEADER_SIZE];
    std::memcpy(head, b.data(), KNF_HEADER_SIZE);
    head[KNF_HEADER_SIZE - 1] = '\0';
    if (!IsVersionText(head + KNF_HEADER_SIZE - 4))
        return false;
    s.Version = VersionStrToInt(head + KNF_HEADER_SIZE - 4);
    size_t pos = KNF_HEADER_SIZE;
    if (VersionAtLeast(s.Version, "5.6") && !SkipStrRecord(b, pos))
        return false;
    if (VersionAtLeast(s.Version, "3.3") && !SkipStrRecord(b, pos))
        return false;
    uint32_t count = 0;
    if (!GetLE(b, pos + 6, 2, count))
        return false;
    s.Count = int(int16_t(uint16_t(count)));
    s.Start = pos + 8;
    return true;
}

// The offset of variable Index in the bytes: the variables before it at
// their stored widths (fonts packed, file references as records of their
// own length). 0 when it cannot be found.
size_t VarOffset(const std::string& b, const VarSection& s, int index)
{
    CBinFile file(fmemopen(const_cast<char*>(b.data()), b.size(), "rb"));
    if (!file.IsOpen() || file.Seek(int64_t(s.Start), SEEK_SET) != 0)
        return 0;
    const int32_t fontWidth = int32_t(knf::PackFont(LOGFONTA{}).size());
    for (int i = 0; i < index; ++i) {
        const VarSaveEntry& entry = VarSaveMap[i];
        if (entry.Flags & VARF_FILESPEC) {
            FileSpec fileRef;
            if (ReadWriteFileSpecBin(0, file, entry.Name, fileRef, VersionAtLeast(s.Version, "3.3")) != 0)
                return 0;
        } else if (file.Seek((entry.Flags & VARF_FONT) ? fontWidth : StoredVarSize(entry, s.Version), SEEK_CUR) != 0) {
            return 0;
        }
    }
    const int64_t at = file.Tell();
    return at > 0 ? size_t(at) : 0;
}

void BlankVars(std::string& b, const VarSection& s)
{
    for (const char* name : kSecretVars) {
        const int i = FindVarSaveEntry(name);
        if (i < 0 || i >= s.Count)
            continue;
        const size_t at = VarOffset(b, s, i);
        const size_t width = size_t(StoredVarSize(VarSaveMap[i], s.Version));
        if (at != 0 && at + width <= b.size())
            std::memset(b.data() + at, 0, width);
    }
}

bool KeyAt(const std::string& b, size_t pos, std::string_view key)
{
    if (pos + key.size() > b.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(b[pos + i])) != key[i])
            return false;
    return true;
}

// Every value of a secret key, up to the next ";" or the end of its text,
// becomes asterisks.
void MaskConnectValues(std::string& b, size_t from)
{
    for (size_t pos = from; pos < b.size(); ++pos) {
        for (std::string_view key : kSecretKeys) {
            if (!KeyAt(b, pos, key))
                continue;
            size_t v = pos + key.size();
            for (; v < b.size() && b[v] != ';' && static_cast<unsigned char>(b[v]) >= 0x20; ++v)
                b[v] = '*';
            pos = v;
            break;
        }
    }
}

} // namespace

int StripConfigSecrets(std::string& bytes)
{
    VarSection s;
    if (!ParseHeader(bytes, s))
        return -1;
    BlankVars(bytes, s);
    MaskConnectValues(bytes, s.Start);
    return 0;
}
