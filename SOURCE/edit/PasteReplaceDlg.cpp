// The dialog of the replacement options: its check boxes are the options
// of gClipOptn, and a run that could do nothing cannot be confirmed.
#include "SOURCE/edit/PasteReplaceDlg.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kPasteReplaceDlog = 194;
constexpr int kHelpId = 2020500;
constexpr int kTextObjects = 2363;
// The options' variables: ReplDoReplace to ReplNodesOnSamePos,
// ReplDelOnlyIfPastState, ReplDiffNodesToNewPipe.
constexpr int kVars[] = {481, 482, 483, 484, 485, 486, 487, 488, 489, 490, 689, 532, -1};
constexpr int kDoReplace = 1481;
constexpr int kDoPaste = 1484;
constexpr int kDelMissing = 1486;

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

void UpdateCtls(WINDOW win)
{
    const bool replace = Checked(win, kDoReplace);
    const bool remove = Checked(win, kDelMissing);
    EnableCtls(win, replace, {1482, 1483, 1485, 1489, 1490, 1532});
    EnableCtls(win, remove, {1487, 1689});
    EnableCtls(win, replace || remove || Checked(win, kDoPaste), {1});
}

void AddCountToTitle(WINDOW win, int count)
{
    char title[256] = {};
    xvt_vobj_get_title(win, title, sizeof title);
    const size_t used = std::strlen(title);
    std::snprintf(title + used, sizeof title - used, " %d %s", count, GetStr1(kTextObjects));
    xvt_vobj_set_title(win, title);
}

} // namespace

CPasteReplaceDialog::CPasteReplaceDialog() : CVarMapDlog(kPasteReplaceDlog, kHelpId, 0, 0, kVars) {}

long CPasteReplaceDialog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type != E_CREATE && ev->type != E_CONTROL)
        return result;
    if (!xvt_vobj_is_valid(win))
        return result;
    UpdateCtls(win);
    if (ev->type == E_CREATE && Mode() > 0)
        AddCountToTitle(win, Mode());
    return result;
}
