// Elevation points: their height and entry state from the record, their
// symbol (a circle with a triangle, or two circles while the height was
// not entered) with the height and point-number texts, and placing a new
// one with its record.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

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

int CFixObj::DrawShape(int /*erase*/)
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
    CKyxDbObj* db = HasDB() ? DB() : nullptr;
    if (!db || !db->HasFile() || RecNo() >= db->RecCount())
        return 0;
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
    return 0;
}

float* CFixObj::RedrawRect(float* out)
{
    CStuffedPntObj::RedrawRect(out);
    if (gOptnGraf.FixText || gOptnGraf.FixPntNo) {
        const float w = float(kTextChars * gSize.CharWidth);
        out[0] -= w;
        out[2] += w;
        out[3] += float(kTextRows * gSize.LineHeight);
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
