// Measuring points and water-quality probes: bound to another object of
// the network by a client reference, entered on it (one probe of a kind per
// node), named after it, placed beside it when clicked without a drag and
// drawn as a diamond with a dotted line to it. Rain gauges (bitmap 751) and
// KKS objects write both coordinate pairs when placed.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kSrc = "KYXMESS";
constexpr int kTxtOnePerNode = 2980;
constexpr int kConnectColour = 8;
constexpr int kRainGageBitmap = 751;
// A click without a drag: the mouse went up this close to where it went
// down.
constexpr double kClickTolerance = 10;
constexpr double kBesideOffset = 50;
constexpr double kPipeOffset = 100;
constexpr int kMaxDependDepth = 13;
constexpr int kBuf = 1024;

double LengthUnit()
{
    return gNetzMngr && gNetzMngr->mLengthInMetres ? 1.0 : 0.001;
}

int FittingSize()
{
    return int(StrFittingSymbolSize());
}

CGraficObjwDB* ClientObj(const CClientID& client)
{
    return client.ObjExists() ? client.Obj() : nullptr;
}

// 1 when another live measuring point of mngr already belongs to obj.
bool HasPointOn(CKyxObjArr* mngr, CMessStellenObj* self, CGraficObjwDB* obj)
{
    CObjPtrCore walk;
    for (walk.Init(mngr, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE); walk.mArrNo <= walk.mCount; walk.Next()) {
        auto* other = dynamic_cast<CMessStellenObj*>(walk.Obj());
        if (other && other != self && ClientObj(other->mClient) == obj)
            return true;
    }
    return false;
}

// The name of a new point: the consumer's ZANR when it has one, else the
// identifier name of the object.
std::string PointName(const CClientID& client, CGraficObjwDB* obj)
{
    if (obj && client.mTyp == ABNMNGR) {
        char zanr[kBuf] = {};
        if (const int16_t col = ObjCol(obj, "ZANR"); col > 0)
            obj->GetStr(col, zanr);
        TrimBlanks(zanr);
        if (zanr[0])
            return zanr;
    }
    return client.Name() ? client.Name() : "";
}

// The name and both active switches of a new point's record, then its
// client reference. 0 or -1.
int WriteNewPointRec(CMessStellenObj* pnt)
{
    const std::string name = PointName(pnt->mClient, ClientObj(pnt->mClient));
    if (const int16_t col = ObjCol(pnt, "MESSPUNKT"); col > 0)
        pnt->SetStr(col, name.c_str());
    for (const char* column : {"AKTIV", "AKTIVSTAT"})
        if (const int16_t col = ObjCol(pnt, column); col > 0 && pnt->GoToRec() == 0)
            pnt->DB()->SetBoolFld(col, 1);
    return pnt->mClient.ReadWriteObjRec(pnt, 1, 0) == 0 ? 0 : -1;
}

} // namespace

const char* CMessStellenObj::ExtraText(char* out)
{
    *out = 0;
    if (const int16_t col = ObjCol(this, "MESSPUNKT"); col > 0)
        GetStr(col, out);
    return out;
}

int CMessStellenObj::ReadWriteRec(int write, CDbObj* db)
{
    const int r = mClient.ReadWriteDbRec(this, db, write, 0);
    const int base = CStuffedPntObj::ReadWriteRec(write, db);
    return r != 0 ? r : base;
}

int CMessStellenObj::IsInView()
{
    if (CStuffedPntObj::IsInView())
        return 1;
    if (!IsVisible()) {
        SetShown(0);
        return 0;
    }
    CGraficObjwDB* obj = ClientObj(mClient);
    const int shown = obj && obj->IsShown() ? 1 : 0;
    SetShown(shown);
    return shown;
}

int CMessStellenObj::DependsOn(CKyxDrawObj* other, int depth)
{
    auto* client = dynamic_cast<CKyxDrawObj*>(ClientObj(mClient));
    if (depth >= kMaxDependDepth || !client)
        return 0;
    if (client == other)
        return 1;
    if (client == this)
        return 0;
    return client->DependsOn(other, depth + 1);
}

float* CMessStellenObj::CalcRect(float* out)
{
    CStuffedPntObj::CalcRect(out);
    const float s = float(FittingSize());
    int w = 0;
    int t = 0;
    const bool texts = IsApplThread() && HasDB() && DB()->HasFile() && RecNo() < DB()->RecCount() &&
                       MeasurePlotTexts(MngrIndex(), &w, &t, 0, -1, RecNo() + 1, nullptr) == 0 && t > 0;
    if (!texts) {
        out[1] -= s / 2;
        out[3] += s / 2;
        return out;
    }
    out[2] += s + float(w);
    out[3] += float(gSize.LineHeight) / 2;
    out[1] = out[3] - float(t);
    return out;
}

int CMessStellenObj::DrawShape(int erase)
{
    const int s = FittingSize();
    const int x = mPos.IntX();
    const int y = mPos.IntY();
    const PNT diamond[5] = {{int16_t(y), int16_t(x + s)},
                            {int16_t(y + s), int16_t(x)},
                            {int16_t(y), int16_t(x - s)},
                            {int16_t(y - s), int16_t(x)},
                            {int16_t(y), int16_t(x + s)}};
    HcDevDrawPolyline(NULL_WIN, 5, diamond);
    int anchorY = y;
    if (const char* label = Label()) {
        PlotTextPlace(x + s, y, 1.0f, 0.0f, 0, 0, 0, 0.0f);
        PlotTextDraw(label);
        anchorY -= s / 2 + s;
    }
    if (ClientObj(mClient)) {
        mClient.DrawLink(this, kConnectColour, erase);
        if (!erase)
            SetupDrawTools();
    }
    if (gOptnGraf.FachData)
        PlotObjectTextsAt(this, x + s + gSize.LineWidth, anchorY, 0, 0.0f, 1);
    return 0;
}

int CMessStellenObj::NewMouseDown(const CWorldPoint* pos)
{
    if (!pos || !gNetzMngr)
        return -1;
    gNetzMngr->ResetObjSearch();
    auto* obj = dynamic_cast<CGraficObjwDB*>(gNetzMngr->FindNextObj(*pos, 0, 0));
    if (!obj || !AcceptsClientMngr(obj->MngrIndex()))
        return -1;
    char id[kBuf] = {};
    if (!GetObjIDNameEx(obj, id, sizeof id, 1) || !id[0])
        return -1;
    if (!SeveralPerClient() && HasPointOn(Manager(), this, obj)) {
        char desc[kBuf] = {};
        MessageDlog(GetStr1(kTxtOnePerNode), TypeName(), obj->Describe(desc));
        return -1;
    }
    mClient.SetObj(obj);
    return CStuffedPntObj::NewMouseDown(pos);
}

int CMessStellenObj::NewMouseMove(const CWorldPoint* pos)
{
    CStuffedPntObj::NewMouseMove(pos);
    if (InitNewRec() != 0)
        return -1;
    if (WriteNewPointRec(this) != 0)
        return -1;
    const int r = CStuffedPntObj::NewMouseMove(pos);
    const CWorldPoint origin = DragOrigin();
    if (pos && std::fabs(pos->x - origin.x) <= kClickTolerance && std::fabs(pos->y - origin.y) <= kClickTolerance &&
        PlaceBesideClient() != 0)
        return -1;
    return StorePos(1) != 0 ? -1 : r;
}

int CMessStellenObj::PlaceBesideClient()
{
    CGraficObjwDB* obj = ClientObj(mClient);
    auto* free = dynamic_cast<CFreeMoveObj*>(obj);
    CKyxObjArr* mngr = obj ? obj->Manager() : nullptr;
    if (mngr && mngr->IsFreeMoveable() && free && free->Pos()) {
        if (gWorldView.Scalx == 0) {
            AssertFailed("gWorldView.Scalx != 0.", kSrc, __LINE__);
            return -1;
        }
        if (gWorldView.Scaly == 0) {
            AssertFailed("gWorldView.Scaly != 0.", kSrc, __LINE__);
            return -1;
        }
        const CWorldPoint* at = free->Pos();
        mPos.SetWorld(at->WorldX() + kBesideOffset * LengthUnit(), at->WorldY() + PlaceOffsetY());
        return 0;
    }
    mPos.SetDev(mPos.x + kPipeOffset, mPos.y + kPipeOffset);
    return 0;
}

int CMessStellenObj::AttachToObj(CKyxDrawObj* obj, CDbObj*, const CWorldPoint& offset)
{
    if (!obj)
        return -1;
    if (Activate() != 0 || InitNewRec() != 0)
        return -1;
    float r[4] = {};
    obj->CalcRect(r);
    mPos.SetDev((double(r[0]) + double(r[2])) / 2 + offset.x, (double(r[1]) + double(r[3])) / 2 + offset.y);
    mClient.SetObj(obj);
    if (WriteNewPointRec(this) != 0)
        return -1;
    return StorePos(0) == 0 ? 0 : -1;
}

int CMessStellenObj::LoadFromBuffer(const char* src, unsigned size)
{
    const int r = CStuffedPntObj::LoadFromBuffer(src, size);
    if (r != 0)
        return r;
    CKyxObjArr* mngr = gNetzMngr && mClient.mTyp ? gNetzMngr->Obj(mClient.mTyp) : nullptr;
    if (!mngr || mClient.mArrNo == 0)
        return 0;
    // A point pasted without its object keeps the reference it had.
    const int32_t mapped = MapPasteArrNo(mngr, mClient.mArrNo, 1);
    if (mapped <= 0)
        return 0;
    mClient.Set(mClient.mTyp, mapped, nullptr);
    if (mClient.ReadWriteObjRec(this, 1, 0) != 0)
        return -1;
    return FlushRec() < 0 ? -1 : 0;
}

int CRainGageObj::DrawShape(int erase)
{
    DrawResBitmap(mPos, kRainGageBitmap, erase);
    return 0;
}

int CRainGageObj::NewMouseMove(const CWorldPoint* pos)
{
    CStuffedPntObj::NewMouseMove(pos);
    if (InitNewRec() != 0)
        return -1;
    return StorePos(1) == 0 ? 0 : -1;
}

int CKKSObj::SymWidth()
{
    return gSize.SonderKno / 2;
}

int CKKSObj::SymHeight()
{
    return gSize.SonderKno / 2;
}

int CKKSObj::NewMouseMove(const CWorldPoint* pos)
{
    CStuffedPntObj::NewMouseMove(pos);
    if (InitNewRec() != 0)
        return -1;
    return StorePos(1) == 0 ? 0 : -1;
}

int CKKSObj::DrawShape(int)
{
    const int w = SymWidth();
    const int h = SymHeight();
    const int x = mPos.IntX();
    const int y = mPos.IntY();
    const int u = std::max(1, int(gSize.LineWidth));
    SetDrawBrush(2, ColorValue());
    const int block[4] = {x - w, y - h, x + w, y + h};
    HcDevDrawRect(NULL_WIN, block);
    const PNT arm[3] = {{int16_t(y + h), int16_t(x)}, {int16_t(y + 2 * h), int16_t(x)},
                        {int16_t(y + 2 * h), int16_t(x + 2 * w)}};
    HcDevDrawPolyline(NULL_WIN, 3, arm);
    for (int i = 1; i <= 4; ++i)
        HcDevDrawCircle(NULL_WIN, x + i * (2 * w / 5), y + 2 * h, 3 * u);
    PlotTextPlace(x + w, y - h + 2 * u, 1.0f, 0.0f, 0, 0, 0, 0.0f);
    PlotTextDraw("KKS");
    SetDrawBrush(1, ColorValue());
    return 0;
}
