// Consumption meters: the node and house a meter belongs to, its counter of
// eight cells showing the yearly consumption (an overflowing reading is
// marked, never cut to another number), placing and pasting.
#include "SOURCE/elements/KyxHau.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kCells = 8;
constexpr int kConnectColour = 8;
constexpr int kPenSolid = 1;
constexpr int kPenDotted = 2;
// Shown in every cell of a reading the counter cannot hold.
constexpr char kOverflowMark = '#';

CFldRef* Entry(CKyxDrawObj* obj, int entry)
{
    CKyxObjArr* mngr = obj ? obj->Manager() : nullptr;
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[size_t(entry)] : nullptr;
}

CKyxObjArr* Houses()
{
    return gNetzMngr ? gNetzMngr->Obj(HAUMNGR) : nullptr;
}

bool Draws16Bit()
{
    return gModes.OutDev == 1 && !gExport;
}

// The width and height of one character in the current plot font.
void CharSize(const char* c, int* cw, int* ch)
{
    *cw = gSize.CharWidth;
    *ch = gSize.LineHeight;
    if (gDrawWin == NULL_WIN)
        return;
    *cw = xvt_dwin_get_text_width(gDrawWin, c, 1);
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(gDrawWin, &leading, &ascent, &descent);
    *ch = leading + ascent + descent;
}

} // namespace

std::string MeterReadingText(double value, bool* overflow)
{
    char text[512];
    std::snprintf(text, sizeof text, "%08.2f", value);
    if (std::string(text).size() > size_t(kCells))
        std::snprintf(text, sizeof text, "%08.0f", value);
    std::string s = text;
    for (char& c : s)
        if (c == '.')
            c = ',';
    if (overflow)
        *overflow = s.size() > size_t(kCells);
    return s;
}

int CMeterObj::HasHau()
{
    CKyxObjArr* houses = Houses();
    return houses && mHauNo > 0 && mHauNo <= houses->Count() ? 1 : 0;
}

CHauObj* CMeterObj::Hau()
{
    return HasHau() ? dynamic_cast<CHauObj*>(Houses()->GetObj(mHauNo)) : nullptr;
}

void CMeterObj::ReadFromDB(CDbObj* db)
{
    mKnoNo = 0;
    mHauNo = 0;
    if (db && db->HasFile()) {
        if (CFldRef* ref = Entry(this, CFldMap::kKnoNo); ref && db->CheckFldRef(*ref) > 0) {
            db->ReadWriteLongFld(0, *ref, &mKnoNo);
            if (mKnoNo != 0 && !gNoRefCheck)
                (void)ValidateObjRef(METERMNGR, ArrNo(), &mKnoNo, gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr, db);
        }
        if (db->CheckFldRef(ZAEFLDHAUSINDEX) > 0)
            db->ReadWriteLongFld(0, ZAEFLDHAUSINDEX, &mHauNo);
    }
    CStuffedPntObj::ReadFromDB(db);
}

int CMeterObj::IsInView()
{
    if (!IsVisible()) {
        SetShown(0);
        return 0;
    }
    CHauObj* hau = Hau();
    CKyxDrawObj* kno = RelatedKno();
    if ((gOptnGraf.MeterConnectHau && hau && hau->IsShown()) || (gOptnGraf.MeterConnectKno && kno && kno->IsShown())) {
        SetShown(1);
        return 1;
    }
    return CStuffedPntObj::IsInView();
}

int CMeterObj::DependsOn(CKyxDrawObj* other, int)
{
    if (!other)
        return 0;
    if (gOptnGraf.MeterConnectHau && HasHau() && other == Hau())
        return 1;
    return gOptnGraf.MeterConnectKno && mKnoNo > 0 && other == RelatedKno() ? 1 : 0;
}

int CMeterObj::NewMouseMove(const CWorldPoint* pos)
{
    CStuffedPntObj::NewMouseMove(pos);
    if (InitNewRec() != 0)
        return -1;
    if (CFldRef* ref = Entry(this, CFldMap::kIsKw))
        SetLogical(*ref, 1);
    if (ObjCol(this, "PZONE") > 0)
        SetStr(ZAEFLDPZONE, gNewObjPrefs.StrPZone);
    return StorePos(0) == 0 ? 0 : -1;
}

int CMeterObj::LoadFromBuffer(const char* src, unsigned size)
{
    if (LoadRecFromBuffer(src, size) != 0)
        return -1;
    ReadRec();
    if (FlushRec() < 0)
        return -1;
    CKyxObjArr* nodes = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    if (mKnoNo != 0 && nodes) {
        const int32_t mapped = MapPasteArrNo(nodes, mKnoNo, 1);
        auto* kno = mapped > 0 && mapped <= nodes->Count() ? dynamic_cast<CGraficObjwDB*>(nodes->GetObj(mapped)) : nullptr;
        mKnoNo = 0;
        if (kno && LinkToKno(kno, 1) != 0)
            return -1;
    }
    if (CKyxObjArr* houses = Houses(); houses && mHauNo != 0) {
        const int32_t mapped = MapPasteArrNo(houses, mHauNo, 1);
        mHauNo = mapped > 0 ? mapped : 0;
        SetLong(ZAEFLDHAUSINDEX, mHauNo);
    }
    return FlushRec() < 0 ? -1 : 0;
}

int CMeterObj::DrawShape(int erase)
{
    const int32_t lineColour = erase ? gDrawState.ColorValue : GetRowColor(kConnectColour);
    SetDrawPen(gSize.LineWidth, kPenDotted, lineColour);
    if (CHauObj* hau = Hau(); gOptnGraf.MeterConnectHau && hau && hau->IsShown())
        DrawMeterLeader(this, hau);
    auto* kno = dynamic_cast<CCorePntObj*>(RelatedKno());
    if (gOptnGraf.MeterConnectKno && kno && kno->IsShown())
        DrawMeterLeader(this, kno);
    const int textColour = erase ? gColors.PictBg : ColorIndex();
    if (erase)
        SetDrawPen(gSize.LineWidth, kPenSolid, lineColour);
    else
        SetupDrawTools();
    const int w = gSize.LineWidth;
    const int ix = mPos.IntX();
    const int iy = mPos.IntY();
    if (Draws16Bit() && 2 * SymHeight() <= w)
        return HcDevDrawDot(NULL_WIN, ix, iy);
    const int sw = SymWidth();
    const int sh = SymHeight();
    int frame[4] = {ix - sw, iy - sh, ix + sw, iy + sh};
    HcDevDrawRect(NULL_WIN, frame);
    InflateRectUnits(frame, 1, 0);
    HcDevDrawRect(NULL_WIN, frame);
    if (!gExport && sw < 5)
        return 0;
    DrawReading(textColour);
    if (gOptnGraf.FachData && IsActive())
        PlotObjectTextsAt(this, ix, iy - sh - 2 * w - gSize.TextGap, 0, 0.0f, 1);
    return 0;
}

void CMeterObj::DrawReading(int colour)
{
    const bool electric = gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
    const double value = dGetFld(electric ? ZAEFLDPLOADYEAR : ZAEFLDVERBRAUCH);
    bool overflow = false;
    std::string text = MeterReadingText(value, &overflow);
    const int t = int(2.0 * gHauSymWidth / 3.0);
    const int w = gSize.LineWidth;
    const int ix = mPos.IntX();
    const int iy = mPos.IntY();
    if (gExport) {
        DrwTxSetFontGrafWinEx(NULL_WIN, t / 2, 1, 1.0f, 0.0f, 2, colour, 0, 0, 0);
        HcDevDrawText(NULL_WIN, ix, iy, 2, text.c_str());
        return;
    }
    // A reading longer than the counter would show its leading digits as
    // another number: every cell shows the overflow mark instead.
    if (overflow)
        text.assign(size_t(kCells), kOverflowMark);
    DrwTxSetFontGrafWinEx(NULL_WIN, t / 2 - 2 * w, 1, 1.0f, 0.0f, 2, colour, 0, 0, 0);
    const int sw = SymWidth();
    const int sh = SymHeight();
    const int left = ix - sw;
    const int c = 2 * sw / kCells;
    for (int i = 0; i < kCells && i < int(text.size()); ++i) {
        const int xi = left + i * c;
        const char ch[2] = {text[size_t(i)], 0};
        int cw = 0;
        int chh = 0;
        CharSize(ch, &cw, &chh);
        HcDevDrawText(NULL_WIN, xi + c - cw / 2 - w, iy - chh / 2, 2, ch);
        if (i > 0) {
            const PNT line[2] = {{int16_t(iy - sh), int16_t(xi)}, {int16_t(iy + sh), int16_t(xi)}};
            HcDevDrawPolyline(NULL_WIN, 2, line);
        }
    }
}
