// The structure-array list in binary files: the list block (record sizes,
// check record, count, records, nested lists) packed record by record
// through the list's stored form, and the modes replace, skip and add.
#include "SOURCE/dialogs/StructArrDlg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr const char* kSrc = "KYXSTRAR";
constexpr const char* kSizeCtx = "CStructArrDlg::ReadWrite";
constexpr const char* kNestedSizeCtx = "CStructArrDlg::ReadWrite2";
constexpr const char* kCountCtx = "CStructArrDlg::ReadWriteCount";
constexpr const char* kArrCtx = "CStructArrDlg::ReadWriteArr";
// Version of the current configuration-file format, "B.1".
constexpr int32_t kCurFormatVersion = 1801;

} // namespace

void CStructArrDlg::StoreRec(int No, std::span<unsigned char> Bytes)
{
    std::memcpy(Bytes.data(), Data(No), std::min(Bytes.size(), size_t(mSize)));
    if (!mDataIsStructArr || Bytes.size() < size_t(STRUCTARR_HEAD_SIZE))
        return;
    // The name stays within its field; the nested list is no file value.
    Bytes[STRUCTARR_NAME_SIZE - 1] = 0;
    std::fill(Bytes.begin() + STRUCTARR_NAME_SIZE, Bytes.begin() + STRUCTARR_HEAD_SIZE, 0);
}

void CStructArrDlg::LoadRec(int No, std::span<const unsigned char> Bytes)
{
    auto* Rec = static_cast<unsigned char*>(Data(No));
    std::memcpy(Rec, Bytes.data(), std::min(Bytes.size(), size_t(mSize)));
    if (mDataIsStructArr && mSize >= STRUCTARR_HEAD_SIZE) {
        Rec[STRUCTARR_NAME_SIZE - 1] = 0;
        std::fill(Rec + STRUCTARR_NAME_SIZE, Rec + STRUCTARR_HEAD_SIZE, 0);
    }
}

int CStructArrDlg::NestedRecSize()
{
    const std::unique_ptr<CStructArrDlg> Probe = NewListEntry("", 0);
    if (!Probe) {
        InternalError("p = NewListEntry(\"\")", 0, kSrc, __LINE__);
        return -1;
    }
    return Probe->Size();
}

int CStructArrDlg::ReadWriteNested(int No, int Write, CBinFile& File, int32_t Version, int StoredRecSize)
{
    // An entry made without its nested list is written with an empty one.
    if (!Write || !StructArr(No)) {
        std::unique_ptr<CStructArrDlg> Sub = NewListEntry(Name(No), ListEntrySubTyp(No));
        if (!Sub) {
            InternalError("Data(i)->StructArr = NewListEntry(Data(i)->Name, ListEntrySubTyp(i))", No, kSrc,
                          __LINE__);
            return -1;
        }
        Sub->SetParent(this, No);
        SubSlot(No) = std::move(Sub);
    }
    TraceMsg(2, "  Reading Element %d: %s\n", No, Name(No));
    CStructArrDlg* Sub = StructArr(No);
    Sub->mGivenRecSize = StoredRecSize;
    return Sub->ReadWrite(Write, File, Version);
}

int CStructArrDlg::Damaged(CBinFile& File, const char* Tag, int RecSize, int StoredCount)
{
    TraceMsg(0, "%s: %d entries of %d bytes cannot be a stored list\n", mName, StoredCount, RecSize);
    File.Fail();
    BaseMessage(GetStr1(223), Tag, mName, 0);
    return -1;
}

int CStructArrDlg::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    const int Given = std::exchange(mGivenRecSize, -1);
    const bool Nested = mDataIsStructArr != 0;
    int16_t RecSize = int16_t(Given != -1 ? Given : Size());
    if ((Nested || VersionAtLeast(Version, "5.0")) && ReadWriteNum(Write, RecSize, File, kSizeCtx) != 0)
        return -1;
    int16_t NestedSize = 0;
    if (Nested) {
        const int Probe = NestedRecSize();
        if (Probe < 0)
            return -1;
        NestedSize = int16_t(Probe);
        if (ReadWriteNum(Write, NestedSize, File, kNestedSizeCtx) != 0)
            return -1;
    }
    // The list changes only once the block's sizes and count can be right.
    if (ReadWriteCount(Write, File, Version) != 0)
        return -1;
    if (!Write) {
        const int64_t Left = File.Remaining();
        // The current format stores records of the list's own size: another
        // size there is damage, as a count beyond the file's end is.
        if (RecSize <= 0 || mReadCount < 0 || (Nested && mReadCount > 0 && NestedSize <= 0) ||
            (Left >= 0 && int64_t(mReadCount) * RecSize > Left) ||
            (Version == kCurFormatVersion && RecSize != Size()))
            return Damaged(File, kCountCtx, RecSize, mReadCount);
        DeleteAll();
    }
    if (ReadWriteArr(Write, File, Version, RecSize) != 0) {
        if (!Write)
            DeleteAll();
        return -1;
    }
    if (!Nested)
        return 0;
    const int N = Count();
    for (int i = 0; i < N; ++i) {
        if (ReadWriteNested(i, Write, File, Version, NestedSize) == 0)
            continue;
        // The entries before the failed one are whole.
        while (!Write && Count() > i)
            DeleteEntry(Count() - 1);
        return -1;
    }
    return 0;
}

int CStructArrDlg::ReadWriteCount(int Write, CBinFile& File, int32_t Version)
{
    // The check record's text is not compared: only its form counts.
    if (VersionAtLeast(Version, "4.2") && ReadWriteDdrTag(Write, File, kCountCtx) < 0)
        return -1;
    int16_t Stored = int16_t(Write ? Count() : 0);
    if (ReadWriteNum(Write, Stored, File, kCountCtx) != 0)
        return -1;
    if (!Write)
        mReadCount = Stored;
    return 0;
}

int CStructArrDlg::ReadWriteArr(int Write, CBinFile& File, int32_t, int StoredRecSize)
{
    const int Stored = StoredRecSize == -1 ? Size() : StoredRecSize;
    const int N = Write ? Count() : std::max<int>(mReadCount, 0);
    if (!Write) {
        DeleteAll();
        mData.reserve(size_t(N) * size_t(std::max(mSize, 0)));
        for (int i = 0; i < N; ++i)
            if (AppendData(nullptr, 1) != 0)
                return -1;
    }
    SwapAll();
    // Written records always have the list's size; a longer record read
    // from an older file is cut (the check of the current format's size is
    // the reader's, above).
    if (Write && Stored != Size())
        InternalError("Obj Size does not match for this Version you Fool! Increase version Number", Stored, kSrc,
                      __LINE__);
    if (!Write && N > 0 && Stored > Size())
        TraceMsg(0, "%s: stored entries of %d bytes are cut to %d\n", mName, Stored, Size());
    const size_t Take = size_t(std::clamp(std::min(Stored, Size()), 0, INT_MAX));
    const size_t Extra = Stored > Size() ? size_t(Stored - Size()) : 0;
    std::vector<unsigned char> Bytes(size_t(std::max(Size(), 0)) + Extra, 0);
    for (int i = 0; i < N; ++i) {
        std::fill(Bytes.begin(), Bytes.end(), 0);
        if (Write)
            StoreRec(i, std::span(Bytes).first(size_t(Size())));
        // Writing at a larger stored size pads with zeros; reading skips
        // the surplus of a longer stored record.
        if (ReadWriteData(Write, Bytes.data(), 1, Take, File, kArrCtx) != Take)
            return -1;
        if (Extra > 0 && ReadWriteData(Write, Bytes.data() + Take, 1, Extra, File, kArrCtx) != Extra)
            return -1;
        if (!Write) {
            std::fill(Bytes.begin() + std::ptrdiff_t(Take), Bytes.end(), 0);
            LoadRec(i, std::span(Bytes).first(size_t(Size())));
        }
        if (gTraceLevel > 1) {
            if (mDataIsStructArr)
                TraceMsg(2, " *** %s %s Entry %d: %s\n", Write ? "Writing" : "Reading", mName, i, Name(i));
            else
                TraceMsg(2, " *** %s %s Entry %d\n", Write ? "Writing" : "Reading", mName, i);
        }
    }
    SwapAll();
    return 0;
}

int CStructArrDlg::ReadDiscard(int Write, CBinFile& File, int32_t Version)
{
    if (Write) {
        InternalError("! write", 0, kSrc, __LINE__);
        return -1;
    }
    // A saved copy of an open dialog survives the skip.
    std::unique_ptr<SavedList> DialogCopy = std::move(mSaveData);
    if (MakeSaveData() != 0 || !HasSaveData()) {
        InternalError("HasSaveData()", 0, kSrc, __LINE__);
        mSaveData = std::move(DialogCopy);
        return -1;
    }
    const int Result = ReadWrite(0, File, Version);
    RestoreData();
    DropSaveData();
    mSaveData = std::move(DialogCopy);
    return Result;
}

int CStructArrDlg::AddStoredEntries(CBinFile& File, int32_t Version)
{
    std::unique_ptr<SavedList> DialogCopy = std::move(mSaveData);
    if (MakeSaveData() != 0 || !HasSaveData()) {
        InternalError("HasSaveData()", 0, kSrc, __LINE__);
        mSaveData = std::move(DialogCopy);
        return -1;
    }
    const int Result = ReadWrite(0, File, Version);
    struct StoredEntry {
        std::string Name;
        HeldEntry Held;
    };
    std::vector<StoredEntry> Stored;
    char Text[256];
    for (int i = 0; i < Count(); ++i)
        Stored.push_back({LineText(Text, i), TakeEntry(i)});
    RestoreData();
    DropSaveData();
    mSaveData = std::move(DialogCopy);
    bool Existed = false;
    for (StoredEntry& e : Stored) {
        if (FindName(e.Name.c_str(), -1) >= 0) {
            Existed = true;
            continue;
        }
        if (NewEntry(e.Name.c_str(), 1) != 0)
            break;
        PutEntry(Count() - 1, e.Held);
    }
    if (Existed)
        MessageDlog(GetStr1(2799), mName);
    return Result;
}

int CStructArrDlg::ReadWriteSince(int Write, CBinFile& File, int32_t Version, const char* Since, int Mode)
{
    const int64_t Start = File.Tell();
    if (Since && std::strlen(Since) >= 3 && !VersionAtLeast(Version, Since))
        return 0;
    if (!Write && IsReadOnly() == 1)
        Mode = SA_MODE_SKIP;
    if (Mode == SA_MODE_SKIP)
        return ReadDiscard(Write, File, Version);
    if (Mode == SA_MODE_ADD) {
        if (Write) {
            InternalError("! write", 0, kSrc, __LINE__);
            return -1;
        }
        return AddStoredEntries(File, Version);
    }
    const int Result = ReadWrite(Write, File, Version);
    const int64_t End = File.Tell();
    char Bytes[32];
    FormatIntGrouped(int32_t(End >= Start ? End - Start : 0), Bytes, sizeof Bytes);
    TraceMsg(1, "ReadWrite %-36s, StartOff = %8ld, %10s Bytes\n", mName, long(Start), Bytes);
    return Result;
}
