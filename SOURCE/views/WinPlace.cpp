// Placing windows and dialogs inside the task window and near the last
// mouse click.
#include "SOURCE/views/WinPlace.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

// The remembered dialog position in task-window coordinates; (0, 0) is none.
PNT sDlgPos{};
// The task window's outer rectangle as last seen on the user-interface
// thread.
RCT sTaskOuter{};

WINDOW TaskWin()
{
    return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

WINDOW ScreenWin()
{
    return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
}

// The task window's outer rectangle on the screen, refreshed on the
// user-interface thread.
RCT TaskOuterRect()
{
    if (kit::IsGuiThread())
        xvt_vobj_get_outer_rect(TaskWin(), &sTaskOuter);
    return sTaskOuter;
}

// The kit's decoration sizes (its metric attributes).
struct Decoration {
    int FrameW = 0;
    int FrameH = 0;
    int Caption = 0;
    int HScrollH = 0;
};

Decoration TaskDecoration()
{
    const auto metric = [](ATTR_NUM attr) { return static_cast<int>(xvt_vobj_get_attr(NULL_WIN, attr)); };
    return {metric(ATTR_FRAME_WIDTH), metric(ATTR_FRAME_HEIGHT), metric(ATTR_TITLE_HEIGHT),
            metric(ATTR_CTL_HSCROLL_HEIGHT)};
}

// Remembers a point given in the client coordinates of Win.
void RememberFromWin(WINDOW Win, PNT pnt)
{
    xvt_vobj_translate_points(Win, TaskWin(), &pnt, 1);
    sDlgPos = pnt;
}

} // namespace

void GetTaskWinOffset(int* Horz, int* Vert)
{
    const RCT outer = TaskOuterRect();
    if (Horz)
        *Horz = std::min(outer.left, 0);
    if (Vert)
        *Vert = std::min(outer.top, 0);
}

void MoveWinInsideTaskWin(WINDOW Win, int x, int y)
{
    if (!xvt_vobj_is_valid(Win))
        return;
    RCT client{};
    xvt_vobj_get_client_rect(Win, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    const RCT task = TaskOuterRect();
    const Decoration d = TaskDecoration();
    int ox = 0;
    int oy = 0;
    GetTaskWinOffset(&ox, &oy);
    x = std::max(std::min(x, task.right - w - d.FrameW), d.FrameW + ox);
    y = std::max(std::min(y, task.bottom - h - d.FrameH - d.HScrollH), oy + d.FrameH + d.Caption);
    // (x, y) is on the screen; the kit moves a window in its parent's
    // coordinates.
    PNT origin{y, x};
    xvt_vobj_translate_points(ScreenWin(), xvt_vobj_get_parent(Win), &origin, 1);
    const RCT moved{origin.v, origin.h, origin.v + h, origin.h + w};
    xvt_vobj_move(Win, &moved);
}

void SetDlgPosFromEvent(WINDOW Win, const EVENT* Event)
{
    if (!Event || !xvt_vobj_is_valid(Win)) {
        sDlgPos = PNT{};
        return;
    }
    const PNT where = Event->v.mouse.where;
    RememberFromWin(Win, PNT{DevInt(double(gApplWin.GSSyMax) - where.v), DevInt(where.h)});
}

namespace {

// The middle of the client rectangle's top edge, or of its left edge.
void RememberEdgeOfWin(WINDOW Win, bool left)
{
    if (!xvt_vobj_is_valid(Win)) {
        sDlgPos = PNT{};
        return;
    }
    RCT client{};
    xvt_vobj_get_client_rect(Win, &client);
    RememberFromWin(Win, left ? PNT{(client.top + client.bottom) / 2, client.left}
                              : PNT{client.top, (client.left + client.right) / 2});
}

} // namespace

void SetDlgPosFromWin(WINDOW Win)
{
    RememberEdgeOfWin(Win, false);
}

void SetDlgPosFromWinLeft(WINDOW Win)
{
    RememberEdgeOfWin(Win, true);
}

void PlaceWinNearEventPos(WINDOW Win)
{
    if (sDlgPos.v == 0 || sDlgPos.h == 0 || !xvt_vobj_is_valid(Win))
        return;
    const int pv = sDlgPos.v;
    const int ph = sDlgPos.h;
    RCT client{};
    xvt_vobj_get_client_rect(Win, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    const RCT task = TaskOuterRect();
    const Decoration d = TaskDecoration();
    // Centred on the point, but not over the frame and the caption.
    int x = std::max(ph + task.left - w / 2, d.FrameW + task.left);
    int y = std::max(pv + task.top - h / 2, task.top + d.Caption + d.FrameH);
    // Left of and above the point, 50 pixels away, where there is room.
    if (task.left < ph - w - 50)
        x = task.left + ph - w - 50;
    if (task.top < pv - h - 50)
        y = task.top + pv - h - 50;
    MoveWinInsideTaskWin(Win, x, y);
}

PNT RememberedDlgPos()
{
    return sDlgPos;
}
