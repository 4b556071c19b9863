// Node-dependent objects: the symbol geometry beside the node, visibility
// and picking by the node, placing at a node, moving the offset and the
// record of node link and offsets.
#include "SOURCE/elements/KnoDepGeom.h"

#include "SOURCE/elements/ConsumerNode.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/edit/MouseEv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kSrc = "Kyxkdepo";
constexpr int kTxtFixedNode = 1350;
constexpr int kTxtHangsOn = 3026;
constexpr int kOffsetFactor = 50;
constexpr int kHitUnits = 2;

// The start of the one offset drag in progress.
CWorldPoint sDragStart;

int ShiftHeld()
{
    const int mode = gModes.CurOpMode;
    if (mode < 0 || mode >= int(gModes.OpModes.size()))
        return 0;
    const auto* ev = dynamic_cast<const CMouseEv*>(gModes.OpModes[size_t(mode)].get());
    return ev ? ev->ShiftDown() : 0;
}

// The offset columns of the current view (schematic: DXSCHEMA/DYSCHEMA).
bool OffsetFlds(CKyxDrawObj* obj, int schematic, CFldRef** x, CFldRef** y)
{
    CFldMap* map = obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    if (!map)
        return false;
    *x = &(*map)[schematic ? CFldMap::kDXSchema : CFldMap::kDeltaX];
    *y = &(*map)[schematic ? CFldMap::kDYSchema : CFldMap::kDeltaY];
    return true;
}

int32_t ReadOffset(CDbObj* db, CFldRef* ref)
{
    if (!ref || db->CheckFldRef(*ref) <= 0)
        return 0;
    int32_t v = 0;
    db->ReadWriteLongFld(0, *ref, &v);
    return v / kOffsetFactor;
}

bool NodeHasFixedState(CKnoObj* node)
{
    char fstatus[256] = {};
    char dstatus[256] = {};
    node->GetStr(KNOFLDFSTATUS, fstatus);
    node->GetStr(KNOFLDDSTATUS, dstatus);
    TrimBlanks(fstatus);
    TrimBlanks(dstatus);
    return *fstatus || *dstatus;
}

} // namespace

void ShowTextWithNodeName(int textNo, CKnoObj* node)
{
    char name[256] = {};
    if (node) {
        node->GetName(name);
        TrimBlanks(name);
    }
    char text[600] = {};
    std::snprintf(text, sizeof text, GetStr1(textNo), name);
    MessageDlog("%s", text);
}

CKnoObj* CKnoDependentObj::KnoObj()
{
    return mKnoLink.IsLinked() ? dynamic_cast<CKnoObj*>(mKnoLink.TargetObj()) : nullptr;
}

CCoreGraficObj* CKnoDependentObj::Kno()
{
    CCoreGraficObj* obj = mKnoLink.TargetObj();
    if (obj && obj->Typ() != 1001)
        AssertFailed("mConnect.Client()->Typ() == KNOOBJ", kSrc, 43);
    return obj;
}

int CKnoDependentObj::KnoDisplayClass()
{
    CKnoObj* node = KnoObj();
    return !node || node->IsBar() ? 0 : node->DisplayClass();
}

int CKnoDependentObj::KnoIsDrawn()
{
    CKnoObj* node = KnoObj();
    if (!node)
        return mKnoLink.IsLinked() && mKnoLink.TargetObj() ? 1 : 0;
    return node->IsBar() || node->DisplayClass() != 0 || node->HasFlagBox() ? 1 : 0;
}

float CKnoDependentObj::OffsetUnit()
{
    float factor = 1.1f;
    switch (KnoDisplayClass()) {
    case 0: factor = 0.5f; break;
    case 2: factor = 0.6f; break;
    case 3: factor = 0.8f; break;
    default: break;
    }
    return gSize.SymScalX / 4.0f * factor;
}

int CKnoDependentObj::CalcSymbolGeom()
{
    KnoDepGeom& g = SharedKnoDepGeom();
    const CWorldPoint* p0 = mKnoLink.Pos(0);
    if (!p0)
        return -1;
    const int cls = KnoDisplayClass();
    CKnoObj* node = KnoObj();
    const double nw = cls && node ? node->SymWidth() : 0;
    const double nh = cls && node ? node->SymHeight() : 0;
    const double u = OffsetUnit();
    g.mX0 = p0->x;
    g.mY0 = p0->y;
    g.mX1 = g.mX0 + mOffX * u;
    g.mY1 = g.mY0 + mOffY * u;
    g.mCX = DevInt(g.mX1);
    g.mCY = DevInt(g.mY1);
    CalcConnectLine(&g.mLine, g.mX0, g.mY0, nw, nh, cls != 0, g.mX1, g.mY1, g.mCutW, g.mCutH);
    return 0;
}

float* CKnoDependentObj::CalcRect(float* out)
{
    if (mAttribs.TextSizeValue())
        SetupDrawTools();
    if (CalcSymbolGeom() != 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return out;
    }
    const KnoDepGeom& g = SharedKnoDepGeom();
    out[0] = float(g.mCX - g.mSymW / 2);
    out[1] = float(g.mCY - g.mSymH / 2);
    out[2] = float(g.mCX + g.mSymW / 2);
    out[3] = float(g.mCY + g.mSymH / 2);
    return out;
}

int CKnoDependentObj::IsInView()
{
    // An object that hangs on nothing (its stored node reference was
    // reported when the table was read) is not shown.
    if (!mKnoLink.IsLinked() || !mKnoLink.TargetObj()) {
        TraceMsg(2, "%s %d: hangs on no node, not shown\n", kSrc, int(ArrNo()));
        SetShown(0);
        return 0;
    }
    CCoreGraficObj* target = mKnoLink.TargetObj();
    if (!target->IsShown() || !KnoIsDrawn()) {
        SetShown(0);
        return 0;
    }
    return SetShown(IsVisible());
}

int CKnoDependentObj::IsPointInRect(const CWorldPoint* p)
{
    if (!p || (Typ() == CONSUMER_TYPECODE && !KnoIsDrawn()))
        return 0;
    if (CMoveableObj::IsPointInRect(p))
        return 1;
    if (CalcSymbolGeom() != 0)
        return 0;
    const StrPartGeom& l = SharedKnoDepGeom().mLine;
    int r[4] = {DevInt(std::min(l.mX1d, l.mX2d)), DevInt(std::min(l.mY1d, l.mY2d)),
                DevInt(std::max(l.mX1d, l.mX2d)), DevInt(std::max(l.mY1d, l.mY2d))};
    InflateRectUnits(r, kHitUnits, 0);
    const double x = p->x, y = p->y;
    return x > r[0] && x < r[2] && y > r[1] && y < r[3] ? 1 : 0;
}

int CKnoDependentObj::CrossesBand(int yHigh, int yLow, int xLow, int xHigh)
{
    if (KnoIsDrawn())
        return CMoveableObj::CrossesBand(yHigh, yLow, xLow, xHigh);
    auto* node = dynamic_cast<CGraficObjwRect*>(mKnoLink.TargetObj());
    return node ? node->CrossesBand(yHigh, yLow, xLow, xHigh) : 0;
}

int CKnoDependentObj::Activate()
{
    mOffX = 60;
    mOffY = 0;
    CKyxObjArr* mngr = Manager();
    for (int32_t n = 1; mngr && mngr->DataInMem() && n <= mngr->Count(); ++n) {
        auto* other = dynamic_cast<CKnoDependentObj*>(mngr->GetObj(n));
        if (!other || other == this || other->IsInactive())
            continue;
        if (mKnoLink.IsLinked() && other->mKnoLink.TargetObj() == mKnoLink.TargetObj())
            mOffY += gSize.LineHeight;
    }
    return CMoveableObj::Activate();
}

int CKnoDependentObj::CleanUp()
{
    mKnoLink.FreeData();
    return CMoveableObj::CleanUp();
}

const char* CKnoDependentObj::ExtraText(char* out)
{
    *out = 0;
    CCoreGraficObj* target = mKnoLink.IsLinked() ? mKnoLink.TargetObj() : nullptr;
    if (!target)
        return out;
    char desc[512] = {};
    target->Describe(desc);
    std::snprintf(out, 256, GetStr1(kTxtHangsOn), desc);
    return out;
}

int CKnoDependentObj::LoadFromBuffer(const char* src, unsigned size)
{
    if (!HasDB())
        return CMoveableObj::LoadFromBuffer(src, size);
    if (LoadRecFromBuffer(src, size) != 0 || mKnoLink.PasteRelink(this, 0) != 0)
        return -1;
    ReadRec();
    return FlushRec() < 0 ? -1 : 0;
}

void CKnoDependentObj::ReadFromDB(CDbObj* db)
{
    if (!db || !db->HasFile()) {
        CMoveableObj::ReadFromDB(db);
        return;
    }
    mState &= ~OBJSTATE_LINKUNRESOLVED;
    (void)mKnoLink.ReadWriteDbRec(this, db, 0, 0, 0);
    mDepFlags &= ~1u;
    CFldRef* x = nullptr;
    CFldRef* y = nullptr;
    // A record that cannot be read leaves the offsets as they were.
    if (OffsetFlds(this, gOptnGraf.Scheme, &x, &y) && db->ReadRec(RecNo()) == 0) {
        mOffX = ReadOffset(db, x);
        mOffY = ReadOffset(db, y);
    }
    CMoveableObj::ReadFromDB(db);
}

int CKnoDependentObj::WriteOffsets(int both)
{
    if (!HasDB() || GoToRec() != 0)
        return -1;
    for (int schematic : {0, 1}) {
        if (!both && schematic != (gOptnGraf.Scheme ? 1 : 0))
            continue;
        CFldRef* x = nullptr;
        CFldRef* y = nullptr;
        if (!OffsetFlds(this, schematic, &x, &y))
            return -1;
        SetLong(*x, mOffX * kOffsetFactor);
        SetLong(*y, mOffY * kOffsetFactor);
    }
    return FlushRec() < 0 ? -1 : 0;
}

void CKnoDependentObj::Reconnect()
{
    if (const CWorldPoint* p = mKnoLink.Pos(0)) {
        const CWorldPoint at = *p;
        mKnoLink.SetOwnPos(at);
    }
    if (HasDB() && mKnoLink.ReadWriteObjRec(this, 1, 0, 0) == 0)
        EdiRecordChanged(MngrIndex(), RecNo());
    IsInView();
}

int CKnoDependentObj::SetKnoAndWrite(CMoveableObj* node, int quiet)
{
    return mKnoLink.WriteRec(this, node, quiet, 0);
}

void CKnoDependentObj::BeginMove(const CWorldPoint& start)
{
    sDragStart = start;
    CMoveableObj::BeginMove(start);
}

CWorldPoint* CKnoDependentObj::DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber)
{
    if (!ShiftHeld())
        return CMoveableObj::DragMove(out, mouse, noRubber);
    // With Shift the symbol lands on the node's horizontal or vertical
    // line: the smaller of the offsets it would reach becomes 0.
    const double u = OffsetUnit();
    double dx = mouse.x - sDragStart.x;
    double dy = mouse.y - sDragStart.y;
    if (u > 0) {
        const double nx = mOffX + dx / u;
        const double ny = mOffY + dy / u;
        if (std::fabs(ny) < std::fabs(nx))
            dy = -mOffY * u;
        else
            dx = -mOffX * u;
    }
    const CWorldPoint corrected(sDragStart.x + dx, sDragStart.y + dy);
    return CMoveableObj::DragMove(out, corrected, noRubber);
}

void CKnoDependentObj::DrawMoveRects(int eraseOld, const CWorldPoint& newOff, const CWorldPoint& oldOff)
{
    if (KnoIsDrawn())
        CMoveableObj::DrawMoveRects(eraseOld, newOff, oldOff);
}

int CKnoDependentObj::MoveBy(const CWorldPoint& off)
{
    auto* node = dynamic_cast<CDrawGraficObj*>(mKnoLink.TargetObj());
    if (node && node->Selected())
        return 0;
    const double u = OffsetUnit();
    if (u <= 0)
        return 0;
    mOffX = DevInt(mOffX + off.x / u);
    mOffY = DevInt(mOffY + off.y / u);
    const int r = WriteOffsets(0);
    FreePictCache();
    return r;
}

int CKnoDependentObj::LinkToKno(CKnoObj* node, const CWorldPoint* point)
{
    if (mKnoLink.SetKno(node) != 0)
        return -1;
    if (point && mKnoLink.IsLinked()) {
        CWorldPoint at = *point;
        if (gOptnGraf.Grid)
            at.SnapToGrid();
        mKnoLink.SetOwnPos(at);
    }
    if (mKnoLink.mKnoNo > 0 && node && NodeHasFixedState(node)) {
        ShowTextWithNodeName(kTxtFixedNode, node);
        return RefusePlacing();
    }
    // A node hangs on nothing, so hanging on one cannot close a loop of
    // parents.
    if (Activate() != 0 || InitNewRec() == -1)
        return RefusePlacing();
    // The symbol size of this object, not of the last one computed.
    if (CalcSymbolGeom() != 0)
        return RefusePlacing();
    if (node) {
        int r[4];
        node->DevRect(r);
        const double least = (r[2] - r[0]) / 2.0 + SharedKnoDepGeom().mSymW / 2;
        mOffX = std::max(mOffX, int32_t(least));
    }
    if (GoToRec() != 0)
        return RefusePlacing();
    if (CFldMap* map = Manager() ? Manager()->mFldMap.get() : nullptr) {
        for (int entry : {int(CFldMap::kSwitch1), int(CFldMap::kSwitch2)})
            if (DB()->CheckFldRef((*map)[size_t(entry)]) > 0)
                SetStr((*map)[size_t(entry)], gNewObjPrefs.StrEltSwitch);
    }
    if (mKnoLink.ReadWriteObjRec(this, 1, 0, 0) != 0 || WriteOffsets(1) != 0)
        return RefusePlacing();
    if (gNewObjPrefs.NewReqParams && HasEditDlg2()) {
        if (FlushRec() < 0)
            return RefusePlacing();
        OpenEditDlg();
    }
    return 0;
}

int CBigKnoDepObj::IsInView()
{
    const int shown = CKnoDependentObj::IsInView();
    CCoreGraficObj* target = mKnoLink.IsLinked() ? mKnoLink.TargetObj() : nullptr;
    if (!shown && IsVisible() && target && target->IsShown())
        return SetShown(1);
    return shown;
}

int CBigKnoDepObj::CalcSymbolGeom()
{
    KnoDepGeom& g = SharedKnoDepGeom();
    if (!KnoObj() || KnoDisplayClass() >= 3) {
        g.mSymW = g.mSymH = LargeTankSize();
    } else {
        g.mSymW = SmallTankSize() / 2;
        g.mSymH = SmallTankSize();
    }
    const float f = mAttribs.SizeFactor();
    if (f != 1.0f) {
        g.mSymW *= f;
        g.mSymH *= f;
    }
    const bool gas = gNetzMngr && IsGasMedium(gNetzMngr->Medium());
    g.mCutW = gas ? 0 : (g.mSymW - 2 * std::floor(g.mSymW / 8)) / 2;
    g.mCutH = 0;
    return CKnoDependentObj::CalcSymbolGeom();
}
