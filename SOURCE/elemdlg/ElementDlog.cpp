// The element type display dialog: its working copy of the types' layer
// masks, the layer boxes of the current type, the check states of the
// type list with the grey state of needed parent types, and applying the
// choice to the types' display flags.
#include "SOURCE/elemdlg/ElementDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/elemdlg/FilterMarks.h"
#include "SOURCE/elemdlg/SubnetFilter.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/OldLayers.h"
#include "SOURCE/shell/OwnerLists.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr int kVars[] = {381, 700, -1};
constexpr int kTypeList = 10;
constexpr int kFirstBox = 6100;
constexpr int kBoxCount = 11;
constexpr int kAllOff = 3;
constexpr int kAllOn = 4;
constexpr int kSubDlg1 = 5;
constexpr int kSubDlg2 = 6;
constexpr int kScale = 1381;
constexpr int kLowMem = 1700;
constexpr int kClearMarks = 6200;
constexpr int kSubnets = 6201;
// Load candidates, with graphic objects, as check rows with their record
// counts.
constexpr uint32_t kListFlags = OTL_RECORD_COUNT | OTL_MARKED_MNGR | OTL_CHECK_ROWS | OTL_GRAPHIC_ONLY;
constexpr uint16_t kNodeLayer2 = 0x4;
constexpr uint16_t kNeverApplied = 30;

// The working data of one open dialog.
struct ElementDlgState {
    std::vector<uint16_t> SaveVals; // by type number; empty while no dialog is open
    uint16_t CurType = 1;
    int ShownType = -1;
    bool SubDlgChanged = false;
    bool Busy = false;
    int PicAllOffCopy = -1; // 1 when the option is on, -1 when off
    bool ListFocus = false;
    WINDOW Win = NULL_WIN;
};

ElementDlgState& State()
{
    static ElementDlgState state;
    return state;
}

bool HasSaveVals()
{
    return !State().SaveVals.empty();
}

uint16_t& SaveVal(int type)
{
    return State().SaveVals[size_t(type)];
}

const CElementDesc* Desc(int type)
{
    return gElementMngr && type >= 1 && type <= gElementMngr->Count() ? gElementMngr->Get(type) : nullptr;
}

int TypeCount()
{
    return gElementMngr ? gElementMngr->Count() : 0;
}

int LayerCount(int type)
{
    const CElementDesc* desc = Desc(type);
    return desc ? std::min(int(desc->LayerCount()), kBoxCount) : 0;
}

bool IsCandidate(int type)
{
    if (!gNetzMngr || type < 1 || type > gNetzMngr->mMaxObj)
        return false;
    const CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(type));
    return arr && (arr->mFlags & OBJARR_NEEDED);
}

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

// The display name of one layer of a type: the pictures' own names, else
// the layer texts of the element types.
std::string LayerName(int type, int bit)
{
    if (type == PICMNGR && bit >= 0 && bit < 10)
        return std::string(gPicMngrOptions.OldEbPicNames[bit],
                           strnlen(gPicMngrOptions.OldEbPicNames[bit], sizeof gPicMngrOptions.OldEbPicNames[bit]));
    char text[kOldLayerNameSize];
    return OldLayerText(int16_t(type), bit, text);
}

bool BoxEnabled(int type, int bit)
{
    if (type != PICMNGR)
        return true;
    if (State().PicAllOffCopy == 1)
        return false;
    return !(bit < 10 && gPicMngrOptions.OldEbPicAutoSet[bit]);
}

// The working mask of the type from its layer boxes; a type with at most
// one layer is the first box alone.
void StoreBoxes(WINDOW win, int type)
{
    if (!HasSaveVals() || type < 1 || type > TypeCount())
        return;
    uint16_t mask = 0;
    const int n = std::max(LayerCount(type), 1);
    for (int i = 0; i < n; ++i)
        if (xvt_ctl_is_checked(Ctl(win, kFirstBox + i)))
            mask |= uint16_t(1u << i);
    SaveVal(type) = mask;
}

// The boxes of the shown type; for pictures right after a sub-dialog a
// box whose automatic switching was just cleared starts unchecked.
void SetUpBoxes(WINDOW win, const std::array<int32_t, 10>& autoSetBefore, bool afterSubDlg)
{
    const int type = State().ShownType;
    const int n = LayerCount(type) > 1 ? LayerCount(type) : 0;
    const uint16_t mask = SaveVal(type);
    for (int i = 0; i < kBoxCount; ++i) {
        const WINDOW box = Ctl(win, kFirstBox + i);
        if (box == NULL_WIN)
            continue;
        xvt_vobj_set_visible(box, i < n);
        bool checked = (mask >> i) & 1;
        if (type == PICMNGR && afterSubDlg && i < n && i < 10 && autoSetBefore[size_t(i)] &&
            !gPicMngrOptions.OldEbPicAutoSet[i])
            checked = false;
        xvt_ctl_set_checked(box, checked);
        SetCtlText(box, LayerName(type, i));
        xvt_vobj_set_enabled(box, BoxEnabled(type, i));
    }
}

// The types in list 10.
std::vector<int> RowTypes(WINDOW win)
{
    std::vector<int> types;
    const WINDOW list = Ctl(win, kTypeList);
    for (int row = 0; list != NULL_WIN && row < xvt_list_count_all(list); ++row)
        types.push_back(GetListLineId(list, row));
    return types;
}

// The types that are parents, directly or through their parents, of a
// fully switched-on type of the list.
std::vector<bool> NeededParents(const std::vector<int>& rowTypes)
{
    std::vector<bool> needed(size_t(TypeCount()) + 1, false);
    for (int a : rowTypes) {
        const CElementDesc* desc = Desc(a);
        if (!desc || !AllLayersOn(uint16_t(a), SaveVal(a)))
            continue;
        for (int i = 1; i <= TypeCount(); ++i)
            if (!needed[size_t(i)] && desc->HasParentMngr(i, 1, nullptr))
                needed[size_t(i)] = true;
    }
    return needed;
}

void RefreshRowStates(WINDOW win)
{
    const WINDOW list = Ctl(win, kTypeList);
    const std::vector<int> types = RowTypes(win);
    const std::vector<bool> needed = NeededParents(types);
    for (size_t row = 0; row < types.size(); ++row) {
        const int a = types[row];
        const int state = AllLayersOn(uint16_t(a), SaveVal(a)) ? 1 : (needed[size_t(a)] ? -1 : 0);
        if (GetOwnerListCheck(list, int(row)) != state)
            SetOwnerListCheck(list, int(row), state);
    }
}

// All boxes of the current type on, or off when its row shows it fully
// on; node layer 2 is never switched on.
void ToggleAllLayers(WINDOW win)
{
    const WINDOW list = Ctl(win, kTypeList);
    const int s = GetOwnerListCheck(list, xvt_list_get_sel_index(list));
    const bool on = s != 1;
    for (int i = 0; i < kBoxCount; ++i) {
        if (on && State().ShownType == KNOMNGR && i == 2)
            continue;
        if (const WINDOW box = Ctl(win, kFirstBox + i))
            xvt_ctl_set_checked(box, on);
    }
}

void ApplySelection(WINDOW win)
{
    const std::vector<bool> needed = NeededParents(RowTypes(win));
    for (int t = 1; t <= TypeCount(); ++t) {
        if (t == kNeverApplied || !IsCandidate(t))
            continue;
        CElementDesc* desc = gElementMngr->Get(t);
        *desc->ViewFlagsRef() = SaveVal(t) != 0 || needed[size_t(t)] ? 1 : 0;
    }
}

void OnCreate(WINDOW win)
{
    ElementDlgState& s = State();
    s.CurType = 1;
    s.ShownType = -1;
    s.SubDlgChanged = false;
    s.SaveVals.assign(size_t(TypeCount()) + 1, 0);
    for (int t = 1; t <= TypeCount(); ++t)
        SaveVal(t) = Desc(t)->ViewFlags();
    const WINDOW list = Ctl(win, kTypeList);
    if (list != NULL_WIN)
        FillObjTypeList(list, -1, kListFlags);
    const bool opening = gApplState.ReadingNetz != 0;
    for (int t = 1; t <= TypeCount(); ++t)
        if (IsCandidate(t))
            SaveVal(t) = t == KNIMNGR && opening ? 1 : 0;
    ShowCtls(win, opening ? 1 : 0, {kLowMem, 0});
    if (list != NULL_WIN) {
        xvt_scr_set_focus_vobj(list);
        if (xvt_list_count_all(list) > 0) {
            xvt_list_set_sel(list, 0, true);
            s.CurType = uint16_t(GetListLineId(list, 0));
        }
    }
    s.PicAllOffCopy = gPicMngrOptions.OldEbPicAllOff ? 1 : -1;
}

// The control's own part, before the shared handling.
void OnControl(WINDOW win, int id)
{
    ElementDlgState& s = State();
    if (id == kTypeList) {
        if (const int type = GetListSelId(Ctl(win, kTypeList)); type > 0)
            s.CurType = uint16_t(type);
    } else if (id >= kFirstBox && id < kFirstBox + kBoxCount) {
        const WINDOW box = Ctl(win, id);
        xvt_ctl_set_checked(box, !xvt_ctl_is_checked(box));
    } else if ((id == kAllOff || id == kAllOn) && HasSaveVals()) {
        for (int t = 1; t <= TypeCount(); ++t) {
            const int n = std::max(LayerCount(t), 1);
            SaveVal(t) = id == kAllOff ? 0 : uint16_t((1u << n) - 1);
        }
        if (id == kAllOn && TypeCount() >= KNOMNGR)
            SaveVal(KNOMNGR) &= uint16_t(~kNodeLayer2);
        s.ShownType = -1;
    } else if (id == kSubDlg1) {
        if (s.CurType == PICMNGR)
            RunNestedDlog(win, 122, 0);
        s.SubDlgChanged = true;
    } else if (id == kSubDlg2) {
        if (s.CurType == LEIMNGR || s.CurType == ABNMNGR)
            RunNestedDlog(win, 152, s.CurType);
        else if (s.CurType == PICMNGR)
            RunNestedDlog(win, 123, 0);
        s.SubDlgChanged = true;
    } else if (id == kClearMarks) {
        ClearAllMarks();
    } else if (id == kSubnets) {
        s.Busy = true;
        (void)SubnetChooser();
        s.Busy = false;
    } else if (id == CTL_OK || id == CTL_APPLY || (id >= DLG_FIRST_DLGNO && id <= DLG_LAST_DLGNO)) {
        if (HasSaveVals()) {
            StoreBoxes(win, s.ShownType);
            ApplySelection(win);
        }
        if (s.PicAllOffCopy == 1)
            gPicMngrOptions.OldEbPicAllOff = 1;
    }
}

void AfterEvent(WINDOW win, const EVENT* ev, const std::array<int32_t, 10>& autoSetBefore)
{
    ElementDlgState& s = State();
    if (ev->type == E_DESTROY) {
        s.SaveVals.clear();
        s.Win = NULL_WIN;
        s.ListFocus = false;
        return;
    }
    if (!xvt_vobj_is_valid(win) || !HasSaveVals())
        return;
    if (s.CurType != s.ShownType || s.SubDlgChanged) {
        if (s.ShownType > 0)
            StoreBoxes(win, s.ShownType);
        s.ShownType = s.CurType;
        SetUpBoxes(win, autoSetBefore, s.SubDlgChanged);
        s.SubDlgChanged = false;
    }
    if (ev->type == E_CONTROL && ev->v.ctl.id == kTypeList && IsOnSelectedCheck(Ctl(win, kTypeList)))
        ToggleAllLayers(win);
    if (ev->type == E_CREATE || ev->type == E_CONTROL) {
        StoreBoxes(win, s.ShownType);
        RefreshRowStates(win);
    }
    if (ev->type == E_CONTROL || ev->type == E_FOCUS || ev->type == E_CREATE || ev->type == E_CHAR)
        s.ListFocus = !s.Busy && xvt_scr_get_focus_vobj() == Ctl(win, kTypeList);
    s.Win = win;
}

} // namespace

bool AllLayersOn(uint16_t type, uint16_t mask)
{
    const int n = LayerCount(type);
    if (n <= 1)
        return mask != 0;
    uint16_t all = uint16_t((1u << n) - 1);
    if (type == KNOMNGR)
        all &= uint16_t(~kNodeLayer2);
    return (mask & all) == all;
}

uint16_t ElementDlogSaveVal(uint16_t type)
{
    return HasSaveVals() && type < State().SaveVals.size() ? State().SaveVals[type] : 0;
}

int ElementDlogSpaceKey(int key)
{
    ElementDlgState& s = State();
    const WINDOW win = s.Win;
    if (!s.ListFocus || key != ' ' || !HasSaveVals() || win == NULL_WIN || s.ShownType < 1)
        return 0;
    const CElementDesc* desc = Desc(s.ShownType);
    if (desc && desc->IsKnoDependent() && TypeCount() >= KNOMNGR && SaveVal(KNOMNGR) == 0)
        return 0;
    const double scale = GetCtlDouble(Ctl(win, kScale));
    if (scale != 0 && IsMngrScaleHiddenAt(s.ShownType, float(scale)))
        return 0;
    ToggleAllLayers(win);
    StoreBoxes(win, s.ShownType);
    RefreshRowStates(win);
    return 1;
}

CElementDlog::CElementDlog() : CVarMapDlog(ELEMENT_DLG_RES, 0, 0, 0, nullptr) {}

const int* CElementDlog::VarList()
{
    return kVars;
}

long CElementDlog::EventHandler(WINDOW win, EVENT* ev)
{
    std::array<int32_t, 10> autoSetBefore{};
    std::copy(std::begin(gPicMngrOptions.OldEbPicAutoSet), std::end(gPicMngrOptions.OldEbPicAutoSet),
              autoSetBefore.begin());
    State().Win = win;
    if (ev->type == E_CREATE)
        OnCreate(win);
    else if (ev->type == E_CONTROL)
        OnControl(win, ev->v.ctl.id);
    else if (ev->type == E_CHAR) {
        State().ListFocus = !State().Busy && xvt_scr_get_focus_vobj() == Ctl(win, kTypeList);
        (void)ElementDlogSpaceKey(ev->v.chr.ch);
    }
    const long result = CVarMapDlog::EventHandler(win, ev);
    AfterEvent(win, ev, autoSetBefore);
    return result;
}
