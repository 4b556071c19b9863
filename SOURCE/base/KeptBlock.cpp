// Blocks kept as read: the walk over a block, its bytes read again from
// the file, and the choice between the kept bytes and the empty form.
#include "SOURCE/base/KeptBlock.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"

#include <cstdio>

namespace {

// A length or count beyond the rest of the file is damage.
bool Fits(CBinFile& file, int64_t n)
{
    const int64_t left = file.Remaining();
    return n >= 0 && (left < 0 || n <= left);
}

} // namespace

int CaptureBlock(CBinFile& file, int64_t start, std::string& bytes, const char* context)
{
    const int64_t end = file.Tell();
    if (start < 0 || end < start || file.Seek(start, SEEK_SET) != 0)
        return -1;
    bytes.assign(size_t(end - start), '\0');
    if (!bytes.empty() && ReadWriteData(0, bytes.data(), 1, bytes.size(), file, context) != bytes.size())
        return -1;
    return 0;
}

int WriteBlockBytes(CBinFile& file, const std::string& bytes, const char* context)
{
    if (bytes.empty())
        return 0;
    std::string copy = bytes;
    return ReadWriteData(1, copy.data(), 1, copy.size(), file, context) == copy.size() ? 0 : -1;
}

int SkipBytes(CBinFile& file, int64_t n, const char* context)
{
    if (!Fits(file, n)) {
        TraceMsg(0, "%s: %lld bytes do not fit the file\n", context, static_cast<long long>(n));
        file.Fail();
        return -1;
    }
    return n == 0 || file.Seek(n, SEEK_CUR) == 0 ? 0 : -1;
}

int SkipStrRecord(CBinFile& file, const char* context)
{
    char flag = 0;
    if (ReadWriteData(0, &flag, 1, 1, file, context) != 1)
        return -1;
    int32_t length = 0;
    if (flag != '+') {
        TraceMsg(0, "%s: no string record\n", context);
        file.Fail();
        return -1;
    }
    if (ReadWriteNum(0, length, file, context) != 0)
        return -1;
    return SkipBytes(file, length, context);
}

int SkipDdrTag(CBinFile& file, const char* context)
{
    return ReadWriteDdrTag(0, file, context) < 0 ? -1 : 0;
}

int ReadCount16(CBinFile& file, const char* context, int16_t& value)
{
    value = 0;
    return ReadWriteNum(0, value, file, context);
}

std::string VersionText(int32_t version)
{
    const char text[4] = {char('0' + version / 100), '.', char('0' + version % 100), '\0'};
    return text;
}

namespace {

// The kept bytes of another version through the converter.
int WriteConverted(CBinFile& file, int32_t version, const KeptBlock& block, const char* name,
                   const BlockConverter& convert)
{
    std::string copy = block.Bytes;
    CBinFile from(fmemopen(copy.data(), copy.size(), "rb"));
    if (convert && from.IsOpen() && convert(from, block.Version, file, version) == 0)
        return 0;
    TraceMsg(0, "%s: kept from a file of version %s; converting it to version %s is not available yet, so the "
                "file is not written\n",
             name, VersionText(block.Version).c_str(), VersionText(version).c_str());
    return -1;
}

} // namespace

int ReadWriteKeptBlock(int write, CBinFile& file, int32_t version, int mode, KeptBlock& block, const char* name,
                       const BlockWalker& walk, const BlockWalker& writeEmpty, const BlockConverter& convert)
{
    if (write) {
        if (block.Empty())
            return writeEmpty(file, version);
        if (block.Version == version)
            return WriteBlockBytes(file, block.Bytes, name);
        return WriteConverted(file, version, block, name, convert);
    }
    const int64_t start = file.Tell();
    if (start < 0 || walk(file, version) != 0) {
        TraceMsg(0, "%s: the block could not be read\n", name);
        return -1;
    }
    if (mode == 2)
        TraceMsg(0, "%s: adding to this block is not available yet; the current one stays\n", name);
    if (mode != 0)
        return 0;
    KeptBlock read{version, {}};
    if (CaptureBlock(file, start, read.Bytes, name) != 0)
        return -1;
    block = std::move(read);
    TraceMsg(1, "%s: kept as read (%zu bytes)\n", name, block.Bytes.size());
    return 0;
}
