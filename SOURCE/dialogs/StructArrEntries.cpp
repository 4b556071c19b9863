// The entries of a structure-array list: the record block, names and line
// texts, finding, adding, setting up, deleting, moving and sorting
// entries, and each entry's nested list.
#include "SOURCE/dialogs/StructArrDlg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/UserList.h"
#include "platform/kit/DlgControls.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXSTRAR";

} // namespace

char* CStructArrDlg::LineText(char* Buffer, int No)
{
    std::snprintf(Buffer, 256, "%s", Name(No));
    return Buffer;
}

const char* CStructArrDlg::Name(int No)
{
    if (!mDataIsStructArr || mSize < STRUCTARR_NAME_SIZE)
        return "???";
    auto* Rec = static_cast<char*>(Data(No));
    if (!Rec)
        return "";
    // A name field filled to its end is cut before its last byte.
    Rec[STRUCTARR_NAME_SIZE - 1] = '\0';
    return Rec;
}

int CStructArrDlg::FindName(const char* Name, int Skip)
{
    if (!Name)
        return -1;
    const size_t Keep = size_t(std::max(mMaxNameLen + 1, 0));
    std::string Want(Name, strnlen(Name, Keep));
    OemUmlautsToAnsi(Want.data());
    char Text[256];
    for (int i = 0; i < Count(); ++i) {
        if (i == Skip)
            continue;
        LineText(Text, i);
        OemUmlautsToAnsi(Text);
        if (strcasecmp(Text, Want.c_str()) == 0)
            return i;
    }
    return -1;
}

void CStructArrDlg::DeleteAll()
{
    mSubLists.clear();
    mCount = 0;
    mData.clear();
    if (WINDOW Ctl = ListCtl(); Ctl != NULL_WIN)
        xvt_list_clear(Ctl);
    mVisibleItems.clear();
}

int CStructArrDlg::AppendData(const void* Rec, int)
{
    if (mSize <= 0)
        return -1;
    if (mCount == INT16_MAX) {
        TraceMsg(0, "%s: the list holds %d entries, no more can be added\n", mName, int(INT16_MAX));
        return -1;
    }
    // Copied first: Rec may point into the block that grows.
    std::vector<unsigned char> Copy(size_t(mSize), 0);
    if (Rec)
        std::memcpy(Copy.data(), Rec, size_t(mSize));
    mData.insert(mData.end(), Copy.begin(), Copy.end());
    ++mCount;
    if (mDataIsStructArr)
        mSubLists.resize(size_t(mCount));
    return 0;
}

int CStructArrDlg::NewEntry(const char* Name, int NoInit)
{
    return SetupEntry(Count(), Name, NoInit);
}

void* CStructArrDlg::Data(int No)
{
    if (No < 0)
        InternalError("i >= 0", No, kSrc, __LINE__);
    else if (No >= mCount)
        InternalError("i < mCount", No, kSrc, __LINE__);
    else
        return &mData[size_t(No) * size_t(mSize)];
    return mData.empty() ? nullptr : mData.data();
}

CStructArrDlg* CStructArrDlg::StructArr(int No) const
{
    return No >= 0 && size_t(No) < mSubLists.size() ? mSubLists[size_t(No)].get() : nullptr;
}

std::unique_ptr<CStructArrDlg>& CStructArrDlg::SubSlot(int No)
{
    if (mSubLists.size() < size_t(std::max(Count(), No + 1)))
        mSubLists.resize(size_t(std::max(Count(), No + 1)));
    return mSubLists[size_t(No)];
}

void* CStructArrDlg::ParentData()
{
    if (!mParent) {
        InternalError("ParentStructArr()", 0, kSrc, __LINE__);
        return nullptr;
    }
    return mParent->Data(mParentNo);
}

int CStructArrDlg::EntryOfRecord(const void* Rec) const
{
    const auto* At = static_cast<const unsigned char*>(Rec);
    if (!At || mData.empty() || mSize <= 0 || At < mData.data() || At >= mData.data() + mData.size())
        return -1;
    return int((At - mData.data()) / mSize);
}

int CStructArrDlg::EditEntry(int No)
{
    return StructArr(No) && EditSubArr(No, nullptr, 0) != 2 ? 1 : 0;
}

int CStructArrDlg::InitEntry(int No, const char* NewName)
{
    if (!mDataIsStructArr)
        return 0;
    if (NewName && mSize >= STRUCTARR_NAME_SIZE)
        std::snprintf(static_cast<char*>(Data(No)), STRUCTARR_NAME_SIZE, "%s", NewName);
    std::unique_ptr<CStructArrDlg> Sub = NewListEntry(NewName ? NewName : Name(No), ListEntrySubTyp(No));
    if (!Sub) {
        InternalError("Data(No)->StructArr = NewListEntry(NewName ? NewName : Data(No)->Name, ListEntrySubTyp(No))",
                      No, kSrc, __LINE__);
        return -1;
    }
    Sub->SetParent(this, No);
    SubSlot(No) = std::move(Sub);
    return 0;
}

int CStructArrDlg::InitCopy(int, int)
{
    return 0;
}

int CStructArrDlg::SetupEntry(int No, const char* Name, int NoInit)
{
    const int OldCount = Count();
    const int SelBefore = SelEntry();
    if (No >= OldCount) {
        if (AppendData(nullptr, NoInit) != 0)
            return -1;
        No = Count() - 1;
    } else {
        const std::vector<unsigned char> Zero(size_t(mSize), 0);
        LoadRec(No, Zero);
        if (mDataIsStructArr)
            SubSlot(No).reset();
    }
    if (!NoInit && InitEntry(No, Name) != 0) {
        if (Count() > OldCount)
            DeleteEntry(No);
        return -1;
    }
    if (ListCtl() != NULL_WIN) {
        FillList();
        if (const int Line = LineOfEntry(Count() > OldCount ? No : SelBefore); Line >= 0)
            SelectLine(Line);
    }
    return 0;
}

int CStructArrDlg::DuplicateEntry(int No)
{
    if (No < 0 || No >= Count() || AppendData(Data(No), 0) != 0)
        return -1;
    const int Copy = Count() - 1;
    if (CStructArrDlg* Lines = StructArr(No)) {
        std::unique_ptr<CStructArrDlg> Sub = NewListEntry(Name(Copy), ListEntrySubTyp(Copy));
        if (!Sub || Sub->CopyAll(*Lines) != 0) {
            DeleteEntry(Copy);
            return -1;
        }
        Sub->SetParent(this, Copy);
        SubSlot(Copy) = std::move(Sub);
    }
    if (InitCopy(Copy, 1) != 0) {
        DeleteEntry(Copy);
        return -1;
    }
    return 0;
}

int CStructArrDlg::DeleteEntry(int No)
{
    if (No < 0 || No >= mCount) {
        InternalError("No >= 0 && No < mCount", No, kSrc, __LINE__);
        return 0;
    }
    if (size_t(No) < mSubLists.size()) {
        mSubLists.erase(mSubLists.begin() + No);
        for (size_t i = size_t(No); i < mSubLists.size(); ++i)
            if (mSubLists[i])
                mSubLists[i]->SetParent(this, int(i));
    }
    const auto At = mData.begin() + std::ptrdiff_t(No) * mSize;
    mData.erase(At, At + mSize);
    --mCount;
    std::erase(mVisibleItems, No);
    for (int32_t& Item : mVisibleItems)
        if (Item > No)
            --Item;
    return 0;
}

int CStructArrDlg::IsChecked(int)
{
    return 0;
}

void CStructArrDlg::SetChecked(int, int) {}

void CStructArrDlg::ReorderEntries(const std::vector<int>& Order)
{
    if (mData.size() != size_t(Count()) * size_t(mSize) || Order.size() != size_t(Count())) {
        InternalError("mData holds the records", Count(), kSrc, __LINE__);
        return;
    }
    std::vector<unsigned char> Data(mData.size());
    std::vector<std::unique_ptr<CStructArrDlg>> Subs(mSubLists.empty() ? 0 : Order.size());
    for (size_t i = 0; i < Order.size(); ++i) {
        const size_t From = size_t(Order[i]);
        std::copy_n(mData.begin() + std::ptrdiff_t(From * size_t(mSize)), mSize,
                    Data.begin() + std::ptrdiff_t(i * size_t(mSize)));
        if (!Subs.empty() && From < mSubLists.size() && (Subs[i] = std::move(mSubLists[From])))
            Subs[i]->SetParent(this, int(i));
    }
    mData = std::move(Data);
    mSubLists = std::move(Subs);
}

int CStructArrDlg::MoveEntry(int No, int Offset)
{
    if (No < 0 || No >= Count()) {
        InternalError("OldNo >= 0 && OldNo < Count()", No, kSrc, __LINE__);
        return -1;
    }
    const int Target = No + Offset;
    if (Target < 0 || Target >= Count())
        return 1;
    if (Offset == 0) {
        if (ListCtl() != NULL_WIN)
            SelectLine(LineOfEntry(Target));
        return 1;
    }
    std::vector<int> Order(static_cast<size_t>(Count()));
    std::iota(Order.begin(), Order.end(), 0);
    Order.erase(Order.begin() + No);
    Order.insert(Order.begin() + Target, No);
    ReorderEntries(Order);
    if (ListCtl() != NULL_WIN) {
        FillList();
        SelectLine(LineOfEntry(Target));
    }
    return 0;
}

int CStructArrDlg::SortByName()
{
    std::vector<std::string> Texts;
    char Text[256];
    for (int i = 0; i < Count(); ++i)
        Texts.emplace_back(LineText(Text, i));
    std::vector<int> Order(Texts.size());
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(), [&Texts](int a, int b) {
        return strcasecmp(Texts[size_t(a)].c_str(), Texts[size_t(b)].c_str()) < 0;
    });
    ReorderEntries(Order);
    if (ListCtl() != NULL_WIN)
        FillList();
    return 0;
}

const char* CStructArrDlg::NormalizeName(const char* Name)
{
    return Name;
}

void CStructArrDlg::SetName(int No, const char* NewName)
{
    if (!mDataIsStructArr || !NewName || No < 0 || No >= Count() || mSize < STRUCTARR_NAME_SIZE)
        return;
    auto* Field = static_cast<char*>(Data(No));
    if (Field != NewName)
        std::snprintf(Field, STRUCTARR_NAME_SIZE, "%s", NewName);
    if (CStructArrDlg* Sub = StructArr(No); Sub && Sub->mName != NewName)
        std::snprintf(Sub->mName, sizeof Sub->mName, "%s", NewName);
}

int CStructArrDlg::ArrEditDlogNo(int)
{
    return mArrEditDlogNo;
}

int CStructArrDlg::ListEntrySubTyp(int)
{
    return 0;
}

void CStructArrDlg::SwapEntry(int) {}

void CStructArrDlg::SwapAll()
{
    for (int i = 0; i < Count(); ++i)
        SwapEntry(i);
}

int CStructArrDlg::HelpId()
{
    return 0;
}

int CStructArrDlg::IsProtected()
{
    return gCurUserLevel == 1 ? 0 : 1;
}

int CStructArrDlg::IsFilteredOut(int No)
{
    if (!mFilter[0])
        return 0;
    // Both sides in the display code page and upper case.
    char Text[256];
    LineText(Text, No);
    char Filter[sizeof mFilter];
    std::memcpy(Filter, mFilter, sizeof Filter);
    for (char* t : {OemUmlautsToAnsi(Text), OemUmlautsToAnsi(Filter)})
        for (char* p = t; *p; ++p)
            *p = char(std::toupper(static_cast<unsigned char>(*p)));
    return std::strstr(Text, Filter) ? 0 : 1;
}

CStructArrDlg::HeldEntry CStructArrDlg::TakeEntry(int No)
{
    HeldEntry Held;
    Held.Stored.assign(size_t(std::max(Size(), 0)), 0);
    StoreRec(No, Held.Stored);
    if (mDataIsStructArr)
        Held.Sub = std::move(SubSlot(No));
    return Held;
}

void CStructArrDlg::PutEntry(int No, HeldEntry& Held)
{
    LoadRec(No, Held.Stored);
    if (!mDataIsStructArr)
        return;
    if (Held.Sub)
        Held.Sub->SetParent(this, No);
    SubSlot(No) = std::move(Held.Sub);
}
