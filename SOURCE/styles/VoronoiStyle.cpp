// The Voronoi style: its objects' values give the colours of their areas
// (one colour number, or one blended RGB colour, per object), and every
// application computes the diagram the network draws under its managers.
#include "SOURCE/styles/StyleKinds.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/Voronoi.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <new>

namespace {

constexpr int kTxtNoColourMemory = 1311;

// count zeroed entries, or none (with the message) when they cannot be had.
template <class T> void AllocColours(std::vector<T>& arr, size_t count)
{
    try {
        arr.assign(count, T{});
    } catch (const std::bad_alloc&) {
        arr = {};
        MessageDlogTxt(kTxtNoColourMemory);
    }
}

} // namespace

CVoronoiStyle::~CVoronoiStyle()
{
    ForgetVoronoiColours(&mObjColorNo, &mObjRGBColor);
}

void CVoronoiStyle::FreeColourArrays()
{
    ForgetVoronoiColours(&mObjColorNo, &mObjRGBColor);
    mObjColorNo = {};
    mObjRGBColor = {};
}

void CVoronoiStyle::Deactivate(int redraw)
{
    FreeVoronoi();
    InvalidateGrafWin();
    CColorShadeStyle::Deactivate(redraw);
    FreeColourArrays();
}

int CVoronoiStyle::MaxStepCount() const
{
    return HasAreas() ? CColorShadeStyle::MaxStepCount() : 1;
}

int CVoronoiStyle::ApplyObj(CCoreGraficObj* obj, int32_t arrNo)
{
    if (!HasAreas())
        return 0;
    if (!IsShaded())
        return CColorShadeStyle::ApplyObj(obj, arrNo);
    if (const int excluded = IsExcluded(arrNo))
        return excluded;
    const int32_t rgb = ShadeColorOfObj(arrNo);
    if (arrNo >= 0 && size_t(arrNo) < mObjRGBColor.size())
        mObjRGBColor[size_t(arrNo)] = rgb;
    return 0;
}

void CVoronoiStyle::ApplyValue(CCoreGraficObj* obj, int16_t v)
{
    if (!HasAreas() || IsShaded() || !obj)
        return;
    const int32_t arrNo = obj->ArrNo();
    if (arrNo >= 0 && size_t(arrNo) < mObjColorNo.size())
        mObjColorNo[size_t(arrNo)] = uint8_t(v);
}

void CVoronoiStyle::ResetObj(CCoreGraficObj* obj)
{
    ApplyValue(obj, 0);
}

int CVoronoiStyle::SetAllAttribs()
{
    FreeColourArrays();
    const size_t count = size_t(MngrCount()) + 1;
    const bool filled = HasAreas() != 0;
    const bool shaded = filled && IsShaded();
    if (filled)
        AllocColours(mObjColorNo, count);
    if (shaded)
        AllocColours(mObjRGBColor, count);
    const int result = CColorShadeStyle::SetAllAttribs();
    BuildVoronoi(mMngrIndex, GetRowColor(mStepAttribs[0]), filled && !shaded ? &mObjColorNo : nullptr,
                 shaded ? &mObjRGBColor : nullptr);
    if (IsScreenDrawing())
        InvalidateGrafWin();
    return result;
}

const char* CVoronoiStyle::LabelText(int index, char* buf, size_t size) const
{
    if (HasAreas())
        return CColorShadeStyle::LabelText(index, buf, size);
    if (size > 0)
        buf[0] = '\0';
    return buf;
}
