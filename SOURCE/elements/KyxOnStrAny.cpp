// Points on other objects: an object that lies in a pipe like an in-line
// object, or on another object (a node) named by its client reference, and
// takes the behaviour of the one or the other at every operation. Profile
// points sit exactly on their node (taking its height, one per node, not
// movable) or on the pipe line.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/GrafWinSizes.h"

namespace {

constexpr const char* kSrc = "KYXSTAL2";
constexpr int kTxtOnePerNode = 2736;
// The command under which a point that may not move is moved all the same.
constexpr int kMoveAnywayCommand = 20423;
constexpr int32_t kColourOnRedClient = 0x7000000;
constexpr int32_t kColourDefault = 0x1FF0000;
constexpr int kRedColourNo = 2;
constexpr int kBuf = 1024;

CWorldPoint* PosOf(CCoreGraficObj* obj)
{
    auto* free = dynamic_cast<CFreeMoveObj*>(obj);
    return free ? free->Pos() : nullptr;
}

// The height of obj's record (field-map entry 40), 0 without the column.
double HeightOf(CGraficObjwDB* obj)
{
    CKyxObjArr* mngr = obj ? obj->Manager() : nullptr;
    if (!mngr || !mngr->mFldMap)
        return 0;
    return obj->dGetFld((*mngr->mFldMap)[CFldMap::kGeoH]);
}

} // namespace

int COnAnyOtherObj::IsOnOther()
{
    if (!mOther.ObjExists())
        return 0;
    CKyxObjArr* pipes = LeiMngr();
    return !pipes || pipes->MngrIndex() != mOther.mTyp ? 1 : 0;
}

CCoreGraficObj* COnAnyOtherObj::Client()
{
    return IsOnOther() ? mOther.Obj() : Lei();
}

int COnAnyOtherObj::LineWidth()
{
    return IsOnOther() ? CStuffedPntObj::LineWidth() : CInLineStrDepObj::LineWidth();
}

int COnAnyOtherObj::LoadFromBuffer(const char* src, unsigned size)
{
    if (LoadRecFromBuffer(src, size) != 0)
        return -1;
    if (mOther.ReadWriteObjRec(this, 0, 0) != 0)
        return -1;
    return IsOnOther() ? CFreeMoveObj::LoadFromBuffer(src, size) : CStrDepObj::LoadFromBuffer(src, size);
}

float* COnAnyOtherObj::CalcRect(float* out)
{
    if (!IsOnOther() && SnapsToParent())
        return CInLineStrDepObj::CalcRect(out);
    return CCorePntObj::CalcRect(out);
}

void COnAnyOtherObj::ReadFromDB(CDbObj* db)
{
    if (db && db->HasFile())
        (void)mOther.ReadWriteDbRec(this, db, 0, 0);
    if (IsOnOther())
        CFreeMoveObj::ReadFromDB(db);
    else
        CInLineStrDepObj::ReadFromDB(db);
}

void COnAnyOtherObj::RecordChanged(int mode)
{
    if (IsOnOther())
        CStuffedPntObj::RecordChanged(mode);
    else
        CInLineStrDepObj::RecordChanged(mode);
}

int COnAnyOtherObj::NewMouseDown(const CWorldPoint* pos)
{
    CKyxObjArr* nodes = KnoMngr();
    CCoreGraficObj* found = nodes && pos ? nodes->SearchByPosition(pos, -1, 0, 0) : nullptr;
    if (found) {
        if (!AcceptsParent(found))
            return -1;
        mOther.SetObj(dynamic_cast<CGraficObjwDB*>(found));
        if (const CWorldPoint* at = PosOf(found); at && SnapsToParent())
            mPos = *at;
        return CFreeMoveObj::NewMouseDown(pos);
    }
    if (CInLineStrDepObj::NewMouseDown(pos) != 0)
        return -1;
    return AcceptsParent(Lei()) ? 0 : -1;
}

int COnAnyOtherObj::NewMouseMove(const CWorldPoint* pos)
{
    if (!IsOnOther())
        return CInLineStrDepObj::NewMouseMove(pos);
    CFreeMoveObj::NewMouseMove(pos);
    if (const CWorldPoint* at = PosOf(mOther.Obj()); at && SnapsToParent())
        mPos = *at;
    if (InitNewRec() != 0)
        return -1;
    if (mOther.ReadWriteObjRec(this, 1, 0) != 0)
        return -1;
    return StorePos(0) == 0 ? 0 : -1;
}

void COnAnyOtherObj::Reconnect()
{
    if (!SnapsToParent())
        return;
    if (!IsOnOther()) {
        CInLineStrDepObj::Reconnect();
        return;
    }
    if (const CWorldPoint* at = PosOf(mOther.Obj()))
        mPos = *at;
    if (StorePos(0) == 0)
        EdiRecordChanged(MngrIndex(), RecNo());
}

int COnAnyOtherObj::DependsOn(CKyxDrawObj* other, int depth)
{
    if (other && IsOnOther() && other == mOther.Obj())
        return 1;
    return CInLineStrDepObj::DependsOn(other, depth);
}

void COnAnyOtherObj::BeginMove(const CWorldPoint& start)
{
    if (!MayMove())
        return;
    if (IsOnOther() || !SnapsToParent()) {
        CMoveableObj::BeginMove(start);
        return;
    }
    PreparePart(&SharedStrPartGeom());
    CInLineStrDepObj::BeginMove(start);
}

CWorldPoint* COnAnyOtherObj::DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber)
{
    if (!MayMove()) {
        *out = mouse;
        return out;
    }
    if (!IsOnOther() && SnapsToParent())
        return CInLineStrDepObj::DragMove(out, mouse, noRubber);
    return CMoveableObj::DragMove(out, mouse, noRubber);
}

int COnAnyOtherObj::MoveBy(const CWorldPoint& off)
{
    if (!MayMove() && gRunningMenuCommand != kMoveAnywayCommand)
        return 0;
    if (!IsOnOther() && SnapsToParent())
        return CInLineStrDepObj::MoveBy(off);
    return CFreeMoveObj::MoveBy(off);
}

int COnAnyOtherObj::AttachToLei(CStrObj* theLei)
{
    if (!AcceptsParent(theLei))
        return -1;
    mOther.SetObj(theLei);
    if (CInLineStrDepObj::AttachToLei(theLei) != 0)
        return -1;
    return mOther.ReadWriteObjRec(this, 1, 0) == 0 ? 0 : -1;
}

void COnAnyOtherObj::DropOn(CCoreGraficObj* obj)
{
    if (!obj || !AcceptsParent(obj))
        return;
    if (obj->Manager() && obj->Manager() == LeiMngr()) {
        auto* lei = dynamic_cast<CLeiObj*>(obj);
        if (!lei) {
            AssertFailed("theLei", kSrc, __LINE__);
            return;
        }
        (void)AttachToLei(lei);
        return;
    }
    auto* target = dynamic_cast<CFreeMoveObj*>(obj);
    if (!target) {
        AssertFailed("theMoveObj", kSrc, __LINE__);
        return;
    }
    RemoveFromLei(0);
    mLeiNo = 0;
    if (CKyxObjArr* mngr = Manager(); mngr && mngr->mFldMap)
        SetStr((*mngr->mFldMap)[CFldMap::kSNum], "");
    mOther.SetObj(target);
    if (const CWorldPoint* at = target->Pos(); at && SnapsToParent()) {
        mPos = *at;
        (void)StorePos(0);
    }
    if (mOther.ReadWriteObjRec(this, 1, 0) == 0)
        (void)FlushRec();
}

int CZlxlsPntObj::NewMouseMove(const CWorldPoint* pos)
{
    const int r = COnAnyOtherObj::NewMouseMove(pos);
    if (r != 0 || !IsOnOther())
        return r;
    auto* other = dynamic_cast<CGraficObjwDB*>(mOther.Obj());
    if (!other) {
        AssertFailed("theClient", kSrc, __LINE__);
        return -1;
    }
    if (CKyxObjArr* mngr = Manager(); mngr && mngr->mFldMap)
        SetDouble((*mngr->mFldMap)[CFldMap::kGeoH], HeightOf(other));
    if (mOther.ReadWriteObjRec(this, 1, 0) != 0)
        return -1;
    return FlushRec() < 0 ? -1 : 0;
}

int CZlxlsPntObj::AcceptsParent(CCoreGraficObj* obj)
{
    if (!obj) {
        AssertFailed("theObj", kSrc, __LINE__);
        return 0;
    }
    if (obj->MngrIndex() != KNOMNGR)
        return 1;
    CObjPtrCore walk;
    for (walk.Init(Manager(), OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE); walk.mArrNo <= walk.mCount; walk.Next()) {
        auto* other = dynamic_cast<CZlxlsPntObj*>(walk.Obj());
        if (other && other != this && other->Client() == obj) {
            char desc[kBuf] = {};
            MessageDlog(GetStr1(kTxtOnePerNode), obj->Describe(desc));
            return 0;
        }
    }
    return 1;
}

int CZlxlsPntObj::DrawShape(int)
{
    const float u = gSize.SymScalX;
    const int r = int(2.5f * u);
    const int d = int(3.0f * u);
    const int x = mPos.IntX();
    const int y = mPos.IntY();
    HcDevSetPenWidth(NULL_WIN, 2);
    SetDrawBrush(1, ColorValue());
    HcDevDrawCircle(NULL_WIN, x, y, r);
    const PNT a[2] = {{int16_t(y + d), int16_t(x + d)}, {int16_t(y - d), int16_t(x - d)}};
    const PNT b[2] = {{int16_t(y + d), int16_t(x - d)}, {int16_t(y - d), int16_t(x + d)}};
    HcDevDrawPolyline(NULL_WIN, 2, a);
    HcDevDrawPolyline(NULL_WIN, 2, b);
    HcDevSetPenWidth(NULL_WIN, 1);
    return 0;
}

int32_t CZlxlsPntObj::ColorValue()
{
    if (!IsActive())
        return GetGreyColor();
    const CDrawAttribs* attribs = DrawAttribs();
    if (attribs && (attribs->HasOwnColorValue() || attribs->ColorRow() != 0))
        return COnAnyOtherObj::ColorValue();
    auto* client = dynamic_cast<CDrawGraficObj*>(Client());
    return client && client->ColorIndex() == kRedColourNo ? kColourOnRedClient : kColourDefault;
}
