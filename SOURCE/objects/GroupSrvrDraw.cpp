// How a group server shows through its group object: visibility and
// activity, the area redrawn, the paint attributes the style manager takes
// from the group object, and moving with the group object.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/StyleMngr.h"

namespace {

// Style kinds the group object lends its members.
constexpr int kStyleColour = 1;
constexpr int kStyleLineWidth = 2;
constexpr int kStyleFill = 9;

// The group object when its manager has a style of kind; else null.
CGraficObjwDB* StyledGroupObj(CGroupSrvr* member, int kind)
{
    CGraficObjwDB* group = member->GroupObj();
    return group && gStyleMngr.HasStyleKind(group->MngrIndex(), kind, 0) ? group : nullptr;
}

} // namespace

int CGroupSrvr::IsVisible() const
{
    auto* self = const_cast<CGroupSrvr*>(this);
    CGraficObjwDB* group = IsDeleted() ? nullptr : self->GroupObj();
    return group ? group->IsVisible() : CFreeMoveObj::IsVisible();
}

int CGroupSrvr::IsActive() const
{
    auto* self = const_cast<CGroupSrvr*>(this);
    CGraficObjwDB* group = IsDeleted() ? nullptr : self->GroupObj();
    return group ? group->IsActive() : CFreeMoveObj::IsActive();
}

int CGroupSrvr::UnDraw(int a, int b)
{
    if (CGraficObjwDB* group = GroupObj())
        group->UnDraw(a, b);
    return CFreeMoveObj::UnDraw(a, b);
}

int CGroupSrvr::FillPattern()
{
    CGraficObjwDB* group = StyledGroupObj(this, kStyleFill);
    return group ? group->FillPattern() : CFreeMoveObj::FillPattern();
}

CGraficObjwDB* CGroupSrvr::ColorSource()
{
    return StyledGroupObj(this, kStyleColour);
}

int CGroupSrvr::LineWidth()
{
    CGraficObjwDB* group = StyledGroupObj(this, kStyleLineWidth);
    return group ? 2 * group->LineWidth() : CFreeMoveObj::LineWidth();
}

int CGroupSrvr::MoveBy(const CWorldPoint& off)
{
    CGraficObjwDB* group = GroupObj();
    if (group)
        group->UnDraw(1, 0);
    const int result = CFreeMoveObj::MoveBy(off);
    if (group)
        group->UnDraw(0, 0);
    return result;
}

int CGroupSrvr::Move(const CWorldPoint& off)
{
    const int result = CFreeMoveObj::Move(off);
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    if (mClientID && !(desc && desc->IsDxfChild()))
        if (auto* group = dynamic_cast<CGroupClientObj*>(GroupObj()))
            group->MemberMoved();
    return result;
}
