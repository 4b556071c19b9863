// Binary record primitives over CBinFile. Numbers are little-endian on
// disk; on a big-endian host the number transfers swap their bytes.
#include "SOURCE/base/BinaryIO.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/os/Files.h"
#include "platform/os/StreamEnd.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

void SwapItems(void* data, size_t itemSize, size_t count)
{
    if constexpr (std::endian::native == std::endian::big) {
        auto* p = static_cast<unsigned char*>(data);
        for (size_t i = 0; i < count; ++i, p += itemSize)
            std::reverse(p, p + itemSize);
    } else {
        (void)data;
        (void)itemSize;
        (void)count;
    }
}

// The status-bar text of a long-form directory.
void ShowDirStatus(const char* dir)
{
    BaseStatusBarText(3, GetStr1(3399), dir);
}

// Rejects a record length read from a file that cannot be right.
bool LengthFits(CBinFile& file, int32_t length)
{
    const int64_t remaining = file.Remaining();
    return length >= 0 && (remaining < 0 || length <= remaining);
}

void BadRecord(CBinFile& file, const char* context)
{
    BaseMessage(GetStr1(2626), context);
    file.Fail();
}

int FixedStr(int write, CBinFile& file, const char* context, char* buffer, int32_t size)
{
    return ReadWriteStr(write, file, context, buffer, size, 0, 0, 0);
}

void PutInt16(unsigned char* p, int32_t v)
{
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

int32_t GetInt16(const unsigned char* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

bool EqualsNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

} // namespace

bool CBinFile::Open(const std::filesystem::path& path, const char* mode)
{
    // A writer closes and checks its file itself before it opens another.
    (void)Close();
    mFailed = false;
    mStream = std::fopen(path.c_str(), mode);
    return mStream != nullptr;
}

int CBinFile::Close()
{
    if (!mStream)
        return 0;
    std::FILE* s = mStream;
    mStream = nullptr;
    return std::fclose(s);
}

void CBinFile::Fail()
{
    mFailed = true;
    (void)Close(); // the transfer has already failed
}

int64_t CBinFile::Tell() const
{
    return mStream ? static_cast<int64_t>(std::ftell(mStream)) : -1;
}

int CBinFile::Seek(int64_t offset, int whence)
{
    return mStream ? std::fseek(mStream, static_cast<long>(offset), whence) : -1;
}

int64_t CBinFile::Remaining() const
{
    if (!mStream)
        return -1;
    const long here = std::ftell(mStream);
    if (here < 0)
        return -1;
    // Readers ask before every counted block: the file system knows the
    // size without the seek that would throw away the read buffer.
    if (const std::optional<int64_t> end = os::StreamEnd(mStream); end && *end >= here)
        return *end - here;
    if (std::fseek(mStream, 0, SEEK_END) != 0)
        return -1;
    const long end = std::ftell(mStream);
    std::fseek(mStream, here, SEEK_SET);
    return end < here ? -1 : static_cast<int64_t>(end - here);
}

int32_t VersionStrToInt(const char* version)
{
    const size_t len = std::strlen(version);
    if (len < 3) {
        AssertFailed("VersionString to Short", __FILE__, __LINE__);
        return 0;
    }
    return (version[len - 3] - '0') * 100 + (version[len - 1] - '0');
}

bool IsVersionText(const char* version)
{
    return std::strlen(version) >= 3;
}

int VersionAtLeast(int32_t stored, const char* version)
{
    return stored >= VersionStrToInt(version) ? 1 : 0;
}

size_t ReadWriteData(int write, void* data, size_t itemSize, size_t count, CBinFile& file, const char* context)
{
    if (!file.IsOpen())
        return 0;
    errno = 0;
    const size_t done = write ? std::fwrite(data, itemSize, count, file.Stream())
                              : std::fread(data, itemSize, count, file.Stream());
    if (!file.AtEnd() && !file.InError())
        return done;
    const int error = file.InError() ? (errno ? errno : -1) : 0;
    const bool atEnd = file.AtEnd();
    file.Fail();
    BaseMessage(GetStr1(223), context, atEnd ? GetStr2(1336) : "", error);
    return 0;
}

size_t ReadWriteDataSwap(int write, void* data, size_t itemSize, size_t count, CBinFile& file,
                         const char* context, int swap)
{
    const bool number = itemSize == 2 || itemSize == 4 || itemSize == 8;
    if (swap && !number)
        InternalError("InvalidSwapMode", static_cast<int32_t>(itemSize), __FILE__, __LINE__);
    if (swap && number && write)
        SwapItems(data, itemSize, count);
    const size_t done = ReadWriteData(write, data, itemSize, count, file, context);
    if (swap && number)
        SwapItems(data, itemSize, count); // back to host order (written) or into it (read)
    if (swap && !number)
        InternalError("InvalidSwapMode", static_cast<int32_t>(itemSize), __FILE__, __LINE__);
    return done;
}

int ReadWriteStrEx(int write, CBinFile& file, const char* context, void* buffer, int32_t bufSize, int terminate,
                   int swap, int skip, int peek)
{
    auto* buf = static_cast<char*>(buffer);
    if (!write && !skip && bufSize > 0)
        std::memset(buf, 0, static_cast<size_t>(bufSize));
    char marker = '+';
    if (ReadWriteData(write, &marker, 1, 1, file, context) != 1)
        return -1;
    if (marker != '+') {
        if (peek) {
            file.Seek(-1, SEEK_CUR);
            return -1;
        }
        BadRecord(file, context);
        return -1;
    }
    int32_t length = bufSize;
    if (write && terminate == -1) {
        const int32_t text = static_cast<int32_t>(strnlen(buf, static_cast<size_t>(bufSize))) + 1;
        length = std::min(text, bufSize);
    }
    if (ReadWriteNum(write, length, file, context) != 0)
        return -1;
    // A number record shorter than its number cannot be read as one.
    if (!write && (!LengthFits(file, length) || (swap && !skip && length < bufSize))) {
        BadRecord(file, context);
        return -1;
    }
    if (length == 0)
        return 0;
    if (skip)
        return file.Seek(length, SEEK_CUR) == 0 ? 0 : -1;
    const int32_t n = std::min(length, bufSize);
    const size_t done = swap ? ReadWriteDataSwap(write, buf, static_cast<size_t>(n), 1, file, context, 1)
                             : ReadWriteData(write, buf, 1, static_cast<size_t>(n), file, context);
    if (done == 0)
        return -1;
    if (length > bufSize) {
        if (file.Seek(length - bufSize, SEEK_CUR) != 0)
            return -1;
        if (terminate != 0 && bufSize > 0)
            buf[bufSize - 1] = '\0';
    }
    return 0;
}

int ReadWriteStr(int write, CBinFile& file, const char* context, void* buffer, int32_t bufSize, int terminate,
                 int swap, int skip)
{
    return ReadWriteStrEx(write, file, context, buffer, bufSize, terminate, swap, skip, 0);
}

int UnreadStrRecord(CBinFile& file, const char* /*text*/, int32_t n)
{
    file.Seek(-(static_cast<int64_t>(n) + 5), SEEK_CUR);
    return 0;
}

int ReadWriteDdrTag(int write, CBinFile& file, const char* context)
{
    char tag[4] = {'D', 'D', 'R', '\0'};
    if (FixedStr(write, file, context, tag, 4) != 0)
        return -1;
    return std::memcmp(tag, "DDR", 4) == 0 ? 0 : 1;
}

int WriteCurFPosAtFPos(CBinFile& file, int64_t offset)
{
    const int64_t here = file.Tell();
    if (here < 0 || file.Seek(offset, SEEK_SET) != 0)
        return -1;
    int32_t value = static_cast<int32_t>(here);
    if (ReadWriteNum(1, value, file, "WriteCurFPosAtFPos") != 0)
        return -1;
    return file.Seek(here, SEEK_SET) == 0 ? 0 : -1;
}

int ReadWriteFileSpecBin(int write, CBinFile& file, const char* context, FileSpec& spec, int longForm)
{
    if (!write)
        spec = FileSpec{};
    if (!longForm) {
        std::array<char, 138> rec{};
        StrCopyN(rec.data(), spec.dirPath, 64);
        std::memcpy(rec.data() + 68, spec.type, strnlen(spec.type, 6));
        StrCopyN(rec.data() + 74, spec.name, 64);
        if (ReadWriteData(write, rec.data(), 1, rec.size(), file, context) != rec.size())
            return -1;
        if (!write) {
            const std::string dir(rec.data(), strnlen(rec.data(), 68));
            StrCopyN(spec.dirPath, os::ToInternalPath(dir).c_str(), sizeof spec.dirPath);
            std::memcpy(spec.type, rec.data() + 68, strnlen(rec.data() + 68, 6));
            std::memcpy(spec.name, rec.data() + 74, strnlen(rec.data() + 74, 64));
        }
        return 0;
    }
    char tag[4] = "WIN";
    char dirText[512] = {};
    if (write) {
        ShowDirStatus(spec.dirPath);
        StrCopyN(dirText, spec.dirPath, sizeof dirText);
    }
    if (FixedStr(write, file, context, tag, 4) != 0 || FixedStr(write, file, context, spec.name, 257) != 0 ||
        FixedStr(write, file, context, spec.type, 256) != 0 ||
        FixedStr(write, file, context, spec.creator, 6) != 0 || FixedStr(write, file, context, dirText, 512) != 0)
        return -1;
    if (write) {
        BaseStatusBarDefault();
        return 0;
    }
    spec.name[256] = spec.type[255] = spec.creator[5] = dirText[511] = '\0';
    if (!EqualsNoCase(tag, "WIN")) {
        StrCopyN(spec.dirPath, "C:", sizeof spec.dirPath);
        return 0;
    }
    if (EqualsNoCase(dirText, "a:\\") || EqualsNoCase(dirText, "b:\\")) {
        BaseStatusBarDefault();
        return 0;
    }
    ShowDirStatus(dirText);
    const std::string internal = os::ToInternalPath(dirText);
    if (!IsDriveReady(internal.c_str()))
        TraceMsg(1, "xvt_fsys_convert_str_to_dir failed on resolving \"%s\" from File %s\n", dirText, context);
    StrCopyN(spec.dirPath, internal.c_str(), sizeof spec.dirPath);
    BaseStatusBarDefault();
    return 0;
}

int ReadWriteFontRec(int write, CBinFile& file, const char* context, LogFontRec& font)
{
    std::array<unsigned char, 50> rec{};
    const int32_t* numbers[] = {&font.height, &font.width, &font.escapement, &font.orientation, &font.weight};
    for (int i = 0; i < 5; ++i)
        PutInt16(rec.data() + 2 * i, *numbers[i]);
    const uint8_t bytes[] = {font.italic,       font.underline,     font.strikeOut, font.charSet,
                             font.outPrecision, font.clipPrecision, font.quality,   font.pitchAndFamily};
    std::memcpy(rec.data() + 10, bytes, 8);
    std::memcpy(rec.data() + 18, font.faceName, 32);
    if (ReadWriteData(write, rec.data(), 1, rec.size(), file, context) != rec.size())
        return -1;
    if (!write) {
        font.height = GetInt16(rec.data());
        font.width = GetInt16(rec.data() + 2);
        font.escapement = GetInt16(rec.data() + 4);
        font.orientation = GetInt16(rec.data() + 6);
        font.weight = GetInt16(rec.data() + 8);
        uint8_t* fields[] = {&font.italic,       &font.underline,     &font.strikeOut, &font.charSet,
                             &font.outPrecision, &font.clipPrecision, &font.quality,   &font.pitchAndFamily};
        for (int i = 0; i < 8; ++i)
            *fields[i] = rec[10 + i];
        std::memcpy(font.faceName, rec.data() + 18, 32);
        font.faceName[31] = '\0';
    }
    return 0;
}

int ReadWriteFont(int write, std::string& serialized, CBinFile& file, const char* context, int skip)
{
    int32_t length = write ? static_cast<int32_t>(serialized.size()) : 0;
    if (ReadWriteNum(write, length, file, context) != 0)
        return -1;
    if (!write && !LengthFits(file, length)) {
        BadRecord(file, context);
        return -1;
    }
    if (skip)
        return file.Seek(length, SEEK_CUR) == 0 ? 0 : -1;
    if (!write)
        serialized.assign(static_cast<size_t>(length), '\0');
    if (length != 0 && ReadWriteData(write, serialized.data(), 1, static_cast<size_t>(length), file, context) == 0)
        return -1;
    return 0;
}

int ReadWriteStrList(int write, CBinFile& file, int32_t fileVersion, const char* context, int skip,
                     std::vector<std::string>& list)
{
    int32_t count = write ? static_cast<int32_t>(list.size()) : 0;
    if (ReadWriteStr(write, file, context, &count, 4, 0, 1, 0) != 0)
        return -1;
    // Every string record takes at least 5 bytes.
    if (!write && (count < 0 || !LengthFits(file, count) || (file.Remaining() >= 0 && count > file.Remaining() / 5))) {
        BadRecord(file, context);
        return -1;
    }
    const int terminate = VersionAtLeast(fileVersion, "B.1") ? -1 : 0;
    if (!write && !skip)
        list.clear();
    for (int32_t i = 0; i < count; ++i) {
        char buf[512] = {};
        if (write)
            StrCopyN(buf, list[static_cast<size_t>(i)].c_str(), sizeof buf);
        if (ReadWriteStr(write, file, context, buf, 512, terminate, 0, 0) != 0)
            return -1;
        if (!write && !skip)
            list.emplace_back(buf, strnlen(buf, sizeof buf));
    }
    return ReadWriteDdrTag(write, file, context);
}

int CheckFileReadError(CBinFile& file, const char* path)
{
    if (file.IsOpen() && !file.AtEnd() && !file.InError())
        return 0;
    file.Fail();
    BaseMessage(GetStr1(1337), path);
    return -1;
}

int IsDriveReady(const char* path)
{
    return os::HasDriveLetter(path) ? 0 : 1;
}

void FileSpecToText(const FileSpec& spec, char* text, size_t size)
{
    BuildPathStr(spec.name, spec.dirPath, text, size);
}

void FileSpecFromText(const char* text, FileSpec& spec)
{
    spec = FileSpec{};
    char dir[512];
    SplitPath(text, dir, sizeof dir, spec.name, sizeof spec.name);
    const std::string internal = os::ToInternalPath(dir);
    if (!gApplState.ReadingNetz) {
        if (!IsDriveReady(internal.c_str()))
            TraceMsg(1, "xvt_fsys_convert_str_to_dir failed on Reading %s\n", spec.name);
    } else if (!internal.empty()) {
        // While a network is read, an unreachable directory is asked once
        // and then answered from the invalid-directory list. An empty text
        // (no file stored) names no directory to ask about.
        std::filesystem::path resolved;
        if (IsInvalidDir(internal.c_str(), resolved)) {
            TraceMsg(0, "ReadWriteFileSpec: %s is in InvalidDirslist\n", internal.c_str());
        } else {
            StrCopyN(spec.dirPath, resolved.string().c_str(), sizeof spec.dirPath);
            return;
        }
    }
    StrCopyN(spec.dirPath, internal.c_str(), sizeof spec.dirPath);
}

bool WriteLE16(std::FILE* File, int16_t Value)
{
    const uint8_t b[2] = {uint8_t(uint16_t(Value)), uint8_t(uint16_t(Value) >> 8)};
    return std::fwrite(b, 1, 2, File) == 2;
}

bool ReadLE16(std::FILE* File, int16_t& Value)
{
    uint8_t b[2];
    if (std::fread(b, 1, 2, File) != 2)
        return false;
    Value = int16_t(uint16_t(b[0] | (b[1] << 8)));
    return true;
}

bool ReadStoredRecord(std::FILE* File, std::span<uint8_t> Bytes, size_t StoredSize)
{
    std::fill(Bytes.begin(), Bytes.end(), uint8_t(0));
    const size_t take = std::min(StoredSize, Bytes.size());
    if (std::fread(Bytes.data(), 1, take, File) != take)
        return false;
    return StoredSize <= take || std::fseek(File, long(StoredSize - take), SEEK_CUR) == 0;
}
