// The pipe-data update's dialog: the options, the catalogue button, the
// exclusive pair of the street lookups and the enabled states.
#include "SOURCE/tools/UpdatePipeDataDlog.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tools/PipeDataPriv.h"
#include "SOURCE/tools/PipeDataUpdate.h"
#include "SOURCE/tools/ToolDlgCtls.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

using tools::Checked;
using tools::SetChecked;

namespace {

// UpdatePipeDir, UpdatePipeLen, UpdatePipeTypeData, UpdateNormalPipes,
// UpdateHConPipes, UpdateStreetNames, UpdateTrafoGen,
// UpdateOtherStreetNames, UpdatePipeRaise, UpdateStreetIDNotName,
// UseOldStreetNames, UseSelection.
constexpr int kVars[] = {363, 364, 365, 366, 367, 424, 446, 498, 506, 533, 536, 552, -1};
constexpr int kDir = 1363;
constexpr int kLen = 1364;
constexpr int kTypeData = 1365;
constexpr int kPipes = 1366;
constexpr int kHConPipes = 1367;
constexpr int kStreets = 1424;
constexpr int kTrafoGen = 1446;
constexpr int kOtherStreets = 1498;
constexpr int kRaise = 1506;
constexpr int kByName = 1533;
constexpr int kOldNames = 1536;
constexpr int kSelection = 1552;
constexpr int kTxtCableData = 3002;

bool Electric()
{
    return gNetzMngr && (gNetzMngr->Medium() == 'E' || gNetzMngr->Medium() == 'V');
}

bool HasHConPipes()
{
    CKyxObjArr* arr = gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(HLEIMNGR) : nullptr;
    return arr && arr->Count() > 0;
}

} // namespace

CUpdatePipeDataDlog::CUpdatePipeDataDlog() : CVarMapDlog(RES_ID, HELP_ID, 0, 0, nullptr) {}

const int* CUpdatePipeDataDlog::VarList()
{
    return kVars;
}

void CUpdatePipeDataDlog::Open(WINDOW win)
{
    if (Electric())
        if (const WINDOW ctl = xvt_win_get_ctl(win, kTypeData); ctl != NULL_WIN)
            xvt_vobj_set_title(ctl, GetStr1(kTxtCableData));
    const int selected = GetSelectCount();
    EnableCtls(win, selected > 1, {kSelection});
    if (selected == 0)
        SetChecked(win, kSelection, false);
}

void CUpdatePipeDataDlog::UpdateCtls(WINDOW win)
{
    const bool hcon = HasHConPipes();
    const bool pipes = Checked(win, kPipes) || Checked(win, kHConPipes);
    const bool pipeWork = pipes && (Checked(win, kDir) || Checked(win, kLen) || Checked(win, kRaise) ||
                                    Checked(win, kTypeData) || Checked(win, kStreets));
    EnableCtls(win, Checked(win, kTrafoGen) || Checked(win, kOtherStreets) || pipeWork, {CTL_OK});
    EnableCtls(win, hcon, {kHConPipes});
    EnableCtls(win, Electric(), {kTrafoGen});
    EnableCtls(win, Checked(win, kPipes) || (Checked(win, kHConPipes) && hcon), {kDir, kLen, kTypeData, kRaise});
    const bool streets = (Checked(win, kStreets) && pipes) || Checked(win, kOtherStreets);
    EnableCtls(win, streets && !Checked(win, kOldNames), {kByName});
    EnableCtls(win, streets && !Checked(win, kByName), {kOldNames});
}

long CUpdatePipeDataDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const bool ok = ev->type == E_CONTROL && ev->v.ctl.id == CTL_OK;
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ok) {
        (void)UpdatePipeData();
        return result;
    }
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE) {
        Open(win);
        UpdateCtls(win);
        return result;
    }
    if (ev->type != E_CONTROL)
        return result;
    const int id = ev->v.ctl.id;
    if (id == CTL_CATALOGUE) {
        const int index = Electric() ? pipedata::kCableCatalogue : pipedata::kPipeTypeCatalogue;
        if (CTypeTableDef* def = gTypeTableList[size_t(index)])
            (void)def->RunDlog();
    } else if ((id == kByName || id == kOldNames) && Checked(win, id)) {
        SetChecked(win, id == kByName ? kOldNames : kByName, false);
    }
    if (id > CTL_BASE && xvt_vobj_is_valid(win))
        UpdateCtls(win);
    return result;
}
