// The list form of a structure-array list on bytes: record size (from 5.0,
// or always with nested lists), nested record size (with nested lists),
// the check record (from 4.2), the count, the records, then each entry's
// nested list in the same form.
#include "SOURCE/dialogs/StructArrRaw.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"

namespace {

constexpr const char* kSizeCtx = "CStructArrDlg::ReadWrite";
constexpr const char* kNestedSizeCtx = "CStructArrDlg::ReadWrite2";
constexpr const char* kCountCtx = "CStructArrDlg::ReadWriteCount";
constexpr const char* kArrCtx = "CStructArrDlg::ReadWriteArr";
// Deeper nesting than any list of the program has is damage.
constexpr int kMaxDepth = 3;

} // namespace

int StoredListCount(const void* bytes, size_t size, int32_t version, int depth)
{
    size_t at = 0;
    if (depth > 0 || VersionAtLeast(version, "5.0"))
        at += 2;
    if (depth > 0)
        at += 2;
    if (VersionAtLeast(version, "4.2"))
        at += 9;
    if (bytes == nullptr || size < at + 2)
        return 0;
    const auto* p = static_cast<const unsigned char*>(bytes) + at;
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
}

RawStructArr EmptyRawStructArr(int recSize, int nestedSize)
{
    RawStructArr list;
    list.RecSize = int16_t(recSize);
    list.NestedSize = int16_t(nestedSize);
    return list;
}

int ReadWriteRawStructArr(int write, CBinFile& file, int32_t version, int depth, int givenSize, RawStructArr& list,
                          const char* name)
{
    if (depth < 0 || depth > kMaxDepth)
        return -1;
    const bool nested = depth > 0;
    int16_t recSize = write ? list.RecSize : int16_t(givenSize);
    int16_t nestedSize = write ? list.NestedSize : 0;
    if (nested || VersionAtLeast(version, "5.0")) {
        if (ReadWriteNum(write, recSize, file, kSizeCtx) != 0)
            return -1;
    }
    if (nested && ReadWriteNum(write, nestedSize, file, kNestedSizeCtx) != 0)
        return -1;
    if (VersionAtLeast(version, "4.2") && ReadWriteDdrTag(write, file, kCountCtx) < 0)
        return -1;
    int16_t count = int16_t(write ? list.Count() : 0);
    if (ReadWriteNum(write, count, file, kCountCtx) != 0)
        return -1;
    if (!write) {
        const int64_t left = file.Remaining();
        if (recSize <= 0 || count < 0 || (left >= 0 && int64_t(count) * recSize > left)) {
            TraceMsg(0, "%s: %d entries of %d bytes do not fit the file\n", name, int(count), int(recSize));
            file.Fail();
            return -1;
        }
        list = RawStructArr{recSize, nestedSize, std::vector<unsigned char>(size_t(count) * size_t(recSize)), {}};
    }
    if (!list.Records.empty() &&
        ReadWriteData(write, list.Records.data(), 1, list.Records.size(), file, kArrCtx) != list.Records.size())
        return -1;
    if (!nested)
        return 0;
    if (!write)
        list.Nested.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        RawStructArr empty = EmptyRawStructArr(nestedSize, 0);
        RawStructArr& sub = size_t(i) < list.Nested.size() ? list.Nested[size_t(i)] : empty;
        if (write && sub.RecSize <= 0)
            sub.RecSize = nestedSize;
        if (ReadWriteRawStructArr(write, file, version, depth - 1, nestedSize, sub, name) != 0)
            return -1;
    }
    return 0;
}
