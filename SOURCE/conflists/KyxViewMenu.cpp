// The saved views in pop-up menus.
#include "SOURCE/conflists/KyxViewMenu.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/shell/MenuItems.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Where a view record keeps its name, and the name field's size.
constexpr size_t kNameAt = 18;
constexpr size_t kNameSize = 32;

std::string ViewName(int i)
{
    const auto* rec = static_cast<const char*>(gKyxView->Data(i));
    if (!rec)
        return {};
    const char* name = rec + kNameAt;
    return std::string(name, strnlen(name, kNameSize));
}
} // namespace

int AddKyxViewMenuItems(MENU_ITEM*& items)
{
    if (!gKyxView)
        return 0;
    const int count = std::min(gKyxView->Count(), KYXVIEW_MENU_MAX);
    int added = 0;
    for (int i = 0; i < count; ++i) {
        const std::string name = ViewName(i);
        MenuItemDef entry{};
        entry.Title = name.c_str();
        entry.Id = KYXVIEW_MENU_FIRST + i;
        if (PopupMenuAddItem(items, &entry) == 0)
            ++added;
    }
    return added;
}

int KyxViewOfMenuTag(int tag)
{
    const int i = tag - KYXVIEW_MENU_FIRST;
    return i >= 0 && i < KYXVIEW_MENU_MAX ? i : -1;
}

int ApplyKyxViewByMenu(int i)
{
    if (!gKyxView || i < 0 || i >= gKyxView->Count()) {
        TraceMsg(1, "ApplyKyxViewByMenu(%d): no such saved view\n", i);
        return -1;
    }
    TraceMsg(1, "ApplyKyxViewByMenu(%d): going to saved view \"%s\" is not available yet\n", i, ViewName(i).c_str());
    return -1;
}
