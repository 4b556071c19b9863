// Nested lists held as stored, kept in step with their entries.
#include "SOURCE/dialogs/StructArrKept.h"

#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The records of List at record size Size: shorter ones zero-filled,
// longer ones cut, as a list reads records of another stored size.
void Resize(RawStructArr& list, int size)
{
    if (size <= 0 || list.RecSize == size)
        return;
    const int count = list.Count();
    std::vector<unsigned char> out(size_t(count) * size_t(size), 0);
    const size_t take = size_t(std::min<int>(size, list.RecSize));
    for (int i = 0; i < count; ++i)
        std::copy_n(list.Records.begin() + std::ptrdiff_t(i) * list.RecSize, take,
                    out.begin() + std::ptrdiff_t(i) * size);
    list.Records = std::move(out);
    list.RecSize = int16_t(size);
}

} // namespace

CKeptNestedList::CKeptNestedList(const char* Name, int NameFldSize, int RecSize, int NestedRecSize, int ArrEditDlogNo,
                                 int Sorted, int UniqueNames, int OkCancel, int CheckedListBox)
    : CStructArrDlg(Name, NameFldSize, RecSize, 1, ArrEditDlogNo, Sorted, UniqueNames, OkCancel, CheckedListBox),
      mNestedRecSize(NestedRecSize)
{
}

CKeptNestedList::KeptEntry CKeptNestedList::NewKept() const
{
    return KeptEntry{EmptyRawStructArr(mNestedRecSize, 0), {}, 0};
}

CKeptNestedList::KeptEntry& CKeptNestedList::Kept(int No)
{
    if (No < 0 || size_t(No) >= mNested.size()) {
        mNone = NewKept();
        return mNone;
    }
    return mNested[size_t(No)];
}

int CKeptNestedList::ReadWriteNested(int No, int Write, CBinFile& File, int32_t Version, int StoredRecSize)
{
    if (No < 0 || No >= Count())
        return -1;
    mNested.resize(size_t(Count()), NewKept());
    RawStructArr& list = mNested[size_t(No)].Lines;
    if (Write) {
        if (list.RecSize <= 0)
            list.RecSize = int16_t(mNestedRecSize);
        Resize(list, mNestedRecSize);
    }
    TraceMsg(2, "  Reading Element %d: %s\n", No, Name(No));
    return ReadWriteRawStructArr(Write, File, Version, 0, StoredRecSize, list, GetListName());
}

int CKeptNestedList::AppendData(const void* Rec, int NoInit)
{
    // The entry whose record Rec is, before the block grows.
    const auto* at = static_cast<const unsigned char*>(Rec);
    int from = -1;
    if (at != nullptr && !mData.empty() && at >= mData.data() && at < mData.data() + mData.size())
        from = int((at - mData.data()) / mSize);
    if (CStructArrDlg::AppendData(Rec, NoInit) != 0)
        return -1;
    mNested.resize(size_t(Count() - 1), NewKept());
    KeptEntry copy = from >= 0 ? mNested[size_t(from)] : NewKept();
    mNested.push_back(std::move(copy));
    return 0;
}

int CKeptNestedList::DeleteEntry(int No)
{
    if (No >= 0 && size_t(No) < mNested.size())
        mNested.erase(mNested.begin() + No);
    return CStructArrDlg::DeleteEntry(No);
}

void CKeptNestedList::DeleteAll()
{
    mNested.clear();
    CStructArrDlg::DeleteAll();
}

int CKeptNestedList::MakeSaveData()
{
    mSavedNested = mNested;
    return CStructArrDlg::MakeSaveData();
}

int CKeptNestedList::RestoreData()
{
    if (CStructArrDlg::RestoreData() != 0)
        return -1;
    if (mSavedNested)
        mNested = *mSavedNested;
    mNested.resize(size_t(Count()), NewKept());
    return 0;
}

void CKeptNestedList::DropSaveData()
{
    mSavedNested.reset();
    CStructArrDlg::DropSaveData();
}

int CKeptNestedList::AppendEntryFrom(CKeptNestedList& other, int no)
{
    if (no < 0 || no >= other.Count() || other.Size() != Size())
        return -1;
    const std::vector<unsigned char> rec(static_cast<unsigned char*>(other.Data(no)),
                                         static_cast<unsigned char*>(other.Data(no)) + Size());
    if (AppendData(rec.data(), 1) != 0)
        return -1;
    mNested.back() = other.Kept(no);
    return 0;
}

int CKeptNestedList::InitEntry(int No, const char* NewName)
{
    if (NewName && No >= 0 && No < Count() && Size() >= STRUCTARR_NAME_SIZE)
        std::snprintf(static_cast<char*>(Data(No)), STRUCTARR_NAME_SIZE, "%s", NewName);
    mNested.resize(size_t(Count()), NewKept());
    return 0;
}

int CKeptNestedList::CopyData(void* Dest, const void* Src, CStructArrDlg* Source, int)
{
    if (!Dest || !Src)
        return -1;
    std::memmove(Dest, Src, size_t(Size()));
    const int No = EntryOfRecord(Dest);
    auto* From = dynamic_cast<CKeptNestedList*>(Source);
    const int SrcNo = From ? From->EntryOfRecord(Src) : -1;
    if (No < 0)
        return 0;
    mNested.resize(size_t(Count()), NewKept());
    mNested[size_t(No)] = SrcNo >= 0 ? From->Kept(SrcNo) : NewKept();
    return 0;
}

CStructArrDlg::HeldEntry CKeptNestedList::TakeEntry(int No)
{
    HeldEntry Held = CStructArrDlg::TakeEntry(No);
    Held.Extra = Kept(No);
    return Held;
}

void CKeptNestedList::PutEntry(int No, HeldEntry& Held)
{
    CStructArrDlg::PutEntry(No, Held);
    mNested.resize(size_t(Count()), NewKept());
    if (const auto* Entry = std::any_cast<KeptEntry>(&Held.Extra); Entry && No >= 0 && No < Count())
        mNested[size_t(No)] = *Entry;
}

void CKeptNestedList::ReorderEntries(const std::vector<int>& Order)
{
    CStructArrDlg::ReorderEntries(Order);
    mNested.resize(size_t(Count()), NewKept());
    std::vector<KeptEntry> Moved;
    for (int From : Order)
        Moved.push_back(mNested[size_t(From)]);
    mNested = std::move(Moved);
}
