// The multiple-record editor's list and its moving between the records of
// one catalogue entry.
#include "SOURCE/elemdlg/DbfDlogMultipleEdit.h"
#include "SOURCE/elemdlg/DbfDlogMultipleEditPrivate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kMultiEditNameFieldSize = 32;
constexpr int kFirstFormCtl = 50;
constexpr int kApply = 50;
constexpr int kMsgSize = 1024;

} // namespace

// No nested lists, sorted, names not checked, an editor.
CDbfDlogMultipleEdit::CDbfDlogMultipleEdit(const char* Name, int EditDlogNo)
    : CStructListAndEditDlg(Name, kMultiEditNameFieldSize, DBFMULTIEDIT_REC_SIZE, 0, EditDlogNo, 1, 0, 1)
{
}

CDbfDlogMultipleEdit::CDbfDlogMultipleEdit(CDbfDlog* Parent, int32_t StartRec)
    : CDbfDlogMultipleEdit(Parent ? KeyOf(*Parent, StartRec).c_str() : "", Parent ? Parent->mEditDlgResID : 0)
{
    mParent = Parent;
    mStartRecNo = StartRec;
}

int32_t CDbfDlogMultipleEdit::RecOf(int No)
{
    if (No < 0 || No >= Count())
        return -1;
    int32_t rec = -1;
    std::memcpy(&rec, Data(No), sizeof rec);
    return rec;
}

long CDbfDlogMultipleEdit::SendToRecordDlog(WINDOW Win, int Type, int CtlId)
{
    if (!mParent)
        return 0;
    EVENT ev{};
    ev.type = EVENT_TYPE(Type);
    ev.v.ctl.id = short(CtlId);
    return mParent->EditEventHandler(Win, &ev);
}

long CDbfDlogMultipleEdit::EventHandler(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        if (mParent) {
            mParent->mCurRec = mStartRecNo;
            SendToRecordDlog(Win, E_USER + DBFMULTIEDIT_LOAD_TEXTS);
            CollectRecords();
        }
        return CStructListAndEditDlg::EventHandler(Win, Ev);
    case E_DESTROY:
        SendToRecordDlog(Win, E_DESTROY);
        return CStructListAndEditDlg::EventHandler(Win, Ev);
    case E_CLOSE:
        return CStructListAndEditDlg::EventHandler(Win, Ev);
    case E_CONTROL:
        if (Ev->v.ctl.id >= kFirstFormCtl && mParent) {
            if (mSelLine >= 0)
                mParent->mCurRec = RecOf(EntryOfLine(mSelLine));
            if (mParent->EditEventHandler(Win, Ev) == 0 || mWin == NULL_WIN)
                return 1;
            if (mParent->IsSpecialFld(Ev->v.ctl.id) && mSelLine >= 0)
                (void)UpdateListLine(mSelLine);
        }
        if (Ev->v.ctl.id == SADLG_EDIT && mParent) {
            const long result = CStructListAndEditDlg::EventHandler(Win, Ev);
            EditSubEntry(Win);
            return result;
        }
        if (Ev->v.ctl.id == SADLG_LIST && Ev->v.ctl.ci.v.lbox.dbl_click && mParent) {
            // A double click on an entry opens what the record dialog
            // opens on a double click, for the entry's record.
            const long result = CStructListAndEditDlg::EventHandler(Win, Ev);
            if (mWin != NULL_WIN && mSelLine >= 0) {
                mParent->mCurRec = RecOf(EntryOfLine(mSelLine));
                SendToRecordDlog(Win, E_MOUSE_DBL);
                (void)StoreLine(Win, mSelLine);
            }
            return result;
        }
        return CStructListAndEditDlg::EventHandler(Win, Ev);
    default:
        return mParent ? mParent->EditEventHandler(Win, Ev) : CStructListAndEditDlg::EventHandler(Win, Ev);
    }
}

char* CDbfDlogMultipleEdit::LineText(char* Buffer, int No)
{
    Buffer[0] = '\0';
    const int32_t rec = RecOf(No);
    if (!mParent || rec < 0)
        return Buffer;
    char text[256] = {};
    mParent->RecText(rec, text);
    if (TrimBlanks(text)[0])
        std::snprintf(Buffer, 256, "%s", text);
    else
        std::snprintf(Buffer, 256, "%.200s: Satz %d", mName, int(rec));
    return Buffer;
}

void CDbfDlogMultipleEdit::UpdateButtons(WINDOW Win, int No)
{
    CStructListAndEditDlg::UpdateButtons(Win, No);
    if (const WINDOW c = xvt_win_get_ctl(Win, SADLG_DELETE))
        xvt_vobj_set_enabled(c, No >= 0 && Count() >= 2);
}

int CDbfDlogMultipleEdit::DlogToEntry(WINDOW Win, int No, char* Message)
{
    const int32_t rec = RecOf(No);
    if (!mParent || rec < 0)
        return 0;
    mParent->mCurRec = rec;
    if (Message && mParent->CheckEntry(Win, Message) != 0)
        return -1;
    SendToRecordDlog(Win, E_CONTROL, kApply);
    SendToRecordDlog(Win, E_USER + DBFMULTIEDIT_STORE_TEXTS);
    return 0;
}

int CDbfDlogMultipleEdit::EntryToDlog(WINDOW Win, int No)
{
    const int32_t rec = RecOf(No);
    if (!mParent || rec < 0)
        return 0;
    SendToRecordDlog(Win, E_DESTROY);
    mParent->mCurRec = rec;
    SendToRecordDlog(Win, E_CREATE);
    return 0;
}

bool CDbfDlogMultipleEdit::FamilyAccepted()
{
    std::vector<int32_t> recs;
    for (int i = 0; i < Count(); ++i)
        recs.push_back(RecOf(i));
    char msg[kMsgSize] = {};
    if (mParent->TakeValue(recs, msg, sizeof msg - 1) != 0)
        return true;
    return Ask4Dlog(GetStr1(DBFMULTIEDIT_TXT_CANCEL), nullptr, GetStr3(DBFMULTIEDIT_TXT_GOON), nullptr, "%s", msg) ==
           DBFMULTIEDIT_GOON;
}

void CDbfDlogMultipleEdit::RestoreRecords()
{
    CDbObj* db = mParent->mDB.get();
    for (size_t i = 0; i < mRecList.size(); ++i) {
        const int32_t rec = mRecList[i];
        if (db->ReadRec(rec) < 0)
            continue;
        if (i < mSaveData.size() && rec < mSaveCount) {
            if (mSaveData[i].empty())
                AssertFailed("mSaveData[i]", __FILE__, __LINE__);
            else if (db->SetRecBuf(mSaveData[i].data(), int(mSaveData[i].size())) == 0)
                (void)db->RewriteRec();
        } else {
            db->SetDel();
            (void)db->Flush();
        }
    }
}

int CDbfDlogMultipleEdit::CloseDlog(int Button, int KeepSaveData)
{
    if (mParent && mParent->mDB && mWin != NULL_WIN) {
        if (Button == SADLG_OK) {
            if (!FamilyAccepted() || !OthersAccepted())
                return 1;
            if (!SyncOtherEntries())
                return 1;
            for (int i = 0; i < Count(); ++i) {
                mParent->mCurRec = RecOf(i);
                SendToRecordDlog(mWin, E_USER + DBFMULTIEDIT_STORE_TEXTS);
            }
        } else if (Button == SADLG_CANCEL) {
            RestoreRecords();
        }
    }
    return CStructListAndEditDlg::CloseDlog(Button, KeepSaveData);
}
