// Refreshing the charts that show an object, as far as it exists before
// the charts' client identifiers.
#include "SOURCE/charts/ChartRefresh.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"

int RefreshChartsOf(CGraficObjwDB* obj)
{
    CKyxObjArr* charts = gNetzMngr && gNetzMngr->mMaxObj >= CHARTMNGR ? gNetzMngr->Obj(CHARTMNGR) : nullptr;
    if (!obj || !charts || charts->mCount == 0)
        return 0;
    TraceMsg(2, "%d chart(s) not refreshed for %s %d: chart client identifiers are not built yet\n",
             int(charts->mCount), obj->TypeName(), int(obj->ArrNo()));
    return -1;
}
