// A pipe's rectangles and hit test with its text flag, the rubber frame of
// a dragged flag, its dependent objects kept in step when it moves or its
// record is rewritten, its deletion together with its defects, and the
// dotted link to its assigned KKS object.
#include "SOURCE/elements/LeiOnPipe.h"
#include "SOURCE/elements/StrPartGeom.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/ObjOptStatus.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>

namespace {

constexpr const char* kSrc = "KYXLEI";
constexpr int kDefectMngr = 65;
constexpr int kKksColour = 8;

// Set while the flag outline takes the pipe's rectangle: CalcRect then
// gives the flag box alone.
bool sFlagDrag = false;

CKyxObjArr* NetMngr(int mngr)
{
    return gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(mngr)) : nullptr;
}

// The managers whose objects hang on pipes of own: pipe-dependent types
// that name own's manager as parent, or that own names (recursively).
std::vector<int> DependentManagers(CLeiObj* pipe, bool eitherWay)
{
    std::vector<int> out;
    CKyxObjArr* own = pipe->Manager();
    for (int m = 1; own && own->Desc() && gNetzMngr && m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* mngr = NetMngr(m);
        if (!mngr || !mngr->Desc() || !mngr->Desc()->IsStrDep())
            continue;
        if (mngr->Desc()->HasParentMngr(pipe->MngrIndex(), 1, nullptr) ||
            (eitherWay && own->Desc()->HasParentMngr(m, 1, nullptr)))
            out.push_back(m);
    }
    return out;
}

// The flag box in view units (x1, y1, x2, y2).
void FlagRect(CLeiObj* pipe, float* out)
{
    StrPartGeom rec{};
    int ox = 0, oy = 0, w = 0, h = 0;
    pipe->FlagBox(&ox, &oy, &w, &h, &rec);
    const float cx = float(rec.mMidX + ox), cy = float(rec.mMidY + oy);
    out[0] = cx - float(w) / 2;
    out[1] = cy - float(h) / 2;
    out[2] = cx + float(w) / 2;
    out[3] = cy + float(h) / 2;
}

// The frame of the flag box shifted by (dx, dy), in the inverting mode; a
// frame without width or height gets its first corner moved by 2 pixels.
void DrawFlagFrame(CLeiObj* pipe, int dx, int dy)
{
    float r[4];
    FlagRect(pipe, r);
    int x1 = int(r[0]) + dx, y1 = int(r[1]) + dy, x2 = int(r[2]) + dx, y2 = int(r[3]) + dy;
    if (x1 == x2)
        x1 -= 2;
    if (y1 == y2)
        y1 -= 2;
    const PNT p[5] = {{y1, x1}, {y1, x2}, {y2, x2},
                      {y2, x1}, {y1, x1}};
    HcDevDrawXorPolyline(NULL_WIN, 5, p);
}

} // namespace

float* CLeiObj::CalcRect(float* out)
{
    if (sFlagDrag) {
        FlagRect(this, out);
        return out;
    }
    return CStrKniObj::CalcRect(out);
}

float* CLeiObj::RedrawRect(float* out)
{
    CStrKniObj::RedrawRect(out);
    if (HasFlag() && !sFlagDrag) {
        float f[4];
        FlagRect(this, f);
        out[0] = std::min(out[0], f[0]);
        out[1] = std::min(out[1], f[1]);
        out[2] = std::max(out[2], f[2]);
        out[3] = std::max(out[3], f[3]);
    }
    return out;
}

int CLeiObj::IsPointInRect(const CWorldPoint* p)
{
    if (CStrKniObj::IsPointInRect(p))
        return 1;
    return IsShown() ? HitFlag(p) : 0;
}

void CLeiObj::DrawFlagOutline()
{
    sFlagDrag = true;
    DrawFlagFrame(this, 0, 0);
    sFlagDrag = false;
}

void CLeiObj::DragFlagOutline(int erase, const CWorldPoint& oldDelta, const CWorldPoint& newDelta)
{
    sFlagDrag = true;
    if (erase)
        DrawFlagFrame(this, oldDelta.IntX(), oldDelta.IntY());
    DrawFlagFrame(this, newDelta.IntX(), newDelta.IntY());
    sFlagDrag = false;
}

void CLeiObj::Reconnect()
{
    for (int m : DependentManagers(this, false))
        for (CStrDepObj* dep : DepObjectsOf(this, m))
            dep->Reconnect();
    CStrKniObj::Reconnect();
}

void CLeiObj::RelinkDependents()
{
    for (int m : DependentManagers(this, true))
        for (CStrDepObj* dep : DepObjectsOf(this, m))
            dep->AttachLei(dep, this);
}

int CLeiObj::DeleteWithDefects()
{
    for (CStrDepObj* defect : DepObjectsOf(this, kDefectMngr)) {
        defect->Delete();
        SetObjOptStatus(defect, " ", 0);
    }
    return Delete();
}

void CLeiObj::DrawKksLink(int noPenChange)
{
    static CFldRef kksno("KKSNO");
    if (!gOptnGraf.ShowEltSwitches || !HasDB() || !DB()->HasFile() || ColumnOf(DB(), kksno) <= 0)
        return;
    CKyxObjArr* kks = NetMngr(KKSENGINEMNGR);
    const int32_t k = GetLong(kksno);
    if (!kks || k <= 0 || k > kks->Count())
        return;
    auto* obj = dynamic_cast<CCorePntObj*>(kks->GetObj(k));
    if (!obj) {
        AssertFailed("theObj", kSrc, __LINE__);
        return;
    }
    // Colour index 8 unless the caller keeps its pen; the line dotted.
    const int32_t colour = noPenChange ? gDrawState.ColorValue : ColorOfIndex(kKksColour);
    StrPartGeom& rec = SharedStrPartGeom();
    const CWorldPoint anchor(double(rec.mMidX), double(rec.mMidY));
    SetDrawPen(gSize.LineWidth, 2, colour);
    DrawLeaderToPoint(&rec, anchor, gSize.FlagOff, gSize.FlagOff, obj);
    SetDrawPen(gSize.LineWidth, 1, colour);
    if (!noPenChange)
        SetupDrawTools();
}
