// Drawing the status bar on its message window: the field edges from the
// window's width and font, the frames and fills of the fields, their texts
// clipped to their rectangles, and the digitizer field's receive light.
#include "SOURCE/views/StatusBar.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/ChildWin.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Window.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int kModeField = 1;
constexpr int kDigiField = 10;
constexpr int kModeBack = 5;
constexpr int kNormalBack = 9;
constexpr int kDigiLit = 3;
constexpr int kTextIndent = 3;
constexpr int kBarColorKind = 3;  // the user-interface surface colour
constexpr int kTextColorKind = 0; // the user-interface text colour
constexpr int kFrameColor = 8;
constexpr long long kBlinkMs = 100;

// The kit time of the last change of the digitizer field's light.
long long sgLastDigiBlink = 0;

COLOR ColorNo(int index)
{
    return COLOR(ColorOfIndex(index));
}

// The average character width of the window's font.
int AverageCharWidth(WINDOW win)
{
    static constexpr char kSample[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int n = int(sizeof kSample) - 1;
    return (xvt_dwin_get_text_width(win, kSample, n) + n / 2) / n;
}

int FieldWidth(WINDOW win, const StatusBarField& f, int average)
{
    if (f.Width < 0)
        return xvt_dwin_get_text_width(win, f.Text, -1);
    return f.Width * average;
}

RCT FieldRect(WINDOW win, const StatusBarField& f)
{
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    return RCT{client.top, f.Left, client.bottom, f.Right};
}

bool Shown(int index)
{
    return index >= 0 && index < STATUS_BAR_FIELDS && gStatusBarFields[size_t(index)].Visible;
}

// Raised fields get a frame filled with their background (the mode field
// a pattern), other fields with text a fill; `always` fills an empty one
// too, so that a light taken back leaves no trace.
void FillField(WINDOW win, int index, bool always = false)
{
    const StatusBarField& f = gStatusBarFields[size_t(index)];
    const RCT r = FieldRect(win, f);
    CBRUSH brush{PAT_SOLID, ColorNo(f.BackColor)};
    CPEN pen;
    pen.pat = PAT_HOLLOW;
    if (IsRaisedField(index)) {
        pen = CPEN{1, PAT_SOLID, P_SOLID, ColorNo(kFrameColor)};
        if (index == kModeField && f.BackColor == kModeBack)
            brush.pat = PAT_DIAGCROSS;
    } else if (f.Text[0] == '\0' && !always) {
        return;
    }
    xvt_dwin_set_draw_mode(win, M_COPY);
    xvt_dwin_set_back_color(win, COLOR(GetUIColor(kBarColorKind)));
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_cbrush(win, &brush);
    xvt_dwin_draw_rect(win, &r);
}

void DrawFieldText(WINDOW win, int index, int baseline)
{
    const StatusBarField& f = gStatusBarFields[size_t(index)];
    const RCT r = FieldRect(win, f);
    xvt_dwin_set_clip(win, &r);
    xvt_dwin_set_fore_color(win, f.TextColor == 0 ? COLOR(GetUIColor(kTextColorKind)) : ColorNo(f.TextColor));
    const int indent = kTextIndent + (IsRaisedField(index) ? kTextIndent : 0);
    xvt_dwin_draw_text(win, f.Left + indent, baseline, f.Text, -1);
    xvt_dwin_set_clip(win, nullptr);
}

} // namespace

WINDOW StatusBarKitWin()
{
    return gStatusBarWin && IsApplThread() ? gStatusBarWin->mWin : NULL_WIN;
}

void PlaceStatusBarFields(WINDOW win)
{
    if (win == NULL_WIN)
        return;
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    const int average = AverageCharWidth(win);
    std::array<int, STATUS_BAR_FIELDS> widths{};
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] = FieldWidth(win, gStatusBarFields[i], average);
    LayoutStatusBar(client.right, widths);
}

void DrawStatusBarFrames(WINDOW win)
{
    if (win == NULL_WIN)
        return;
    xvt_dwin_clear(win, COLOR(GetUIColor(kBarColorKind)));
    for (int i = 0; i < STATUS_BAR_FIELDS; ++i)
        if (Shown(i))
            FillField(win, i);
}

void DrawStatusBarFrame(WINDOW win, int index)
{
    if (win != NULL_WIN && Shown(index))
        FillField(win, index, true);
}

void DrawStatusBarTexts(WINDOW win, int only)
{
    if (win == NULL_WIN)
        return;
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    const int baseline = client.top + (client.bottom - client.top + ascent - descent) / 2;
    for (int i = 0; i < STATUS_BAR_FIELDS; ++i)
        if ((only < 0 || i == only) && Shown(i))
            DrawFieldText(win, i, baseline);
}

void DrawStatusBar(WINDOW win)
{
    PlaceStatusBarFields(win);
    DrawStatusBarFrames(win);
    DrawStatusBarTexts(win);
}

void DigiBlinkStatus(int on)
{
    if (!IsApplThread())
        return;
    if (!on) {
        const long long wait = kBlinkMs - (kit::ClockNow() - sgLastDigiBlink);
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
    StatusBarField& f = gStatusBarFields[kDigiField];
    f.BackColor = on ? kDigiLit : kNormalBack;
    const WINDOW win = StatusBarKitWin();
    DrawStatusBarFrame(win, kDigiField);
    DrawStatusBarTexts(win, kDigiField);
    f.BackColor = kNormalBack;
    sgLastDigiBlink = kit::ClockNow();
}
