// The limits of a docked window while the user drags one of its edges: the
// edges towards the task window stay, the others keep the neighbours and
// every window at least 100 pixels.
#include "SOURCE/views/DockLayout.h"

#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/NativeHook.h"

#include <algorithm>

namespace {

inline constexpr int kMinSize = 100;

struct Moved {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
};

Moved MovedEdges(int edge)
{
    // The native sizing edges: 1 left, 2 right, 3 top, 4 top-left,
    // 5 top-right, 6 bottom, 7 bottom-left, 8 bottom-right.
    Moved m;
    m.left = edge == kit::EDGE_LEFT || edge == 4 || edge == 7;
    m.right = edge == kit::EDGE_RIGHT || edge == 5 || edge == 8;
    m.top = edge == kit::EDGE_TOP || edge == 4 || edge == 5;
    m.bottom = edge == kit::EDGE_BOTTOM || edge == 7 || edge == 8;
    return m;
}

bool AnyLayoutBit() { return (gSubWinMgr.mLayoutFlags & 3) != 0; }
bool AnyPanel()
{
    return gSubWinMgr.GetSub(MAPWIN) || gSubWinMgr.GetSub(LAYERWIN) || gSubWinMgr.GetSub(LEGENDWIN);
}

void LimitEditor(CKyxChildWin& win, const Moved& mv, const LayoutMetrics& m, const RCT& cur, RCT& r)
{
    const bool bit2 = gSubWinMgr.IsLayoutFlag(2) != 0;
    const int index = gSubWinMgr.IndexInType(&win);
    const CKyxChildWin* upper = gSubWinMgr.GetNthSub(EDIWIN, index + 1);
    const CKyxChildWin* lower = index > 0 ? gSubWinMgr.GetNthSub(EDIWIN, index - 1) : nullptr;
    r.left = m.Client.left - 1;
    if (&win == m.FirstEditor)
        r.bottom = m.MainBottom;
    if (mv.top) {
        if (bit2 && &win == m.LastEditor)
            r.top = cur.top;
        r.top = std::max(r.top, m.MainTop);
        if (upper)
            r.top = std::max(r.top, upper->KitRect().top + kMinSize);
    }
    if (mv.bottom && &win != m.FirstEditor) {
        if (lower)
            r.bottom = std::min(r.bottom, lower->KitRect().bottom - kMinSize);
        r.bottom = std::min(r.bottom, m.MainBottom);
    }
    const bool ownRight = bit2 || (gSubWinMgr.IsLayoutFlag(1) && AnyPanel());
    if (!ownRight)
        r.right = m.Client.right;
    else if (bit2 && mv.right)
        r.right = std::min(r.right, m.MainRight - kMinSize);
}

void LimitGraf(const Moved& mv, const LayoutMetrics& m, const RCT& cur, RCT& r)
{
    r.top = cur.top + 1;
    if (gSubWinMgr.IsLayoutFlag(2)) {
        r.left = std::max(r.left, m.Client.left + kMinSize);
        r.bottom = cur.bottom;
        return;
    }
    if (mv.bottom && m.LastEditor)
        r.bottom = std::min(r.bottom, m.LastEditor->KitRect().bottom - kMinSize);
    if (!AnyPanel())
        r.right = m.Client.right;
    r.left = m.Client.left - 1;
}

} // namespace

void LimitDockedRect(CKyxChildWin& win, int edge, RCT& r)
{
    const Moved mv = MovedEdges(edge);
    const LayoutMetrics m = ComputeLayoutMetrics(&win, 0);
    const RCT cur = win.KitRect();
    const bool legend = gSubWinMgr.GetSub(LEGENDWIN) != nullptr;
    switch (win.WinType()) {
    case MAPWIN:
        r.top = cur.top;
        r.right = cur.right;
        if (!legend && AnyLayoutBit())
            r.bottom = cur.bottom;
        break;
    case LAYERWIN:
        r.right = cur.right;
        if (!gSubWinMgr.GetSub(MAPWIN))
            r.top = cur.top;
        if (!legend && AnyLayoutBit())
            r.bottom = cur.bottom;
        break;
    case LEGENDWIN:
        r.right = cur.right;
        if (AnyLayoutBit())
            r.bottom = cur.bottom;
        break;
    case EDIWIN: LimitEditor(win, mv, m, cur, r); break;
    case GRAFSUBWIN: LimitGraf(mv, m, cur, r); break;
    default: return;
    }
    if (mv.left)
        r.left = std::min(r.left, r.right - kMinSize);
    if (mv.right)
        r.right = std::max(r.right, r.left + kMinSize);
    if (mv.top)
        r.top = std::min(r.top, r.bottom - kMinSize);
    if (mv.bottom)
        r.bottom = std::max(r.bottom, r.top + kMinSize);
}
