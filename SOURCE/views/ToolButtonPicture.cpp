// Tool-bar pictures: the bundle's bitmap of the number (or its icon of that
// number), drawn on the window's native context in the button's state. A
// picture the bundle lacks leaves the button's background alone.
#include "SOURCE/views/ToolButtonPicture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/BitmapDraw.h"
#include "platform/kit/NativeFont.h"

#include <memory>

void DrawToolPicture(WINDOW win, int picture, const RCT& rect, int state)
{
    if (win == NULL_WIN || picture <= 0)
        return;
    std::shared_ptr<const kit::Picture> bitmap = LoadResBitmap(picture);
    if (!bitmap)
        bitmap = LoadResIcon(picture);
    if (!bitmap) {
        TraceMsg(2, "Tool picture %d is not in the language bundle\n", picture);
        return;
    }
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    DrawBitmapInState(NativeDcOf(win), bitmap.get(), &r, state);
}
