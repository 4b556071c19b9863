// The font of a control, kept with the control and shown by the backend.
#include "platform/kit/CtlFont.h"

#include "platform/kit/Core.h"

using namespace kit::detail;

bool kit::SetCtlFont(WINDOW ctl, const KitFont& font)
{
    WinObj* w = Find(ctl);
    if (!w || w->ctlId == 0 || font.size < 1)
        return false;
    w->font = font;
    TheBackend().ControlChanged(*w);
    return true;
}

bool kit::GetCtlFont(WINDOW ctl, KitFont* font)
{
    const WinObj* w = Find(ctl);
    if (!w || !w->font)
        return false;
    if (font)
        *font = *w->font;
    return true;
}
