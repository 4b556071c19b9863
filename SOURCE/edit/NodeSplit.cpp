// Placing a new node on a pipe: the node input mode places it at the
// point, and it takes the ground height between the pipe's end nodes.
#include "SOURCE/edit/NodeInsert.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/NodeRemove.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>

namespace {

constexpr int kTxtNoHeight = 3466;

std::string DescribeOf(CCoreGraficObj* obj)
{
    char text[512] = {};
    return obj ? obj->Describe(text) : "";
}

bool HasColumn(CGraficObjwDB* obj, CFldRef& ref)
{
    return obj->HasDB() && obj->DB()->HasFile() && ref.GetFldNoInDB(obj->DB()) > 0;
}

// The ground height between the ends; without both heights the node gets
// none and, unless data change in bulk or the network is electric, the
// user is told which node has one.
void InterpolateGroundHeight(CGraficObjwDB* node, CGraficObjwDB* start, CGraficObjwDB* end, double f)
{
    CFldRef geoh("GEOH");
    // Node tables without a ground-height column have nothing to
    // interpolate or tell.
    if (!HasColumn(node, geoh))
        return;
    const double hs = start->dGetFld(geoh);
    const double he = end->dGetFld(geoh);
    if (hs != 0 && he != 0) {
        node->SetDouble(geoh, (1 - f) * hs + f * he);
    } else if (!gBulkUpdate && !(gNetzMngr && IsElectricMedium(gNetzMngr->Medium()))) {
        const std::string own = DescribeOf(node);
        const std::string other = DescribeOf(hs != 0 ? start : end);
        MessageDlog(GetStr1(kTxtNoHeight), own.c_str(), other.c_str());
    }
}

// The heights of a node placed at fraction f of the pipe: its ground
// height and, for nodes of manager 1, its invert level.
void InterpolateHeights(CGraficObjwDB* node, CStrObj* pipe, double f, int knoMngr)
{
    auto* start = dynamic_cast<CGraficObjwDB*>(pipe->StartKno());
    auto* end = dynamic_cast<CGraficObjwDB*>(pipe->EndKno());
    if (!start || !end)
        return;
    InterpolateGroundHeight(node, start, end, f);
    if (knoMngr == KNOMNGR) {
        CFldRef invert("INVERT");
        const float is = start->GetFloat(invert);
        const float ie = end->GetFloat(invert);
        node->SetFloat(invert, float((1 - f) * is + f * ie));
    }
}

} // namespace

CMoveableObj* InsertNodeOnLink(const CWorldPoint& pnt, int knoMngr, CStrObj* pipe)
{
    auto* mode = dynamic_cast<CInputMode*>(OpModeAt(knoMngr));
    CKyxObjArr* nodes = gNetzMngr && knoMngr > 0 ? gNetzMngr->Obj(uint16_t(knoMngr)) : nullptr;
    if (!mode || !nodes || !pipe)
        return nullptr;
    const int32_t before = nodes->Count();
    if (mode->InsertAt(pnt, nullptr) != 0 || nodes->Count() <= before)
        return nullptr;
    UndoHighLight(0);
    auto* node = dynamic_cast<CMoveableObj*>(nodes->LastObj());
    auto* rec = dynamic_cast<CGraficObjwDB*>(node);
    if (!node || !rec || !NodePos(node))
        return nullptr;
    const double f = pipe->NearestPosPercent(*NodePos(node), nullptr, nullptr) / 100.0;
    InterpolateHeights(rec, pipe, f, knoMngr);
    if (rec->FlushRec() != 0) {
        CurLogPrintf(LOG_ERROR, "%s %d: the heights of the new node were not written.\n", rec->TypeName(),
                     int(rec->ArrNo()));
        RemoveNewNode(node);
        return nullptr;
    }
    return node;
}
