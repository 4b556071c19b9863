// The settings dialog of the node check.
#include "SOURCE/elements/NodeCheck.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <initializer_list>

namespace {

// The option-table entries of the six settings; control 1000 + entry.
constexpr int kNearNodes = 630;
constexpr int kIgnoreConnected = 611;
constexpr int kMaxDiff = 610;
constexpr int kConnections = 631;
constexpr int kConnectionFld = 632;
constexpr int kOnPipes = 715;
constexpr int Ctl(int entry)
{
    return CVarMapDlog::CTL_BASE + entry;
}
// Captions and helpers beside the settings.
constexpr int kNearNodesInfo = 6100;
constexpr int kMaxDiffLabels[] = {2610, 3610, 4610};
constexpr int kConnectionLabels[] = {2632, 6200};

constexpr int kOk = 1;

// The six settings in the dialog.
constexpr int kCheckNodeVars[] = {kNearNodes, kIgnoreConnected, kMaxDiff, kConnections, kConnectionFld, kOnPipes, -1};

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

void Enable(WINDOW win, std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        if (const WINDOW ctl = xvt_win_get_ctl(win, id); ctl != NULL_WIN)
            xvt_vobj_set_enabled(ctl, on);
}

} // namespace

CFindNearNodes::CFindNearNodes() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 0, kCheckNodeVars) {}

int CFindNearNodes::Run(int Mode)
{
    // The column list offers the fields of the pipes.
    gDlgData.CurObjNo = LEIMNGR;
    return CVarMapDlog::Run(Mode);
}

void CFindNearNodes::EnableCtls(WINDOW win)
{
    const bool near = Checked(win, Ctl(kNearNodes));
    const bool onPipes = Checked(win, Ctl(kOnPipes));
    const bool connections = Checked(win, Ctl(kConnections));
    Enable(win, {Ctl(kIgnoreConnected), kNearNodesInfo}, near);
    Enable(win, {Ctl(kMaxDiff), kMaxDiffLabels[0], kMaxDiffLabels[1], kMaxDiffLabels[2]}, near || onPipes);
    Enable(win, {Ctl(kConnectionFld), kConnectionLabels[0], kConnectionLabels[1]}, connections);
}

long CFindNearNodes::EventHandler(WINDOW win, EVENT* ev)
{
    const long handled = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        EnableCtls(win);
        return handled;
    }
    if (ev->type != E_CONTROL)
        return handled;
    if (ev->v.ctl.id == kOk) {
        gDlgData.Destroyed = 1;
        xvt_vobj_destroy(win);
        if (Mode() != SETTINGS_ONLY)
            RunNodeCheck();
        return handled;
    }
    if (ev->v.ctl.id > CTL_BASE)
        EnableCtls(win);
    return handled;
}
