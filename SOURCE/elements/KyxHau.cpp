// Houses: the node a house belongs to, its symbol (a small house with roof
// and number, a dotted line to the node), the number a new house takes
// from the one before it, its dialog 508 and pasting.
#include "SOURCE/elements/KyxHau.h"
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSrc = "KYXHAU";
constexpr int kEditStreet = 11;
constexpr int kEditHouse = 12;
constexpr int kBuf = 256;
constexpr int kConnectColour = 8;
constexpr int kPenSolid = 1;
constexpr int kPenDotted = 2;
constexpr int kBrushHollow = 1;
constexpr int kBrushSolid = 2;

CFldRef* Entry(CKyxDrawObj* obj, int entry)
{
    CKyxObjArr* mngr = obj ? obj->Manager() : nullptr;
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[size_t(entry)] : nullptr;
}

std::string Trimmed(const char* text)
{
    std::string s = text ? text : "";
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
}

// The text of an entry of obj's record (empty without the column).
std::string EntryText(CKyxDrawObj* obj, int entry)
{
    char text[kBuf] = {};
    if (CFldRef* ref = Entry(obj, entry))
        dynamic_cast<CGraficObjwDB*>(obj)->GetStr(*ref, text);
    return text;
}

PNT Pt(int x, int y)
{
    PNT p;
    p.h = int16_t(x);
    p.v = int16_t(y);
    return p;
}

int Scaled(float f, double v)
{
    return DevInt(double(f) * v);
}

bool OnScreen()
{
    return gModes.OutDev == 1 && !gModes.OptnPreview && !gExport;
}

} // namespace

int ParseHouseNumber(const std::string& text, long* out)
{
    const std::string s = Trimmed(text.c_str());
    if (s.empty())
        return 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (!end || *end != 0)
        return 0;
    *out = v;
    return 1;
}

std::string HouseNumberText(CHauObj* hau)
{
    std::string number = Trimmed(EntryText(hau, CFldMap::kHausNum).c_str());
    if (number.empty())
        number.assign(1, '0');
    const std::string suffix = EntryText(hau, CFldMap::kHausNoZus);
    if (!Trimmed(suffix.c_str()).empty())
        number += suffix;
    return number;
}

CKyxDrawObj* CKnoRelatetdObj::RelatedKno()
{
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    if (!nodes || mKnoNo < 1 || mKnoNo > nodes->Count())
        return nullptr;
    return dynamic_cast<CKyxDrawObj*>(nodes->GetObj(mKnoNo));
}

int CKnoRelatetdObj::LinkToKno(CGraficObjwDB* kno, int keep)
{
    if (!kno)
        return -1;
    char name[kBuf] = {};
    kno->GetName(name);
    if (CFldRef* ref = Entry(this, CFldMap::kKnoName))
        SetStr(*ref, name);
    if (CFldRef* ref = Entry(this, CFldMap::kKnoNo))
        SetLong(*ref, kno->ArrNo());
    if (keep) {
        mKnoNo = kno->ArrNo();
        return 0;
    }
    const int flushed = FlushRec();
    RecordChanged(0);
    return flushed < 0 ? -1 : 0;
}

int CHauObj::Activate()
{
    mKnoNo = 0;
    return CStuffedPntObj::Activate();
}

void CHauObj::ReadFromDB(CDbObj* db)
{
    mKnoNo = 0;
    CFldRef* ref = Entry(this, CFldMap::kKnoNo);
    if (db && db->HasFile() && ref && db->CheckFldRef(*ref) > 0) {
        db->ReadWriteLongFld(0, *ref, &mKnoNo);
        if (mKnoNo != 0)
            (void)ValidateObjRef(HAUMNGR, ArrNo(), &mKnoNo, gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr, db);
    }
    CStuffedPntObj::ReadFromDB(db);
}

float* CHauObj::RedrawRect(float* out)
{
    CalcRect(out);
    const CDrawAttribs* attribs = DrawAttribs();
    const float f = attribs ? attribs->SizeFactor() : 1.0f;
    const float m = std::max(f * gHauSymWidth, f * gHauSymHeight);
    out[0] -= m;
    out[1] -= m;
    out[2] += m;
    out[3] += m;
    return out;
}

int CHauObj::IsInView()
{
    if (!IsVisible()) {
        SetShown(0);
        return 0;
    }
    if (gOptnGraf.HausConnect) {
        CKyxDrawObj* kno = RelatedKno();
        if (kno && kno->IsShown()) {
            SetShown(1);
            return 1;
        }
    }
    return CStuffedPntObj::IsInView();
}

int CHauObj::DependsOn(CKyxDrawObj* other, int)
{
    return gOptnGraf.HausConnect && other && other == RelatedKno() ? 1 : 0;
}

void CHauObj::DrawConnection(int erase)
{
    auto* kno = dynamic_cast<CCorePntObj*>(RelatedKno());
    if (!gOptnGraf.HausConnect || !kno)
        return;
    const int32_t colour = erase ? gDrawState.ColorValue : GetRowColor(kConnectColour);
    SetDrawPen(gSize.LineWidth, kPenDotted, colour);
    StrPartGeom rec{};
    DrawLeaderToPoint(&rec, mPos, SymWidth(), SymHeight(), kno);
    SetDrawPen(gSize.LineWidth, kPenSolid, colour);
    SetupDrawTools();
}

int CHauObj::DrawShape(int erase)
{
    CKyxObjArr* mngr = Manager();
    if (!mngr || !mngr->DataInMem()) {
        AssertFailed("Manager()->DataInMem()", kSrc, __LINE__);
        return 0;
    }
    DrawConnection(erase);
    const CDrawAttribs* attribs = DrawAttribs();
    const float f = attribs ? attribs->SizeFactor() : 1.0f;
    const int ix = mPos.IntX();
    const int iy = mPos.IntY();
    const int w = Scaled(f, gHauSymWidth);
    const int h = Scaled(f, gHauSymHeight);
    const int t = Scaled(f, 2.0 * gHauSymWidth / 3.0);
    if (!gExport && w <= gSize.LineWidth)
        return HcDevDrawDot(NULL_WIN, ix, iy);
    const int x0 = ix - w;
    const int y0 = iy - h;
    const int x1 = ix + w;
    const int y1 = iy + h;
    const bool filled = erase || (gOptnGraf.HauFilled && (OnScreen() || gOptnPrn.PolyFill));
    if (gOptnGraf.HausShape || erase) {
        if (filled)
            SetDrawBrush(kBrushSolid, erase ? ColorOfIndex(gColors.PictBg) : ColorValue());
        const PNT roof[3] = {Pt(x0 - w / 2, y1 - h / 2), Pt(x0 + w, y1 + h), Pt(x1 + w / 2, y1 - h / 2)};
        DrawPolyline(roof, 3);
        if (erase && OnScreen()) {
            int body[4] = {x0, y0, x1, y1};
            InflateRectUnits(body, gSize.LineWidth + 1, 0);
            RCT rct{};
            RctToXvt(gDrawWin, body, &rct);
            xvt_dwin_invalidate_rect(gDrawWin, &rct);
            return 0;
        }
        if (filled) {
            const PNT tri[4] = {Pt(x0, y1), Pt(x1, y1), Pt(x0 + w, y1 + h), Pt(x0, y1)};
            HcDevDrawPolygon(NULL_WIN, 4, tri);
            const int body[4] = {x0, y0, x1, y1};
            HcDevDrawRect(NULL_WIN, body);
            SetDrawBrush(kBrushHollow, ColorValue());
        }
        const PNT outline[5] = {Pt(x0, y0), Pt(x1, y0), Pt(x1, y1), Pt(x0, y1), Pt(x0, y0)};
        DrawPolyline(outline, 5);
    }
    if (gOptnGraf.FachData && IsActive())
        PlotObjectTextsAt(this, ix, iy - h - gSize.TextGap, 0, 0.0f, 1);
    if (erase)
        return 0;
    const int colour = filled ? ContrastColorNo(ColorIndex()) : ColorIndex();
    DrwTxSetFontGrafWinEx(NULL_WIN, t, 1, 1.0f, 0.0f, 2, colour, gTextStyle & 1, (gTextStyle >> 1) & 1,
                          (gTextStyle >> 2) & 1);
    HcDevDrawText(NULL_WIN, ix, y0 + (2 * h - t) / 2, 2, HouseNumberText(this).c_str());
    return 0;
}

void CHauObj::TakeNumberFrom(CHauObj* prev, std::string* street, std::string* number)
{
    *street = EntryText(prev, CFldMap::kStraNum);
    long n = 0;
    if (ParseHouseNumber(EntryText(prev, CFldMap::kHausNum), &n)) {
        char text[32];
        std::snprintf(text, sizeof text, "%ld", n + long(CurHouseNoStep()));
        *number = text;
    }
}

int CHauObj::NewMouseMove(const CWorldPoint* pos)
{
    CStuffedPntObj::NewMouseMove(pos);
    // The house before this one gives its street and number; it is read
    // before the new record is appended.
    std::string street;
    std::string number;
    auto* prev = ArrNo() > 1 ? dynamic_cast<CHauObj*>(Manager()->GetObj(ArrNo() - 1)) : nullptr;
    const bool follow = prev && !gBulkUpdate;
    if (follow)
        TakeNumberFrom(prev, &street, &number);
    if (InitNewRec() != 0)
        return -1;
    if (StorePos(0) != 0)
        return -1;
    if (follow && RecNo() > 0) {
        if (CFldRef* ref = Entry(this, CFldMap::kStraNum))
            SetStr(*ref, street.c_str());
        if (!number.empty())
            if (CFldRef* ref = Entry(this, CFldMap::kHausNum))
                SetStr(*ref, number.c_str());
        (void)UpdateHouseKeyOfObj(this, 1);
    }
    if (FlushRec() < 0)
        return -1;
    UnDraw(0, 0);
    return 0;
}

int CHauObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev && ev->type == E_CREATE) {
        SetCtlText(xvt_win_get_ctl(win, kEditStreet), EntryText(this, CFldMap::kStraNum).c_str());
        SetCtlText(xvt_win_get_ctl(win, kEditHouse), EntryText(this, CFldMap::kHausNum).c_str());
    }
    if (!ev || ev->type != E_CONTROL || ev->v.ctl.id != DLG_OK)
        return CStuffedPntObj::EditDlgEvent(win, ev);
    CFldRef* streetRef = Entry(this, CFldMap::kStraNum);
    CFldRef* houseRef = Entry(this, CFldMap::kHausNum);
    if (!streetRef || !houseRef || GoToRec() != 0)
        return CStuffedPntObj::EditDlgEvent(win, ev);
    CKyxDbObj* db = DB();
    char street[kBuf] = {};
    char house[kBuf] = {};
    // A check the user cancels keeps the dialog open with nothing stored.
    if (ValidateCtlFldValue(xvt_win_get_ctl(win, kEditStreet), db, db->CheckFldRef(*streetRef), street, kBuf) != 0)
        return -1;
    if (ValidateCtlFldValue(xvt_win_get_ctl(win, kEditHouse), db, db->CheckFldRef(*houseRef), house, kBuf) != 0)
        return -1;
    for (char* text : {street, house})
        for (char* c = text; *c; ++c)
            *c = char(std::toupper(static_cast<unsigned char>(*c)));
    SetStr(*streetRef, street);
    SetStr(*houseRef, house);
    (void)UpdateHouseKeyOfObj(this, 0);
    return FlushRec() < 0 ? -1 : 0;
}

int CHauObj::LoadFromBuffer(const char* src, unsigned size)
{
    if (LoadRecFromBuffer(src, size) != 0)
        return -1;
    CKyxObjArr* own = Manager();
    CKyxObjArr* nodes = own ? own->mParentArr1 : nullptr;
    CFldRef* knoRef = Entry(this, CFldMap::kKnoNo);
    if (nodes && knoRef) {
        const int32_t mapped = MapPasteArrNo(nodes, GetLong(*knoRef), 1);
        auto* kno = mapped > 0 && mapped <= nodes->Count() ? dynamic_cast<CGraficObjwDB*>(nodes->GetObj(mapped)) : nullptr;
        if (kno) {
            char name[kBuf] = {};
            kno->GetName(name);
            SetLong(*knoRef, mapped);
            if (CFldRef* nameRef = Entry(this, CFldMap::kKnoName))
                SetStr(*nameRef, name);
        }
    }
    MapPastedClient();
    ReadRec();
    return FlushRec() < 0 ? -1 : 0;
}

void CHauObj::MapPastedClient()
{
    CFldRef* typRef = Entry(this, CFldMap::kClientTyp);
    CFldRef* noRef = Entry(this, CFldMap::kClientNo);
    CKyxObjArr* client = typRef && gNetzMngr ? gNetzMngr->Obj(uint16_t(GetLong(*typRef))) : nullptr;
    if (!client || !noRef || GetLong(*typRef) <= 0)
        return;
    const int32_t mapped = MapPasteArrNo(client, GetLong(*noRef), 1);
    auto* obj = mapped > 0 && mapped <= client->Count() ? dynamic_cast<CGraficObjwDB*>(client->GetObj(mapped)) : nullptr;
    if (!obj)
        return;
    // A house keeps its client's number in PIPENO (its field map's
    // CLIENTNO entry).
    SetLong(*noRef, mapped);
    char id[kBuf] = {};
    if (client->mFldMap)
        obj->GetStr((*client->mFldMap)[CFldMap::kZolvexID], id);
    if (CFldRef* idRef = Entry(this, CFldMap::kClientID))
        SetStr(*idRef, id);
}
