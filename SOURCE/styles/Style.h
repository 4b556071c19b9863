// CStyle, the base of the display styles: one value per object of its
// element manager, the step bounds the values fall into and the drawing
// attribute of each step. So far the value array, storing values, the step
// of a value and applying the step's attribute to one object; the kinds
// supply ApplyValue, the field-bound layer supplies the exclusion test.
// Calculating the steps, persistence and the legend come with the styles.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

class CCoreGraficObj;

// Style flags.
inline constexpr int STYLE_AUTOSTEPS = 0x1;
inline constexpr int STYLE_ASCENDING = 0x2;
inline constexpr int STYLE_ZEROVALUES = 0x8;
inline constexpr int STYLE_ABSVALUES = 0x200;

inline constexpr int MAX_STYLE_STEPS = 8;

class CStyle {
public:
    CStyle() = default;
    virtual ~CStyle() = default;
    CStyle(const CStyle&) = delete;
    CStyle& operator=(const CStyle&) = delete;

    // The usable flag (1 after construction); `quiet` is for the
    // field-bound form, which may report why it is not usable.
    virtual int IsUsable(int quiet);
    virtual void SetUsable(int usable) { mUsable = usable; }
    // The record filter switch; nothing in the base.
    virtual void SetFilter(int on) { (void)on; }
    // Non-zero when object arrNo takes no part in the style; 0 in the base.
    virtual int IsExcluded(int32_t arrNo);
    // Writes the attribute value into the object's drawing attributes.
    virtual void ApplyValue(CCoreGraficObj* obj, int16_t attribValue) = 0;

    // mAlloCount := the manager's object count + 50 and the value array
    // made (or resized) for it: 0, or 1 with mAlloCount 0 when the memory
    // cannot be had.
    int AllocValArr();
    // Stores the value of object arrNo (fatal when arrNo >= mAlloCount): 0
    // becomes the zero default when one is set; with STYLE_ABSVALUES a
    // negative value is stored as its absolute value. Objects on other
    // threads may store their own values at the same time.
    void SetVal(int32_t arrNo, float value);
    // The step a value falls into (0 .. step count - 1).
    int StepOfValue(float value) const;
    // The step of the stored value of object arrNo (fatal without values).
    int StepOfObj(int32_t arrNo) const;
    // Unless IsExcluded answers non-zero (that answer is given, nothing
    // changes): marks the object's step as used and applies its attribute.
    int ApplyObj(CCoreGraficObj* obj, int32_t arrNo);

    int StepCount() const { return mStepCount; }
    int StepUsed(int step) const { return mStepUsed[size_t(step)].load(std::memory_order_relaxed); }
    int32_t AlloCount() const { return mAlloCount; }
    // The stored values, indexed by object number; null before AllocValArr.
    const float* ValArr() const { return mValArr.empty() ? nullptr : mValArr.data(); }

    std::array<int16_t, MAX_STYLE_STEPS> mStepAttribs{};
    std::array<float, MAX_STYLE_STEPS + 1> mStepBounds{};
    int mStepCount = MAX_STYLE_STEPS;
    int mFlags = STYLE_AUTOSTEPS | STYLE_ZEROVALUES;
    float mZeroDefault = 0;
    int mZeroDefaultSet = 0;
    int16_t mMngrIndex = 1;
    int mUsable = 1;

private:
    // Written by worker threads applying disjoint objects; every writer
    // stores 1.
    std::array<std::atomic<int16_t>, MAX_STYLE_STEPS> mStepUsed{};
    int32_t mAlloCount = 0;
    // mAlloCount values and 8 bytes more.
    std::vector<float> mValArr;
};
