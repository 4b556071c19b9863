// The panel of the spatial and time chart windows: the button rows at the
// bottom that work chart 0, the column at the right that edits the lines
// of the window's definition, their states, the window's events and its
// painting with the message that stands in for an empty chart.
#include "SOURCE/charts/ChartWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/SpatialChart.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/CtlLayout.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"
#include "platform/kit/WinState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace chartctl;

struct PanelCtl {
    int id;
    WIN_TYPE kind;
    int text; // text number of the caption; 0 none
};

// The bottom row from the left.
constexpr PanelCtl kButtonRow[] = {{CloseBtn, WC_PUSHBUTTON, 216},  {PrintBtn, WC_PUSHBUTTON, 2425},
                                   {ZoomOut, WC_PUSHBUTTON, 2687},  {Whole, WC_PUSHBUTTON, 2688},
                                   {Archive, WC_PUSHBUTTON, 3996},  {RemoveAll, WC_PUSHBUTTON, 3395},
                                   {Reverse, WC_PUSHBUTTON, 3397},  {Options, WC_PUSHBUTTON, 20298}};
constexpr int kArrows[] = {Prev, Delete, Add, Next};
constexpr const char* kArrowTexts[] = {"<", "-", "+", ">"};
// The rows of the right column below the arrows; lists get a label.
constexpr PanelCtl kColumn[] = {{LineType, WC_LISTBUTTON, 3876},   {LineFld, WC_LISTBUTTON, 3877},
                                {LineKind, WC_LISTBUTTON, 3878},   {Hidden57, WC_LISTBUTTON, 0},
                                {Hidden55, WC_LISTBUTTON, 0},      {LineStyle, WC_LISTBUTTON, 0},
                                {LineColor, WC_LISTBUTTON, 0},     {TypeLine, WC_CHECKBOX, 3893},
                                {LineFlag, WC_CHECKBOX, 3879},     {SaveDef, WC_PUSHBUTTON, 3880},
                                {DefaultDef, WC_PUSHBUTTON, 3881}, {Selections, WC_PUSHBUTTON, 3900},
                                {Wide, WC_PUSHBUTTON, 0},          {EditLines, WC_PUSHBUTTON, 2685},
                                {EditDef, WC_PUSHBUTTON, 2893},    {Defaults, WC_PUSHBUTTON, 2686}};
constexpr int kDropDownHeight = 200;
constexpr int kTxtLineKinds = 4800;
constexpr int kHelpContext = 10411;
// The menu command that prints chart 0.
constexpr int kPrintCmd = 32023;

// Tooltip text numbers by control.
constexpr std::pair<int, int> kHints[] = {{LineType, 1931}, {LineFld, 1932},   {LineKind, 1933}, {Hidden55, 1934},
                                          {LineStyle, 1934}, {Hidden57, 1935}, {LineColor, 1935}, {TypeLine, 1936},
                                          {LineFlag, 1937},  {SaveDef, 1938},  {DefaultDef, 1939}, {Selections, 1940},
                                          {Next, 1941},      {Add, 1942},      {Delete, 1943},   {Prev, 1944}};

int Metric(WINDOW win, ATTR_NUM attr)
{
    return int(xvt_vobj_get_attr(win, attr));
}

WINDOW Ctl(WINDOW win, int id)
{
    return win != NULL_WIN ? xvt_win_get_ctl(win, id) : NULL_WIN;
}

void PlaceCtl(WINDOW win, const PanelCtl& c, RCT r, bool create)
{
    const WINDOW ctl = Ctl(win, c.id);
    if (ctl != NULL_WIN)
        xvt_vobj_move(ctl, &r);
    else if (create)
        (void)xvt_ctl_create(c.kind, &r, c.text ? GetStr1(c.text) : "", win, 0, c.id);
}

void Enable(WINDOW win, int id, bool on)
{
    if (const WINDOW ctl = Ctl(win, id); ctl != NULL_WIN)
        xvt_vobj_set_enabled(ctl, on);
}

void ShowCtl(WINDOW win, int id, bool on)
{
    if (const WINDOW ctl = Ctl(win, id); ctl != NULL_WIN)
        xvt_vobj_set_visible(ctl, on);
}

// The name of an element type (the manager's name), "" when none.
const char* TypeName(int type)
{
    CKyxObjArr* arr = gNetzMngr && type >= 1 && type <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
    return arr ? arr->Name() : "";
}

} // namespace

void CChartWin::BuildPanel()
{
    SetCtlFontSansSerif8(mWin);
    LayoutPanel();
    FillLinePanel();
}

void CChartWin::LayoutPanel()
{
    RCT c{};
    xvt_vobj_get_client_rect(mWin, &c);
    const int bh = Metric(mWin, ATTR_CTL_BUTTON_HEIGHT);
    const int th = Metric(mWin, ATTR_CTL_STATIC_TEXT_HEIGHT);
    int x = c.left + 2;
    for (const PanelCtl& b : kButtonRow) {
        PlaceCtl(mWin, b, RCT{short(c.bottom - bh - 2), short(x), short(c.bottom - 2), short(x + 100)}, true);
        x += 102;
    }
    const short rowTop = short(c.bottom - bh - 4 - th - 2);
    PlaceCtl(mWin, {Preview, WC_CHECKBOX, 2689}, RCT{rowTop, short(c.left + 2), short(rowTop + th), short(c.left + 200)},
          true);
    PlaceCtl(mWin, {Value, WC_TEXT, 0}, RCT{rowTop, short(c.left + 204), short(rowTop + th), short(c.right - 120)}, true);
    const int left = c.right - 112, right = c.right - 4, w = (right - left) / 4;
    int y = c.top + 4;
    for (size_t i = 0; i < std::size(kArrows); ++i) {
        const int l = left + int(i) * w;
        const RCT r{short(y), short(l), short(y + bh), short(l + w - 2)};
        const WINDOW ctl = Ctl(mWin, kArrows[i]);
        if (ctl != NULL_WIN)
            xvt_vobj_move(ctl, &r);
        else
            (void)xvt_ctl_create(WC_PUSHBUTTON, &r, kArrowTexts[i], mWin, 0, kArrows[i]);
    }
    y += bh + 2;
    for (const PanelCtl& ctl : kColumn) {
        if (ctl.kind == WC_LISTBUTTON && ctl.text) {
            PlaceCtl(mWin, {ctl.id + 1000, WC_TEXT, ctl.text}, RCT{short(y), short(left), short(y + th), short(right)},
                  true);
            y += th;
        }
        const int bottom = ctl.kind == WC_LISTBUTTON ? y + kDropDownHeight : y + bh;
        PlaceCtl(mWin, ctl, RCT{short(y), short(left), short(bottom), short(right)}, true);
        y += bh + 2;
    }
    ShowCtl(mWin, Hidden55, false);
    ShowCtl(mWin, Hidden57, false);
    ShowCtl(mWin, Reverse, mTyp != TIMECHARTWIN);
}

void CChartWin::FillLinePanel()
{
    CChartLineList* lines = DefLines();
    const int count = lines ? lines->mCount : 0;
    mCurLine = std::max(0, std::min(mCurLine, count - 1));
    CHARTLINEDEF line;
    const bool has = GetCurLineDef(&line) > 0;
    const void* rec = has ? lines->Data(mCurLine) : nullptr;

    const WINDOW types = Ctl(mWin, LineType);
    xvt_list_clear(types);
    mTypeRows.clear();
    for (int t = 1; gElementMngr && t <= gElementMngr->Count(); ++t) {
        if (!gElementMngr->HasDesc(t) || !*TypeName(t))
            continue;
        xvt_list_add(types, -1, TypeName(t));
        mTypeRows.push_back(t);
        if (has && t == line.ObjTyp)
            xvt_list_set_sel(types, int(mTypeRows.size()) - 1, true);
    }
    // The fields of the line's table, the line's own selected.
    const WINDOW flds = Ctl(mWin, LineFld);
    xvt_list_clear(flds);
    CKyxObjArr* arr = has && gNetzMngr && line.ObjTyp >= 1 && line.ObjTyp <= gNetzMngr->mMaxObj
                          ? gNetzMngr->Obj(uint16_t(line.ObjTyp))
                          : nullptr;
    CDbObj* db = arr && arr->HasOwnTableFile() ? arr->DB() : nullptr;
    for (int16_t f = 1; db && f <= db->FldCount(); ++f)
        xvt_list_add(flds, -1, db->FldName(f));
    if (has && !db && line.FldRef.Name()[0])
        xvt_list_add(flds, -1, line.FldRef.Name());
    for (int i = 0; has && i < xvt_list_count_all(flds); ++i) {
        char name[64] = {};
        if (xvt_list_get_elt(flds, i, name, sizeof name) && std::strcmp(name, line.FldRef.Name()) == 0)
            xvt_list_set_sel(flds, i, true);
    }
    const WINDOW kinds = Ctl(mWin, LineKind);
    xvt_list_clear(kinds);
    xvt_list_add(kinds, -1, GetStr1(3890));
    // The kind names that the bundle holds, from the first on.
    FillListFromTextsSelNo(kinds, kTxtLineKinds, has ? (line.Do && line.Typ >= LINECHART ? line.Typ : 0) : -1);
    xvt_ctl_set_checked(Ctl(mWin, TypeLine), has && line.TypeLine);
    xvt_ctl_set_checked(Ctl(mWin, LineFlag), has && line.ExtraFlag);
    char caption[128];
    std::snprintf(caption, sizeof caption, GetStr1(3883), has ? mCurLine + 1 : 0, count);
    xvt_vobj_set_title(Ctl(mWin, LineGroup), caption);
    FillLineCtl(mWin, LineStyle, 3, rec, 0, 0);
    FillLineCtl(mWin, LineColor, 1, rec, 0, 0);
    UpdateLinePanel();
}

void CChartWin::UpdateLinePanel()
{
    CHARTLINEDEF line;
    const int count = GetCurLineDef(&line);
    const bool has = count > 0 && mCurLine < count;
    for (const int id : {LineType, LineFld, LineFlag})
        Enable(mWin, id, count > 0);
    Enable(mWin, Delete, count > 1);
    Enable(mWin, LineKind, has);
    Enable(mWin, TypeLine, has && line.Do);
    Enable(mWin, Prev, mCurLine > 0);
    Enable(mWin, Next, mCurLine < count - 1);
    for (const int id : {EditLines, EditDef, Defaults})
        ShowCtl(mWin, id, mPanelWide == 1);
    ShowCtl(mWin, Selections, mTyp == SPATIALCHARTWIN);
    char caption[64];
    std::snprintf(caption, sizeof caption, GetStr1(3882), mPanelWide == 1 ? "<<" : ">>");
    xvt_vobj_set_title(Ctl(mWin, Wide), caption);
}

void CChartWin::LinePanelToDef(int id)
{
    CChartLineList* lines = DefLines();
    CHARTLINEDEF line;
    if (!lines || GetCurLineDef(&line) <= 0)
        return;
    auto* rec = static_cast<uint8_t*>(lines->Data(mCurLine));
    if (id == LineStyle || id == LineColor) {
        LineCtlToEntry(mWin, id, id == LineStyle ? 3 : 1, rec, 0, 0);
        ReadChartLineDef(rec, line);
    }
    const int row = xvt_list_get_sel_index(Ctl(mWin, LineType));
    if (id == LineType && row >= 0 && row < int(mTypeRows.size()))
        line.ObjTyp = int16_t(mTypeRows[size_t(row)]);
    if (id == LineFld) {
        char name[64] = {};
        if (xvt_list_get_elt(Ctl(mWin, LineFld), xvt_list_get_sel_index(Ctl(mWin, LineFld)), name, sizeof name))
            (void)line.FldRef.Set(name, 0);
    }
    if (id == LineKind) {
        const int kind = xvt_list_get_sel_index(Ctl(mWin, LineKind));
        line.Do = int16_t(kind > 0);
        if (kind > 0)
            line.Typ = int16_t(kind);
    }
    line.TypeLine = int16_t(xvt_ctl_is_checked(Ctl(mWin, TypeLine)));
    line.ExtraFlag = int16_t(xvt_ctl_is_checked(Ctl(mWin, LineFlag)));
    WriteChartLineDef(line, rec);
    lines->mChanged = 1;
    RefreshChart(id == LineType || id == LineFld ? 0 : 1);
    FillLinePanel();
}

void CChartWin::OnLineButton(int id)
{
    CChartLineList* lines = DefLines();
    CHARTLINEDEF line;
    const int count = GetCurLineDef(&line);
    if (id == Prev || id == Next) {
        mCurLine += id == Prev ? -1 : 1;
    } else if (id == Delete && lines && count > 0) {
        if (AskOkCancel(GetStr1(3885), mCurLine + 1, line.FldRef.Name()) != 1)
            return;
        (void)lines->DeleteEntry(mCurLine);
    } else if (id == Add && lines) {
        if (AskOkCancelTxt(3884) != 1)
            return;
        if (lines->NewEntry("", 0) == 0)
            mCurLine = lines->mCount - 1;
    }
    const int now = lines ? lines->mCount : 0;
    mCurLine = std::max(0, std::min(mCurLine, now - 1));
    if (id == Delete || id == Add)
        RefreshChart(0);
    FillLinePanel();
}

void CChartWin::EditChartDefOf(int id)
{
    CChartDefList* list = nullptr;
    int index = 0;
    if (!GetChartDef(&list, &index)) {
        MessageDlog(GetStr1(2690), mChartCount > 0 ? mCharts[0]->GetTitle() : "");
        return;
    }
    const int saved = gApplState.HelpContext;
    gApplState.HelpContext = kHelpContext;
    const int ok = id == EditLines ? list->EditSubArr(index, nullptr, 0) == 1 : EditChartDef(list->Data(index), mWin) == 1;
    gApplState.HelpContext = saved;
    if (ok) {
        RefreshChart(0);
        if (id == EditDef && mChartCount > 0)
            mCharts[0]->ResetZoom(0);
    }
    FillLinePanel();
}

void CChartWin::ApplyPagePreview()
{
    CCoreChart* chart = mChartCount > 0 ? mCharts[0].get() : nullptr;
    if (!chart)
        return;
    const int on = xvt_ctl_is_checked(Ctl(mWin, Preview)) ? 1 : 0;
    if (on && !chart->mPagePreview)
        chart->ResetZoom(1);
    if (chart->mPagePreview != on && chart->SetPagePreview(on) == 0)
        xvt_ctl_set_checked(Ctl(mWin, Preview), false);
    xvt_dwin_invalidate_rect(mWin, nullptr);
    UpdateScrollBars();
}

void CChartWin::OnControl(int id, EVENT* ev)
{
    CCoreChart* chart = mChartCount > 0 ? mCharts[0].get() : nullptr;
    if (!chart)
        return;
    switch (id) {
    case PrintBtn:
        (void)chart->Print();
        InvalidateCharts();
        return;
    case ZoomOut:
        chart->ZoomOut();
        UserZoomed(1);
        return;
    case Whole:
        chart->ResetZoom(0);
        UserZoomed(0);
        return;
    case Archive:
        if (LoadArchiveForObj(this, nullptr) == 0) {
            RefreshChart(0);
            chart->ResetZoom(0);
            UserZoomed(0);
        }
        return;
    case RemoveAll:
        if (AskOkCancelTxt(3396) == 1) {
            RemoveAllObjects();
            RefreshChart(0);
        }
        return;
    case Reverse:
        if (AskOkCancelTxt(3398) == 1) {
            ReverseProfilePath();
            RefreshChart(0);
        }
        return;
    case Options:
        RunDlogByNo(mTyp == SPATIALCHARTWIN ? 10747 : 10748, 0);
        return;
    case Preview:
        ApplyPagePreview();
        return;
    case Wide:
        mPanelWide = mPanelWide == 1 ? 0 : 1;
        UpdateLinePanel();
        return;
    case EditLines:
    case EditDef:
        EditChartDefOf(id);
        return;
    case Defaults:
        RunDlogByNo(144, 0);
        return;
    case SaveDef:
        SaveChartDef();
        return;
    case DefaultDef:
        if (AskOkCancelTxt(3894) == 1)
            RestoreDefaultDef();
        return;
    case Selections:
        if (gObjectSelectionsList)
            (void)gObjectSelectionsList->OpenDlog(nullptr, 0);
        RefreshChart(0);
        return;
    case Prev:
    case Next:
    case Add:
    case Delete:
        OnLineButton(id);
        return;
    case HScroll:
        chart->HScroll(ev->v.ctl.ci.v.scroll.what, ev->v.ctl.ci.v.scroll.pos, mHScroll);
        UserZoomed(1);
        return;
    case VScroll:
        chart->VScroll(ev->v.ctl.ci.v.scroll.what, ev->v.ctl.ci.v.scroll.pos, mVScroll);
        UserZoomed(1);
        return;
    default:
        break;
    }
    if (id == LineType || id == LineFld || id == LineKind || id == LineStyle || id == LineColor || id == TypeLine ||
        id == LineFlag)
        LinePanelToDef(id);
}

void CChartWin::SaveChartDef()
{
    CChartDefList* list = nullptr;
    int index = 0;
    CChartDefList* user = mTyp == TIMECHARTWIN ? gTimeChartList : gSpatialChartList;
    if (GetChartDef(&list, &index) && user)
        (void)user->ChooseChartDef(list, index, mWin);
}

void CChartWin::RestoreDefaultDef()
{
    CChartDefList* list = nullptr;
    int index = 0;
    if (!GetChartDef(&list, &index))
        return;
    // A copy for the call: GCC 12 takes the address handed to GetChartDef
    // for a dangling one at the call below (a false warning).
    const int setup = index;
    if (mTyp == TIMECHARTWIN) {
        SetDefaultSetup(setup, mObjTyp);
    } else if (SetSpatialChartDefaults() != 0) {
        return;
    }
    mCurLine = 0;
    RefreshChart(0);
    FillLinePanel();
}

int CChartWin::ShowCtlHint(int ctlId, PNT)
{
    for (const auto& [id, text] : kHints)
        if (id == ctlId)
            return text;
    return 0;
}

long CChartWin::EventHandler(EVENT* ev, WINDOW win)
{
    if (!(ev->type == E_COMMAND && ev->v.cmd.tag == kPrintCmd))
        (void)CKyxChildWin::EventHandler(ev, win);
    mWin = win;
    switch (ev->type) {
    case E_CREATE:
    case E_SIZE:
        // A time chart window is made for the result type it is given.
        if (mTyp == TIMECHARTWIN && !mObjTyp)
            mObjTyp = mDataId;
        if (HasPanel()) {
            if (ev->type == E_CREATE)
                BuildPanel();
            else
                LayoutPanel();
            ApplyPagePreview();
        }
        break;
    case E_DESTROY:
        mPickMode = 0;
        break;
    case E_CHAR:
        if (ev->v.chr.ch == K_ESC)
            gSubWinMgr.CloseSubByWin(this, 1);
        break;
    case E_COMMAND:
        if (ev->v.cmd.tag == kPrintCmd && mChartCount > 0)
            (void)mCharts[0]->Print();
        break;
    case E_CONTROL:
        // The close button deletes this window: nothing of it is touched
        // afterwards.
        if (HasPanel() && ev->v.ctl.id == CloseBtn) {
            gSubWinMgr.CloseSubByWin(this, 1);
            return 0;
        }
        if (HasPanel() && mChartCount > 0)
            OnControl(ev->v.ctl.id, ev);
        if (HasPanel())
            UpdateLinePanel();
        break;
    default:
        break;
    }
    return 0;
}

const char* CChartWin::EmptyMessage(char* buf, size_t size)
{
    if (mTyp == TIMECHARTWIN) {
        const char* name = TypeName(GetResultElemType(mObjTyp));
        if (BuildTimeChartLines(nullptr, mObjTyp, 0) == 0) {
            std::snprintf(buf, size, GetStr1(3994), name);
            return buf;
        }
        CCoreChart* chart = mCharts[0].get();
        for (int i = 0; i < chart->mChartCount; ++i)
            if (chart->Line(i)->Count() > 0) {
                // While a time-dependent simulation runs, the x axis spans
                // its whole period.
                if (gApplState.QelaRunning) {
                    chart->mZoomXMin = chart->mChartDef.XMin = GetSimStartHour();
                    chart->mZoomXMax = chart->mChartDef.XMax = GetSimEndHour();
                }
                return nullptr;
            }
        std::snprintf(buf, size, GetStr1(3896), name);
        return buf;
    }
    if (mTyp == SPATIALCHARTWIN && gCurrentZlxlsObjList.mCount == 0) {
        std::snprintf(buf, size, "%s", GetStr1(3993));
        return buf;
    }
    return nullptr;
}

void CChartWin::DrawMessage(const RCT& area, const char* text)
{
    xvt_dwin_clear(mWin, COLOR_WHITE);
    const RCT r{short(area.top + 100), short(area.left + 50), area.bottom, short(area.right - 50)};
    xvt_dwin_set_font_size(mWin, 14);
    xvt_dwin_set_font_style(mWin, XVT_FS_BOLD);
    xvt_dwin_set_fore_color(mWin, COLOR_BLACK);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(mWin, &leading, &ascent, &descent);
    // Word-wrapped: a word that would pass the right edge starts a line.
    std::string rest = text, lineText;
    int y = r.top + ascent;
    auto flush = [&] {
        xvt_dwin_draw_text(mWin, r.left, y, lineText.c_str(), -1);
        y += leading + ascent + descent;
        lineText.clear();
    };
    size_t at = 0;
    while (at < rest.size()) {
        const size_t end = std::min(rest.find(' ', at), rest.size());
        const std::string word = rest.substr(at, end - at);
        const std::string tried = lineText.empty() ? word : lineText + " " + word;
        if (!lineText.empty() && r.left + xvt_dwin_get_text_width(mWin, tried.c_str(), -1) > r.right)
            flush();
        lineText = lineText.empty() ? word : lineText + " " + word;
        at = end + 1;
    }
    if (!lineText.empty())
        flush();
}

void CChartWin::Paint(EVENT*)
{
    if (mWin == NULL_WIN)
        return;
    xvt_dwin_clear(mWin, COLOR_WHITE);
    if (mChartCount <= 0 || gApplState.ReadingNetz)
        return;
    RCT area = GetChartArea();
    if (HasPanel()) {
        area.bottom = short(area.bottom - Metric(mWin, ATTR_CTL_HSCROLL_HEIGHT));
        area.right = short(area.right - Metric(mWin, ATTR_CTL_VSCROLL_WIDTH));
    }
    char message[512];
    if (const char* text = EmptyMessage(message, sizeof message))
        DrawMessage(area, text);
    else
        (void)PaintCharts(area);
    if (!HasPanel())
        return;
    RCT c{};
    xvt_vobj_get_client_rect(mWin, &c);
    CBRUSH face{PAT_SOLID, COLOR(GetUIColor(3))};
    CPEN none{0, PAT_HOLLOW, P_SOLID, COLOR(GetUIColor(3))};
    xvt_dwin_set_cbrush(mWin, &face);
    xvt_dwin_set_cpen(mWin, &none);
    const RCT below{area.bottom, c.left, c.bottom, c.right};
    const RCT right{c.top, area.right, area.bottom, c.right};
    xvt_dwin_draw_rect(mWin, &below);
    xvt_dwin_draw_rect(mWin, &right);
}

void CChartWin::UpdateScrollBars()
{
    CCoreChart* chart = mChartCount > 0 ? mCharts[0].get() : nullptr;
    if (!HasPanel() || !chart || mWin == NULL_WIN)
        return;
    const RCT a = GetChartArea();
    const int sh = Metric(mWin, ATTR_CTL_HSCROLL_HEIGHT), sw = Metric(mWin, ATTR_CTL_VSCROLL_WIDTH);
    const RCT h{short(a.bottom - sh), a.left, a.bottom, short(a.right - sw)};
    const RCT v{a.top, short(a.right - sw), short(a.bottom - sh), a.right};
    if (mHScroll == NULL_WIN || !xvt_vobj_is_valid(mHScroll))
        mHScroll = xvt_ctl_create(WC_HSCROLL, &h, "", mWin, 0, HScroll);
    else
        xvt_vobj_move(mHScroll, &h);
    if (mVScroll == NULL_WIN || !xvt_vobj_is_valid(mVScroll))
        mVScroll = xvt_ctl_create(WC_VSCROLL, &v, "", mWin, 0, VScroll);
    else
        xvt_vobj_move(mVScroll, &v);
    chart->SetScrollBars(mHScroll, mVScroll);
}
