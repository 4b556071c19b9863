// The editor window's context menu: the context of the point (column,
// field, record and its text), the editor's commands labelled with that
// context, the element types to show or open, and the fields to add as
// columns; and the column commands the menu runs.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/Dbf.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Menu.h"
#include "platform/kit/WinState.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

namespace {

constexpr int kCmdGotoRec = 20100;
constexpr int kCmdStopBefore = 20108;
constexpr int kCmdToggleDelete = 20112;
constexpr int kCmdPrint = 20110;
constexpr int kCmdStyle = 20430;
constexpr int kCmdDistribute = 20433;
constexpr int kCmdFilterValue = 20500;
constexpr int kCmdSearchValue = 20505;
constexpr int kCmdFldInfo = 20502;
constexpr int kCmdFldList = 20003;
constexpr int kShowTypeMenu = 200;
constexpr int kOpenTypeMenu = 201;
constexpr int kAddFldMenu = 202;
constexpr int kOpenTypeCmd = 29000;
constexpr int kAddFldCmd = 29300;
constexpr int kInputPopup = 7;
constexpr int kFirstTypeEntry = 5;
constexpr int kNewWinArg = 1000;
constexpr int16_t kNetParamType = 12;
constexpr uint8_t kPlainFldMask = 0x4C;
constexpr int kValueChars = 64;
constexpr int kTxtRecordOfTable = 3347;
constexpr int kTxtRecordOfType = 3348;
constexpr int kTxtShowTypes = 3352;
constexpr int kTxtOpenTypes = 3353;
constexpr int kTxtAddFields = 3356;
constexpr int kTxtFldInfo = 3357;
constexpr int kTxtUndelete = 3346;
constexpr int kTxtDelete = 3345;
constexpr int kTxtDistribute = 3542;
constexpr int kFldHelpTopic = 190;

// The entries the menu makes at run time, found by the menu dispatcher
// while the menu is up and its command runs; the titles they point to.
std::vector<MenuItemDef> sContextItems;
std::deque<std::string> sContextTitles;

const char* KeepTitle(std::string title)
{
    sContextTitles.push_back(std::move(title));
    return sContextTitles.back().c_str();
}

void PublishContextItems()
{
    sContextItems.push_back(MenuItemDef{.Id = MENU_ITEM_END_ID});
    gEdiContextMenuItems = sContextItems.data();
}

void ResetContextItems()
{
    gEdiContextMenuItems = nullptr;
    sContextItems.clear();
    sContextTitles.clear();
}

std::string Formatted(int textId, const char* arg)
{
    char text[512] = {};
    std::snprintf(text, sizeof text, GetStr1(textId), arg);
    return text;
}

// A text that is also a command's title takes its argument after it.
std::string WithArg(int textId, const std::string& arg)
{
    return std::string(GetStr1(textId)) + " " + arg;
}

MENU_ITEM* ItemsOf(const std::vector<MenuItemDef>& defs, size_t from)
{
    MENU_ITEM* items = nullptr;
    for (size_t i = from; i < defs.size(); ++i)
        (void)PopupMenuAddItem(items, defs[i].Id == 0 ? nullptr : &defs[i]); // a failed append drops one item
    return items;
}

CKyxDbObj* CurEdiTable(CEdiWin** win)
{
    *win = GetCurEdiWin();
    return *win ? (*win)->DB() : nullptr;
}

} // namespace

EdiContext gEdiContext;

const char* EdiMenuCmdText(int cmd, std::string& out, const char* fldName, const char* recTitle, int deleted)
{
    const std::string name = fldName ? fldName : "";
    switch (cmd) {
    case 20101: out = Formatted(2591, name.c_str()); break;
    case 20103: out = Formatted(2592, name.c_str()); break;
    case 20104: out = Formatted(2593, name.c_str()); break;
    case 20107: out = Formatted(1657, name.c_str()); break;
    case kCmdStyle: out = WithArg(kCmdStyle, name); break;
    case kCmdToggleDelete: out = Formatted(deleted ? kTxtUndelete : kTxtDelete, recTitle ? recTitle : ""); break;
    case kCmdDistribute: out = Formatted(kTxtDistribute, name.c_str()); break;
    case kCmdFilterValue:
    case kCmdSearchValue:
        out = WithArg(cmd, gEdiContext.Value.empty() ? name : name + " = " + gEdiContext.Value);
        break;
    default: return nullptr;
    }
    return out.c_str();
}

int AddFldMenuItems(CKyxDbObj* table, std::vector<MenuItemDef>& items, int n, uint8_t require, uint8_t exclude,
                    uint32_t requireFlags, uint32_t excludeFlags)
{
    if (!table)
        return n;
    const int count = table->FldCount();
    for (int16_t no = 1; no <= count && n < kMaxAddFldItems; ++no) {
        if (table->EdiFlds().Find(no) > 0)
            continue;
        const OneObjFld* desc = table->FldDesc(no);
        if (!desc || (require && !(desc->Origin & require)) || (desc->Origin & exclude) ||
            (requireFlags && !(desc->Flags & requireFlags)) || (desc->Flags & excludeFlags))
            continue;
        items.push_back(MenuItemDef{.Title = KeepTitle(table->FldLabel(no)), .IntHandler = EdiAddClmnCmd, .Arg = no,
                                    .Id = kAddFldCmd + n, .Flags = 2});
        ++n;
    }
    return n;
}

namespace {

// Step 1: the context of the point.
void TakeContext(CEdiWin& win, int x, int y)
{
    gEdiContext = EdiContext{};
    CKyxDbObj* db = win.DB();
    if (!db || !win.mView || x >= win.mGridRight || y <= win.mGridBottom || x < win.mDataLeft)
        return;
    int32_t line = 0;
    int clmn = 0;
    (void)win.PointToCell(x, y, &line, &clmn);
    if (clmn < 0 || clmn >= win.FieldCount())
        return;
    gEdiContext.Clmn = clmn;
    gEdiContext.Fld = db->EdiFlds().Get(clmn);
    if (y >= win.mFirstLineY || line < 0 || line >= win.mView->RecLineCount())
        return;
    const int32_t rec = win.mView->LineToRecNo(line);
    if (rec < 0 || rec >= db->RecCount())
        return;
    gEdiContext.Rec = rec;
    (void)db->ReadRec(rec); // an unreadable record gives an empty text
    char text[256] = {};
    db->GetText(gEdiContext.Fld, text);
    // The cell's text without the padding of its column ("name = 3").
    const char* value = TrimBlanks(text);
    gEdiContext.Value.assign(value, strnlen(value, kValueChars));
    gEdiContext.Deleted = db->Dbf() && dbfisdeleted(db->Dbf()) ? 1 : 0;
}

void AddEditorCommands(MENU_ITEM*& items, CKyxDbObj* db, const std::string& recTitle)
{
    const char* name = gEdiContext.Fld ? db->FldLabel(gEdiContext.Fld) : nullptr;
    for (MenuItemDef* e = gEditorMenuItems; MenuItemNotEnd(e) && e->Id != kCmdStopBefore; ++e) {
        if (e->Id == 0) {
            (void)PopupMenuAddItem(items, nullptr);
            continue;
        }
        if ((e->Id == kCmdFilterValue || e->Id == kCmdSearchValue) && !gEdiContext.Fld)
            continue;
        if (PopupMenuAddItem(items, e) != 0)
            continue;
        const bool bound = e->Id == kCmdToggleDelete ? gEdiContext.Rec >= 0 : gEdiContext.Fld != 0;
        std::string text;
        if (bound && EdiMenuCmdText(e->Id, text, name, recTitle.c_str(), gEdiContext.Deleted))
            (void)PopupMenuSetText(items, e->Id, text.c_str());
    }
}

void AddTypeMenus(MENU_ITEM*& items, int16_t shown)
{
    MenuItemDef* input = gMenuPopups[kInputPopup].Items;
    MENU_ITEM* show = nullptr;
    const size_t first = sContextItems.size();
    for (int i = 0; input && MenuItemNotEnd(&input[i]); ++i) {
        const MenuItemDef& e = input[i];
        if (i < kFirstTypeEntry || e.Id == 0 || e.IntHandler != OpenEdiForInputMenu || (e.HidePred && e.HidePred(e.Arg)))
            continue;
        (void)PopupMenuAddItem(show, &e);
        if (shown == kNetParamType && e.Arg == kNetParamType)
            continue;
        sContextItems.push_back(MenuItemDef{.Title = KeepTitle(MenuItemTitle(e)), .IntHandler = OpenEdiForInputMenu,
                                            .Arg = e.Arg + kNewWinArg, .Id = kOpenTypeCmd + i});
    }
    (void)PopupMenuAddSubMenu(items, kShowTypeMenu, GetStr1(kTxtShowTypes), show);
    (void)PopupMenuAddSubMenu(items, kOpenTypeMenu, GetStr1(kTxtOpenTypes), ItemsOf(sContextItems, first));
}

void AddFieldMenu(MENU_ITEM*& items, CKyxDbObj* db)
{
    const size_t first = sContextItems.size();
    int n = AddFldMenuItems(db, sContextItems, 0, 0, kPlainFldMask, 0, 0);
    const size_t plain = sContextItems.size();
    sContextItems.push_back(MenuItemDef{});
    n = AddFldMenuItems(db, sContextItems, n, FLDORIGIN_SCENE | FLDORIGIN_PSEUDO, FLDORIGIN_XREF, 0, 0);
    if (sContextItems.size() == plain + 1 || plain == first)
        sContextItems.erase(sContextItems.begin() + long(plain)); // no separator beside an empty group
    (void)PopupMenuAddSubMenu(items, kAddFldMenu, GetStr1(kTxtAddFields), ItemsOf(sContextItems, first));
    if (gEdiContext.Fld && PopupMenuAddCommand(items, kCmdFldInfo) == 0)
        (void)PopupMenuSetText(items, kCmdFldInfo, Formatted(kTxtFldInfo, db->FldLabel(gEdiContext.Fld)).c_str());
    (void)PopupMenuAddCommand(items, kCmdFldList); // a missing entry has been reported
    TraceMsg(1, "ContextMenu: field %d, record %ld, %d fields to add\n", int(gEdiContext.Fld), long(gEdiContext.Rec), n);
}

} // namespace

void CEdiWin::ContextMenu(EVENT* ev)
{
    mButton = 0;
    xvt_win_release_pointer();
    ResetContextItems();
    CKyxDbObj* db = DB();
    if (!db || !mView)
        return;
    TakeContext(*this, ev->v.mouse.where.h, ConvY(ev->v.mouse.where.v));
    char title[512] = {};
    if (ObjType() == FREMDMNGR)
        std::snprintf(title, sizeof title, GetStr1(kTxtRecordOfTable), long(gEdiContext.Rec + 1));
    else
        std::snprintf(title, sizeof title, GetStr1(kTxtRecordOfType), GetElementListName(ObjType()),
                      long(gEdiContext.Rec + 1));
    MENU_ITEM* items = nullptr;
    AddEditorCommands(items, db, title);
    (void)PopupMenuAddItem(items, nullptr);
    (void)PopupMenuAddCommand(items, kCmdPrint); // a missing entry has been reported
    if (gEdiContext.Fld) {
        const char* name = db->FldLabel(gEdiContext.Fld);
        (void)PopupMenuAddItem(items, nullptr);
        for (int cmd : {kCmdStyle, kCmdDistribute}) {
            std::string text;
            if (PopupMenuAddCommand(items, cmd) == 0 && EdiMenuCmdText(cmd, text, name, title, 0))
                (void)PopupMenuSetText(items, cmd, text.c_str());
        }
    }
    AddTypeMenus(items, ObjType());
    AddFieldMenu(items, db);
    PublishContextItems();
    // The commands run after the menu closed: the context stays until the
    // menu's command has run or the next press in the window.
    mContextArmed = 1;
    PopupMenuAtMouse(mWin, ev, items);
}

void CEdiWin::EndContext()
{
    if (!mContextArmed)
        return;
    mContextArmed = 0;
    gEdiContext = EdiContext{};
}

void EdiAddClmnCmd(int fldNo)
{
    CEdiWin* win = nullptr;
    CKyxDbObj* db = CurEdiTable(&win);
    if (!db || !db->FldNoValid(int16_t(fldNo), 1)) {
        TraceMsg(0, "EdiAddClmnCmd %d: no editor shows a table with that field\n", fldNo);
        return;
    }
    const int at = gEdiContext.Clmn >= 0 && gEdiContext.Clmn <= db->EdiFlds().Count() ? gEdiContext.Clmn : -1;
    if (db->EdiFlds().Insert(int16_t(fldNo), at) < 0)
        return;
    RefreshEdiWinsForType(win->ObjType(), 0);
    win->Relayout();
}

void EdiRemoveClmnCmd()
{
    CEdiWin* win = nullptr;
    CKyxDbObj* db = CurEdiTable(&win);
    if (!db || gEdiContext.Clmn < 0 || db->EdiFlds().DeleteIndex(gEdiContext.Clmn, 0) != 0)
        return;
    RefreshEdiWinsForType(win->ObjType(), 0);
    win->Relayout();
}

void EdiShowFldInfo(int fldNo)
{
    CEdiWin* win = nullptr;
    CKyxDbObj* db = CurEdiTable(&win);
    const char* info = db && db->FldNoValid(int16_t(fldNo), 1) ? db->FldInfoText(int16_t(fldNo)) : nullptr;
    if (info && *info)
        MessageDlog("%s", info);
    else
        ShowHelpWithContext(kFldHelpTopic);
}

const char* CurEdiFldName(int fldNo)
{
    CEdiWin* win = nullptr;
    CKyxDbObj* db = CurEdiTable(&win);
    return db && db->FldNoValid(int16_t(fldNo), 1) ? db->FldName(int16_t(fldNo)) : nullptr;
}
