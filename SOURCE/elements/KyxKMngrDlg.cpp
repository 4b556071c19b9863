// The settings dialog of the node check.
#include "SOURCE/elements/NodeCheck.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/ResDialogs.h"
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

std::vector<VarMapEntry> CheckNodeVars()
{
    return {
        {kNearNodes, VarMapEntry::Switch, &gCheckNodes.CheckNearByNodes},
        {kIgnoreConnected, VarMapEntry::Switch, &gCheckNodes.IgnoreConnectedNearNodes},
        {kMaxDiff, VarMapEntry::Number, &gCheckNodes.NearNodeErrMaxDiff, "%4.2f"},
        {kConnections, VarMapEntry::Switch, &gCheckNodes.CheckNodeConnections},
        {kConnectionFld, VarMapEntry::FieldNo, &gCheckNodes.ConnectionFld, nullptr, LEIMNGR},
        {kOnPipes, VarMapEntry::Switch, &gCheckNodes.CheckNodesOnPipes},
    };
}

void RegisterLayout()
{
    static bool sRegistered = false;
    if (sRegistered)
        return;
    sRegistered = true;
    RegisterDlgLayout(CFindNearNodes::RES_ID, 420, 330);
    RegisterDlgControls(CFindNearNodes::RES_ID,
                        {DlgCtlDef{WC_CHECKBOX, Ctl(kNearNodes), RCT{10, 10, 30, 300}, "Nahe Knoten suchen"},
                         DlgCtlDef{WC_CHECKBOX, Ctl(kIgnoreConnected), RCT{35, 30, 55, 300}, "Verbundene ignorieren"},
                         DlgCtlDef{WC_TEXT, kNearNodesInfo, RCT{60, 30, 80, 400}, ""},
                         DlgCtlDef{WC_CHECKBOX, Ctl(kOnPipes), RCT{85, 10, 105, 300}, "Knoten auf Leitungen"},
                         DlgCtlDef{WC_TEXT, kMaxDiffLabels[0], RCT{110, 10, 130, 150}, "Toleranz"},
                         DlgCtlDef{WC_EDIT, Ctl(kMaxDiff), RCT{110, 160, 130, 240}, ""},
                         DlgCtlDef{WC_TEXT, kMaxDiffLabels[1], RCT{110, 250, 130, 300}, "m"},
                         DlgCtlDef{WC_TEXT, kMaxDiffLabels[2], RCT{135, 10, 155, 400}, ""},
                         DlgCtlDef{WC_CHECKBOX, Ctl(kConnections), RCT{160, 10, 180, 300}, "Anschl\xFCsse vergleichen"},
                         DlgCtlDef{WC_TEXT, kConnectionLabels[0], RCT{185, 10, 205, 150}, "Spalte"},
                         DlgCtlDef{WC_LBOX, Ctl(kConnectionFld), RCT{185, 160, 265, 400}, ""},
                         DlgCtlDef{WC_TEXT, kConnectionLabels[1], RCT{270, 10, 290, 400}, ""},
                         DlgCtlDef{WC_PUSHBUTTON, kOk, RCT{295, 10, 320, 100}, "OK"},
                         DlgCtlDef{WC_PUSHBUTTON, 2, RCT{295, 110, 320, 200}, "Abbrechen"}});
}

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

CFindNearNodes::CFindNearNodes() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 0, CheckNodeVars())
{
    RegisterLayout();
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
    if (ev->type == E_CREATE)
        mPending = 2;
    const long handled = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        EnableCtls(win);
        return handled;
    }
    if (ev->type != E_CONTROL)
        return handled;
    if (ev->v.ctl.id == kOk && handled) {
        Close(true);
        if (Mode() != SETTINGS_ONLY)
            RunNodeCheck();
        return 0;
    }
    if (ev->v.ctl.id > CTL_BASE && Win() != NULL_WIN)
        EnableCtls(win);
    return handled;
}
