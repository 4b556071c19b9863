// The import/export configurations in the configuration files, held by
// their list, and the batch jobs (38-byte records; each owns its list of
// 644-byte steps), kept as read.
#include "SOURCE/imex/ImexConfigBlocks.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/imex/ImexConfList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct ListShape {
    const char* Name;
    int Depth;
    int RecSize;
    int NestedSize;
    int NameTextNo; // the list's name for the user
};

constexpr ListShape kBatch{"gImExBatchList", 1, 38, 644, 3254};
// Entries of lists with nested lists begin with their 32-byte name.
constexpr size_t kNameSize = 32;

std::string EntryName(const RawStructArr& list, int i)
{
    const char* rec = reinterpret_cast<const char*>(list.Records.data()) + size_t(i) * size_t(list.RecSize);
    return std::string(rec, strnlen(rec, std::min(kNameSize, size_t(list.RecSize))));
}

// The kept block as a list; 0 or -1.
int KeptList(const KeptBlock& kept, const ListShape& shape, RawStructArr& list)
{
    std::string copy = kept.Bytes;
    CBinFile file(fmemopen(copy.data(), copy.size(), "rb"));
    return file.IsOpen() ? ReadWriteRawStructArr(0, file, kept.Version, shape.Depth, shape.RecSize, list, shape.Name)
                         : -1;
}

// The list as the bytes of a block of Version; 0 or -1.
int ListBytes(RawStructArr& list, int32_t version, const ListShape& shape, std::string& bytes)
{
    CBinFile file(std::tmpfile());
    if (!file.IsOpen() || ReadWriteRawStructArr(1, file, version, shape.Depth, shape.RecSize, list, shape.Name) != 0)
        return -1;
    return CaptureBlock(file, 0, bytes, shape.Name);
}

// Adding (part value 2): the file's entries whose names the kept list
// lacks are appended with their nested lists; text 2799 tells that some
// names existed. A kept list of another version stays as it is.
int AddEntries(CBinFile& file, int32_t version, KeptBlock& kept, const ListShape& shape)
{
    RawStructArr read;
    if (ReadWriteRawStructArr(0, file, version, shape.Depth, shape.RecSize, read, shape.Name) != 0)
        return -1;
    RawStructArr held = EmptyRawStructArr(read.RecSize, read.NestedSize);
    if (!kept.Empty() &&
        (kept.Version != version || KeptList(kept, shape, held) != 0 || held.RecSize != read.RecSize)) {
        TraceMsg(0, "%s: the entries cannot be added to a list of another form; the current one stays\n",
                 shape.Name);
        return 0;
    }
    bool existed = false;
    for (int i = 0; i < read.Count(); ++i) {
        const std::string name = EntryName(read, i);
        bool found = false;
        for (int k = 0; k < held.Count() && !found; ++k)
            found = EntryName(held, k) == name;
        if (found) {
            existed = true;
            continue;
        }
        const auto rec = read.Records.begin() + std::ptrdiff_t(i) * read.RecSize;
        held.Records.insert(held.Records.end(), rec, rec + read.RecSize);
        held.Nested.push_back(read.Nested[size_t(i)]);
    }
    KeptBlock merged{version, {}};
    if (ListBytes(held, version, shape, merged.Bytes) != 0)
        return -1;
    kept = std::move(merged);
    if (existed) {
        char format[512];
        LoadResString(2799, format, sizeof format);
        char text[800];
        std::snprintf(text, sizeof text, format, GetStr1(shape.NameTextNo));
        BaseMessage("%s", text);
    }
    return 0;
}

int ReadWriteShape(int write, CBinFile& file, int32_t version, int mode, KeptBlock& kept, const ListShape& shape)
{
    const auto walk = [&shape](CBinFile& f, int32_t v) {
        RawStructArr list;
        return ReadWriteRawStructArr(0, f, v, shape.Depth, shape.RecSize, list, shape.Name);
    };
    const auto empty = [&shape](CBinFile& f, int32_t v) {
        RawStructArr list = EmptyRawStructArr(shape.RecSize, shape.NestedSize);
        return ReadWriteRawStructArr(1, f, v, shape.Depth, shape.RecSize, list, shape.Name);
    };
    // A list of another version goes over only when it is empty.
    const auto convert = [&shape, &empty](CBinFile& from, int32_t fromVersion, CBinFile& to, int32_t toVersion) {
        RawStructArr list;
        if (ReadWriteRawStructArr(0, from, fromVersion, shape.Depth, shape.RecSize, list, shape.Name) != 0)
            return -1;
        return list.Count() == 0 ? empty(to, toVersion) : -1;
    };
    if (!write && mode == 2)
        return AddEntries(file, version, kept, shape);
    return ReadWriteKeptBlock(write, file, version, mode, kept, shape.Name, walk, empty, convert);
}

} // namespace

int ImexConfCount()
{
    return gIMEXConfList ? gIMEXConfList->Count() : 0;
}

KeptBlock& KeptImexBatchList()
{
    static KeptBlock kept;
    return kept;
}

int ReadWriteImexConfList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    if (gIMEXConfList)
        return gIMEXConfList->ReadWriteSince(Write, File, Version, nullptr, Write ? SA_MODE_REPLACE : Mode);
    // Without the list its block is passed over, and written empty.
    CIMEXConfList standIn;
    return standIn.ReadWrite(Write, File, Version);
}

int ReadWriteImexBatchList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    return ReadWriteShape(Write, File, Version, Mode, KeptImexBatchList(), kBatch);
}
