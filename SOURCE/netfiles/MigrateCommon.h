// Helpers shared by the migration steps of older networks: the option of
// a version-6 run, the element managers of the open network, a scope in
// which table writes count as outside the network open, and a new object
// loaded from the record just appended to its table.
#pragma once

#include <cstdint>
#include <memory>

class CKyxObjArr;
class CGraficObjwDB;

// The question whether the pipe-valve table should be made was put during
// this open (valves kept in the pipe records).
extern int gHysTableAsked;
// Forgets the answers of the previous open; called when a network opens.
void ResetMigrationState();

// Whether the networks of this run come from version 6 (option 6To7).
bool SixTo7Run();
// The manager of type typ in the open network, or null.
CKyxObjArr* MigrMngr(uint16_t typ);

// Clears the network-opening flag for its lifetime, so that the tables
// written meanwhile are written as outside the open.
class CWriteOutsideOpen {
public:
    CWriteOutsideOpen();
    ~CWriteOutsideOpen();
    CWriteOutsideOpen(const CWriteOutsideOpen&) = delete;
    CWriteOutsideOpen& operator=(const CWriteOutsideOpen&) = delete;

private:
    int mSaved;
};

class CKyxDbObj;

// The general-parameter table: the manager's own when it is open, else
// one opened for the caller's scope (null when it cannot be opened).
class CGenTable {
public:
    CGenTable();
    ~CGenTable();
    CGenTable(const CGenTable&) = delete;
    CGenTable& operator=(const CGenTable&) = delete;
    CKyxDbObj* Table() { return mTable; }

private:
    std::unique_ptr<CKyxDbObj> mOwn;
    CKyxDbObj* mTable = nullptr;
};
// 1 when the general-parameter table has the column name.
bool GenTableHasColumn(const char* name);

// A new object of mngr (New) loaded from the table's last record, which
// was just appended; null when the object cannot be made or the objects
// and records of the type are out of step.
CGraficObjwDB* NewFromLastRec(CKyxObjArr* mngr);
// The same for record rec (from 0) of a batch appended before: the
// objects must reach up to the record before it.
CGraficObjwDB* NewFromRec(CKyxObjArr* mngr, int32_t rec);

class CFldRef;
// Puts text into the referenced column of the current record of db: a
// number column gets the number the text starts with, so that it is
// stored in the column's own format. Nothing for a missing column.
void PutColText(CKyxDbObj* db, CFldRef& ref, const char* text);
