// The dialog of the pipe division.
#include "SOURCE/calcrun/PipeDivide.h"

#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/shell/OptionVarsTool.h"

namespace {

// gPipeDivideOptions.maxPipeLen by option-table number.
constexpr int kVars[] = {648, -1};
constexpr int kTxtNoLength = 2563;

} // namespace

CDividePipes::CDividePipes() : CVarMapDlog(RES_ID, HELP_ID, 0, 0, kVars) {}

const int* CDividePipes::VarList()
{
    return kVars;
}

long CDividePipes::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE)
        mRunPending = 0;
    if (ev->type != E_CONTROL || ev->v.ctl.id != CTL_OK)
        return result;
    if (gPipeDivideOptions.maxPipeLen <= 0) {
        MessageDlogTxt(kTxtNoLength);
        gDlgData.KeepOpen = 1;
        return result;
    }
    if (Mode() == SETTINGS_ONLY)
        return result;
    // The question has its own end code; the dialog keeps its OK.
    const int answer = gDlgData.Result;
    const int cancelled = AskClearUndo();
    gDlgData.Result = answer;
    gDlgData.KeepOpen = cancelled ? 1 : 0;
    mRunPending = cancelled ? 0 : 1;
    return result;
}

void CDividePipes::AfterDialog()
{
    const int run = mRunPending;
    mRunPending = 0;
    if (run && gDlgData.Result == 1)
        (void)DivideLongPipes();
}
