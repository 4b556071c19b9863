// The display style base: value array, stored values, steps of values,
// applying a step's attribute to one object, the layer filter and
// conflicts between styles.
#include "SOURCE/styles/Style.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/conflists/StyleTables.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"

#include "SOURCE/objects/CoreGraficObj.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// Floats in the 8 extra bytes behind the values.
constexpr int32_t kExtraFloats = 2;

} // namespace

CStyle::CStyle()
{
    StyleAttribValues values{};
    DefaultAttribValues(values, COLORSTYLE, MAX_STYLE_STEPS, 1, 0);
    std::copy_n(values.begin(), MAX_STYLE_STEPS, mStepAttribs.begin());
}

int32_t CStyle::MngrCount() const
{
    if (!gNetzMngr || mMngrIndex < 1 || mMngrIndex > gNetzMngr->mMaxObj)
        return 0;
    const CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(mMngrIndex));
    return mngr ? mngr->Count() : 0;
}

int CStyle::Activate()
{
    if (AllocValArr())
        return 1;
    mActive = 1;
    mOn = 1;
    mMaximum = -1e21f;
    mMinimum = 1e21f;
    return 0;
}

void CStyle::Deactivate(int redraw)
{
    ResetAllAttribs();
    FreeValArr();
    mActive = 0;
    mOn = 0;
    if (redraw)
        Redraw();
}

int CStyle::IsUsable(int /*quiet*/)
{
    return mUsable;
}

int CStyle::IsExcluded(int32_t /*arrNo*/)
{
    return 0;
}

const char* CStyle::GetTitle(char* buf, size_t size) const
{
    std::snprintf(buf, size, "%s", mName);
    return buf;
}

int CStyle::MaxStepCount() const
{
    return std::min(ValueCount(), MAX_STYLE_STEPS);
}

void CStyle::Unsupported() const
{
    AssertFailed("Invalid Call", __FILE__, __LINE__);
}

int CStyle::LegendShowsRanges() const
{
    return gOptnGraf.StyleLegAtoB || IsKind(3) ? 1 : 0;
}

int CStyle::AllocValArr()
{
    if (mTextValues)
        return 0;
    const int32_t count = MngrCount() + 50;
    try {
        mValArr.resize(size_t(count + kExtraFloats));
    } catch (const std::bad_alloc&) {
        mAlloCount = 0;
        return 1;
    }
    mAlloCount = count;
    return 0;
}

void CStyle::FreeValArr()
{
    std::vector<float>().swap(mValArr);
    mAlloCount = 0;
}

void CStyle::SetVal(int32_t arrNo, float value)
{
    if (arrNo < 0 || arrNo >= mAlloCount)
        FatalError("ArrNo < mAlloCount", arrNo, __FILE__, __LINE__);
    if (value == 0 && mZeroDefaultSet)
        value = mZeroDefault;
    if ((mFlags & STYLE_ABSVALUES) && value < 0)
        value = std::fabs(value);
    mValArr[size_t(arrNo)] = value;
}

int CStyle::ObjHasNoValue(const CCoreGraficObj* obj)
{
    return !obj || obj->IsInactive() ? 1 : 0;
}

int CStyle::StepOfValue(float value) const
{
    const bool ascending = (mFlags & STYLE_ASCENDING) != 0;
    const int count = std::clamp(StepCount(), 1, MAX_STYLE_STEPS);
    for (int i = 0; i < count; ++i) {
        const float bound = mStepBounds[size_t(i + 1)];
        if (ascending ? value <= bound : bound <= value)
            return i;
    }
    return count - 1;
}

int CStyle::StepOfObj(int32_t arrNo) const
{
    if (mValArr.empty())
        FatalError("mValArr", 0, __FILE__, __LINE__);
    if (arrNo < 0 || arrNo >= mAlloCount)
        FatalError("ArrNo < mAlloCount", arrNo, __FILE__, __LINE__);
    return StepOfValue(mValArr[size_t(arrNo)]);
}

int CStyle::ApplyObj(CCoreGraficObj* obj, int32_t arrNo)
{
    if (const int excluded = IsExcluded(arrNo))
        return excluded;
    const int step = StepOfObj(arrNo);
    SetStepUsed(step);
    ApplyValue(obj, mStepAttribs[size_t(step)]);
    return 0;
}

int CStyle::ApplyText(CCoreGraficObj* obj, const char* text)
{
    if (const int excluded = obj ? IsExcluded(obj->ArrNo()) : 0)
        return excluded;
    const int count = std::clamp(StepCount(), 1, MAX_STYLE_STEPS);
    int found = count - 1;
    char item[STYLE_LABEL_LEN];
    for (int i = 0; i < count && found == count - 1; ++i) {
        for (int k = 0; LabelItem(i, k, item, sizeof item); ++k) {
            if (WildcardMatch(item, text ? text : "") == 0) {
                found = i;
                break;
            }
        }
    }
    SetStepUsed(found);
    ApplyValue(obj, mStepAttribs[size_t(found)]);
    return 0;
}

int CStyle::ApplyToObj(CCoreGraficObj* obj, int32_t arrNo)
{
    if (const int excluded = IsExcluded(arrNo))
        return excluded;
    ResetObj(obj);
    return 0;
}

int CStyle::SetObjValue(CCoreGraficObj* obj, float value)
{
    if (!mTextValues && !HasValArr() && AllocValArr())
        return 0;
    const int32_t arrNo = obj ? obj->ArrNo() : 0;
    if (arrNo >= mAlloCount)
        AllocValArr();
    SetVal(arrNo, value);
    const int changed = CalcSteps();
    ApplyObj(obj, arrNo);
    for (int i = 0; i < MAX_STYLE_STEPS; ++i)
        SetStepUsed(i);
    return changed;
}

const char* CStyle::LabelItem(int i, int k, char* buf, size_t size) const
{
    const char* rest = mLabels[size_t(i)].data();
    const size_t len = strnlen(rest, STYLE_LABEL_LEN);
    std::string label(rest, len);
    size_t pos = 0;
    for (int c = 0; c < k; ++c) {
        pos = label.find(',', pos);
        if (pos == std::string::npos)
            return nullptr;
        ++pos;
    }
    std::snprintf(buf, size, "%s", label.c_str() + pos);
    TrimBlanks(buf);
    buf[std::strcspn(buf, ",:")] = 0;
    OemUmlautsToAnsi(buf);
    return buf;
}

int CStyle::IsLayerFiltered(int mode)
{
    if (mode != -1 || IsBlankStr(mLayerFilter)) {
        mLayerFiltered = 0;
        return 0;
    }
    char filter[sizeof mLayerFilter + 1];
    std::snprintf(filter, sizeof filter, "%.*s", int(sizeof mLayerFilter), mLayerFilter);
    for (char* c = filter; *c; ++c)
        *c = char(std::toupper(static_cast<unsigned char>(*c)));
    int result = 1;
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    for (char* save = nullptr, *pat = strtok_r(filter, ";", &save); pat && result && data;
         pat = strtok_r(nullptr, ";", &save)) {
        for (const auto& [id, rec] : data->ProjectMap().Projects()) {
            if (!(rec.LoadFlags() & PRJ_VISIBLE))
                continue;
            std::string name(rec.mTitle);
            for (char& c : name)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            if (WildcardMatch(pat, name.c_str()) == 0) {
                result = 0;
                break;
            }
        }
    }
    mLayerFiltered = result;
    return result;
}

int CStyle::ConflictsWith(const CStyle& other) const
{
    if (HasFilter() && other.HasFilter())
        return 0;
    if (mMngrIndex != other.mMngrIndex)
        return 0;
    return IsKind(other.Typ());
}

void CStyle::ClampSteps()
{
    mStepCount = std::clamp(mStepCount, 2, std::max(2, MaxStepCount()));
    const int top = std::max(0, ValueCount() - 1);
    for (int16_t& v : mStepAttribs)
        v = int16_t(std::clamp<int>(v, 0, top));
}

