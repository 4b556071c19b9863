// The message window that shows the status bar.
#include "SOURCE/views/MessWin.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <memory>

namespace {

constexpr int kTitleTextId = 1527;

WINDOW TaskWin()
{
    return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
}

// The main graphic window ends where the bar begins, so that the bar
// hides none of the network.
void KeepGrafWinAbove(int barTop)
{
    CKyxChildWin* graf = gSubWinMgr.GetSub(GRAFSUBWIN, 1);
    if (graf == nullptr)
        return;
    RCT r = graf->KitRect();
    if (r.bottom <= barTop || r.top >= barTop)
        return;
    r.bottom = barTop;
    graf->SetKitRect(r);
    graf->Place();
}

} // namespace

CMessWin::CMessWin() : CKyxChildWin(kTitleTextId, W_NO_BORDER, 0, CURSOR_ARROW) {}

CMessWin::~CMessWin()
{
    if (gStatusBarWin == this)
        gStatusBarWin = nullptr;
}

void CMessWin::Open()
{
    CKyxChildWin::Open();
    if (mWin == NULL_WIN)
        return;
    gStatusBarWin = this;
    KeepGrafWinAbove(KitRect().top);
}

void CMessWin::Close()
{
    if (gStatusBarWin == this)
        gStatusBarWin = nullptr;
    CKyxChildWin::Close();
}

void CMessWin::Activate()
{
    CKyxChildWin::Activate();
    if (mWin != NULL_WIN)
        gStatusBarWin = this;
}

void CMessWin::SetDefaultRect(int)
{
    RCT area{};
    xvt_vobj_get_client_rect(TaskWin(), &area);
    // The bar has no border: its whole rectangle is the line it shows.
    const int height = StatusBarHeight(mWin != NULL_WIN ? mWin : TaskWin());
    SetKitRect({area.bottom - height, area.left, area.bottom, area.right});
}

long CMessWin::EventHandler(EVENT* ev, WINDOW win)
{
    switch (ev->type) {
    case E_CREATE:
        mWin = win;
        PlaceStatusBarFields(win);
        return 0;
    case E_UPDATE:
        mWin = win;
        Paint(ev);
        return 0;
    default:
        return CKyxChildWin::EventHandler(ev, win);
    }
}

void CMessWin::Paint(EVENT*)
{
    if (!gExport)
        DrawStatusBar(mWin);
}

int CMessWin::MouseDouble(const CWorldPoint&, EVENT* ev)
{
    const int h = ev->v.mouse.where.h;
    for (int i = STATUS_BAR_FIELDS - 1; i >= 0; --i) {
        const StatusBarField& f = gStatusBarFields[size_t(i)];
        if (!f.Visible || f.Left >= h)
            continue;
        if (f.OnClick)
            f.OnClick();
        return 0;
    }
    return 0;
}

void RegisterMessWin()
{
    SetSubWinFactory(MESSWIN, [](int) { return std::make_unique<CMessWin>(); });
}

int StatusBarHeight(WINDOW win)
{
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    return ascent + descent + 1;
}
