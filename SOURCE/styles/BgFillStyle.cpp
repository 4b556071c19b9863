// The background-fill style: its objects' values give one blended RGB
// colour per object, and every application works out the raster that the
// network draws as the background of the view.
#include "SOURCE/styles/StyleKinds.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/styles/BgFill.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <new>

namespace {

constexpr int kTxtNoObjColourMemory = 1311;

} // namespace

void CBGFillStyle::Deactivate(int redraw)
{
    InvalidateGrafWin();
    CAreaStyle::Deactivate(redraw);
    FreeBGRaster();
    mObjRGBColor = {};
}

int CBGFillStyle::ApplyObj(CCoreGraficObj* /*obj*/, int32_t arrNo)
{
    if (const int excluded = IsExcluded(arrNo))
        return excluded;
    const int32_t rgb = ShadeColorOfObj(arrNo);
    if (arrNo >= 0 && size_t(arrNo) < mObjRGBColor.size())
        mObjRGBColor[size_t(arrNo)] = rgb;
    return 0;
}

int CBGFillStyle::SetAllAttribs()
{
    mFlags |= STYLE_ZEROVALUES | STYLE_FILLED;
    mObjRGBColor = {};
    try {
        mObjRGBColor.assign(size_t(MngrCount()) + 1, 0);
    } catch (const std::bad_alloc&) {
        mObjRGBColor = {};
        MessageDlogTxt(kTxtNoObjColourMemory);
    }
    const int result = CAreaStyle::SetAllAttribs();
    MakeBGColorPixelArray(mMngrIndex, mObjRGBColor);
    if (IsScreenDrawing())
        InvalidateGrafWin();
    return result;
}
