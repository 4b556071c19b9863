// Moving links and bends with the selection: bends move with their own
// selection or their pipe's and follow a transformed pipe; what the link
// classes cannot do yet is refused with a trace line.
#include "SOURCE/elements/LinkMove.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ElementClasses.h"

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

int LeiTransform(CStrObj* pipe, const CPointTransform& t)
{
    // The ends follow their nodes; the pipe's own geometry is its bends.
    auto* kni = dynamic_cast<CStrKniObj*>(pipe);
    if (!kni)
        return CannotYet("LeiTransform", pipe);
    for (CKniIter it(kni); it.More(); it.Next())
        if (CKniObj* bend = it.Bend()) {
            CWorldPoint d;
            bend->TransformPos(&d, t);
            bend->MoveBy(d);
        }
    kni->InvalidateKnis();
    return 0;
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

namespace {

// 1 when the selection moves the bend: it is selected itself, its pipe is,
// or both of its pipe's end objects are.
int MovesWithSelection(CKniObj* bend)
{
    if (bend->mSelected & OBJSEL_SELECTED)
        return 1;
    CStrKniObj* pipe = bend->KniLei();
    if (!pipe)
        return 0;
    if (pipe->mSelected & OBJSEL_SELECTED)
        return 1;
    auto* a = dynamic_cast<CDrawGraficObj*>(pipe->StartKno());
    auto* b = dynamic_cast<CDrawGraficObj*>(pipe->EndKno());
    return a && b && (a->mSelected & OBJSEL_SELECTED) && (b->mSelected & OBJSEL_SELECTED) ? 1 : 0;
}

} // namespace

int KniMoveSelected(CKyxObjArr* bends, const CWorldPoint& off)
{
    if (!bends)
        return 0;
    int moved = 0;
    for (int32_t n = 1; n <= bends->Count(); ++n) {
        auto* bend = dynamic_cast<CKniObj*>(bends->GetObj(n));
        if (!bend || bend->IsDeleted() || !MovesWithSelection(bend))
            continue;
        bend->MoveBy(off);
        if (CStrKniObj* pipe = bend->KniLei())
            pipe->InvalidateKnis();
        ++moved;
    }
    return moved;
}

void DrawPartMoveRects(CStrObj* link, const CWorldPoint& off)
{
    // A link with bends outlines each drawn part.
    if (link)
        link->DrawMoveRect(off);
}
