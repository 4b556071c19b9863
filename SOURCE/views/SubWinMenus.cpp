// The menu bars of the sub windows that have one: copies of the task
// window's, brought up to date with it.
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Menu.h"

bool CopyTaskMenuTo(WINDOW win)
{
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    MENU_ITEM* tree = xvt_menu_get_tree(task);
    if (tree == nullptr) {
        xvt_dm_post_error("Men\xfc konnte nicht aufgebaut werden");
        return false;
    }
    xvt_menu_set_tree(win, tree);
    xvt_res_free_menu_tree(tree);
    return true;
}

void CSubWinMgr::ForEachWinWithMenu(const std::function<void(WINDOW)>& action) const
{
    for (int i = 0; i < WinCount(); ++i)
        if (const CKyxChildWin* w = At(i); w->IsOpen() && w->HasMenu() == 1)
            action(w->mWin);
}

void CSubWinMgr::CopyMenuToSubs() const
{
    ForEachWinWithMenu([](WINDOW win) { CopyTaskMenuTo(win); });
}

void CSubWinMgr::ForEachMenuWin(MenuPredicate checkPred, MenuPredicate disablePred) const
{
    ForEachWinWithMenu([&](WINDOW win) { UpdateCheckMarksOfWin(win, checkPred, disablePred); });
}

void CSubWinMgr::UpdateSubMenus() const
{
    ForEachWinWithMenu([](WINDOW win) { UpdateMenuOfWin(win); });
}
