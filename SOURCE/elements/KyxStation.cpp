// Stations: named rectangles around a part of the network (a plant, a
// station building). While the map scale denominator is above the
// station's MAXSCALE the station is collapsed: drawn as an opaque box with
// its name and place, hit anywhere inside, and the objects lying wholly
// inside it are not drawn. Open, it is an outline hit near its edges.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

CFldRef STAFLDNAME("NAME");
CFldRef STAFLDORT("ORT");
CFldRef STAFLDMAXSCALE("MAXSCALE");

// The scale from which on a new station is drawn collapsed.
constexpr double kNewMaxScale = 250;

// Dialog 525: name, place and scale.
constexpr int kCtlName = 19;
constexpr int kCtlOrt = 20;
constexpr int kCtlMaxScale = 21;

constexpr int kTextSize = 256;

// Each shown station of the network that is drawn collapsed.
template <class Fn>
int AnyCollapsedStation(Fn fn)
{
    CKyxObjArr* stations =
        gNetzMngr && gNetzMngr->mMaxObj >= STATIONMNGR ? gNetzMngr->Obj(STATIONMNGR) : nullptr;
    if (!stations)
        return 0;
    for (int32_t n = 1; n <= stations->mCount; ++n) {
        auto* st = dynamic_cast<CStationObj*>(stations->GetObj(n));
        if (st && st->IsShown() && st->IsCollapsed() && fn(st))
            return 1;
    }
    return 0;
}

// 1 when (x, y) lies strictly inside the station's device rectangle.
bool Inside(CStationObj* st, int x, int y)
{
    int s[4];
    st->DevRect(s);
    return x > std::min(s[0], s[2]) && x < std::max(s[0], s[2]) && y > std::min(s[1], s[3]) &&
           y < std::max(s[1], s[3]);
}

} // namespace

double CStationObj::ScaleDenominator()
{
    if (!(gWorldView.Scalx > 0))
        return 0;
    const double k = gNetzMngr && gNetzMngr->mLengthInMetres ? 1000.0 : 1000000.0;
    return double(gSize.PixPerMm) * k / gWorldView.Scalx;
}

int CStationObj::IsCollapsed()
{
    return ScaleDenominator() > mMaxScale ? 1 : 0;
}

int CStationObj::IsInStation(const int rect[4])
{
    return AnyCollapsedStation(
        [&](CStationObj* st) { return Inside(st, rect[0], rect[1]) && Inside(st, rect[2], rect[3]); });
}

int CStationObj::PointInStation(CFreeMoveObj* pnt)
{
    const CWorldPoint* pos = pnt ? pnt->Pos() : nullptr;
    if (!pos)
        return 0;
    return AnyCollapsedStation([&](CStationObj* st) { return Inside(st, pos->IntX(), pos->IntY()); });
}

int CStationObj::HitTest(const CWorldPoint* p)
{
    if (!CRctObj::HitTest(p))
        return 0;
    if (mMaxScale < ScaleDenominator())
        return 1;
    float r[4];
    Rect(r);
    const double d = std::min({std::fabs(p->x - r[0]), std::fabs(p->x - r[2]), std::fabs(p->y - r[1]),
                               std::fabs(p->y - r[3])});
    return d <= double(gOptn.SearchWPoint) ? 1 : 0;
}

int CStationObj::DrawShape(int first)
{
    if (first || IsCollapsed()) {
        mAttribs.SetFillPattern(2);
        SetupDrawTools();
        SetAllDrawColors(1, gColors.PictBg);
        const int32_t savedFill = gOptnPrn.PolyFill;
        gOptnPrn.PolyFill = 1;
        CRctObj::DrawShape(first);
        gOptnPrn.PolyFill = savedFill;
        if (!first && HasDB()) {
            int r[4];
            DevRect(r);
            const int x1 = std::min(r[0], r[2]), x2 = std::max(r[0], r[2]);
            const int y1 = std::min(r[1], r[3]), y2 = std::max(r[1], r[3]);
            DrwTxSetScale(1);
            DrwTxSetPlotFont(gDrawWin, 1.0f, 0.0f, gColors.PictFg, 0, 0, 0, 2);
            const int t = gSize.LineHeight;
            const int cx = x2 / 2 + x1 / 2;
            const int cy = y2 / 2 + y1 / 2;
            const int h = y2 - y1;
            char text[kTextSize] = {};
            if (t < h)
                DrwTxPrintfAt(float(cx), float(cy - t / 2), "%s",
                              OemUmlautsToAnsi(TrimBlanks(GetStr(STAFLDNAME, text))));
            OemUmlautsToAnsi(TrimBlanks(GetStr(STAFLDORT, text)));
            // The place's width in plot-text characters.
            const long w = long(std::strlen(text)) * gSize.CharWidth;
            if (h > 2 * t && w < x2 - x1)
                DrwTxPrintfAt(float(cx), float(cy - 1.5 * t), "%s", text);
            DrwTxResetScale();
        }
    }
    mAttribs.SetColorRow(GetColorNoByXvtColor(gColors.PictFg));
    mAttribs.SetFillPattern(1);
    SetupDrawTools();
    return CRctObj::DrawShape(first);
}

int CStationObj::ReadWriteRec(int write, CDbObj* db)
{
    if (!write) {
        const int16_t no = db ? STAFLDMAXSCALE.GetFldNoInDB(db) : 0;
        mMaxScale = no > 0 ? db->GetDouble(no) : 0;
    }
    return CRctObj::ReadWriteRec(write, db);
}

int CStationObj::CreateFromCorners(const CWorldPoint& p, const CWorldPoint& q)
{
    const int result = MakeCorners(p, q);
    Draw(0, 0);
    mMaxScale = kNewMaxScale;
    if (result == 0 && HasDB()) {
        SetDouble(STAFLDMAXSCALE, kNewMaxScale);
        if (UpdateRec(1) != 0 || FlushRec() < 0)
            CurLogPrintf(LOG_ERROR, "%s %d: the new station's record could not be written.\n",
                         Manager() ? Manager()->Name() : "", int(ArrNo()));
    }
    if (result == 0 && EditDlgNo(1) != 0)
        OpenEditDlg();
    return result;
}

int CStationObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    const int ids[3] = {kCtlName, kCtlOrt, kCtlMaxScale};
    CFldRef* flds[3] = {&STAFLDNAME, &STAFLDORT, &STAFLDMAXSCALE};
    if (ev->type == E_CREATE) {
        char text[kTextSize] = {};
        for (int i = 0; i < 3; ++i)
            if (const WINDOW ctl = xvt_win_get_ctl(win, ids[i]))
                SetCtlText(ctl, OemUmlautsToAnsi(TrimBlanks(GetStr(*flds[i], text))));
        return 1;
    }
    if (ev->type != E_CONTROL || ev->v.ctl.id != DLG_OK)
        return 1;
    if (GoToRec() != 0)
        return -1;
    for (int i = 0; i < 3; ++i) {
        const WINDOW ctl = xvt_win_get_ctl(win, ids[i]);
        if (!ctl)
            continue;
        std::string text = CtlText(ctl);
        AnsiUmlautsToOem(text.data());
        SetStr(*flds[i], text.c_str());
    }
    // The collapsed state follows the scale just entered.
    mMaxScale = dGetFld(STAFLDMAXSCALE);
    return FlushRec() < 0 ? -1 : 0;
}
