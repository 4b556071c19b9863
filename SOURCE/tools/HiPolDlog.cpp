// The height-interpolation dialog: the option variables, the two type
// lists, the radio pair of the height source and the enabled states that
// follow the two method check boxes.
#include "SOURCE/tools/HiPolDlog.h"

#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/HeightInterpolation.h"
#include "SOURCE/tools/ToolObjs.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

using namespace tools;

namespace {

// Tol2, SuKno, MaxDist, KeepExisting, maxOutsideDist, DoInterpolate,
// DoNearest.
constexpr int kVars[] = {316, 317, 546, 640, 667, 697, 698, -1};
constexpr int kDoInterpolate = 1697;
constexpr int kDoNearest = 1698;

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

// A type whose table is open and resolves the columns of the tool.
bool Eligible(int m)
{
    CKyxObjArr* arr = Arr(m);
    if (!arr || !arr->HasOwnTableFile() || arr->Count() == 0 || !arr->DB())
        return false;
    for (const char* name : {"GEOH", "XRECHTS", "YHOCH"}) {
        CFldRef ref(name);
        if (ref.GetFldNoInDB(arr->DB()) <= 0)
            return false;
    }
    return true;
}

int Selected(WINDOW win, int id, const std::vector<int>& types, int old)
{
    const WINDOW list = xvt_win_get_ctl(win, id);
    const int sel = list != NULL_WIN ? xvt_list_get_sel_index(list) : -1;
    return sel >= 0 && size_t(sel) < types.size() ? types[size_t(sel)] : old;
}

} // namespace

CHiPolDlog::CHiPolDlog() : CVarMapDlog(RES_ID, HELP_ID, 0, 0, nullptr) {}

const int* CHiPolDlog::VarList()
{
    return kVars;
}

void CHiPolDlog::FillTypes(WINDOW win)
{
    mTypes.clear();
    const int count = gNetzMngr ? gNetzMngr->mMaxObj : 0;
    for (int m = 1; m <= count; ++m)
        if (Arr(m) && (Mode() == SETTINGS_ONLY || Eligible(m)))
            mTypes.push_back(m);
    for (auto [id, preset] : {std::pair{CTL_TARGETS, gHiPolOptions.TargetTyp}, {CTL_SOURCES, gHiPolOptions.SourceTyp}}) {
        const WINDOW list = xvt_win_get_ctl(win, id);
        if (list == NULL_WIN)
            continue;
        xvt_list_clear(list);
        for (size_t k = 0; k < mTypes.size(); ++k) {
            (void)xvt_list_add(list, -1, GetElementListName(mTypes[k]));
            if (mTypes[k] == int16_t(preset))
                xvt_list_set_sel(list, int(k), true);
        }
    }
}

void CHiPolDlog::UpdateCtls(WINDOW win)
{
    const bool interpolate = Checked(win, kDoInterpolate);
    const bool nearest = Checked(win, kDoNearest);
    EnableCtls(win, Checked(win, CTL_OTHER_TYPE), {CTL_SOURCES});
    // The labels of a field follow it.
    EnableCtlGroups(win, interpolate, {1316, 1317, 1546});
    EnableCtlGroups(win, nearest, {1667});
    EnableCtls(win, interpolate || nearest, {1});
}

void CHiPolDlog::Confirm(WINDOW win)
{
    gHiPolOptions.Dateiart = Checked(win, CTL_SAME_TYPE) ? 2 : 0;
    gHiPolOptions.TargetTyp = Selected(win, CTL_TARGETS, mTypes, gHiPolOptions.TargetTyp);
    gHiPolOptions.SourceTyp = Selected(win, CTL_SOURCES, mTypes, gHiPolOptions.SourceTyp);
    gDlgData.Result = 1;
    if (xvt_vobj_is_valid(win))
        xvt_vobj_destroy(win);
    gDlgData.Destroyed = 1;
    if (Mode() != SETTINGS_ONLY)
        RunHeightInterpolation();
}

long CHiPolDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE) {
        CheckRadioPair(win, gHiPolOptions.Dateiart == 2 ? CTL_SAME_TYPE : CTL_OTHER_TYPE, CTL_OTHER_TYPE,
                       CTL_SAME_TYPE);
        FillTypes(win);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == 1) {
        Confirm(win);
        return result;
    } else if (ev->type == E_CONTROL && (ev->v.ctl.id == CTL_OTHER_TYPE || ev->v.ctl.id == CTL_SAME_TYPE)) {
        CheckRadioPair(win, ev->v.ctl.id, CTL_OTHER_TYPE, CTL_SAME_TYPE);
    }
    if (xvt_vobj_is_valid(win))
        UpdateCtls(win);
    return result;
}
