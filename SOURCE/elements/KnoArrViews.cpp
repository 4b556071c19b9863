// The node managers' own visibility pass and drawing. Node sizes and node
// states come with the node classes; until then both run the plain array's
// pass and say so, so nodes stay visible and drawn as any other object.
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/TypedArrays.h"

void CKnoArr::SetVisibles(int first, int last)
{
    TraceMsg(2, "CKnoArr::SetVisibles(%d, %d) of manager %d: node states come with the node classes, plain pass\n",
             first, last, int(mMngrIndex));
    CKyxObjArr::SetVisibles(first, last);
}

void CKnoArr::DrawAll(int markMode)
{
    TraceMsg(2, "CKnoArr::DrawAll(%d) of manager %d: node symbols come with the node classes, plain drawing\n",
             markMode, int(mMngrIndex));
    CKyxObjArr::DrawAll(markMode);
}
