// Undo and redo of the element tables. Every record the table class
// writes or appends while the user works is recorded with its images
// before and after; the changes of one user action form one step, and the
// undo buffer keeps the last RECENTCOUNT steps. Undo puts the old images
// back and removes appended records; redo puts the new images back and
// appends again. Only table records are undone, never the drawing alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CDbObj;
class CGraficObjwDB;

// Kinds of a recorded table change.
inline constexpr int DBF_EVENT_WRITE = 1;
inline constexpr int DBF_EVENT_APPEND = 2;
// The commands of RunUndoCmd and the ring.
inline constexpr int UNDO_CMD = 100;
inline constexpr int REDO_CMD = 101;
// Steps the undo buffer keeps.
inline constexpr int RECENTCOUNT = 12;
// Bytes of a step title, its end byte included.
inline constexpr int UNDO_TITLE_SIZE = 256;

// One recorded table change: the record images before and after (either
// may be absent), each mSize bytes.
class CDBEvent {
public:
    CDBEvent(int kind, int id, CDbObj* db, int32_t recNo, const char* oldImage, const char* newImage, int size);

    // Replaces the new image by a copy of image (null drops it); a length
    // other than mSize is refused with an assertion: -1, nothing changed.
    int SetNewData(const char* image, int length);
    // The trace line of the event in the buffer listing.
    void Log() const;
    const char* OldData() const { return mHasOld ? mOld.data() : nullptr; }
    const char* NewData() const { return mHasNew ? mNew.data() : nullptr; }
    // The first byte of an image for the trace lines ('-' when absent).
    char OldFirst() const;
    char NewFirst() const;

    int mKind = 0;
    int mID = 0;
    int mSize = 0;
    CDbObj* mDB = nullptr;
    int32_t mRecNo = 0;

private:
    std::vector<char> mOld;
    std::vector<char> mNew;
    bool mHasOld = false;
    bool mHasNew = false;
};

// One step: its title, its changes in recording order and the field
// number (0 = none) that the table editor shows after an undo.
class DbfEventList {
public:
    // The title; an empty one becomes "%d Aktionen" with the event count.
    const char* Title();
    // Bytes held by the images of the step.
    size_t Size() const;
    // Adds one change under the recorder's step title and field number;
    // repeated writes of one record keep one event.
    void AddEvent(int kind, int id, CDbObj* db, int32_t recNo, const char* oldImage, const char* newImage,
                  int size);
    // Undoes (UNDO_CMD) or redoes (REDO_CMD) the step.
    void Run(int cmd);
    // The step's lines in the buffer listing.
    void Log();
    // Drops the events (title and field number stay until the next event).
    void Clear() { mEvents.clear(); }
    // 1 when undo (or redo) of the step would hit other records than it
    // recorded, because the table's length changed since: the message is
    // shown and nothing may be applied.
    int RefusesRun(int cmd);

    char mTitle[UNDO_TITLE_SIZE] = {};
    std::vector<CDBEvent> mEvents;
    uint16_t mFldNo = 0;
};

// The undo buffer: RECENTCOUNT steps, the number in use and the step that
// Undo runs.
class CUndoRing {
public:
    // The entry a command runs: Undo the last done step, Redo the one after
    // it; any other number is an entry index itself.
    int IndexOf(int cmd) const;
    // Makes room for a new step (dropping undone steps or the oldest) and
    // gives its emptied entry.
    DbfEventList* NewStep();
    // The entry mUsedNo (null when mUsedNo <= 0 and not forced).
    DbfEventList* CurrentStep(int force);
    // Undoes or redoes a step and rebuilds the menus; -1 when the step
    // was refused or no step is there.
    int Run(int cmd);
    // 1 when the command cannot run now.
    int IsDisabled(int cmd) const;
    // The title of the step the command would run; empty when none.
    const char* StepTitle(int cmd);
    // Empties every step.
    void Clear();

    std::array<DbfEventList, RECENTCOUNT> mEntries;
    int mCount = 0;
    int mUsedNo = 0;
    // Bit 0 keeps undone steps when a new one starts; bit 1 makes mUsedNo
    // the last done step.
    int mFlags = 2;
};

// The program's undo buffer.
extern CUndoRing gUndoBuffer;
// Set while a step is undone or redone; nothing is recorded then.
extern int gUndoRedoActive;

// The recorder's program-wide state between the step brackets.
struct CUndoRecorder {
    int EventCounter = 0; // the next event's ID
    int UndoOff = 0;      // step brackets do nothing while set
    // 0 a step begun without event yet, 1 the current step takes the next
    // events, 2 no step open (every event is a step of its own).
    int StepState = 2;
    char StepTitle[UNDO_TITLE_SIZE] = {};
    uint16_t StepFldNo = 0;
    int CounterAtBegin = 0; // event counter when the last titled step began
};
extern CUndoRecorder gUndoRecorder;

// Records one change of table: record recNo, the images before and after,
// length bytes each. Called by the table class after a successful record
// write (kind 1) or append (kind 2). Never fails towards the caller.
void RecordUndoEvent(int kind, CDbObj* table, int32_t recNo, char* oldImage, const char* newImage, int length);

// The undo-off flag (polygon input), and whether a step is being applied.
void SetUndoOff(int flag);
int IsUndoRunning();
// The index of the element manager whose table is table; 0 when none.
int ManagerIndexOfTable(const CDbObj* table);
// The object's identifiers leave the network's ID index and its type's
// local-ID index (an object taken back or removed by undo).
void UnregisterObjIDs(CGraficObjwDB* obj);
