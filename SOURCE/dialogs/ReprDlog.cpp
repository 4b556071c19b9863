// The representation options: choosing a page, binding its variables to
// the generic controls, writing them back, the enabling rules and the
// snapshot of all option variables that Cancel restores.
#include "SOURCE/dialogs/ReprDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ReprPages.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/dialogs/VarText.h"
#include "SOURCE/elements/NodeCheck.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tools/ContourLines.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using ReprDlg = CNewDarstellungDlog;

// The buttons that open their dialogs (nested: 101, 110, 125, 144).
constexpr int kReprBtnSizes = 101;
constexpr int kReprBtnFonts = 110;
constexpr int kReprBtnPressBars = 125;
constexpr int kReprBtnCharts = 144;
constexpr int kReprBtnFieldLists = 103;
constexpr int kReprBtnLayers = 221;
// Texts: page names from 4000 on, labels and units from 11000 and 13000
// plus the variable number, the standard frame title, the online-map note
// and the notes on the axes and the schematic plan.
constexpr int kReprTxtFirstPage = 4000;
constexpr int kReprTxtFrame = 3067;
constexpr int kReprTxtMapNote = 3647;
constexpr int kReprTxtXtoYOff = 2969;
constexpr int kReprTxtSchemeOn = 2970;
// Pages with their own default unit and buttons.
constexpr int kReprPageNodes = 1;
constexpr int kReprPageHouses = 8;
constexpr int kReprPageFixPoints = 9;
constexpr int kReprPageCharts = 45;
constexpr int kReprPageLegend = 1001;
constexpr int kReprPageScales = 1006;
constexpr int kReprPageFachData = 1007;
constexpr int kReprPageSymbols = 1010;
constexpr int kReprPageWebMaps = 1011;
constexpr int kReprPageNumbers = 1012;
constexpr int kReprCheckColumn = 6;
constexpr int kReprColumnGap = 6;

// One bound control of the shown page.
struct ReprCtl {
    int CtlId;
    int Kind;
    int VarNo;
};

// What lives between events and openings.
struct ReprState {
    int CurRow = 0;
    int SavedRow = 0;
    int ShownRow = -1;
    std::vector<ReprCtl> Ctls;
    std::vector<unsigned char> Snapshot;
    bool HasSnapshot = false;
};

ReprState& ReprDlgState()
{
    static ReprState state;
    return state;
}

bool IsReprPageRowNo(int Row)
{
    const auto& pages = ReprPages();
    return Row >= 0 && Row < int(pages.size()) && pages[size_t(Row)].PageId != 0;
}

bool ReprWaterNetOpen()
{
    return IsNetworkOpen() && gNetzMngr && IsWaterMedium(gNetzMngr->Medium());
}

bool ReprElectricNetOpen()
{
    return IsNetworkOpen() && gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
}

const ReprCtl* FindReprCtlOfVar(int VarNo)
{
    for (const ReprCtl& c : ReprDlgState().Ctls)
        if (c.VarNo == VarNo)
            return &c;
    return nullptr;
}

const ReprCtl* FindReprCtl(int CtlId)
{
    for (const ReprCtl& c : ReprDlgState().Ctls)
        if (c.CtlId == CtlId)
            return &c;
    return nullptr;
}

bool IsReprBoxChecked(WINDOW win, int CtlId)
{
    const WINDOW ctl = xvt_win_get_ctl(win, CtlId);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

void ShowReprCtl(WINDOW win, int CtlId, bool Visible)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, CtlId))
        xvt_vobj_set_visible(ctl, Visible);
}

void SetReprCtlTitle(WINDOW win, int CtlId, const std::string& Text)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, CtlId))
        xvt_vobj_set_title(ctl, Text.c_str());
}

// A label text: empty when the text does not exist, "&" shown as the
// kit's mnemonic sign.
std::string ReprLabelText(int TextNo)
{
    if (!ResStrExists(TextNo))
        return {};
    std::string text = GetStr1(TextNo);
    std::replace(text.begin(), text.end(), '&', '~');
    return text;
}

std::string ReprDefaultUnit(int PageId)
{
    switch (PageId) {
    case kReprPageWebMaps:
        return "%";
    case kReprPageLegend:
    case kReprPageScales:
    case kReprPageFachData:
        return {};
    case kReprPageHouses:
    case kReprPageFixPoints:
        return "m";
    default:
        return "mm";
    }
}

int32_t ReprIntVarValue(int VarNo)
{
    const OptVarRef& ref = VarSaveMap[VarNo].Address;
    if (auto* const* p8 = std::get_if<uint8_t*>(&ref))
        return **p8;
    if (auto* const* p16 = std::get_if<int16_t*>(&ref))
        return **p16;
    if (auto* const* p32 = std::get_if<int32_t*>(&ref))
        return **p32;
    return 0;
}

// Writes the shown page's controls into their variables.
void WriteReprPage(WINDOW win)
{
    for (const ReprCtl& c : ReprDlgState().Ctls) {
        const WINDOW ctl = xvt_win_get_ctl(win, c.CtlId);
        if (ctl == NULL_WIN)
            continue;
        const std::string text = c.Kind == REPR_KIND_CHECK ? std::to_string(xvt_ctl_is_checked(ctl) ? 1 : 0) : CtlText(ctl);
        if (WriteVarFromText(c.VarNo, text.c_str()) != 0)
            TraceMsg(0, "Representation: %s not set from \"%s\"\n", VarSaveMap[c.VarNo].Name, text.c_str());
    }
}

// Takes (or drops) the copy of every option variable that Cancel restores.
void TakeReprSnapshot()
{
    ReprDlgState().Snapshot = SaveVarSnapshot();
    ReprDlgState().HasSnapshot = true;
}

void DropReprSnapshot()
{
    FreeVarSnapshot(ReprDlgState().Snapshot);
    ReprDlgState().HasSnapshot = false;
}

void HideReprCtls(WINDOW win)
{
    for (int i = 0; i < REPR_CHECKBOXES; ++i) {
        ShowReprCtl(win, ReprDlg::CTL_FIRSTCHECK + i, false);
        EnableCtls(win, 1, {ReprDlg::CTL_FIRSTCHECK + i});
    }
    for (int n = 0; n < REPR_NUMFIELDS; ++n) {
        ShowCtlGroups(win, 0, {ReprDlg::CTL_FIRSTNUM + n});
        EnableCtlGroups(win, 1, {ReprDlg::CTL_FIRSTNUM + n});
    }
}

// The right edge of a check box's column: the left column reaches to the
// right column, the right one to the frame's right edge.
void WidenReprCheckBox(WINDOW win, int Pos)
{
    const WINDOW box = xvt_win_get_ctl(win, ReprDlg::CTL_FIRSTCHECK + Pos);
    const WINDOW limit = xvt_win_get_ctl(win, Pos < kReprCheckColumn ? ReprDlg::CTL_FIRSTCHECK + kReprCheckColumn : ReprDlg::CTL_FRAME);
    if (box == NULL_WIN || limit == NULL_WIN)
        return;
    RCT r{};
    RCT edge{};
    xvt_vobj_get_outer_rect(box, &r);
    xvt_vobj_get_outer_rect(limit, &edge);
    const short right = Pos < kReprCheckColumn ? short(edge.left - kReprColumnGap) : edge.right;
    if (right > r.left && right != r.right) {
        r.right = right;
        xvt_vobj_move(box, &r);
    }
}

void BindReprCheckBox(WINDOW win, int Pos, int VarNo)
{
    const int id = ReprDlg::CTL_FIRSTCHECK + Pos;
    SetReprCtlTitle(win, id, ReprLabelText(ReprDlg::CTL_NUMLABEL + VarNo));
    ShowReprCtl(win, id, true);
    WidenReprCheckBox(win, Pos);
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_ctl_set_checked(ctl, (ReprIntVarValue(VarNo) & 0xFFFF) != 0);
    ReprDlgState().Ctls.push_back({id, REPR_KIND_CHECK, VarNo});
}

void BindReprNumField(WINDOW win, int N, int VarNo, int PageId)
{
    const int id = ReprDlg::CTL_FIRSTNUM + N;
    SetReprCtlTitle(win, ReprDlg::CTL_NUMLABEL + N, ReprLabelText(ReprDlg::CTL_NUMLABEL + VarNo));
    const int unit = ReprDlg::CTL_NUMUNIT + VarNo;
    SetReprCtlTitle(win, ReprDlg::CTL_NUMUNIT + N, ResStrExists(unit) ? std::string(GetStr1(unit)) : ReprDefaultUnit(PageId));
    ShowCtlGroups(win, 1, {id});
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        SetCtlText(ctl, FormatVar(VarNo));
    ReprDlgState().Ctls.push_back({id, REPR_KIND_NUMBER, VarNo});
}

void ShowReprPageButtons(WINDOW win, int PageId)
{
    ShowReprCtl(win, kReprBtnSizes, PageId == kReprPageNodes);
    ShowReprCtl(win, kReprBtnPressBars, PageId == kReprPageSymbols && ReprWaterNetOpen());
    ShowReprCtl(win, kReprBtnFonts, PageId == kReprPageNumbers);
    ShowReprCtl(win, kReprBtnCharts, PageId == kReprPageCharts);
    if (PageId == kReprPageWebMaps)
        SetReprCtlTitle(win, ReprDlg::CTL_MAPNOTE, GetStr1(kReprTxtMapNote));
    ShowReprCtl(win, ReprDlg::CTL_MAPNOTE, PageId == kReprPageWebMaps);
}

// Binds the current row's variables to the generic controls.
void ShowReprPage(WINDOW win)
{
    ReprState& s = ReprDlgState();
    if (s.ShownRow >= 0)
        WriteReprPage(win);
    HideReprCtls(win);
    s.Ctls.clear();
    const ReprPage& page = ReprPages()[size_t(s.CurRow)];
    int pos = 0;
    int num = 0;
    for (const int no : page.Vars) {
        if (no == 0)
            ++pos;
        else if (IsReprNumericVar(no))
            BindReprNumField(win, num++, no, page.PageId);
        else
            BindReprCheckBox(win, pos++, no);
    }
    SetReprCtlTitle(win, ReprDlg::CTL_FRAME, GetStr1(page.FrameText ? page.FrameText : kReprTxtFrame));
    ShowReprCtl(win, ReprDlg::CTL_FRAME, num > 0);
    gApplState.HelpContext = page.Help;
    s.ShownRow = s.CurRow;
    ShowReprPageButtons(win, page.PageId);
    TraceMsg(1, "Representation: page %d shown\n", page.PageId);
}

void FillReprPageList(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, ReprDlg::CTL_PAGES);
    if (list == NULL_WIN)
        return;
    xvt_list_clear(list);
    const int rows = int(ReprPages().size());
    for (int i = 0; i < rows && ResStrExists(kReprTxtFirstPage + i); ++i)
        (void)xvt_list_add(list, -1, GetStr1(kReprTxtFirstPage + i));
    xvt_list_set_sel(list, ReprDlgState().CurRow, true);
}

// The chosen line becomes the current page; a separator line passes the
// choice on one line in the direction of the move.
void ChooseReprPage(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, ReprDlg::CTL_PAGES);
    const int tag = list != NULL_WIN ? xvt_list_get_sel_index(list) + 1 : 0;
    int row = tag - 1;
    if (row < 0 || row >= int(ReprPages().size()))
        return;
    if (!IsReprPageRowNo(row)) {
        row += row > ReprDlgState().CurRow ? 1 : -1;
        if (!IsReprPageRowNo(row))
            return;
        xvt_list_set_sel(list, row, true);
    }
    ReprDlgState().CurRow = row;
}

// A check box of the page toggles; a spin button steps its field.
void ReprPageCtlEvent(WINDOW win, EVENT* ev, int Id)
{
    const ReprCtl* c = FindReprCtl(Id);
    if (!c)
        c = FindReprCtl(Id - 2000);
    if (!c)
        return;
    if (c->Kind == REPR_KIND_CHECK) {
        const WINDOW ctl = xvt_win_get_ctl(win, c->CtlId);
        if (ctl == NULL_WIN)
            return;
        const bool on = !xvt_ctl_is_checked(ctl);
        xvt_ctl_set_checked(ctl, on);
        const char* name = VarSaveMap[c->VarNo].Name;
        if (!on && std::string_view(name) == "gOptnGraf.XtoY")
            MessageDlogTxt(kReprTxtXtoYOff);
        if (on && std::string_view(name) == "gOptnGraf.Scheme")
            MessageDlogTxt(kReprTxtSchemeOn);
    } else if (Id >= ReprDlg::CTL_NUMSPIN && Id < ReprDlg::CTL_NUMSPIN + REPR_NUMFIELDS) {
        SpinCtlValue(win, ev, ReprDlg::CTL_FIRSTNUM + (Id - ReprDlg::CTL_NUMSPIN), VarSaveMap[c->VarNo].Step);
    }
}

// What the controls do before the shared handling sees them.
void ReprControlBefore(WINDOW win, EVENT* ev)
{
    const int id = ev->v.ctl.id;
    switch (id) {
    case ReprDlg::CTL_PAGES:
        ChooseReprPage(win);
        return;
    case ReprDlg::CTL_NODECHECK:
        (void)RunNodeCheck(); // the check reports its own results
        return;
    case CTL_OK:
    case CTL_APPLY:
    case kReprBtnFieldLists:
    case kReprBtnLayers:
        WriteReprPage(win);
        DropReprSnapshot();
        // Apply keeps the dialog open: what changes from here on is undone
        // by Cancel as before.
        if (id == CTL_APPLY)
            TakeReprSnapshot();
        gSubWinMgr.UpdateSubs(LEGENDWIN);
        return;
    default:
        ReprPageCtlEvent(win, ev, id);
        return;
    }
}

bool ReprConditionHolds(ReprCondition Condition)
{
    switch (Condition) {
    case ReprCondition::FachData:
        return gOptnGraf.FachData != 0;
    case ReprCondition::WaterNetwork:
        return ReprWaterNetOpen();
    case ReprCondition::NotElectric:
        return !ReprElectricNetOpen();
    default:
        return false;
    }
}

void EnableReprDependent(WINDOW win, const ReprCtl& Dep, bool Enabled)
{
    if (xvt_win_get_ctl(win, Dep.CtlId) == NULL_WIN) {
        InternalError("CTL_WIN(Ctrlid2)", Dep.CtlId, __FILE__, __LINE__);
        return;
    }
    if (Dep.Kind == REPR_KIND_NUMBER)
        EnableCtlGroups(win, Enabled, {Dep.CtlId});
    else
        EnableCtls(win, Enabled, {Dep.CtlId});
}

// Enables the dependents of every rule that concerns the shown page.
void ApplyReprRules(WINDOW win)
{
    for (const ReprRule& rule : ReprRules()) {
        if (rule.Condition == ReprCondition::GlobeViewer && !IsGlobeViewerMode())
            continue;
        bool enabled = true;
        if (rule.Condition == ReprCondition::Keys) {
            bool anyKey = false;
            for (const int key : rule.Keys)
                if (const ReprCtl* c = FindReprCtlOfVar(key)) {
                    anyKey = true;
                    enabled = enabled && IsReprBoxChecked(win, c->CtlId);
                }
            if (!anyKey)
                continue;
        } else {
            enabled = ReprConditionHolds(rule.Condition);
        }
        for (const int dep : rule.Dependents)
            if (const ReprCtl* c = FindReprCtlOfVar(dep))
                EnableReprDependent(win, *c, enabled);
    }
}

} // namespace

CNewDarstellungDlog::CNewDarstellungDlog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 1, 1, nullptr)
{
    (void)ReprPages(); // the table is checked once, at registration
    (void)ReprRules();
}

long CNewDarstellungDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CONTROL)
        ReprControlBefore(win, ev);
    const long result = CVarMapDlog::EventHandler(win, ev);
    ReprState& s = ReprDlgState();
    if (ev->type == E_DESTROY) {
        if (s.HasSnapshot)
            RestoreVarSnapshot(s.Snapshot);
        DropReprSnapshot();
        s.ShownRow = -1;
        s.Ctls.clear();
        return result;
    }
    if (ev->type != E_CREATE && ev->type != E_CONTROL)
        return result;
    if (ev->type == E_CREATE) {
        TakeReprSnapshot();
        s.ShownRow = -1;
        s.Ctls.clear();
        FillReprPageList(win);
    }
    if (!xvt_vobj_is_valid(win))
        return result;
    if (s.CurRow != s.ShownRow)
        ShowReprPage(win);
    ApplyReprRules(win);
    return result;
}

void CNewDarstellungDlog::AfterDialog()
{
    gSubWinMgr.UpdateSubs(LEGENDWIN);
    // Changed contour options show at once.
    (void)ContourOptionsChanged();
}

int CNewDarstellungDlog::CurPageRow()
{
    return ReprDlgState().CurRow;
}

void CNewDarstellungDlog::SetCurPageRow(int Row)
{
    if (IsReprPageRowNo(Row))
        ReprDlgState().CurRow = Row;
}

void SelectLegendPage()
{
    ReprDlgState().SavedRow = ReprDlgState().CurRow;
    CNewDarstellungDlog::SetCurPageRow(ReprPageRow(kReprPageLegend));
}

void RestorePage()
{
    CNewDarstellungDlog::SetCurPageRow(ReprDlgState().SavedRow);
}
