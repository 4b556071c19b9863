// Keeping the contour lines up to date: the first active contour-map style
// works them out again after the view or the contour options changed.
#include "SOURCE/tools/ContourLines.h"

#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinRefresh.h"

namespace {

constexpr int kContourMapKind = 10;

// The contour options at the last computation.
struct ContourOptions {
    float offset = 0;
    float thickOffset = 0;
    int32_t gridOff = 0;
    bool operator==(const ContourOptions&) const = default;
};
ContourOptions sLastUsed;

ContourOptions CurrentOptions()
{
    return {gOptnTool.EvLinesOffset, gOptnTool.EvLinesThickOffset, gOptnTool.EvLinesGridOff};
}

} // namespace

int RecomputeContourStyle()
{
    for (int i = 0; i < gStyleMngr.Count(); ++i) {
        CStyle* style = gStyleMngr.Style(i);
        if (style && style->mActive && style->IsKind(kContourMapKind)) {
            (void)style->SetAllAttribs(); // the contours' own failures are shown by the computation
            return 1;
        }
    }
    return 0;
}

void RememberContourOptions()
{
    sLastUsed = CurrentOptions();
}

int ContourOptionsChanged()
{
    if (CurrentOptions() == sLastUsed)
        return 0;
    if (RecomputeContourStyle())
        InvalidateGrafWin();
    return 1;
}
