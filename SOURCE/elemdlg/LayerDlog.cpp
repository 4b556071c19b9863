// The layer dialog: creating its working copy, the filter, the check
// columns, the buttons, the status lines of hidden objects and taking the
// working copy over on OK and Apply.
#include "SOURCE/elemdlg/LayerDlog.h"
#include "SOURCE/elemdlg/LayerDlogRows.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ViewRefresh.h"
#include "SOURCE/elemdlg/ElementDlog.h"
#include "SOURCE/elemdlg/FilterMarks.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/elemdlg/PictureLayers.h"
#include "SOURCE/elemdlg/SubnetFilter.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OwnerLists.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/MapWinPict.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

constexpr int kVars[] = {381, -1};
constexpr int kList = 10;
constexpr int kFilter = 25;
constexpr int kScale = 1381;
constexpr int kCopy = 8;
constexpr int kNew = 11;
constexpr int kDelete = 13;
constexpr int kEdit = 15;
constexpr int kSelectAll = 80;
constexpr int kByDate = 81;
constexpr int kSubnets = 6201;
constexpr int kPictureLayers = 6202;
constexpr int kElementTypes = 6203;
constexpr int kSubnetLine = 1201;
constexpr int kPictureLine = 1202;
constexpr int kUnloadedLine = 1203;
constexpr int kMarksLine = 1205;
constexpr int kScaleLine = 4381;
constexpr int kCheckColumns = 1; // five columns of 45 pixels
constexpr int kTxtDatePrompt = 1586;
constexpr int kTxtSubnetHidden = 3590;
constexpr int kTxtUnloaded = 3591;
constexpr int kTxtScaleHidden = 3592;
constexpr int kTxtGrey = 3837;
constexpr int kTxtMarked = 3587;
constexpr int kTxtPicturesHidden = 3594;

struct LayerDlgState {
    std::string LastFilter;
    bool SubnetChanged = false;
    bool ChooserBusy = false;
    bool RefreshStatus = false;
};

LayerDlgState& State()
{
    static LayerDlgState state;
    return state;
}

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

bool NetworkOpen()
{
    return gNetzMngr && gNetzMngr->mIsOpen;
}

bool ReadOnly()
{
    return !NetworkOpen() || gNetzMngr->IsReadOnly();
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The edit-list index of the only selected row; -1 unless exactly one
// row is selected.
int SelectedIndex(WINDOW win)
{
    const WINDOW list = Ctl(win, kList);
    if (kit::ListSelCount(list) != 1)
        return -1;
    const int row = xvt_list_get_sel_index(list);
    const int key = GetOwnerListValue(list, row);
    const std::vector<CProjectRec>& editList = LayerEditList(0);
    const auto it = std::find_if(editList.begin(), editList.end(), [key](const CProjectRec& r) { return r.mID == key; });
    return it == editList.end() ? -1 : int(it - editList.begin());
}

void HousesHiddenAtTypedScale(WINDOW win)
{
    LayerDlgHousesHidden() = IsMngrScaleHiddenAt(HAUMNGR, float(GetCtlDouble(Ctl(win, kScale))));
}

// Rebuilds the edit list when the filter text changed (or on create).
void ApplyFilter(WINDOW win, bool create)
{
    const std::string filter = Upper(CtlText(Ctl(win, kFilter)));
    if (!create && filter == State().LastFilter)
        return;
    (void)WriteBackEditList(0, 0);
    RebuildEditList(filter.c_str(), 0);
    FillLayerList(Ctl(win, kList), nullptr, 0);
    State().LastFilter = filter;
}

void EnableButtons(WINDOW win)
{
    const bool one = kit::ListSelCount(Ctl(win, kList)) == 1;
    EnableCtls(win, one && !ReadOnly() ? 1 : 0, {kCopy, kDelete, kEdit, 0});
    EnableCtls(win, ReadOnly() ? 0 : 1, {kNew, 0});
}

std::string CountText(int textNo, int32_t count)
{
    if (count == 0)
        return {};
    char grouped[32];
    char text[512];
    std::snprintf(text, sizeof text, GetStr1(textNo), FormatIntGrouped(count, grouped, sizeof grouped));
    return text;
}

void SetLine(WINDOW win, int id, const std::string& text)
{
    if (const WINDOW ctl = Ctl(win, id))
        SetCtlText(ctl, text);
}

void RefreshStatusLines(WINDOW win)
{
    SetLine(win, kSubnetLine, CountText(kTxtSubnetHidden, CountSubnetHiddenObjects()));
    const int32_t unloaded = NetworkOpen() ? gNetzMngr->MarkDBMngrs() : 0;
    SetLine(win, kUnloadedLine, CountText(kTxtUnloaded, unloaded));
    EnableCtls(win, unloaded > 0 ? 1 : 0, {kElementTypes, 0});
    SetLine(win, kScaleLine, CountText(kTxtScaleHidden, NetworkOpen() ? CountScaleHiddenObjects() : 0));
    std::string marks = gOptnGraf.ShowHiddenObjectsGrey ? GetStr1(kTxtGrey) : "";
    if (const int32_t marked = CountMarkedObjects(); marked != 0) {
        if (std::any_of(marks.begin(), marks.end(), [](char c) { return c != ' '; }))
            marks += "; ";
        marks += CountText(kTxtMarked, marked);
    }
    SetLine(win, kMarksLine, marks);
    int32_t total = 0, hidden = 0;
    CountPictureLayers(&total, &hidden);
    SetLine(win, kPictureLine, CountText(kTxtPicturesHidden, hidden));
    const CKyxObjArr* pictures = NetworkOpen() && gNetzMngr->mMaxObj >= PICMNGR ? gNetzMngr->Obj(PICMNGR) : nullptr;
    EnableCtls(win, total > 0 && pictures && pictures->Count() > 0 ? 1 : 0, {kPictureLine, kPictureLayers, 0});
}

void OnCreate(WINDOW win)
{
    LayerDlgState& s = State();
    s.SubnetChanged = false;
    LayerWorkMap() = NetworkOpen() ? gNetzMngr->Data()->ProjectMap() : CProjectMap();
    LayerWorkSnapshot() = LayerWorkMap();
    s.LastFilter.clear();
    LayerEditList(0).clear();
    const WINDOW list = Ctl(win, kList);
    kit::SetListMultiSel(list, true);
    if (!gApplState.ReadingNetz)
        EnableCtls(win, NetworkOpen() && gNetzMngr->Data()->mSubNetCount != 0 ? 1 : 0, {kSubnets, 0});
    HousesHiddenAtTypedScale(win);
    ApplyFilter(win, true);
    xvt_scr_set_focus_vobj(list);
    if (xvt_list_count_all(list) > 0)
        xvt_list_set_sel(list, 0, true);
    s.RefreshStatus = true;
}

void FocusOk(WINDOW win)
{
    if (const WINDOW ok = Ctl(win, CTL_OK))
        xvt_scr_set_focus_vobj(ok);
}

// The layer properties of edit-list entry index, placed as a dialog of
// their own: no position remembered from an earlier click places them.
void EditSelected(WINDOW win, int index)
{
    SetDlgPosFromEvent(NULL_WIN, nullptr);
    (void)EditLayerAt(Ctl(win, kList), size_t(index), false);
    FocusOk(win);
}

void ListClicked(WINDOW win, const EVENT* ev)
{
    const WINDOW list = Ctl(win, kList);
    int row = -1, column = -1;
    const int hit = LayerRowHitTest(list, kCheckColumns, &row, &column);
    // The click is used up: a later selection by the keyboard is no click.
    PNT used{};
    (void)kit::TakeListClickPoint(list, &used);
    if (hit) {
        if (kit::ListSelCount(list) > 1 && !IsCtrlDown())
            return;
        (void)ToggleLayerColumn(list, row, column, 0);
        (void)WriteBackEditList(0, 0);
    } else if (ev->v.ctl.ci.v.lbox.dbl_click && row >= 0) {
        if (const int index = SelectedIndex(win); index >= 0 && !ReadOnly())
            EditSelected(win, index);
    }
}

void ActivateByDate(WINDOW win)
{
    CTTime date;
    date.Parse(LayerActivationDate().c_str(), 4);
    if (AskDate(&date, "%s", GetStr1(kTxtDatePrompt)) != 0)
        return;
    char text[64];
    LayerActivationDate() = date.Format(text, sizeof text, 2);
    (void)ActivateLayersByDate(LayerActivationDate(), Ctl(win, kList));
}

void ShowElementTypes(WINDOW win)
{
    (void)SaveViewStateBeforeDlog();
    RunNestedDlog(win, ELEMENT_DLG_RES, 0);
    if (NetworkOpen()) {
        // Only the types now shown are loaded: a candidate left off loses
        // the mark that the count of unloaded records gave it.
        for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t)
            if (CKyxObjArr* arr = gNetzMngr->Obj(t); arr && arr->ViewFlagsOff())
                arr->mFlags &= ~OBJARR_NEEDED;
        (void)gNetzMngr->ReadOverlayDB();
    }
    (void)RefreshAfterDlog(0);
    if (NetworkOpen())
        gNetzMngr->SetVisibles();
}

// OK, Apply and the dialog-number buttons: the working copy becomes the
// network's project map.
void TakeOver(CLayerDlog& dlg, WINDOW win, int id)
{
    (void)WriteBackEditList(1, 0);
    if (State().SubnetChanged)
        (void)ApplySubnetFilter();
    (void)FreeMapWinPict();
    if (id != CTL_APPLY)
        return;
    gDlgData.Result = CTL_APPLY;
    EnableCtls(win, 0, {CTL_OK, CTL_APPLY, 0});
    dlg.AfterDialog();
    EnableCtls(win, 1, {CTL_OK, CTL_APPLY, 0});
    State().RefreshStatus = true;
    const std::string filter = Upper(CtlText(Ctl(win, kFilter)));
    RebuildEditList(filter.c_str(), 0);
    FillLayerList(Ctl(win, kList), nullptr, 0);
    State().LastFilter = filter;
}

void OnControl(CLayerDlog& dlg, WINDOW win, const EVENT* ev)
{
    LayerDlgState& s = State();
    const WINDOW list = Ctl(win, kList);
    const int id = ev->v.ctl.id;
    const bool writable = !ReadOnly();
    switch (id) {
    case kScale:
        HousesHiddenAtTypedScale(win);
        FillLayerList(list, nullptr, 0);
        break;
    case kFilter: ApplyFilter(win, false); break;
    case kList: ListClicked(win, ev); break;
    case kNew:
        if (writable && NewLayer(list, nullptr))
            FocusOk(win);
        break;
    case kCopy:
        if (const int index = SelectedIndex(win); writable && index >= 0) {
            const CProjectRec original = LayerEditList(0)[size_t(index)];
            if (NewLayer(list, &original))
                FocusOk(win);
        }
        break;
    case kEdit:
        if (const int index = SelectedIndex(win); writable && index >= 0)
            EditSelected(win, index);
        break;
    case kDelete:
        if (const int index = SelectedIndex(win); writable && index >= 0)
            DeleteLayerAt(list, size_t(index));
        break;
    case kSelectAll:
        for (int row = 0; row < xvt_list_count_all(list); ++row)
            if (!kit::IsListLineSelected(list, row))
                xvt_list_set_sel(list, row, true);
        break;
    case kByDate: ActivateByDate(win); break;
    case kSubnets:
        s.ChooserBusy = true;
        if (SubnetChooser() == 1)
            s.SubnetChanged = true;
        s.ChooserBusy = false;
        FocusOk(win);
        break;
    case kPictureLayers:
        (void)PictureLayerChooser();
        InvalidateGrafWin();
        s.RefreshStatus = true;
        FocusOk(win);
        break;
    case kElementTypes:
        ShowElementTypes(win);
        s.RefreshStatus = true;
        FocusOk(win);
        break;
    default:
        if (id == CTL_OK || id == CTL_APPLY || (id >= DLG_FIRST_DLGNO && id <= DLG_LAST_DLGNO))
            TakeOver(dlg, win, id);
        break;
    }
}

} // namespace

CLayerDlog::CLayerDlog() : CVarMapDlog(LAYER_DLG_RES, 10304, 0, 0, nullptr) {}

const int* CLayerDlog::VarList()
{
    return kVars;
}

void CLayerDlog::AfterDialog()
{
    if (gDlgData.Result != CTL_CANCEL)
        (void)ApplyProjectList(&LayerWorkSnapshot());
    LayerWorkSnapshot().Clear();
}

long CLayerDlog::EventHandler(WINDOW win, EVENT* ev)
{
    State().RefreshStatus = false;
    if (ev->type == E_CONTROL)
        OnControl(*this, win, ev);
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE)
        OnCreate(win);
    if (ev->type == E_DESTROY) {
        LayerEditList(0).clear();
        LayerWorkMap().Clear();
        (void)UpdateLayerWin();
        return result;
    }
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE || ev->type == E_CONTROL)
        EnableButtons(win);
    if (State().RefreshStatus)
        RefreshStatusLines(win);
    return result;
}
