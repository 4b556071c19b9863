// Builders of the list texts of a table's records, for tables whose lines
// read differently from the default name (or key, tab and name).
#pragma once

#include <cstdint>

class CDbObj;

class CListStrBuilder {
public:
    virtual ~CListStrBuilder() = default;
    // The list text of record Rec of Table into Out (256 bytes); gives Out.
    virtual char* Build(CDbObj* Table, int32_t Rec, char* Out) = 0;
};
