// The catalogue-files dialog (187): one line per listed catalogue table,
// '-' while the open network reads the master file, '+' when it has its
// own copy; two list options of the selected table; copying master files
// into the network. Cancel puts back the options of the opening.
#include "SOURCE/catalogs/TypeTableFilesDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <array>
#include <cstdio>

namespace {

constexpr int kFilesDlgRes = 187;
constexpr int kListCtl = 10;
constexpr int kCopyBtn = 20;
constexpr int kSelectAllBtn = 21;
constexpr int kSortedBox = 1001;
constexpr int kNoSelListBox = 1002;
constexpr int kPathCtl = 2005;
constexpr int kTxtNetCopy = 3016;
constexpr int kTxtMaster = 3017;
constexpr int kTxtCopyQuestion = 3018;

// The dialog being shown and the attributes of the tables at its opening;
// one such dialog is open at a time.
WINDOW sFilesDlg = NULL_WIN;
std::array<uint32_t, TABLELISTCOUNT> sSavedAttribs{};

WINDOW List(WINDOW win)
{
    return xvt_win_get_ctl(win, kListCtl);
}

// The index of the listed table on line Line; -1 when none.
int TableOfLine(int Line)
{
    for (int i = 0, n = 0; i < TABLELISTCOUNT; ++i)
        if (IsTypeTableListed(i) && n++ == Line)
            return i;
    return -1;
}

// The display name of the table's element type, else its title.
void TableName(const CTypeTableDef& def, char* buf, size_t size)
{
    const int16_t typ = def.mMngrIndex != 0 ? def.mMngrIndex : def.mOwnTyp;
    if (typ > 0 && gNetzMngr)
        if (CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(typ)))
            if (const char* caption = mngr->Caption(); caption && caption[0]) {
                std::snprintf(buf, size, "%s", caption);
                return;
            }
    if (ResStrExists(def.mTitleTextNo))
        LoadResString(def.mTitleTextNo, buf, size);
    else
        std::snprintf(buf, size, "%s", def.mIDTag);
}

void FillList(WINDOW win)
{
    const WINDOW list = List(win);
    xvt_list_clear(list);
    for (int i = 0; i < TABLELISTCOUNT; ++i) {
        if (!IsTypeTableListed(i))
            continue;
        const CTypeTableDef& def = *gTypeTableList[size_t(i)];
        char name[256];
        TableName(def, name, sizeof name);
        char line[300];
        std::snprintf(line, sizeof line, "%c %s", def.UsesMasterFileNow() ? '-' : '+', name);
        xvt_list_add(list, -1, OemUmlautsToAnsi(line));
    }
}

bool AnySelectedUsesMaster(WINDOW list)
{
    for (int line = 0; line < xvt_list_count_all(list); ++line) {
        const int i = TableOfLine(line);
        if (kit::IsListLineSelected(list, line) && i >= 0 && gTypeTableList[size_t(i)]->UsesMasterFileNow())
            return true;
    }
    return false;
}

void UpdateControls(WINDOW win)
{
    const WINDOW list = List(win);
    const bool one = kit::ListSelCount(list) == 1;
    const int i = one ? GetSelTypeTable(list) : -1;
    const CTypeTableDef* def = i >= 0 ? gTypeTableList[size_t(i)] : nullptr;
    for (auto [ctl, bit] : {std::pair{kSortedBox, TT_SORTED}, std::pair{kNoSelListBox, TT_NOSELLIST}}) {
        xvt_vobj_set_enabled(xvt_win_get_ctl(win, ctl), def != nullptr);
        xvt_ctl_set_checked(xvt_win_get_ctl(win, ctl), def && (def->mAttribs & bit));
    }
    char text[600] = {};
    if (def) {
        char path[512];
        char label[256];
        def->GetFileName(path);
        LoadResString(def->UsesMasterFileNow() ? kTxtMaster : kTxtNetCopy, label, sizeof label);
        std::snprintf(text, sizeof text, "%.255s: %.255s", label, path);
    }
    xvt_vobj_set_title(xvt_win_get_ctl(win, kPathCtl), text);
    xvt_vobj_set_enabled(xvt_win_get_ctl(win, kCopyBtn), AnySelectedUsesMaster(list));
}

// The check box Ctl toggled; the selected table's Bit follows it.
void ToggleOption(WINDOW win, int ctl, uint32_t bit)
{
    const WINDOW box = xvt_win_get_ctl(win, ctl);
    const bool on = !xvt_ctl_is_checked(box);
    xvt_ctl_set_checked(box, on);
    const int i = GetSelTypeTable(List(win));
    if (i < 0 || i >= TABLELISTCOUNT) {
        AssertFailed("i > -1 && i < TABLELISTCOUNT", __FILE__, __LINE__);
        return;
    }
    uint32_t& attribs = gTypeTableList[size_t(i)]->mAttribs;
    attribs = on ? (attribs | bit) : (attribs & ~bit);
}

void CopySelectedMasters(WINDOW win)
{
    if (AskYesNoTxt(kTxtCopyQuestion) != 1)
        return;
    const WINDOW list = List(win);
    for (int line = 0; line < xvt_list_count_all(list); ++line) {
        const int i = TableOfLine(line);
        if (i >= 0 && kit::IsListLineSelected(list, line) && gTypeTableList[size_t(i)]->UsesMasterFileNow())
            (void)gTypeTableList[size_t(i)]->CopyMasterToNet(); // the copy reports its own failure
    }
    FillList(win);
    for (int line = 0; line < xvt_list_count_all(list); ++line)
        xvt_list_set_sel(list, line, false);
}

void Close(WINDOW win)
{
    sFilesDlg = NULL_WIN;
    CloseAllTypeTables();
    xvt_vobj_destroy(win);
}

long FilesDlgHandler(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        sFilesDlg = win;
        kit::SetListMultiSel(List(win), true);
        FillList(win);
        for (int i = 0; i < TABLELISTCOUNT; ++i)
            sSavedAttribs[size_t(i)] = gTypeTableList[size_t(i)] ? gTypeTableList[size_t(i)]->mAttribs : 0;
        xvt_list_set_sel(List(win), 0, true);
        UpdateControls(win);
        break;
    case E_CLOSE:
        Close(win);
        break;
    case E_CONTROL:
        switch (ev->v.ctl.id) {
        case kListCtl:
            UpdateControls(win);
            break;
        case kSelectAllBtn:
            for (int line = 0; line < xvt_list_count_all(List(win)); ++line)
                xvt_list_set_sel(List(win), line, true);
            UpdateControls(win);
            break;
        case kSortedBox:
            ToggleOption(win, kSortedBox, TT_SORTED);
            break;
        case kNoSelListBox:
            ToggleOption(win, kNoSelListBox, TT_NOSELLIST);
            break;
        case kCopyBtn:
            CopySelectedMasters(win);
            UpdateControls(win);
            break;
        case 2:
            for (int i = 0; i < TABLELISTCOUNT; ++i)
                if (gTypeTableList[size_t(i)])
                    gTypeTableList[size_t(i)]->mAttribs = sSavedAttribs[size_t(i)];
            Close(win);
            break;
        case 1:
            Close(win);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

int GetSelTypeTable(WINDOW List)
{
    const int line = xvt_list_get_sel_index(List);
    return line < 0 ? -1 : TableOfLine(line);
}

WINDOW TypeTableFilesDlgWin()
{
    return sFilesDlg;
}

void RunTypeTableFilesDlog()
{
    if (CreateResDlg(kFilesDlgRes, WD_MODAL, EM_ALL, FilesDlgHandler, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return;
    }
    xvt_app_process_pending_events();
    // Without a user the dialog ends as by Cancel: nothing changes.
    if (sFilesDlg != NULL_WIN) {
        TraceMsg(0, "TypeTableFilesDlog: no user answers; the catalogue options stay as they were\n");
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 2;
        xvt_win_dispatch_event(sFilesDlg, &ev);
    }
}

int CTypeTableDef::CopyMasterToNet()
{
    CloseDlog();
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return -1;
    char net[512];
    char master[512];
    GetNetFileName(net, gNetzMngr->NetDir(), gNetzMngr->NetName(), 1);
    GetMasterFileName(master, 0);
    return CopyFileWithProgress(net, master);
}
