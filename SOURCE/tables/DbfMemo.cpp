// Memo texts of a table from its .DBT file. Block n starts at n times the
// block size kept at offset 20 and holds a length (header included) at
// offset 4 of the block, then the text. A memo file of dBASE III keeps no
// block size and no block header: its 512-byte blocks hold the text up to
// a 0x1A byte. The memo file is only read, so it is opened read-only.
#include "SOURCE/tables/Dbf.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int64_t kMaxMemo = 1024 * 1024;
constexpr uint32_t kDb3BlockSize = 512;

uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool OpenMemoFile(const dfile* d, os::RawFile& file)
{
    std::string path = d->file_name;
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    path = path.substr(0, dot) + ".DBT";
    const auto resolved = os::ResolvePathNoCase(os::ToInternalPath(path));
    return file.Open(resolved, os::RawOpen::Read, false) == 0;
}

enum class Memo { None, Text, TooLong };

// Reads the text of block `block` into `text` (at most maxLen bytes, when
// maxLen >= 0). None: the block holds no text (length 0 or less).
Memo ReadBlock(os::RawFile& file, uint32_t block, int64_t maxLen, std::string& text)
{
    uint8_t head[32] = {};
    file.Seek(0);
    file.Read(head, sizeof head);
    const uint32_t blockSize = uint32_t(head[20] | head[21] << 8);
    text.clear();
    if (blockSize == 0) {
        // dBASE III: the text ends at the first 0x1A.
        file.Seek(int64_t(block) * kDb3BlockSize);
        char chunk[kDb3BlockSize];
        for (;;) {
            const int64_t got = file.Read(chunk, sizeof chunk);
            if (got <= 0)
                break;
            const char* end = static_cast<const char*>(std::memchr(chunk, kDbfEofByte, size_t(got)));
            text.append(chunk, end ? size_t(end - chunk) : size_t(got));
            if (int64_t(text.size()) >= kMaxMemo)
                return Memo::TooLong;
            if (end)
                break;
        }
        if (maxLen >= 0 && int64_t(text.size()) > maxLen)
            text.resize(size_t(maxLen));
        return Memo::Text;
    }
    uint8_t bh[8] = {};
    file.Seek(int64_t(block) * blockSize);
    if (file.Read(bh, sizeof bh) != int64_t(sizeof bh))
        return Memo::None;
    const int32_t length = int32_t(Get32(bh + 4));
    if (length <= 0)
        return Memo::None;
    int64_t want = int64_t(length) - 8;
    if (maxLen < 0 && want >= kMaxMemo)
        return Memo::TooLong;
    if (maxLen >= 0)
        want = std::min(want, maxLen);
    text.resize(size_t(std::max<int64_t>(want, 0)));
    const int64_t got = file.Read(text.data(), text.size());
    text.resize(size_t(std::max<int64_t>(got, 0)));
    return Memo::Text;
}

} // namespace

int dbfreadmemo(dfile* d, uint32_t block, char* buffer, int size)
{
    os::RawFile file;
    if (!buffer || size <= 0 || !OpenMemoFile(d, file))
        return 0;
    std::string text;
    const Memo memo = ReadBlock(file, block, size - 1, text);
    if (memo == Memo::None)
        return 1;
    if (memo == Memo::TooLong)
        text.resize(size_t(size - 1));
    std::string out;
    for (char c : text) {
        if (c == '\r')
            continue;
        out.push_back(c == '\n' ? ' ' : c);
    }
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    OemUmlautsToAnsi(buffer);
    return 1;
}

int dbfreadmemo(dfile* d, uint32_t block, std::string& text)
{
    os::RawFile file;
    if (!OpenMemoFile(d, file))
        return 0;
    std::string raw;
    const Memo memo = ReadBlock(file, block, -1, raw);
    if (memo == Memo::TooLong) {
        AssertFailed("MaxLen < 1024 * 1024", __FILE__, __LINE__);
        return 0;
    }
    text = raw;
    OemUmlautsToAnsi(text.data());
    return 1;
}
