// The grouping dialog, the value-distribution dialog and the element-type
// choice of the table editor: variable dialogs over the editor options of
// the grouping, run on the current editor's element type.
#include "SOURCE/editor/EdiGroupDlogs.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/ValueDistribution.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiFilterDlog.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <initializer_list>

namespace {

constexpr int kGroupHelpId = 10393;
constexpr int kTxtOptionsOnly = 1302;
constexpr int kCtlOk = 1;
constexpr int kCtlField = 1349;
constexpr int kCtlNegative = 1539;
constexpr int kCtlAbs = 1540;
constexpr int kCtlTypes = 6100;
constexpr uint32_t kFldMarkedForLists = 0x8000;
// Position 0 binds nothing.
constexpr int kGroupVars[] = {0, 349, 263, 539, 540, 605, 606, 633, -1};

bool IsOk(const EVENT* ev)
{
    return ev->type == E_CONTROL && ev->v.ctl.id == kCtlOk;
}

// The grouping field of the current editor's type: the context field when
// there is one, field 1 when the table has fewer fields than the view's
// group field.
void TakeGroupField(CEdiWin* win)
{
    gEdiDlgObjTyp = int16_t(win ? win->ObjType() : 1);
    gDlgData.CurObjNo = gEdiDlgObjTyp;
    if (gEdiContext.Fld) {
        gOptnEdi.GroupField = gEdiContext.Fld;
        return;
    }
    CKyxDbObj* table = win ? win->DB() : nullptr;
    if (table && win->mView && table->FldCount() < win->mView->GroupFld())
        gOptnEdi.GroupField = 1;
}

void UncheckOther(WINDOW win, int clicked)
{
    const int other = clicked == kCtlNegative ? kCtlAbs : kCtlNegative;
    const WINDOW a = xvt_win_get_ctl(win, clicked);
    const WINDOW b = xvt_win_get_ctl(win, other);
    if (a != NULL_WIN && b != NULL_WIN && xvt_ctl_is_checked(a))
        xvt_ctl_set_checked(b, false);
}

// Only the numeric fields carry the list mark; the field list shows them.
void FillNumericFields(WINDOW win)
{
    CEdiWin* editor = GetCurEdiWin();
    CKyxDbObj* table = editor ? editor->DB() : nullptr;
    const WINDOW list = xvt_win_get_ctl(win, kCtlField);
    if (!table || list == NULL_WIN)
        return;
    for (int16_t no = 1; no <= table->FldCount(); ++no)
        if (OneObjFld* desc = table->FldDesc(no)) {
            if (table->FldIsNum(no, 0))
                desc->Flags |= kFldMarkedForLists;
            else
                desc->Flags &= ~kFldMarkedForLists;
        }
    const int32_t saved = gFldListMarkedOnly;
    gFldListMarkedOnly = 1;
    CFldRef current(table->FldName(gOptnEdi.GroupField), gOptnEdi.GroupField);
    FillFldListBoxDef(list, gEdiDlgObjTyp, &current);
    gFldListMarkedOnly = saved;
}

} // namespace

CEdiGroupDlog::CEdiGroupDlog() : CVarMapDlog(EDIGROUP_DLG_RES, kGroupHelpId, 0, 0, kGroupVars) {}

int CEdiGroupDlog::IsDisabled()
{
    CEdiWin* win = GetCurEdiWin();
    if (Mode() == 0) {
        TakeGroupField(win);
    } else {
        gEdiDlgObjTyp = int16_t(win ? win->ObjType() : 1);
        gDlgData.CurObjNo = gEdiDlgObjTyp;
    }
    return 0;
}

long CEdiGroupDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        ShowCtls(win, Mode() == 0, {kCtlField, 2349, 1263});
        if (Mode() != 0)
            xvt_vobj_set_title(win, GetStr1(kTxtOptionsOnly));
    } else if (ev->type == E_CONTROL && (ev->v.ctl.id == kCtlNegative || ev->v.ctl.id == kCtlAbs)) {
        UncheckOther(win, ev->v.ctl.id);
    } else if (IsOk(ev) && Mode() == 0) {
        EdiGroupCmd();
    }
    return result;
}

CWerteVerteilDlog::CWerteVerteilDlog() : CVarMapDlog(WERTEVERTEIL_DLG_RES, 0, 0, 0, kGroupVars) {}

int CWerteVerteilDlog::IsDisabled()
{
    TakeGroupField(GetCurEdiWin());
    return 0;
}

long CWerteVerteilDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        FillNumericFields(win);
    } else if (IsOk(ev)) {
        gEdiContext.Fld = gOptnEdi.GroupField;
        if (DrawValueDistribution() == 0)
            TraceMsg(0, "Value distribution of field %d: no value other than 0 to draw\n", int(gOptnEdi.GroupField));
    }
    // The field list is no bound variable: its data goes with the dialog.
    if (ev->type == E_CLOSE || (IsDlgExitEvent(ev, 0) && !gDlgData.KeepOpen))
        if (const WINDOW list = xvt_win_get_ctl(win, kCtlField); list != NULL_WIN)
            FreeListBoxData(list);
    return result;
}

CSelectObjectDlog::CSelectObjectDlog() : CVarMapDlog(SELECTOBJECT_DLG_RES, 0, 0, 0, nullptr) {}

long CSelectObjectDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const WINDOW list = xvt_win_get_ctl(win, kCtlTypes);
    if (IsOk(ev) && list != NULL_WIN)
        if (const int type = GetListSelId(list); type > 0)
            gEdiDlgObjTyp = int16_t(type);
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE && list != NULL_WIN)
        FillObjTypeList(list, gEdiDlgObjTyp, 0);
    return result;
}
