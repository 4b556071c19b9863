// The names are kept as the measuring points' table stores them, blanks
// trimmed on both sides, as the time-series reader reads the names of the
// measured data: equal bytes match, whatever the code page.
#include "SOURCE/calcctl/MessMatrix.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

int BuildMessMatrix(MessMatrix& Matrix)
{
    Matrix.clear();
    CKyxObjArr* arr = gNetzMngr && MEASUREPOINTSMNGR <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[MEASUREPOINTSMNGR]
                                                                          : nullptr;
    if (!arr || !arr->HasDB() || !arr->DB())
        return -1;
    CFldRef nameRef("MESSPUNKT", arr->DB());
    for (int32_t n = 1; n <= arr->Count(); ++n) {
        auto* point = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
        if (!point || point->IsDeleted())
            continue;
        char name[256] = {};
        point->GetStr(nameRef, name);
        TrimBlanks(name);
        if (name[0])
            Matrix.emplace(name, n);
    }
    TraceMsg(1, "BuildMessMatrix: %d measuring points by name\n", int(Matrix.size()));
    return int(Matrix.size());
}
