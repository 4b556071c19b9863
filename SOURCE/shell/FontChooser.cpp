// The font chooser over the kit's font dialog, with the status-bar note,
// the size conversions between points and the description's height, and
// the standard font's round trip through it.
#include "SOURCE/shell/FontChooser.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FontDialog.h"
#include "platform/kit/FontMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

constexpr int kTxtChooseFont = 1570;
constexpr double kUnitsPerMm = 3.7;
constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr int32_t kBold = 700;
constexpr int32_t kNormal = 400;

FontChoiceScript& Script()
{
    static FontChoiceScript script;
    return script;
}

// The description's height for a size in tenths of points: negative, in
// drawing units of 1/3.7 mm.
int32_t HeightOfTenths(int tenths)
{
    return -int32_t(tenths / 10.0 * kMmPerPoint * kUnitsPerMm + 0.5);
}

int TenthsOfHeight(int32_t height)
{
    return int(std::lround(std::abs(height) / kUnitsPerMm / kMmPerPoint * 10.0));
}

kit::FontChoice ChoiceOf(const LogFontRec& font, int tenths)
{
    kit::FontChoice c;
    c.family.assign(font.faceName, strnlen(font.faceName, sizeof font.faceName));
    c.tenths = tenths > 0 ? tenths : std::max(TenthsOfHeight(font.height), 10);
    c.bold = font.weight >= 600;
    c.italic = font.italic != 0;
    c.underline = font.underline != 0;
    c.strikeOut = font.strikeOut != 0;
    return c;
}

void TakeChoice(const kit::FontChoice& c, LogFontRec& font)
{
    std::memset(font.faceName, 0, sizeof font.faceName);
    std::memcpy(font.faceName, c.family.data(), std::min(c.family.size(), sizeof font.faceName - 1));
    font.height = HeightOfTenths(c.tenths);
    font.weight = c.bold ? kBold : kNormal;
    font.italic = c.italic ? 1 : 0;
    font.underline = c.underline ? 1 : 0;
    font.strikeOut = c.strikeOut ? 1 : 0;
}

// The script's answer, else the kit's dialog; without either "cancelled".
// `tenths` is the start size (0: from the height) and the chosen size.
int RunChooser(LogFontRec& font, int& tenths, const char* name, WINDOW win)
{
    if (Script()) {
        const int32_t startHeight = font.height;
        const int answer = Script()(name, font) ? 1 : 0;
        if (tenths <= 0 || font.height != startHeight)
            tenths = TenthsOfHeight(font.height);
        return answer;
    }
    kit::FontChoice choice = ChoiceOf(font, tenths);
    const int answer = kit::ChooseFontNative(win, name, choice);
    if (answer < 0) {
        TraceMsg(0, "ChooseFontDlog: no font chooser can be shown; \"%s\" cancelled\n", name);
        return 0;
    }
    if (answer > 0) {
        TakeChoice(choice, font);
        tenths = choice.tenths;
    }
    return answer;
}

} // namespace

void SetFontChoiceScript(FontChoiceScript script)
{
    Script() = std::move(script);
}

int ChooseFontDlog(LogFontRec* font, int* sizeTenths, long /*flags*/, const char* name, WINDOW win)
{
    if (font == nullptr)
        return 0;
    name = name ? name : "";
    StatusBarText(4, "%s %s", GetStr1(kTxtChooseFont), name);
    if (sizeTenths != nullptr)
        font->height = HeightOfTenths(*sizeTenths);
    int tenths = sizeTenths != nullptr ? *sizeTenths : 0;
    const int answer = RunChooser(*font, tenths, name, win);
    if (answer && sizeTenths != nullptr)
        *sizeTenths = tenths;
    if (win != NULL_WIN)
        xvt_scr_set_focus_vobj(win);
    StatusBarDefault();
    return answer;
}

int ChooseFontDlog(WINDOW win, LogFontRec* font, const char* name)
{
    return ChooseFontDlog(font, nullptr, CF_INITTOLOGFONTSTRUCT, name, win);
}

int ChooseStndFont(WINDOW win, XVT_FNTID font)
{
    if (font == nullptr)
        return 0;
    LogFontRec desc;
    char family[sizeof desc.faceName] = {};
    (void)xvt_font_get_family(font, family, sizeof family); // an unnamed font starts without a face
    std::memcpy(desc.faceName, family, sizeof desc.faceName);
    const unsigned long style = xvt_font_get_style(font);
    desc.weight = (style & kit::KFS_BOLD) ? kBold : kNormal;
    desc.italic = (style & kit::KFS_ITALIC) ? 1 : 0;
    desc.underline = (style & kit::KFS_UNDERLINE) ? 1 : 0;
    desc.strikeOut = (style & kit::KFS_STRIKEOUT) ? 1 : 0;
    int tenths = int(xvt_font_get_size(font) * 10);
    if (!ChooseFontDlog(&desc, &tenths, CF_BOTHFONTS | CF_INITTOLOGFONTSTRUCT, "Standard Font", win))
        return 0;
    xvt_font_set_family(font, desc.faceName);
    xvt_font_set_size(font, std::max((tenths + 5) / 10, 1));
    constexpr unsigned long kChosen = kit::KFS_BOLD | kit::KFS_ITALIC | kit::KFS_UNDERLINE | kit::KFS_STRIKEOUT;
    unsigned long newStyle = style & ~kChosen;
    const auto bit = [](bool on, kit::KitFontStyle flag) { return on ? static_cast<unsigned long>(flag) : 0UL; };
    newStyle |= bit(desc.weight >= 600, kit::KFS_BOLD) | bit(desc.italic, kit::KFS_ITALIC)
                | bit(desc.underline, kit::KFS_UNDERLINE) | bit(desc.strikeOut, kit::KFS_STRIKEOUT);
    xvt_font_set_style(font, newStyle);
    return 1;
}
