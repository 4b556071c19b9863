// The placement of the small input dialogs over the main window.
#include "SOURCE/dialogs/InputPlace.h"

#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>

void PlaceAtMainThird(WINDOW dlg)
{
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (task == NULL_WIN || !xvt_vobj_is_valid(task))
        return;
    RCT main{};
    xvt_vobj_get_client_rect(task, &main);
    RCT own{};
    xvt_vobj_get_client_rect(dlg, &own);
    const int mainW = main.right - main.left;
    const int mainH = main.bottom - main.top;
    const int w = own.right - own.left;
    const int h = own.bottom - own.top;
    RCT placed{};
    placed.left = std::clamp(mainW / 3 - w / 3, 0, std::max(0, mainW - w));
    placed.top = std::clamp(mainH / 3 - h / 3, 0, std::max(0, mainH - h));
    placed.right = placed.left + w;
    placed.bottom = placed.top + h;
    xvt_vobj_move(dlg, &placed);
}
