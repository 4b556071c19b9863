// The switch at the nearer end: on the one selected object of an electric
// network the context menu offers the switch of the link end nearer to the
// point clicked (or the single switch of any other object); the command
// turns that switch over.
#include "SOURCE/tools/ExtraTools.h"

#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/tools/ToolTexts.h"

#include <cmath>

using namespace tools;

namespace {

double Distance(const CWorldPoint* a, const CWorldPoint& b)
{
    return a ? std::hypot(a->x - b.x, a->y - b.y) : HUGE_VAL;
}

// 1 for the end of the link when the click lay strictly nearer to it than
// to the start, else 0 (objects that are no links have only the start).
int NearerEnd(CGraficObjwDB* obj)
{
    auto* link = dynamic_cast<CStrObj*>(obj);
    CWorldPoint click;
    if (!link || !GetLastClickPnt(&click))
        return 0;
    return Distance(link->EndPos(0), click) < Distance(link->StartPos(0), click) ? 1 : 0;
}

} // namespace

int GetSwitchFld(CGraficObjwDB** obj, CFldRef** fld, int* end)
{
    *obj = nullptr;
    *fld = nullptr;
    *end = 0;
    if (!IsSingleSelect())
        return 0;
    auto* found = dynamic_cast<CGraficObjwDB*>(GetLastFoundObj());
    CKyxObjArr* mngr = found ? found->Manager() : nullptr;
    if (!mngr || !mngr->mFldMap || !found->HasDB() || !found->DB())
        return 0;
    *obj = found;
    *end = NearerEnd(found);
    gSwitchFldEnd = *end;
    *fld = &(*mngr->mFldMap)[*end ? CFldMap::kSwitch2 : CFldMap::kSwitch1];
    return (*fld)->GetFldNoInDB(found->DB()) > 0 ? 1 : 0;
}

int SwitchFldDisabled(int)
{
    CGraficObjwDB* obj = nullptr;
    CFldRef* fld = nullptr;
    int end = 0;
    return GetSwitchFld(&obj, &fld, &end) ? 0 : 1;
}

int SwitchFldOpen(int)
{
    CGraficObjwDB* obj = nullptr;
    CFldRef* fld = nullptr;
    int end = 0;
    return GetSwitchFld(&obj, &fld, &end) && !obj->GetLogical(*fld) ? 1 : 0;
}

int CmdToggleSwitch()
{
    CGraficObjwDB* obj = nullptr;
    CFldRef* fld = nullptr;
    int end = 0;
    if (!GetSwitchFld(&obj, &fld, &end))
        return -1;
    obj->SetLogical(*fld, obj->GetLogical(*fld) ? 0 : 1);
    if (obj->FlushRec() != 0)
        return -1;
    obj->RecordChanged(0);
    return 0;
}
