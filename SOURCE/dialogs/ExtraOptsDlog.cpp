// The extra options: the log-table list is filled from its texts and
// stored as its line number; the program button puts a chosen program's
// path into the editor field.
#include "SOURCE/dialogs/ExtraOptsDlog.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>

namespace {

// Editing all fields, required parameters of new objects, the table
// editor's switches, the log table, the editor path, the network's
// editing switches and the optimisation's animation.
constexpr int kExtraVars[] = {51, 52, 284, 161, 386, 387, 504, 499, 647, 311, 333, 475, 619, 671, 314, -1};
constexpr int kTxtEditAllWarning = 2564;
// The longest list the texts may give.
constexpr int kMaxLogLines = 32;

bool IsElectricNetworkOpen()
{
    return IsNetworkOpen() && gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
}

} // namespace

CExtraOptionsDialog::CExtraOptionsDialog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 1, kExtraVars) {}

void CExtraOptionsDialog::FillLogTable(WINDOW win)
{
    if (const WINDOW list = xvt_win_get_ctl(win, CTL_LOG_TABLE)) {
        xvt_list_clear(list);
        for (int i = 0; i < kMaxLogLines && ResStrExists(TXT_FIRST_LOG_LINE + i); ++i)
            (void)xvt_list_add(list, -1, GetStr1(TXT_FIRST_LOG_LINE + i));
        xvt_list_set_sel(list, gOptn.DelBerLogDbf, true);
    }
    EnableCtls(win, IsElectricNetworkOpen() ? 1 : 0, {CTL_LOG_TABLE, CTL_LOG_LABEL});
}

void CExtraOptionsDialog::AskProgram(WINDOW win)
{
    const WINDOW edit = xvt_win_get_ctl(win, CTL_EDITOR_PATH);
    char path[1024] = {};
    if (edit)
        std::snprintf(path, sizeof path, "%s", CtlText(edit).c_str());
    if (AskFileOpenForPath(path, "exe", nullptr) == 0 && edit)
        SetCtlText(edit, path);
}

long CExtraOptionsDialog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        FillLogTable(win);
        return result;
    }
    if (ev->type != E_CONTROL)
        return result;
    switch (ev->v.ctl.id) {
    case CTL_OK:
        if (const WINDOW list = xvt_win_get_ctl(win, CTL_LOG_TABLE); list && xvt_list_get_sel_index(list) >= 0)
            gOptn.DelBerLogDbf = xvt_list_get_sel_index(list);
        break;
    case CTL_PROGRAM:
        AskProgram(win);
        break;
    case CTL_EDIT_ALL:
        if (const WINDOW box = xvt_win_get_ctl(win, CTL_EDIT_ALL); box && xvt_ctl_is_checked(box))
            MessageDlogTxt(kTxtEditAllWarning);
        break;
    default:
        break;
    }
    return result;
}
