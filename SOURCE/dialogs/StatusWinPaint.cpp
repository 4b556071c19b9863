// The status window's bar, its colours and the busy animation's frames.
#include "SOURCE/dialogs/StatusWindow.h"

#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/PictureCtl.h"
#include "platform/kit/Window.h"
#include "res/Bundle.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <map>
#include <string>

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

std::shared_ptr<const kit::Picture> StatusIcon(int no)
{
    if (!gResourceLib)
        return nullptr;
    const std::filesystem::path file =
        res::BundleRoot() / gResourceLib->Stem() / "icons" / (std::to_string(no) + ".png");
    // Read once per bundle and number; the window lives on the GUI thread.
    static std::map<std::string, std::shared_ptr<const kit::Picture>> icons;
    const auto it = icons.find(file.string());
    if (it != icons.end())
        return it->second;
    std::shared_ptr<const kit::Picture> pic = kit::LoadPngPicture(file);
    if (!pic)
        TraceMsg(0, "Icon %d not readable: %s\n", no, file.string().c_str());
    icons[file.string()] = pic;
    return pic;
}

void ShowStatusIcon(WINDOW dlg, int id, int no)
{
    const WINDOW ctl = xvt_win_get_ctl(dlg, id);
    if (ctl != NULL_WIN && kit::ControlIconNo(ctl) != no)
        kit::SetControlIcon(ctl, no, StatusIcon(no));
}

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
    // A template with a native bar shows the percentage there, running
    // while it is unknown, instead of the painted area.
    if (const WINDOW native = xvt_win_get_ctl(mDlgWin, STATUS_CTL_NATIVE_BAR); native != NULL_WIN) {
        if (mPercent < 0)
            kit::SetProgressRunning(native);
        else
            kit::SetProgressPos(native, mPercent);
        xvt_vobj_set_visible(native, true);
        if (const WINDOW area = xvt_win_get_ctl(mDlgWin, STATUS_CTL_BAR); area != NULL_WIN)
            xvt_vobj_set_visible(area, false);
        return;
    }
    const WINDOW bar = xvt_win_get_ctl(mDlgWin, STATUS_CTL_BAR);
    if (bar != NULL_WIN)
        PaintBar(bar, full != 0);
}
