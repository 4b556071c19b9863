// The calculation-parameter dialog 306 as a real GTK dialog, for
// run_gtk_calc_dialog.sh: opens the network SAMPLE of the directory given,
// runs RunCalcParamDlog and waits for the user (xdotool). When the user
// cancels it prints the line of the kind list then selected and whether the
// optimisation's controls 1094, 307 and 155 were shown, then the result;
// every change of the kind list's selection and every date the date
// picker 711 reports are printed as they happen, so the script can wait
// for them; at the end the text of control 210, the end of the simulated
// period, follows:
//     select <n>
//     picked <dd.mm.yyyy>
//     line <n> shown <1094> <307> <155>
//     period <text of 210>
//     result <0|-1>
// Exit status 0, 2 when the bundle or the display is missing, 3 when the
// network cannot be opened.
#include "SOURCE/dialogs/CalcParamDlg.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "tests/support/GtkNetDriver.h"

#include <cstdio>

namespace {

int Shown(WINDOW Dlg, int Id)
{
    const WINDOW c = xvt_win_get_ctl(Dlg, Id);
    return c && xvt_vobj_is_visible(c) ? 1 : 0;
}

// Each selection in the kind list, and what the dialog shows when the
// user cancels it, taken before the dialog handles the event.
void WatchDialogEnd(WINDOW Win, const EVENT& Ev)
{
    if (Ev.type != E_CONTROL || !xvt_win_get_ctl(Win, 102) || !xvt_win_get_ctl(Win, 1094))
        return;
    if (Ev.v.ctl.id == 102) {
        std::printf("select %d\n", xvt_list_get_sel_index(xvt_win_get_ctl(Win, 102)));
        std::fflush(stdout);
        return;
    }
    if (Ev.v.ctl.id == 711) {
        int y = 0, m = 0, d = 0;
        if (kit::DatePickerGet(xvt_win_get_ctl(Win, 711), &y, &m, &d) == 1)
            std::printf("picked %02d.%02d.%04d\n", d, m, y);
        std::fflush(stdout);
        return;
    }
    if (Ev.v.ctl.id != 2)
        return;
    std::printf("line %d shown %d %d %d\n", xvt_list_get_sel_index(xvt_win_get_ctl(Win, 102)), Shown(Win, 1094),
                Shown(Win, 307), Shown(Win, 155));
    char period[256] = "";
    xvt_vobj_get_title(xvt_win_get_ctl(Win, 210), period, sizeof period);
    std::printf("period %s\n", period);
}

void RunCalcDialog()
{
    const int watcher = kit::AddEventWatcher(&WatchDialogEnd);
    const int result = RunCalcParamDlog();
    kit::RemoveEventWatcher(watcher);
    std::printf("result %d\n", result);
}

} // namespace

int main(int argc, char** argv)
{
    return zlxtest::RunGtkNetDriver(argc, argv, {&RunCalcDialog});
}
