// Find street: the pipes whose street matches the name the user gives are
// marked and selected, the table editor shows the first of them and the
// view zooms to all of them with a margin.
#include "SOURCE/tools/ExtraTools.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DevRects.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/loadprof/StreetSearch.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/views/Zoom.h"

#include <algorithm>
#include <cmath>

using namespace tools;

namespace {

constexpr int kTxtPrompt = 2924;
constexpr int kTxtNone = 1681;
constexpr int kTxtSeveral = 2925;
constexpr int kMaxStreet = 254;

// The name asked last, offered again.
char sStreet[kMaxStreet + 1] = {};

// Selects the marked pipes, opens the table editor at the first and gives
// their joint rectangle; false when none is left to show.
bool SelectMarked(float extent[4])
{
    CKyxObjArr* pipes = Arr(LEIMNGR);
    bool any = false;
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
        if (!Live(pipe) || !(pipe->mState & OBJSTATE_AUXBIT1))
            continue;
        float rect[4] = {};
        pipe->Rect(rect);
        if (!any) {
            (void)OpenEdiWin(LEIMNGR, pipe->RecNo(), 0);
            std::copy(rect, rect + 4, extent);
            any = true;
        } else {
            UnionFloatRect(extent, rect);
        }
        pipe->SetSelected(1);
    }
    gNetzMngr->UpdateSelection();
    return any;
}

} // namespace

void CmdFindStreet()
{
    if (!gNetzMngr)
        return;
    GetStringDlog(-1, sStreet, kMaxStreet, 1, "%s", GetStr1(kTxtPrompt));
    if (gStrDlogCancelled || !*sStreet)
        return;
    int distinct = 0;
    if (MarkPipesOfStreet(sStreet, 1, &distinct) == 0) {
        MessageDlog(GetStr1(kTxtNone), 1);
        return;
    }
    if (distinct > 1)
        MessageDlog(GetStr1(kTxtSeveral), sStreet, distinct);
    (void)ZoomToBorder(0);
    gNetzMngr->SelectAll(1, 0, 1, 0);
    float r[4] = {};
    if (!SelectMarked(r))
        return;
    const double margin = std::max(std::fabs(r[2] - r[0]), std::fabs(r[3] - r[1])) / 4;
    (void)ZoomToWorldCoords(float(std::min(r[0], r[2]) - margin), float(std::min(r[1], r[3]) - margin),
                            float(std::max(r[0], r[2]) + margin), float(std::max(r[1], r[3]) + margin), 0);
}
