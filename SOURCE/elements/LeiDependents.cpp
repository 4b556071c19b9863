// A pipe letting the objects placed on it update themselves from it.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Trace.h"

int CLeiObj::UpdateDependents()
{
    TraceMsg(1, "Pipe %ld: its dependent objects cannot update themselves from it yet\n", long(ArrNo()));
    return -1;
}
