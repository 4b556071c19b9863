// The dialog of the fire-water pipe sizing.
#include "SOURCE/calcrun/PipeSizingFW.h"

#include "SOURCE/dialogs/CalcParamDlg.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/UndoLock.h"
#include "platform/kit/App.h"

namespace {

// DMOptiFWMaxPressLoss and DMOptiFWMaxSpeed by option-table number.
constexpr int kVars[] = {687, 688, -1};

} // namespace

CDMOptiFWDlog::CDMOptiFWDlog() : CVarMapDlog(RES_ID, HELP_ID, 0, 0, kVars) {}

const int* CDMOptiFWDlog::VarList()
{
    return kVars;
}

long CDMOptiFWDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE)
        mRunPending = 0;
    if (ev->type != E_CONTROL)
        return result;
    // Button 155 bears the number of the pipe-type list dialog: the shared
    // handling opens that dialog in place of this one.
    if (ev->v.ctl.id == CTL_OK) {
        // The check asks its own question; the dialog keeps its OK.
        const int answer = gDlgData.Result;
        const int go = CountDiaOptPipes(0);
        gDlgData.Result = answer;
        gDlgData.KeepOpen = go ? 0 : 1;
        mRunPending = go;
    }
    return result;
}

void CDMOptiFWDlog::AfterDialog()
{
    const int run = mRunPending;
    mRunPending = 0;
    if (!run || gDlgData.Result != 1)
        return;
    xvt_app_process_pending_events();
    const CUndoLock lock(true);
    (void)SizeFireWaterPipes();
}
