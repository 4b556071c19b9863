// The main graphic window's creation.
#include "SOURCE/views/MainGrafWin.h"

#include "SOURCE/base/Trace.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

namespace {

// The window draws nothing of its own yet; its events are taken and
// dropped.
long GrafWinEventHandler(WINDOW, EVENT*)
{
    return 0;
}

} // namespace

std::unique_ptr<CMainGrafWin> CreateMainGrafWin()
{
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    RCT rct{0, 0, 100, 100};
    if (task)
        xvt_vobj_get_client_rect(task, &rct);
    auto win = std::make_unique<CMainGrafWin>();
    win->mWin = xvt_win_create(W_DOC, &rct, "ZOLVEX", 0, task, WSF_CHILD, EM_ALL, GrafWinEventHandler, 0);
    if (!win->mWin) {
        TraceMsg(0, "CreateMainGrafWin: the kit could not create the graphic window\n");
        return nullptr;
    }
    return win;
}
