// The element manager: the object array of one element type together with
// its table. So far only what the validators and the error reports read:
// the object count and the table.
#pragma once

#include <cstdint>

class CKyxDbObj;

class CKyxObjArr {
public:
    virtual ~CKyxObjArr() = default;

    // The manager's table; an internal error "mDB" and null when it has none.
    virtual CKyxDbObj* DB();
    // Whether the type keeps a table.
    int HasDB() const { return mDB != nullptr; }

    // Objects 1 .. mCount are in use; slot 0 is the dummy object.
    int32_t mCount = 0;
    CKyxDbObj* mDB = nullptr;
};
