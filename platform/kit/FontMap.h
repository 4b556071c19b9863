// Fonts by portable description ("HELVETICA,10,BOLD": family, size and
// style words, separated by commas or slashes) and their native form, a
// Pango font description. A kit font object keeps the portable family, the
// size and the style flags, so that it gives its portable description back
// unchanged. Stored Windows font descriptors ("WIN:...", "NT_01/...",
// "WIN01/...") are read too.
#pragma once

#include <string>
#include <string_view>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace kit {

// Style flags of a kit font.
enum KitFontStyle : unsigned {
    KFS_BOLD = 0x01,
    KFS_ITALIC = 0x02,
    KFS_UNDERLINE = 0x04,
    KFS_STRIKEOUT = 0x08,
    KFS_OUTLINE = 0x10,
    KFS_SHADOW = 0x20,
    KFS_INVERSE = 0x40,
    KFS_BLINK = 0x80,
};

struct KitFont {
    std::string family = "fixed"; // lower case for the four standard families
    long size = 12;
    unsigned style = 0;
    // A Windows descriptor kept as given ("NT_01/...", "WIN01/...").
    std::string windowsDesc;
};

// The font of a portable description; an empty description is "FIXED,12".
KitFont PortableToFont(std::string_view portable);
// The portable description of a font: family, ",%ld" size, then
// ",BOLD", ",ITALIC", ",BLINK", ",INVERSE", ",OUTLINE", ",SHADOW",
// ",STRIKEOUT", ",UNDERLINE" for the flags set, as far as `room` bytes
// (terminator included) allow whole words.
std::string FontToPortable(const KitFont& font, size_t room = 256);
// The native descriptor: a Pango description ("DejaVu Sans Bold 10").
std::string NativeFontDesc(const KitFont& font);
// The native descriptor of a portable description.
std::string PortableToNative(std::string_view portable);
// A Windows "WIN:face,size,words" description as the descriptor
// "NT_01/height/0/0/0/weight/italic/underline/strikeout/charset/4/0/0/pitch/face".
std::string WindowsFontDesc(std::string_view win);
// The font's size multiplied by factor (at least 1).
KitFont ScaleFont(const KitFont& font, double factor);
// Average character width (of a 70-character sample) and line height in
// pixels at the kit's resolution.
int FontCharWidth(const KitFont& font);
int FontLineHeight(const KitFont& font);
// Width of a Windows-1252 text in pixels.
int FontTextWidth(const KitFont& font, std::string_view cp1252);
// The DejaVu family standing in for a Windows or portable family.
const char* PangoFamily(std::string_view family);
// A new Pango layout on `cr` (the caller frees it) with the kit's fixed
// resolution and unhinted, grey-antialiased font options, so that every
// kit text measures and renders the same wherever it is shown.
PangoLayout* NewPinnedLayout(cairo_t* cr);

} // namespace kit
