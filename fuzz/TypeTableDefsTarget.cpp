// Fuzz target: the catalogue-table definitions block of a configuration
// file, read apart and kept as the tools that do not build the list keep
// it. The input's first byte chooses the file's format version; a block
// that is kept writes back in the current version, and what was written
// reads again.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/catalogs/TypeTableDefsFile.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

// Before the current value (5.9), before the option bytes (6.0), current.
constexpr std::array<const char*, 3> kVersions = {"5.9", "6.0", "6.1"};

// Reads the block of Bytes in Version into the kept block; 0 or -1.
int Read(std::string_view Bytes, int32_t Version)
{
    if (Bytes.empty())
        return -1;
    CBinFile file(fmemopen(const_cast<char*>(Bytes.data()), Bytes.size(), "rb"));
    return file.Stream() ? ReadWriteTypeTableDefs(0, file, Version, 0) : -1;
}

// The kept block written in Version; false when the write failed.
bool Write(int32_t Version, std::vector<char>& Out, size_t& Size)
{
    CBinFile file(fmemopen(Out.data(), Out.size(), "w+b"));
    if (!file.Stream() || ReadWriteTypeTableDefs(1, file, Version, 0) != 0)
        return false;
    Size = size_t(std::ftell(file.Stream()));
    // The stream's bytes reach the buffer when it is flushed.
    return std::fflush(file.Stream()) == 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 1)
        return 0;
    const int32_t from = VersionStrToInt(kVersions[Data[0] % kVersions.size()]);
    const int32_t to = VersionStrToInt(kVersions.back());
    KeptTypeTableDefs().Clear();
    if (Read(zlxfuzz::Bytes(Data + 1, Size - 1), from) == 0) {
        // The current form is at most the block with an empty value of 128
        // bytes and two option bytes added per table.
        std::vector<char> out(2 * Size + 20 * 200 + 64);
        size_t written = 0;
        if (!Write(to, out, written)) {
            if (from == to)
                zlxfuzz::Finding("a block kept in the current version cannot be written");
        } else {
            KeptTypeTableDefs().Clear();
            if (Read({out.data(), written}, to) != 0)
                zlxfuzz::Finding("the written block does not read back");
        }
    }
    KeptTypeTableDefs().Clear();
    zlxfuzz::TrimTrace();
    return 0;
}
