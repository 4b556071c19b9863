// Releasing the catalogue tables at shutdown: the open tables are closed;
// the definitions of the list live with the program.
#include "SOURCE/catalogs/FreeTypeTables.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CloseTypeTables.h"

void FreeTypeTables()
{
    CloseAllTypeTables();
    TraceMsg(1, "FreeTypeTables: catalogue tables closed\n");
}
