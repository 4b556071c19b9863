// The style menu: one entry per usable style of the list that its layer
// filter does not hide, which switches the style on and off and shows a
// check mark while it is active. The entries' argument is the style's
// index in the list, not their position in the menu.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/styles/Style.h"

#include <array>
#include <cstdio>

namespace {

// The styles' popup is the ninth of the menu bar.
constexpr int kStylePopup = 8;
constexpr int kMaxStyleEntries = 64;
constexpr int kStyleMenuTextLen = 64;
constexpr int kFirstStyleCommand = 28501;
constexpr int kStyleEntryFlags = 2;
// "no styles" on the entry of an empty list.
constexpr int kTxtNoStyles = 1522;

std::array<MenuItemDef, kMaxStyleEntries + 1> sStyleMenu;
std::array<std::array<char, kStyleMenuTextLen>, kMaxStyleEntries> sStyleTexts;

int AlwaysDisabled(int)
{
    return 1;
}

} // namespace

int CStyleMngr::BuildStyleMenu()
{
    ReInit(0);
    gMenuPopups[kStylePopup].Items = sStyleMenu.data();
    if (Count() == 0) {
        sStyleMenu[0] = MenuItemDef{};
        LoadResString(kTxtNoStyles, sStyleTexts[0].data(), sStyleTexts[0].size());
        sStyleMenu[0].Title = sStyleTexts[0].data();
        sStyleMenu[0].DisablePred = &AlwaysDisabled;
        MarkMenuItemsEnd(&sStyleMenu[1]);
        return -1;
    }
    int pos = 0;
    for (int i = 0; i < Count() && pos < kMaxStyleEntries; ++i) {
        const CStyle* style = Style(i);
        if (!style || !style->mUsable || style->mLayerFiltered)
            continue;
        MenuItemDef& item = sStyleMenu[size_t(pos)];
        item = MenuItemDef{};
        std::snprintf(sStyleTexts[size_t(pos)].data(), kStyleMenuTextLen, "%.63s", Name(i));
        item.Title = sStyleTexts[size_t(pos)].data();
        if (item.Title[0] != 0) {
            item.IntHandler = &ToggleStyle;
            item.Arg = i;
            item.CheckPred = &StyleMenuChecked;
            item.DisablePred = &StyleMenuDisabled;
            item.Id = kFirstStyleCommand + pos;
            item.Flags = kStyleEntryFlags;
        }
        ++pos;
    }
    MarkMenuItemsEnd(&sStyleMenu[size_t(pos)]);
    return 0;
}

int StyleMenuChecked(int i)
{
    return gStyleMngr.IsActive(i);
}

int StyleMenuDisabled(int i)
{
    return MenuDisableIfNoNetwork(i) || gStyleMngr.IsNotUsable(i) ? 1 : 0;
}
