// Kit font objects: made, set and read by family, size and style, and
// serialised into a self-describing text that restores the same font:
// "XVTFONT/1;family=<family>;size=<size>;style=<style bits>" and a
// terminating zero. The family may hold any bytes but a zero: the size and
// style fields are found from the end.
#pragma once

#include <cstdint>

struct KitFontObj;
using XVT_FNTID = KitFontObj*;

// A new font (family "fixed", size 12, plain); the caller destroys it.
XVT_FNTID xvt_font_create();
void xvt_font_destroy(XVT_FNTID font);
void xvt_font_set_family(XVT_FNTID font, const char* family);
void xvt_font_set_size(XVT_FNTID font, long size);
// Style bits of kit::KitFontStyle (bold, italic, underline ...).
void xvt_font_set_style(XVT_FNTID font, unsigned long style);
// The family into a buffer of size bytes (cut, always terminated); false
// for a null font or buffer.
bool xvt_font_get_family(XVT_FNTID font, char* buf, long size);
long xvt_font_get_size(XVT_FNTID font);
unsigned long xvt_font_get_style(XVT_FNTID font);

// The font's serialised text with its zero into buf (size bytes): the
// byte count. A null buf gives the count needed; 0 for a null font or a
// buffer too small.
long xvt_font_serialize(XVT_FNTID font, char* buf, long size);
// A font restored from serialised bytes (size bytes, a zero ends them
// earlier); null when they are not a font this kit wrote. A portable font
// description ("helvetica,10,BOLD") is taken too.
XVT_FNTID xvt_font_deserialize(const char* bytes, long size);
