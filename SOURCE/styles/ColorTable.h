// The colour table: the 16 colour values of the colour map, the colour
// rows that styles and drawing attributes store, and the grey of hidden or
// inactive things.
#pragma once

#include <array>
#include <cstdint>

// The 16 colour values (the kit's colour form).
extern std::array<int32_t, 16> xColorMap;

// Colour-map index of colour row 0..15; a row that maps to the background
// index and a row outside 0..15 give the foreground index.
int GetColorXvtIndex(int row);
// The colour index at position no (0..15) of the order list, without the
// background rule of GetColorXvtIndex; 0 outside 0..15.
int ColorOrderIndex(int no);
// xColorMap at GetColorXvtIndex(row).
int32_t GetRowColor(int row);
// The colour value of a colour-map index (0 outside the map).
int32_t ColorOfIndex(int index);
// 9 while the page-layout view is on, else 8; and its colour value.
int GetGreyIndex();
int32_t GetGreyColor();
// The contrast colour of a colour-map index, for a text on a surface of
// that colour: 1 (white) on a dark colour, 0 (black) on a light one.
int ContrastColorNo(int index);
// The contrast colour index (1 white, 0 black) of each colour index, as a
// fixed table.
extern const std::array<int, 16> xContrastMap;

// The 1-based number of the first colour row that maps to colour-map
// index; 1 when none does.
int GetColorNoByXvtColor(int index);
// Map entries 8 and 9: the dark greys (dark) or the light ones.
void SetGreyShades(int dark);
// Every map entry back to its initial colour.
void ResetColorMap();
// Exchanges the red and the blue byte: between the kit's colour form and
// the system's (blue in the third byte); the highest byte is dropped.
int32_t SwapRedBlue(uint32_t value);

// User-interface colours, light or dark after gColors.WhiteOnBlack.
// GetUIColorIndex: kind 0 the text colour index (1 dark, 0 light), kind 1
// the grey index 8; GetUIColor: kinds 0..7 (text, grey, caption text,
// surface, darker surface, caption, lighter caption, border). Other kinds
// are an internal error with result 0.
int GetUIColorIndex(int kind);
int32_t GetUIColor(int kind);
// Each of the four bytes, the highest included: dark interface +40
// (darken) or +80 (lighten) modulo 256; light interface *95/100 (darken)
// or *100/75 capped at 255 (lighten). Compare results on RGB only.
int32_t DarkenColor(int32_t value);
int32_t LightenColor(int32_t value);
// B + 3R + 5G < 1147.
bool IsDarkColor(int32_t value);

// The caption colours: the system's, red and blue exchanged, except for a
// strongly blue caption (no red, green at most 112, blue above 224), which
// gives RGB 153, 180, 206 with black text.
struct CaptionColors {
    int32_t caption;
    int32_t text;
};
CaptionColors CaptionColorsFrom(uint32_t sysCaption, uint32_t sysCaptionText);
int32_t GetCaptionColor();
int32_t GetCaptionTextColor();

// Colour commands on a colour number 1..16: 303 the next colour, 304 the
// previous one, kept within 1..16 (no wrapping); 0. Any other command
// leaves the colour and gives -1.
int StepColorNo(int* color, int command);
