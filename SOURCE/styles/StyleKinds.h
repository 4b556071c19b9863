// The kinds of display style: each writes its attribute value into its own
// bits of an object's drawing attributes and says how many values it
// offers, which options apply and which text names it.
#pragma once

#include "SOURCE/styles/DbFldStyle.h"

#include <cstdint>
#include <vector>

class CDrawAttribs;

// The object's own drawing attributes; null for objects that share the
// default record (a style must never write into that).
CDrawAttribs* StyleAttribsOf(CCoreGraficObj* obj);

// Point sizes of the text-size kind and percentages of the object-size kind.
inline constexpr int STYLE_SIZE_VALUES = 20;
extern const int16_t gStyleTextSizes[STYLE_SIZE_VALUES + 1];
extern const int16_t gStyleObjSizes[STYLE_SIZE_VALUES + 1];

class CColorStyle : public CDbFldStyle {
public:
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void ResetObj(CCoreGraficObj* obj) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int Typ() const override { return 1; }
    int ValueCount() const override { return 16; }
    int KindName() const override { return 2321; }
    int OptionMask() const override { return 3595; }
    int IsColorKind() const override { return 1; }
};

// The blend of two kit colours (0x00RRGGBB) at t: a weighed by t^0.55, b
// by (1 - t)^0.55, t square-rooted first with sqrtFirst; each channel
// limited to 255. The weights add up to more than 1, so a blend is lighter
// than either end in its middle. t is held to 0 .. 1.
int32_t BlendColors(int32_t a, int32_t b, float t, int sqrtFirst);

// A colour style whose flag bit 3 blends the colours between anchor steps.
class CColorShadeStyle : public CColorStyle {
public:
    int IsShaded() const override { return (mFlags & STYLE_ZEROVALUES) ? 1 : 0; }
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void ResetObj(CCoreGraficObj* obj) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int StepCount() const override { return IsShaded() ? mStepCount - 1 : mStepCount; }
    int MaxStepCount() const override { return IsShaded() ? 3 : CColorStyle::MaxStepCount(); }
    int LegendRowCount() const override { return IsShaded() ? 4 : mStepCount; }
    int LegendHasSingleValues() const override { return IsShaded() ? 1 : CColorStyle::LegendHasSingleValues(); }
    int LegendShowsRanges() const override { return IsShaded() ? 0 : CColorStyle::LegendShowsRanges(); }
    // Shaded: the colour blended between the step's two anchor colours by
    // the value's place in the step, with the nearest colour row.
    int ApplyObj(CCoreGraficObj* obj, int32_t arrNo) override;
    // Shaded: the value at the row's place on the colour ramp, the four
    // rows spread over the classes, in the legend's number format.
    const char* LegendRowText(int row, char* buf, size_t size) const override;
    // The blended colour of object arrNo (shaded styles), marking its
    // steps as used.
    int32_t ShadeColorOfObj(int32_t arrNo);
    // The fixed kind colour in the kit's colour form.
    virtual int32_t KindColor() const { return 0x7000000; }
    // The blend of the colours of colour numbers a and b, a weighed by t:
    // their display colours, or with PlainColorMap their colour-map
    // entries as they are.
    virtual int32_t ShadeColor(int16_t a, int16_t b, float t) const;
    virtual int PlainColorMap() const { return 0; }
    virtual int HasAreas() const { return 0; }
};

// Voronoi areas around the objects and the smooth background fill: colour
// shades whose colours fill areas.
class CAreaStyle : public CColorShadeStyle {
public:
    int32_t KindColor() const override { return 0xBFFFFFF; }
    // With areas: the field-bound title and the kind's name.
    const char* GetTitle(char* buf, size_t size) const override;
};

// The Voronoi areas around the objects of a point-like manager: only their
// borders in the colour of step 0, or (flag bit 8) the areas filled in the
// colour of each object's step, blended with flag bit 3. The objects' own
// drawing attributes stay as they are.
class CVoronoiStyle : public CAreaStyle {
public:
    CVoronoiStyle() = default;
    ~CVoronoiStyle() override;
    int Typ() const override { return 13; }
    int KindName() const override { return 3469; }
    int OptionMask() const override { return 1803; }
    int HasAreas() const override { return (mFlags & STYLE_FILLED) ? 1 : 0; }
    int PlainColorMap() const override { return HasAreas(); }
    // Also with every other Voronoi style and, while the areas are filled,
    // with every background fill.
    int ConflictsWith(const CStyle& other) const override;
    // Drops the diagram and both colour arrays, then the base switch-off.
    void Deactivate(int redraw) override;
    int MaxStepCount() const override;
    // Filled and shaded: the object's blended colour; filled: its step's
    // colour number; borders only: nothing.
    int ApplyObj(CCoreGraficObj* obj, int32_t arrNo) override;
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void ResetObj(CCoreGraficObj* obj) override;
    // Fills the colour arrays through the base pass, then computes the
    // diagram for the current view.
    int SetAllAttribs() override;
    // Borders only have no labels.
    const char* LabelText(int index, char* buf, size_t size) const override;

    // Colour number (filled) or RGB colour (filled and shaded) of every
    // array number, index 0 unused; empty otherwise.
    std::vector<uint8_t> mObjColorNo;
    std::vector<int32_t> mObjRGBColor;

private:
    void FreeColourArrays();
};

// The smooth background fill: every object of the manager gets its
// blended colour, and the background of the view takes the colours of the
// nearest objects, mixed by the inverse square of their spacing (BgFill.h).
// The objects' own drawing attributes stay as they are.
class CBGFillStyle : public CAreaStyle {
public:
    // Invalidates the graphic window, then the base switch-off; drops the
    // raster and the colour array.
    void Deactivate(int redraw) override;
    void ApplyValue(CCoreGraficObj*, int16_t) override {}
    void ResetObj(CCoreGraficObj*) override {}
    int Typ() const override { return 14; }
    int KindName() const override { return 3471; }
    int PlainColorMap() const override { return 1; }
    // Also with every other background fill.
    int ConflictsWith(const CStyle& other) const override;
    // The object's blended colour into mObjRGBColor.
    int ApplyObj(CCoreGraficObj* obj, int32_t arrNo) override;
    int MaxStepCount() const override { return 3; }
    // Always shaded and with areas: fills the colour array through the
    // base pass, then works the raster out for the current view.
    int SetAllAttribs() override;
    int OptionMask() const override { return 1539; }
    int HasAreas() const override { return 1; }

    // The RGB colour of every array number, index 0 unused; empty while
    // the style is not applied.
    std::vector<int32_t> mObjRGBColor;
};

// Contour lines of the field's values over the plan, coloured by the
// style's classes; the objects' own drawing attributes stay as they are.
class CContourMapStyle : public CColorStyle {
public:
    void ApplyValue(CCoreGraficObj*, int16_t) override {}
    void ResetObj(CCoreGraficObj*) override {}
    int Typ() const override { return 10; }
    int KindName() const override { return 3065; }
    int OptionMask() const override { return 1539; }
    int ConflictsWith(const CStyle& other) const override;
    // Drops the contour lines and redraws, then the base switch-off.
    void Deactivate(int redraw) override;
    // The base pass, then the contour lines of the style's field.
    int SetAllAttribs() override;
};

// The kinds that write one bit field of the drawing attributes.
class CAttribStyle : public CDbFldStyle {
public:
    int OptionMask() const override { return 3587; }
};

class CLineWidthStyle : public CAttribStyle {
public:
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void ResetObj(CCoreGraficObj* obj) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int Typ() const override { return 2; }
    int ValueCount() const override { return 8; }
    int KindName() const override { return 1366; }
};

class CLineTypeStyle : public CAttribStyle {
public:
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void ResetObj(CCoreGraficObj* obj) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int Typ() const override { return 3; }
    int ValueCount() const override { return 18; }
    int KindName() const override { return 1367; }
};

// Bold, italic and underline: one bit each of the font-style field.
class CFontBitStyle : public CAttribStyle {
public:
    explicit CFontBitStyle(int bit) : mBit(bit) {}
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int ValueCount() const override { return 2; }

private:
    int mBit;
};

class CBoldStyle : public CFontBitStyle {
public:
    CBoldStyle() : CFontBitStyle(15) {}
    int Typ() const override { return 4; }
    int KindName() const override { return 2324; }
};

class CItalicStyle : public CFontBitStyle {
public:
    CItalicStyle() : CFontBitStyle(16) {}
    int Typ() const override { return 5; }
    int KindName() const override { return 2325; }
};

class CUnderlineStyle : public CFontBitStyle {
public:
    CUnderlineStyle() : CFontBitStyle(17) {}
    int Typ() const override { return 6; }
    int KindName() const override { return 2326; }
};

class CTextSizeStyle : public CAttribStyle {
public:
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void ResetObj(CCoreGraficObj* obj) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int Typ() const override { return 7; }
    int ValueCount() const override { return STYLE_SIZE_VALUES; }
    int KindName() const override { return 2327; }
};

class CObjSizeStyle : public CAttribStyle {
public:
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void ResetObj(CCoreGraficObj* obj) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int Typ() const override { return 8; }
    int ValueCount() const override { return STYLE_SIZE_VALUES; }
    int KindName() const override { return 2328; }
};

class CPatternStyle : public CAttribStyle {
public:
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void ResetObj(CCoreGraficObj* obj) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int Typ() const override { return 9; }
    int ValueCount() const override { return 8; }
    int KindName() const override { return 3064; }
};

class CBlinkStyle : public CAttribStyle {
public:
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int Typ() const override { return 11; }
    int ValueCount() const override { return 2; }
    int KindName() const override { return 3277; }
};

class CAlarmStyle : public CAttribStyle {
public:
    void ApplyValue(CCoreGraficObj* obj, int16_t v) override;
    void ResetObj(CCoreGraficObj* obj) override;
    void DrawSample(WINDOW win, const RCT& box, int printing, int step) override;
    int Typ() const override { return 12; }
    int ValueCount() const override { return 16; }
    int KindName() const override { return 3400; }
    int OptionMask() const override { return 3847; }
};
