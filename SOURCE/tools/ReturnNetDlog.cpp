// The return-network dialog: the option variables of the construction,
// the two radio groups that are not variables of their own, the choice of
// the supply and return layers and the enabled states that follow the
// check boxes.
#include "SOURCE/tools/ReturnNetDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tools/ReturnNet.h"
#include "SOURCE/tools/ReturnNetOptions.h"
#include "SOURCE/tools/ToolObjs.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kSrc = "ReturnNetDlog.cpp";
constexpr int kHelpId = 10284;
constexpr int kTxtNoHeatConsumer = 3165;
constexpr int kVars[] = {396, 397, 400, 401, 408, 478, 479, 480, 500, 537, -1};
constexpr int kSupplyByField = 6001;
constexpr int kSupplyByTag = 6002;
constexpr int kModeFirst = 6101; // 6101 .. 6103: HetExCreateMode 0 .. 2
constexpr int kSupplyLayerBtn = 406;
constexpr int kReturnLayerBtn = 407;
constexpr int kDefaultSupplyProject = 10000;
constexpr int kDefaultReturnProject = 10001;

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

void Check(WINDOW win, int id, bool on)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id); ctl != NULL_WIN)
        xvt_ctl_set_checked(ctl, on);
}

void CheckOneOf(WINDOW win, int on, int first, int count)
{
    for (int id = first; id < first + count; ++id)
        Check(win, id, id == on);
}

void CopyTitle(char (&dst)[32], const char* src)
{
    const size_t n = strnlen(src, sizeof dst - 1);
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

bool IsSE()
{
    return gNetzMngr && IsSEMedium(gNetzMngr->Medium());
}

CProjectMap* Projects()
{
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    return data ? &data->ProjectMap() : nullptr;
}

// Shows the layer named by name in the control; without one the layer of
// the default number, whose name then goes into name.
void ShowProjectName(WINDOW win, int ctlId, int defaultNo, char (&name)[32])
{
    // A network without layers has nothing to show; that is no fault.
    CProjectMap* map = Projects();
    if (!map || map->Empty())
        return;
    const CProjectRec* rec = nullptr;
    if (auto it = map->FindTitle(name); name[0] && it != map->Projects().end())
        rec = &it->second;
    if (!rec && (rec = map->FindID(uint16_t(defaultNo))) != nullptr)
        CopyTitle(name, rec->mTitle);
    // A named layer that is gone is a fault; a network that never had the
    // default layer (a new one) has nothing to show, like one without
    // layers, and the dialog stays usable.
    if (!rec && name[0])
        AssertFailed("theProj", kSrc, __LINE__);
    if (!rec)
        return;
    if (const WINDOW ctl = xvt_win_get_ctl(win, ctlId); ctl != NULL_WIN)
        xvt_vobj_set_title(ctl, rec->mTitle);
}

} // namespace

CConruDlog::CConruDlog() : CVarMapDlog(kConruDlogRes, kHelpId, 0, 0, nullptr) {}

const int* CConruDlog::VarList()
{
    return kVars;
}

int RunConruDlog(int mode)
{
    RunDlogByNo(kConruDlogRes, mode);
    return gDlgData.Result;
}

void CConruDlog::UpdateCtls(WINDOW win)
{
    const bool pipes = Checked(win, 1537);
    const bool layers = pipes && Checked(win, 1408);
    const bool byConsumer = Checked(win, kModeFirst);
    EnableCtls(win, pipes, {1408});
    EnableCtls(win, layers, {406, 1406, 2406, 407, 1407, 2407});
    EnableCtls(win, Checked(win, kSupplyByTag), {1400, 2400});
    EnableCtls(win, byConsumer, {1478, 1479, 1480});
    EnableCtls(win, byConsumer && IsSE(), {1500});
}

void CConruDlog::Confirm(WINDOW win)
{
    gDlgData.KeepOpen = 1;
    if (Checked(win, kModeFirst) && !Checked(win, 1478) && !Checked(win, 1479) && !Checked(win, 1480)) {
        MessageDlogTxt(kTxtNoHeatConsumer);
        return;
    }
    gConRuOptions.SupplyMarked = Checked(win, kSupplyByField) ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        if (Checked(win, kModeFirst + i))
            gConRuOptions.HetExCreateMode = i;
    if (Mode() != kSettingsOnlyMode && AskClearUndo() != 0)
        return;
    const int32_t keptMessPnts = gConRuOptions.MakeMessPnts;
    gConRuOptions.MakeMessPnts = IsSE() && keptMessPnts ? 1 : 0;
    LookUpConRuProjects();
    gDlgData.KeepOpen = 0;
    gDlgData.Result = 1;
    if (xvt_vobj_is_valid(win))
        xvt_vobj_destroy(win);
    gDlgData.Destroyed = 1;
    if (Mode() != kSettingsOnlyMode) {
        tools::Scoped<int> bulk(gBulkUpdate, 1);
        BuildReturnNetwork();
    }
    gConRuOptions.MakeMessPnts = keptMessPnts;
}

void CConruDlog::ChooseLayer(WINDOW win, int button)
{
    char(&name)[32] = button == kSupplyLayerBtn ? gConRuOptions.SupplyLayer : gConRuOptions.ReturnLayer;
    const int label = button + 1000;
    CProjectMap* map = Projects();
    int id = 0;
    if (map && name[0])
        if (auto it = map->FindTitle(name); it != map->Projects().end())
            id = it->first;
    const WINDOW ctl = xvt_win_get_ctl(win, label);
    if (SelectLayerDlog(&id, 0) != 1 || id <= 0) {
        name[0] = 0;
        if (ctl != NULL_WIN)
            xvt_vobj_set_title(ctl, "");
        return;
    }
    const CProjectRec* rec = map ? map->FindID(uint16_t(id)) : nullptr;
    if (!rec) {
        AssertFailed("theProj", kSrc, __LINE__);
        return;
    }
    CopyTitle(name, rec->mTitle);
    if (ctl != NULL_WIN)
        xvt_vobj_set_title(ctl, rec->mTitle);
}

long CConruDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE) {
        Check(win, gConRuOptions.SupplyMarked ? kSupplyByField : kSupplyByTag, true);
        Check(win, gConRuOptions.SupplyMarked ? kSupplyByTag : kSupplyByField, false);
        CheckOneOf(win, kModeFirst + std::clamp(gConRuOptions.HetExCreateMode, 0, 2), kModeFirst, 3);
        ShowProjectName(win, 1406, kDefaultSupplyProject, gConRuOptions.SupplyLayer);
        ShowProjectName(win, 1407, kDefaultReturnProject, gConRuOptions.ReturnLayer);
        UpdateCtls(win);
        return result;
    }
    if (ev->type != E_CONTROL)
        return result;
    const int id = ev->v.ctl.id;
    if (id == 1) {
        Confirm(win);
        return result;
    }
    if (id == kSupplyLayerBtn || id == kReturnLayerBtn)
        ChooseLayer(win, id);
    if (id == kSupplyByField || id == kSupplyByTag)
        CheckOneOf(win, id, kSupplyByField, 2);
    if (id >= kModeFirst && id < kModeFirst + 3)
        CheckOneOf(win, id, kModeFirst, 3);
    UpdateCtls(win);
    return result;
}
