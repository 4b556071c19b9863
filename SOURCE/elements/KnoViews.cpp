// The node managers' parts of the view passes, left to the node and link
// classes: each reports that nothing was done.
#include "SOURCE/elements/KnoViews.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/TypedArrays.h"

int CalcKnoSizes(CKnoArr* knoArr)
{
    TraceMsg(2, "CalcKnoSizes(%d): node sizes come with the node classes\n", knoArr ? int(knoArr->MngrIndex()) : 0);
    return -1;
}

int KnoVisiblesFromLinks(CKnoArr* knoArr)
{
    TraceMsg(2, "KnoVisiblesFromLinks(%d): node visibility from links comes with the link classes\n",
             knoArr ? int(knoArr->MngrIndex()) : 0);
    return -1;
}
