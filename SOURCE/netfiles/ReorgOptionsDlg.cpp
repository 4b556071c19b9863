// The options dialog of connecting free link ends (resource 236): search
// radius, node creation and the name pattern of new nodes, the layer and
// zone rules, and, for the import's settings, the house ids.
#include "SOURCE/netfiles/ReorgFreeEnds.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netfiles/ReorgCommon.h"
#include "SOURCE/netfiles/ReorgState.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDlgRes = 236;
enum {
    kCtlCount = 100,
    kCtlCreate = 502,
    kCtlTolerance = 503,
    kCtlConnect = 510,
    kCtlHouseIds = 512,
    kCtlPrefix = 513,
    kCtlLayers = 1425,
    kCtlZones = 1619,
    kCtlToleranceLabel = 1503,
    kCtlToleranceUnit = 2503,
    kCtlPrefixLabel = 1513,
    kCtlSpin = 3503,
};
constexpr int kTxtFreeEnds = 2896;
constexpr int kMaxPrefix = 31;

struct DlgState {
    ReorOptions* block = nullptr;
    WINDOW win = NULL_WIN;
    int result = -1;
};
DlgState* sgOpen = nullptr;

bool IsRunBlock(const DlgState& s) { return s.block == &gReorData.options; }

WINDOW Ctl(WINDOW win, int id) { return xvt_win_get_ctl(win, id); }
bool Checked(WINDOW win, int id) { return xvt_ctl_is_checked(Ctl(win, id)); }
void Check(WINDOW win, int id, bool on) { xvt_ctl_set_checked(Ctl(win, id), on); }

void Enable(WINDOW win, int id, bool on)
{
    if (const WINDOW c = Ctl(win, id); c != NULL_WIN)
        xvt_vobj_set_enabled(c, on);
}

void UpdateEnabled(WINDOW win, const DlgState& s)
{
    const bool connect = Checked(win, kCtlConnect);
    const bool create = connect && Checked(win, kCtlCreate);
    for (const int id : {int(kCtlCreate), int(kCtlTolerance), int(kCtlToleranceLabel), int(kCtlToleranceUnit)})
        Enable(win, id, connect);
    Enable(win, kCtlPrefix, create);
    Enable(win, kCtlPrefixLabel, create);
    Enable(win, kCtlConnect, !IsRunBlock(s));
}

void Fill(WINDOW win, const DlgState& s)
{
    const ReorOptions& o = *s.block;
    Check(win, kCtlCreate, o.createNodes != 0);
    SetCtlDouble(Ctl(win, kCtlTolerance), o.tolerance);
    Check(win, kCtlConnect, o.connectFreeEnds != 0);
    Check(win, kCtlHouseIds, o.houseIds != 0);
    char prefix[sizeof o.prefix] = {};
    std::snprintf(prefix, sizeof prefix, "%s", o.prefix);
    xvt_vobj_set_title(Ctl(win, kCtlPrefix), OemUmlautsToAnsi(prefix));
    SetEditTextLimit(Ctl(win, kCtlPrefix), kMaxPrefix);
    Check(win, kCtlLayers, o.layers != 0);
    Check(win, kCtlZones, o.zones != 0);
    if (IsRunBlock(s)) {
        xvt_vobj_set_visible(Ctl(win, kCtlHouseIds), false);
        const std::string count = ReorgText(kTxtFreeEnds, int(gReorData.freeLinkEnds));
        xvt_vobj_set_title(Ctl(win, kCtlCount), count.c_str());
        Check(win, kCtlConnect, true);
    }
}

void Store(WINDOW win, DlgState& s)
{
    ReorOptions& o = *s.block;
    o.createNodes = Checked(win, kCtlCreate) ? 1 : 0;
    o.tolerance = float(std::max(0.0, GetCtlDouble(Ctl(win, kCtlTolerance))));
    o.connectFreeEnds = Checked(win, kCtlConnect) ? 1 : 0;
    o.houseIds = Checked(win, kCtlHouseIds) ? 1 : 0;
    char prefix[256] = {};
    xvt_vobj_get_title(Ctl(win, kCtlPrefix), prefix, sizeof prefix);
    prefix[kMaxPrefix] = '\0';
    std::snprintf(o.prefix, sizeof o.prefix, "%s", AnsiUmlautsToOem(prefix));
    o.layers = Checked(win, kCtlLayers) ? 1 : 0;
    o.zones = Checked(win, kCtlZones) ? 1 : 0;
}

void Close(WINDOW win, DlgState* s, int result)
{
    if (s) {
        s->result = result;
        s->win = NULL_WIN;
    }
    xvt_vobj_destroy(win);
}

DlgState* StateOf(WINDOW win)
{
    DlgState* s = reinterpret_cast<DlgState*>(xvt_vobj_get_data(win));
    return s ? s : sgOpen;
}

} // namespace

long ReorgOptionsDlgEvent(WINDOW win, EVENT* ev)
{
    DlgState* s = StateOf(win);
    if (!s)
        return 0;
    switch (ev->type) {
    case E_CREATE:
        s->win = win;
        Fill(win, *s);
        break;
    case E_CLOSE: Close(win, s, -1); return 0;
    case E_CONTROL:
        switch (ev->v.ctl.id) {
        case kCtlCreate:
        case kCtlConnect:
        case kCtlHouseIds:
        case kCtlLayers:
        case kCtlZones: Check(win, ev->v.ctl.id, !Checked(win, ev->v.ctl.id)); break;
        case kCtlSpin: SpinCtlValue(win, ev, kCtlTolerance, 0.1f); break;
        case 1:
            Store(win, *s);
            Close(win, s, 0);
            return 0;
        case 2: Close(win, s, -1); return 0;
        default: break;
        }
        break;
    default: return 0;
    }
    UpdateEnabled(win, *s);
    return 0;
}

WINDOW ReorgOptionsWin() { return sgOpen ? sgOpen->win : NULL_WIN; }

int RunReorgOptionsDlg(ReorOptions* options)
{
    DlgState state;
    state.block = options;
    DlgState* outer = sgOpen;
    sgOpen = &state;
    if (CreateResDlg(kDlgRes, WD_MODAL, EM_ALL, ReorgOptionsDlgEvent, reinterpret_cast<long>(&state)) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
    } else {
        xvt_app_process_pending_events();
        if (state.win != NULL_WIN) {
            TraceMsg(0, "RunReorgOptionsDlg: no user answers; closed as cancelled\n");
            Close(state.win, &state, -1);
        }
    }
    sgOpen = outer;
    return state.result;
}
