// Closing the catalogue tables.
#include "SOURCE/catalogs/CloseTypeTables.h"

void CloseAllTypeTables()
{
    // The catalogue files are not read yet (ListKeys and CopyToObj refuse),
    // so no catalogue table, dialog or editor window is ever open here and
    // there is nothing to close.
}
