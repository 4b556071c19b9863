// Refreshing the chart objects that show an object whose record changed.
#include "SOURCE/charts/ChartRefresh.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"

int RefreshChartsOf(CGraficObjwDB* obj)
{
    CKyxObjArr* charts = gNetzMngr && gNetzMngr->mMaxObj >= CHARTMNGR ? gNetzMngr->Obj(CHARTMNGR) : nullptr;
    if (!obj || !charts)
        return 0;
    int refreshed = 0;
    for (int32_t n = 1; n <= charts->mCount; ++n) {
        auto* chart = dynamic_cast<CChartObj*>(charts->GetObj(n));
        if (!chart || chart == obj || !chart->mChartID.IsObj(obj))
            continue;
        chart->RecordChanged(0);
        ++refreshed;
    }
    return refreshed;
}
