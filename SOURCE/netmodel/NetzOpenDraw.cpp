// Drawing the whole network: the background fill and the Voronoi areas
// first, every manager in draw order, bends only while some of them are
// selected, the contour lines, the grid and the cadastre grid right above
// the polygons, with the draw time in the trace.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/BgFill.h"
#include "SOURCE/styles/Voronoi.h"
#include "SOURCE/tools/ContourLines.h"
#include "SOURCE/views/KataSheet.h"

#include <chrono>

namespace {

constexpr uint16_t kBendCode = 1010;

} // namespace

void CNetzManager::DrawAll(int filtered)
{
    const auto start = std::chrono::steady_clock::now();
    // The background fill and the Voronoi areas lie under every manager.
    if (!filtered) {
        (void)BitMapOutput(); // nothing to draw without a raster
        DrawVoronoi();
    }
    for (int n = 0; n < MAXMNGROBJCTS && mDrawOrder[size_t(n)] != 0; ++n) {
        const uint16_t m = mDrawOrder[size_t(n)];
        CKyxObjArr* mngr = mObjects[m];
        if (!mngr || !mngr->Desc())
            continue;
        // Bends are drawn only while some of them are selected.
        if (mngr->Desc()->TypeCode() == kBendCode && mngr->SelectCount() == 0)
            continue;
        // A DXF export puts each manager's objects on the layer of its type.
        gDxfLayerType = m;
        mngr->DrawAll(filtered);
        if (m != POLYGONMNGR)
            continue;
        // The contour lines and the grids lie above the polygons and below
        // everything else.
        DrawContours();
        if (gOptnGraf.Grid)
            DrawGrid(0);
        if (gOptnGraf.Kat)
            UpdateKataGrid();
        DrwTxResetScale();
    }
    gDxfLayerType = 0;
    mDrawAllMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    TraceMsg(1, "DrawAll: %lf Millisekunden;\n", mDrawAllMs);
}
