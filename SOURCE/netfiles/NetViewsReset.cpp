// Back to the empty program window.
#include "SOURCE/netfiles/NetViewsReset.h"

#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/views/StartPicture.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/watch/WatchFolder.h"

#include <array>

namespace {

// The sub windows that show the empty program state again, in this order.
constexpr std::array kUpdatedKinds = {3, 2, 16};

} // namespace

int ResetNetViews()
{
    StopWatchFolders(0);
    CloseNetAndWindows();
    ShowStartPicture();
    InvalidateMainWin();
    SetTaskWinTitle();
    for (const int kind : kUpdatedKinds)
        gSubWinMgr.UpdateSubs(kind);
    return 0;
}
