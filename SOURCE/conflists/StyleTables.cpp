// The style dialog's tables: kind order, option boxes and default values.
#include "SOURCE/conflists/StyleTables.h"

#include "SOURCE/base/Assert.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

constexpr int kColorShade = 1;
constexpr int kLineWidth = 2;
constexpr int kContour = 10;
constexpr int kAlarm = 12;
constexpr int kVoronoi = 13;
constexpr int kBackground = 14;
constexpr int kClassValues = 8;

// The three colours of a shade over three points: the first, middle and
// last class.
void SetThree(StyleAttribValues& v, int16_t a, int16_t b, int16_t c)
{
    v[0] = a;
    v[1] = b;
    v[2] = c;
}

// The colour kinds: a shade between three colours, or a palette of eight
// chosen by the number of classes.
void ColorDefaults(StyleAttribValues& v, int kind, int classes, int opt8)
{
    static constexpr int16_t kFew[] = {8, 13, 14, 5, 11, 1, 7, 10};
    static constexpr int16_t kSome[] = {8, 14, 5, 13, 10, 7, 1, 11};
    static constexpr int16_t kMany[] = {8, 14, 11, 1, 5, 13, 7, 10};
    if (opt8) {
        if (classes <= 2)
            SetThree(v, 14, 8, 0);
        else if (kind == kColorShade)
            SetThree(v, 14, 1, 8);
        else
            SetThree(v, 10, 0, 8);
        return;
    }
    const int16_t* src = classes <= 3 ? kFew : classes <= 5 ? kSome : kMany;
    std::copy(src, src + kClassValues, v.begin());
}

// Widths falling from 7 over the classes, the last class 0. Classes
// beyond the last get 0 rather than a negative width.
void WidthDefaults(StyleAttribValues& v, int classes)
{
    const int n = std::clamp(classes, 1, kClassValues);
    for (int i = 0; i < kClassValues; ++i)
        v[size_t(i)] = int16_t(std::max(0, 7 - i * 8 / n));
    v[size_t(n - 1)] = 0;
}

} // namespace

int StyleKindSortPos(int kind)
{
    const auto* it = std::find(AttribSortArr.begin(), AttribSortArr.end(), kind);
    if (it == AttribSortArr.end()) {
        InternalError("StyleKindSortPos", kind, __FILE__, __LINE__);
        return 0;
    }
    return int(it - AttribSortArr.begin());
}

int IsAttribOptChecked(WINDOW win, int mask, int bit)
{
    if (!(mask & bit))
        return 0;
    for (const AttribOptBox& box : kAttribOptBoxes)
        if (box.Bit == bit)
            return xvt_ctl_is_checked(xvt_win_get_ctl(win, box.Ctl)) ? 1 : 0;
    return 0;
}

void EnableAttribOpts(WINDOW win, int mask)
{
    for (const AttribOptBox& box : kAttribOptBoxes)
        if (const WINDOW ctl = xvt_win_get_ctl(win, box.Ctl))
            xvt_vobj_set_enabled(ctl, (mask & box.Bit) != 0);
}

int GetAttribOptBits(WINDOW win, int mask)
{
    int bits = 0;
    for (const AttribOptBox& box : kAttribOptBoxes)
        if (xvt_ctl_is_checked(xvt_win_get_ctl(win, box.Ctl)))
            bits |= box.Bit;
    return bits & mask;
}

void SetAttribOptChecks(WINDOW win, int bits)
{
    for (const AttribOptBox& box : kAttribOptBoxes)
        if (const WINDOW ctl = xvt_win_get_ctl(win, box.Ctl))
            xvt_ctl_set_checked(ctl, (bits & box.Bit) != 0);
}

void DefaultAttribValues(StyleAttribValues& values, int kind, int classes, int opt8, int opt100)
{
    if (kind == kAlarm) {
        values = {};
        values[1] = 9;
    } else if (kind == kVoronoi && !opt100) {
        values = {};
        values[0] = 7;
    } else if (kind == kColorShade || kind == kContour || kind == kVoronoi) {
        ColorDefaults(values, kind, classes, opt8);
    } else if (kind == kLineWidth) {
        WidthDefaults(values, classes);
    } else if (kind == kBackground) {
        if (classes > 2)
            SetThree(values, 10, 0, 8);
        else
            SetThree(values, 10, 8, 0);
    } else {
        for (int i = 0; i < kClassValues; ++i)
            values[size_t(i)] = int16_t(i);
    }
}
