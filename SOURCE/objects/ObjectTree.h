// The intermediate classes of the network objects between CKyxDrawObj and
// the element classes: movable and free objects, points, stuffed points,
// pipe-dependent objects, group servers, paint objects, point clients and
// servers, node-dependent objects, field-linked objects and links, with
// their members and the answers they fix. The element classes fill in
// their own behaviour; drawing and geometry left to them answer "not
// drawn" (-1) here.
#pragma once

#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/WorldPoint.h"

#include <cstdint>
#include <string>

// Symbol sizes in device units, set when the view's scale changes, and the
// size of one drawing unit.
extern float gFixSymSize;
extern float gHauSymWidth;
extern float gHauSymHeight;
extern float gMeterSymWidth;
extern float gMeterSymHeight;
extern float gDevUnitX;
extern float gDevUnitY;

// The identifier of another object: its manager, its number and its name.
class CClientID {
public:
    int16_t mMngr = 0;
    int32_t mNo = 0;
    std::string mName;
    void Clear()
    {
        mMngr = 0;
        mNo = 0;
        FreeName();
    }
    void FreeName() { std::string().swap(mName); }
};

// An identifier with a field reference (none until one is set).
class CClientIDEx : public CClientID {
public:
    int16_t mFldNo = 0;
};

// The link of a dependent object or link end to its node.
class CKnoLink {
public:
    void Init(CKyxObjArr* owner) { mOwner = owner; }
    // The node linked to, or null.
    CCoreGraficObj* TargetObj() const;
    // The node's position, or null.
    CWorldPoint* Pos(int mode) const;
    void FreeData() { mClientData.clear(); }

    CKyxObjArr* mOwner = nullptr;
    CKyxObjArr* mKnoMngr = nullptr;
    int32_t mKnoNo = 0;
    std::string mClientData;
};

class CMoveableObj : public CKyxDrawObj {
public:
    using CKyxDrawObj::CKyxDrawObj;
    float* CalcRect(float* out) override;
    int DrawShape(int erase) override;
    int UnDraw(int a, int b) override;
};

class CFreeMoveObj : public CMoveableObj {
public:
    using CMoveableObj::CMoveableObj;
    virtual int IsToDraw() { return IsShown(); }
    virtual int IsGroupMemberOf(CKyxDrawObj* obj);
    virtual CWorldPoint* Pos() { return nullptr; }
};

class CCorePntObj : public CFreeMoveObj {
public:
    using CFreeMoveObj::CFreeMoveObj;
    int IsPntObj() override { return 1; }
    CWorldPoint* Pos() override { return &mPos; }
    virtual int SymWidth() { return 3; }
    virtual int SymHeight() { return 3; }
    virtual float SymWidthF() { return float(SymWidth()); }
    virtual float SymHeightF() { return float(SymHeight()); }
    virtual int IsCircle() { return 0; }
    // The symbol rectangle around the position.
    float* CalcRect(float* out) override;

    CWorldPoint mPos;
};

class CPointSrvrObj : public CCorePntObj {
public:
    using CCorePntObj::CCorePntObj;
    int AskDelete() override { return 0; }
    int EditDlgNo(int) override { return 521; }
    int32_t mClientNo = 0;
};

class CStuffedPntObj : public CCorePntObj {
public:
    using CCorePntObj::CCorePntObj;
    CDrawAttribs* DrawAttribs() override { return &mAttribs; }
    CDrawAttribs mAttribs;
};

class CKnoRelatetdObj : public CStuffedPntObj {
public:
    using CStuffedPntObj::CStuffedPntObj;
};

// The pipe-dependent interface: the object's own manager and the pipe
// manager, and the pipe the object lies on.
class CVirtStrDepObj {
public:
    virtual ~CVirtStrDepObj() = default;
    virtual CKyxObjArr* Mngr() = 0;
    virtual CKyxObjArr* LeiMngr() = 0;
    // The pipe the object lies on; null (internal error "theMngr") without
    // a pipe manager.
    CCoreGraficObj* Lei();

    int32_t mIfaceValue = 0;
    int32_t mLeiNo = 0;
    uint32_t mDepFlags = 0;
};

class CStrDepObj : public CStuffedPntObj, public CVirtStrDepObj {
public:
    explicit CStrDepObj(CKyxObjArr* manager);
    int DepFlag() override { return int(mDepFlags & 1); }
    CKyxObjArr* Mngr() override { return Manager(); }
    CKyxObjArr* LeiMngr() override { return mLeiArr; }
    // The object's number, taken from its slot on each call (a stored
    // number would go stale when earlier objects are removed).
    int32_t OwnNo() { return ArrNo(); }
    virtual float StrPos() { return 0.0f; }
    virtual void SetStrPos(float) {}

    // The slot size at construction, kept whole (objects here are larger
    // than the byte the size once had to fit in).
    int32_t mObjSize = 0;
    CKyxObjArr* mLeiArr = nullptr;
};

class CInLineStrDepObj : public CStrDepObj {
public:
    using CStrDepObj::CStrDepObj;
    int IsPointInRect(const CWorldPoint* p) override { return CGraficObjwRect::IsPointInRect(p); }
    float StrPos() override { return mStrPos; }
    void SetStrPos(float) override;
    float mStrPos = 0;
};

class COnAnyOtherObj : public CInLineStrDepObj {
public:
    using CInLineStrDepObj::CInLineStrDepObj;
    int CleanUp() override;
    virtual int AcceptsHost(CCoreGraficObj*) { return 1; }
    virtual int IsOnLei() { return 1; }
    virtual int IsZlxlsPnt() { return 0; }
    CClientID mHost;
};

class CGroupSrvr : public CFreeMoveObj {
public:
    using CFreeMoveObj::CFreeMoveObj;
    int IsGroupMemberOf(CKyxDrawObj*) override { return 0; }
    int CleanUp() override;
    virtual double Area();
    CClientID mClientID;
};

class CBasicPaintObj : public CGroupSrvr {
public:
    using CGroupSrvr::CGroupSrvr;
    CDrawAttribs* DrawAttribs() override { return &mAttribs; }
    int EditDlgNo(int) override { return 511; }
    virtual int IsFilled() { return 0; }
    virtual int IsClosed() { return (mPaintFlags >> 1) & 1; }
    virtual int UseLineType() { return mPaintFlags & 1; }
    virtual const char* LineType() { return mLineType; }
    virtual int HasPaintAttrs() { return 1; }
    CDrawAttribs mAttribs;
    uint32_t mPaintFlags = 0;
    char mLineType[12] = {};
};

class CPointClientObj : public CBasicPaintObj {
public:
    using CBasicPaintObj::CBasicPaintObj;
    virtual int32_t Count() { return 0; }
    virtual int32_t Start() { return mStart; }
    virtual void SetStart(int32_t n) { mStart = n; }
    int32_t mStart = 0;
};

class CPolObj : public CPointClientObj {
public:
    using CPointClientObj::CPointClientObj;
    int16_t Typ() override { return 1020; }
    int32_t Count() override { return mPntCount; }
    virtual int FixedCount() { return 0; }
    int32_t mPntCount = 0;
};

class CRectObj : public CPointClientObj {
public:
    using CPointClientObj::CPointClientObj;
    int32_t Count() override { return 4; }
    virtual float AspectRatio() { return 1.0f; }
};

class CGroupClientObj : public CRectObj {
public:
    using CRectObj::CRectObj;
};

class CKnoDependentObj : public CMoveableObj {
public:
    explicit CKnoDependentObj(CKyxObjArr* manager);
    ~CKnoDependentObj() override { mKnoLink.FreeData(); }
    CDrawAttribs* DrawAttribs() override { return &mAttribs; }
    int Selected() override;
    int DependsOn(CKyxDrawObj* other, int flag) override;
    int IsChildOf(CKyxDrawObj* parent) override;
    // The rectangle of the node it hangs on (nothing without one).
    float* CalcRect(float* out) override;
    virtual int AlignCode() { return 0; }
    virtual int AlignFlag() { return 0; }
    CDrawAttribs mAttribs;
    CKnoLink mKnoLink;
};

class CBigKnoDepObj : public CKnoDependentObj {
public:
    using CKnoDependentObj::CKnoDependentObj;
};

class CBigEltKnoDepObj : public CBigKnoDepObj {
public:
    using CBigKnoDepObj::CBigKnoDepObj;
    float* CalcRect(float* out) override;
    // Shrinks r by a quarter of its device width on every side (in drawing units).
    static void ShrinkSymbolRect(float* r);
};

class CObjFieldLinkedObj : public CKyxDrawObj {
public:
    using CKyxDrawObj::CKyxDrawObj;
    float* CalcRect(float* out) override;
    int DrawShape(int) override { return -1; }
    int UnDraw(int, int) override { return -1; }
    int CleanUp() override;
    CClientIDEx mClientIDEx;
};

class CStrObj : public CKyxDrawObj {
public:
    explicit CStrObj(CKyxObjArr* manager);
    ~CStrObj() override;
    CDrawAttribs* DrawAttribs() override { return &mAttribs; }
    float* CalcRect(float* out) override;
    int DrawShape(int) override { return -1; }
    int UnDraw(int, int) override { return -1; }
    virtual int HasKnis() { return 0; }
    virtual int IsHeatExchanging() { return 0; }
    virtual int IsShutOff() { return 0; }
    virtual CCoreGraficObj* StartKno() { return mStart.TargetObj(); }
    virtual CCoreGraficObj* EndKno() { return mEnd.TargetObj(); }
    virtual CWorldPoint* StartPos(int mode) { return mStart.Pos(mode); }
    virtual CWorldPoint* EndPos(int mode) { return mEnd.Pos(mode); }
    CWorldPoint* StartPos() { return StartPos(0); }
    CWorldPoint* EndPos() { return EndPos(0); }
    virtual int IsTxRotate1() { return 0; }
    virtual int HasFlagOffset() { return 0; }
    virtual int IsTxRotateOther() { return 0; }
    virtual void DrawFlag(int) {}
    virtual int IsTxRotate6() { return 0; }
    CDrawAttribs mAttribs;
    CKnoLink mStart;
    CKnoLink mEnd;
    uint32_t mFlags = 0;
};

class CStrKniObj : public CStrObj {
public:
    explicit CStrKniObj(CKyxObjArr* manager) : CStrObj(manager) {}
    int32_t mKniCount = -1;
    const float* mKniGeometry = nullptr;
    uint32_t mKniFlags = 0;
};
