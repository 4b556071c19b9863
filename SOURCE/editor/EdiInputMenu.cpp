// The table editor's input menu, the menu bar's popup of tables: the
// entries that open and close a DBF file directly, then one entry per
// element type whose table an editor can show, sorted by title, each
// opening that type's table in an editor window.
#include "SOURCE/editor/EdiInputMenu.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/editor/EdiMenuPreds.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiSpecialDbf.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuPredicates.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/OptionVarsMisc.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int kEdiInputPopup = 7; // the eighth popup of the menu bar
constexpr int kTxtTitleWithLetter = 8023;
constexpr int kFirstTypeCommand = 21016;
constexpr uint32_t kNoEdiInputFlag = 0x4;
constexpr uint16_t kTypeCodeWithoutLetter = 1101;
constexpr int kMadeHereFlag = 2;

std::array<MenuItemDef, MAXEDIINPUTMENUS> sItems;
std::deque<std::string> sTitles;
bool sBuilt = false;

int DisableNoDirectDbf(int)
{
    return EdiOpenTableOf(FREMDMNGR) ? 0 : 1;
}

void CloseDirectDbfCmd(MenuItemDef*)
{
    CloseDbfEdiWins();
}

void AskOpenDbfCmd(MenuItemDef*)
{
    AskOpenDbfInEdi();
}

// The title of the entry of type 17: the file of the direct table, or the
// text that none is open; empty until the first is opened.
std::array<char, 256> sDbfTitle{};

// The fixed entries ahead of the element types: a file opened directly in
// an editor and closing those files, a separator, the submenu of the
// configuration tables and a separator. The submenu's special tables need
// no network: only the busy program greys it.
int CopyTemplate()
{
    sItems[0] = MenuItemDef{.ItemHandler = AskOpenDbfCmd, .DisablePred = MenuDisableIfBusy, .Id = 21014,
                            .StatusTextId = 1816};
    sItems[1] = MenuItemDef{.ItemHandler = CloseDirectDbfCmd, .DisablePred = DisableNoDirectDbf, .Id = 21015,
                            .StatusTextId = 1817};
    sItems[2] = MenuItemDef{};
    sItems[3] = MenuItemDef{.DisablePred = MenuDisableIfBusy, .Id = 20288, .StatusTextId = 1818,
                            .SubMenu = BuildConfigTablesMenu()};
    sItems[4] = MenuItemDef{};
    return 5;
}

// A type of this pass with a template table that is not kept out of the
// menu.
bool TakesType(const CElementDesc& desc, bool withObjects)
{
    return (desc.HasObjects() != 0) == withObjects && desc.DBIfAny() && !(desc.Flags() & kNoEdiInputFlag);
}

// The entry's title: the type's name, with its file letter for the first
// network element types that have graphic objects, and for the tables
// opened directly.
const char* TitleOf(int k, CElementDesc& desc)
{
    if (k == FREMDMNGR && sDbfTitle[0])
        return sDbfTitle.data();
    const char letter = desc.FileDesc() ? desc.FileLetter() : 0;
    const bool withLetter = k == FREMDMNGR || (letter && desc.HasObjects() && k < 12 && k != 6 &&
                                               desc.TypeCode() != kTypeCodeWithoutLetter);
    char title[256];
    if (withLetter)
        std::snprintf(title, sizeof title, GetStr1(kTxtTitleWithLetter), desc.Name(), letter);
    else
        std::snprintf(title, sizeof title, "%s", desc.Name());
    return sTitles.emplace_back(title).c_str();
}

} // namespace

int HideInputType(int arg)
{
    const int type = MapInputMenuType(arg);
    // A menu built for other element types (not built again yet) names
    // types that may be gone: their entries are hidden.
    if (!gElementMngr || type < 1 || type > gElementMngr->Count() || !gElementMngr->HasDesc(type))
        return 1;
    const CElementDesc* desc = gElementMngr->Get(type);
    if (desc->HasRecords() || type == FREMDMNGR)
        return EdiOpenTableOf(type) ? 0 : 1;
    if (!IsNetworkOpen())
        return 1;
    std::error_code ec;
    return std::filesystem::exists(gNetzMngr->NetDir() / desc->TableFileName(gNetzMngr->NetName()), ec) ? 0 : 1;
}

int DisableInputType(int arg)
{
    return MenuDisableIfNoNetwork(arg) || HideInputType(arg) ? 1 : 0;
}

int InitEdiInputMenus()
{
    sTitles.clear();
    sItems.fill(MenuItemDef{});
    int n = CopyTemplate();
    const int fixed = n;
    const int types = gElementMngr ? gElementMngr->Count() : 0;
    int made = 0;
    bool full = false;
    for (const bool withObjects : {true, false}) {
        for (int k = 1; k <= types && !full; ++k) {
            CElementDesc* desc = gElementMngr->HasDesc(k) ? gElementMngr->Get(k) : nullptr;
            if (!desc || !TakesType(*desc, withObjects))
                continue;
            // A full menu stops both passes: the assertion is made once.
            full = n >= MAXEDIINPUTMENUS - 1;
            if (full) {
                AssertFailed("index < MAXINPUTMENUS - 1", __FILE__, __LINE__);
                break;
            }
            sItems[size_t(n++)] = MenuItemDef{.Title = TitleOf(k, *desc), .IntHandler = OpenEdiForInputMenu, .Arg = k,
                                              .CheckPred = CheckEdiOpen, .DisablePred = DisableInputType,
                                              .HidePred = HideInputType, .Id = kFirstTypeCommand + made++,
                                              .Flags = kMadeHereFlag};
        }
    }
    MarkMenuItemsEnd(&sItems[size_t(n)]);
    SortMenuItems(sItems.data() + fixed);
    gMenuPopups[kEdiInputPopup].Items = sItems.data();
    // A menu that stopped at its limit offers the entries made so far and
    // is not marked built.
    sBuilt = !full;
    // A menu built again after the start belongs to another network: the
    // filter conditions of the last one do not carry over.
    if (gApplState.InitFinished)
        std::fill(gEdiFlt, gEdiFlt + EDIFLTCOUNT, EdiFlt{});
    TraceMsg(2, "InitEdiInputMenus: %d element tables\n", made);
    return 0;
}

bool EdiInputMenusBuilt()
{
    return sBuilt;
}

void ResetEdiInputMenus()
{
    sBuilt = false;
}

void SetDbfMenuTitle(const char* Text)
{
    std::snprintf(sDbfTitle.data(), sDbfTitle.size(), "%s", Text ? Text : "");
    for (MenuItemDef* e = sItems.data(); sBuilt && MenuItemNotEnd(e); ++e)
        if (e->Arg == FREMDMNGR && e->IntHandler == OpenEdiForInputMenu) {
            e->Title = sDbfTitle.data();
            break;
        }
    ConstructMenuTree();
}

const char* DbfMenuTitle()
{
    return sDbfTitle.data();
}
