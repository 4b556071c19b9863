// The element managers and tables of the open network as the consumption
// distribution reads them, and the question its passes put for an object
// they cannot place.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdint>

// The manager of element type Mngr; null without a network.
inline CKyxObjArr* ElementArr(uint16_t Mngr)
{
    return gNetzMngr ? gNetzMngr->Obj(Mngr) : nullptr;
}

// The manager's table when it has a file, else null.
inline CKyxDbObj* ElementTable(uint16_t Mngr)
{
    CKyxObjArr* arr = ElementArr(Mngr);
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    return db && db->HasFile() ? db : nullptr;
}

// The number of records of the manager's table; 0 without a table.
inline int32_t ElementRecords(uint16_t Mngr)
{
    CKyxDbObj* db = ElementTable(Mngr);
    return db ? db->RecCount() : 0;
}

// Object No (from 1) of the manager, when its objects are in memory, reads
// its record again: statuses a pass wrote into the table (a node's
// DSTATUS and FSTATUS) then hold for the object, which the calculation
// reads. 0, or -1 when the record cannot be read.
inline int RereadElementObj(uint16_t Mngr, int32_t No)
{
    CKyxObjArr* arr = ElementArr(Mngr);
    if (!arr || !arr->DataInMem() || No < 1 || No > arr->Count())
        return 0;
    auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(No));
    return obj ? obj->ReadOwnRec() : 0;
}

// Asks Question with the buttons go on, cancel and "don't ask again": 0 go
// on, 1 cancel, 2 go on without asking again.
int AskGoOnOrStop(const char* Question);
