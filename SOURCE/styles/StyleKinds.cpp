// The attribute bits each kind of style writes into an object's drawing
// attributes. Indices are stored plus 1 where 0 means "not set by a
// style", and every value is masked to its field's width.
#include "SOURCE/styles/StyleKinds.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/StdColors.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tools/ContourLines.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/kit/KitConst.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

const int16_t gStyleTextSizes[STYLE_SIZE_VALUES + 1] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                        15, 16, 17, 18, 20, 22, 24, 26, 32, 0};
const int16_t gStyleObjSizes[STYLE_SIZE_VALUES + 1] = {10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110,
                                                       120, 130, 140, 150, 160, 170, 180, 190, 200, 0};

namespace {

// Word 0 bits of the alarm state, filled mark and blinking.
constexpr uint32_t kAlarmStateShift = 1;
constexpr uint32_t kAlarmStateMask = 0x3u << kAlarmStateShift;
constexpr uint32_t kFilledMarkBit = 1u << 3;
constexpr uint32_t kBlinkBit = 1u << 4;
constexpr uint32_t kTextScaleBit = 1u << 19;

// A size table entry; values beyond the table take its last entry.
int SizeEntry(const int16_t* table, int16_t v)
{
    return table[std::clamp<int>(v, 0, STYLE_SIZE_VALUES - 1)];
}

void SetWordBit(CDrawAttribs& a, uint32_t bit, bool on)
{
    a.mWord[0] = on ? a.mWord[0] | bit : a.mWord[0] & ~bit;
}

} // namespace

CDrawAttribs* StyleAttribsOf(CCoreGraficObj* obj)
{
    auto* drawObj = dynamic_cast<CDrawGraficObj*>(obj);
    CDrawAttribs* attribs = drawObj ? drawObj->DrawAttribs() : nullptr;
    return attribs == &gDefDrawAttribs ? nullptr : attribs;
}

void CColorStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetColorRow(v + 1);
}

void CColorStyle::ResetObj(CCoreGraficObj* obj)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetColorRow(0);
}

void CColorShadeStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (!IsShaded()) {
        CColorStyle::ApplyValue(obj, v);
        return;
    }
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetOwnColorValue(v + 1);
}

void CColorShadeStyle::ResetObj(CCoreGraficObj* obj)
{
    CDrawAttribs* a = StyleAttribsOf(obj);
    if (!a)
        return;
    if (IsShaded()) {
        a->mWord[2] = 0;
        a->mWord[0] &= ~1u;
    }
    a->SetColorRow(0);
}

int32_t BlendColors(int32_t a, int32_t b, float t, int sqrtFirst)
{
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    if (sqrtFirst)
        t = std::sqrt(t);
    const double wa = std::pow(double(t), 0.55), wb = std::pow(1.0 - double(t), 0.55);
    int32_t rgb = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double c = wa * double((a >> shift) & 0xFF) + wb * double((b >> shift) & 0xFF);
        rgb |= int32_t(std::min(255.0, c)) << shift;
    }
    return rgb;
}

int32_t CColorShadeStyle::ShadeColor(int16_t a, int16_t b, float t) const
{
    const auto colorOf = [this](int16_t no) {
        return PlainColorMap() ? ColorOfIndex(ColorOrderIndex(no)) : GetRowColor(no);
    };
    return BlendColors(colorOf(a), colorOf(b), t, 0);
}

int CColorShadeStyle::ApplyObj(CCoreGraficObj* obj, int32_t arrNo)
{
    if (!IsShaded())
        return CColorStyle::ApplyObj(obj, arrNo);
    if (const int excluded = IsExcluded(arrNo))
        return excluded;
    const int32_t rgb = ShadeColorOfObj(arrNo);
    if (CDrawAttribs* a = StyleAttribsOf(obj)) {
        a->SetOwnColorValue(rgb);
        const auto c = COLOR(rgb);
        const int nearest = NearestStdColor(int(XVT_COLOR_RED(c)), int(XVT_COLOR_GREEN(c)), int(XVT_COLOR_BLUE(c)));
        a->SetColorRow(GetColorNoByXvtColor(nearest));
    }
    return 0;
}

const char* CColorShadeStyle::LegendRowText(int row, char* buf, size_t size) const
{
    if (!IsShaded() || mTextValues || mDateValues || StepCount() <= 0)
        return CColorStyle::LegendRowText(row, buf, size);
    const float d = float(LegendRowCount()) / float(StepCount());
    const float p = float(row) / d;
    const int i = std::clamp(int(p), 0, MAX_STYLE_STEPS - 1);
    const float lower = mStepBounds[size_t(i)], upper = mStepBounds[size_t(i + 1)];
    std::snprintf(buf, size, mNumFormat, double(lower + (upper - lower) * (p - float(i))));
    const size_t lead = std::strspn(buf, " ");
    std::memmove(buf, buf + lead, std::strlen(buf + lead) + 1);
    return buf;
}

int32_t CColorShadeStyle::ShadeColorOfObj(int32_t arrNo)
{
    if (!HasValArr())
        FatalError("mValArr", arrNo, __FILE__, __LINE__);
    const float x = ValArr()[arrNo];
    const int step = StepOfValue(x);
    const int next = std::min(step + 1, MAX_STYLE_STEPS);
    // t runs from 1 on the step's own bound to 0 on the next one; equal
    // bounds give the next step's colour.
    const float upper = mStepBounds[size_t(step)], lower = mStepBounds[size_t(next)];
    const float t = upper == lower ? 0.0f : (x - lower) / (upper - lower);
    SetStepUsed(step);
    if (step + 1 < MAX_STYLE_STEPS)
        SetStepUsed(step + 1);
    return ShadeColor(mStepAttribs[size_t(step)], mStepAttribs[size_t(std::min(step + 1, MAX_STYLE_STEPS - 1))], t);
}

const char* CAreaStyle::GetTitle(char* buf, size_t size) const
{
    if (!HasAreas()) {
        std::snprintf(buf, size, "%s", GetStr1(KindName()));
        return buf;
    }
    char title[256];
    CColorShadeStyle::GetTitle(title, sizeof title);
    std::snprintf(buf, size, "%s %s", title, GetStr1(KindName()));
    return buf;
}

int CVoronoiStyle::ConflictsWith(const CStyle& other) const
{
    return CColorShadeStyle::ConflictsWith(other) || other.IsKind(13) || (HasAreas() && other.IsKind(14)) ? 1 : 0;
}

int CBGFillStyle::ConflictsWith(const CStyle& other) const
{
    return CColorShadeStyle::ConflictsWith(other) || other.IsKind(14) ? 1 : 0;
}

int CContourMapStyle::ConflictsWith(const CStyle& other) const
{
    return CColorStyle::ConflictsWith(other) || other.IsKind(10) ? 1 : 0;
}

void CContourMapStyle::Deactivate(int redraw)
{
    ClearContours();
    InvalidateGrafWin();
    CColorStyle::Deactivate(redraw);
}

int CContourMapStyle::SetAllAttribs()
{
    const int result = CColorStyle::SetAllAttribs();
    ComputeContours(mMngrIndex, mValueFld, this);
    return result;
}

void CLineWidthStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetLineWidthCode(v + 1);
}

void CLineWidthStyle::ResetObj(CCoreGraficObj* obj)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetLineWidthCode(0);
}

void CLineTypeStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetLineType(v + 1);
}

void CLineTypeStyle::ResetObj(CCoreGraficObj* obj)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetLineType(0);
}

void CFontBitStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        SetWordBit(*a, 1u << mBit, v != 0);
}

void CTextSizeStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetTextSize(SizeEntry(gStyleTextSizes, v));
}

void CTextSizeStyle::ResetObj(CCoreGraficObj* obj)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj)) {
        a->SetTextSize(0);
        SetWordBit(*a, kTextScaleBit, false);
    }
}

void CObjSizeStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetSizeFactorCode(SizeEntry(gStyleObjSizes, v) / 2);
}

void CObjSizeStyle::ResetObj(CCoreGraficObj* obj)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetSizeFactorCode(0);
}

void CPatternStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetFillPattern(v + 1);
}

void CPatternStyle::ResetObj(CCoreGraficObj* obj)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        a->SetFillPattern(0);
}

void CBlinkStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (CDrawAttribs* a = StyleAttribsOf(obj))
        SetWordBit(*a, kBlinkBit, (v & 1) != 0);
}

void CAlarmStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    CDrawAttribs* a = StyleAttribsOf(obj);
    if (!a)
        return;
    a->SetAlarmColorRow(v);
    const uint32_t state = v == 0 ? 0 : (mFlags & STYLE_ALARMSTATE2) ? 2 : 1;
    a->mWord[0] = (a->mWord[0] & ~kAlarmStateMask) | (state << kAlarmStateShift);
    SetWordBit(*a, kFilledMarkBit, v != 0 && (mFlags & STYLE_FILLED));
}

void CAlarmStyle::ResetObj(CCoreGraficObj* obj)
{
    CDrawAttribs* a = StyleAttribsOf(obj);
    if (!a)
        return;
    a->SetAlarmColorRow(0);
    a->mWord[0] &= ~(kAlarmStateMask | kFilledMarkBit);
}
