// The layer properties dialogs: dialog 222 with the title, comments,
// realisation date, colour, visibility and locks of a layer, its object
// count and calculation summary; dialog 241 with the automatic display by
// scale, the display bits, the parent layer and the group.
#include "SOURCE/elemdlg/LayerProps.h"

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/elemdlg/LayerLists.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kPropsDialog = 222;
constexpr int kExtendedDialog = 241;
constexpr int kPropsHelp = 10572;
constexpr int kExtendedHelp = 10574;

// Dialog 222.
// CTTime: reading a date "d.m.yyyy", writing "dd.mm.yyyy".
constexpr int kParseDate = 4;
constexpr int kDayMonthYear = 2;
constexpr int kTitle = 101, kComment1 = 102, kComment2 = 103, kDate = 104, kFixedColor = 114, kColor = 1210;
constexpr int kVisible = 130, kActive = 131, kNotLocked = 132, kNotDragLocked = 133, kNotSelLocked = 134;
constexpr int kKey = 120, kId = 121, kCountLine = 100, kSummary = 190, kExtended = 20;
// Dialog 241.
constexpr int kAutoShow = 105, kScale1 = 106, kScale2 = 107, kTransp = 108, kKeepInMem = 109;
constexpr int kHideScheme = 110, kHideTopo = 111, kSpecialCons = 112, kParents = 25, kGroup = 113;
constexpr int kSpin1 = 3106, kSpin2 = 3107;
constexpr float kScaleStep = 100;

constexpr int kBlankTitleText = 2442;
constexpr int kSameTitleText = 2443;
constexpr int kHouseWarning = 115;
constexpr int kHousesHiddenText = 3666;
constexpr int kNoScalesText = 3580;
constexpr int kCountText = 3672;
constexpr int kDefaultMngrText = 3673;
constexpr int kNoParentText = 100;

struct PropsState {
    CProjectRec Scratch;                      // the record the dialogs edit
    std::vector<const CProjectRec*> Parents;  // dialog 241's candidates
};

PropsState& State()
{
    static PropsState state;
    return state;
}

WINDOW Ctl(WINDOW dlg, int id)
{
    return xvt_win_get_ctl(dlg, id);
}

// The control texts pass the umlaut conversion of the dialogs.
void SetText(WINDOW dlg, int id, const char* text)
{
    if (WINDOW ctl = Ctl(dlg, id))
        SetCtlText(ctl, text);
}

std::string GetText(WINDOW dlg, int id)
{
    WINDOW ctl = Ctl(dlg, id);
    return ctl ? CtlText(ctl) : std::string();
}

void Copy(char* to, size_t size, const std::string& text)
{
    std::snprintf(to, size, "%s", text.c_str());
}

void SetCheck(WINDOW dlg, int id, bool on)
{
    if (WINDOW ctl = Ctl(dlg, id))
        xvt_ctl_set_checked(ctl, on);
}

bool IsChecked(WINDOW dlg, int id)
{
    WINDOW ctl = Ctl(dlg, id);
    return ctl && xvt_ctl_is_checked(ctl);
}

void Toggle(WINDOW dlg, int id)
{
    SetCheck(dlg, id, !IsChecked(dlg, id));
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

uint32_t WithBit(uint32_t flags, uint32_t bit, bool on)
{
    return SetFlagBit(flags, bit, on ? 1 : 0);
}

// The medium of the open network hides the layers' calculation balance.
bool BalanceHidden()
{
    const MediumDef* medium = gMediaList && gNetzMngr ? gMediaList->Get(gNetzMngr->Medium(), 1) : nullptr;
    return medium && (medium->Flags & MEDIUMFLAG_NOLAYERBALANCE);
}

// The calculation balance of the layer, with the line ends of a
// multi-line control; with the balance hidden, the object count line.
std::string SummaryText(const CProjectRec& rec, const std::string& countLine)
{
    if (BalanceHidden())
        return countLine;
    char text[2048];
    std::string out;
    for (const char* p = LayerStatusText(rec, text, sizeof text); *p; ++p)
        out += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
    return out;
}

void EnablePropsCtls(WINDOW dlg)
{
    EnableCtls(dlg, IsChecked(dlg, kFixedColor), {kColor});
    EnableCtls(dlg, !(State().Scratch.LoadFlags() & PRJ_AUTOSHOW), {kVisible});
}

// The 16 rows of the colour table, the layer's colour selected.
void FillColorList(WINDOW dlg, int color)
{
    const WINDOW list = Ctl(dlg, kColor);
    if (list == NULL_WIN)
        return;
    xvt_list_clear(list);
    for (int row = 0; row < 16; ++row)
        xvt_list_add(list, -1, std::to_string(row).c_str());
    xvt_list_set_sel(list, color & 15, true);
}

// The realisation date into the date picker: the stored day.month.year
// text, no date when it is empty.
void SetDate(WINDOW dlg, const char* text)
{
    CTTime date;
    date.Clear();
    if (text && *text)
        date.Parse(text, kParseDate);
    CTTime::SetToDatePicker(dlg, kDate, date);
}

// The picked date as day.month.year, empty without a date.
std::string TakeDate(WINDOW dlg)
{
    CTTime date;
    date.Clear();
    CTTime::GetFromDatePicker(dlg, kDate, &date);
    if (!date.IsAbsolute())
        return {};
    char text[32];
    return date.Format(text, sizeof text, kDayMonthYear);
}

void FillProps(WINDOW dlg, const CProjectRec& rec)
{
    PlaceWinNearEventPos(dlg);
    SetText(dlg, kTitle, rec.mTitle);
    SetText(dlg, kComment1, rec.mComment1);
    SetText(dlg, kComment2, rec.mComment2);
    SetDate(dlg, rec.mRealisation);
    const uint32_t flags = rec.LoadFlags();
    SetCheck(dlg, kFixedColor, flags & PRJ_FIXEDCOLOR);
    SetCheck(dlg, kVisible, flags & PRJ_VISIBLE);
    SetCheck(dlg, kActive, flags & PRJ_ACTIVE);
    SetCheck(dlg, kNotLocked, !(flags & PRJ_LOCKED));
    SetCheck(dlg, kNotDragLocked, !(flags & PRJ_DRAGLOCKED));
    SetCheck(dlg, kNotSelLocked, !(flags & PRJ_SELLOCKED));
    SetText(dlg, kKey, rec.mKey);
    char id[16];
    std::snprintf(id, sizeof id, "%d", int(rec.mID));
    SetText(dlg, kId, id);
    FillColorList(dlg, rec.mColor);
    int title = 0, comment1 = 0, comment2 = 0;
    if (CProjectMap::GetFldLengths(&title, &comment1, &comment2)) {
        for (const auto& [ctl, width] : {std::pair{kTitle, title}, {kComment1, comment1}, {kComment2, comment2}})
            if (width > 0 && Ctl(dlg, ctl))
                SetEditTextLimit(Ctl(dlg, ctl), width);
    }
    const std::string countLine = LayerObjectCountLine(rec);
    SetText(dlg, kCountLine, countLine.c_str());
    SetText(dlg, kSummary, SummaryText(rec, countLine).c_str());
    if (LayerDlgHousesHidden() && (flags & PRJ_HINT))
        SetText(dlg, kHouseWarning, GetStr1(kHousesHiddenText));
}

// OK of dialog 222: 1 when the dialog may close.
int TakeProps(WINDOW dlg, CProjectRec& rec)
{
    const std::string title = GetText(dlg, kTitle);
    if (title.find_first_not_of(' ') == std::string::npos) {
        MessageDlog("%s", GetStr1(kBlankTitleText));
        return 0;
    }
    for (const CProjectRec& other : LayerEditList(0)) {
        if (other.mID != rec.mID && EqualNoCase(other.mTitle, title)) {
            MessageDlog(GetStr1(kSameTitleText), title.c_str());
            break;
        }
    }
    rec = State().Scratch;
    Copy(rec.mTitle, sizeof rec.mTitle, title);
    Copy(rec.mComment1, sizeof rec.mComment1, GetText(dlg, kComment1));
    Copy(rec.mComment2, sizeof rec.mComment2, GetText(dlg, kComment2));
    Copy(rec.mRealisation, sizeof rec.mRealisation, TakeDate(dlg));
    uint32_t flags = rec.LoadFlags();
    flags = WithBit(flags, PRJ_FIXEDCOLOR, IsChecked(dlg, kFixedColor));
    flags = WithBit(flags, PRJ_VISIBLE, IsChecked(dlg, kVisible));
    flags = WithBit(flags, PRJ_ACTIVE, IsChecked(dlg, kActive));
    flags = WithBit(flags, PRJ_LOCKED, !IsChecked(dlg, kNotLocked));
    flags = WithBit(flags, PRJ_DRAGLOCKED, !IsChecked(dlg, kNotDragLocked));
    flags = WithBit(flags, PRJ_SELLOCKED, !IsChecked(dlg, kNotSelLocked));
    rec.mFlags = flags;
    if (const WINDOW list = Ctl(dlg, kColor); list != NULL_WIN && xvt_list_get_sel_index(list) >= 0)
        rec.mColor = xvt_list_get_sel_index(list) & 15;
    return 1;
}

CProjectRec* sEdited = nullptr;

void EnableExtendedCtls(WINDOW dlg)
{
    EnableCtls(dlg, IsChecked(dlg, kAutoShow), {kScale1, kScale2, 1106, 1107, kSpin1, kSpin2});
    WINDOW parents = Ctl(dlg, kParents);
    EnableCtls(dlg, !parents || xvt_list_get_sel_index(parents) <= 0, {kGroup, 213, 214, 215});
}

void FillExtended(WINDOW dlg)
{
    const CProjectRec& rec = State().Scratch;
    const uint32_t flags = rec.LoadFlags();
    SetCheck(dlg, kAutoShow, flags & PRJ_AUTOSHOW);
    SetText(dlg, kScale1, std::to_string(rec.mAutoScale1).c_str());
    SetText(dlg, kScale2, std::to_string(rec.mAutoScale2).c_str());
    SetCheck(dlg, kTransp, flags & PRJ_TRANSP);
    SetCheck(dlg, kSpecialCons, flags & PRJ_SPECIALCONS);
    SetCheck(dlg, kKeepInMem, flags & PRJ_KEEPINMEM);
    SetCheck(dlg, kHideScheme, flags & PRJ_HIDESCHEME);
    SetCheck(dlg, kHideTopo, flags & PRJ_HIDETOPO);
    State().Parents = ParentCandidates(rec);
    if (WINDOW list = Ctl(dlg, kParents)) {
        xvt_list_add(list, -1, GetStr1(kNoParentText));
        int selected = 0;
        for (size_t i = 0; i < State().Parents.size(); ++i) {
            xvt_list_add(list, -1, State().Parents[i]->mTitle);
            if (State().Parents[i]->mID == rec.mParentID)
                selected = int(i) + 1;
        }
        xvt_list_set_sel(list, selected, true);
    }
    SetText(dlg, kGroup, rec.mGroup);
}

// OK of dialog 241: 1 when the dialog may close.
int TakeExtended(WINDOW dlg)
{
    const int scale1 = std::atoi(GetText(dlg, kScale1).c_str());
    const int scale2 = std::atoi(GetText(dlg, kScale2).c_str());
    if (IsChecked(dlg, kAutoShow) && (scale1 == 0 || scale2 == 0)) {
        MessageDlog("%s", GetStr1(kNoScalesText));
        return 0;
    }
    CProjectRec& rec = State().Scratch;
    uint32_t flags = rec.LoadFlags();
    flags = WithBit(flags, PRJ_AUTOSHOW, IsChecked(dlg, kAutoShow));
    flags = WithBit(flags, PRJ_TRANSP, IsChecked(dlg, kTransp));
    flags = WithBit(flags, PRJ_SPECIALCONS, IsChecked(dlg, kSpecialCons));
    flags = WithBit(flags, PRJ_KEEPINMEM, IsChecked(dlg, kKeepInMem));
    flags = WithBit(flags, PRJ_HIDESCHEME, IsChecked(dlg, kHideScheme));
    flags = WithBit(flags, PRJ_HIDETOPO, IsChecked(dlg, kHideTopo));
    rec.mFlags = flags;
    rec.mAutoScale1 = scale1;
    rec.mAutoScale2 = scale2;
    WINDOW list = Ctl(dlg, kParents);
    const int row = list ? xvt_list_get_sel_index(list) : -1;
    rec.mParentID = row > 0 && size_t(row) <= State().Parents.size() ? State().Parents[size_t(row - 1)]->mID : 0;
    // With a parent the group field is disabled and the stored group kept.
    if (rec.mParentID == 0)
        Copy(rec.mGroup, sizeof rec.mGroup, GetText(dlg, kGroup));
    return 1;
}

long ExtendedHandler(WINDOW dlg, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        FillExtended(dlg);
        EnableExtendedCtls(dlg);
        break;
    case E_CLOSE:
        State().Parents.clear();
        EndParamDlg(dlg, CTL_CANCEL);
        break;
    case E_CONTROL: {
        const int id = ev->v.ctl.id;
        if (id == CTL_OK) {
            if (TakeExtended(dlg)) {
                State().Parents.clear();
                EndParamDlg(dlg, CTL_OK);
            }
            return 0;
        }
        if (id == CTL_CANCEL) {
            State().Parents.clear();
            EndParamDlg(dlg, CTL_CANCEL);
            return 0;
        }
        if (id == kAutoShow || (id >= kTransp && id <= kSpecialCons))
            Toggle(dlg, id);
        else if (id == kSpin1)
            SpinCtlValue(dlg, ev, kScale1, kScaleStep);
        else if (id == kSpin2)
            SpinCtlValue(dlg, ev, kScale2, kScaleStep);
        EnableExtendedCtls(dlg);
        break;
    }
    default: break;
    }
    return 0;
}

long PropsHandler(WINDOW dlg, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        State().Scratch = *sEdited;
        FillProps(dlg, State().Scratch);
        EnablePropsCtls(dlg);
        break;
    case E_CLOSE: EndParamDlg(dlg, CTL_CANCEL); break;
    case E_CONTROL: {
        const int id = ev->v.ctl.id;
        if (id == CTL_OK) {
            if (TakeProps(dlg, *sEdited))
                EndParamDlg(dlg, CTL_OK);
            return 0;
        }
        if (id == CTL_CANCEL) {
            EndParamDlg(dlg, CTL_CANCEL);
            return 0;
        }
        if (id == kFixedColor || (id >= kVisible && id <= kNotSelLocked))
            Toggle(dlg, id);
        else if (id == kExtended)
            (void)RunParamDlg(dlg, kExtendedDialog, ExtendedHandler, nullptr, kExtendedHelp);
        EnablePropsCtls(dlg);
        break;
    }
    default: break;
    }
    return 0;
}

} // namespace

std::string LayerObjectCountLine(const CProjectRec& rec)
{
    int count = 0;
    std::string types;
    for (uint16_t m = 1; gNetzMngr && m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* mngr = gNetzMngr->Obj(m);
        const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
        if (!desc || !desc->HasObjects())
            continue;
        int here = 0;
        for (int32_t n = 1; n <= mngr->Count(); ++n)
            if (const CCoreGraficObj* obj = mngr->GetObj(n); obj && obj->mLayerKey == rec.mID)
                ++here;
        if (here > 0)
            types += (types.empty() ? "" : "; ") + std::string(desc->Name());
        count += here;
    }
    char line[512];
    std::snprintf(line, sizeof line, GetStr1(kCountText), count);
    std::string text = line;
    if (count > 0)
        text = (text + " in " + types).substr(0, 255);
    const CKyxObjArr* defaultMngr =
        rec.mDefaultMngr && gNetzMngr && rec.mDefaultMngr <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(rec.mDefaultMngr) : nullptr;
    if (defaultMngr && defaultMngr->Desc()) {
        std::snprintf(line, sizeof line, GetStr1(kDefaultMngrText), defaultMngr->Desc()->Name());
        text += line;
    }
    return text;
}

std::vector<const CProjectRec*> ParentCandidates(const CProjectRec& rec)
{
    std::vector<const CProjectRec*> out;
    const CProjectMap& map = LayerWorkMap();
    for (const auto& [id, other] : map.Projects()) {
        if (id == rec.mID || map.IsChildOf(other, rec.mID))
            continue;
        out.push_back(&other);
    }
    return out;
}

int EditLayerProperties(CProjectRec& rec)
{
    sEdited = &rec;
    const int result = RunParamDlg(NULL_WIN, kPropsDialog, PropsHandler, nullptr, kPropsHelp);
    sEdited = nullptr;
    return result == CTL_CANCEL || result < 0 ? 0 : 1;
}
