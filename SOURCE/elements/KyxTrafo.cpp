// The link elements that stand for one fitting between two nodes: the
// transformer and the choke of electrical networks, the non-return valve,
// the outlet, the weir and the control flap. Each draws the link in two
// halves with its symbol in the gap between them; the transformer has its
// element dialog, and the non-return valve is switched off by its AKTIV
// column.
#include "SOURCE/elements/LinkSymbolDraw.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using devvec::Vec;
using namespace linksym;

constexpr int kVectorGroupList = 11010;
constexpr int kCoreKindList = 11011;
constexpr int kDotRadius = 3;
constexpr int kTextSize = 256;

CFldRef* SwitchRef(CStrObj* link, int entry)
{
    CKyxObjArr* mngr = link->Manager();
    return mngr && mngr->mFldMap ? &(*mngr->mFldMap)[entry] : nullptr;
}

// Appends the texts to the list control id, converted from the OEM umlauts.
void AppendToList(WINDOW win, int id, std::initializer_list<const char*> texts)
{
    const WINDOW list = xvt_win_get_ctl(win, id);
    if (!list)
        return;
    for (const char* t : texts) {
        char text[kTextSize] = {};
        std::snprintf(text, sizeof text, "%s", t);
        xvt_list_add(list, -1, OemUmlautsToAnsi(text));
    }
}

// A dot of radius r around c with the solid brush, the hollow one after.
void Dot(CStrObj* link, Vec c, double r, int erase)
{
    Brush(link, kSolid, erase);
    Circle(c, r);
    Brush(link, kHollow, erase);
}

} // namespace

int CTrafoObj::DrawShape(int erase)
{
    // The transformer's geometry is always computed afresh.
    const Frame f = BindFrame(this, true);
    LineHalves(this, f, f.A, f.B);
    Brush(this, kHollow, erase);
    const int t = int(f.s) / 3;
    const int r = int(f.s) - t + 1;
    Circle(f.M - double(t) * f.u, r);
    Circle(f.M + double(t) * f.u, r);
    return DrawOverlays(erase);
}

CFldRef** CTrafoObj::DlgFldList1()
{
    static CFldRef* list[9] = {};
    static CFldRef none;
    CFldRef* sw1 = SwitchRef(this, CFldMap::kSwitch1);
    CFldRef* sw2 = SwitchRef(this, CFldMap::kSwitch2);
    // The switches resolve against this manager's table; an unnamed entry
    // keeps the place so that the controls keep their columns.
    list[0] = sw1 ? sw1 : &none;
    list[1] = sw2 ? sw2 : &none;
    list[2] = &TRFFLDU1;
    list[3] = &TRFFLDU2;
    list[4] = &TRFFLDID;
    list[5] = &TRFFLDKT;
    list[6] = &TRFFLDUK;
    list[7] = &TRFFLDPVK;
    list[8] = nullptr;
    return list;
}

CFldRef** CTrafoObj::DlgFldList2()
{
    static CFldRef* list[12] = {&TRFFLDERDUNGOBEN, &TRFFLDERDUNGUNTE, &TRFFLDXMEOS, &TRFFLDRMEOS,
                                &TRFFLDXMEUS,      &TRFFLDRMEUS,      &TRFFLDUOS,   &TRFFLDUUS,
                                &TRFFLDSR,         &TRFFLDSG,         &TRFFLDKERN,  nullptr};
    return list;
}

int CTrafoObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    const int r = CKyxDrawObj::EditDlgEvent(win, ev);
    if (ev->type == E_CREATE) {
        AppendToList(win, kVectorGroupList, {"Yd5", "Yd0", "Dy5", "Yz5"});
        AppendToList(win, kCoreKindList, {"DSK", "FSK"});
    }
    return r;
}

int CDrosselObj::DrawShape(int erase)
{
    const Frame f = BindFrame(this, false);
    LineHalves(this, f, f.A, f.B);
    PNT hook[3] = {devvec::Pt(f.M + f.s * f.u), devvec::Pt(f.M), devvec::Pt(f.M + f.s * f.n)};
    HcDevDrawPolyline(NULL_WIN, 3, hook);
    const int phi = int(std::atan2(f.u.y, f.u.x) * 1800 / 3.1415926);
    HcDevDrawArc(NULL_WIN, DevInt(f.M.x), DevInt(f.M.y), DevInt(f.s), phi + 2700, phi + 5400);
    return DrawOverlays(erase);
}

void CRockBeatObj::ReadFromDB(CDbObj* db)
{
    // AKTIV false switches the valve off; empty or missing leaves it on, as
    // does the unset logical "?".
    const int16_t no = db ? db->CheckFldRef(RKLFLDAKTIV) : int16_t(0);
    char text[kTextSize] = {};
    if (no > 0)
        db->GetText(no, text);
    const bool given = std::strspn(text, " ?") != std::strlen(text);
    const bool off = given && !db->GetBoolFld(no);
    mElemState = off ? (mElemState | 1u) : (mElemState & ~1u);
    CStrObj::ReadFromDB(db);
}

int CRockBeatObj::DrawShape(int erase)
{
    Frame f = BindFrame(this, false);
    Brush(this, kHollow, erase);
    DrawOverlays(erase);
    f = BindFrame(this, false);
    LineHalves(this, f, f.A, f.B);
    int r = Box(f);
    if (mElemState & 1)
        return r;
    r = PlainLine({f.A - f.h * f.n, f.B + f.h * f.n});
    // The dot keeps the base pen unit, 3 device units also in print.
    Dot(this, f.A - (f.h - 1) * f.n, kDotRadius, erase);
    return r;
}

int COutletObj::DrawShape(int erase)
{
    Frame f = BindFrame(this, false);
    Brush(this, kHollow, erase);
    DrawOverlays(erase);
    f = BindFrame(this, false);
    LineHalves(this, f, f.A, f.B);
    Box(f);
    PlainLine({f.A + f.h * f.n, f.B - f.h * f.n});
    Brush(this, kSolid, erase);
    const Vec e = f.M - 3 * f.h * f.n;
    const double k = 4.0 * LineUnit();
    PlainLine({f.M - f.h * f.n, e});
    PlainLine({e + k * (f.n - f.u), e});
    return PlainLine({e + k * (f.n + f.u), e});
}

int CWeirObj::DrawShape(int erase)
{
    Frame f = BindFrame(this, false);
    Brush(this, kHollow, erase);
    DrawOverlays(erase);
    f = BindFrame(this, false);
    LineHalves(this, f, f.A, f.B);
    Box(f);
    const Vec c = f.B - f.h * f.u;
    return PlainLine({c - f.h * f.n, c + f.h * f.n});
}

int CReglerKlappeObj::DrawShape(int erase)
{
    Frame f = BindFrame(this, false);
    Brush(this, kHollow, erase);
    DrawOverlays(erase);
    f = BindFrame(this, false);
    LineHalves(this, f, f.A, f.B);
    Box(f);
    const int r = PlainLine({f.A - f.h * f.n, f.B + f.h * f.n});
    Dot(this, f.M, kDotRadius * LineUnit(), erase);
    return r;
}
