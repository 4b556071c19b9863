// The lines dialog 143 of a chart definition (the lines beside the fields
// of the selected line) and the line controls that chart windows show in
// their own windows: colour, width and style combos.
#include "SOURCE/conflists/ChartDefList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/conflists/ChartDefPrivate.h"
#include "SOURCE/conflists/DlgCtls.h"
#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OwnerLists.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/OwnerRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// The field list 103 was changed by the user since the line was shown.
int gLineFldTouched = 0;

constexpr int kName = 101;
constexpr int kNameLabel = 1101;
constexpr int kTypes = 102;
constexpr int kFields = 103;
constexpr int kLineType = 104;
constexpr int kColor = 105;
constexpr int kWidth = 106;
constexpr int kStyle = 107;
constexpr int kFactor = 108;
constexpr int kUseStyle = 109;
constexpr int kActive = 200;
constexpr int kFields211 = 211;
constexpr int kText212 = 212;
constexpr int kCheck216 = 216;
constexpr int kFields217 = 217;
constexpr int kSettingsButton = 1000;
constexpr int kTxtNoActiveLine = 2909;
constexpr int kTxtNoFactor = 2910;
constexpr int kTxtLineTypes = 4800;
// The special names of the companion field list: the record number and
// the long name of the object.
constexpr const char* kRecNoFld = "$RECNOFLD";
constexpr const char* kLongNameFld = "$LONGNAMEFLD";
constexpr uint32_t kTypeListFlags = 0x2080;
// Control kinds of the owner-drawn combos and their entry counts.
constexpr int kKindColor = 1;
constexpr int kKindWidth = 2;
constexpr int kKindStyle = 3;
constexpr int kKindByLineType = 18;
constexpr int kKindPointWidth = 19;
constexpr int kColorCount = 16;
constexpr int kWidthCount = 8;
constexpr int kStyleCount = 18;

void Enable(WINDOW win, bool on, std::initializer_list<int> ids)
{
    for (const int id : ids)
        dlgctl::Enable(win, id, on);
}

void Show(WINDOW win, bool on, std::initializer_list<int> ids)
{
    for (const int id : ids)
        dlgctl::Show(win, id, on);
}

bool IsToggle(int id)
{
    return id == kUseStyle || (id >= 200 && id <= 210) || (id >= 213 && id <= 216);
}

bool TogglesEnabling(int id)
{
    for (const int t : {kUseStyle, 200, 202, 205, 208, 209, kCheck216})
        if (t == id)
            return true;
    return false;
}

int16_t Get16(const void* rec, size_t at)
{
    return recfld::Get<int16_t>(rec, at);
}

// The field list of a control into a record's field reference.
void TakeFld(WINDOW list, void* rec, size_t at)
{
    CFldRef ref = LoadFldRef(rec, at);
    GetFldListSel(list, &ref);
    StoreFldRef(rec, at, ref);
}

// Element types the type list offers: every manager's mark cleared, then
// the types with a companion archive type (time charts) or nodes, pipes
// and profile points (spatial charts) marked.
void MarkOfferedTypes(int chartKind)
{
    if (!gNetzMngr)
        return;
    for (int t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(t));
        if (!mngr)
            continue;
        const bool offered = chartKind == TIMECHARTWIN ? GetMngrNoOfTyp(t) != 0 : (t == 1 || t == 2 || t == 41);
        mngr->mFlags = offered ? (mngr->mFlags | 0x1) : (mngr->mFlags & ~0x1);
    }
}

// The list 217: the companion type's fields, an empty entry and the two
// special names.
void FillCompanionFlds(WINDOW list, int typ, const void* rec)
{
    const CFldRef ref = LoadFldRef(rec, chartline::Fld217);
    FillFldListSelRef(list, GetMngrNoOfTyp(typ), &ref, 1, 0, nullptr);
    (void)InsertFldListTopEntry(list, 0, kLongNameFld, kLongNameFld, ref.Name());
    (void)InsertFldListTopEntry(list, 0, kRecNoFld, kRecNoFld, ref.Name());
}

} // namespace

// Before the base shows the first line: the owner's name, the controls
// only the user lists show, the apply button with a chart window.
void CChartLineList::OnLinesCreate(WINDOW Win)
{
    for (const int combo : {kColor, kWidth, kStyle})
        if (const WINDOW c = dlgctl::Ctl(Win, combo))
            kit::SetOwnerDrawn(c);
    char name[STRUCTARR_NAME_SIZE] = {};
    CStructArrDlg* owner = Parent();
    if (owner && ParentEntry() >= 0 && ParentEntry() < owner->Count())
        std::snprintf(name, sizeof name, "%s", owner->Name(ParentEntry()));
    xvt_vobj_set_title(dlgctl::Ctl(Win, kName), OemUmlautsToAnsi(name));
    Enable(Win, mChartWin != NULL_WIN, {CTL_APPLY});
    const bool userList = owner && owner->mUniqueNames;
    Show(Win, userList, {kName, kNameLabel, kSettingsButton});
    Show(Win, ChartKind() == SPATIALCHARTWIN, {213, 214});
    gLineFldTouched = 0;
}

long CChartLineList::EventHandler(WINDOW Win, EVENT* Ev)
{
    const int id = Ev->type == E_CONTROL ? Ev->v.ctl.id : 0;
    if ((id == SADLG_OK || id == CTL_APPLY) && mWin != NULL_WIN) {
        if (mLastSelLine >= 0 && StoreEntry(Win, EntryOfLine(mLastSelLine)) != 0)
            return 1;
        int active = 0, withFactor = 0;
        for (int i = 0; i < Count(); ++i)
            if (Get16(Data(i), chartline::Active)) {
                ++active;
                withFactor += recfld::Get<float>(Data(i), chartline::Factor) != 0;
            }
        if (!active || !withFactor) {
            MessageDlog("%s", GetStr1(active ? kTxtNoFactor : kTxtNoActiveLine));
            return 1;
        }
        char name[STRUCTARR_NAME_SIZE] = {};
        xvt_vobj_get_title(dlgctl::Ctl(Win, kName), name, sizeof name);
        if (Parent() && Parent()->Data(ParentEntry()))
            Parent()->SetName(ParentEntry(), AnsiUmlautsToOem(name));
        if (id == CTL_APPLY) {
            if (mChartWin != NULL_WIN)
                RedrawChartWin(mChartWin);
            return 1;
        }
    } else if (id == kTypes && mLastSelLine >= 0) {
        void* rec = Data(EntryOfLine(mLastSelLine));
        int mngr = 0;
        char tag[chartline::TagSize] = {};
        if (rec && GetListSelObjType(dlgctl::Ctl(Win, kTypes), &mngr, tag, sizeof tag)) {
            recfld::Set<int16_t>(rec, chartline::Mngr, int16_t(mngr));
            recfld::SetText(rec, chartline::MngrTag, chartline::TagSize, tag);
            const CFldRef ref = LoadFldRef(rec, chartline::Fld);
            FillFldListSelRef(dlgctl::Ctl(Win, kFields), mngr, &ref, 0, 0, nullptr);
        }
        gLineFldTouched = 0;
    } else if (id == kFields) {
        gLineFldTouched = 1;
    } else if (id == kLineType && mLastSelLine >= 0) {
        (void)StoreEntry(Win, EntryOfLine(mLastSelLine));
        (void)EntryToDlog(Win, EntryOfLine(mLastSelLine));
    } else if (IsToggle(id)) {
        dlgctl::Toggle(Win, id);
    } else if (id == kSettingsButton) {
        if (void* def = ParentData())
            (void)EditChartDef(def, mChartWin);
    }
    if (Ev->type == E_CREATE)
        OnLinesCreate(Win);
    const long result = CStructListAndEditDlg::EventHandler(Win, Ev);
    if (IsToggle(id) && TogglesEnabling(id)) {
        UpdateButtons(Win, EntryOfLine(mSelLine));
    }
    return result;
}

void CChartLineList::UpdateButtons(WINDOW Win, int No)
{
    CStructListAndEditDlg::UpdateButtons(Win, No);
    const bool selected = No >= 0 && No < Count();
    const bool typed = selected && Get16(Data(No), chartline::Mngr) != 0;
    const bool active = typed && dlgctl::Checked(Win, kActive);
    Enable(Win, selected, {kTypes, kFields, 1002, 1003, 200, 201, 202, 203, 204, 205, 209});
    Enable(Win, active, {kLineType, kColor, kWidth, kFactor, kUseStyle, 201, 210, 213, 214, 215, 216, 1104, 1105, 1106,
                         1108});
    Enable(Win, active && dlgctl::Checked(Win, kUseStyle), {kStyle});
    Enable(Win, typed && dlgctl::Checked(Win, 202), {203, 206});
    Enable(Win, typed && dlgctl::Checked(Win, 205), {207, 208});
    Enable(Win, typed && dlgctl::Checked(Win, 205) && dlgctl::Checked(Win, 208), {kFields211});
    Enable(Win, typed && dlgctl::Checked(Win, 209), {kText212});
    Enable(Win, typed && dlgctl::Checked(Win, kCheck216), {kFields217, 1217});
}

int CChartLineList::DlogToEntry(WINDOW Win, int No, char*)
{
    void* rec = Data(No);
    if (!rec || No < 0 || No >= Count())
        return 0;
    const bool time = ChartKind() == TIMECHARTWIN;
    int mngr = 0;
    char tag[chartline::TagSize] = {};
    if (GetListSelObjType(dlgctl::Ctl(Win, kTypes), &mngr, tag, sizeof tag)) {
        recfld::Set<int16_t>(rec, chartline::Mngr, int16_t(mngr));
        recfld::SetText(rec, chartline::MngrTag, chartline::TagSize, tag);
    }
    if (gLineFldTouched)
        TakeFld(dlgctl::Ctl(Win, kFields), rec, chartline::Fld);
    const int lineType = xvt_list_get_sel_index(dlgctl::Ctl(Win, kLineType)) + 1;
    if (lineType >= 1)
        recfld::Set<int16_t>(rec, chartline::LineType, int16_t(lineType));
    const int shift = time ? 1 : 0;
    recfld::Set<int16_t>(rec, chartline::Color, int16_t(xvt_list_get_sel_index(dlgctl::Ctl(Win, kColor)) - shift));
    const int width = xvt_list_get_sel_index(dlgctl::Ctl(Win, kWidth));
    recfld::Set<int16_t>(rec, chartline::Width, int16_t(Get16(rec, chartline::LineType) == 3 ? width : width + 1));
    recfld::Set<int16_t>(rec, chartline::Style, int16_t(xvt_list_get_sel_index(dlgctl::Ctl(Win, kStyle)) - shift));
    char factor[64] = {};
    xvt_vobj_get_title(dlgctl::Ctl(Win, kFactor), factor, sizeof factor);
    recfld::Set<float>(rec, chartline::Factor, ChartFactorOfText(factor));
    for (const ChartLineOption& o : kChartLineOptions)
        if (dlgctl::Ctl(Win, o.Ctl))
            recfld::Set<int16_t>(rec, o.At, dlgctl::Checked(Win, o.Ctl) ? 1 : 0);
    char text[chartline::Text212Size] = {};
    xvt_vobj_get_title(dlgctl::Ctl(Win, kText212), text, sizeof text);
    recfld::SetText(rec, chartline::Text212, chartline::Text212Size, AnsiUmlautsToOem(text));
    TakeFld(dlgctl::Ctl(Win, kFields211), rec, chartline::Fld211);
    TakeFld(dlgctl::Ctl(Win, kFields217), rec, chartline::Fld217);
    recfld::Set<int16_t>(rec, chartline::Inverted216, dlgctl::Checked(Win, kCheck216) ? 0 : 1);
    return 0;
}

int CChartLineList::EntryToDlog(WINDOW Win, int No)
{
    const void* rec = No >= 0 && No < Count() ? Data(No) : nullptr;
    if (!rec)
        return 0;
    const bool time = ChartKind() == TIMECHARTWIN;
    const int typ = Get16(rec, chartline::Mngr);
    MarkOfferedTypes(ChartKind());
    const std::string tag(recfld::Text(rec, chartline::MngrTag, chartline::TagSize));
    FillObjTypeListByTag(dlgctl::Ctl(Win, kTypes), tag.c_str(), kTypeListFlags);
    const CFldRef fld = LoadFldRef(rec, chartline::Fld);
    FillFldListSelRef(dlgctl::Ctl(Win, kFields), typ, &fld, 0, 0, nullptr);
    FillListFromTextsSelNo(dlgctl::Ctl(Win, kLineType), kTxtLineTypes, Get16(rec, chartline::LineType) - 1);
    const int shift = time ? 1 : 0;
    const WINDOW color = dlgctl::Ctl(Win, kColor);
    OwnerComboReset(color);
    if (time)
        OwnerComboAddAuto(color, kKindColor);
    OwnerComboFillKind(color, kKindColor, kColorCount, -1);
    xvt_list_set_sel(color, Get16(rec, chartline::Color) + shift, true);
    const bool points = Get16(rec, chartline::LineType) == 3;
    const int width = Get16(rec, chartline::Width);
    OwnerComboReset(dlgctl::Ctl(Win, kWidth));
    OwnerComboFillKind(dlgctl::Ctl(Win, kWidth), points ? kKindPointWidth : kKindWidth, kWidthCount,
                       points ? width : std::max(0, width - 1));
    const WINDOW style = dlgctl::Ctl(Win, kStyle);
    OwnerComboReset(style);
    if (time)
        OwnerComboAddAuto(style, kKindStyle);
    OwnerComboFillKind(style, kKindStyle, kStyleCount, -1);
    xvt_list_set_sel(style, Get16(rec, chartline::Style) + shift, true);
    xvt_vobj_set_title(dlgctl::Ctl(Win, kFactor), ChartFactorText(recfld::Get<float>(rec, chartline::Factor)).c_str());
    for (const ChartLineOption& o : kChartLineOptions)
        if (const WINDOW c = dlgctl::Ctl(Win, o.Ctl))
            xvt_ctl_set_checked(c, Get16(rec, o.At) != 0);
    xvt_ctl_set_checked(dlgctl::Ctl(Win, kCheck216), Get16(rec, chartline::Inverted216) == 0);
    char text[chartline::Text212Size] = {};
    const std::string_view stored = recfld::Text(rec, chartline::Text212, chartline::Text212Size);
    std::snprintf(text, sizeof text, "%.*s", int(stored.size()), stored.data());
    xvt_vobj_set_title(dlgctl::Ctl(Win, kText212), OemUmlautsToAnsi(text));
    const CFldRef fld211 = LoadFldRef(rec, chartline::Fld211);
    FillFldListSelRef(dlgctl::Ctl(Win, kFields211), typ, &fld211, 0, 0, nullptr);
    FillCompanionFlds(dlgctl::Ctl(Win, kFields217), typ, rec);
    gLineFldTouched = 0;
    return 0;
}

int ChartWinKind(WINDOW win)
{
    const CKyxChildWin* child = win != NULL_WIN ? gSubWinMgr.FindWin(win) : nullptr;
    return child ? child->WinType() : 0;
}

int ChartWinObjTyp(WINDOW win)
{
    const auto* chart = win != NULL_WIN ? dynamic_cast<const CChartWin*>(gSubWinMgr.FindWin(win)) : nullptr;
    return chart ? chart->mObjTyp : 0;
}

void RedrawChartWin(WINDOW win)
{
    if (CKyxChildWin* child = win != NULL_WIN ? gSubWinMgr.FindWin(win) : nullptr)
        child->Invalidate();
}

namespace {

// Kind 18 is the width kind of point lines and the style kind otherwise.
int ResolveKind(int kind, const void* line)
{
    if (kind != kKindByLineType)
        return kind;
    return line && Get16(line, chartline::LineType) == 3 ? kKindPointWidth : kKindStyle;
}

bool KnownKind(int kind)
{
    return kind == kKindColor || kind == kKindWidth || kind == kKindPointWidth || kind == kKindStyle;
}

} // namespace

void EnableLineCtl(WINDOW Win, int CtlId, int Kind, const void* Line)
{
    Kind = ResolveKind(Kind, Line);
    if (!KnownKind(Kind)) {
        InternalError("EnableLineCtl", Kind, __FILE__, __LINE__);
        return;
    }
    bool on = Line && Get16(Line, chartline::Active);
    if (Kind == kKindStyle)
        on = on && Get16(Line, chartline::LineType) != 2;
    if (const WINDOW c = dlgctl::Ctl(Win, CtlId))
        xvt_vobj_set_enabled(c, on);
}

void FillLineCtl(WINDOW Win, int CtlId, int Kind, const void* Line, int WithFirst, int WithEmpty)
{
    Kind = ResolveKind(Kind, Line);
    const WINDOW combo = dlgctl::Ctl(Win, CtlId);
    if (!KnownKind(Kind) || !combo)
        return;
    OwnerComboReset(combo);
    int extra = 0;
    if (Kind == kKindStyle && WithFirst) {
        OwnerComboAddAuto(combo, Kind);
        ++extra;
    }
    if ((Kind == kKindStyle || Kind == kKindColor) && WithEmpty) {
        OwnerComboAddNone(combo, Kind);
        ++extra;
    }
    const int count = Kind == kKindColor ? kColorCount : Kind == kKindStyle ? kStyleCount : kWidthCount;
    OwnerComboFillKind(combo, Kind, count, -1);
    int value = 0;
    if (Line) {
        if (Kind == kKindColor)
            value = Get16(Line, chartline::Color);
        else if (Kind == kKindStyle)
            value = Get16(Line, chartline::UseStyle) ? Get16(Line, chartline::Style) : 0;
        else
            value = Get16(Line, chartline::Width);
    }
    xvt_list_set_sel(combo, value + extra, true);
}

void LineCtlToEntry(WINDOW Win, int CtlId, int Kind, void* Line, int WithEmpty, int Offset)
{
    Kind = ResolveKind(Kind, Line);
    const WINDOW combo = dlgctl::Ctl(Win, CtlId);
    if (!Line || !combo || !KnownKind(Kind))
        return;
    const int sel = xvt_list_get_sel_index(combo);
    if (Kind == kKindColor) {
        recfld::Set<int16_t>(Line, chartline::Color, int16_t(sel - Offset));
    } else if (Kind == kKindStyle) {
        const int emptyAt = Offset;
        if (WithEmpty && sel == emptyAt) {
            recfld::Set<int16_t>(Line, chartline::UseStyle, 0);
            return;
        }
        if (WithEmpty)
            recfld::Set<int16_t>(Line, chartline::UseStyle, 1);
        recfld::Set<int16_t>(Line, chartline::Style, int16_t(sel - Offset - (WithEmpty ? 1 : 0)));
    } else {
        recfld::Set<int16_t>(Line, chartline::Width, int16_t(sel));
    }
}
