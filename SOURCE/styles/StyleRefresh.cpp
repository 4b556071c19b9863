// Refreshing the styles and the style menu after many objects changed (the
// project list was applied). Without style objects there is nothing to
// reset; the menu tree is rebuilt.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/MenuItems.h"

void CStyleMngr::RefreshStyles()
{
    TraceMsg(1, "RefreshStyles: %d styles, none with style objects to reset\n", Count());
}

int UpdateStyleMenu()
{
    const int result = gStyleMngr.BuildStyleMenu();
    ConstructMenuTree();
    return result;
}
