// Bringing the menu bar up to date.
#include "SOURCE/shell/MenuItems.h"

#include "SOURCE/base/Trace.h"

void UpdateMenu()
{
    TraceMsg(2, "UpdateMenu: no menu bar\n");
}

void ConstructMenuTree()
{
    TraceMsg(2, "ConstructMenuTree: no menu bar\n");
}

int RebuildTypeMenus()
{
    TraceMsg(0, "RebuildTypeMenus: the type-dependent lists and menus are not rebuilt: not available yet\n");
    return -1;
}

void UpdateCheckMarksAllWins(MenuPredicate, MenuPredicate)
{
    TraceMsg(2, "UpdateCheckMarksAllWins: no menu bar\n");
}
