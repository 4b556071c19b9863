// GIS objects: a symbol of a GIS type with a symbol bitmap, kept as four
// corner points of its own, or a group container of a type without one,
// which stores no coordinates and whose rectangle follows its members.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/BmpPicture.h"
#include "platform/kit/DrawBlend.h"
#include "platform/kit/KitConst.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The side of a new symbol in world units, in metre and kilometre networks.
constexpr double kSymbolSideMetres = 10.0;
constexpr double kSymbolSideKm = 0.01;
// The value texts of a container need at least this width in pixels.
constexpr double kMinTextWidth = 20.0;
// The transparent colour of symbol bitmaps (pure blue), and how an
// inactive symbol is greyed: lifted 60 % towards white, 75 % opaque.
constexpr COLOR kSymbolKey = XVT_MAKE_COLOR(0, 0, 255);
constexpr int kGreyLighten = 60;
constexpr int kGreyOpacity = 75;

} // namespace

int CGisObj::IsSymbol()
{
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    return desc && desc->Bitmap() ? 1 : 0;
}

int CGisObj::SaveToBuffer(char* dst, unsigned maxSize)
{
    return CGraficObjwDB::SaveToBuffer(dst, maxSize);
}

int CGisObj::LoadFromBuffer(const char* src, unsigned size)
{
    return CGraficObjwDB::LoadFromBuffer(src, size);
}

int CGisObj::IsPointInRect(const CWorldPoint* p)
{
    return IsSymbol() ? CGroupClientObj::IsPointInRect(p) : 0;
}

float* CGisObj::CalcRect(float* out)
{
    CGroupClientObj::CalcRect(out);
    const kit::Picture* pic = IsSymbol() ? Manager()->Desc()->Bitmap() : nullptr;
    if (!pic || pic->Height <= 0)
        return out;
    // A box two symbol sizes high in the bitmap's proportions, or the
    // bitmap's own size on the screen when that is nearly the same.
    const int c = std::max(1, int(gSize.KnoSymH));
    int w = 2 * c * pic->Width / pic->Height;
    int h = 2 * c;
    if (!gModes.OptnPreview && std::abs(pic->Width - 2 * c) <= 3) {
        w = pic->Width;
        h = pic->Height;
    }
    const int cx = int((out[0] + out[2]) / 2);
    const int cy = int((out[1] + out[3]) / 2);
    out[0] = float(cx - w / 2);
    out[1] = float(cy - h / 2);
    out[2] = float(cx + w / 2);
    out[3] = float(cy + h / 2);
    return out;
}

int CGisObj::DrawShape(int erase)
{
    float r[4] = {};
    CalcRect(r);
    if (IsSymbol()) {
        DrawSymbol(r, erase);
        if (!erase)
            PlotObjectTextsAt(this, int((r[0] + r[2]) / 2), int(r[1] - gSize.TextGap), 0, r[2] - r[0], 0);
        return 0;
    }
    if (erase || !gOptnGraf.FachData || !IsActive() || r[2] - r[0] <= kMinTextWidth)
        return 0;
    PlotObjectTextsAt(this, int((r[0] + r[2]) / 2), int(r[3] - gSize.TextGap), 0, r[2] - r[0], 0);
    return 0;
}

void CGisObj::DrawSymbol(const float r[4], int erase)
{
    const int box[4] = {int(r[0]), int(r[1]), int(r[2]), int(r[3])};
    if (erase) {
        SetDrawColors(1, -1, gColors.PictBg, gColors.PictBg, -1, 1);
        HcDevDrawRect(NULL_WIN, box);
        SetDrawColors(1, -1, -1, -1, -1, 0);
        return;
    }
    const kit::Picture* pic = Manager()->Desc()->Bitmap();
    RCT rct{};
    RctToXvt(gDrawWin, box, &rct);
    // Pure blue is the symbols' transparent colour; an inactive symbol is
    // drawn greyed and pale.
    if (IsActive())
        kit::DrawPictureKeyed(gDrawWin, *pic, rct, kSymbolKey);
    else
        kit::DrawPictureKeyed(gDrawWin, *pic, rct, kSymbolKey, kGreyLighten, kGreyOpacity);
}

int CGisObj::UnDraw(int erase, int flag)
{
    DrawMembers(erase, flag);
    return CGroupClientObj::UnDraw(erase, flag);
}

int CGisObj::HighLight()
{
    return HasLiveMember() ? CGroupClientObj::HighLight() : 0;
}

void CGisObj::SetupDrawTools()
{
    CDrawGraficObj::SetupDrawTools();
}

int CGisObj::ReadWriteRec(int write, CDbObj* db)
{
    if (IsSymbol())
        return CGroupClientObj::ReadWriteRec(write, db);
    if (gPasteOverwrite)
        return 0;
    // A container keeps its four points in memory only.
    if (!write && (gApplState.ReadingNetz || gLoadingObjects) && !gPasting && AppendPoints() != 0)
        return -1;
    return CBasicPaintObj::ReadWriteRec(write, db);
}

int CGisObj::Delete()
{
    UnDraw(1, 0);
    return CGroupClientObj::Delete();
}

int CGisObj::Restore()
{
    const int result = CGroupClientObj::Restore();
    UnDraw(0, 0);
    return result;
}

int CGisObj::Move(const CWorldPoint& off)
{
    if (IsSymbol())
        return CGroupClientObj::Move(off);
    MoveMembers(off, 1);
    return FitToMembers(1);
}

int CGisObj::MovePoint(int32_t i, const CWorldPoint& off)
{
    if (IsSymbol())
        return CGroupClientObj::MovePoint(i, off);
    if (ScaleByCorner(i, off) != 0)
        return -1;
    return FitToMembers(1);
}

int CGisObj::CreateFromCorners(const CWorldPoint& p, const CWorldPoint& q)
{
    const int result = MakeCorners(p, q);
    if (result != 0)
        return result;
    if (!IsSymbol())
        return CGroupClientObj::FitToMembers(1);
    if (HasDB() && (UpdateRec(1) != 0 || FlushRec() < 0))
        return -1;
    return 0;
}

int CGisObj::FitToMembers(int storeArea)
{
    if (IsSymbol())
        return 0;
    UnDraw(1, 0);
    CGroupClientObj::FitToMembers(storeArea);
    UnDraw(0, 0);
    return 0;
}

int CGisObj::NewMouseMove(const CWorldPoint* pos)
{
    if (!pos)
        return -1;
    if (!IsSymbol())
        return CGroupClientObj::NewMouseMove(pos);
    const double side = gNetzMngr && !gNetzMngr->mLengthInMetres ? kSymbolSideKm : kSymbolSideMetres;
    CWorldPoint q;
    q.SetWorld(pos->WorldX() + side, pos->WorldY() + side);
    if (q.IntX() == pos->IntX() || q.IntY() == pos->IntY())
        q.SetDev(pos->x + 2, pos->y + 2);
    if (MakeCorners(*pos, q) != 0)
        return -1;
    const double xl = std::min(pos->x, q.x);
    const double xh = std::max(pos->x, q.x);
    const double yl = std::min(pos->y, q.y);
    const double yh = std::max(pos->y, q.y);
    const double corner[4][2] = {{xl, yh}, {xl, yl}, {xh, yl}, {xh, yh}};
    for (int k = 0; k < 4; ++k)
        if (CWorldPoint* p = PntPos(Start() + k))
            p->SetDev(corner[k][0], corner[k][1]);
    return CGroupClientObj::NewMouseMove(pos);
}

int CGptObj::IsPointInRect(const CWorldPoint* p)
{
    auto* gis = dynamic_cast<CGisObj*>(GetClient());
    if (gis && gis->IsSymbol())
        return 0;
    return CPptObj::IsPointInRect(p);
}
