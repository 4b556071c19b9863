// The element manager: the object array of one element type together with
// its table, its field map and its local-ID index. Slot 0 holds a dummy
// object that is never counted; the objects of the network are slots
// 1 .. mCount, so an object's number is its slot and its table record is
// the number minus 1. The array grows with 50 spare slots, refuses blocks
// of 2 GB and more, and answers the plain questions about its type.
//
// Each slot owns its object. Removing an object destroys it and moves the
// later objects down by one slot, so their numbers drop by one as the
// numbering rules ask, without moving any object's bytes. The objects a
// table needs are made together in one block of the array rather than one
// allocation each; the block lives until the array is freed.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

class CBinFile;
class CCoreGraficObj;
class CDbObj;
class CElementDesc;
class CFldMap;
class CGraficObjwDB;
class CKyxDbObj;
class CKyxDrawObj;
class CLocalIDIndex;
class CStatusWindow;
class CKyxDrawObj;
class CWorldPoint;

// mFlags: the objects are needed although the type's view options are all
// off; the overlay reader started on the array; cleared when the table is
// opened.
inline constexpr uint32_t OBJARR_NEEDED = 0x1;
inline constexpr uint32_t OBJARR_OVERLAYREAD = 0x2;
inline constexpr uint32_t OBJARR_TABLEOPENED = 0x10;

// Destroys a slot's object: in place when it lives in a block of its
// array, else with delete.
struct CSlotDeleter {
    bool inBlock = false;
    void operator()(CCoreGraficObj* obj) const;
};
using CSlotPtr = std::unique_ptr<CCoreGraficObj, CSlotDeleter>;

class CKyxObjArr {
public:
    // An array without type (tables and tests that fill slots themselves).
    CKyxObjArr();
    // The manager of the type described by Desc (may be null) at index
    // MngrIndex: takes the descriptor's object size, its table and a copy
    // of its field map, and sets the descriptor's public-manager variable.
    // Arrays are made only while no network manager exists (an internal
    // error otherwise).
    CKyxObjArr(CElementDesc* Desc, uint16_t MngrIndex);
    virtual ~CKyxObjArr();
    CKyxObjArr(const CKyxObjArr&) = delete;
    CKyxObjArr& operator=(const CKyxObjArr&) = delete;

    // Appends N freshly constructed objects, growing by N + 50 slots when
    // needed; the first new object, or null when the array can not grow.
    virtual CCoreGraficObj* AddObjects(int32_t N);
    // Releases object mCount and drops it; an emptied array keeps slot 1
    // freshly constructed.
    virtual void RemoveLast();
    // Object mCount (the dummy when empty).
    virtual CCoreGraficObj* LastObj();
    // The manager's table; an internal error "mDB" and null when it has none.
    virtual CKyxDbObj* DB();
    // The manager's field map; an internal error "mFldMap" and null when
    // it has none.
    virtual CFldMap* FldMap();
    // Bytes of one record: the table's record size; without table the
    // object size (labels: the smallest power of two that holds the
    // largest label).
    virtual int32_t RecSize();
    // Whether the type keeps a table. Free drawing objects keep theirs only
    // while a network manager exists, which sets that rule up.
    virtual int HasDB() const;
    // 1 when the array's own table object has its file open, whatever
    // HasDB says (pipe valves can live in the pipe table instead).
    int HasOwnTableFile() const;
    // The descriptor's file letter and current display names (Name: the
    // type in trace lines; NameStem: the type in messages about its table).
    virtual char FileLetter() const;
    virtual const char* Caption() const;
    virtual const char* Name() const;
    virtual const char* NameStem() const;
    // Descriptor predicates.
    virtual int IsMoveable() const;
    virtual int IsIndependent() const;
    virtual int IsStrek() const;
    virtual int IsFreeMoveable() const;
    virtual int IsKnoDependent() const;
    // 1 when objects of this free drawing-object type can hang under the
    // objects of Other: Other is another array, and it is a picture
    // manager (21, 22) exactly when this type is a DXF child.
    virtual int CanBeChildOf(CKyxObjArr* Other);
    // The object with this local ID, or null.
    virtual CGraficObjwDB* FindLocalID(const char* id);

    // Visibility, drawing and search over the array.
    // 0 when a low-memory type with all view options off is skipped while
    // the network is opened; else 1.
    int LoadWanted() const;
    // first = last = 0: the whole array on the worker pool (the visible
    // count starts at 0); else objects first .. last get their shown bit
    // (hidden when the manager is scale-hidden), each shown one counted.
    virtual void SetVisibles(int first, int last);
    // Draws the shown objects in up to nine passes grouped by attributes.
    virtual void DrawAll(int markMode);
    // Draws every shown object with Draw (1, 1).
    void DrawVisible();
    // The topmost object hit at pos: from -1 means mCount; a negative to
    // searches from down to -to here, else the whole array on the pool.
    CCoreGraficObj* SearchByPosition(const CWorldPoint* pos, int from, int selOnly, int to);
    // The first object whose ID name is exactly name, or null.
    CGraficObjwDB* FindByIDName(const char* name);
    // The first free-movable object (not deleted, not exclude) at point:
    // strictly inside its rectangle (byRect) or with its position in the
    // pick box; null when none.
    CKyxDrawObj* FindFreeXY(const double* point, CKyxDrawObj* exclude, int byRect);

    // The type's table in the open network. OpenDB makes the file present
    // (from the medium's master when missing), opens it and, when the block
    // is allocated or the type reads its records anyway, reads them: 0 or -1.
    virtual int OpenDB();
    // Reads every record into a fresh block: 1 read, 0 nothing to do, -1
    // failed or cancelled (the type is then hidden and emptied). Mode 0 only
    // for a shown type, 1 also for a hidden one, 2 also re-reads an
    // allocated block.
    virtual int LoadObjects(int mode);
    // ReadFromDB of the whole table unless a low-memory type stays empty
    // while the network is opened: 0 or the result of ReadFromDB.
    virtual int ReadAllFromDB();
    // Fills objects from..to from their records of table (null: mDB;
    // 0, 0: the whole table): 0, nonzero when cancelled or told to stop,
    // -1 on an internal error.
    virtual int ReadFromDB(CStatusWindow* statusWindow, CDbObj* table, int from, int to);
    // Opens the table at path with options (the read-only flag): 0 or -1.
    virtual int OpenDBFile(const char* path, int options);

    // The array's blocks in the network's binary files (write 1 writes, 0
    // reads; version is the file's version number, 406 for "4.6"). The
    // manager data block of the configuration file: the type's view bits
    // and the table's field lists and search and replace fields; 0 or -1.
    [[nodiscard]] virtual int ReadWriteMngrData(int write, CBinFile& file, int32_t version);
    // The count block: a 16-bit count before 3.0, 32 bits from 3.0, the
    // DDR tag from 3.2. With a filter (a group object) the count is that of
    // the group's members; read counts of DXF children and filtered reads
    // go to newCount. 0, 1 when a value was not transferred, -1 on a tag
    // error.
    [[nodiscard]] virtual int ReadWriteCount(int write, CBinFile& file, int32_t version, CKyxDrawObj* filter,
                                             int32_t* newCount);
    // The object block: each object's own record (from object 0 before
    // 3.0, from 1 after), the DDR tag from 3.2; a filtered read appends the
    // group's newCount objects. 0, an object's nonzero result, or -1.
    [[nodiscard]] virtual int ReadWriteArr(int write, CBinFile& file, int32_t version, CKyxDrawObj* filter,
                                           int32_t* newCount);
    // The count block, then the object block with that count; -1 when the
    // count failed.
    [[nodiscard]] virtual int ReadWrite(int write, CBinFile& file, int32_t version, CKyxDrawObj* filter);
    // The table's scenario block of the scenario file (flags: leave out
    // deleted records); 0, 1 when the stored values do not fit the table,
    // -1 on failure or without a table.
    [[nodiscard]] virtual int ReadWriteDB(int write, CBinFile& file, int32_t version, int flags);
    // Moves objects kept only in the graphic file into the type's table,
    // record by record; 0 or -1.
    virtual int MigrateToDB();
    // Closes the table, deletes the type's index file when objects were
    // held, and empties the count.
    virtual void CloseDB();
    // 1 when a whole-table read is worth splitting over ThreadsPerFile
    // threads: more than 100,000 objects, neither node-dependent nor point
    // clients, and no migration run.
    int ReadsInParallel(int ThreadsPerFile, int MigrationRun) const;

    // Grows the slots to mCount + 50, or MinCount when larger, creates the
    // local-ID index on a first allocation of a type with a local-ID field
    // and constructs the new slots through the element factory (slot 0 the
    // dummy on a first allocation). Skipped (0) while a network is read for
    // a low-memory type with all view options off, unless Force. A block of
    // 2,147,483,647 bytes or more is refused with a message (-1).
    virtual int Allocate(int Force, int32_t MinCount);
    // Releases every slot and the local-ID index; back to unallocated.
    virtual void Free();
    // Drops the objects from the count without touching the slots.
    virtual void ResetCount();
    // Checks around direct access to the slots (internal errors "mArr",
    // "mArr == NULL").
    virtual void Lock();
    virtual void Unlock();
    // Constructs objects of the type's class in slots From .. ArrCount() - 1.
    virtual void ConstructInPlace(int32_t From);
    // An operation that no array type implements: an internal error.
    virtual void NotImplemented();
    // The statistics line "%12s|%3d|%12s|%3d|%12s|%12s|%8s|%s\n" into
    // buffer (when given): slots, object size, block bytes, field caches,
    // cache bytes, index bytes, index entries, the type's name. The byte
    // counts go to the non-null outputs. Gives buffer.
    virtual char* GetStatistics(char* buffer, size_t size, int64_t* block, int64_t* cache, int64_t* index);

    // Object arrNo (0 the dummy, 1 .. mCount the objects). An internal
    // error and null when the array is not allocated or arrNo is out of
    // range.
    CCoreGraficObj* GetObj(int32_t arrNo) const;
    // Slot i (0 .. ArrCount() - 1), or null after the internal error.
    CCoreGraficObj* GetSlot(int32_t i) const;
    int32_t Count() const { return mCount; }
    uint16_t MngrIndex() const { return mMngrIndex; }
    CElementDesc* Desc() const { return mDesc; }
    // The type's class code.
    uint16_t Typ() const;
    int32_t Size() const { return mObjSize; }
    // 1 when the objects may be read: allocated, and all records read or
    // no table.
    int DataInMem() const;
    // The table's record count when it has an open file, else 0.
    int32_t RecCount() const;
    // 1 when the type's view options are all off; a point server answers
    // for its client type.
    int ViewFlagsOff() const;
    // The default layer of the type (0 while the network has none for it).
    uint16_t GetDefaultLayer();
    // The layer new objects of the type get.
    uint16_t GetNewObjLayer();
    // Raise or lower the selection count by one (interlocked) and check
    // 0 <= mSelectCount <= mCount afterwards (internal error otherwise).
    void IncSelectCount();
    void DecSelectCount();
    int32_t SelectCount() const { return mSelectCount.load(); }
    int32_t VisibleCount() const { return mVisibleCount.load(); }
    // Starts a visibility count afresh; counts one visible object (any thread).
    void ResetVisibleCount() { mVisibleCount = 0; }
    void AddVisible() { ++mVisibleCount; }
    // No object counts as selected (a network just read).
    void ClearSelectCount() { mSelectCount = 0; }

    // Whole-array operations on the selection. Each walks objects 1 ..
    // mCount in number order and does nothing on an empty array; the
    // objects' own operations do the work (KyxObjArrSelection*.cpp).
    // Toggles the selection of objects from .. to (from -1: all) that are
    // shown, not selection-locked and cross the device box (l, t, r, b).
    virtual void SelectInBox(int l, int t, int r, int b, int from, int to);
    // Toggles the objects, not selection-locked, that cross the box and
    // have a corner inside the lasso (crossing lists px, py of count
    // entries, X ascending, keyed by device x; by device y when byColumns
    // is 0). Hidden ones only when the one selected object of the network
    // is the single selected polygon.
    virtual void SelectInPolygon(const int* px, const int* py, int l, int t, int r, int b, int count,
                                 int byColumns = 1);
    // Walks the selected objects for the summary state of the editing
    // modes: 1 when a second selected object was found (state 100), else 0.
    virtual int SearchSelectObj();
    // Widens rect (r0, r1, r2, r3, set up by the caller) by the device
    // rectangles of the selected objects.
    virtual void GetSelExtent(int* rect);
    // The first nonzero HitCode of a selected object at pos, else 0.
    virtual int HitSelected(const CWorldPoint* pos);
    // Unmarks and deletes every selected object; removed objects (no
    // table) move the next one into their slot, which is examined again.
    virtual void DeleteSelected();
    // on: marks the selected shown objects; off: unmarks the selected
    // ones (deselecting them with deselect).
    virtual void HighlightSelected(int on, int deselect);
    // The move outlines of the selected objects at offset (after erasing
    // those at oldOffset when erase is set).
    virtual void DrawMoveOutlines(int erase, const CWorldPoint& offset, const CWorldPoint& oldOffset);
    // Ends a drag of the selected objects (and of the bends that follow
    // their own selection test): outline erased, point types placed at
    // position, shown state recomputed.
    virtual void FinishMove(const CWorldPoint& position, const CWorldPoint& offset);
    // Moves every selected object by offset.
    virtual void ShiftSelected(const CWorldPoint& offset);
    // Invalidates the selected shown objects.
    virtual void UnDrawSelected();
    // Deselects the selected objects that are not visible.
    virtual void DeselectInvisible();
    // moved 1: the objects moved with the last move, else the selected
    // ones, let the objects that hang on them follow; nothing while the
    // matching count is 0.
    virtual void UpdateChildren(int moved);
    // Marks the selected objects as moved (mMovedCount = mSelectCount);
    // ClearMoved takes the mark off again.
    void MarkMoved();
    void ClearMoved();
    // Invalidates the shown objects moved with the last move.
    void UnDrawMoved();
    // Places every selected object at position.
    void MoveSelectedTo(const CWorldPoint& position);
    // Selects (with its mark) every visible object not yet selected.
    void SelectAllVisible();
    // The move outlines of the selected objects at offset.
    void DrawSelectedOutlines(const CWorldPoint& offset);
    // Moves every selected object by offset with its own move operation
    // (links and bends through their element classes): how many moved.
    int32_t MoveSelectedBy(const CWorldPoint& offset);

    // Local-ID index. Every operation first checks that the array has an
    // index and the type a local-ID field (internal errors "mLocalIDAVL",
    // "Desc()->LocalIDFld()").
    // Files id -> objNo; a duplicate is reported (a message box once or
    // with warn, then the protocol log) and the first object keeps the ID.
    // Blank IDs and read-only networks file nothing.
    void AddLocalID(const char* id, int objNo, int warn);
    // Erases id when it maps to exactly objNo.
    void RemoveLocalID(const char* id, int objNo);
    // Files the local ID of obj's record under obj's number.
    void AddObjLocalID(CGraficObjwDB* obj);
    // Gives obj a local ID no other object of the type has: with force the
    // current ID with a letter suffix ("-A", "-B" ... within the column's
    // width) first, then the next value of the type's local-ID pattern.
    // 0 (also when nothing needed doing), or -1.
    int NewLocalID(CGraficObjwDB* obj, int force);
    CLocalIDIndex* LocalIDIndex() const { return mLocalIDAVL.get(); }

    // The first object, not deleted, whose name equals Name ignoring case
    // (the node manager searches its local IDs); null when none.
    CGraficObjwDB* FindObjByName(const char* Name);
    // Counts Name up until no object has it; 0, or -1 when the name can
    // not grow within the width of the name field.
    int MakeUniqueName(char* Name);

    // Filling an array of no type by hand: slot 0 takes Dummy (objects
    // held before are dropped), AddObj appends an object of this manager.
    int Allocate(std::unique_ptr<CCoreGraficObj> Dummy);
    CCoreGraficObj* AddObj(std::unique_ptr<CCoreGraficObj> Obj);
    // Destroys object arrNo (1 .. mCount) and moves the later objects down
    // one number. 0, or -1 (internal error) for a bad number.
    int RemoveObj(int32_t arrNo);

    // Slots held (the dummy, the objects and the spare ones).
    int32_t ArrCount() const { return int32_t(mSlots.size()); }
    // Makes spare slots up to a total of n (never fewer than held); the
    // element factory fills them.
    void ReserveSlots(int32_t n);
    // Puts Obj into slot i (0 .. ArrCount() - 1), replacing what was there.
    void SetSlot(int32_t i, std::unique_ptr<CCoreGraficObj> Obj);
    // Constructs objects of class T (made with this array) in slots From ..
    // ArrCount() - 1, all in one new block of the array.
    template <class T>
    void BuildSlotsInBlock(int32_t From);

    uint32_t mFlags = 0;
    int32_t mLocalIDWarned = 0;
    CKyxDbObj* mDB = nullptr;
    // Objects 1 .. mCount are in use; slot 0 is the dummy object.
    int32_t mCount = 0;
    int32_t mMovedCount = 0;
    CElementDesc* mDesc = nullptr;
    std::unique_ptr<CFldMap> mFldMap;
    // Related arrays, set by the network manager: the point-server array of
    // a point-client type and the point-client array of a point server, the
    // arrays of the first and second parent types and of the first child
    // type.
    CKyxObjArr* mSrvrArr = nullptr;
    CKyxObjArr* mClientArr = nullptr;
    CKyxObjArr* mParentArr1 = nullptr;
    CKyxObjArr* mParentArr2 = nullptr;
    CKyxObjArr* mChildArr = nullptr;
    // Both are read by the network reader's threads that wait for this
    // array while another thread reads it, so they are atomic.
    std::atomic<int32_t> mAlloced{0};
    // All records of the table have been read into the objects.
    std::atomic<int32_t> mInMem{0};
    uint16_t mMngrIndex = 0;
    int32_t mObjSize = 0;
    uint16_t mDefaultLayer = 0;

protected:
    // Raises "mLocalIDAVL" or "Desc()->LocalIDFld()" and gives 0 unless
    // the array has an index and the type a local-ID field.
    int HasLocalIDIndex();
    // Grows the slots to n and constructs the new ones; 0, or -1 when the
    // block would reach 2 GB.
    int GrowSlots(int32_t n);
    // Makes slots for objects first .. mCount before they are read from a
    // binary file; 0 or -1.
    int ReserveForRead(int32_t first);
    // After a count block was read for a type that also has an open table:
    // an empty table gives way and its files are deleted, a table with
    // records is kept; both are logged.
    void ResolveTableConflict();

private:
    // Memory of size bytes for objects, kept until the array is freed.
    std::byte* NewObjectBlock(size_t size);
    // Puts an object constructed in a block of this array into slot i.
    void PlaceSlot(int32_t i, CCoreGraficObj* Obj);

    std::unique_ptr<CLocalIDIndex> mLocalIDAVL;
    // Declared before the slots, so that the objects in a block are
    // destroyed before its memory is given back.
    std::vector<std::unique_ptr<std::byte[]>> mBlocks;
    std::vector<CSlotPtr> mSlots;
    std::atomic<int32_t> mVisibleCount{0};
    std::atomic<int32_t> mSelectCount{0};
};

template <class T>
void CKyxObjArr::BuildSlotsInBlock(int32_t From)
{
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "a block holds objects of the default alignment");
    const int32_t first = From < 0 ? 0 : From;
    if (first >= ArrCount())
        return;
    std::byte* block = NewObjectBlock(size_t(ArrCount() - first) * sizeof(T));
    for (int32_t i = first; i < ArrCount(); ++i)
        PlaceSlot(i, new (block + size_t(i - first) * sizeof(T)) T(this));
}

// View options and scale of element types (manager index mngr).
// 1 when the type's view bits (its lowest mLayerCount bits) are all 0.
int NoViewFlags(const CElementDesc* desc, uint16_t bits);
// With mLayerCount <= 1 the bits themselves; else 1 when all of the
// lowest mLayerCount bits are set (bit 2 ignored for nodes).
int AllViewFlags(const CElementDesc* desc, uint16_t bits);
// House connections, 9, 69, 79, 80, 81 and in-line pipe-dependent types
// except 41.
int IsScaleDependentMngr(int mngr);
// The map scale number of the current view.
double MapScaleNumber();
int IsMngrScaleHiddenAt(int mngr, float threshold);
int IsMngrScaleHidden(int mngr);
int IsScaleAboveThreshold();
int32_t CountScaleHiddenObjects();
// Hides every object of a scale-hidden array: 1, else 0.
int HideScaleHiddenObjects(CKyxObjArr* arr);
