// Stroke (vector) fonts: the font file, its glyph table and stroke items,
// loading the value-text and label fonts, glyph look-up and metrics, and
// the drawing of one glyph as polylines in the current stroke-font state.
// Texts drawn with a stroke font scale and turn freely and look the same on
// every device.
//
// File layout (little-endian): int16 glyph count n, uint16 glyph table size
// (9 n), uint16 stroke data size, int16 cell width, int16 cell height, the
// glyph table at 10 and the stroke data behind it. A glyph record is uint8
// code, uint16 byte offset of its first stroke item, uint16 item count,
// int8 advance, int8 height, int8 extra metric and one unused byte. A
// stroke item is a command letter and the int8 moves dx, dy (y up): "B"
// and "U" begin a stroke, "W" is skipped, any other letter draws.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

// The first 10 bytes of a font file.
struct VectorFontHeader {
    int16_t Count = 0;
    uint16_t TableSize = 0;
    uint16_t StrokeSize = 0;
    int16_t CellWidth = 0;
    int16_t CellHeight = 0;
};

struct VectorGlyph {
    uint8_t Code = 0;
    uint16_t Offset = 0; // in bytes into the stroke data
    uint16_t Count = 0;  // stroke items
    int8_t Advance = 0;
    int8_t Height = 0;
    int8_t Extra = 0;
};

struct VectorFont {
    VectorFontHeader Header;
    std::vector<VectorGlyph> Glyphs;
    std::vector<uint8_t> Strokes;
    // 1 after loading; labels set it (SetVectorFontSize).
    float Size = 1.0f;
};
using VectorFontPtr = std::shared_ptr<VectorFont>;

// Error codes of ReadVectorFont.
enum VectorFontStatus {
    VF_MISSING = -1,      // the file does not exist
    VF_NO_RECORD = -2,    // no memory for the record
    VF_OPEN_FAILED = -3,
    VF_BAD_HEADER = -4,   // fewer than 10 header bytes, or sizes that do not fit
    VF_NO_TABLE = -5,     // no memory for the glyph table
    VF_NO_STROKES = -6,   // no memory for the stroke data
    VF_TABLE_SHORT = -7,  // the glyph table could not be read whole
    VF_STROKES_SHORT = -8 // the stroke data could not be read whole
};

// The font at path, or null with the error code in *status; on success
// *status is the glyph count. The table size must be 9 times a positive
// count. A glyph whose items reach beyond the stroke data is dropped (and
// traced) so that drawing never reads outside them.
[[nodiscard]] VectorFontPtr ReadVectorFont(const std::filesystem::path& path, int* status);
// Frees the font and empties the pointer.
void FreeVectorFont(VectorFontPtr& font);

// Loads gApplSetup.VfFach and gApplSetup.VfLbl from the Bin directory below
// the program directory, falling back to "K0UR.VEC" and then to the program
// directory itself; keeps the label digit height. Files are opened by full
// path: the process's working directory is never changed.
void LoadVectorFonts();

// The index of the glyph of c, or -1.
int FindGlyph(const VectorFont* font, char c);
// The glyph index of c and its advance, height and extra metric, or -1
// (the outputs then untouched).
int GetGlyphMetrics(const VectorFont* font, char c, int* advance, int* height, int* extra);
// 0 when the font has *c; a missing character is replaced by its upper
// case when the font has that; -1 when it has neither.
int MapGlyphChar(const VectorFont* font, char* c);
// Stores size * 60 as the font's size factor; -1 (nothing stored) when
// size <= 0.
int SetVectorFontSize(VectorFont* font, double size);

// The drawing state between SetVectorFont and its next call.
struct VectorFontState {
    WINDOW Win = NULL_WIN;
    VectorFontPtr Font;
    int ColorIdx = 0;
    float Scale = 1.0f;
    float Cos = 1.0f;
    float Sin = 0.0f;
    // The scaled direction: cos * scale * 60, sin * scale * 60.
    float CosS = 60.0f;
    float SinS = 0.0f;
    int FixedPitch = 0;
    // Cell width * spacing percent / 100, in font units.
    float Pitch = 0.0f;
    // The device step of one fixed-pitch character along the direction.
    int StepX = 0;
    int StepY = 0;
    int Bold = 0;
    int Underline = 0;
    // The origin of the glyph being drawn, the pen position in font units
    // and its last rotated components.
    int OriginX = 0;
    int OriginY = 0;
    float PenX = 0.0f;
    float PenY = 0.0f;
    int RotX = 0;
    int RotY = 0;
    // Set by the string drawer when a string would run beyond 32766:
    // coordinates are then limited to -32768..32767.
    int Clamp = 0;
};
extern VectorFontState gVectorFont;

// Sets the drawing state, the text-drawing colour and the pen colour of
// win from the colour table. A null font is an assertion and changes
// nothing.
void SetVectorFont(WINDOW win, const VectorFontPtr& font, int colour, float scale, float cos, float sin,
                   int fixedPitch, int spacingPercent, int bold, int underline);
// The width and height of text in device units at the state's font and
// scale (0 without a font); gives 0.
int MeasureVectorText(const char* text, float* width, float* height);
// Draws the glyph of c with its cell origin at the GSS point (x, y); the
// glyph's advance in font units, or -1 when the font lacks c.
int DrawVectorGlyph(char c, int x, int y);
