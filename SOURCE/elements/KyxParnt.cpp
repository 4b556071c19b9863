// Parent relations: the room that the value texts of links need beside
// the area of their objects.
#include "SOURCE/elements/ParentRelations.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"

void AddDataBoxSpace(int mngr, CWRect& rect)
{
    if (!gOptnGraf.FachData || !gNetzMngr)
        return;
    CKyxObjArr* arr = gNetzMngr->Obj(uint16_t(mngr));
    if (!arr || !arr->Desc() || !arr->Desc()->IsStrek())
        return;
    const double n = arr->mDB ? double(arr->mDB->GrafFlds().Count(0)) : 0.0;
    // The value-text size in points, of the print preview or the screen.
    const float points = gModes.OptnPreview ? gUserSizes.ScalPrint / 100.0f * gUserSizes.PltFach : gUserSizes.SigFach;
    const double u = PtToMm(points + 1.0f);
    rect.x1 -= u;
    rect.SyncPixels();
    rect.y1 -= n * u + 1;
    rect.SyncPixels();
    rect.x2 += n * u - 1;
    rect.SyncPixels();
    rect.y2 += u;
    rect.SyncPixels();
}
