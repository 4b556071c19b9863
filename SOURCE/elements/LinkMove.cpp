// Moving links and bends with the selection: what the link and bend
// classes cannot do yet is refused with a trace line.
#include "SOURCE/elements/LinkMove.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"

namespace {

int CannotYet(const char* what, CStrObj* link)
{
    TraceMsg(1, "%s: link %d/%ld not changed: links cannot follow a move yet\n", what,
             link ? int(link->MngrIndex()) : 0, link ? long(link->ArrNo()) : 0L);
    return -1;
}

} // namespace

int StrMoveBy(CStrObj* link, const CWorldPoint& /*off*/)
{
    return CannotYet("StrMoveBy", link);
}

int LeiTransform(CStrObj* pipe, const CPointTransform& /*t*/)
{
    return CannotYet("LeiTransform", pipe);
}

int StrTransform(CStrObj* link, const CPointTransform& /*t*/)
{
    return CannotYet("StrTransform", link);
}

int StrDragMove(CStrObj* link, CWorldPoint* out, const CWorldPoint& mouse, int noRubber)
{
    // A link is dragged by one of its end objects.
    auto* anchor = link ? dynamic_cast<CMoveableObj*>(link->DragAnchor()) : nullptr;
    if (!anchor) {
        TraceMsg(1, "StrDragMove: link %d/%ld not changed: it has no end object to drag by\n",
                 link ? int(link->MngrIndex()) : 0, link ? long(link->ArrNo()) : 0L);
        return -1;
    }
    anchor->DragMove(out, mouse, noRubber);
    return 0;
}

int KniMoveSelected(CKyxObjArr* bends, const CWorldPoint& /*off*/)
{
    if (!bends || bends->mCount == 0)
        return 0;
    TraceMsg(1, "KniMoveSelected: the bends of manager %d not moved: bends cannot follow a move yet\n",
             int(bends->MngrIndex()));
    return -1;
}

void DrawPartMoveRects(CStrObj* link, const CWorldPoint& off)
{
    if (!link)
        return;
    auto* kni = dynamic_cast<CStrKniObj*>(link);
    if (kni && kni->mKniCount > 0)
        TraceMsg(2, "DrawPartMoveRects: the parts of pipe %ld are outlined as one rectangle\n", long(link->ArrNo()));
    link->DrawMoveRect(off);
}
