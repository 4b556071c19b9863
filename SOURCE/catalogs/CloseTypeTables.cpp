// Closing the catalogue tables.
#include "SOURCE/catalogs/CloseTypeTables.h"

#include "SOURCE/catalogs/TypeTableList.h"

void CloseAllTypeTables()
{
    // No table editor opens catalogue files yet; each definition drops its
    // kept dialog and its key cache, so the next lookup reads the files as
    // they are now.
    for (CTypeTableDef* def : gTypeTableList)
        if (def)
            def->CloseDlog();
}
