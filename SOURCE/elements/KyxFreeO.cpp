// Free-moving and point objects: the position in the coordinate columns of
// the record (read, and written for one view or both), the question about
// a position another object already holds, and the hit and view tests of
// point symbols.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

int gShowPointMarks = 0;

namespace {

constexpr const char* kSrc = "KYXFREEO";
// The selection summary of several selected objects.
constexpr int kManySelected = 100;
// The corner points of DXF drawings, which move without rubber lines.
constexpr int kDxfPointMngr = 51;

// The field-map entry of the manager, or null for a type without a map.
CFldRef* MapRef(CCoreGraficObj* obj, int entry)
{
    CKyxObjArr* mngr = obj->Manager();
    if (!mngr || !mngr->mFldMap)
        return nullptr;
    return &(*mngr->mFldMap)[entry];
}

// 1 while coordinates are world metres, 0.001 while they are kilometres.
double LengthUnit()
{
    return gNetzMngr && gNetzMngr->mLengthInMetres ? 1.0 : 0.001;
}

} // namespace

CFldRef* CFreeMoveObj::XFld()
{
    return MapRef(this, gOptnGraf.Scheme ? CFldMap::kXSchema : CFldMap::kXPos);
}

CFldRef* CFreeMoveObj::YFld()
{
    return MapRef(this, gOptnGraf.Scheme ? CFldMap::kYSchema : CFldMap::kYPos);
}

void CFreeMoveObj::ReadFromDB(CDbObj* db)
{
    CWorldPoint* pos = Pos();
    if (pos && db && db->HasFile()) {
        double x = 0;
        double y = 0;
        if (CFldRef* yf = YFld())
            db->ReadWriteDblFld(0, *yf, &y);
        if (CFldRef* xf = XFld())
            db->ReadWriteDblFld(0, *xf, &x);
        pos->SetWorld(x, y);
    }
    CMoveableObj::ReadFromDB(db);
}

int CFreeMoveObj::StorePos(int both)
{
    if (!HasDB()) {
        SetModified();
        return 1;
    }
    // An object still being placed has no record yet: the placement
    // appends it with the position it ends at.
    if (CKyxDbObj* db = DB(); db && RecNo() >= db->RecCount()) {
        SetModified();
        return 1;
    }
    CWorldPoint* pos = Pos();
    if (!pos)
        return UpdateRec(1) == 0 ? 0 : -1;
    const double wx = pos->WorldX();
    const double wy = pos->WorldY();
    if (both) {
        for (int entry : {CFldMap::kXPos, CFldMap::kXSchema})
            if (CFldRef* ref = MapRef(this, entry))
                SetDouble(*ref, wx);
        for (int entry : {CFldMap::kYPos, CFldMap::kYSchema})
            if (CFldRef* ref = MapRef(this, entry))
                SetDouble(*ref, wy);
    } else {
        if (CFldRef* xf = XFld())
            SetDouble(*xf, wx);
        if (CFldRef* yf = YFld())
            SetDouble(*yf, wy);
    }
    return FlushRec() < 0 ? -1 : 0;
}

int CFreeMoveObj::NewMouseDown(const CWorldPoint* pos)
{
    if (Activate() != 0)
        return -1;
    return CFreeMoveObj::NewMouseMove(pos);
}

int CFreeMoveObj::NewMouseMove(const CWorldPoint* pos)
{
    CWorldPoint* own = Pos();
    if (!own || !pos)
        return 0;
    CWorldPoint p = *pos;
    CKyxObjArr* mngr = Manager();
    if (gOptnGraf.Grid && mngr && mngr->IsFreeMoveable())
        p.SnapToGrid();
    *own = p;
    return 0;
}

CWorldPoint* CFreeMoveObj::SnapOffsetToGrid(CWorldPoint* out, const CWorldPoint& off)
{
    const CWorldPoint* pos = Pos();
    if (!pos) {
        *out = off;
        return out;
    }
    CWorldPoint p = *pos + off;
    p.SnapToGrid();
    *out = p - *pos;
    return out;
}

CWorldPoint* CFreeMoveObj::SnapOffsetToPicture(CWorldPoint* out, const CWorldPoint& off)
{
    const CWorldPoint* pos = Pos();
    if (!pos) {
        *out = off;
        return out;
    }
    CWorldPoint p = *pos + off;
    p.SnapToPicture();
    *out = p - *pos;
    return out;
}

int CFreeMoveObj::AskIfPosTaken()
{
    if (gBulkUpdate)
        return 0;
    CWorldPoint* pos = Pos();
    if (!pos) {
        AssertFailed("Pnt()", kSrc, __LINE__);
        return 0;
    }
    CKyxObjArr* mngr = Manager();
    if (!mngr)
        return 0;
    const double point[2] = {double(pos->IntX()), double(pos->IntY())};
    CKyxDrawObj* other = mngr->FindFreeXY(point, this, 0);
    if (!other)
        return 0;
    char desc[512] = {};
    other->Describe(desc);
    const std::string yes = GetStr1(214);
    const std::string no = GetStr2(215);
    const std::string text = GetStr3(1332);
    const int button = Ask4Dlog(yes.c_str(), no.c_str(), nullptr, nullptr, text.c_str(), desc);
    return button == 0 ? -1 : 0;
}

int CCorePntObj::IsPointInRect(const CWorldPoint* p)
{
    int bx = 0;
    int by = 0;
    if (gDigiInput) {
        const double u = LengthUnit();
        bx = DevInt(double(gOptnDigi.SearchWP) * gWorldView.Scalx * u);
        by = DevInt(double(gOptnDigi.SearchWP) * gWorldView.Scaly * u);
    } else {
        bx = std::max(SymWidth(), int(gOptn.SearchWPoint)) + 1;
        by = std::max(SymHeight(), int(gOptn.SearchWPoint)) + 1;
    }
    const int px = p->IntX();
    const int py = p->IntY();
    const int ix = mPos.IntX();
    const int iy = mPos.IntY();
    return ix - bx <= px && px <= ix + bx && iy - by <= py && py <= iy + by ? 1 : 0;
}

int CCorePntObj::DrawShape(int /*erase*/)
{
    if (!gShowPointMarks)
        return 0;
    const int w = SymWidth();
    const int h = SymHeight();
    const int rect[4] = {mPos.IntX() - w, mPos.IntY() - h, mPos.IntX() + w, mPos.IntY() + h};
    return HcDevDrawRect(NULL_WIN, rect);
}

int CCorePntObj::IsInView()
{
    if (!IsVisible()) {
        SetShown(0);
        return IsShown();
    }
    const int bx = std::max(SymWidth(), int(gOptn.SearchWPoint));
    const int by = std::max(SymHeight(), int(gOptn.SearchWPoint));
    DblRect win;
    gApplWin.WinRect.GetDblRect(&win);
    const double left = std::min(win.x1, win.x2);
    const double right = std::max(win.x1, win.x2);
    const double bottom = std::min(win.y1, win.y2);
    const double top = std::max(win.y1, win.y2);
    const int ix = mPos.IntX();
    const int iy = mPos.IntY();
    const bool shown = !(ix + bx < left || right < ix - bx || iy + by < bottom || top < iy - by);
    SetShown(shown ? 1 : 0);
    return shown ? 1 : 0;
}

namespace {

void PutLEDouble(char* dst, double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    PutLE32(dst, uint32_t(bits & 0xFFFFFFFFu));
    PutLE32(dst + 4, uint32_t(bits >> 32));
}

double GetLEDouble(const char* src)
{
    const uint64_t bits = uint64_t(GetLE32(src)) | (uint64_t(GetLE32(src + 4)) << 32);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

} // namespace

void CFreeMoveObj::PutSnapshot(char* dst) const
{
    CMoveableObj::PutSnapshot(dst);
    char* p = dst + CMoveableObj::SnapshotSize();
    const CWorldPoint* pos = const_cast<CFreeMoveObj*>(this)->Pos();
    PutLEDouble(p, pos ? pos->WorldX() : 0.0);
    PutLEDouble(p + 8, pos ? pos->WorldY() : 0.0);
}

void CFreeMoveObj::GetSnapshot(const char* src)
{
    CMoveableObj::GetSnapshot(src);
    const char* p = src + CMoveableObj::SnapshotSize();
    if (CWorldPoint* pos = Pos())
        pos->SetWorld(GetLEDouble(p), GetLEDouble(p + 8));
}

void CPntObj::BeginMove(const CWorldPoint& start)
{
    CPointClientObj* client = GetIsSelect() == kManySelected || MngrIndex() == kDxfPointMngr ? nullptr : GetClient();
    if (client) {
        const int32_t n = ArrNo();
        const int32_t first = client->Start();
        const int32_t last = client->Start() + client->Count() - 1;
        const bool around = client->IsClosed() || client->IsFilled();
        const CWorldPoint* prev = n > first ? client->PntPos(n - 1) : around ? client->PntPos(last) : nullptr;
        const CWorldPoint* next = n < last ? client->PntPos(n + 1) : around ? client->PntPos(first) : nullptr;
        SetMoveAnchors(prev, next);
    }
    CMoveableObj::BeginMove(start);
}

int CPntObj::NewMouseMove(const CWorldPoint* pos)
{
    if (CFreeMoveObj::NewMouseDown(pos) != 0)
        return -1;
    CPointClientObj* client = GetClient();
    if (!client) {
        AssertFailed("Client()", kSrc, __LINE__);
        return -1;
    }
    // Only figures with a run of their own length take further points.
    auto* poly = dynamic_cast<CPolObj*>(client);
    return poly ? poly->AddPoint(this, 0) : -1;
}

int CPntObj::UnDraw(int erase, int flag)
{
    CPointClientObj* client = GetClient();
    if (!client)
        return -1;
    if (client->IsFilled()) {
        client->Draw(erase, 0);
    } else {
        client->SetupDrawTools();
        if (erase)
            SetAllDrawColors(1, gColors.PictBg);
        const int32_t n = ArrNo();
        const int32_t first = client->Start();
        const int32_t last = client->Start() + client->Count() - 1;
        const PNT self{mPos.IntY(), mPos.IntX()};
        if (n > first)
            if (const CWorldPoint* prev = client->PntPos(n - 1)) {
                const PNT seg[2] = {{prev->IntY(), prev->IntX()}, self};
                client->DrawPolyline(seg, 2);
            }
        if (n < last)
            if (const CWorldPoint* next = client->PntPos(n + 1)) {
                const PNT seg[2] = {self, {next->IntY(), next->IntX()}};
                client->DrawPolyline(seg, 2);
            }
    }
    if (gShowPointMarks)
        Draw(erase, flag);
    return 0;
}
