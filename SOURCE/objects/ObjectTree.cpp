// The intermediate classes of the network objects and the answers of the
// element classes that need more than one line.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <algorithm>
#include <climits>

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
    mDepFlags &= ~STRDEP_PARENTUNREAD;
}

CCoreGraficObj* CStrDepObj::FirstDepObj()
{
    auto* pipe = dynamic_cast<CLeiObj*>(Lei());
    return pipe ? pipe->GetFirstDepObj(uint16_t(Typ())) : nullptr;
}

int CStrDepObj::SetFirstDepObj(int32_t n)
{
    auto* pipe = dynamic_cast<CLeiObj*>(Lei());
    return pipe ? pipe->SetFirstDepObj(uint16_t(MngrIndex()), n) : -1;
}

void CInLineStrDepObj::SetStrPos(float)
{
    InternalError("SetStrPos", Typ(), "KYXONSTR", __LINE__);
}

int COnAnyOtherObj::CleanUp()
{
    mOther.FreeName();
    return CInLineStrDepObj::CleanUp();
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
    mClient.FreeName();
    return CStuffedPntObj::CleanUp();
}

int ProbePlaceOffset(double units)
{
    const int metres = IsNetworkOpen() ? gNetzMngr->mLengthInMetres : 0;
    return RectDevInt(float(units * (metres ? 1.0 : 0.001)));
}

CKyxObjArr* CKniObj::LeiMngr()
{
    return Manager() ? Manager()->mChildArr : nullptr;
}

CLblObj::~CLblObj()
{
    CLblObj::CleanUp();
    mLink.FreeName();
}

int CLblObj::CleanUp()
{
    mTextBuff.reset();
    mpLogFont.reset();
    return CGroupSrvr::CleanUp();
}

namespace {

// The class code of the objects of manager mngr (0 when unknown).
uint16_t MngrTypeCode(uint16_t mngr)
{
    CKyxObjArr* arr = gNetzMngr && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[mngr] : nullptr;
    return arr && arr->Desc() ? arr->Desc()->TypeCode() : 0;
}

// Object arrNo of manager arr, or null: none kept (0), or out of range
// (internal error).
CCoreGraficObj* DepObjOf(CKyxObjArr* arr, int32_t arrNo)
{
    if (arrNo == 0 || !arr)
        return nullptr;
    if (arrNo < 0 || arrNo > arr->Count()) {
        InternalError("arrNo > 0 && arrNo <= gNetzMngr->Obj(mngrIndex)->Count()", arrNo, "KYXLEI", __LINE__);
        return nullptr;
    }
    return arr->GetObj(arrNo);
}

CKyxObjArr* NetMngr(uint16_t mngr)
{
    return gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[mngr] : nullptr;
}

} // namespace

CCoreGraficObj* CLeiObj::GetFirstDepObj(uint16_t typeCode)
{
    switch (typeCode) {
    case 1010:
        return DepObjOf(KniMngr(), mFirstKni);
    case 1011:
        return DepObjOf(NetMngr(mFirstHysMngr), mFirstHys);
    case 1032:
        return DepObjOf(NetMngr(HYDMNGR), mFirstHyd);
    case 1035:
        return DepObjOf(NetMngr(PIPECONMNGR), mFirstHCon);
    case 1041:
        return DepObjOf(NetMngr(SUPPORTMNGR), mFirstZlxls);
    case 1065:
        return DepObjOf(NetMngr(PIPE_DEFECTMNGR), mFirstDrumax);
    default:
        InternalErrorNo(typeCode, "KYXLEI", __LINE__);
        return nullptr;
    }
}

int CLeiObj::SetFirstDepObj(uint16_t mngr, int32_t n)
{
    if (mngr == 0) {
        InternalError("Mngr > 0", 0, "KYXLEI", __LINE__);
        return -1;
    }
    if (mngr > UCHAR_MAX) {
        InternalError("Mngr <= UCHAR_MAX", mngr, "KYXLEI", __LINE__);
        return -1;
    }
    switch (MngrTypeCode(mngr)) {
    case 1010:
        mFirstKni = n;
        return 0;
    case 1011:
        mFirstHys = n;
        mFirstHysMngr = mngr;
        return 0;
    case 1032:
        mFirstHyd = n;
        return 0;
    case 1035:
        mFirstHCon = n;
        return 0;
    case 1041:
        mFirstZlxls = n;
        return 0;
    case 1065:
        mFirstDrumax = n;
        return 0;
    default:
        InternalErrorNo(MngrTypeCode(mngr), "KYXLEI", __LINE__);
        return -1;
    }
}
