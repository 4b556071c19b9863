// Version-6 bend nodes into curve points. The network is checked for work
// (bend nodes, parallel pipes between nodes not drawn as bars); merging
// the chains of pipes at bend nodes is not available yet, so such a
// network is left as it was and the trace file says so.
#include "SOURCE/netfiles/Bends6To7.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netfiles/MigrateCommon.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

// 1 when a live node is a bend node (kind 8 or the bend bit).
bool HasBendNode()
{
    CKyxObjArr* knos = MigrMngr(KNOMNGR);
    for (int32_t n = 1; knos && n <= knos->Count(); ++n) {
        auto* kno = dynamic_cast<CKnoObj*>(knos->GetObj(n));
        if (kno && !kno->IsDeleted() && kno->IsSpecial())
            return true;
    }
    return false;
}

// 1 when a live parallel pipe joins two nodes neither drawn as a bar.
bool HasSpreadablePipe()
{
    CKyxObjArr* pipes = MigrMngr(LEIMNGR);
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
        if (pipe && !pipe->IsDeleted() && pipe->ParallelNo() != 0 && !pipe->mStart.KnoIsBar() &&
            !pipe->mEnd.KnoIsBar())
            return true;
    }
    return false;
}

} // namespace

int Migrate6To7Bends()
{
    CKyxObjArr* knis = MigrMngr(KNIMNGR);
    if (!SixTo7Run() || !knis || (knis->mDB && knis->mDB->HasFile()))
        return 0;
    if (!HasBendNode() && !HasSpreadablePipe())
        return 0;
    TraceMsg(0, "Migrate6To7Bends: the network has bend nodes or parallel pipes to convert; the conversion into "
                "curve points is not available yet and nothing was changed\n");
    return -1;
}
