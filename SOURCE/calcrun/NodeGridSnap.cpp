// The companion command of the untangling tool: every node moved onto the
// nearest point of the drawing grid, its position written into its record.
#include "SOURCE/calcrun/EntflechtMode.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <cmath>

namespace {

constexpr int kTxtNoGrid = 1415;
constexpr int kTxtAskSnap = 1416;
constexpr int kTxtAskGeographic = 1417;
constexpr int kTxtSnapping = 1418;

// The grid width in world units: the user's width is in metres, a network
// that measures lengths in millimetres takes it a thousand times finer.
double GridStep()
{
    const double width = gUserSizes.GridWidth;
    return gNetzMngr && !gNetzMngr->mLengthInMetres ? width * 0.001 : width;
}

// The position rounded to the nearest multiple of step, halves upward.
void RoundToGrid(CWorldPoint& p, double step)
{
    p.SetWorld(step * std::floor((p.WorldX() + step / 2) / step), step * std::floor((p.WorldY() + step / 2) / step));
}

bool UserAgrees()
{
    if (AskOkCancelTxt(kTxtAskSnap) != 1)
        return false;
    return gOptnGraf.Scheme || AskOkCancelTxt(kTxtAskGeographic) == 1;
}

} // namespace

int SnapAllNodesToGrid()
{
    if (!(gUserSizes.GridWidth > 0)) {
        MessageDlogTxt(kTxtNoGrid);
        return -1;
    }
    CKyxObjArr* nodes = IsNetworkOpen() ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    if (!nodes || !UserAgrees())
        return -1;
    const double step = GridStep();
    const int32_t count = nodes->Count();
    int moved = 0;
    bool writeFailed = false;
    for (int32_t n = 1; n <= count; ++n) {
        auto* kno = dynamic_cast<CKnoObj*>(nodes->GetObj(n));
        if (!kno)
            continue;
        StatusBarPrintf(GetStr1(kTxtSnapping), int(n), int(count));
        CWorldPoint snapped = *kno->Pos();
        RoundToGrid(snapped, step);
        if (!MoveKnoWithDependents(kno, snapped)) {
            writeFailed = true;
            continue;
        }
        ++moved;
    }
    StatusBarDefault();
    if (writeFailed && nodes->DB())
        ReportReadWriteError(nodes->DB()->Path());
    return moved;
}
