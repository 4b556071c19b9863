// The status window's bar, its colours and the busy animation's frames.
#include "SOURCE/dialogs/StatusWindow.h"

#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>

StatusAnimation gStatusAnimation;

namespace {

constexpr int kBands = 20;
constexpr int kLastFrame = 43;

void FillRect(WINDOW win, COLOR color, const RCT& rect)
{
    CBRUSH brush;
    brush.pat = PAT_SOLID;
    brush.color = color;
    CPEN pen;
    pen.pat = PAT_HOLLOW;
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_draw_rect(win, &rect);
}

} // namespace

COLOR StatusBandColor(int k)
{
    const int c = std::max(170 - 9 * k, 0);
    return XVT_MAKE_COLOR(188, unsigned(std::max(c, 25)), unsigned(std::max(c, 28)));
}

COLOR StatusTimeColor(long long ms)
{
    long long s = ms / 1000;
    const long long h = s / 3600;
    s %= 3600;
    const long long pulse = (s % 2000) * 255 / 2000;
    long long r = 2 * s / 60 + (h % 24) * 6;
    long long g = (2 * s + 60) / 60 + ((h / 24) % 30) * 6;
    long long b = std::max(115 - (s + 30) / 60, 0LL);
    const auto lift = [pulse](long long v) { return unsigned(std::min(std::max(v, pulse), 255LL)); };
    return XVT_MAKE_COLOR(lift(r), lift(g), lift(b));
}

int NextStatusFrame(StatusAnimation& anim)
{
    int frame = anim.Frame + 1;
    if (frame > kLastFrame)
        frame = 1;
    if (frame == 38) {
        if (anim.Repeat++ < 5)
            frame = 30;
        else
            anim.Repeat = 0;
    } else if (frame == 26) {
        anim.Pause = 10;
        if (anim.Repeat++ < 1)
            frame = 1;
        else
            anim.Repeat = 0;
    }
    anim.Frame = frame;
    return frame;
}

void CStatusWindow::PaintBar(WINDOW bar, bool full)
{
    RCT r;
    xvt_vobj_get_client_rect(bar, &r);
    const int width = r.right - r.left;
    if (width <= 0 || r.bottom <= r.top)
        return;
    if (mPercent == 0 || full) {
        for (int k = 0; k < kBands; ++k) {
            RCT band = r;
            band.left = short(r.left + width * k / kBands);
            band.right = short(k == kBands - 1 ? r.right : r.left + width * (k + 1) / kBands);
            FillRect(bar, StatusBandColor(k), band);
        }
    }
    const int p = mPercent < 0 ? 100 : mPercent;
    RCT done = r;
    done.right = short(r.left + std::min(width * p / 100, width));
    if (done.right <= done.left)
        return;
    const COLOR color = mPercent < 0 ? StatusTimeColor(kit::ClockNow() - mWinStart) : STATUS_DONE_COLOR;
    FillRect(bar, color, done);
}

void CStatusWindow::DrawProgress(int full)
{
    if (mDlgWin == NULL_WIN)
        return;
    const WINDOW bar = xvt_win_get_ctl(mDlgWin, STATUS_CTL_BAR);
    if (bar != NULL_WIN)
        PaintBar(bar, full != 0);
}
