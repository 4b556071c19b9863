// Tool-bar pictures. The bitmaps by number and their grey states come with
// the program's bitmap drawing; until it is there the button keeps its
// background only and the trace says which picture is missing.
#include "SOURCE/views/ToolButtonPicture.h"

#include "SOURCE/base/Trace.h"

void DrawToolPicture(WINDOW, int picture, const RCT&, int state)
{
    TraceMsg(2, "Tool picture %d (state %d): bitmap drawing is not available\n", picture, state);
}
