// The network-wide indexes of object identifiers. Every object of the open
// network has a ZOLVEX ID: the text of its table's ZOLVEXID column when its
// type has one, else the ID name formed from its record. Two in-memory
// indexes (hash sets of name entries, letter case ignored) find objects by
// these identifiers; they are rebuilt whenever the network's tables are
// read and kept current by the editing code.
//
// While a network is read, the table readers hand every object's
// identifiers to three collector jobs on a pool of their own (one fills the
// ZOLVEX-ID index, one the index of types without the column, one the
// local-ID indexes of the object arrays); with ThreadCount below 2 every
// identifier is indexed at once on the reading thread. Duplicate ZOLVEX IDs
// are asked about (the first object keeps the identifier) until the user
// sends them to the log; questions raised on a worker thread are put on
// the interface thread. The unit also reports unresolved links and
// resolves a link end by identifier for import and paste.
#pragma once

#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ZOLVEXThread.h"
#include "SOURCE/netmodel/NameHash.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CClientID;
class CDbObj;
class CEditListProposals;
class CFldMap;
class CFldRef;
class CGraficObjwDB;
class CKyxObjArr;
class CStatusWindow;

// Set by callers that register a new object's identifier themselves.
extern int gSkipIDRegistration;

// The identifiers of one object on their way from a reading thread to the
// collectors. The texts are held whole: an ID name joins a type tag and up
// to three column texts and may be longer than any fixed buffer. The
// queues copy an item whole and never look into it.
struct IdCollectItem {
    int32_t hasIDFld = 0; // the type has a ZOLVEXID column
    std::string id;       // the ZOLVEXID text, or the ID name
    std::string localID;  // the local-ID field's text; empty without one
    uint16_t typ = 0;
    int32_t objNo = 0;
};
// A queue of items: appended at the back, taken from the front.
using CCollectorList = std::deque<IdCollectItem>;

// Kinds of collector queues.
inline constexpr int IDQUEUE_ZOLVEXIDS = 4;
inline constexpr int IDQUEUE_NOFLDIDS = 5;
inline constexpr int IDQUEUE_LOCALIDS = 6;

// A first-in first-out queue of collector items that several threads fill
// and one worker empties, guarded by one of the program's critical
// sections. The held queue is a heap object of its own, so that a worker
// takes a whole batch by exchanging it with its own empty queue: producers
// hold the lock for one copy, the worker for one pointer exchange.
class CCollectorQueue {
public:
    CCollectorQueue(int critSect, int kind);
    // Drops the items and frees the held queue; takes no lock.
    ~CCollectorQueue();
    CCollectorQueue(const CCollectorQueue&) = delete;
    CCollectorQueue& operator=(const CCollectorQueue&) = delete;

    void Push(IdCollectItem item);
    // Appends every item of items, oldest first, in one step inside the
    // critical section, and leaves items empty.
    void PushAll(CCollectorList& items);
    // 0 when the held queue is empty (local and the held queue stay as
    // they were); else exchanges the held queue with local, so that local
    // holds every item pushed so far in push order, and gives 1. A null
    // local is refused (0).
    int SwapOut(std::unique_ptr<CCollectorList>& local);
    // Items waiting, read under the lock: a hint, stale once returned.
    size_t Size();
    // Drops every item and gives the held queue's storage back. Takes no
    // lock: only while no worker can use the queue.
    void Clear();
    int Kind() const { return mKind; }
    int CritSect() const { return mCritSect; }

private:
    int mCritSect;
    int mKind;
    std::unique_ptr<CCollectorList> mQueue;
};

// Number of ZOLVEX-ID queue slots (one per manager index with option "#").
inline constexpr int IDQUEUE_SLOTS = 128;
// The critical section of slot s is s + IDQUEUE_FIRST_CRITSECT.
inline constexpr int IDQUEUE_FIRST_CRITSECT = 17;

// The ZOLVEX-ID queues by slot. Readers look a slot up without a lock; a
// missing queue is made under the slot's critical section.
class CCollectorQueueTable {
public:
    CCollectorQueue* Get(int slot) const { return mSlots[size_t(slot)].load(std::memory_order_acquire); }
    CCollectorQueue* GetOrCreate(int slot);
    // Deletes every queue (only while no reader or collector runs).
    void Clear();
    // Records waiting in all queues.
    size_t Waiting() const;

private:
    std::array<std::atomic<CCollectorQueue*>, IDQUEUE_SLOTS> mSlots{};
    std::array<std::unique_ptr<CCollectorQueue>, IDQUEUE_SLOTS> mOwned;
};

extern CCollectorQueueTable gIDCollectQueues;
extern CCollectorQueue gNoFldIDQueue;
extern CCollectorQueue gLocalIDQueue;
extern CMultiThreader gIDCollectPool;
// 1 while collecting (records are queued), 0 while finishing, -1 when
// aborting; written by the controlling thread, read by every collector.
extern std::atomic<int> gIDCollectState;

// The collector job: serves either the table of ZOLVEX-ID queues or one
// queue, taking whole queues at a time and indexing their records.
class CZolvexIDCollectThread : public CZOLVEXThread {
public:
    explicit CZolvexIDCollectThread(CCollectorQueueTable* queues) : mQueueTable(queues) {}
    explicit CZolvexIDCollectThread(CCollectorQueue* queue) : mQueue(queue) {}
    CZolvexIDCollectThread(const CZolvexIDCollectThread& other);

    CZOLVEXThread* Clone() const override { return new CZolvexIDCollectThread(*this); }
    void Run() override;
    // Records of the batch in hand not yet indexed.
    int Pending() const { return mPending.load(); }

private:
    CCollectorQueue* Source() const;
    void Handle(int kind, IdCollectItem& record);

    CCollectorQueueTable* mQueueTable = nullptr;
    CCollectorQueue* mQueue = nullptr;
    std::unique_ptr<CCollectorList> localQueue;
    std::atomic<int> mPending{0};
};

// The records one thread gathers while it reads a table: they reach the
// queues a batch at a time (when a batch is full and when the scope ends),
// so that no lock is taken per record. While a scope is open on a thread,
// EnqueueCollectorRecord on that thread adds to it. A scope given the
// array whose whole table this thread reads files that array's local IDs
// itself, in record order, as this thread is then the only one that reads
// records of the type.
class CCollectorBatchScope {
public:
    explicit CCollectorBatchScope(CKyxObjArr* ownArr);
    ~CCollectorBatchScope();
    CCollectorBatchScope(const CCollectorBatchScope&) = delete;
    CCollectorBatchScope& operator=(const CCollectorBatchScope&) = delete;

    // The scope open on this thread, or null.
    static CCollectorBatchScope* Current();
    // Takes a record for queue (handed over in order with the others).
    void Add(CCollectorQueue* queue, IdCollectItem record);
    // The array whose local IDs this thread files itself, or null.
    CKyxObjArr* OwnArr() const { return mOwnArr; }
    // Hands every gathered record to its queue.
    void Flush();

private:
    CKyxObjArr* mOwnArr;
    CCollectorBatchScope* mOuter;
    std::vector<std::pair<CCollectorQueue*, CCollectorList>> mLists;
    size_t mGathered = 0;
};

// Registers the identifiers of obj whose record is current in table: queued
// while a collection runs, else indexed at once (0, or -1 for a duplicate
// ZOLVEX ID). A read-only network registers nothing.
int RegisterObjID(CGraficObjwDB* obj, CDbObj* table);
// RegisterObjID with the object's own table.
int AddObjZOLVEXID(CGraficObjwDB* obj);
// Gives a new object of a type with a ZOLVEXID column a new unique ID and
// registers it: 0, or -1 when the new name is indexed already.
int RegisterNewObjZOLVEXID(CGraficObjwDB* obj);
// Removes the object's ZOLVEX ID from the index when the entry names this
// object; 1 when removed, else 0.
int RemoveObjZOLVEXID(CGraficObjwDB* obj);
// The object with this identifier (letter case ignored), or null (also for
// a blank text).
CGraficObjwDB* FindObjByZOLVEXID(const char* id);
// FindObjByZOLVEXID, else the node with this local ID.
CGraficObjwDB* FindObjByZOLVEXIDOrNodeID(const char* id);
// What the indexes hold for an identifier: the object's manager index and
// number.
struct CIDTarget {
    int16_t TYP = 0;
    int32_t RecNo = 0;
};
// The index entry of an identifier: the ZOLVEX IDs first, then the ID
// names of types without the column; null when none (or a blank text).
const CIDTarget* FindIDEntry(const char* id);

// The identifiers of obj from table's current record.
IdCollectItem MakeCollectorRecord(CGraficObjwDB* obj, CDbObj* table);
// Indexes a record's ZOLVEX ID (its local ID first): 0 added or already
// there, -1 duplicate.
int AddToAllZOLVEXIDIndex(IdCollectItem& record);
// Indexes the ID name of a type without ZOLVEXID column; 0.
int AddToNoFldIDIndex(IdCollectItem& record);
// Hands a record to the collectors.
void EnqueueCollectorRecord(IdCollectItem record);

// Creates the two indexes when they do not exist yet.
void CreateIDIndexes();
// Starts the collectors before the table readers run.
void StartIDCollection();
// Lets the collectors finish (abort 1: drop what is queued) and waits for
// them with progress text 3634; 0.
int FinishIDCollection(int abort, CStatusWindow* statusWin);
// Empties both indexes; 0.
int ClearIDIndexes();
// Entries of the two indexes.
size_t ZOLVEXIDCount();
size_t NoFldIDCount();
// The memory statistics of the indexes (32 bytes per entry) into buf of
// size bytes; the byte counts go to the non-null outputs. Gives buf.
char* GetIDIndexStatistics(char* buf, size_t size, int* outBytes, int* outBytesNoFld);
// Local IDs that contain pattern (upper case) as proposals; gives the
// number of proposals.
int ProposeLocalIDs(const char* pattern, CEditListProposals& proposals);

// Reports a link whose stored target does not resolve: asked about until
// the user sends such reports to the log (always the log in batch runs);
// -1.
int ReportUnresolvedLink(int typ, int32_t objNo, const char* id, int targetTyp, int32_t targetNo, int targetValid);
// ReportUnresolvedLink with the client identifier's name, type and number.
int ReportUnresolvedClientID(int typ, int32_t objNo, CClientID* id);
// Sets a link record's target columns of one side (0 start, 1 end) from the
// identifier or node name it holds: 1 resolved, else 0.
int ResolveLinkEndByID(int typ, CDbObj* table, CFldMap* map, int side);

// The column of a field reference in table (0 when missing), found without
// writing the reference, so that reading threads may share field maps.
int16_t ColumnOf(CDbObj* table, const CFldRef& ref);

// 1 when a message or question raised on this thread is shown on it: on
// the interface thread itself and in batch and unattended runs.
int DialogRunsHere();
// Runs a message or question raised on a worker thread on the interface
// thread (which serves it while it waits for the workers); in batch and
// unattended runs, and on the interface thread itself, at once. Gives fn's
// answer, or RUN_REQUEST_CANCELLED when the wait was aborted.
int RunDialogOnInterfaceThread(const std::function<int()>& fn);
