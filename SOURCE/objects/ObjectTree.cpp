// The intermediate classes of the network objects and the answers of the
// element classes that need more than one line.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <algorithm>

float gFixSymSize = 3;
float gHauSymWidth = 3;
float gHauSymHeight = 3;
float gMeterSymWidth = 3;
float gMeterSymHeight = 3;
float gDevUnitX = 1;
float gDevUnitY = 1;

namespace {

float* ZeroRect(float* out)
{
    std::fill(out, out + 4, 0.0f);
    return out;
}

int NodeSelected(CCoreGraficObj* node)
{
    const auto* d = dynamic_cast<const CDrawGraficObj*>(node);
    return d ? int(d->mSelected & 1) : 0;
}

} // namespace

CCoreGraficObj* CKnoLink::TargetObj() const
{
    if (!mKnoMngr || mKnoNo < 1 || mKnoNo > mKnoMngr->mCount)
        return nullptr;
    return mKnoMngr->GetObj(mKnoNo);
}

CWorldPoint* CKnoLink::Pos(int) const
{
    auto* node = dynamic_cast<CFreeMoveObj*>(TargetObj());
    return node ? node->Pos() : nullptr;
}

float* CMoveableObj::CalcRect(float* out)
{
    return ZeroRect(out);
}

int CMoveableObj::DrawShape(int)
{
    return -1;
}

int CMoveableObj::UnDraw(int, int)
{
    return -1;
}

int CFreeMoveObj::IsGroupMemberOf(CKyxDrawObj*)
{
    InternalError("IsGroupMemberOf", Typ(), "KYXFREEO", __LINE__);
    return 0;
}

float* CCorePntObj::CalcRect(float* out)
{
    const float w = SymWidthF() / 2;
    const float h = SymHeightF() / 2;
    out[0] = float(mPos.x) - w;
    out[1] = float(mPos.y) - h;
    out[2] = float(mPos.x) + w;
    out[3] = float(mPos.y) + h;
    return out;
}

CCoreGraficObj* CVirtStrDepObj::Lei()
{
    CKyxObjArr* mngr = LeiMngr();
    if (!mngr) {
        InternalError("theMngr", 0, "KYXSDEPV", __LINE__);
        return nullptr;
    }
    if (mLeiNo < 1 || mLeiNo > mngr->mCount)
        return nullptr;
    return mngr->GetObj(mLeiNo);
}

CStrDepObj::CStrDepObj(CKyxObjArr* manager) : CStuffedPntObj(manager)
{
    mObjSize = manager ? manager->Size() : 0;
    mLeiArr = manager ? manager->mParentArr1 : nullptr;
    mDepFlags &= ~1u;
}

void CInLineStrDepObj::SetStrPos(float)
{
    InternalError("SetStrPos", Typ(), "KYXONSTR", __LINE__);
}

int COnAnyOtherObj::CleanUp()
{
    mHost.FreeName();
    return CInLineStrDepObj::CleanUp();
}

int CGroupSrvr::CleanUp()
{
    mClientID.FreeName();
    return CFreeMoveObj::CleanUp();
}

double CGroupSrvr::Area()
{
    InternalError("Area", Typ(), "KYXDBLES", __LINE__);
    return -1.0;
}

CKnoDependentObj::CKnoDependentObj(CKyxObjArr* manager) : CMoveableObj(manager)
{
    mKnoLink.Init(manager);
}

int CKnoDependentObj::Selected()
{
    return (mSelected & 1) || NodeSelected(mKnoLink.TargetObj());
}

int CKnoDependentObj::DependsOn(CKyxDrawObj* other, int)
{
    return other && other == mKnoLink.TargetObj();
}

int CKnoDependentObj::IsChildOf(CKyxDrawObj* parent)
{
    return parent && parent == mKnoLink.TargetObj();
}

float* CKnoDependentObj::CalcRect(float* out)
{
    auto* node = dynamic_cast<CGraficObjwRect*>(mKnoLink.TargetObj());
    return node ? node->CalcRect(out) : ZeroRect(out);
}

void CBigEltKnoDepObj::ShrinkSymbolRect(float* r)
{
    const int units = RectDevInt(r[2] - r[0]) / 4;
    r[0] += float(units) * gDevUnitX;
    r[2] -= float(units) * gDevUnitX;
    r[1] += float(units) * gDevUnitY;
    r[3] -= float(units) * gDevUnitY;
}

float* CBigEltKnoDepObj::CalcRect(float* out)
{
    CKnoDependentObj::CalcRect(out);
    ShrinkSymbolRect(out);
    return out;
}

float* CObjFieldLinkedObj::CalcRect(float* out)
{
    return ZeroRect(out);
}

int CObjFieldLinkedObj::CleanUp()
{
    mClientIDEx.FreeName();
    return CKyxDrawObj::CleanUp();
}

CStrObj::CStrObj(CKyxObjArr* manager) : CKyxDrawObj(manager)
{
    mStart.Init(manager);
    mEnd.Init(manager);
}

CStrObj::~CStrObj()
{
    mEnd.FreeData();
    mStart.FreeData();
}

float* CStrObj::CalcRect(float* out)
{
    const CWorldPoint* a = StartPos();
    const CWorldPoint* b = EndPos();
    if (!a || !b)
        return ZeroRect(out);
    out[0] = float(std::min(a->x, b->x));
    out[1] = float(std::min(a->y, b->y));
    out[2] = float(std::max(a->x, b->x));
    out[3] = float(std::max(a->y, b->y));
    return out;
}

int CHauObj::Selected()
{
    if (mSelected & 1)
        return 1;
    CKyxObjArr* nodes = KnoMngr();
    if (!nodes || mKnoNo < 1 || mKnoNo > nodes->mCount)
        return 0;
    return NodeSelected(nodes->GetObj(mKnoNo));
}

int CMessStellenObj::CleanUp()
{
    mClientID.FreeName();
    return CStuffedPntObj::CleanUp();
}

int ProbeSymbolOffset(double units)
{
    const int metres = IsNetworkOpen() ? gNetzMngr->mLengthInMetres : 0;
    return RectDevInt(float(units * (metres ? 1.0 : 0.001)));
}

CKyxObjArr* CKniObj::LeiMngr()
{
    return Manager() ? Manager()->mChildArr : nullptr;
}

int CZlxlsPntObj::IsOnLei()
{
    if (mHost.mMngr == 0 || mHost.mNo == 0 || !gNetzMngr)
        return 1;
    CKyxObjArr* host = gNetzMngr->Obj(uint16_t(mHost.mMngr));
    if (!host || host == LeiMngr() || mHost.mNo > host->mCount)
        return 1;
    return 0;
}

int CChartObj::CleanUp()
{
    mChartID.FreeName();
    return CRectObj::CleanUp();
}

int CControlRuleObj::CleanUp()
{
    std::string().swap(mRuleText);
    std::string().swap(mRuleCode);
    return CObjFieldLinkedObj::CleanUp();
}
