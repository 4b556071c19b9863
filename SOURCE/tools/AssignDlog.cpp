// The dialog of the assignment to pipes and its menu command.
#include "SOURCE/tools/AssignDlog.h"

#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/AssignRun.h"
#include "SOURCE/tools/AssignTypes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

namespace {

// The option variables of the dialog, by option-table number.
constexpr int kVars[] = {508, 511, 512, 518, 520, 522, 531, 550, 600, 601, 602, 644, 552, 682, 686, -1};
constexpr int kTxtOffsetNotPositive = 2563;
constexpr int kOffsetCtl = 1508;
constexpr size_t kMaskBits = 32;

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl && xvt_ctl_is_checked(ctl);
}

bool AnySelected()
{
    for (int m = 1; gNetzMngr && m <= gNetzMngr->mMaxObj; ++m)
        if (CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(m)); arr && arr->SelectCount() > 0)
            return true;
    return false;
}

} // namespace

int CAssignHysToLeiDlog::sConfirmed = 0;

CAssignHysToLeiDlog::CAssignHysToLeiDlog() : CVarMapDlog(RES_ID, HELP_ID, 0, 0, kVars) {}

const int* CAssignHysToLeiDlog::VarList()
{
    return kVars;
}

void CAssignHysToLeiDlog::FillTypes(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, CTL_TYPES);
    if (!list)
        return;
    xvt_list_clear(list);
    const std::vector<uint16_t> types = OnPipeTypeList();
    const auto mask = uint32_t(gOptnAssign.DoHysPipex);
    for (size_t k = 0; k < types.size(); ++k) {
        const bool on = k < kMaskBits && (mask >> k) & 1u;
        (void)kit::ListAddCheckRow(list, -1, gNetzMngr->Obj(types[k])->Caption(), on ? 1 : 0);
    }
}

void CAssignHysToLeiDlog::TakeTypes(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, CTL_TYPES);
    if (!list)
        return;
    const size_t count = OnPipeTypeList().size();
    uint32_t mask = 0;
    for (size_t k = 0; k < count && k < kMaskBits; ++k)
        if (kit::ListRowChecked(list, int(k)))
            mask |= 1u << k;
    gOptnAssign.DoHysPipex = int32_t(mask);
    ApplyOnPipeTypeMask();
}

int CAssignHysToLeiDlog::Confirm(WINDOW win)
{
    TakeTypes(win);
    const bool needsOffset = Checked(win, 1511) || Checked(win, 1512) || Checked(win, 1518);
    const WINDOW offset = xvt_win_get_ctl(win, kOffsetCtl);
    if (needsOffset && !(offset && GetCtlDouble(offset) > 0)) {
        MessageDlogTxt(kTxtOffsetNotPositive);
        if (offset)
            xvt_scr_set_focus_vobj(offset);
        return 0;
    }
    if (Mode() != SETTINGS_ONLY && AskClearUndo() != 0)
        return 0;
    if (!AnySelected())
        gOptnTool.UseSelection = 0;
    return 1;
}

void CAssignHysToLeiDlog::UpdateCtls(WINDOW win)
{
    const bool onPipe = Checked(win, 1511);
    const bool nodes = Checked(win, 1512);
    const bool houses = Checked(win, 1518);
    const bool transfer = Checked(win, 1686);
    EnableCtls(win, onPipe || nodes || houses || Checked(win, 1520) || transfer, {CTL_OK});
    EnableCtls(win, onPipe, {CTL_TYPES, 1644});
    EnableCtls(win, onPipe || nodes || houses || transfer, {1508, 2508, 3508, 4508});
    EnableCtls(win, houses, {1522, 1550, 1600, 1602});
    EnableCtls(win, houses && Checked(win, 1600), {1601, 2601, 3601, 4601});
    EnableCtls(win, nodes, {1531, 2531, 3531, 4531});
}

long CAssignHysToLeiDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        sConfirmed = 0;
        FillTypes(win);
        EnableCtls(win, AnySelected() ? 1 : 0, {1552});
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_TYPES) {
        const WINDOW list = xvt_win_get_ctl(win, CTL_TYPES);
        const int row = list ? xvt_list_get_sel_index(list) : -1;
        if (row >= 0)
            kit::SetListRowChecked(list, row, !kit::ListRowChecked(list, row));
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_OPTIONS) {
        RunNestedDlog(win, 162, 0);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_OK) {
        if (Confirm(win))
            sConfirmed = Mode() != SETTINGS_ONLY ? 1 : 0;
        else
            gDlgData.KeepOpen = 1;
    }
    if (xvt_vobj_is_valid(win))
        UpdateCtls(win);
    return result;
}

void RunAssignmentDialog()
{
    CUndoLock noUndo;
    RunDlogByNo(CAssignHysToLeiDlog::RES_ID, 0);
    if (CAssignHysToLeiDlog::sConfirmed) {
        CAssignHysToLeiDlog::sConfirmed = 0;
        (void)RunAssignment(0);
    }
}
