// Status-bar hints for windows under the mouse and highlighted menu
// commands: the events are filtered here, the program's windows and menu
// tables give the hint through the window hooks.
#include "SOURCE/base/StatusHints.h"

#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WindowHooks.h"
#include "platform/kit/App.h"

#include <cstdio>
#include <utility>

namespace {

bool IsTaskWindow(WINDOW win)
{
    return win != NULL_WIN && win == reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

// Keeps the trace file closed to writers while it lives.
class CTraceDetach {
public:
    CTraceDetach()
    {
        CCritSectLock lock(CRIT_SECT_TRACE);
        mFile = std::exchange(gTraceFile, nullptr);
    }
    ~CTraceDetach()
    {
        CCritSectLock lock(CRIT_SECT_TRACE);
        gTraceFile = mFile;
    }
    CTraceDetach(const CTraceDetach&) = delete;
    CTraceDetach& operator=(const CTraceDetach&) = delete;

private:
    std::FILE* mFile;
};

} // namespace

void ShowWindowHint(WINDOW win, EVENT* ep)
{
    if (ep->type != E_MOUSE_MOVE || IsTaskWindow(win))
        return;
    CurWindowHooks().WindowHint(win, ep);
}

void ShowMenuHint(int command)
{
    if (command == 0) {
        BaseStatusBarDefault();
        return;
    }
    CTraceDetach detach;
    CurWindowHooks().MenuHint(command);
}
