// The pointer's place: the backend's answer, or the headless one.
#include "platform/kit/Pointer.h"

#include <optional>

namespace kit {
namespace {

detail::PointerHooks gHooks;
std::optional<PNT> gHeadlessPos;
bool gShown = true;

} // namespace

bool GetPointerScreenPos(PNT* where)
{
    if (!where)
        return false;
    if (gHooks.Get)
        return gHooks.Get(where);
    if (!gHeadlessPos)
        return false;
    *where = *gHeadlessPos;
    return true;
}

void SetPointerScreenPos(PNT where)
{
    gHeadlessPos = where;
}

void ShowPointer(bool show)
{
    if (show == gShown)
        return;
    gShown = show;
    if (gHooks.Show)
        gHooks.Show(show);
}

bool IsPointerShown()
{
    return gShown;
}

void detail::SetPointerHooks(const PointerHooks& hooks)
{
    gHooks = hooks;
}

} // namespace kit
