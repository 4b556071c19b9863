// Text drawing: one text state for every text of the plan and its
// decorations. A caller sets a font on a window (a Windows logical font or
// the stroke font), a size in device units, a direction and an alignment,
// then draws texts at GSS reference points; the same calls serve the
// screen, the printer, the print preview and the DXF export. The plot-text
// metrics (character width, line height, line spacing) are computed here
// too, and long texts are broken into lines.
#pragma once

#include "SOURCE/draw/VectorFont.h"
#include "platform/kit/KitTypes.h"
#include "platform/kit/NativeFont.h"
#include "platform/os/LogFont.h"

#include <cstdint>
#include <string>

// The text-drawing state.
struct KyxDrwTx {
    VectorFontPtr VectFont;  // stroke font when no Windows font is used
    int Size = 0;            // font size in device units
    float DirX = 1.0f;       // base-line direction: cosine and sine
    float DirY = 0.0f;
    int Align = 1;           // 1 left, 2 centred, 3 decimal separator, 4 right
    int Bold = 0;            // 1 bold, -1 thin, 0 normal
    int Italic = 0;
    int Underline = 0;
    int ColorIdx = 0;        // colour index and its kit colour value
    int32_t Color = 0;
    int Upright = 0;         // turn downward and leftward texts half a circle
    float LineH = 0.0f;      // height and width of a character of the font
    float CharW = 0.0f;
    int UseWinFont = 0;      // 1 while a Windows font is in use
    HDC Hdc = nullptr;       // native context of Win
    HFONT WinHFnt = nullptr; // the Windows font made last, owned here
    WINDOW Win = NULL_WIN;
    float VectScale = 1.0f;  // scale of the value-text stroke font
    float PlotLineH = 0.0f;  // plot line height (with spacing)
    float PlotCharW = 0.0f;
    float PlotLineSp = 0.0f; // extra plot line spacing
};
extern KyxDrwTx gKyxDrwTx;

// Direction in tenths of a degree; with upright, texts running leftwards
// or downwards are turned half a circle.
int TextAngle(float dirX, float dirY, int upright);
// Scale of a stroke font for a size in device units and the resulting
// character width and height (either output may be null); 1 without a
// font or with a cell height of 0 (the latter an internal error "y = 0").
float VectorFontScale(const VectorFont* font, float size, int* charW, int* charH);

// Sets the state and the font. Without a log font, or while exporting,
// the stroke font is used.
void DrwTxSetFont(WINDOW win, const LOGFONTA* logFont, const VectorFontPtr& vectFont, float size, float dirX,
                  float dirY, int upright, int align, int colorIdx, int bold, int italic, int underline);
// The value-text font on the graphic window: its stroke font, and its log
// font when value texts use Windows fonts; align 0 means 1.
void DrwTxSetValueFont(float size, float dirX, float dirY, int upright, int align, int colorIdx);
// A font on the graphic window with the value-text log font (when value
// texts use Windows fonts), upright; align 0 means 1.
void DrwTxSetFontGrafWin(const VectorFontPtr& vectFont, float size, float dirX, float dirY, int align, int colorIdx,
                         int bold, int italic);
void DrwTxSetFontGrafWinEx(const VectorFontPtr& vectFont, float size, float dirX, float dirY, int align,
                           int colorIdx, int bold, int italic, int underline);
// The plot font on win; align 0 means 3 (decimal separator) with
// gOptnGraf.FachCPos, else 2.
void DrwTxSetPlotFont(WINDOW win, float dirX, float dirY, int colorIdx, int bold, int italic, int underline, int align);

// Recomputes the plot-text metrics for a text size in points (0: the
// options' size of the screen or the print preview).
void DrwTxSetScale(float scale);
void DrwTxResetScale();
// factor times the options' size of the print preview or the screen.
void DrwTxSetScaleRel(float factor);
// 1 when the plot-text size came from an explicit scale.
int DrwTxIsScaled();

// Measures a text in the current font: ints rounded, floats exact (any
// output may be null); with fullHeight the font's full height, else its
// ascent without internal leading. Gives the int height.
int MeasureText(const char* text, int* w, int* h, float* fw, float* fh, int fullHeight);
int MeasurePlotText(const char* text, int* w, int* h, float* fw, float* fh);

// Draws one line of text at a GSS reference point with the state's
// alignment; maxWidth (0: none) bounds decimal alignment, boxFlag asks for
// a background box. The caller's text is never changed. 0; -1 when an
// export write failed.
int DrwTxDrawPlotText(int x, int y, const char* text, float maxWidth, int boxFlag);
int DrwTxDrawText(int x, int y, const char* text);
// Formatted texts; any length is drawn whole.
int DrwTxPrintf(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
int DrwTxPrintfAt(float x, float y, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Draws text in lines ending before the right edge (0: none), a carriage
// return starting a new line; with measureOnly nothing is drawn. The y
// below the last line.
float DrwTxWrapText(float x, float y, int rightEdge, int unused, const char* text, int measureOnly);

// Draws a text with the current stroke-font state from (x, y). 0; -1
// without a stroke font.
int DrawVectorText(const char* text, int16_t x, int16_t y);

// Clears gOptnGraf.FachTrueType and gOptnGraf.LblTrueType when their log
// font's face is not installed.
void CheckTrueTypeFonts();

// The text as the DXF export writes it: umlauts to the Windows code page,
// "\xAE" as "(R)", carriage returns and line feeds as blanks.
std::string ExportText(const char* text);
// The angle (degrees) and height of an exported text.
double ExportTextAngle();
double ExportTextHeight();
