// The run picture: the first child of the task window saved after a paint.
#include "platform/kit/RunPicture.h"

#include "platform/kit/Core.h"
#include "platform/kit/Draw.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kit::detail {

void SaveRunPicture(const WinObj& w)
{
    const char* file = std::getenv("ZLX_KIT_SAVE_PNG");
    if (!file || !*file || w.parent == NULL_WIN || w.parent != TaskWindow())
        return;
    const std::vector<WINDOW> children = Children(TaskWindow());
    if (children.empty() || children.front() != w.handle)
        return;
    if (!SaveWindowPng(w.handle, file))
        std::fprintf(stderr, "kit: the window picture %s cannot be written\n", file);
}

} // namespace kit::detail
