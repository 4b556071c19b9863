// The docked layout following a change: every docked window fits around
// the window that was opened, sized or closed, the window list follows
// the screen order, and the limits while an edge is dragged.
#include "SOURCE/views/DockLayout.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"

#include <algorithm>
#include <optional>

namespace {

inline constexpr int kMinSize = 100;

using Opt = std::optional<int>;

// The values the changed window hands to its neighbours.
struct ArrangeValues {
    Opt t; // new top of the editor stack (bottom of the graphic window)
    Opt u; // top of the panel column below the map
    Opt v; // split between layer window and legend
    Opt w; // left edge of the panel column
    Opt e; // editor edge beside the graphic window (layout bit 2)
};

int LayoutBits() { return int(gSubWinMgr.mLayoutFlags & 3); }
bool Bit1() { return gSubWinMgr.IsLayoutFlag(1) != 0; }
bool Bit2() { return gSubWinMgr.IsLayoutFlag(2) != 0; }
int Height(const RCT& r) { return r.bottom - r.top; }

bool AnyPanel()
{
    return gSubWinMgr.GetSub(MAPWIN) || gSubWinMgr.GetSub(LAYERWIN) || gSubWinMgr.GetSub(LEGENDWIN);
}

void TakeFromLegend(const CKyxChildWin& c, const LayoutMetrics& m, ArrangeValues& a)
{
    const RCT r = c.KitRect();
    a.w = r.left;
    if (&c == gSubWinMgr.GetNthSub(LEGENDWIN, 0)) {
        if (m.Layer)
            a.v = std::max(r.top, m.Layer->KitRect().top + kMinSize);
        else if (m.Map)
            a.u = std::max(r.top, m.Map->KitRect().top + kMinSize);
    }
    if (LayoutBits() == 0)
        a.t = r.bottom - 1;
}

void TakeFromEditor(const CKyxChildWin& c, const LayoutMetrics& m, ArrangeValues& a)
{
    const RCT r = c.KitRect();
    if (Bit2()) {
        a.e = r.right;
        return;
    }
    if (Bit1())
        a.w = r.right;
    if (&c == m.LastEditor)
        a.t = r.top;
}

ArrangeValues TakeValues(CKyxChildWin& c, const LayoutMetrics& m)
{
    ArrangeValues a;
    const bool open = c.IsUsable();
    const RCT r = c.KitRect();
    const int layerHeight = m.Layer ? Height(m.Layer->KitRect()) : 0;
    switch (c.WinType()) {
    case MAPWIN:
        a.u = open ? r.bottom : m.MainTop;
        if (open)
            a.w = r.left;
        if (m.Layer)
            a.v = *a.u + layerHeight;
        break;
    case LEGENDWIN:
        if (open)
            TakeFromLegend(c, m, a);
        break;
    case EDIWIN:
        if (open)
            TakeFromEditor(c, m, a);
        else
            a.t = StackEditors();
        break;
    case GRAFSUBWIN:
        if (!open)
            break;
        if (Bit2())
            a.e = r.left;
        else
            a.t = r.bottom - 1;
        a.w = r.right - 1;
        break;
    case LAYERWIN:
        if (open) {
            a.u = m.Map ? std::max(r.top, m.Map->KitRect().top + kMinSize) : r.top;
            a.v = r.bottom;
            a.w = r.left;
        } else {
            a.u = m.Map ? m.Map->KitRect().bottom : m.MainTop;
        }
        break;
    default: break;
    }
    if (!open && IsPanelType(c.WinType()) && !AnyPanel())
        a.w = m.Client.right;
    if (a.w && AnyPanel())
        a.w = std::min(*a.w, m.Client.right - kMinSize);
    return a;
}

void Set(int& edge, const Opt& value)
{
    if (value)
        edge = *value;
}

// Two legends (or two editors) that follow each other share their edge;
// the changed one wins. `above` is the neighbour over this window.
void ShareEdge(CKyxChildWin& self, CKyxChildWin& c, RCT& r, bool cAbove)
{
    RCT cr = c.KitRect();
    if (cAbove) {
        r.top = cr.bottom;
        r.bottom = std::max(r.bottom, r.top + kMinSize);
        cr.bottom = std::max(cr.bottom, cr.top + kMinSize);
    } else {
        r.bottom = cr.top;
        r.top = std::min(r.top, r.bottom - kMinSize);
        cr.top = std::min(cr.top, cr.bottom - kMinSize);
    }
    if (&c != &self)
        c.SetKitRect(cr);
}

void NeighbourRule(CKyxChildWin& self, CKyxChildWin* c, RCT& r)
{
    if (c == nullptr || c == &self || c->WinType() != self.WinType() || !c->IsUsable())
        return;
    const int mine = gSubWinMgr.IndexInType(&self);
    const int theirs = gSubWinMgr.IndexInType(c);
    // Legends follow each other downwards, editors upwards.
    const bool legend = self.WinType() == LEGENDWIN;
    if (theirs == mine - 1)
        ShareEdge(self, *c, r, legend);
    else if (theirs == mine + 1)
        ShareEdge(self, *c, r, !legend);
}

void ArrangeLegend(CKyxChildWin& self, CKyxChildWin* c, const LayoutMetrics& m, const ArrangeValues& a, RCT& r)
{
    Set(r.left, a.w);
    if (&self == gSubWinMgr.GetNthSub(LEGENDWIN, 0)) {
        if (m.Layer)
            Set(r.top, a.v);
        else if (m.Map)
            Set(r.top, a.u);
        else
            r.top = m.MainTop;
    }
    if (LayoutBits())
        r.bottom = m.MainBottom;
    else if (m.LastEditor)
        r.bottom = m.LastEditor->KitRect().top + 1;
    NeighbourRule(self, c, r);
    r.right = m.Client.right;
}

void ArrangeEditor(CKyxChildWin& self, CKyxChildWin* c, const LayoutMetrics& m, const ArrangeValues& a, RCT& r)
{
    if (c && c->WinType() == EDIWIN && !c->IsUsable())
        return;
    const bool last = &self == m.LastEditor;
    if (Bit2()) {
        Set(r.right, a.e);
        if (last)
            r.top = m.MainTop + 1;
    } else if (Bit1()) {
        if (a.w)
            r.right = *a.w;
        else if (m.LastLegend)
            r.right = m.LastLegend->KitRect().left;
    } else {
        r.right = m.Client.right;
    }
    if (a.t && last)
        r.top = *a.t;
    if (&self == m.FirstEditor)
        r.bottom = m.MainBottom;
    NeighbourRule(self, c, r);
}

void ArrangeGraf(const ArrangeValues& a, const LayoutMetrics& m, RCT& r)
{
    if (Bit2()) {
        if (a.e)
            r.left = *a.e;
        else
            r.left -= 1;
        r.bottom = m.MainBottom + 1;
    } else if (a.t) {
        r.bottom = *a.t + 1;
    }
    if (a.w)
        r.right = *a.w + 1;
}

} // namespace

void DockArrange(CKyxChildWin& self, CKyxChildWin* c)
{
    if (gCreatingChildWin || c == nullptr || !IsDockedType(self.WinType()) || !IsDockedType(c->WinType()))
        return;
    const LayoutMetrics m = ComputeLayoutMetrics(&self, 0);
    const ArrangeValues a = TakeValues(*c, m);
    RCT r = self.KitRect();
    switch (self.WinType()) {
    case MAPWIN:
        Set(r.left, a.w);
        Set(r.bottom, a.u);
        r.top = m.MainTop;
        r.right = m.Client.right;
        break;
    case LAYERWIN:
        Set(r.left, a.w);
        Set(r.top, a.u);
        if (gSubWinMgr.GetSub(LEGENDWIN))
            Set(r.bottom, a.v);
        else
            r.bottom = LayoutBits() || !m.LastEditor ? m.MainBottom : m.LastEditor->KitRect().top;
        r.right = m.Client.right;
        break;
    case LEGENDWIN: ArrangeLegend(self, c, m, a, r); break;
    case EDIWIN: ArrangeEditor(self, c, m, a, r); break;
    case GRAFSUBWIN: ArrangeGraf(a, m, r); break;
    default: return;
    }
    r.right = std::max(r.right, r.left + kMinSize);
    r.bottom = std::max(r.bottom, r.top + kMinSize);
    self.SetKitRect(r);
}

void CSubWinMgr::SortByPosition(int editorsForward)
{
    std::vector<size_t> places;
    std::vector<std::unique_ptr<CKyxChildWin>> editors;
    std::vector<std::unique_ptr<CKyxChildWin>> legends;
    for (size_t i = 0; i < SubWins.size(); ++i) {
        CKyxChildWin& w = *SubWins[i];
        if (!w.IsUsable() || (w.WinType() != EDIWIN && w.WinType() != LEGENDWIN))
            continue;
        places.push_back(i);
        (w.WinType() == EDIWIN ? editors : legends).push_back(std::move(SubWins[i]));
    }
    const auto byTop = [](const auto& a, const auto& b) { return a->KitRect().top < b->KitRect().top; };
    std::stable_sort(legends.begin(), legends.end(), byTop);
    std::stable_sort(editors.begin(), editors.end(), byTop);
    if (editorsForward)
        std::reverse(editors.begin(), editors.end());
    size_t k = 0;
    for (auto& e : editors)
        SubWins[places[k++]] = std::move(e);
    for (auto& l : legends)
        SubWins[places[k++]] = std::move(l);
}

void CSubWinMgr::ArrangeAll(int all, int panels, CKyxChildWin* changed, int keepSize)
{
    static int running = 0;
    if (running || gSuppressArrange)
        return;
    running = 1;
    TraceMsg(1, "ArrangeAll(%d, %d, %s, %d): %d windows\n", all, panels, changed ? WinTypeName(changed->WinType()) : "-",
             keepSize, WinCount());
    if (keepSize)
        (void)StackEditors();
    SortByPosition(1);
    for (int i = 0; i < WinCount(); ++i) {
        CKyxChildWin& w = *SubWins[size_t(i)];
        const int type = w.WinType();
        if (!w.IsUsable())
            continue;
        bool take = all != 0;
        if (changed || keepSize)
            take = type == TOOLWIN || IsDockedType(type) || (keepSize && type == MESSWIN);
        else if (!all)
            take = IsBarType(type) || (panels && IsPanelType(type));
        if (!take)
            continue;
        if (changed) {
            w.Arrange(changed);
        } else {
            w.SetDefaultRect(keepSize);
            if (!IsBarType(type))
                Cascade(w);
        }
        w.Place();
    }
    if (changed && changed->IsOpen())
        BringToFront(changed, 0);
    running = 0;
}

int LimitSizing(CKyxChildWin* win, int edge, RCT* screenRect)
{
    if (win == nullptr || !IsDockedType(win->WinType()))
        return 0;
    gSubWinMgr.SortByPosition(1);
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    const WINDOW screen = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    PNT corners[2] = {{screenRect->top, screenRect->left}, {screenRect->bottom, screenRect->right}};
    xvt_vobj_translate_points(screen, task, corners, 2);
    RCT r{corners[0].v, corners[0].h, corners[1].v, corners[1].h};
    LimitDockedRect(*win, edge, r);
    corners[0] = {r.top, r.left};
    corners[1] = {r.bottom, r.right};
    xvt_vobj_translate_points(task, screen, corners, 2);
    *screenRect = {corners[0].v, corners[0].h, corners[1].v, corners[1].h};
    return 1;
}
