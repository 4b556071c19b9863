// Building the input menus from the element types, and the display names
// of the modes taken from them.
#include "SOURCE/edit/InputMenus.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/EventInput.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/maps/PicImport.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuPredicates.h"
#include "SOURCE/shell/MenuTables.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <initializer_list>

namespace {

// Every table starts empty: its first record is the end record.
std::array<InputMenuTable, kInputMenuCount> EmptyTables()
{
    std::array<InputMenuTable, kInputMenuCount> tables{};
    for (InputMenuTable& t : tables)
        t[0].Id = MENU_ITEM_END_ID;
    return tables;
}

} // namespace

std::array<InputMenuTable, kInputMenuCount> gInputMenus = EmptyTables();

namespace {

constexpr int kInputPopup = 5;
// Highest manager index an input mode can be stored at.
constexpr int kLastInputMode = 129;
constexpr int kBendMngr = 10;
constexpr int kGisClassCode = 1101;
constexpr int kGisMngrWithoutItem = 55;
constexpr int kTxtTitledMode = 3340;
// The descriptor flag of types without input mode that the table editor
// enters.
constexpr uint32_t kEdiInputFlag = 0x800;
constexpr int kEdiInputToCalcObj = 75;

// The entries' titles, copied from the type descriptors: the menus outlive
// a change of the object definitions until they are built again. A deque
// keeps every title in place while more are added.
std::deque<std::string> sTitles;

const char* KeepTitle(const char* title)
{
    return title ? sTitles.emplace_back(title).c_str() : nullptr;
}

bool In(int i, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), i) != list.end();
}

// The submenu an element type's entry goes to.
InputMenuNo MenuOf(int i, const CElementDesc& desc)
{
    if (i == 8 || (i >= 35 && i <= 40))
        return kHouseInputMenu;
    if (In(i, {18, 20, 24, 26, 28}))
        return kDrawingInputMenu;
    if (In(i, {3, 4, 7, 11, 31, 32, 34, 42, 43, 50, 56, 57, 58, 90, 91, 93}))
        return kFittingsInputMenu;
    if (In(i, {47, 69, 79, 80, 81, 84}))
        return kCalcObjInputMenu;
    if (In(i, {9, 41, 45, 46, 52, 60, 65, 70, 83}))
        return kPointsInputMenu;
    if (desc.TypeCode() == kGisClassCode && i != kGisMngrWithoutItem)
        return kGisInputMenu;
    return kMainInputMenu;
}

// Hidden while the open network's medium has no use for the type.
int HideTypeNotForMedium(int type)
{
    return IsTypeForMedium(type) ? 0 : 1;
}

// The fill state of the eight tables during a build.
struct MenuBuild {
    std::array<int, kInputMenuCount> Count{};
    int SeparatorAt = -1; // the separator ahead of 79 in the calculation objects

    MenuItemDef* Table(InputMenuNo m) { return gInputMenus[size_t(m)].data(); }
};

void EndTable(MenuItemDef* table, int count)
{
    table[count] = MenuItemDef{};
    MarkMenuItemsEnd(&table[count]);
}

// Opens the type's table in the table editor for types entered there.
void AddEdiInputItem(MenuBuild& b, InputMenuNo m, int i, const CElementDesc& desc)
{
    int& n = b.Count[size_t(m)];
    if (n >= MAXINPUTMENUS - 1) {
        AssertFailed("Index < MAXINPUTMENUS - 1", __FILE__, __LINE__);
        return;
    }
    b.Table(m)[n] = MenuItemDef{.Title = KeepTitle(desc.Caption()), .IntHandler = OpenEdiForInputMenu, .Arg = i,
                                .DisablePred = MenuDisableIfNoNetwork, .HidePred = HideTypeNotForMedium};
    EndTable(b.Table(m), ++n);
}

// The calculation objects: a separator ahead of 79 (the water-quality
// objects), and 84 (control rules) in front of that separator.
void AddCalcObjItem(MenuBuild& b, int i)
{
    MenuItemDef* t = b.Table(kCalcObjInputMenu);
    int& n = b.Count[kCalcObjInputMenu];
    if (i == 79 && b.SeparatorAt < 0 && n < MAXINPUTMENUS - 1) {
        b.SeparatorAt = n;
        t[n] = MenuItemDef{};
        EndTable(t, ++n);
    }
    if (i != 84 || b.SeparatorAt < 0) {
        AddInputMenuItem(t, &n, i);
        return;
    }
    const int at = b.SeparatorAt;
    AddInputMenuItem(t, &n, i);
    std::rotate(t + at, t + n - 1, t + n);
    ++b.SeparatorAt;
}

void AddElementItem(MenuBuild& b, int i, const CElementDesc& desc)
{
    if (desc.OpModeIfAny()) {
        if (i == kBendMngr)
            return;
        const InputMenuNo m = MenuOf(i, desc);
        if (m == kCalcObjInputMenu)
            AddCalcObjItem(b, i);
        else
            AddInputMenuItem(b.Table(m), &b.Count[size_t(m)], i);
    } else if (desc.Flags() & kEdiInputFlag) {
        AddEdiInputItem(b, i == kEdiInputToCalcObj ? kCalcObjInputMenu : kPointsInputMenu, i, desc);
    }
    // The calculation control adds its field-linked objects itself.
    if (i == EVENTMNGR) {
        AddFieldLinkedInputMenu(b.Table(kCalcObjInputMenu), &b.Count[kCalcObjInputMenu], EVENTMNGR);
        AddFieldLinkedInputMenu(b.Table(kCalcObjInputMenu), &b.Count[kCalcObjInputMenu], kRuleMngr);
    } else if (i == RESFLDMNGR) {
        AddFieldLinkedInputMenu(b.Table(kPointsInputMenu), &b.Count[kPointsInputMenu], RESFLDMNGR);
    }
}

MenuItemDef ModeItem(int id, int mode, int helpText, MenuPredicate hide = nullptr)
{
    return {.IntHandler = MenuSetOpMode, .Arg = mode, .CheckPred = MenuModeIsCurrent,
            .DisablePred = MenuDisableIfNoNetwork, .HidePred = hide, .Id = id, .StatusTextId = helpText};
}

MenuItemDef SubItem(int id, InputMenuNo m)
{
    return {.ItemHandler = MenuNotAvailable, .Id = id, .SubMenu = gInputMenus[size_t(m)].data()};
}

// The fixed entries behind the element entries of the main menu.
void AppendFixedTail(MenuBuild& b)
{
    const MenuItemDef tail[] = {
        SubItem(20277, kFittingsInputMenu), SubItem(20341, kCalcObjInputMenu), SubItem(20278, kHouseInputMenu),
        SubItem(20279, kPointsInputMenu),   SubItem(20280, kDrawingInputMenu), SubItem(20281, kPictureInputMenu),
        SubItem(20282, kGisInputMenu),      ModeItem(20283, 159, 1925, MenuHideByMedium),
        MenuItemDef{},                      ModeItem(20284, 133, 1926),
        ModeItem(20315, 160, 0, MenuHideByMedium), ModeItem(20200, 146, 1927),
    };
    MenuItemDef* t = b.Table(kMainInputMenu);
    int& n = b.Count[kMainInputMenu];
    for (const MenuItemDef& item : tail) {
        if (n >= MAXINPUTMENUS - 1) {
            AssertFailed("index < MAXINPUTMENUS - 1", __FILE__, __LINE__);
            break;
        }
        t[n] = item;
        EndTable(t, ++n);
    }
}

void StartTables(MenuBuild& b)
{
    sTitles.clear();
    for (size_t m = 0; m < kInputMenuCount; ++m) {
        gInputMenus[m].fill(MenuItemDef{});
        EndTable(gInputMenus[m].data(), 0);
    }
    // The first records of the main and the house menu are fixed items.
    b.Count[kMainInputMenu] = 1;
    b.Count[kHouseInputMenu] = 1;
    gInputMenus[kHouseInputMenu][0] = ModeItem(20273, 158, 1924);
    EndTable(b.Table(kHouseInputMenu), 1);
    MenuItemDef* pict = b.Table(kPictureInputMenu);
    pict[0] = {.ItemHandler = [](MenuItemDef*) { (void)InsertPicture(); }, // a failure was reported
               .DisablePred = MenuDisableIfNoNetwork,
               .Id = 20274,
               .StatusTextId = 1802};
    pict[1] = {.ItemHandler = [](MenuItemDef*) { ImportPictureSeries(); },
               .DisablePred = MenuDisableIfNoNetwork,
               .Id = 20275,
               .StatusTextId = 1803};
    EndTable(pict, 2);
    b.Count[kPictureInputMenu] = 2;
}

// Ends the build: the bends' entry last among the element entries, the
// submenus sorted within their separator runs, the couplings entry first
// and the fixed entries behind.
void FinishTables(MenuBuild& b)
{
    if (gElementMngr->HasDesc(kBendMngr) && gElementMngr->Get(kBendMngr)->OpModeIfAny())
        AddInputMenuItem(b.Table(kMainInputMenu), &b.Count[kMainInputMenu], kBendMngr);
    // The fixed items keep their places: the house couplings ahead of the
    // houses' entries, and the two picture commands in their order.
    for (size_t m = kMainInputMenu + 1; m < kPictureInputMenu; ++m)
        SortMenuItems(gInputMenus[m].data() + (m == kHouseInputMenu ? 1 : 0));
    gInputMenus[kMainInputMenu][0] = ModeItem(20276, 131, 1925);
    AppendFixedTail(b);
    gMenuPopups[kInputPopup].Items = b.Table(kMainInputMenu);
}

// The entry of the main menu or a submenu that switches to a mode whose
// object is `mode`; null when none does.
const MenuItemDef* FindModeItem(const MenuItemDef* table, const COpMode* mode, int depth)
{
    for (const MenuItemDef* e = table; e < table + MAXINPUTMENUS && MenuItemNotEnd(e); ++e) {
        if (e->SubMenu && depth == 0) {
            if (const MenuItemDef* found = FindModeItem(e->SubMenu, mode, 1))
                return found;
        } else if (e->IntHandler == MenuSetOpMode && e->Arg >= 0 && e->Arg <= MaxOpModes &&
                   gModes.OpModes[size_t(e->Arg)].get() == mode) {
            return e;
        }
    }
    return nullptr;
}

} // namespace

void AddInputMenuItem(MenuItemDef* menu, int* count, int mngr)
{
    if (*count >= MAXINPUTMENUS - 1) {
        AssertFailed("Index < MAXINPUTMENUS - 1", __FILE__, __LINE__);
        return;
    }
    const CElementDesc* desc = gElementMngr ? gElementMngr->Get(mngr) : nullptr;
    menu[*count] = ModeItem(0, mngr, 0, HideTypeNotForMedium);
    menu[*count].Title = desc ? KeepTitle(desc->Caption()) : nullptr;
    menu[*count].Flags = desc && (desc->ViewFlags() & 1) ? 2 : 0;
    EndTable(menu, ++*count);
}

int BuildInputMenus()
{
    MenuBuild b;
    StartTables(b);
    const int types = gElementMngr ? gElementMngr->Count() : 0;
    for (int i = 1; i <= types; ++i) {
        if (!gElementMngr->HasDesc(i))
            continue;
        const CElementDesc& desc = *gElementMngr->Get(i);
        if (CInputMode* mode = desc.OpModeIfAny()) {
            if (i > kLastInputMode) {
                AssertFailed("i < d_Del", __FILE__, __LINE__);
                return -1;
            }
            StoreElementOpMode(i, mode);
        }
        AddElementItem(b, i, desc);
    }
    if (gElementMngr)
        FinishTables(b);
    return 0;
}

std::string GetOpModeName(int mode)
{
    if (mode < 0 || mode > MaxOpModes) {
        AssertFailed("NewOpMode >= 0 && NewOpMode <= MaxOpModes", __FILE__, __LINE__);
        return {};
    }
    const COpMode* op = gModes.OpModes[size_t(mode)].get();
    if (!op) {
        AssertFailed("gModes.OpModes[NewOpMode]", __FILE__, __LINE__);
        return {};
    }
    const MenuItemDef* item = FindModeItem(gInputMenus[kMainInputMenu].data(), op, 0);
    if (!item)
        return op->HintTextId() ? GetStr1(op->HintTextId()) : std::string();
    if (!item->Title || !item->Title[0])
        return MenuItemTitle(*item);
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(kTxtTitledMode), item->Title);
    return text;
}

std::string CurOpModeName()
{
    return GetOpModeName(gModes.CurOpMode);
}
