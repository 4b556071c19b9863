// The node a consumer is highlighted by, as far as it exists before the
// consumer and node classes.
#include "SOURCE/elements/ConsumerNode.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/DrawGraficObj.h"

CDrawGraficObj* ConsumerHighlightNode(CDrawGraficObj* consumer)
{
    TraceMsg(2, "Consumer %d: its node is not known, consumer node links are not built yet\n",
             consumer ? int(consumer->ArrNo()) : 0);
    return nullptr;
}
