// Elevation points: their height and entry state from the record, their
// symbol (a circle with a triangle, or two circles while the height was
// not entered) with the height and point-number texts, and placing a new
// one with its record.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kSrc = "KYXFIX";
constexpr uint32_t kNotEntered = 1;
constexpr uint32_t kNotEnteredMask = 3;
// Text widths and heights the repaint area grows by for the texts.
constexpr int kTextChars = 12;
constexpr int kTextRows = 2;

// f × v as a device integer.
int Scaled(float f, double v)
{
    return DevInt(double(f) * v);
}

// 1 while the screen is drawn with 16-bit coordinates.
bool Draws16Bit()
{
    return gModes.OutDev == 1 && !gExport;
}

} // namespace

int CFixObj::Activate()
{
    mFixFlags = (mFixFlags & ~kNotEnteredMask) | kNotEntered;
    return CStuffedPntObj::Activate();
}

void CFixObj::ReadFromDB(CDbObj* db)
{
    if (db && db->HasFile()) {
        int entered = 0;
        db->ReadWriteBoolFld(0, FIXFLDEINGABE, &entered);
        mFixFlags = (mFixFlags & ~kNotEnteredMask) | (entered ? 0u : kNotEntered);
        float height = 0;
        db->ReadWriteFloatFld(0, FIXFLDGEOH, &height);
        mGeoH = height;
    }
    CStuffedPntObj::ReadFromDB(db);
}

int CFixObj::DrawShape(int erase)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(FIXMNGR) : nullptr;
    if (!mngr || !mngr->DataInMem()) {
        AssertFailed("gNetzMngr->Obj(FIXMNGR)->DataInMem()", kSrc, __LINE__);
        return 0;
    }
    const int s = SymWidth();
    const int ix = mPos.IntX();
    const int iy = mPos.IntY();
    if (Draws16Bit() && s < gSize.LineWidth)
        return HcDevDrawDot(NULL_WIN, ix, iy);
    const CDrawAttribs* attribs = DrawAttribs();
    const float f = attribs ? attribs->SizeFactor() : 1.0f;
    HcDevDrawCircle(NULL_WIN, ix, iy, Scaled(f, s / 2));
    if (mFixFlags & kNotEnteredMask) {
        HcDevDrawCircle(NULL_WIN, ix, iy, Scaled(f, s));
    } else {
        const int t = 2 * s / 3;
        const int dx = Scaled(f, s);
        const int dy = Scaled(f, t);
        const int apex = Scaled(f, 2 * s - t);
        const PNT tri[4] = {{iy - dy, ix - dx}, {iy - dy, ix + dx}, {iy + apex, ix}, {iy - dy, ix - dx}};
        HcDevDrawPolyline(NULL_WIN, 4, tri);
    }
    if (!HasRecord())
        return 0;
    if (gOptnGraf.FixText || gOptnGraf.FixPntNo)
        SetupTextFont(erase, f, s);
    if (gOptnGraf.FixText) {
        char text[256] = {};
        GetStr(FIXFLDGEOH, text);
        TrimBlanks(text);
        const std::string shown = std::string(text) + " m";
        HcDevDrawText(NULL_WIN, ix + s, iy, 1, shown.c_str());
    }
    if (gOptnGraf.FixPntNo) {
        char text[256] = {};
        GetStr(FIXFLDPUNKTNO, text);
        TrimBlanks(text);
        HcDevDrawText(NULL_WIN, ix - s, iy, 4, text);
    }
    if (gOptnGraf.FachData && IsActive()) {
        if (erase) {
            gDrawState.ColorIndex = int16_t(gColors.PictBg);
            gDrawState.ColorValue = ColorOfIndex(gColors.PictBg);
        }
        PlotObjectTextsAt(this, ix, iy - s - gSize.TextGap, 0, 0.0f, 1);
    }
    return 0;
}

int CFixObj::HasRecord()
{
    CKyxDbObj* db = HasDB() ? DB() : nullptr;
    return db && db->HasFile() && RecNo() < db->RecCount() ? 1 : 0;
}

void CFixObj::SetupTextFont(int erase, float f, int s)
{
    const int colorIdx = erase ? gColors.PictBg : ColorIndex();
    if (!erase) {
        gDrawState.ColorIndex = ColorIndex();
        gDrawState.ColorValue = ColorValue();
    }
    DrwTxSetFontGrafWinEx(NULL_WIN, Scaled(f, 2.0 * s), 1, 1.0f, 0.0f, 1, colorIdx, gTextStyle & 1, (gTextStyle >> 1) & 1,
                          (gTextStyle >> 2) & 1);
}

float* CFixObj::RedrawRect(float* out)
{
    CStuffedPntObj::RedrawRect(out);
    // Fonts, the window and the table's current record belong to the
    // application thread; a worker takes the plot character sizes and
    // leaves the value texts out.
    const bool applThread = IsApplThread() != 0;
    if (gOptnGraf.FixText || gOptnGraf.FixPntNo) {
        int charW = gSize.CharWidth;
        int charH = gSize.LineHeight;
        if (applThread) {
            const CDrawAttribs* attribs = DrawAttribs();
            SetupTextFont(0, attribs ? attribs->SizeFactor() : 1.0f, SymWidth());
        }
        if (applThread && gDrawWin != NULL_WIN) {
            charW = xvt_dwin_get_text_width(gDrawWin, "0", 1);
            int leading = 0;
            int ascent = 0;
            int descent = 0;
            xvt_dwin_get_font_metrics(gDrawWin, &leading, &ascent, &descent);
            charH = leading + ascent + descent;
        }
        out[0] -= float(kTextChars * charW);
        out[2] += float(kTextChars * charW);
        out[3] += float(kTextRows * charH);
    }
    if (applThread && gOptnGraf.FachData && IsActive() && HasRecord()) {
        int w = 0;
        int h = 0;
        if (MeasurePlotTexts(FIXMNGR, &w, &h, 0, -1, RecNo() + 1, nullptr) == 0) {
            out[0] -= float(w / 2);
            out[2] += float(w / 2);
            out[1] -= float(h);
        }
    }
    return out;
}

int CFixObj::NewMouseMove(const CWorldPoint* pos)
{
    CStuffedPntObj::NewMouseMove(pos);
    if (InitNewRec() != 0)
        return -1;
    SetLogical(FIXFLDEINGABE, 1);
    return StorePos(0) == 0 ? 0 : -1;
}
