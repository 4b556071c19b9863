// The popup of the field-name buttons shared by the editor's dialogs. The
// target control lives only while the popup is open: a command that
// arrives later is an ordinary menu command again.
#include "SOURCE/editor/EdiFldButtons.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/editor/EdiEntryLists.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/SearchOperands.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Menu.h"
#include "platform/kit/Window.h"

#include <string>

namespace {
constexpr int kFldMenuBase = 500;
constexpr int kMaxFldNo = 4095;
constexpr int kPartnerOffset = 4000;
constexpr int kExtraButton = 10100;
} // namespace

bool CEdiFldButtons::IsButton(int id)
{
    return (id > 5000 && id < 5999) || id == kExtraButton;
}

void CEdiFldButtons::Open(WINDOW win, int id, int typ, CKyxDbObj* table)
{
    const WINDOW partner = xvt_win_get_ctl(win, id - kPartnerOffset);
    if (partner == NULL_WIN || !table)
        return;
    CloseEdiEntryLists();
    mTarget = id - kPartnerOffset;
    const std::string text = CtlText(partner).substr(0, 255);
    MarkFields(typ, 0);
    MENU_ITEM* items = NewFldPopupMenu(table, text.c_str(), 0);
    if (!items) {
        mTarget = 0;
        return;
    }
    RCT rct{};
    xvt_vobj_get_outer_rect(xvt_win_get_ctl(win, id), &rct);
    xvt_menu_popup(items, win, PNT{rct.top, rct.left});
    xvt_res_free_menu_tree(items);
}

bool CEdiFldButtons::TakeChoice(WINDOW win, const EVENT* ev, CKyxDbObj* table)
{
    if (ev->type != E_COMMAND || !mTarget)
        return false;
    const int no = ev->v.cmd.tag - kFldMenuBase;
    const WINDOW ctl = xvt_win_get_ctl(win, mTarget);
    if (no <= 0 || no >= kMaxFldNo || !table) {
        mTarget = 0;
        InternalError("No > 0 && No < d_MaxdBFlds", no, __FILE__, __LINE__);
        return true;
    }
    if (ctl != NULL_WIN) {
        const std::string tag = std::string(SEARCHFLD_START_TAG) + table->FldName(int16_t(no)) + "]";
        xvt_vobj_set_title(ctl, tag.c_str());
        xvt_scr_set_focus_vobj(ctl);
    }
    mTarget = 0;
    return true;
}
