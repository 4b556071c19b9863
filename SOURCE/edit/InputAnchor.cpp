// The anchor of the input modes' rubber-band lines.
#include "SOURCE/edit/InputAnchor.h"

LastInputPnt gLastInputPnt;

void SetLastInputPnt(int x, int y)
{
    gLastInputPnt = {1, x, y};
}
