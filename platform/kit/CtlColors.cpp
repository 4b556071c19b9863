// The colours of controls by component, kept with the control and shown by
// the backend.
#include "platform/kit/CtlColors.h"

#include "platform/kit/Core.h"

using namespace kit::detail;

namespace {

bool IsComponent(int component)
{
    return component == kit::CTL_COLOR_TEXT || component == kit::CTL_COLOR_BACK ||
           component == kit::CTL_COLOR_FIELD;
}

} // namespace

bool kit::SetCtlColor(WINDOW ctl, int component, COLOR color)
{
    WinObj* w = Find(ctl);
    if (!w || w->ctlId == 0 || !IsComponent(component))
        return false;
    w->colors[component] = color & COLOR_RGB_MASK;
    TheBackend().ControlChanged(*w);
    return true;
}

bool kit::ResetCtlColors(WINDOW ctl)
{
    WinObj* w = Find(ctl);
    if (!w || w->ctlId == 0)
        return false;
    w->colors.clear();
    TheBackend().ControlChanged(*w);
    return true;
}

bool kit::GetCtlColor(WINDOW ctl, int component, COLOR* color)
{
    const WinObj* w = Find(ctl);
    if (!w)
        return false;
    const auto it = w->colors.find(component);
    if (it == w->colors.end())
        return false;
    if (color)
        *color = it->second;
    return true;
}
