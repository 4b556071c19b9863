// Catalogue dialogs by number.
#include "SOURCE/catalogs/TypeTableDlgByNo.h"

#include "SOURCE/base/Trace.h"

int RunTypeTableDlgByNo(int DlgNo)
{
    TraceMsg(2, "RunTypeTableDlgByNo(%d): no catalogue table has a dialog number yet\n", DlgNo);
    return 0;
}
