// What the main window makes at start for every plan window and frees at
// close: the four screen cursors, the six pens and brushes the plan windows
// share, and the fonts of the internal editor and of the plan labels.
#pragma once

#include "platform/forms/Canvas.h"

#include <cstdint>
#include <optional>
#include <string>

// The shared drawing objects; empty outside the program's run.
extern std::optional<forms::Brush> PinselLeer, PinselWeiss, PinselMarkierung;
extern std::optional<forms::Pen> StiftMarkierung, StiftWeiss, StiftSchwarz;

// The font description of the plan labels, field by field as the Windows
// LOGFONT holds it.
struct TLogFont {
    int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 400;
    uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
    uint8_t lfOutPrecision = 3, lfClipPrecision = 2, lfQuality = 2, lfPitchAndFamily = 2;
    std::string lfFaceName; // at most 31 characters
};

extern TLogFont BeschriftungLogFont;
// The internal editor's font; made at an interactive start.
extern std::optional<forms::Font> EditorSchrift;

// Registers the screen cursors 1 "FRAGCURS", 2 "ZINCURS", 3 "ZOUTCURS" and
// 4 "Fadenkreuz"; false when one of them has no shape.
bool CursorsLaden();
// Makes the six drawing objects, the marked ones in `markierung`; a
// negative value (no colour) gives red. The element marking of the plan
// drawing takes the same pen and brushes.
void ZeichenobjekteAnlegen(int32_t markierung);
void ZeichenobjekteFreigeben();
// Fills the label font from its height and face name (cut to 31
// characters) and makes the editor font.
void SchriftenAnlegen(int32_t beschriftungHoehe, const std::string& beschriftungName,
                      const std::string& editorName, int32_t editorFarbe, int32_t editorHoehe);
