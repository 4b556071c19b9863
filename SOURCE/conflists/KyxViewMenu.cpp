// The saved views and the map scales in a pop-up menu.
#include "SOURCE/conflists/KyxViewMenu.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/Zoom.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kRecentBack = 20413;
constexpr int kRecentForward = 20414;
constexpr int kTxtOtherScale = 3132;
constexpr int kTxtAskScale = 3133;
constexpr int kScaleTextMax = 32;

// The texts of the scale items, filled once.
std::array<std::array<char, kScaleTextMax>, SCALE_MENU_COUNT + 1> gScaleMenuTexts{};
bool gScaleMenuFilled = false;
// The text typed into the scale dialog last.
char gLastScaleText[kScaleTextMax + 1] = {};

std::string ViewName(int i)
{
    return gKyxView->Name(i);
}

int CurrentScaleRounded()
{
    return int(CurrentScaleValue() + 0.5);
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
    return gKyxView->UseEntry(i);
}

void BuildScaleMenu()
{
    if (gScaleMenuFilled)
        return;
    for (int i = 0; i < SCALE_MENU_COUNT; ++i) {
        char grouped[kScaleTextMax];
        FormatIntGrouped(kListedScales[i], grouped, sizeof grouped);
        std::snprintf(gScaleMenuTexts[size_t(i)].data(), kScaleTextMax, "1:%s", grouped);
    }
    std::snprintf(gScaleMenuTexts[SCALE_MENU_COUNT].data(), kScaleTextMax, "%s", GetStr1(kTxtOtherScale));
    gScaleMenuFilled = true;
}

const char* ScaleMenuText(int i)
{
    BuildScaleMenu();
    return i >= 0 && i <= SCALE_MENU_COUNT ? gScaleMenuTexts[size_t(i)].data() : "";
}

int IsCurrentScale(int i)
{
    return i >= 0 && i < SCALE_MENU_COUNT && CurrentScaleRounded() == kListedScales[i] ? 1 : 0;
}

void ZoomToListedScale(int i)
{
    if (i >= 0 && i < SCALE_MENU_COUNT)
        (void)ZoomToScale(kListedScales[i]); // a view that cannot be scaled is traced there
}

void ZoomToOtherScale(int)
{
    char text[kScaleTextMax + 1] = {};
    if (gLastScaleText[0])
        std::snprintf(text, sizeof text, "%s", gLastScaleText);
    else
        std::snprintf(text, sizeof text, "%.0lf", CurrentScaleValue());
    (void)GetStringDlog(kTxtAskScale, text, kScaleTextMax, 1, "%s", "");
    if (gStrDlogCancelled || !text[0])
        return;
    std::snprintf(gLastScaleText, sizeof gLastScaleText, "%s", text);
    const long scale = std::atol(text);
    if (scale > 0)
        (void)ZoomToScale(double(scale));
}

MENU_ITEM* BuildViewMenu()
{
    BuildScaleMenu();
    MENU_ITEM* items = nullptr;
    if (AddKyxViewMenuItems(items) > 0)
        (void)PopupMenuAddItem(items, nullptr);
    for (const int command : {kRecentBack, kRecentForward})
        (void)PopupMenuAddCommand(items, command); // a missing command is reported there
    for (int i = 0; i <= SCALE_MENU_COUNT; ++i) {
        MenuItemDef entry{};
        entry.Title = ScaleMenuText(i);
        entry.Id = SCALE_MENU_FIRST + i;
        entry.Arg = i;
        entry.CheckPred = i < SCALE_MENU_COUNT ? IsCurrentScale : nullptr;
        (void)PopupMenuAddItem(items, &entry);
    }
    return items;
}

int RunViewMenuCommand(int tag)
{
    if (const int view = KyxViewOfMenuTag(tag); view >= 0) {
        (void)ApplyKyxViewByMenu(view); // it traces what it could not do
        return 1;
    }
    if (tag >= SCALE_MENU_FIRST && tag < SCALE_MENU_OTHER) {
        ZoomToListedScale(tag - SCALE_MENU_FIRST);
        return 1;
    }
    if (tag == SCALE_MENU_OTHER) {
        ZoomToOtherScale(0);
        return 1;
    }
    return 0;
}
