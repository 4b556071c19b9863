// The chart popup of the menu bar, filled anew before each build of the
// menu bar from the result types that are linked to an element type.
#include "SOURCE/charts/TimeChartMenu.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/SpatialChart.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/charts/TimeChartPrivate.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/SubWinMgr.h"

#include <array>
#include <cctype>
#include <deque>
#include <set>
#include <string>
#include <vector>

using namespace timechart;

namespace {

constexpr int kChartPopup = 10;
std::vector<MenuItemDef> sItems;
// The item titles, kept while the menu shows them (a deque, so that the
// titles already handed out stay where they are).
std::deque<std::string> sTitles;

// The title kept for an item; a text of the library is copied, since its
// buffer is taken by the next text fetched.
const char* KeptTitle(std::string title)
{
    sTitles.push_back(std::move(title));
    return sTitles.back().c_str();
}

void OpenProfileChart(MenuItemDef*)
{
    (void)OpenSpatialChart();
}

void RunTypeItem(int type)
{
    TimeChartMenuCmd(type);
}

// Greyed while the element type's table is not open (the network
// parameters never).
int TypeItemDisabled(int type)
{
    if (type == kNetParamArchive)
        return 0;
    CKyxObjArr* arr = Arr(GetResultElemType(type));
    return arr && arr->HasOwnTableFile() ? 0 : 1;
}

void CloseChartWins(MenuItemDef*)
{
    (void)gSubWinMgr.CloseSubs(TIMECHARTWIN);
    (void)gSubWinMgr.CloseSubs(SPATIALCHARTWIN);
}

void OpenAllCharts(MenuItemDef*)
{
    TimeChartMenuCmd(0);
}

void ToggleOpenAll(MenuItemDef*)
{
    gOptn.OpenAllTimeChartWins = gOptn.OpenAllTimeChartWins ? 0 : 1;
}

int OpenAllChecked(int)
{
    return gOptn.OpenAllTimeChartWins ? 1 : 0;
}

MenuItemDef Separator()
{
    MenuItemDef item;
    item.Flags = 1;
    return item;
}

} // namespace

void BuildTimeChartMenu()
{
    sItems.clear();
    sTitles.clear();
    sItems.push_back({.ItemHandler = OpenProfileChart, .Id = kProfileChartCmd});
    sItems.back().Title = KeptTitle(GetStr1(1919));
    sItems.push_back(Separator());
    std::set<char> used;
    for (size_t i = 0; i < std::size(kResultTypes); ++i) {
        const int type = kResultTypes[i];
        const int elem = GetResultElemType(type);
        if (!elem)
            continue;
        const std::string name = ResultTypeName(elem);
        const char first = name.empty() ? 0 : char(std::toupper(static_cast<unsigned char>(name[0])));
        const bool mnemonic = first && used.insert(first).second;
        MenuItemDef item;
        item.Title = KeptTitle(std::string(GetStr1(3997)) + " " + (mnemonic ? "~" : "") + name);
        item.IntHandler = RunTypeItem;
        item.Arg = type;
        item.DisablePred = TypeItemDisabled;
        item.Id = kFirstTimeChartCmd + int(i);
        sItems.push_back(item);
    }
    sItems.push_back(Separator());
    sItems.push_back({.ItemHandler = CloseChartWins, .Id = kCloseChartWinsCmd});
    sItems.back().Title = KeptTitle(GetStr1(1365));
    sItems.push_back({.ItemHandler = OpenAllCharts, .Id = kOpenAllTimeChartsCmd});
    sItems.back().Title = KeptTitle(GetStr1(3998));
    sItems.push_back({.ItemHandler = ToggleOpenAll, .CheckPred = OpenAllChecked, .Id = kOpenAllOptionCmd});
    sItems.back().Title = KeptTitle(GetStr1(3560));
    sItems.push_back({.Id = MENU_ITEM_END_ID});
    gMenuPopups[kChartPopup].Items = sItems.data();
}
