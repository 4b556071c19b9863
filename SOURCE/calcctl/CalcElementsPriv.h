// Helpers shared by the per-element preparation and result processing.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdint>

namespace calcelem {

// Progress lines of the long walks come every this many objects.
inline constexpr int32_t kProgressEvery = 5000;

// Deleted, hidden or in a switched-off zone: such objects take no part.
inline bool IsExcluded(const CCoreGraficObj& Obj)
{
    return Obj.IsDeleted() || Obj.IsStateHidden() || (Obj.mState & OBJSTATE_ZONEINACTIVE);
}

// Object k (0-based, record order) of a manager as an object with a record.
inline CGraficObjwDB* ObjAt(CKyxObjArr& Mngr, int32_t K)
{
    return dynamic_cast<CGraficObjwDB*>(Mngr.GetObj(K + 1));
}

// The element type's display name used in messages.
const char* TypeName(uint16_t Mngr);

// 1 when the table has the column of the reference.
int HasFld(CKyxDbObj* Table, CFldRef& Ref);

// The object's own table, or null.
CKyxDbObj* TableOf(uint16_t Mngr);

// Detaches a manager's table from its file while its objects are walked
// and attaches it again afterwards.
class TableDetach {
public:
    explicit TableDetach(CKyxDbObj* Table);
    ~TableDetach();
    TableDetach(const TableDetach&) = delete;
    TableDetach& operator=(const TableDetach&) = delete;

private:
    CKyxDbObj* mTable;
    bool mDetached = false;
};

} // namespace calcelem
