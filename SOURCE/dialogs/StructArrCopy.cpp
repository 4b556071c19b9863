// Deep copies of structure-array lists: a whole list, one entry, one
// record with its nested list, and the saved copy that Cancel returns to.
#include "SOURCE/dialogs/StructArrDlg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSrc = "KYXSTRAR";

unsigned long Addr(const void* p)
{
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p));
}

// The name at the head of a record with a nested list, cut to its field.
std::string HeadName(const void* Rec)
{
    const auto* Text = static_cast<const char*>(Rec);
    return std::string(Text, strnlen(Text, STRUCTARR_NAME_SIZE - 1));
}

} // namespace

CStructArrDlg::CStructArrDlg(const CStructArrDlg& Other)
    : mSize(Other.mSize), mMaxNameLen(Other.mMaxNameLen), mDataIsStructArr(Other.mDataIsStructArr),
      mSorted(Other.mSorted), mUniqueNames(Other.mUniqueNames), mOkCancel(Other.mOkCancel),
      mArrEditDlogNo(Other.mArrEditDlogNo), mCheckedListBox(Other.mCheckedListBox)
{
    TraceMsg(2, "CStructArrDlg::CopyConstructor\n");
    std::memcpy(mName, Other.mName, sizeof mName);
    CopyAll(const_cast<CStructArrDlg&>(Other));
    TraceMsg(2, "CStructArrDlg::CopyConstructor DONE ***\n\n");
}

std::unique_ptr<CStructArrDlg> CStructArrDlg::NewListEntry(const char*, int)
{
    InternalError("NewListEntry of a list without nested lists", 0, kSrc, __LINE__);
    return nullptr;
}

int CStructArrDlg::CopyAll(CStructArrDlg& Source)
{
    if (Source.mSize != mSize) {
        InternalError("mSize == Source->mSize", Source.mSize, kSrc, __LINE__);
        return -1;
    }
    if (&Source == this)
        return 0;
    DeleteAll();
    TraceMsg(2, "\"%s\": CopyAll %d Elements from \"%s\" => %lx to %lx\n", mName, Source.Count(), Source.mName,
             Addr(&Source), Addr(this));
    for (int i = 0; i < Source.Count(); ++i) {
        if (AppendData(nullptr, 1) != 0 ||
            CopyData(Data(i), Source.Data(i), &Source, Source.ListEntrySubTyp(i)) != 0)
            return -1;
    }
    return 0;
}

int CStructArrDlg::CopyData(void* Dest, const void* Src, CStructArrDlg* Source, int SubTyp)
{
    TraceMsg(2, "\"%s\": CopyData %lx to %lx\n", mName, Addr(Src), Addr(Dest));
    if (!Dest || !Src)
        return -1;
    if (!mDataIsStructArr) {
        std::memmove(Dest, Src, size_t(mSize));
        return 0;
    }
    const int No = EntryOfRecord(Dest);
    const int SrcNo = Source ? Source->EntryOfRecord(Src) : -1;
    CStructArrDlg* SrcLines = SrcNo >= 0 ? Source->StructArr(SrcNo) : nullptr;
    std::unique_ptr<CStructArrDlg> Lines = No >= 0 ? std::move(SubSlot(No)) : nullptr;
    TraceMsg(2, "\n\"%s\": CopyDataList \"%s\" with %d Elements ==> %lx to %lx \n", mName, HeadName(Src).c_str(),
             SrcLines ? SrcLines->Count() : 0, Addr(Src), Addr(Dest));
    if (Lines) {
        TraceMsg(2, "\"%s\": Existing Listentry at %lx\n", mName, Addr(Lines.get()));
    } else if (!Source) {
        InternalError("Save || Source", 0, kSrc, __LINE__);
        return -1;
    } else if ((Lines = Source->NewListEntry(HeadName(Src).c_str(), SubTyp))) {
        TraceMsg(2, "\"%s\": New Listentry Created at %lx\n", mName, Addr(Lines.get()));
    } else {
        return -1;
    }
    std::memmove(Dest, Src, size_t(mSize));
    int Result = 0;
    if (SrcLines)
        Result = Lines->CopyAll(*SrcLines);
    else
        Lines->DeleteAll();
    if (No >= 0) {
        Lines->SetParent(this, No);
        SubSlot(No) = std::move(Lines);
    }
    TraceMsg(2, "--------------------------\n");
    return Result;
}

int CStructArrDlg::CopyElement(int No, int From)
{
    TraceMsg(2, "\"%s\": CopyData Element %d to Element %d\n", mName, From, No);
    CopyData(Data(No), Data(From), this, ListEntrySubTyp(From));
    return 0;
}

int CStructArrDlg::CopyEntryFrom(int No, CStructArrDlg& Source, int SourceNo)
{
    if (Source.mSize != mSize) {
        InternalError("mSize == Source->mSize", Source.mSize, kSrc, __LINE__);
        return -1;
    }
    if (No < 0 || No >= Count()) {
        InternalError("thisData", No, kSrc, __LINE__);
        return -1;
    }
    if (SourceNo < 0 || SourceNo >= Source.Count()) {
        InternalError("otherData", SourceNo, kSrc, __LINE__);
        return -1;
    }
    auto* Dest = static_cast<unsigned char*>(Data(No));
    const auto* Src = static_cast<const unsigned char*>(Source.Data(SourceNo));
    if (!mDataIsStructArr) {
        std::memmove(Dest, Src, size_t(mSize));
        return 0;
    }
    CStructArrDlg* Lines = StructArr(No);
    CStructArrDlg* OtherLines = Source.StructArr(SourceNo);
    if (!Lines || !OtherLines) {
        InternalError(Lines ? "otherLines" : "thisLines", No, kSrc, __LINE__);
        return -1;
    }
    // The destination keeps its name and its own nested list.
    if (mSize > STRUCTARR_HEAD_SIZE)
        std::memmove(Dest + STRUCTARR_HEAD_SIZE, Src + STRUCTARR_HEAD_SIZE, size_t(mSize - STRUCTARR_HEAD_SIZE));
    return Lines->CopyAll(*OtherLines);
}

int CStructArrDlg::MakeSaveData()
{
    auto Saved = std::make_unique<SavedList>();
    Saved->Data = mData;
    Saved->Count = mCount;
    for (int i = 0; mDataIsStructArr && i < Count(); ++i) {
        std::unique_ptr<CStructArrDlg> Copy;
        if (CStructArrDlg* Lines = StructArr(i)) {
            Copy = NewListEntry(Name(i), ListEntrySubTyp(i));
            if (!Copy || Copy->CopyAll(*Lines) != 0) {
                InternalError("HasSaveData()", i, kSrc, __LINE__);
                return -1;
            }
        }
        Saved->Subs.push_back(std::move(Copy));
    }
    mSaveData = std::move(Saved);
    return 0;
}

int CStructArrDlg::RestoreData()
{
    TraceMsg(2, "CStructArrDlg::RestoreData\n");
    if (!mSaveData)
        return -1;
    // The records first: a list's subtype of an entry may come from its record.
    mData = mSaveData->Data;
    mCount = mSaveData->Count;
    mSubLists.clear();
    std::vector<std::unique_ptr<CStructArrDlg>> Subs;
    for (size_t i = 0; i < mSaveData->Subs.size(); ++i) {
        std::unique_ptr<CStructArrDlg> Copy;
        if (CStructArrDlg* Saved = mSaveData->Subs[i].get()) {
            Copy = NewListEntry(Saved->mName, ListEntrySubTyp(int(i)));
            if (!Copy || Copy->CopyAll(*Saved) != 0)
                return -1;
            Copy->SetParent(this, int(i));
        }
        Subs.push_back(std::move(Copy));
    }
    mSubLists = std::move(Subs);
    if (ListCtl() != NULL_WIN)
        FillList();
    TraceMsg(2, "CStructArrDlg::RestoreData DONE ***\n");
    return 0;
}

void CStructArrDlg::DropSaveData()
{
    mSaveData.reset();
}
