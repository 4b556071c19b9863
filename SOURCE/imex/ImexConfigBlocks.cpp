// The import/export configurations (3674-byte records; each owns its list
// of 2934-byte table definitions, each of these its field list) and the
// batch jobs (38-byte records; each owns its list of 644-byte steps).
#include "SOURCE/imex/ImexConfigBlocks.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexConfSteps.h"
#include "SOURCE/imex/ImexFramework.h"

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
    // Brings a list read from an older file into the current layout (0 or
    // -1); none: only an empty list goes over to another version.
    int (*Convert)(RawStructArr& List, int32_t Version);
};

constexpr ListShape kConfigs{"gIMEXConfList", 2, 3674, 2934, 2825, ConvertImexConfRecords};
constexpr ListShape kBatch{"gImExBatchList", 1, 38, 644, 3254, nullptr};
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
    // A list of another version goes over empty, or brought up to a later
    // version by the steps of its records where the list has them.
    const auto convert = [&shape, &empty](CBinFile& from, int32_t fromVersion, CBinFile& to, int32_t toVersion) {
        RawStructArr list;
        if (ReadWriteRawStructArr(0, from, fromVersion, shape.Depth, shape.RecSize, list, shape.Name) != 0)
            return -1;
        if (list.Count() == 0)
            return empty(to, toVersion);
        if (!shape.Convert || toVersion < fromVersion || shape.Convert(list, fromVersion) != 0)
            return -1;
        return ReadWriteRawStructArr(1, to, toVersion, shape.Depth, shape.RecSize, list, shape.Name);
    };
    if (!write && mode == 2)
        return AddEntries(file, version, kept, shape);
    return ReadWriteKeptBlock(write, file, version, mode, kept, shape.Name, walk, empty, convert);
}

} // namespace

int ImexConfCount()
{
    const KeptBlock& kept = KeptImexConfList();
    return StoredListCount(kept.Bytes.data(), kept.Bytes.size(), kept.Version, kConfigs.Depth);
}

void ImexConfNamesFromKept()
{
    gIMEXConfList.Clear();
    const KeptBlock& kept = KeptImexConfList();
    RawStructArr list;
    if (kept.Empty() || KeptList(kept, kConfigs, list) != 0)
        return;
    for (int i = 0; i < list.Count(); ++i)
        gIMEXConfList.Add(EntryName(list, i).c_str(),
                          ImexRecI16(list.Records.data() + size_t(i) * size_t(list.RecSize), list.RecSize,
                                     IMEXCONF_KIND_AT));
}

KeptBlock& KeptImexConfList()
{
    static KeptBlock kept;
    return kept;
}

KeptBlock& KeptImexBatchList()
{
    static KeptBlock kept;
    return kept;
}

int ReadWriteImexConfList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    const int result = ReadWriteShape(Write, File, Version, Mode, KeptImexConfList(), kConfigs);
    if (!Write)
        ImexConfNamesFromKept();
    return result;
}

int ReadWriteImexBatchList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    return ReadWriteShape(Write, File, Version, Mode, KeptImexBatchList(), kBatch);
}
