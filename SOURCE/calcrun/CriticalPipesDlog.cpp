// The dialog of the critical-pipe analysis.
#include "SOURCE/calcrun/CriticalPipes.h"
#include "SOURCE/calcrun/PipeToolsPriv.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <cstdio>

using namespace pipetools;

namespace {

// CritMinPress, CritMinDiameter, UseSelection, CritNoDeadEnds,
// CritMaxJuncOutflow and CritMinPipeFlow by option-table number.
constexpr int kVars[] = {665, 666, 552, 712, 713, 714, -1};

void ShowFlowUnit(WINDOW win)
{
    CKyxDbObj* db = Pipes() ? Pipes()->DB() : nullptr;
    CFldRef fluss("FLUSS");
    const int16_t no = db && db->HasFile() ? fluss.GetFldNoInDB(db) : 0;
    char unit[64] = {};
    std::snprintf(unit, sizeof unit, "%s", no > 0 ? GetFldUnitText(db, LEIMNGR, no) : "");
    OemUmlautsToAnsi(unit);
    for (int id : {CCriticalPipesDialog::CTL_FLOW_UNIT1, CCriticalPipesDialog::CTL_FLOW_UNIT2})
        if (const WINDOW ctl = xvt_win_get_ctl(win, id))
            xvt_vobj_set_title(ctl, unit);
}

} // namespace

CCriticalPipesDialog::CCriticalPipesDialog() : CVarMapDlog(RES_ID, HELP_ID, 0, 0, kVars) {}

const int* CCriticalPipesDialog::VarList()
{
    return kVars;
}

long CCriticalPipesDialog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        mRunPending = 0;
        ShowFlowUnit(win);
        const bool selected = Pipes() && Pipes()->SelectCount() > 0;
        EnableCtls(win, selected ? 1 : 0, {CTL_USE_SELECTION, 0});
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_OK) {
        mRunPending = 1;
    }
    return result;
}

void CCriticalPipesDialog::AfterDialog()
{
    const int run = mRunPending;
    mRunPending = 0;
    if (run && gDlgData.Result == 1)
        (void)RunCriticalPipes();
}
