// The colours of the fixed-layout view on screen: cell colours by the kind
// of field (input, calculation parameter, result, scenario), the specials
// of nodes and pipes, inactive records and empty values shown by their
// default text, shaded alternate lines, and the header background with
// its gradient and text.
#include "SOURCE/editor/FixedDbView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/GdipDraw.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBlend.h"

#include <cstring>

namespace {

constexpr int kUiCaptionFore = 2;
constexpr int kUiCaption = 5;
constexpr int kUiLightCaption = 6;
constexpr uint16_t kBalanceType = 8;
constexpr uint16_t kResultType32 = 32;

COLOR PaletteOf(int index)
{
    return COLOR(ColorOfIndex(index));
}

// The field number of a well-known field of the type's map in the table.
int16_t KnownFld(CKyxDbObj* db, int16_t type, int entry)
{
    if (!gElementMngr || type <= 0 || type > gElementMngr->Count())
        return 0;
    CFldMap* map = GetElementDesc(type)->FldMap();
    return map ? (*map)[entry].GetFldNoInDB(db) : int16_t(0);
}

// The text of a field of the current record, found by name; empty when
// the table lacks it.
std::string FldTextByName(CKyxDbObj* db, const char* name)
{
    const int16_t no = db->FldNo(name);
    char text[256] = {};
    return no > 0 ? db->GetText(no, text) : "";
}

} // namespace

int CFixedDbView::ResultsInvalid()
{
    CKyxDbObj* db = DB();
    const int16_t type = ObjType();
    if (type == kResultType32 || type == kBalanceType) {
        const int16_t no = db ? db->FldNo("CALCSTAT") : int16_t(0);
        return no <= 0 || !db->GetBoolFld(no);
    }
    // The display mode of the general parameters is not kept yet, so
    // results count as current.
    return 0;
}

void CFixedDbView::NodePipeSpecials(int16_t no, int* text, int* cell)
{
    CKyxDbObj* db = DB();
    const int16_t type = ObjType();
    const char* name = db->FldName(no);
    if (type == LEIMNGR) {
        if (const int16_t w = db->FldNo("WTAUSCH"); w > 0 && db->GetBoolFld(w)) {
            *cell = gColors.EdiBgCalcParam;
            *text = gColors.EdiTxCalcParam;
        }
        return;
    }
    if (type != KNOMNGR)
        return;
    const bool pressureFixed = FldTextByName(db, "DSTATUS").starts_with("!");
    if (std::strcmp(name, "ZUFLUSS") == 0) {
        if (FldTextByName(db, "FSTATUS").starts_with("?")) {
            *cell = ResultsInvalid() ? gColors.EdiBgResultInvalid : gColors.EdiBgResult;
        } else {
            *text = gColors.EdiTxCalcParam;
            *cell = gColors.EdiBgCalcParam;
        }
    } else if (std::strcmp(name, "PMESS") == 0) {
        if (!pressureFixed) {
            *text = gColors.EdiTx;
            *cell = gOptnEdi.BgColor;
        }
    } else if (pressureFixed) {
        *cell = gColors.EdiBgCalcParam;
        *text = gColors.EdiTxCalcParam;
    }
}

int CFixedDbView::ResultColors(int16_t no, uint32_t flags, int* text, int* cell)
{
    CKyxDbObj* db = DB();
    const OneObjFld* desc = db->FldDesc(no);
    const int kind = desc ? desc->CalcMode : 0;
    if (kind == 0) {
        *text = gColors.EdiTx;
        *cell = gOptnEdi.BgColor;
        return 0;
    }
    if (kind == 1) {
        *text = gColors.EdiTxCalcParam;
        *cell = gColors.EdiBgCalcParam;
        return 0;
    }
    if (kind != 2 && kind != 3) {
        InternalErrorNo(kind, __FILE__, __LINE__);
        return -1;
    }
    // Bit 24 is also the table's run-time mark of the marked-field list; a
    // marked field is not taken for a result that is never valid.
    const bool neverValid = (flags & FLDDISP_NEVERVALID) && db->MarkedFlds().Find(no) == 0;
    const int16_t bad = KnownFld(db, ObjType(), CFldMap::kCalcBad);
    const bool invalid = (bad > 0 && db->GetDouble(bad) != 0.0) || neverValid || ResultsInvalid();
    *text = invalid ? gColors.EdiTxResultInvalid : gColors.EdiTxResult;
    *cell = invalid ? gColors.EdiBgResultInvalid : gColors.EdiBgResult;
    if (kind == 3)
        NodePipeSpecials(no, text, cell);
    return 0;
}

void CFixedDbView::SetCellColors(int32_t line, int pos, int defaultParam, int inactive)
{
    if (mOutMode != EDIOUT_SCREEN || mWin == NULL_WIN)
        return;
    const int16_t* vals = DB()->EdiFlds().GetArrp();
    const int16_t no = vals ? vals[pos] : int16_t(0);
    const OneObjFld* desc = no > 0 ? DB()->FldDesc(no) : nullptr;
    int text = gColors.EdiTx, cell = gOptnEdi.BgColor;
    if (inactive) {
        text = gColors.EdiTxInactive;
        cell = gColors.EdiBgInactive;
    } else if (defaultParam) {
        text = gColors.EdiTxDefaultParam;
        cell = gColors.EdiBgDefaultParam;
    } else if (desc && (desc->Origin & FLDORIGIN_SCENE)) {
        if (!gSceneList || desc->ScnNo < 0 || desc->ScnNo >= gSceneList->Count()) {
            AssertFailed("ScnNo >= 0 && ScnNo < gSceneList->Count()", __FILE__, __LINE__);
            return;
        }
        const CScene* scene = gSceneList->Scene(desc->ScnNo);
        text = scene->Color2;
        cell = scene->Color1;
    } else if (ResultColors(no, desc ? desc->Flags : 0, &text, &cell) != 0) {
        return;
    }
    FillCell(line, pos, cell);
    xvt_dwin_set_fore_color(mWin, PaletteOf(text));
}

void CFixedDbView::FillFieldLine(const int* rect, int pos)
{
    if (rect[2] <= rect[0] || rect[3] <= rect[1] || mWin == NULL_WIN)
        return;
    const int16_t* vals = DB()->EdiFlds().GetArrp();
    const int16_t no = vals ? vals[pos] : int16_t(0);
    const OneObjFld* desc = no > 0 ? DB()->FldDesc(no) : nullptr;
    if (!desc)
        return;
    const bool node = ObjType() == KNOMNGR;
    const char* name = DB()->FldName(no);
    int color;
    if (desc->Origin & FLDORIGIN_SCENE) {
        if (!gSceneList || desc->ScnNo < 0 || desc->ScnNo >= gSceneList->Count()) {
            AssertFailed("ScnNo >= 0 && ScnNo < gSceneList->Count()", __FILE__, __LINE__);
            return;
        }
        color = gSceneList->Scene(desc->ScnNo)->Color1;
    } else if (desc->CalcMode == 0 || (node && std::strcmp(name, "PMESS") == 0)) {
        return;
    } else if (desc->CalcMode == 1 || (node && std::strcmp(name, "ZUFLUSS") == 0)) {
        color = gColors.EdiBgCalcParam;
    } else {
        color = (desc->Flags & FLDDISP_NEVERVALID) || ResultsInvalid() ? gColors.EdiBgResultInvalid
                                                                       : gColors.EdiBgResult;
    }
    CPEN pen;
    pen.color = PaletteOf(color);
    CBRUSH brush{PAT_SOLID, pen.color};
    xvt_dwin_set_cpen(mWin, &pen);
    xvt_dwin_set_cbrush(mWin, &brush);
    const RCT r{ConvY(rect[3]), rect[0] + 1, ConvY(rect[1]), rect[2]};
    xvt_dwin_draw_rect(mWin, &r);
}

void CFixedDbView::SelectCellBrush(int32_t line, int color)
{
    if (mWin == NULL_WIN)
        return;
    COLOR value = PaletteOf(color);
    if (mOutMode == EDIOUT_SCREEN && !gOptnEdi.Lines && !mTransposed && line % 2 != 0)
        value = COLOR(DarkenColor(int32_t(value)));
    CPEN pen;
    pen.color = value;
    CBRUSH brush{PAT_SOLID, value};
    xvt_dwin_set_cpen(mWin, &pen);
    xvt_dwin_set_cbrush(mWin, &brush);
}

void CFixedDbView::FillCell(int32_t line, int pos, int color)
{
    if (mWin == NULL_WIN)
        return;
    int rect[4];
    CellRect(line, pos, rect);
    SelectCellBrush(line, color);
    if (mOutMode == EDIOUT_PRINTER) {
        CPEN pen;
        pen.width = 2;
        pen.color = PaletteOf(color);
        xvt_dwin_set_cpen(mWin, &pen);
    }
    const int inset = mOutMode == EDIOUT_PRINTER ? 0 : 1;
    const RCT r{ConvY(rect[3]) + inset, rect[0] + inset, ConvY(rect[1]) - (gOptnEdi.Lines ? inset : 0),
                rect[2] - inset};
    if (r.right > r.left && r.bottom > r.top)
        xvt_dwin_draw_rect(mWin, &r);
}

void CFixedDbView::FillHeaderBackground(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (mOutMode != EDIOUT_SCREEN || mWin == NULL_WIN || width <= 1 || height <= 1)
        return;
    const int32_t top = ConvY(y + height - 1), bottom = ConvY(y);
    const PNT pts[4] = {{top, x + 1}, {top, x + width}, {bottom, x + width}, {bottom, x + 1}};
    kit::FillPolygonGradient(mWin, pts, 4, COLOR(GetUIColor(kUiCaption)), 255, COLOR(GetUIColor(kUiLightCaption)), 255,
                             {});
}

void CFixedDbView::DrawHeaderText(int32_t x, int32_t y, const char* text)
{
    if (mWin == NULL_WIN)
        return;
    if (mOutMode == EDIOUT_SCREEN) {
        DrawStndTextOnWin(mWin, x, ConvY(y), COLOR(GetUIColor(kUiCaptionFore)), text);
        return;
    }
    xvt_dwin_draw_text(mWin, x, ConvY(y), text, -1);
}
