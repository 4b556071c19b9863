// Chart lines: building a line plainly or from a definition, adding
// points with their ranges and texts, and the construction copy.
#include "SOURCE/charts/ChartLine.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

// The growth step of the point array.
constexpr int kGrowStep = 50;
// The base format of a line whose table is not open.
constexpr char kClosedTableFormat[] = "%.3lf";
// The format of a line that shows a text field: no conversion at all.
constexpr char kTextFieldFormat[] = "?";

// A point text: at most 31 characters, trimmed, OEM letters converted.
void SetPointText(char (&out)[32], const char* text)
{
    std::memset(out, 0, sizeof out);
    const std::string_view source = text ? text : "";
    std::memcpy(out, source.data(), std::min(source.size(), sizeof out - 1));
    OemUmlautsToAnsi(TrimBlanks(out));
}

bool IsNumericField(char dbTyp)
{
    return std::strchr("NFIBOY", dbTyp) != nullptr && dbTyp != '\0';
}

} // namespace

CChartLine::CChartLine(int typ, int color, int width)
{
    mDef.Typ = int16_t(typ);
    mDef.Color = int16_t(color);
    mDef.Width = int16_t(width);
    mDef.FixScale = 1.0f;
    mDef.Do = 1;
    ResetRanges();
}

CChartLine::CChartLine(const CHARTLINEDEF& def, int mngr) : mDef(def)
{
    mYMin = 0;
    mValFormat[0] = mAxisFormat[0] = '\0';
    const int c = mDef.Color;
    mDef.Color = int16_t(c >= 0 && c <= 15 ? ColorOrderIndex(c) : 0);
    mCurScale = mDef.FixScale != 0 ? mDef.FixScale : 1.0;
    const int typ = mngr != 0 ? mngr : mDef.ObjTyp;
    if (typ != 0)
        ReadField(typ);
    if (mDef.OwnName) {
        std::memcpy(mName, mDef.NameText, sizeof mName);
        mName[sizeof mName - 1] = '\0';
    }
    OemUmlautsToAnsi(TrimBlanks(mName));
    OemUmlautsToAnsi(TrimBlanks(mUnit));
    ResetRanges();
}

// The formats, name and unit of the definition's field in the table of
// element manager typ. The formats come from the field's width and
// decimals only, so that a value is always printed with one floating-point
// conversion.
void CChartLine::ReadField(int typ)
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(uint16_t(typ)) : nullptr;
    CKyxDbObj* db = arr && arr->HasDB() ? arr->DB() : nullptr;
    if (!db) {
        AssertFailed("theDB", __FILE__, __LINE__);
        return;
    }
    const int16_t fld = mDef.FldRef.GetFldNoInDB(db);
    const OneObjFld* desc = fld > 0 ? db->FldDescOfRef(mDef.FldRef) : nullptr;
    char base[16] = {};
    std::snprintf(base, sizeof base, "%s", kClosedTableFormat);
    bool text = false;
    if (!db->HasFile()) {
        mDef.Do = 0;
    } else if (!desc || !IsNumericField(desc->DbTyp)) {
        mDef.Do = 0;
        text = desc != nullptr;
    } else {
        std::snprintf(base, sizeof base, "%%%d.%dlf", int(desc->Len), std::max(0, int(desc->Dec)));
    }
    if (text) {
        std::snprintf(mValFormat, sizeof mValFormat, "%s", kTextFieldFormat);
        std::snprintf(mAxisFormat, sizeof mAxisFormat, "%s", kTextFieldFormat);
    } else {
        const char* dot = std::strchr(base, '.');
        const std::string format = std::string("%0") + (dot ? dot : base + 1);
        std::snprintf(mValFormat, sizeof mValFormat, "%s", format.c_str());
        std::snprintf(mAxisFormat, sizeof mAxisFormat, "%s", mValFormat);
    }
    if (desc) {
        std::snprintf(mName, sizeof mName, "%s", desc->Text);
        std::snprintf(mUnit, sizeof mUnit, "%.*s", int(sizeof desc->Unit), desc->Unit);
    }
}

CChartLine::CChartLine(const CChartLine& other)
{
    *this = other;
}

CChartLine& CChartLine::operator=(const CChartLine& other)
{
    if (this == &other)
        return *this;
    mXMin = other.mXMin;
    mXMax = other.mXMax;
    mYMin = other.mYMin;
    mYMax = other.mYMax;
    mCurScale = other.mCurScale;
    mTablePos = other.mTablePos;
    mAxisPos = other.mAxisPos;
    mAreaAlpha = other.mAreaAlpha;
    mDef = other.mDef;
    std::memcpy(mValFormat, other.mValFormat, sizeof mValFormat);
    std::memcpy(mAxisFormat, other.mAxisFormat, sizeof mAxisFormat);
    std::memcpy(mName, other.mName, sizeof mName);
    std::memcpy(mUnit, other.mUnit, sizeof mUnit);
    std::vector<CHARTLINETYPE> points(other.mVals.begin(), other.mVals.begin() + other.mCount);
    points.resize(size_t(other.mCount) + kGrowStep);
    mVals = std::move(points);
    mCount = other.mCount;
    mAlloCount = int32_t(mVals.size());
    return *this;
}

void CChartLine::Clear()
{
    mVals.clear();
    mVals.shrink_to_fit();
    mCount = mAlloCount = 0;
    ResetRanges();
}

void CChartLine::ResetRanges()
{
    mXMin = mXMax = mYMax = 0;
    mYMin = 1e20f;
}

int CChartLine::Grow()
{
    if (mAlloCount >= mCount + 1)
        return 0;
    const int32_t wanted = mCount + kGrowStep;
    try {
        mVals.resize(size_t(wanted));
    } catch (const std::bad_alloc&) {
        InternalError("! _fTryRealloc((void **)&mVals, (size_t)mAlloCount * sizeof(CHARTLINETYPE))", wanted,
                      __FILE__, __LINE__);
        return -1;
    }
    mAlloCount = wanted;
    return 0;
}

void CChartLine::TakeIn(float x, float y, int flag)
{
    ++mCount;
    mXMin = std::min(mXMin, x);
    mXMax = std::max(mXMax, x);
    if (flag == 0) {
        mYMin = std::min(mYMin, y);
        mYMax = std::max(mYMax, y);
    }
}

int CChartLine::AddPoint(float x, float y, int flag, float y2)
{
    if (Grow() != 0)
        return -1;
    if (!(std::fabs(x) <= 1e20f) || !(std::fabs(y) <= 1e36f))
        return -1;
    CHARTLINETYPE& p = mVals[size_t(mCount)];
    p = CHARTLINETYPE{x, y, y2, int16_t(flag), 0, {}};
    const size_t len = std::strlen(mValFormat);
    const bool floatFormat = len > 0 && mValFormat[len - 1] == 'f';
    char text[400] = {};
    std::snprintf(text, sizeof text, floatFormat ? mValFormat : "%f", double(y));
    SetPointText(p.text, text);
    TakeIn(x, y, flag);
    return 0;
}

int CChartLine::AddTextPoint(float x, const char* text, float y, int flag, float y2, uint32_t arrNo)
{
    if (Grow() != 0)
        return -1;
    CHARTLINETYPE& p = mVals[size_t(mCount)];
    p = CHARTLINETYPE{x, y, y2, int16_t(flag), arrNo, {}};
    SetPointText(p.text, text);
    TakeIn(x, y, flag);
    return 0;
}

int CChartLine::AddBreak(float x)
{
    if (Grow() != 0)
        return -1;
    mVals[size_t(mCount)] = CHARTLINETYPE{x, 0, 0, 1, 0, {}};
    ++mCount;
    return 0;
}
