// The docked layout: its metrics, the default rectangle of every window
// type and the stacking of the table editors.
#include "SOURCE/views/DockLayout.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinLimits.h"
#include "SOURCE/views/WinMetrics.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <vector>

int gSuppressArrange = 0;

namespace {

inline constexpr int kMinSize = 100;
inline constexpr int kToolBarHeight = 24;
inline constexpr int kResultWinWidth = 650;
inline constexpr int32_t kMaxCoord = 32767;

WINDOW TaskWin()
{
    return WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

// The window the standard font is measured on: the one being placed when
// open, else the main graphic window, else the task window.
WINDOW MeasureWin(const CKyxChildWin* placing, const CKyxChildWin* graf)
{
    if (placing != nullptr && placing->IsOpen())
        return placing->mWin;
    if (graf != nullptr && graf->IsOpen())
        return graf->mWin;
    return TaskWin();
}

// Both measured in the standard font: the graphic window's drawing context
// holds whatever font its last text was drawn in.
int StatusBarHeight(WINDOW on)
{
    int leading = 0, ascent = 0, descent = 0;
    kit::GetStdFontMetrics(on, &leading, &ascent, &descent);
    return ascent + descent + 1;
}

int PanelWidth(WINDOW on)
{
    const int w = 2 * kit::GetStdTextWidth(on, "8888888.88");
    return std::clamp(w, 0, int(kMaxCoord));
}

int EditorHeight(const CKyxChildWin& editor)
{
    int header = 0, row = 0, smallCaption = 0, frameH = 0, hscroll = 0;
    GetEdiRowHeights(editor, &header, &row);
    GetWinMetrics(nullptr, &smallCaption, nullptr, &frameH, nullptr, &hscroll, nullptr);
    return (gOptnEdi.Dimens + 1) * header + gOptnEdi.StartLines * row + hscroll + smallCaption + 2 * frameH;
}

int CountEditors()
{
    return gSubWinMgr.CountOfType(EDIWIN);
}

void ApplyLayoutBit2(LayoutMetrics& m)
{
    const int grafLeft = m.Graf ? m.Graf->KitRect().left : m.Client.left;
    m.MainLeft = grafLeft;
    if (gApplState.InitFinished && (grafLeft < kMinSize || m.MainRight - grafLeft < kMinSize))
        m.MainLeft = m.Client.right / 2;
    m.EditorsRight = m.MainLeft;
    m.GrafBottom = m.MainBottom;
    m.EditorHeight = (m.MainBottom - m.MainTop) / std::max(1, CountEditors());
}

RCT Rect(const CKyxChildWin* w) { return w->KitRect(); }
int Height(const CKyxChildWin* w) { return Rect(w).bottom - Rect(w).top; }

void DefaultEditorRect(CKyxChildWin& win, const LayoutMetrics& m, int keepSize, RCT& r)
{
    const int index = gSubWinMgr.IndexInType(&win);
    r.left = m.Client.left - 1;
    r.right = m.EditorsRight;
    if (keepSize) {
        const CKyxChildWin* before = index > 0 ? gSubWinMgr.GetNthSub(EDIWIN, index - 1) : nullptr;
        const int height = Height(&win);
        r.bottom = index == 0 || before == nullptr ? m.MainBottom : Rect(before).top;
        r.top = r.bottom - height;
        return;
    }
    r.bottom = m.MainBottom - index * m.EditorHeight;
    r.top = m.MainBottom - (index + 1) * m.EditorHeight;
    if (gSubWinMgr.IsLayoutFlag(2) && &win == m.LastEditor)
        r.top = m.MainTop + 1;
}

void DefaultLegendRect(const LayoutMetrics& m, int keepSize, RCT& r)
{
    if (m.Layer == nullptr)
        r.top = m.Map ? Rect(m.Map).bottom : m.MainTop;
    else if (keepSize)
        r.top = Rect(m.Layer).bottom;
    else
        r.top = m.Map ? Rect(m.Map).bottom + Height(m.Map) : m.MainTop + m.PanelWidth;
    r.right = m.Client.right;
    r.left = m.Client.right - m.PanelWidth;
    if (gSubWinMgr.mLayoutFlags & 3)
        r.bottom = m.MainBottom;
    else
        r.bottom = std::max(m.EditorsTop, r.top + kMinSize) + 1;
}

// A window of a free type: below the task window's top-left corner, kept
// inside the area for child windows. With the keep-size flag a window
// that lies in its area keeps its place.
void DefaultFreeRect(CKyxChildWin& win, int keepSize, RCT& r)
{
    const RCT area = VisibleAreaOf(win.WinType());
    const RCT cur = win.KitRect();
    if (keepSize && cur.right > cur.left && cur.bottom > cur.top && cur.left < area.right - 50
        && cur.top < area.bottom - 10)
        return;
    RCT task{};
    xvt_vobj_get_outer_rect(TaskWin(), &task);
    r.top = task.top + (IsTopLevelType(win.WinType()) ? 75 : 55);
    r.left = task.left + 10;
    r.right = task.left + kResultWinWidth;
    r.bottom = task.top + 800;
    (void)LimitToMaxChildWinRect(&r, 0);
}

void DefaultResultRect(const LayoutMetrics& m, RCT& r)
{
    r.right = m.MainRight;
    r.left = m.MainRight - kResultWinWidth;
    if (gSubWinMgr.IsLayoutFlag(2)) {
        r.top = m.MainBottom - 500;
        r.bottom = m.MainBottom;
    } else {
        r.top = m.MainTop + 100;
        r.bottom = std::max(m.EditorsTop, m.MainTop + 200);
    }
    PNT corners[2] = {{r.top, r.left}, {r.bottom, r.right}};
    xvt_vobj_translate_points(TaskWin(), WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), corners, 2);
    r = {corners[0].v, corners[0].h, corners[1].v, corners[1].h};
}

} // namespace

LayoutMetrics ComputeLayoutMetrics(CKyxChildWin* placing, int keepSize)
{
    LayoutMetrics m;
    xvt_vobj_get_client_rect(TaskWin(), &m.Client);
    m.ToolBarHeight = kToolBarHeight;
    m.Graf = gSubWinMgr.GetSub(GRAFSUBWIN);
    m.Map = gSubWinMgr.GetSub(MAPWIN);
    m.Layer = gSubWinMgr.GetSub(LAYERWIN);
    m.FirstEditor = gSubWinMgr.GetNthSub(EDIWIN, 0);
    m.LastEditor = gSubWinMgr.GetNthSub(EDIWIN, -1);
    m.LastLegend = gSubWinMgr.GetNthSub(LEGENDWIN, -1);
    if (keepSize && m.LastLegend == nullptr && placing != nullptr && placing->WinType() == LEGENDWIN)
        m.LastLegend = placing;
    const WINDOW measure = MeasureWin(placing, m.Graf);
    m.StatusBarHeight = StatusBarHeight(measure);
    m.PanelWidth = PanelWidth(m.Graf && m.Graf->IsOpen() ? m.Graf->mWin : measure);
    if (keepSize && (m.LastLegend || m.Map))
        m.PanelWidth = (m.LastLegend ? Rect(m.LastLegend) : Rect(m.Map)).right
                       - (m.LastLegend ? Rect(m.LastLegend) : Rect(m.Map)).left;
    m.MainTop = m.Client.top + (gOptn.ToolWin ? m.ToolBarHeight : 0);
    m.MainBottom = m.Client.bottom - (gOptn.MessBar ? m.StatusBarHeight : 0);
    m.EditorsTop = m.LastEditor ? Rect(m.LastEditor).top : m.MainBottom;
    m.MainLeft = m.Client.left;
    m.MainRight = m.Client.right;
    if (m.LastLegend || m.Map)
        m.MainRight = m.Client.right - m.PanelWidth;
    m.EditorsRight = gSubWinMgr.IsLayoutFlag(1) ? m.MainRight : m.Client.right;
    m.GrafBottom = m.EditorsTop;
    m.EditorHeight = placing && placing->WinType() == EDIWIN ? EditorHeight(*placing) : 10;
    if (gSubWinMgr.IsLayoutFlag(2))
        ApplyLayoutBit2(m);
    return m;
}

void DockDefaultRect(CKyxChildWin& win, int keepSize)
{
    const LayoutMetrics m = ComputeLayoutMetrics(&win, keepSize);
    RCT r = win.KitRect();
    const int R = m.Client.right;
    switch (win.WinType()) {
    case MESSWIN: r = {m.Client.bottom - m.StatusBarHeight, m.Client.left, m.Client.bottom, R}; break;
    case TOOLWIN: r = {0, 0, kToolBarHeight, R}; break;
    case MAPWIN:
        r.right = R;
        r.left = R - m.PanelWidth;
        r.top = m.MainTop;
        if (!keepSize)
            r.bottom = m.MainTop + m.PanelWidth;
        break;
    case LAYERWIN:
        r.top = m.Map ? Rect(m.Map).bottom : m.MainTop;
        r.right = R;
        r.left = R - m.PanelWidth;
        if (!keepSize)
            r.bottom = r.top + m.PanelWidth;
        break;
    case LEGENDWIN: DefaultLegendRect(m, keepSize, r); break;
    case EDIWIN: DefaultEditorRect(win, m, keepSize, r); break;
    case GRAFSUBWIN: r = {m.MainTop - 1, m.MainLeft - 1, m.GrafBottom + 1, m.MainRight + 1}; break;
    case RESULTTEXTWIN: DefaultResultRect(m, r); break;
    default: DefaultFreeRect(win, keepSize, r); break;
    }
    win.SetKitRect(r);
}

void ArrangeAround(CKyxChildWin* win)
{
    if (win == nullptr || !gApplState.InitFinished || !gOptn.DockWindows || !IsDockedType(win->WinType()))
        return;
    gSubWinMgr.ArrangeAll(0, 0, win, 0);
}

int StackEditors()
{
    const LayoutMetrics m = ComputeLayoutMetrics(nullptr, 0);
    std::vector<CKyxChildWin*> editors;
    for (int i = 0; CKyxChildWin* e = gSubWinMgr.GetNthSub(EDIWIN, i); ++i)
        editors.push_back(e);
    const int n = int(editors.size());
    if (!gSubWinMgr.IsLayoutFlag(2)) {
        int reserve = kMinSize * n + kMinSize;
        int y = m.MainBottom;
        for (CKyxChildWin* e : editors) {
            const int bottom = std::max(y, m.MainTop + reserve);
            const int height = std::min(Height(e), bottom - (m.MainTop + reserve) + kMinSize);
            RCT r = e->KitRect();
            r.bottom = bottom;
            r.top = bottom - height;
            e->SetKitRect(r);
            y = r.top;
            reserve -= kMinSize;
        }
        return y;
    }
    gSubWinMgr.SortByPosition(0);
    editors.clear();
    for (int i = 0; CKyxChildWin* e = gSubWinMgr.GetNthSub(EDIWIN, i); ++i)
        editors.push_back(e);
    int reserve = kMinSize * n;
    int y = m.MainTop;
    for (size_t i = 0; i < editors.size(); ++i) {
        reserve -= kMinSize;
        RCT r = editors[i]->KitRect();
        r.top = std::min(y, m.MainBottom - reserve);
        const int height = std::min(Height(editors[i]), m.MainBottom - reserve - r.top);
        r.bottom = i + 1 == editors.size() ? m.MainBottom : r.top + height;
        editors[i]->SetKitRect(r);
        y += height;
    }
    return y;
}

int GetDockedScreenRect(CKyxChildWin* win, RCT* screenRect)
{
    if (win == nullptr || !IsDockedType(win->WinType()))
        return 0;
    if (win->IsOpen() && kit::GetWindowShowState(win->mWin) != kit::ShowState::Normal)
        return 0;
    RCT r = win->KitRect();
    PNT corners[2] = {{r.top, r.left}, {r.bottom, r.right}};
    xvt_vobj_translate_points(TaskWin(), WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)), corners, 2);
    *screenRect = {corners[0].v, corners[0].h, corners[1].v, corners[1].h};
    return 1;
}
