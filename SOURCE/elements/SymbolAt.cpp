// Drawing a symbol of the symbol set at a point.
#include "SOURCE/elements/SymbolAt.h"

#include "SOURCE/base/Trace.h"

int DrawSymbolAt(const CWorldPoint& /*pos*/, int symbolNo, WINDOW /*device*/)
{
    TraceMsg(3, "DrawSymbolAt: symbol %d not available, the symbol set is not built\n", symbolNo);
    return -1;
}
