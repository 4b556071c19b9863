// Small helpers the element classes share: pens by index, printf-formatted
// label and listing texts, switch texts and the listing's name quoting.
#pragma once

#include "platform/forms/Canvas.h"

#include <cstdint>
#include <string>
#include <string_view>

// The colour value behind pen index i.
forms::Color StiftFarbe(int i);
// Selects pen i (and, with `mitPinsel`, brush i) on the plan's canvas.
void StiftWaehlen(int i, bool mitPinsel = false);
// The decimal separator of Fmt's numbers: "." except while a listing is
// written in spreadsheet style.
extern char DezimalTrenner;
// printf into a string (C locale numbers with DezimalTrenner); only int,
// unsigned, double and text arguments, without length modifiers.
std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A label line: at most 16 characters, as the label fields hold.
std::string Zeile(std::string text);
// "Ein" for a closed switch byte, "Aus" for 0.
const char* EinAus(uint8_t schalter);
// A name as the network listing shows it (quoted when the listing asks).
std::string ListenName(std::string_view name);
// The listing line, cut to 255 characters.
void ListenZeileSetzen(std::string& ziel, std::string text);
// The first n characters of a type name (n = the type name length setting).
std::string TypKurz(std::string_view name);
