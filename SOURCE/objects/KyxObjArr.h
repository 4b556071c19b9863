// The element manager: the object array of one element type together with
// its table. So far what the object classes, the validators, the error
// reports and the worker jobs over its objects use: the objects by number
// (slot 0 a dummy, 1 .. mCount the objects), adding and removing objects,
// the selection count, the table, the field map, the descriptor, and
// finding objects by name. Loading, drawing and the whole-array operations
// come with the object array.
//
// Each slot owns its object. Removing an object destroys it and moves the
// later objects down by one slot, so their numbers drop by one as the
// numbering rules ask, without moving any object's bytes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CCoreGraficObj;
class CElementDesc;
class CFldMap;
class CGraficObjwDB;
class CKyxDbObj;

class CKyxObjArr {
public:
    CKyxObjArr();
    // The manager of the type described by Desc (may be null) at index
    // MngrIndex: takes the descriptor's object size and a copy of its field
    // map. The table is set by the caller (mDB).
    CKyxObjArr(CElementDesc* Desc, uint16_t MngrIndex);
    virtual ~CKyxObjArr();
    CKyxObjArr(const CKyxObjArr&) = delete;
    CKyxObjArr& operator=(const CKyxObjArr&) = delete;

    // The manager's table; an internal error "mDB" and null when it has none.
    virtual CKyxDbObj* DB();
    // Whether the type keeps a table.
    int HasDB() const { return mDB != nullptr; }
    // The manager's field map; an internal error "mFldMap" and null when
    // it has none.
    virtual CFldMap* FldMap();
    // Writes the manager's line of the memory report into `line` and gives
    // the bytes of its objects, its cached fields and its local identifiers.
    virtual void MemoryReport(char* line, size_t size, int64_t& objBytes, int64_t& fldBytes, int64_t& idBytes);

    CElementDesc* Desc() const { return mDesc; }
    int32_t Size() const { return mObjSize; }
    int32_t Count() const { return mCount; }

    // Makes slot 0 hold the dummy object; drops objects held before.
    // 0, or -1 (internal error "Dummy") without one.
    int Allocate(std::unique_ptr<CCoreGraficObj> Dummy);
    // Appends an object of this manager as number mCount + 1; gives it, or
    // null (internal error) when the block is not allocated or the object
    // belongs to another manager.
    CCoreGraficObj* AddObj(std::unique_ptr<CCoreGraficObj> Obj);
    // Object arrNo (0 the dummy, 1 .. mCount the objects). An internal
    // error and null when the block is not allocated or arrNo is out of
    // range.
    CCoreGraficObj* GetObj(int32_t arrNo) const;
    // Destroys object arrNo (1 .. mCount) and moves the later objects down
    // one number. 0, or -1 (internal error) for a bad number.
    int RemoveObj(int32_t arrNo);

    // Raises or lowers the selection count by one (interlocked) and checks
    // 0 <= mSelectCount <= mCount afterwards (internal error otherwise).
    void AddSelectCount(int Delta);
    int32_t SelectCount() const { return mSelectCount.load(); }

    // The layer number that new objects of the type get.
    int GetNewObjLayer() const { return mDefaultLayer; }
    // The first object, not deleted, whose name equals Name ignoring case
    // (the node manager searches its local IDs); null when none.
    CGraficObjwDB* FindObjByName(const char* Name);
    // Counts Name up until no object has it; 0, or -1 when the name can
    // not grow within the width of the name field.
    int MakeUniqueName(char* Name);
    // The object with this local ID, or null. The local-ID index of the
    // array is not built yet: the objects are searched one by one.
    CGraficObjwDB* FindLocalID(const char* LocalID);
    // Gives the object a local ID that no other object of the type has:
    // with Force the current ID with a letter suffix ("-A", "-B" ... within
    // the column's width). Drawing IDs from the type's local-ID pattern
    // comes with the local-ID index; until then that path fails with a
    // trace line. 0 (also when nothing needed doing), or -1.
    int NewLocalID(CGraficObjwDB* Obj, int Force);

    // Grows the slots to mCount + 50, or MinCount when larger, and
    // constructs the new ones through the element factory (slot 0 the
    // dummy on a first allocation). Skipped (0) while a network is read for
    // a low-memory type with all view options off, unless Force. A block of
    // 2,147,483,647 bytes or more is refused with a message (-1).
    int Allocate(int Force, int32_t MinCount);
    // Appends N freshly constructed objects, growing by N + 50 slots when
    // needed; the first new object, or null when the array can not grow.
    CCoreGraficObj* AddObjects(int32_t N);
    // Releases object mCount and drops it; an emptied array keeps slot 1
    // freshly constructed.
    void RemoveLast();
    // Slot i (0 .. ArrCount() - 1), or null after the internal error.
    CCoreGraficObj* GetSlot(int32_t i) const;
    // Releases every slot and returns to the unallocated state.
    void Free();
    void ResetCount() { mCount = 0; }
    // 1 when the type's view options are all off.
    int ViewFlagsOff() const;
    // The statistics line "%12s|%3d|%12s|%3d|%12s|%12s|%8s|%s\n" into
    // buffer (when given): slots, object size, block bytes, field caches,
    // cache bytes, index bytes, index entries, the type's name. The byte
    // counts go to the non-null outputs. Gives buffer.
    char* GetStatistics(char* buffer, size_t size, int64_t* block, int64_t* cache, int64_t* index);

    // Objects 1 .. mCount are in use; slot 0 is the dummy object.
    int32_t mCount = 0;
    CKyxDbObj* mDB = nullptr;
    CElementDesc* mDesc = nullptr;
    uint16_t mMngrIndex = 0;
    int32_t mObjSize = 0;
    uint16_t mDefaultLayer = 0;
    std::unique_ptr<CFldMap> mFldMap;
    // Related arrays: the parent (pipe) array of dependent objects, the
    // child array, and the point-server and point-client arrays.
    CKyxObjArr* mParentArr1 = nullptr;
    CKyxObjArr* mChildArr = nullptr;
    CKyxObjArr* mSrvrArr = nullptr;
    CKyxObjArr* mClientArr = nullptr;

    // Slots held (the dummy, the objects and any spare ones made ready).
    int32_t ArrCount() const { return int32_t(mSlots.size()); }
    // Makes spare slots up to a total of n (never fewer than held); the
    // element factory fills them.
    void ReserveSlots(int32_t n);
    // Puts Obj into slot i (0 .. ArrCount() - 1), replacing what was there.
    void SetSlot(int32_t i, std::unique_ptr<CCoreGraficObj> Obj);

private:
    std::vector<std::unique_ptr<CCoreGraficObj>> mSlots;
    std::atomic<int32_t> mSelectCount{0};
};
