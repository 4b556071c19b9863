// The image series dialog: the chosen layer, asked about when it is
// hidden, and the second way out through button 10.
#include "SOURCE/elemdlg/BilderSerieDlog.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ProjectLists.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

int16_t gBilderSerieLayer = 0;

namespace {

constexpr int kHelpId = 10384;
constexpr int kCtlOk = 1;
constexpr int kCtlLayers = 1294;
// ObsoltSortPipeTypes (never read back: it only carries the layer list)
// and gKataData.LastBlattName.
constexpr int kVars[] = {294, 337, -1};

// The selected layer into gBilderSerieLayer (kept also when the user does
// not go on with a hidden one): 0, or -1 when the user refused a hidden
// layer.
int TakeChosenLayer(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, kCtlLayers);
    if (list == NULL_WIN || xvt_list_get_sel_index(list) < 0)
        return 0;
    int id = gBilderSerieLayer;
    const int taken = GetListSelProject(list, &id, 1);
    gBilderSerieLayer = int16_t(id);
    return taken < 0 ? -1 : 0;
}

} // namespace

CBilderSerieDlog::CBilderSerieDlog() : CVarMapDlog(BILDERSERIE_DLG_RES, kHelpId, 0, 0, kVars) {}

long CBilderSerieDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (id == kCtlOk || id == BILDERSERIE_DIRECTORY) {
        const int refused = TakeChosenLayer(win) != 0;
        if (id == BILDERSERIE_DIRECTORY) {
            ReadVarCtls(win, ev);
            FreeVarCtls(win, ev);
            gDlgData.Result = BILDERSERIE_DIRECTORY;
            xvt_vobj_destroy(win);
            return 0;
        }
        if (refused)
            gDlgData.KeepOpen = 1;
    }
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE)
        FillProjectList(xvt_win_get_ctl(win, kCtlLayers), gBilderSerieLayer);
    return result;
}
