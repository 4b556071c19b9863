// Nested lists held as stored, kept in step with their entries.
#include "SOURCE/dialogs/StructArrKept.h"

#include "SOURCE/base/Trace.h"

#include <algorithm>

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
