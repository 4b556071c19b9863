// The pointer's place: the backend's answer, or the headless one.
#include "platform/kit/Pointer.h"

#include <optional>

namespace kit {
namespace {

detail::PointerHooks gHooks;
std::optional<PNT> gHeadlessPos;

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

void detail::SetPointerHooks(const PointerHooks& hooks)
{
    gHooks = hooks;
}

} // namespace kit
