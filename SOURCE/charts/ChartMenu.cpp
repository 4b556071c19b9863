// The chart popup of the menu bar. The chart definitions of the element
// types are not held yet, so the popup holds the first command only and
// the trace file says that the per-type entries are missing.
#include "SOURCE/charts/ChartMenu.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/MenuItems.h"

namespace {

constexpr int kChartPopup = 10;
constexpr int kFirstChartCmd = 20259;

void ChartCommandNotAvailable(MenuItemDef* item)
{
    TraceMsg(0, "Chart command %d: chart windows are not available yet\n", item->Id);
}

MenuItemDef sChartMenuItems[] = {
    {.ItemHandler = ChartCommandNotAvailable, .Id = kFirstChartCmd},
    {.Id = MENU_ITEM_END_ID},
};

} // namespace

void BuildChartMenu()
{
    gMenuPopups[kChartPopup].Items = sChartMenuItems;
    TraceMsg(2, "BuildChartMenu: the chart definitions of the element types are not available yet\n");
}
