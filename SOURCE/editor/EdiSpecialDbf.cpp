// The configuration tables of the table menu: the special tables of the
// configuration directory and the catalogue tables, opened directly.
#include "SOURCE/editor/EdiSpecialDbf.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/catalogs/TypeTableMedia.h"
#include "SOURCE/editor/EdiInputMenu.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/StatusBar.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <strings.h>

namespace {

struct SpecialDbf {
    int TitleId;
    const char* File;
    int Transposed;
};

// MinMax holds one record whose columns are the limit pairs: it reads
// best with one line per column.
constexpr SpecialDbf kSpecialDbfs[] = {
    {20400, "MinMax.DBF", 1},
    {20401, "Kataster.DBF", 0},
    {20402, "Symleg.DBF", 0},
    {0, nullptr, 0},
};
constexpr int kSpecialSlots = int(std::size(kSpecialDbfs));

using MenuTable = std::array<MenuItemDef, MAXEDIINPUTMENUS>;

std::array<std::array<char, 256>, kSpecialSlots> sTitles{};
MenuTable sSpecialMenu{};
int sSpecialCount = 0;

MenuTable sConfigMenu{};
std::array<std::array<char, 256>, TABLELISTCOUNT> sCatalogueTitles{};

// A catalogue table with a file of its own that no earlier entry names
// (the two old layer lists share one file).
bool TakesCatalogue(int i)
{
    const CTypeTableDef* def = gTypeTableList[size_t(i)];
    if (!def || def->mMngrIndex != 0 || !def->mFileName[0])
        return false;
    for (int k = 0; k < i; ++k)
        if (const CTypeTableDef* o = gTypeTableList[size_t(k)];
            o && o->mMngrIndex == 0 && strcasecmp(o->mFileName, def->mFileName) == 0)
            return false;
    return true;
}

} // namespace

int SpecialDbfCount()
{
    int n = 0;
    while (kSpecialDbfs[n].File)
        ++n;
    return n;
}

const char* SpecialDbfTitle(int Index)
{
    if (Index < 0 || Index >= SpecialDbfCount())
        return nullptr;
    char* title = sTitles[size_t(Index)].data();
    if (!title[0])
        std::snprintf(title, 256, "%s", GetStr1(kSpecialDbfs[Index].TitleId));
    return title;
}

const char* SpecialDbfFile(int Index)
{
    return Index < 0 || Index >= SpecialDbfCount() ? nullptr : kSpecialDbfs[Index].File;
}

void AddSpecialDbfInputMenu(MenuItemDef* Menu, int* Count, int Index)
{
    if (*Count >= MAXEDIINPUTMENUS - 1) {
        AssertFailed("Index < MAXINPUTMENUS - 1", __FILE__, __LINE__);
        return;
    }
    MenuItemDef& e = Menu[*Count];
    const int flags = e.Flags;
    e = MenuItemDef{.Title = SpecialDbfTitle(Index), .IntHandler = OnSpecialDbfInputMenu, .Arg = Index,
                    .Flags = flags};
    MarkMenuItemsEnd(&Menu[*Count + 1]);
    ++*Count;
}

void BuildSpecialDbfInputMenus()
{
    sSpecialCount = 0;
    MarkMenuItemsEnd(&sSpecialMenu[0]);
    for (int i = 0; SpecialDbfTitle(i); ++i)
        AddSpecialDbfInputMenu(sSpecialMenu.data(), &sSpecialCount, i);
}

void OnSpecialDbfInputMenu(int Index)
{
    if (const char* file = SpecialDbfFile(Index))
        (void)OpenDbfInEdi(file, gApplSetup.CONFIGDir, kSpecialDbfs[Index].Transposed);
    StatusBarDefault();
}

void OnCatalogueInputMenu(int Index)
{
    if (Index < 0 || Index >= TABLELISTCOUNT || !gTypeTableList[size_t(Index)])
        return;
    char path[512] = {};
    const std::filesystem::path p = GetTypeTableFileName(Index, path);
    if (!p.empty())
        (void)OpenDbfInEdi(p.filename().c_str(), p.parent_path(), 0);
}

int HideCatalogueInputMenu(int Index)
{
    return !IsNetworkOpen() || !TypeTableServesMedium(Index, gNetzMngr->Medium()) ? 1 : 0;
}

MenuItemDef* BuildConfigTablesMenu()
{
    sConfigMenu.fill(MenuItemDef{});
    int n = 0;
    for (int i = 0; i < TABLELISTCOUNT; ++i) {
        if (!TakesCatalogue(i))
            continue;
        char* title = sCatalogueTitles[size_t(i)].data();
        std::snprintf(title, 256, "%s", GetStr1(gTypeTableList[size_t(i)]->mTitleTextNo));
        sConfigMenu[size_t(n++)] = MenuItemDef{.Title = title, .IntHandler = OnCatalogueInputMenu, .Arg = i,
                                               .HidePred = HideCatalogueInputMenu};
    }
    if (sSpecialCount == 0)
        BuildSpecialDbfInputMenus();
    if (n > 0)
        sConfigMenu[size_t(n++)] = MenuItemDef{.Title = "", .Flags = 1};
    for (int i = 0; i < sSpecialCount && n < MAXEDIINPUTMENUS - 1; ++i)
        sConfigMenu[size_t(n++)] = sSpecialMenu[size_t(i)];
    MarkMenuItemsEnd(&sConfigMenu[size_t(n)]);
    return sConfigMenu.data();
}
