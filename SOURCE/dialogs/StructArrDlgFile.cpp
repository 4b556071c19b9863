// The structure-array list in binary files and its saved copy: the list
// block (record sizes, check record, count, records, nested lists) packed
// record by record through the list's stored form.
#include "SOURCE/dialogs/StructArrDlg.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kSizeCtx = "CStructArrDlg::ReadWrite";
constexpr const char* kNestedSizeCtx = "CStructArrDlg::ReadWrite2";
constexpr const char* kCountCtx = "CStructArrDlg::ReadWriteCount";
constexpr const char* kArrCtx = "CStructArrDlg::ReadWriteArr";

} // namespace

void CStructArrDlg::StoreRec(int No, std::span<unsigned char> Bytes)
{
    std::memcpy(Bytes.data(), Data(No), std::min(Bytes.size(), size_t(mSize)));
}

void CStructArrDlg::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    std::memcpy(Data(No), Bytes.data(), std::min(Bytes.size(), size_t(mSize)));
}

int CStructArrDlg::ReadWriteNested(int, int, CBinFile&, int32_t, int)
{
    TraceMsg(0, "%s: nested lists of this list are not available\n", mName);
    return -1;
}

int CStructArrDlg::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    const bool Nested = mDataIsStructArr != 0;
    int16_t RecSize = int16_t(mSize);
    int16_t NestedSize = int16_t(Nested ? NestedRecSize() : 0);
    if ((Nested || VersionAtLeast(Version, "5.0")) && ReadWriteNum(Write, RecSize, File, kSizeCtx) != 0)
        return -1;
    // Only a list with nested lists stores their record size.
    if (Nested && ReadWriteNum(Write, NestedSize, File, kNestedSizeCtx) != 0)
        return -1;
    if (VersionAtLeast(Version, "4.2")) {
        if (const int Tag = ReadWriteDdrTag(Write, File, kCountCtx); Tag != 0) {
            if (Tag > 0)
                TraceMsg(0, "%s: the list block lacks its check record\n", mName);
            return -1;
        }
    }
    int16_t StoredCount = int16_t(Count());
    if (ReadWriteNum(Write, StoredCount, File, kCountCtx) != 0)
        return -1;
    if (!Write) {
        const int64_t Left = File.Remaining();
        if (RecSize <= 0 || StoredCount < 0 || (Left >= 0 && int64_t(StoredCount) * RecSize > Left)) {
            TraceMsg(0, "%s: %d entries of %d bytes do not fit the file\n", mName, int(StoredCount), int(RecSize));
            File.Fail();
            return -1;
        }
        DeleteAll();
    }
    const size_t Take = size_t(std::min<int>(RecSize, mSize));
    std::vector<unsigned char> Bytes(static_cast<size_t>(mSize), 0);
    for (int i = 0; i < StoredCount; ++i) {
        std::fill(Bytes.begin(), Bytes.end(), 0);
        if (Write)
            StoreRec(i, Bytes);
        if (ReadWriteData(Write, Bytes.data(), 1, Take, File, kArrCtx) != Take)
            return -1;
        if (!Write && size_t(RecSize) > Take && File.Seek(int64_t(size_t(RecSize) - Take), SEEK_CUR) != 0)
            return -1;
        if (!Write) {
            if (AppendData(nullptr, 1) != 0)
                return -1;
            LoadRec(Count() - 1, Bytes);
        }
    }
    if (!Nested)
        return 0;
    for (int i = 0; i < StoredCount; ++i)
        if (ReadWriteNested(i, Write, File, Version, NestedSize) != 0)
            return -1;
    return 0;
}

int CStructArrDlg::MakeSaveData()
{
    mSaveData = mData;
    return 0;
}

int CStructArrDlg::RestoreData()
{
    if (!mSaveData)
        return -1;
    mData = *mSaveData;
    mCount = int16_t(mData.size() / size_t(mSize));
    if (ListCtl() != NULL_WIN)
        FillList();
    return 0;
}

void CStructArrDlg::DropSaveData()
{
    mSaveData.reset();
}
