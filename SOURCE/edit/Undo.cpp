// Recording table changes into the undo buffer: the events, the steps and
// the ring of the last RECENTCOUNT steps.
#include "SOURCE/edit/Undo.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

CUndoRing gUndoBuffer;
int gUndoRedoActive = 0;
CUndoRecorder gUndoRecorder;

namespace {

// Copies text into a title, cut to the title's size.
void CopyCut(char (&title)[UNDO_TITLE_SIZE], std::string_view text)
{
    const size_t n = std::min(text.size(), size_t(UNDO_TITLE_SIZE - 1));
    text.copy(title, n);
    title[n] = 0;
}

// The title of an entry: the step title up to its first TAB, or with a
// field number "title: type record" (record counted from 1). Cut to fit.
void SetEntryTitle(DbfEventList& entry, CDbObj* db, int32_t recNo)
{
    const std::string_view stepTitle = gUndoRecorder.StepTitle;
    if (gUndoRecorder.StepFldNo == 0) {
        CopyCut(entry.mTitle, stepTitle.substr(0, stepTitle.find('\t')));
        return;
    }
    const int mngr = ManagerIndexOfTable(db);
    const char* typeName = mngr && gNetzMngr ? gNetzMngr->Obj(uint16_t(mngr))->Name() : "";
    CopyCut(entry.mTitle, std::string(stepTitle) + ": " + typeName + " " + std::to_string(int(recNo) + 1));
    entry.mFldNo = gUndoRecorder.StepFldNo;
}

// Whether a change may be recorded now.
bool MayRecord(const CDbObj* table)
{
    // Only the interface thread records: worker threads read networks and
    // calculate, and the recorder's state is not shared between threads,
    // so a worker does not even read it.
    if (!IsApplThread())
        return false;
    if (gUndoRedoActive || IsUndoLocked() || !IsNetworkOpen())
        return false;
    // The outside tables of manager 17 are no network data.
    if (table == gExternalDB)
        return false;
    const int mngr = ManagerIndexOfTable(table);
    return mngr != 0 && mngr != FREMDMNGR;
}

} // namespace

CDBEvent::CDBEvent(int kind, int id, CDbObj* db, int32_t recNo, const char* oldImage, const char* newImage,
                   int size)
    : mKind(kind), mID(id), mSize(size), mDB(db), mRecNo(recNo)
{
    if (oldImage) {
        mOld.assign(oldImage, oldImage + size);
        mHasOld = true;
    }
    if (newImage) {
        mNew.assign(newImage, newImage + size);
        mHasNew = true;
    }
}

int CDBEvent::SetNewData(const char* image, int length)
{
    if (length != mSize) {
        AssertFailed("Len == mSize", __FILE__, __LINE__);
        return -1;
    }
    mHasNew = image != nullptr;
    if (image)
        mNew.assign(image, image + length);
    else
        mNew.clear();
    return 0;
}

char CDBEvent::OldFirst() const
{
    return mHasOld && mSize > 0 ? mOld[0] : '-';
}

char CDBEvent::NewFirst() const
{
    return mHasNew && mSize > 0 ? mNew[0] : '-';
}

void CDBEvent::Log() const
{
    TraceMsg(0, "   CDBEvent %s ID%3d Typ %2d, RecNo %4d (Old: %c, New: %c)\n",
             mKind == DBF_EVENT_APPEND ? "DBF_EVENT_APPEND" : "DBF_EVENT_WRITE ", mID, ManagerIndexOfTable(mDB),
             int(mRecNo), OldFirst(), NewFirst());
}

const char* DbfEventList::Title()
{
    if (!mTitle[0])
        std::snprintf(mTitle, sizeof mTitle, "%d Aktionen", int(mEvents.size()));
    return mTitle;
}

size_t DbfEventList::Size() const
{
    size_t bytes = 0;
    for (const CDBEvent& e : mEvents)
        bytes += size_t((e.OldData() ? 1 : 0) + (e.NewData() ? 1 : 0)) * size_t(e.mSize);
    return bytes;
}

void DbfEventList::AddEvent(int kind, int id, CDbObj* db, int32_t recNo, const char* oldImage,
                            const char* newImage, int size)
{
    SetEntryTitle(*this, db, recNo);
    if (kind == DBF_EVENT_WRITE && !mEvents.empty()) {
        CDBEvent& last = mEvents.back();
        if (last.mKind == DBF_EVENT_WRITE && last.mDB == db && last.mRecNo == recNo) {
            (void)last.SetNewData(newImage, size);
            return;
        }
    }
    mEvents.emplace_back(kind, id, db, recNo, oldImage, newImage, size);
}

void DbfEventList::Log()
{
    TraceMsg(0, "### DbfEventList %s (%zu Bytes)\n", Title(), Size());
    for (const CDBEvent& e : mEvents)
        e.Log();
}

int ManagerIndexOfTable(const CDbObj* table)
{
    if (!table || !gNetzMngr)
        return 0;
    for (int i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        const CKyxObjArr* arr = gNetzMngr->mObjects[size_t(i)];
        if (arr && arr->mDB == table)
            return i;
    }
    return 0;
}

void RecordUndoEvent(int kind, CDbObj* table, int32_t recNo, char* oldImage, const char* newImage, int length)
{
    TraceMsg(2, "RecordUndoEvent %d, RecNo %d\n", kind, int(recNo));
    if (!MayRecord(table))
        return;
    if (kind == DBF_EVENT_WRITE) {
        // Fields the table keeps in memory only complete the image as read.
        (void)table->GetRecImage(recNo, oldImage, length, 1);
        if (oldImage && newImage && std::memcmp(oldImage, newImage, size_t(length)) == 0)
            return;
    }
    DbfEventList* entry = nullptr;
    if (gUndoRecorder.StepState == 1) {
        entry = gUndoBuffer.CurrentStep(1);
    } else {
        entry = gUndoBuffer.NewStep();
        if (gUndoRecorder.StepState == 0)
            gUndoRecorder.StepState = 1;
    }
    if (!entry) {
        AssertFailed("myEvt", __FILE__, __LINE__);
        return;
    }
    entry->AddEvent(kind, gUndoRecorder.EventCounter++, table, recNo, oldImage, newImage, length);
}

void SetUndoOff(int flag)
{
    gUndoRecorder.UndoOff = flag;
}

int IsUndoRunning()
{
    return gUndoRedoActive;
}
