// The network-reduction dialog.
#include "SOURCE/tools/KniOptimizerDlog.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/NetReductBlock.h"
#include "SOURCE/tools/NetReductRun.h"
#include "SOURCE/tools/NodeReductText.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The option variables of the dialog, by option-table number.
constexpr int kVars[] = {422, 423, 429, 430, 505, 581, 582, 583, 620, 621, 622, 623, 636, 649, 656, 657, 693, -1};
constexpr int kTxtNoField = 100;
constexpr int kFirstOwnCtl = 1001;

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl && xvt_ctl_is_checked(ctl);
}

CKyxDbObj* PipeTable()
{
    CKyxObjArr* pipes = gNetzMngr ? gNetzMngr->Obj(LEIMNGR) : nullptr;
    return pipes ? pipes->DB() : nullptr;
}

} // namespace

CKniOptimizerDialog::CKniOptimizerDialog() : CVarMapDlog(RES_ID, HELP_ID, 0, 0, kVars) {}

const int* CKniOptimizerDialog::VarList()
{
    return kVars;
}

void CKniOptimizerDialog::FillFields(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, CTL_FIELDS);
    if (!list)
        return;
    xvt_list_clear(list);
    (void)xvt_list_add(list, -1, GetStr1(kTxtNoField));
    int sel = 0;
    CKyxDbObj* db = PipeTable();
    const int count = db && db->HasFile() ? db->FldCount() : 0;
    for (int16_t no = 1; no <= count; ++no) {
        const char* name = db->FldName(no);
        (void)xvt_list_add(list, -1, name);
        if (strcasecmp(name, gNetReductOptions.StrFldMatchName) == 0)
            sel = no;
    }
    xvt_list_set_sel(list, sel, true);
}

void CKniOptimizerDialog::TakeField(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, CTL_FIELDS);
    const int sel = list ? xvt_list_get_sel_index(list) : -1;
    char name[64] = {};
    if (sel > 0)
        (void)xvt_list_get_elt(list, sel, name, sizeof name);
    // A field name longer than the option holds is cut, never overrun.
    auto& target = gNetReductOptions.StrFldMatchName;
    std::memset(target, 0, sizeof target);
    std::memcpy(target, name, strnlen(name, sizeof target - 1));
}

void CKniOptimizerDialog::UpdateCtls(WINDOW win)
{
    const bool settingsOnly = Mode() == NETREDUCT_SETTINGS_ONLY;
    const bool nodes = Checked(win, 1430);
    const bool any = Checked(win, 1429) || nodes;
    const bool kinds = settingsOnly || Checked(win, 1620) || Checked(win, 1621);
    EnableCtls(win, any && kinds, {CTL_OK, 0});
    EnableCtls(win, nodes, {1505, 1581, 1582, 1622, 2622, 1649, 2649, 3649, 4649, 0});
    EnableCtls(win, nodes && Checked(win, 1622), {1623, 2623, 3623, 1657, 0});
    EnableCtls(win, nodes && Checked(win, 1582), {1583, 2583, 3583, 0});
}

long CKniOptimizerDialog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    const bool settingsOnly = Mode() == NETREDUCT_SETTINGS_ONLY;
    if (ev->type == E_CREATE) {
        mRunPending = 0;
        FillFields(win);
        CKyxObjArr* knos = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
        if (!knos || knos->SelectCount() == 0) {
            if (const WINDOW ctl = xvt_win_get_ctl(win, CTL_NODE_SELECTION))
                xvt_ctl_set_checked(ctl, false);
            EnableCtls(win, 0, {CTL_NODE_SELECTION, 0});
        }
        if (settingsOnly) {
            xvt_vobj_set_title(xvt_win_get_ctl(win, CTL_OK), "OK");
            ShowCtls(win, 0, {CTL_NODE_SELECTION, 0});
        }
        UpdateCtls(win);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_OK) {
        TakeField(win);
        if (settingsOnly)
            gNetReductOptions.UseNodeSelection = 0;
        else {
            // The question has its own end code; the dialog keeps its OK
            // (its options are stored either way).
            const int result = gDlgData.Result;
            mRunPending = AskOkCancelTxt(TXT_REDUCT_CONFIRM) == 1 ? 1 : 0;
            gDlgData.Result = result;
        }
    } else if (ev->type == E_CONTROL && ev->v.ctl.id >= kFirstOwnCtl && xvt_vobj_is_valid(win)) {
        UpdateCtls(win);
    }
    return result;
}

void CKniOptimizerDialog::AfterDialog()
{
    if (!mRunPending || gDlgData.Result != 1)
        return;
    mRunPending = 0;
    (void)RunNetReduction();
    InvalidateGrafWin();
    UpdateAllEdiWins(1);
}
