// The house manager's own visibility pass and drawing, which keep the many
// small house symbols cheap. They come with the house classes; until then
// both run the plain array's pass and say so, so houses stay visible and
// drawn as any other object.
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/TypedArrays.h"

void CHauArr::SetVisibles(int first, int last)
{
    TraceMsg(2, "CHauArr::SetVisibles(%d, %d): the house pass comes with the house classes, plain pass\n", first, last);
    CKyxObjArr::SetVisibles(first, last);
}

void CHauArr::DrawAll(int markMode)
{
    TraceMsg(2, "CHauArr::DrawAll(%d): house symbols come with the house classes, plain drawing\n", markMode);
    CKyxObjArr::DrawAll(markMode);
}
