// The position of a placed node, and taking it back with its record.
#include "SOURCE/edit/NodeRemove.h"

#include "SOURCE/edit/Undo.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>

namespace {

// The open undo step forgets what it recorded of the record: the record is
// gone, and an undo must not look for it.
void ForgetRecordEvents(CDbObj* db, int32_t recNo)
{
    DbfEventList* step = gUndoBuffer.CurrentStep(0);
    if (!step)
        return;
    auto& events = step->mEvents;
    events.erase(std::remove_if(events.begin(), events.end(),
                                [&](const CDBEvent& e) { return e.mDB == db && e.mRecNo == recNo; }),
                 events.end());
}

} // namespace

CWorldPoint* NodePos(CMoveableObj* node)
{
    auto* free = dynamic_cast<CFreeMoveObj*>(node);
    return free ? free->Pos() : nullptr;
}

int RemoveNewNode(CMoveableObj* node)
{
    auto* obj = dynamic_cast<CKyxDrawObj*>(node);
    CKyxObjArr* arr = obj ? obj->Manager() : nullptr;
    if (!arr)
        return -1;
    CKyxDbObj* db = arr->HasDB() ? arr->DB() : nullptr;
    const int32_t recNo = obj->RecNo();
    const bool newest = arr->LastObj() == obj && (!db || recNo == db->RecCount() - 1);
    if (!newest)
        return obj->Delete() == 0 ? 0 : -1;
    obj->Draw(1, 0);
    UnregisterObjIDs(obj);
    obj->CleanUpDependents();
    arr->RemoveLast();
    if (gNetzMngr)
        gNetzMngr->UpdateSelection();
    if (!db)
        return 0;
    ForgetRecordEvents(db, recNo);
    return db->DropLastRec() == 0 ? 0 : -1;
}
