// The anchor of the input modes' rubber-band lines.
#include "SOURCE/edit/InputAnchor.h"

InputAnchor gInputAnchor;

void SetInputAnchor(int x, int y)
{
    gInputAnchor = {1, x, y};
}
