// Building the task window's menu bar from the menu tables: the entries
// that are hidden are left out, separators that would stand first or
// double are dropped, sub-menus whose entries are all hidden disappear with
// the entry that carries them, entries without a command number get one
// from their place, and every entry gets its mnemonic.
#include "SOURCE/shell/MenuItems.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/charts/TimeChartMenu.h"
#include "SOURCE/editor/EdiInputMenu.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WindowMenu.h"
#include "platform/kit/App.h"
#include "platform/kit/Menu.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr int kFirstCommandId = 20000;
constexpr int kMaxSubMenuIndex = 200;

MenuItemDef sLogMenuItems[LOG_MENU_ITEMS];

bool IsBlankChar(char c) { return c == 0 || std::isspace(static_cast<unsigned char>(c)); }

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The first letter or digit of the title (up to a tab) not yet used.
int SearchFreeLetter(const char* title, const std::string& used)
{
    for (const char* p = title; *p && *p != '\t'; ++p)
        if (IsAsciiAlnum(*p) && used.find(Upper(*p)) == std::string::npos)
            return static_cast<unsigned char>(*p);
    return 0;
}

std::string WithoutTildes(std::string text)
{
    std::erase(text, '~');
    return text;
}

int TableLength(const MenuItemDef* table)
{
    int n = 0;
    while (table && MenuItemNotEnd(table + n))
        ++n;
    return n;
}

// The entry's title in the Windows code page: its own title is stored with
// German OEM characters, except for the recent-file entries.
std::string ConvertedTitle(const MenuItemDef& entry)
{
    std::string title = MenuItemTitle(entry);
    if (entry.Title && !IsRecentFileEntry(entry))
        OemUmlautsToAnsi(title.data());
    return title;
}

void ConvertEntry(const MenuItemDef& entry, MENU_ITEM& item)
{
    item.tag = static_cast<short>(entry.Id);
    item.text = xvt_mem_strdup(WithoutTildes(ConvertedTitle(entry)).c_str());
    item.mkey = static_cast<short>(entry.Mnemonic);
    item.flags = MenuEntryFlags(entry, (entry.Flags & 1) != 0);
}

// Marks the hidden entries of the table; the number left.
int MarkHidden(MenuItemDef* table)
{
    int count = 0;
    for (MenuItemDef* e = table; MenuItemNotEnd(e); ++e) {
        e->Hidden = e->HidePred ? e->HidePred(e->Arg) : 0;
        if (IsMenuItemHiddenForUser(e->Id))
            e->Hidden = 1;
        if (!e->Hidden)
            ++count;
    }
    return count;
}

// Builds the kit items of a table: 0 with `out` set, -1 when none is left.
int BuildSubTree(MenuItemDef* table, MENU_ITEM*& out, int& subIndex)
{
    out = nullptr;
    int count = MarkHidden(table);
    AssignTableMnemonics(table);
    if (count == 0)
        return -1;
    auto* items = static_cast<MENU_ITEM*>(xvt_mem_zalloc((static_cast<size_t>(count) + 1) * sizeof(MENU_ITEM)));
    if (!items) {
        AssertFailed("mp = (MENU_ITEM *)xvt_mem_zalloc(allosize)", __FILE__, __LINE__);
        return -1;
    }
    int n = 0;
    int lastSeparator = -2;
    for (int position = 0; MenuItemNotEnd(table + position); ++position) {
        MenuItemDef& e = table[position];
        if (e.Hidden)
            continue;
        MENU_ITEM* children = nullptr;
        if (e.SubMenu) {
            ++subIndex;
            if (BuildSubTree(e.SubMenu, children, subIndex) != 0) {
                e.Hidden = 1;
                --count;
                continue;
            }
        }
        if (IsMenuSeparator(e)) {
            e.Flags |= 1;
            if (n == 0 || lastSeparator == n - 1) {
                e.Hidden = 1;
                --count;
                continue;
            }
            lastSeparator = n;
        }
        if (e.Id == 0 || e.Id < kFirstCommandId) {
            if (subIndex >= kMaxSubMenuIndex)
                AssertFailed("localMenuIndex < 200", __FILE__, __LINE__);
            else
                e.Id = SubMenuId(subIndex, position);
        }
        ConvertEntry(e, items[n]);
        items[n].child = children;
        ++n;
    }
    if (count < 0)
        AssertFailed("SubCount >= 0", __FILE__, __LINE__);
    if (count > 0) {
        ++subIndex;
        out = items;
        return 0;
    }
    xvt_res_free_menu_tree(items);
    return -1;
}

// The owners fill their run-time tables before each build.
void FillRunTimeTables()
{
    BuildRecentFileTitles();
    BuildLogMenuEntries(sLogMenuItems);
    gMenuPopups[9].Items = sLogMenuItems;
    BuildTimeChartMenu();
    BuildWindowMenu();
    FillRecentViewMenu(gRecentViewMenuItems, gRecentViewPrefix);
    if (!EdiInputMenusBuilt())
        (void)InitEdiInputMenus();
}

WINDOW TaskWin() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }

} // namespace

unsigned short MenuEntryFlags(const MenuItemDef& entry, bool separator)
{
    unsigned short flags = separator ? MENU_FLAG_SEPARATOR : 0;
    if (entry.CheckPred) {
        flags |= MENU_FLAG_CHECKABLE;
        if (entry.CheckPred(entry.Arg))
            flags |= MENU_FLAG_CHECKED;
    }
    if (!entry.DisablePred || !entry.DisablePred(entry.Arg))
        flags |= MENU_FLAG_ENABLED;
    return flags;
}

bool IsMenuSeparator(const MenuItemDef& item)
{
    if (item.Flags & 1)
        return true;
    if (IsRecentFileEntry(item))
        return false;
    if (item.Title)
        return item.Title[0] == 0;
    return item.Id == 0;
}

int ChooseMnemonic(const char* title, int pass, std::string& used)
{
    int mnemonic = 0;
    if (const char* tilde = std::strchr(title, '~')) {
        if (IsBlankChar(tilde[1]))
            return 0;
        mnemonic = static_cast<unsigned char>(tilde[1]);
        if (pass == 2)
            return mnemonic;
    }
    if (pass == 1) {
        if (mnemonic)
            used.push_back(Upper(static_cast<char>(mnemonic)));
        return mnemonic;
    }
    const bool keep = pass == 0 && mnemonic && used.find(static_cast<char>(mnemonic)) == std::string::npos;
    if (!keep)
        mnemonic = SearchFreeLetter(title, used);
    if (mnemonic)
        used.push_back(Upper(static_cast<char>(mnemonic)));
    return mnemonic;
}

void AssignTableMnemonics(MenuItemDef* table)
{
    std::string used;
    for (int pass = 1; pass <= 2; ++pass)
        for (MenuItemDef* e = table; MenuItemNotEnd(e); ++e)
            e->Mnemonic = ChooseMnemonic(MenuItemTitle(*e).c_str(), pass, used);
}

int SubMenuId(int index, int position)
{
    if (!(position + 1 < MENUIDBASE)) {
        AssertFailed("SubMenu + 1 < MENUIDBASE", __FILE__, __LINE__);
        return -1;
    }
    const int number = index * MENUIDBASE + position + 1;
    if (!(number < kFirstCommandId)) {
        AssertFailed("No < 20000", __FILE__, __LINE__);
        return -1;
    }
    return number;
}

void ConstructMenuTree()
{
    TraceMsg(1, "Constructing Menu Tree...\n");
    FillRunTimeTables();
    int popups = 0;
    while (popups < static_cast<int>(gMenuPopups.size()) && gMenuPopups[popups].Items) {
        gMenuPopups[popups].Count = TableLength(gMenuPopups[popups].Items);
        ++popups;
    }
    gApplSetup.MenuItemCount = popups;
    auto* bar = static_cast<MENU_ITEM*>(xvt_mem_zalloc((static_cast<size_t>(popups) + 1) * sizeof(MENU_ITEM)));
    if (!bar) {
        AssertFailed("xMenus = (MENU_ITEM *)xvt_mem_zalloc(allosize)", __FILE__, __LINE__);
        return;
    }
    if (!(gApplSetup.MenuItemCount < StartPopupBase)) {
        AssertFailed("gApplSetup.MenuItemCount < StartPopupBase", __FILE__, __LINE__);
        popups = StartPopupBase - 1;
    }
    int subIndex = StartPopupBase;
    std::string used;
    for (int x = 0; x < popups; ++x) {
        MENU_ITEM* children = nullptr;
        (void)BuildSubTree(gMenuPopups[x].Items, children, subIndex);
        char text[512];
        const std::string title = LoadResString(gMenuPopups[x].TitleTextId, text, sizeof text);
        bar[x].tag = static_cast<short>(x * 100 + 100);
        bar[x].mkey = static_cast<short>(ChooseMnemonic(title.c_str(), 0, used));
        bar[x].text = xvt_mem_strdup(WithoutTildes(title).c_str());
        bar[x].child = children;
        bar[x].flags = MENU_FLAG_ENABLED;
    }
    if (const WINDOW task = TaskWin(); task != NULL_WIN)
        xvt_menu_set_tree(task, bar);
    xvt_res_free_menu_tree(bar);
    gSubWinMgr.CopyMenuToSubs();
}
