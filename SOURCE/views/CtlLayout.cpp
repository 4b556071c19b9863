// Control layouts of windows: moving controls with their window, the
// right-hand control column, group boxes, the bottom text line, the button
// row, and the default fonts of windows and controls.
#include "SOURCE/views/CtlLayout.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/shell/KonfigBlocks.h"
#include "SOURCE/views/WinMetrics.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/FontSerial.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>

namespace {

inline constexpr int kColumnWidth = 108;    // C.right - 112 .. C.right - 4
inline constexpr int kButtonWidth = 100;
inline constexpr int kButtonStep = 102;
inline constexpr int kSpacerShift = 25;
inline constexpr int kDropDownHeight = 200;
inline constexpr int kCancelText = 214;

int Metric(WINDOW win, ATTR_NUM attr)
{
    (void)win;
    return int(xvt_vobj_get_attr(WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), attr));
}

RCT ClientOf(WINDOW win)
{
    RCT c{};
    xvt_vobj_get_client_rect(win, &c);
    return c;
}

// The control's rectangle in its window's client coordinates.
RCT CtlRectInWin(WINDOW ctl, WINDOW win)
{
    RCT r{};
    xvt_vobj_get_client_rect(ctl, &r);
    PNT corners[2] = {{r.top, r.left}, {r.bottom, r.right}};
    xvt_vobj_translate_points(ctl, win, corners, 2);
    return {corners[0].v, corners[0].h, corners[1].v, corners[1].h};
}

// Creates or moves one described control at rct (the title copied, so that
// its "&" can become "~").
void PlaceCtl(WINDOW win, int create, const CtlDescr& d, const RCT& rct, long flags)
{
    char title[256] = {};
    std::strncpy(title, d.Title ? d.Title : "", sizeof title - 1);
    (void)CreateOrMoveCtl(create, d.Kind, rct, title, win, flags, 0, d.CtlId);
}

} // namespace

void MoveCtlWithParent(WINDOW ctl, WINDOW win, const RCT& oldClient, int anchorTop, int anchorLeft, int anchorBottom,
                       int anchorRight)
{
    // The kit moves a control to the rectangle it reports, border, scroll
    // bar and opened list included: taken as it is, a control that keeps
    // its place keeps its size too.
    RCT r = CtlRectInWin(ctl, win);
    const RCT now = ClientOf(win);
    const int dx = now.right - oldClient.right;
    const int dy = now.bottom - oldClient.bottom;
    if (anchorLeft)
        r.left += dx;
    if (anchorRight)
        r.right += dx;
    if (anchorTop)
        r.top += dy;
    if (anchorBottom)
        r.bottom += dy;
    xvt_vobj_move(ctl, &r);
}

int CreateOrMoveCtl(int create, int kind, const RCT& rct, char* title, WINDOW win, long ctlFlags, long appData,
                    int ctlId)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, ctlId); ctl != NULL_WIN) {
        xvt_vobj_move(ctl, &rct);
        return 0;
    }
    if (!create)
        return 0;
    if (title != nullptr)
        std::replace(title, title + std::strlen(title), '&', '~');
    const WINDOW ctl = xvt_ctl_create(WIN_TYPE(kind), &rct, title ? title : "", win, ctlFlags, ctlId);
    if (ctl == NULL_WIN) {
        AssertFailed("xvt_ctl_create(wtype, rct, title, win, ctl_flags, app_data, ctrl_id)", __FILE__, __LINE__);
        return -1;
    }
    if (appData != 0)
        xvt_vobj_set_data(ctl, appData);
    return 0;
}

int CtlHasLabel(const CtlDescr& d)
{
    if (d.Kind == WC_PUSHBUTTON || d.Kind == WC_CHECKBOX || d.Kind == WC_TEXT)
        return 0;
    return d.Title != nullptr && d.Title[0] != '\0' ? 1 : 0;
}

void CtlRectAt(WINDOW win, int n, RCT* rct, const CtlDescr* list)
{
    const RCT c = ClientOf(win);
    const int e = Metric(win, ATTR_CTL_EDIT_HEIGHT);
    const int t = Metric(win, ATTR_CTL_STATIC_TEXT_HEIGHT);
    int top = c.top + 2;
    for (int i = 0; i < n && list[i].Title != nullptr; ++i) {
        const CtlDescr& d = list[i];
        if (d.Spacer) {
            top += t;
            continue;
        }
        if (CtlHasLabel(d))
            top += t;
        if (d.Kind == WC_PUSHBUTTON)
            top += 2;
        top += d.Kind == WC_CHECKBOX ? t : e;
    }
    *rct = {top, c.right - 4 - kColumnWidth, top + e, c.right - 4};
}

void CreateCtlColumn(WINDOW win, int create, const CtlDescr* list)
{
    const int t = Metric(win, ATTR_CTL_STATIC_TEXT_HEIGHT);
    for (int i = 0; list[i].Title != nullptr; ++i) {
        const CtlDescr& d = list[i];
        if (d.Spacer)
            continue;
        RCT r{};
        CtlRectAt(win, i, &r, list);
        long flags = 0;
        if (CtlHasLabel(d)) {
            r.top += t;
            r.bottom += t;
            const CtlDescr label{d.CtlId + 1000, d.Title, WC_TEXT, 0};
            PlaceCtl(win, create, label, {r.top - t + 2, r.left, r.top + 2, r.right}, 0);
        }
        if (d.Kind == WC_TEXT) {
            flags = 0x4000;
            r.top = r.bottom - t;
        } else if (d.Kind == WC_LISTBUTTON) {
            r.bottom = r.top + kDropDownHeight;
        }
        PlaceCtl(win, create, d, r, flags);
    }
}

void CreateCtlGroupBox(WINDOW win, int create, const CtlDescr* list, int ctlId, int first, int last)
{
    RCT a{}, b{};
    CtlRectAt(win, first, &a, list);
    CtlRectAt(win, last, &b, list);
    const int extra = list[last].Kind == WC_PUSHBUTTON ? 4 : 0;
    const RCT box{a.top + 4, a.left - 4, b.bottom + 2 + extra, a.right + 4};
    PlaceCtl(win, create, {ctlId, "", WC_GROUPBOX, 0}, box, 0);
}

void CreateBottomTextCtl(WINDOW win, int create, int ctlId)
{
    const RCT c = ClientOf(win);
    const int t = Metric(win, ATTR_CTL_STATIC_TEXT_HEIGHT);
    const int bottom = c.bottom - Metric(win, ATTR_CTL_BUTTON_HEIGHT) - 4;
    const RCT r{bottom - t, c.left + 2, bottom, c.right - Metric(win, ATTR_CTL_VSCROLL_WIDTH) - 118};
    PlaceCtl(win, create, {ctlId, "", WC_TEXT, 0}, r, 0x8000);
}

void CreateButtonRow(WINDOW win, int create, int ok, int cancel, int checkId, const char* checkTitle,
                     const CtlDescr* list)
{
    UseBtnFaceColors(win);
    const RCT c = ClientOf(win);
    const int bh = Metric(win, ATTR_CTL_BUTTON_HEIGHT);
    RCT r{c.bottom - 2 - bh, c.left + 2, c.bottom - 2, c.left + 2 + kButtonWidth};
    const auto shift = [](RCT& rect, int dx) {
        rect.left += dx;
        rect.right += dx;
    };
    if (ok) {
        PlaceCtl(win, create, {1, "OK", WC_PUSHBUTTON, 0}, r, 0);
        shift(r, kButtonStep);
    }
    if (cancel) {
        // A buffer of its own: the callers' titles may lie in the shared
        // text buffers, which the cancel text must not overwrite.
        char cancelText[256];
        PlaceCtl(win, create, {2, LoadResString(kCancelText, cancelText, sizeof cancelText), WC_PUSHBUTTON, 0}, r, 0);
    }
    const bool fromRight = ok || cancel;
    int step = kButtonStep;
    if (fromRight) {
        r.right = c.right - 2;
        r.left = c.right - 2 - kButtonWidth;
        step = -kButtonStep;
    }
    for (int i = 0; list != nullptr && list[i].Title != nullptr; ++i) {
        RCT at = r;
        if (list[i].Spacer)
            shift(at, fromRight ? kSpacerShift : -kSpacerShift);
        PlaceCtl(win, create, list[i], at, 0);
        shift(r, step);
    }
    if (checkId != 0 && checkTitle != nullptr) {
        const int e = Metric(win, ATTR_CTL_EDIT_HEIGHT);
        const int bottom = c.bottom - bh - 4;
        const int width = 3 * e + xvt_dwin_get_text_width(win, checkTitle, -1) + 2;
        PlaceCtl(win, create, {checkId, checkTitle, WC_CHECKBOX, 0}, {bottom - e, c.left + 2, bottom, c.left + 2 + width},
                 0);
    }
}

void SetStndXvtFont(WINDOW win)
{
    const XVT_FNTID font = knf::ProgramKitFont();
    if (font == nullptr)
        return;
    char family[256] = {};
    if (!xvt_font_get_family(font, family, sizeof family)) {
        AssertFailed("xvt_font_get_family(gApplSetup.StndXvtR4Font, tx, d_String)", __FILE__, __LINE__);
        return;
    }
    xvt_dwin_set_font_family(win, family);
    xvt_dwin_set_font_size(win, 122);
    xvt_dwin_set_font_size(win, xvt_font_get_size(font));
    xvt_dwin_set_font_style(win, XVT_FONT_STYLE_MASK(xvt_font_get_style(font)));
}

void SetCtlFontSansSerif8(WINDOW win)
{
    const XVT_FNTID font = xvt_font_create();
    if (font == nullptr) {
        AssertFailed("myFont = xvt_font_create()", __FILE__, __LINE__);
        return;
    }
    xvt_font_set_family(font, "MS Sans Serif");
    xvt_font_set_size(font, 8);
    xvt_font_set_style(font, 0);
    const auto apply = [font](WINDOW w) {
        char family[256] = {};
        (void)xvt_font_get_family(font, family, sizeof family);
        xvt_dwin_set_font_family(w, family);
        xvt_dwin_set_font_size(w, xvt_font_get_size(font));
        xvt_dwin_set_font_style(w, XVT_FONT_STYLE_MASK(xvt_font_get_style(font)));
    };
    for (WINDOW ctl : kit::ChildWindows(win))
        if (kit::ControlIdOf(ctl) != 0)
            apply(ctl);
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (win != task && kit::ShownModalDialog() != win)
        apply(win);
    xvt_font_destroy(font);
}
