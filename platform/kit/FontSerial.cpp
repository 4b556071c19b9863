// Kit font objects and their serialised text.
#include "platform/kit/FontSerial.h"

#include "platform/kit/FontMap.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

struct KitFontObj {
    kit::KitFont font;
};

namespace {

constexpr std::string_view kTag = "XVTFONT/1";
constexpr std::string_view kFamily = ";family=";
constexpr std::string_view kSize = ";size=";
constexpr std::string_view kStyle = ";style=";
// A family longer than this is no font this kit wrote.
constexpr size_t kMaxFamily = 255;

std::string Serialized(const KitFontObj& f)
{
    return std::string(kTag) + std::string(kFamily) + f.font.family + std::string(kSize) +
           std::to_string(f.font.size) + std::string(kStyle) + std::to_string(f.font.style);
}

bool ParseNumber(std::string_view text, unsigned long& out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The fields of a serialised text: the family runs up to the size field,
// which is searched from the end so that a family may hold any bytes.
bool Parse(std::string_view text, KitFontObj& f)
{
    if (text.substr(0, kTag.size()) != kTag)
        return false;
    text.remove_prefix(kTag.size());
    if (text.substr(0, kFamily.size()) != kFamily)
        return false;
    text.remove_prefix(kFamily.size());
    const size_t style = text.rfind(kStyle);
    const size_t size = style == std::string_view::npos ? style : text.rfind(kSize, style);
    if (size == std::string_view::npos || size > kMaxFamily)
        return false;
    unsigned long sizeValue = 0;
    unsigned long styleValue = 0;
    if (!ParseNumber(text.substr(size + kSize.size(), style - size - kSize.size()), sizeValue) ||
        !ParseNumber(text.substr(style + kStyle.size()), styleValue) || sizeValue == 0 || sizeValue > 1000)
        return false;
    f.font.family = std::string(text.substr(0, size));
    f.font.size = long(sizeValue);
    f.font.style = unsigned(styleValue);
    return true;
}

} // namespace

XVT_FNTID xvt_font_create()
{
    return new KitFontObj{};
}

void xvt_font_destroy(XVT_FNTID font)
{
    delete font;
}

void xvt_font_set_family(XVT_FNTID font, const char* family)
{
    if (font != nullptr && family != nullptr)
        font->font.family = std::string(family, strnlen(family, kMaxFamily));
}

void xvt_font_set_size(XVT_FNTID font, long size)
{
    if (font != nullptr && size > 0)
        font->font.size = size;
}

void xvt_font_set_style(XVT_FNTID font, unsigned long style)
{
    if (font != nullptr)
        font->font.style = unsigned(style);
}

bool xvt_font_get_family(XVT_FNTID font, char* buf, long size)
{
    if (font == nullptr || buf == nullptr || size <= 0)
        return false;
    const size_t n = std::min(font->font.family.size(), size_t(size - 1));
    std::memcpy(buf, font->font.family.data(), n);
    buf[n] = '\0';
    return true;
}

long xvt_font_get_size(XVT_FNTID font)
{
    return font != nullptr ? font->font.size : 0;
}

unsigned long xvt_font_get_style(XVT_FNTID font)
{
    return font != nullptr ? font->font.style : 0;
}

long xvt_font_serialize(XVT_FNTID font, char* buf, long size)
{
    if (font == nullptr)
        return 0;
    const std::string text = Serialized(*font);
    const long need = long(text.size() + 1);
    if (buf == nullptr)
        return need;
    if (size < need)
        return 0;
    std::memcpy(buf, text.c_str(), text.size() + 1);
    return need;
}

XVT_FNTID xvt_font_deserialize(const char* bytes, long size)
{
    if (bytes == nullptr || size <= 0)
        return nullptr;
    const std::string_view text(bytes, strnlen(bytes, size_t(size)));
    KitFontObj f;
    if (!Parse(text, f)) {
        // A portable description: a family word, then a size.
        if (text.empty() || text.find(',') == std::string_view::npos || text.size() > kMaxFamily)
            return nullptr;
        f.font = kit::PortableToFont(text);
    }
    return new KitFontObj(std::move(f));
}
