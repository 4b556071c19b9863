// The sub entries of the multiple-record editor: the records of one entry
// differ in one field (the sub entry), and every entry of the table keeps
// a record for every sub-entry value. Opening an entry adds the records it
// lacks; a sub entry added, renamed or deleted here reaches every other
// entry on OK.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elemdlg/DbfDlogMultipleEdit.h"
#include "SOURCE/elemdlg/DbfDlogMultipleEditPrivate.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kTxtNameExists = 2443;
constexpr int kTxtIdentExists = 2838;
constexpr int kTxtNameTaken = 2866;
constexpr int kSubEntrySize = 256;

} // namespace

bool CSubEntryLess::operator()(const std::string& a, const std::string& b) const
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

int16_t CDbfDlogMultipleEdit::SubFld()
{
    return mParent ? mParent->SubNameFld() : 0;
}

std::string CDbfDlogMultipleEdit::SubValue(int32_t Rec)
{
    CDbObj* db = mParent->mDB.get();
    char text[kSubEntrySize] = {};
    if (db->ReadRec(Rec) >= 0)
        db->GetText(SubFld(), text);
    return TrimBlanks(text);
}

std::map<std::string, std::string, CSubEntryLess>::iterator CDbfDlogMultipleEdit::FindCurrent(const std::string& Value)
{
    return std::find_if(mSubEntryList.begin(), mSubEntryList.end(),
                        [&Value](const auto& e) { return strcasecmp(e.second.c_str(), Value.c_str()) == 0; });
}

std::string CDbfDlogMultipleEdit::EntryName()
{
    return KeyOf(*mParent, mStartRecNo);
}

void CDbfDlogMultipleEdit::CollectRecords()
{
    CDbObj* db = mParent ? mParent->mDB.get() : nullptr;
    if (!db)
        return;
    const std::string name = EntryName();
    const int16_t subFld = SubFld();
    std::set<std::string, CSubEntryLess> own;
    mSaveCount = db->RecCount();
    mRecList.clear();
    mSaveData.clear();
    mSubEntryList.clear();
    DeleteAll();
    for (int32_t r = 0; r < mSaveCount; ++r) {
        const bool member = strcasecmp(KeyOf(*mParent, r).c_str(), name.c_str()) == 0;
        if (db->ReadRec(r) < 0)
            continue;
        const bool deleted = db->GetDel() != 0;
        if (member) {
            std::vector<char> raw(size_t(db->RecSize()));
            if (db->GetRecBuf(raw.data(), int(raw.size())) != 0)
                raw.clear();
            mRecList.push_back(r);
            mSaveData.push_back(std::move(raw));
            if (!deleted)
                (void)AppendData(&r, 1);
        }
        if (subFld && !deleted) {
            const std::string v = SubValue(r);
            mSubEntryList.emplace(v, v);
            if (member)
                own.insert(v);
        }
    }
    if (subFld)
        AddMissingSubEntries(own);
}

void CDbfDlogMultipleEdit::AddMissingSubEntries(const std::set<std::string, CSubEntryLess>& own)
{
    std::vector<std::string> missing;
    for (const auto& [old, current] : mSubEntryList)
        if (!own.count(old))
            missing.push_back(old);
    for (const std::string& value : missing) {
        const int32_t rec = AddSubEntryRecord(value, 0);
        if (rec >= 0)
            (void)AppendData(&rec, 1);
    }
}

int32_t CDbfDlogMultipleEdit::AddSubEntryRecord(const std::string& Value, int Appended)
{
    CDbObj* db = mParent->mDB.get();
    if (!Appended && db->Append(0, 0) != 0)
        return -1;
    const int32_t rec = db->RecCount() - 1;
    mParent->InitNewRec(rec);
    if (db->Flush() < 0 || (mParent->mSortDBF && mParent->mSortDBF->PutKey(rec, EntryName().c_str()) != 0))
        return -1;
    mRecList.push_back(rec);
    if (const int16_t subFld = SubFld()) {
        mSubEntryList.emplace(Value, Value);
        if (db->ReadRec(rec) < 0)
            return -1;
        db->PutText(subFld, Value.c_str());
        if (db->RewriteRec() != 0)
            return -1;
    }
    return rec;
}

int CDbfDlogMultipleEdit::InitEntry(int No, const char* /*NewName*/)
{
    // Until the new record stands, the entry names none: a rejected entry
    // is removed again without touching the table.
    const int32_t none = -1;
    std::memcpy(Data(No), &none, sizeof none);
    CDbObj* db = mParent ? mParent->mDB.get() : nullptr;
    if (!db || db->Append(0, 0) != 0)
        return -1;
    const int32_t appended = db->RecCount() - 1;
    char value[kSubEntrySize] = {};
    if (mParent->RecTextOk(appended, value) != 0) {
        (void)db->DropLastRec();
        return -1;
    }
    const std::string v = TrimBlanks(value);
    if (SubFld() && FindCurrent(v) != mSubEntryList.end()) {
        (void)db->DropLastRec();
        MessageDlog(GetStr1(kTxtNameExists), v.c_str());
        return -1;
    }
    mLastSubEntry = v;
    const int32_t rec = AddSubEntryRecord(v, 1);
    if (rec < 0)
        return -1;
    std::memcpy(Data(No), &rec, sizeof rec);
    return 0;
}

int CDbfDlogMultipleEdit::DeleteEntry(int No)
{
    const int32_t rec = RecOf(No);
    CDbObj* db = mParent ? mParent->mDB.get() : nullptr;
    if (db && rec >= 0) {
        const std::string v = SubFld() ? SubValue(rec) : std::string();
        if (db->ReadRec(rec) >= 0) {
            db->SetDel();
            (void)db->Flush();
        }
        if (SubFld()) {
            const auto it = FindCurrent(v);
            if (it == mSubEntryList.end()) {
                AssertFailed("it != mSubEntryList.end()", __FILE__, __LINE__);
                return -1;
            }
            mSubEntryList.erase(it);
        }
    }
    return CStructListAndEditDlg::DeleteEntry(No);
}

// Duplicate: the new entry's record takes the whole record of the entry
// it copies, then the sub-entry value given to the new entry.
int CDbfDlogMultipleEdit::CopyElement(int No, int From)
{
    CDbObj* db = mParent ? mParent->mDB.get() : nullptr;
    const int32_t to = RecOf(No);
    const int32_t from = RecOf(From);
    if (!db || to < 0 || from < 0 || db->ReadRec(from) < 0)
        return -1;
    std::vector<char> raw(size_t(db->RecSize()));
    if (db->GetRecBuf(raw.data(), int(raw.size())) != 0 || db->ReadRec(to) < 0 ||
        db->SetRecBuf(raw.data(), int(raw.size())) != 0)
        return -1;
    if (const int16_t subFld = SubFld())
        db->PutText(subFld, mLastSubEntry.c_str());
    return db->RewriteRec() != 0 ? -1 : 0;
}

void CDbfDlogMultipleEdit::EditSubEntry(WINDOW Win)
{
    const int32_t rec = mSelLine >= 0 ? RecOf(EntryOfLine(mSelLine)) : -1;
    if (rec < 0)
        return;
    const int16_t subFld = SubFld();
    if (!subFld) {
        AssertFailed("mParent->MultipleEditSyncAllSubEntriesFldNo()", __FILE__, __LINE__);
        return;
    }
    const std::string old = SubValue(rec);
    char value[kSubEntrySize] = {};
    if (mParent->RecTextOk(rec, value) != 0)
        return;
    const std::string v = TrimBlanks(value);
    const auto self = FindCurrent(old);
    const auto other = FindCurrent(v);
    CDbObj* db = mParent->mDB.get();
    if (other != mSubEntryList.end() && other != self) {
        // Refused: the record keeps its value.
        if (db->ReadRec(rec) >= 0) {
            db->PutText(subFld, old.c_str());
            (void)db->RewriteRec();
        }
        MessageDlog(GetStr1(kTxtNameExists), v.c_str());
        return;
    }
    if (self == mSubEntryList.end()) {
        AssertFailed("foundit != mSubEntryList.end()", __FILE__, __LINE__);
        return;
    }
    self->second = v;
    if (db->ReadRec(rec) >= 0) {
        db->PutText(subFld, v.c_str());
        (void)db->RewriteRec();
    }
    (void)UpdateListLine(mSelLine);
    xvt_scr_set_focus_vobj(xvt_win_get_ctl(Win, SADLG_OK));
}

std::vector<int32_t> CDbfDlogMultipleEdit::OtherLiveRecords()
{
    CDbObj* db = mParent->mDB.get();
    std::vector<int32_t> others;
    const int32_t count = db->RecCount();
    for (int32_t i = 0; i < count; ++i)
        if (std::find(mRecList.begin(), mRecList.end(), i) == mRecList.end() && db->ReadRec(i) >= 0 && !db->GetDel())
            others.push_back(i);
    return others;
}

bool CDbfDlogMultipleEdit::OthersAccepted()
{
    const std::string name = EntryName();
    const std::string ident = KeyOf(*mParent, mStartRecNo, 1);
    for (const int32_t i : OtherLiveRecords()) {
        if (strcasecmp(KeyOf(*mParent, i).c_str(), name.c_str()) == 0) {
            MessageDlog(GetStr1(kTxtNameTaken), name.c_str(), int(i + 1));
            return false;
        }
        if (!ident.empty() && strcasecmp(KeyOf(*mParent, i, 1).c_str(), ident.c_str()) == 0 &&
            Ask4Dlog(GetStr1(DBFMULTIEDIT_TXT_CANCEL), nullptr, GetStr3(DBFMULTIEDIT_TXT_GOON), nullptr,
                     GetStr2(kTxtIdentExists), ident.c_str(), int(i + 1)) != DBFMULTIEDIT_GOON)
            return false;
    }
    return true;
}

bool CDbfDlogMultipleEdit::SyncOtherEntries()
{
    const int16_t subFld = SubFld();
    if (!subFld)
        return true;
    CDbObj* db = mParent->mDB.get();
    for (const int32_t i : OtherLiveRecords()) {
        const auto it = mSubEntryList.find(SubValue(i));
        if (db->ReadRec(i) < 0)
            return false;
        if (it == mSubEntryList.end())
            db->SetDel();
        else
            db->PutText(subFld, it->second.c_str());
        if (db->Flush() < 0)
            return false;
    }
    return true;
}
