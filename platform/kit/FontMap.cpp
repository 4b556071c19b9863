// Portable font descriptions, kit font objects and their Pango form.
#include "platform/kit/FontMap.h"

#include "platform/kit/Cp1252.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

namespace kit {

namespace {

// Font points to pixels as on the program's home screen.
constexpr int kLogPixelsY = 96;
constexpr size_t kMaxFamily = 79;

std::string Lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string Trim(std::string_view s)
{
    const size_t a = s.find_first_not_of(' ');
    const size_t b = s.find_last_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

std::vector<std::string> Split(std::string_view s, std::string_view seps)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find_first_of(seps, start);
        parts.push_back(Trim(s.substr(start, at == std::string_view::npos ? at : at - start)));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

struct StyleWord {
    const char* word;
    unsigned flag;
};
// In the order the portable description lists them.
constexpr std::array<StyleWord, 8> kStyleWords = {{{"BOLD", KFS_BOLD},
                                                   {"ITALIC", KFS_ITALIC},
                                                   {"BLINK", KFS_BLINK},
                                                   {"INVERSE", KFS_INVERSE},
                                                   {"OUTLINE", KFS_OUTLINE},
                                                   {"SHADOW", KFS_SHADOW},
                                                   {"STRIKEOUT", KFS_STRIKEOUT},
                                                   {"UNDERLINE", KFS_UNDERLINE}}};

unsigned StyleOf(const std::string& word)
{
    const std::string up = [&] {
        std::string u = word;
        std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        return u;
    }();
    if (up.size() >= 5 && std::string_view("UNDERLINE").substr(0, up.size()) == up)
        return KFS_UNDERLINE;
    for (const StyleWord& w : kStyleWords)
        if (up == w.word)
            return w.flag;
    return 0;
}

// A Windows descriptor "NT_01/height/.../face" read back into a font.
KitFont FromWindowsDesc(std::string_view desc)
{
    KitFont font;
    font.windowsDesc = std::string(desc);
    const std::vector<std::string> f = Split(desc, "/");
    if (f.size() >= 15) {
        const long height = std::labs(std::atol(f[1].c_str()));
        font.size = std::max(1L, (height * 72 + kLogPixelsY / 2) / kLogPixelsY);
        font.style |= std::atoi(f[5].c_str()) >= 700 ? unsigned(KFS_BOLD) : 0u;
        font.style |= std::atoi(f[6].c_str()) ? unsigned(KFS_ITALIC) : 0u;
        font.style |= std::atoi(f[7].c_str()) ? unsigned(KFS_UNDERLINE) : 0u;
        font.style |= std::atoi(f[8].c_str()) ? unsigned(KFS_STRIKEOUT) : 0u;
        font.family = f[14].substr(0, kMaxFamily);
    }
    return font;
}

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};

// Width and height of `text` in pixels.
std::pair<int, int> TextExtent(const KitFont& font, const char* text)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::unique_ptr<PangoLayout, LayoutDeleter> layout(pango_cairo_create_layout(cr));
    pango_cairo_context_set_resolution(pango_layout_get_context(layout.get()), kLogPixelsY);
    pango_layout_context_changed(layout.get());
    PangoFontDescription* desc = pango_font_description_from_string(NativeFontDesc(font).c_str());
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout.get(), text, -1);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout.get(), &w, &h);
    layout.reset();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return {w, h};
}

} // namespace

const char* PangoFamily(std::string_view family)
{
    const std::string f = Lower(family);
    const auto has = [&](std::string_view n) { return f.find(n) != std::string::npos; };
    if (has("courier") || has("mono") || has("fixed") || has("console") || has("cour"))
        return "DejaVu Sans Mono";
    if ((has("times") || has("serif") || has("roman")) && !has("sans"))
        return "DejaVu Serif";
    return "DejaVu Sans";
}

KitFont PortableToFont(std::string_view portable)
{
    const std::string text = Trim(portable).empty() ? std::string("FIXED,12") : Trim(portable);
    if (text.rfind("WIN01/", 0) == 0 || text.rfind("NT_01/", 0) == 0)
        return FromWindowsDesc(text);
    if (text.rfind("WIN:", 0) == 0)
        return FromWindowsDesc(WindowsFontDesc(text));
    const std::vector<std::string> parts = Split(text, ",/");
    KitFont font;
    const std::string family = Lower(parts[0]);
    if (family == "fixed" || family == "system" || family == "helvetica" || family == "times")
        font.family = family;
    else
        font.family = parts[0].substr(0, kMaxFamily);
    font.size = parts.size() > 1 && std::atol(parts[1].c_str()) > 0 ? std::atol(parts[1].c_str()) : 12;
    for (size_t i = 2; i < parts.size(); ++i)
        font.style |= StyleOf(parts[i]);
    return font;
}

std::string FontToPortable(const KitFont& font, size_t room)
{
    char size[32];
    std::snprintf(size, sizeof size, ",%ld", font.size);
    std::string out = font.family + size;
    for (const StyleWord& w : kStyleWords) {
        if (!(font.style & w.flag))
            continue;
        const std::string word = std::string(",") + w.word;
        if (out.size() + word.size() + 1 > room)
            break;
        out += word;
    }
    return out;
}

std::string NativeFontDesc(const KitFont& font)
{
    std::string desc = PangoFamily(font.family);
    if (font.style & KFS_BOLD)
        desc += " Bold";
    if (font.style & KFS_ITALIC)
        desc += " Italic";
    return desc + " " + std::to_string(std::max(font.size, 1L));
}

std::string PortableToNative(std::string_view portable)
{
    const KitFont font = PortableToFont(portable);
    return font.windowsDesc.empty() ? NativeFontDesc(font) : font.windowsDesc;
}

std::string WindowsFontDesc(std::string_view win)
{
    const std::vector<std::string> parts = Split(win.substr(4), ",");
    const std::string face = parts[0];
    const long size = parts.size() > 1 && std::atol(parts[1].c_str()) > 0 ? std::atol(parts[1].c_str()) : 12;
    int weight = 400, italic = 0, underline = 0, strikeout = 0, charset = 0;
    for (size_t i = 2; i < parts.size(); ++i) {
        const std::string w = Lower(parts[i]);
        weight = w == "bold" ? 700 : weight;
        italic |= w == "italic";
        underline |= w == "under" || w == "underline";
        strikeout |= w == "strikeout";
        charset = w == "symbol" ? 2 : w == "oem" ? 255 : charset;
    }
    const std::string lowFace = Lower(face);
    for (const char* symbolFace : {"symbol", "wingdings", "monotype sorts", "ms linedraw", "marlett"})
        if (lowFace == symbolFace)
            charset = 2;
    int pitch = 0;
    if (lowFace.find("times") != std::string::npos)
        pitch = 0x10;
    else if (lowFace.find("helv") != std::string::npos || lowFace.find("arial") != std::string::npos)
        pitch = 0x20;
    else if (lowFace.find("cour") != std::string::npos)
        pitch = 0x31;
    const long height = -(kLogPixelsY * size) / 72;
    char out[256];
    std::snprintf(out, sizeof out, "%s/%ld/0/0/0/%d/%d/%d/%d/%d/%d/%d/%d/%d/%s", "NT_01", height, weight, italic,
                  underline, strikeout, charset, 4, 0, 0, pitch, face.c_str());
    return out;
}

KitFont ScaleFont(const KitFont& font, double factor)
{
    KitFont scaled = font;
    scaled.size = std::max(1L, long(double(font.size) * factor));
    scaled.windowsDesc.clear();
    return scaled;
}

int FontCharWidth(const KitFont& font)
{
    static constexpr const char* kSample =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.,!@#$%^&*()-_=+\\|";
    return TextExtent(font, kSample).first / 70;
}

int FontLineHeight(const KitFont& font)
{
    int h = 0;
    for (const char* sample : {"Xg", "\xc3\x84q", "|"})
        h = std::max(h, TextExtent(font, sample).second);
    return h;
}

int FontTextWidth(const KitFont& font, std::string_view cp1252)
{
    return TextExtent(font, detail::Cp1252ToUtf8(cp1252).c_str()).first;
}

PangoLayout* NewPinnedLayout(cairo_t* cr)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoContext* ctx = pango_layout_get_context(layout);
    pango_cairo_context_set_resolution(ctx, kLogPixelsY);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(ctx, options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);
    return layout;
}

} // namespace kit
