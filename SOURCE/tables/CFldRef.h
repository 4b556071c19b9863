// A reference to one column of a table by its DBF field name, with the
// column's number cached from the table it was last resolved against.
// The name is the durable key; the number is only a cache. A field map is
// shared by the workers that read one table in slices, each through its own
// copy of the table, so the cached number is an atomic: they all resolve
// the name to the same column and may refresh the cache at the same time.
#pragma once

#include <atomic>
#include <cstdint>

class CBinFile;
class CDbObj;
struct CDefaultFldDef;

class CFldRef {
public:
    CFldRef() = default;
    explicit CFldRef(const char* Name);
    // The number is taken as int so that a literal 0 means number 0, not
    // a null table; it is stored as a 16-bit field number.
    CFldRef(const char* Name, int No);
    CFldRef(const char* Name, CDbObj* theDB);
    CFldRef(const CFldRef& other);
    CFldRef& operator=(const CFldRef& other);

    // Stores the number, then checks and stores the name; 0 or -1.
    int Set(const char* Name, int16_t No);
    // Resolves the name in the table and caches the result (0 = missing).
    int16_t GetFldNoInDB(CDbObj* theDB);
    // Resolves the name in the table of element type Typ (0 without one).
    int16_t GetFldNo(uint16_t Typ);
    // Points the reference at column No of the table of element type Typ,
    // taking the column's name; 0, or -1 without table or for a bad number.
    int SetByNo(uint16_t Typ, int16_t No);
    // Translates a field number stored by an old file version into a name:
    // 1 when the table's descriptions (then mFldNo is set) or the type's
    // default definitions (then mFldNo stays 0) know it, 0 when not, -1
    // without a table. Old numbers compare unsigned (1 .. 255).
    int RemapOldFldNo(CDbObj* theDB, uint8_t OldNo);
    int RemapOldFldNo(CDbObj* theDB, uint8_t OldNo, const CDefaultFldDef* DefList);
    int RemapOldFldNo(const char* TypeName, uint8_t OldNo);
    // Reads or writes the reference in the form of the file's version:
    // below "5.0" the number as one byte, below "5.2" the 32 name bytes,
    // from "5.2" on the name as a string record. 0, or 1 on an I/O failure.
    [[nodiscard]] int ReadWrite(int Write, CBinFile& File, const char* Version);

    const char* Name() const { return mName; }
    int16_t FldNo() const { return mFldNo.load(std::memory_order_relaxed); }
    bool FldFound() const { return FldNo() > 0; }
    bool operator==(const char* Name) const;

private:
    char mName[32] = {};
    std::atomic<int16_t> mFldNo{0};
};
