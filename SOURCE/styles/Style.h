// CStyle, the base of the display styles: one value per object of its
// element manager, the step bounds the values fall into, the drawing
// attribute and legend label of each step, the on and active states, the
// layer filter and the persisted forms. The kinds supply how an attribute
// value is written into an object (ApplyValue); the field-bound layer
// (CDbFldStyle) supplies where the values come from.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/kit/KitTypes.h"

class CBinFile;
class CCoreGraficObj;
class CDbObj;

// Style flags.
inline constexpr int STYLE_AUTOSTEPS = 0x1;
inline constexpr int STYLE_ASCENDING = 0x2;
inline constexpr int STYLE_ALARMSTATE2 = 0x4;
inline constexpr int STYLE_ZEROVALUES = 0x8;
inline constexpr int STYLE_FILLED = 0x100;
inline constexpr int STYLE_ABSVALUES = 0x200;
inline constexpr int STYLE_QUADRATIC = 0x400;
// Option-mask bit of the record filter.
inline constexpr int STYLE_OPT_FILTER = 0x800;

inline constexpr int MAX_STYLE_STEPS = 8;
inline constexpr int STYLE_LABEL_LEN = 32;
// Objects between two progress updates of the passes over a manager.
inline constexpr int STYLE_PROGRESS_EVERY = 20000;

// File versions as compared numbers ("d.d": 100 * major + minor).
inline constexpr int32_t STYLE_VERSION_4_3 = 403;
inline constexpr int32_t STYLE_VERSION_5_0 = 500;
inline constexpr int32_t STYLE_VERSION_9_0 = 900;
inline constexpr int32_t STYLE_VERSION_9_7 = 907;

class CStyle {
public:
    CStyle();
    virtual ~CStyle() = default;
    CStyle(const CStyle&) = delete;
    CStyle& operator=(const CStyle&) = delete;

    // Allocates the value array unless values are texts (1 when it cannot
    // be had), marks the style active and on and resets the extremes; 0.
    virtual int Activate();
    // Resets every object, frees the value array, clears active and on;
    // redraws when asked.
    virtual void Deactivate(int redraw);
    virtual void SetUsable(int usable) { mUsable = usable; }
    virtual void SetOn(int on) { mOn = on; }
    // The style flags that apply to the kind, and 0x800 for the filter.
    virtual int OptionMask() const { return 3587; }
    // The usable flag; `quiet` is for the field-bound form.
    virtual int IsUsable(int quiet);
    // Mode -1 with a filter: 1 unless a pattern matches a layer that is on.
    virtual int IsLayerFiltered(int mode);
    virtual void ApplyValue(CCoreGraficObj* obj, int16_t attribValue) = 0;
    // Draws the legend sample of legend row `step` into box; printed
    // samples draw their lines higher up. The base has none.
    virtual void DrawSample(WINDOW win, const RCT& box, int printing, int step);
    virtual int Typ() const = 0;
    virtual int ValueCount() const = 0;
    // Number of the text naming the kind.
    virtual int KindName() const = 0;
    virtual int HasFilter() const { return 0; }
    virtual void SetFilter(int on) { (void)on; }
    // The title: the name in the base.
    virtual const char* GetTitle(char* buf, size_t size) const;
    virtual int IsShaded() const { return 0; }
    // Non-zero when object arrNo takes no part in the style; 0 in the base.
    virtual int IsExcluded(int32_t arrNo);
    virtual int ConflictsWith(const CStyle& other) const;
    virtual int IsColorKind() const { return 0; }
    int IsKind(int kind) const { return Typ() == kind; }
    virtual int MaxStepCount() const;
    virtual int StepCount() const { return mStepCount; }
    // Text values: the step whose label items match the text.
    virtual int ApplyText(CCoreGraficObj* obj, const char* text);
    // Unless excluded (that answer is given, nothing changes): marks the
    // object's step as used and applies its attribute.
    virtual int ApplyObj(CCoreGraficObj* obj, int32_t arrNo);
    virtual void ResetObj(CCoreGraficObj* obj) { ApplyValue(obj, 0); }
    // Applying to and resetting all objects of the manager.
    virtual int SetAllAttribs();
    virtual int ResetAllAttribs();
    // Stores one value, recomputes the steps, re-applies the object: 1
    // when the extremes changed (the caller re-applies everything).
    virtual int SetObjValue(CCoreGraficObj* obj, float value);
    // 1 when the extremes changed.
    virtual int CalcSteps();
    virtual void Redraw();
    // Reports the internal error of a call a kind does not support.
    void Unsupported() const;
    virtual int LegendRowCount() const { return StepCount(); }
    virtual int LegendHasSingleValues() const { return !mTextLabels && !LegendShowsRanges(); }
    virtual int LegendShowsRanges() const;
    // The style's style from a colour-state record: 0, or -1 for an
    // unknown manager index (text 1529).
    virtual int ReadRecord(CDbObj* table);
    // The persisted block in the form of `version` (100 * major + minor):
    // 0, or -1 on an I/O failure or an unknown manager index.
    virtual int ReadWrite(int write, CBinFile& file, int32_t version);
    // The legend text of bound `index`.
    virtual const char* LabelText(int index, char* buf, size_t size) const;
    // The text of legend row `row`: the label of its bound.
    virtual const char* LegendRowText(int row, char* buf, size_t size) const { return LabelText(row, buf, size); }
    // The style's block of the legend: a title line and one row per step
    // with its sample and its value, range or label. DrawLegendAt draws it
    // at the print position (printing) or into the window's client area;
    // DrawLegend into the block rect (y up: top above bottom). Both give
    // the block's bottom (printing: the print position below it); with
    // measureOnly (screen only) nothing is drawn.
    int DrawLegendAt(WINDOW win, int printing);
    int DrawLegend(WINDOW win, const RCT& block, int printing, int measureOnly);

    // Value array (object count + 50 slots): 0, or 1 with mAlloCount 0.
    int AllocValArr();
    // Stores the value of object arrNo (fatal when arrNo >= mAlloCount).
    void SetVal(int32_t arrNo, float value);
    // An object whose value is read as 0: missing, or taking no part in
    // the drawing (deleted, its zone or its layer switched off).
    static int ObjHasNoValue(const CCoreGraficObj* obj);
    int StepOfValue(float value) const;
    int StepOfObj(int32_t arrNo) const;
    // ResetObj unless the object is excluded (that answer is given).
    int ApplyToObj(CCoreGraficObj* obj, int32_t arrNo);
    // The k-th comma-separated item of label i, or null when the label has
    // fewer than k commas.
    const char* LabelItem(int i, int k, char* buf, size_t size) const;
    // Node colours shown on pipes hide this pipe colour style.
    int IsHiddenByNodeColors() const;
    // The manager that shows the style has visible objects.
    int ShowsObjects() const;

    int StepUsed(int step) const { return mStepUsed[size_t(step)].load(std::memory_order_relaxed); }
    void SetStepUsed(int step) { mStepUsed[size_t(step)].store(1, std::memory_order_relaxed); }
    void ClearStepUsed(int step) { mStepUsed[size_t(step)].store(0, std::memory_order_relaxed); }
    int32_t AlloCount() const { return mAlloCount; }
    // The stored values, indexed by object number; null before AllocValArr.
    const float* ValArr() const { return mValArr.empty() ? nullptr : mValArr.data(); }
    int HasValArr() const { return mValArr.empty() ? 0 : 1; }
    void FreeValArr();
    // The number of objects of the style's manager (0 without one).
    int32_t MngrCount() const;

    float mMaximum = -1e21f;
    float mMinimum = 1e21f;
    std::array<int16_t, MAX_STYLE_STEPS> mStepAttribs{};
    std::array<float, MAX_STYLE_STEPS + 1> mStepBounds{};
    std::array<std::array<char, STYLE_LABEL_LEN>, MAX_STYLE_STEPS + 1> mLabels{};
    int mStepCount = MAX_STYLE_STEPS;
    int mFlags = STYLE_AUTOSTEPS | STYLE_ZEROVALUES;
    int mAbsValues = 0;
    int mAutoSteps = 0;
    int mTextValues = 0;
    int mTextLabels = 0;
    int mDateValues = 0;
    int mZeroClass = 0;
    char mNumFormat[12] = "%.2lf";
    char mName[32] = {};
    char mLayerFilter[32] = {};
    float mZeroDefault = 0;
    int mZeroDefaultSet = 0;
    int16_t mMngrIndex = 1;
    char mMngrTag[16] = "NODE";
    int mUsable = 1;
    int mActive = 0;
    int mOn = 0;
    int mLayerFiltered = 0;
    int mStyleNo = -1;
    int mInLegend = 1;

protected:
    // The attribute value of a step, the step held to 0..7.
    int SampleAttrib(int step) const;
    // Clamps the step count to 2 .. MaxStepCount and the attribute values
    // to 0 .. ValueCount - 1 (stored values may hold anything).
    void ClampSteps();

private:
    int ReadWriteItems(int write, CBinFile& file, int32_t version);
    void CalcAutoBounds(float overallMax, float overallMin);
    void CalcManualBounds(float overallMax, float overallMin);

    // Written by worker threads applying disjoint objects; every writer
    // stores 1.
    std::array<std::atomic<int16_t>, MAX_STYLE_STEPS> mStepUsed{};
    int32_t mAlloCount = 0;
    // mAlloCount values and 8 bytes more.
    std::vector<float> mValArr;
};

// Node colours are shown on the pipes: the option is on and the open
// network's node sizes are not in use (its node display class is 0).
bool NodeColorsOnPipes();

