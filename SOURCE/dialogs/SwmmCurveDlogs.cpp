// The curve catalogue dialogs and the pump-, tank- and pipe-type dialogs
// run by number.
#include "SOURCE/dialogs/SwmmCurveDlogs.h"

#include "SOURCE/catalogs/CurveListDlog.h"
#include "SOURCE/catalogs/BehListDlog.h"
#include "SOURCE/catalogs/PumpListDlog.h"
#include "SOURCE/catalogs/RohrTypListDlog.h"

#include <memory>

int RunSwmmCurveDlog(int DlgNo)
{
    std::unique_ptr<CDbfDlog> dlg = MakeCurveListDlog(DlgNo);
    if (!dlg && DlgNo == PUMPTYPE_DLG_RES)
        dlg = std::make_unique<CPumpListDlog>();
    if (!dlg && DlgNo == TANKTYPE_DLG_RES)
        dlg = std::make_unique<CBehListDlog>();
    if (!dlg && DlgNo == PIPETYPE_DLG_RES)
        dlg = std::make_unique<CRohrTypListDlog>(0);
    if (!dlg)
        return 0;
    (void)dlg->Run(); // the dialog reports a table it cannot open
    return 1;
}
