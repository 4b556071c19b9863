// Catalogue dialogs by number.
#include "SOURCE/catalogs/TypeTableDlgByNo.h"

#include "SOURCE/catalogs/TypeTableList.h"

int RunTypeTableDlgByNo(int DlgNo)
{
    for (CTypeTableDef* def : gTypeTableList) {
        if (def && def->IsDlgRes(DlgNo)) {
            (void)def->RunDlog(); // reports itself when the dialog cannot run
            return 1;
        }
    }
    return 0;
}
