// Writing one row of the pipe-type catalogue into a pipe.
#include "SOURCE/catalogs/ApplyTypeRow.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"

int ApplyTypeRow(uint16_t Mngr, int32_t ObjNo, int32_t Row)
{
    CTypeTableDef* def = FindTypeTable("PIPETYPE");
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(Mngr) : nullptr;
    auto* obj = mngr && ObjNo >= 1 && ObjNo <= mngr->Count() ? dynamic_cast<CGraficObjwDB*>(mngr->GetObj(ObjNo))
                                                             : nullptr;
    if (!def || !obj) {
        TraceMsg(0, "ApplyTypeRow: no pipe-type catalogue or no object %ld of manager %u\n", long(ObjNo),
                 unsigned(Mngr));
        return -1;
    }
    return def->CopyToObj(Row, obj, NULL_WIN);
}
