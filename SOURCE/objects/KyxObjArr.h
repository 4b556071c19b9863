// The element manager: the object array of one element type together with
// its table. So far only what the validators and the error reports read:
// the object count and the table.
#pragma once

#include <cstddef>
#include <cstdint>

class CKyxDbObj;

class CKyxObjArr {
public:
    virtual ~CKyxObjArr() = default;

    // The manager's table; an internal error "mDB" and null when it has none.
    virtual CKyxDbObj* DB();
    // Whether the type keeps a table.
    int HasDB() const { return mDB != nullptr; }
    // Writes the manager's line of the memory report into `line` and gives
    // the bytes of its objects, its cached fields and its local identifiers.
    virtual void MemoryReport(char* line, size_t size, int64_t& objBytes, int64_t& fldBytes, int64_t& idBytes);

    // Objects 1 .. mCount are in use; slot 0 is the dummy object.
    int32_t mCount = 0;
    CKyxDbObj* mDB = nullptr;
};
