// The import/export configurations (3674-byte records; each owns its list
// of 2934-byte table definitions, each of these its field list) and the
// batch jobs (38-byte records; each owns its list of 644-byte steps).
#include "SOURCE/imex/ImexConfigBlocks.h"

#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/imex/ImexFramework.h"

namespace {

struct ListShape {
    const char* Name;
    int Depth;
    int RecSize;
    int NestedSize;
};

constexpr ListShape kConfigs{"gIMEXConfList", 2, 3674, 2934};
constexpr ListShape kBatch{"gImExBatchList", 1, 38, 644};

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
    // A list of another version goes over only when it is empty: the
    // records of older versions need the conversions of their classes.
    const auto convert = [&shape, &empty](CBinFile& from, int32_t fromVersion, CBinFile& to, int32_t toVersion) {
        RawStructArr list;
        if (ReadWriteRawStructArr(0, from, fromVersion, shape.Depth, shape.RecSize, list, shape.Name) != 0 ||
            list.Count() != 0)
            return -1;
        return empty(to, toVersion);
    };
    return ReadWriteKeptBlock(write, file, version, mode, kept, shape.Name, walk, empty, convert);
}

} // namespace

int ImexConfCount()
{
    const KeptBlock& kept = KeptImexConfList();
    return gIMEXConfList.Count() +
           StoredListCount(kept.Bytes.data(), kept.Bytes.size(), kept.Version, kConfigs.Depth);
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
    return ReadWriteShape(Write, File, Version, Mode, KeptImexConfList(), kConfigs);
}

int ReadWriteImexBatchList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    return ReadWriteShape(Write, File, Version, Mode, KeptImexBatchList(), kBatch);
}
