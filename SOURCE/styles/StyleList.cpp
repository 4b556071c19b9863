// The style list in the generic list dialog: the dialog's entry operations
// handed to the style manager, button 21, the active lists rebuilt when
// the dialog goes, and Cancel going back to the styles as they were.
#include "SOURCE/styles/StyleList.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/styles/StyleMngr.h"
#include "platform/kit/KitConst.h"

#include <algorithm>
#include <cstdint>

namespace {

// Name of the style list.
constexpr int kTxtStyleListName = 2183;
// A record stands for one style pointer of the 32-bit program; it holds
// nothing here, the style manager keeps the styles.
constexpr int kStyleRecSize = 4;
constexpr int kStyleNameFldSize = 32;

} // namespace

CStyleList::CStyleList(CStyleMngr& styles)
    : CStructArrDlg(GetStr1(kTxtStyleListName), kStyleNameFldSize, kStyleRecSize, 0, 0, 0, 0, 1, 1), mStyles(styles)
{
    SyncRecords();
}

CStyleList::~CStyleList() = default;

int CStyleList::Run()
{
    SyncRecords();
    mShown = false;
    const int result = OpenDlog(nullptr, 0);
    return mShown ? result : -1;
}

void CStyleList::SyncRecords()
{
    const int count = std::min(mStyles.Count(), int(INT16_MAX));
    mCount = int16_t(count);
    mData.assign(size_t(count) * size_t(mSize), 0);
    std::erase_if(mVisibleItems, [count](int32_t no) { return no >= count; });
}

long CStyleList::EventHandler(WINDOW Win, EVENT* Ev)
{
    if (Ev->type == E_CREATE)
        mShown = true;
    // Added before the list's own handling, so that the buttons' states
    // and the info line follow the new line.
    if (Ev->type == E_CONTROL && Ev->v.ctl.id == SADLG_EXTRA2 && !mSelectMode && mWin != NULL_WIN)
        AddColorEntry();
    const long result = CStructArrDlg::EventHandler(Win, Ev);
    if (Ev->type == E_DESTROY)
        mStyles.RebuildActiveLists();
    return result;
}

void CStyleList::AddColorEntry()
{
    const int no = mStyles.AddColorEntry();
    if (no < 0)
        return;
    mTouched = true;
    SyncRecords();
    FillList();
    if (const int line = LineOfEntry(no); line >= 0)
        SelectLine(line);
}

char* CStyleList::LineText(char* Buffer, int No)
{
    (void)mStyles.LineText(Buffer, 256, No);
    return Buffer;
}

const char* CStyleList::Name(int No)
{
    return mStyles.Name(No);
}

int CStyleList::SetupEntry(int No, const char* Name, int NoInit)
{
    mTouched = true;
    const int result = CStructArrDlg::SetupEntry(No, Name, NoInit);
    // A record added without a style (no-init) goes again.
    SyncRecords();
    return result;
}

int CStyleList::InitEntry(int No, const char* NewName)
{
    return mStyles.InitEntry(No, NewName);
}

int CStyleList::DeleteEntry(int No)
{
    // A record whose style could not be made has no style to delete.
    if (No >= 0 && No < mStyles.Count()) {
        mTouched = true;
        mStyles.DeleteEntry(No);
    }
    (void)CStructArrDlg::DeleteEntry(No);
    SyncRecords();
    return 0;
}

int CStyleList::EditEntry(int No)
{
    const int confirmed = mStyles.EditEntry(No);
    if (confirmed == 1)
        mTouched = true;
    return confirmed;
}

int CStyleList::EditNewEntry(int No, int)
{
    if (const int line = LineOfEntry(No); line >= 0)
        SelectLine(line);
    mTouched = true;
    const int kept = mStyles.Count();
    const int result = mStyles.EditNewEntry(No);
    const bool removed = mStyles.Count() < kept;
    if (removed)
        (void)CStructArrDlg::DeleteEntry(No);
    SyncRecords();
    // A removed entry's line goes before the list's selection is read again.
    if (removed)
        (void)FillList();
    RefreshList();
    return result;
}

int CStyleList::CopyElement(int No, int From)
{
    TraceMsg(2, "\"%s\": CopyData Element %d to Element %d\n", mName, From, No);
    mTouched = true;
    return mStyles.CopyData(No, mStyles.Style(From)) == 0 ? 0 : -1;
}

void CStyleList::SetName(int No, const char* Name)
{
    mTouched = true;
    mStyles.SetName(No, Name);
}

int CStyleList::IsChecked(int No)
{
    return mStyles.IsChecked(No);
}

void CStyleList::SetChecked(int No, int State)
{
    mTouched = true;
    mStyles.SetChecked(No, State);
}

int CStyleList::IsProtected()
{
    return mStyles.IsProtected();
}

void CStyleList::OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo)
{
    mStyles.OnDlogEvent(Win, Ev, SelNo);
}

void CStyleList::ReorderEntries(const std::vector<int>& Order)
{
    mTouched = true;
    mStyles.ReorderEntries(Order);
    CStructArrDlg::ReorderEntries(Order);
}

int CStyleList::MakeSaveData()
{
    mSaved = mStyles.MakeSaveData();
    mSavedActive.clear();
    for (int i = 0; i < mStyles.Count(); ++i)
        if (mStyles.IsActive(i))
            mSavedActive.push_back(i);
    mTouched = false;
    return mSaved ? 0 : -1;
}

int CStyleList::RestoreData()
{
    TraceMsg(2, "CStyleList::RestoreData\n");
    if (!mSaved)
        return -1;
    // Untouched styles are the ones saved, with their values: kept.
    if (mTouched) {
        (void)mStyles.DeactivateAll();
        mStyles.CopyAll(*mSaved);
        // The copies carry no values: the styles that were on read theirs
        // again and apply them.
        for (int i : mSavedActive)
            if (i < mStyles.Count() && mStyles.ActivateStyle(i, 2) != 0)
                TraceMsg(0, "%s: \"%s\" cannot be switched on again\n", mName, mStyles.Name(i));
        mTouched = false;
    }
    SyncRecords();
    if (ListCtl() != NULL_WIN)
        FillList();
    TraceMsg(2, "CStyleList::RestoreData DONE ***\n");
    return 0;
}

void CStyleList::DropSaveData()
{
    mSaved.reset();
    mSavedActive.clear();
}
