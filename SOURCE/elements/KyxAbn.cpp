// Consumers: their layout from AUSRICHTNG, the value text or value-text
// block beside the node with the flow arrow of a negative consumption,
// placing at a node and the node's consumer count.
#include "SOURCE/elements/AbnColumns.h"
#include "SOURCE/elements/KnoDepGeom.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <cmath>
#include <cstdio>
#include <string>

int gAbnPlacing = 0;

namespace {

constexpr const char* kSrc = "KYXABN";
constexpr int kTxtNoConsumer = 1201;
constexpr int kSidePositive = 1;
constexpr int kSideNegative = 4;
constexpr double kHorizontalBar = 10;

char Medium()
{
    return gNetzMngr ? gNetzMngr->Medium() : 0;
}

// The layout and side of an AUSRICHTNG value (0 or missing: vertical when
// the x offset is 0).
void LayoutOf(int code, int32_t offX, int* vertical, int* side)
{
    static constexpr int kSides[3] = {0, kSidePositive, kSideNegative};
    if (code >= 1 && code <= 6) {
        *vertical = code >= 4 ? 1 : 0;
        *side = kSides[(code - 1) % 3];
        return;
    }
    *vertical = offX == 0 ? 1 : 0;
    *side = 0;
}

// Alignment of the value text for the side: centred, from the point, or
// up to it.
int TextAlign(int side)
{
    return side == kSidePositive ? 1 : side == kSideNegative ? 4 : 2;
}

// The node's consumer count moves by step; on deletion its inflow is 0.
int CountAtNode(CAbnObj* abn, int step)
{
    CKnoObj* node = abn->mKnoLink.mKnoNo > 0 ? abn->KnoObj() : nullptr;
    if (!node)
        return 0;
    if (node->GoToRec() != 0)
        return -1;
    if (step < 0)
        node->SetInt(KNOFLDZUFLUSS, 0);
    node->SetLong(KNOFLDABNCOUNT, node->GetLong(KNOFLDABNCOUNT) + step);
    const int flushed = node->FlushRec();
    node->RecordChanged(0);
    return flushed < 0 ? -1 : 0;
}

} // namespace

CFldRef& AbnValueFld()
{
    return IsElectricMedium(Medium()) ? ABNFLDPLOAD : ABNFLDVERBRAUCH;
}

CFldRef* MapFld(CKyxDrawObj* obj, int entry)
{
    CFldMap* map = obj && obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    return map ? &(*map)[size_t(entry)] : nullptr;
}

CFldRef* AbnSecondFld(CKyxDrawObj* obj)
{
    if (IsElectricMedium(Medium()))
        return &ABNFLDQLOAD;
    return MapFld(obj, IsGasMedium(Medium()) ? CFldMap::kTau : CFldMap::kTu);
}

CFldRef& AbnConsumptionFld(int annual)
{
    if (IsElectricMedium(Medium()))
        return ABNFLDPLOAD;
    return IsGasMedium(Medium()) && annual ? ABNFLDJAHRMENGE : ABNFLDVERBRAUCH;
}

std::string AbnValueText(CAbnObj* abn)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.2f", abn->dGetFld(AbnValueFld()));
    std::string s = text;
    CKyxDbObj* db = abn->HasDB() ? abn->DB() : nullptr;
    if (gOptnGraf.FachGroes && db) {
        const int16_t fld = db->CheckFldRef(AbnValueFld());
        const char* unit = fld > 0 ? GetFldUnitText(db, uint16_t(abn->MngrIndex()), fld) : nullptr;
        if (unit && *unit)
            s += std::string(gOptnGraf.SpaceBeforeFachGroes ? " " : "") + unit;
    }
    return s;
}

int CAbnObj::Activate()
{
    mAbnFlags = (mAbnFlags & 1u) | (uint32_t(kSidePositive) << 1);
    return CKnoDependentObj::Activate();
}

int CAbnObj::IsInView()
{
    if (!CKnoDependentObj::IsInView())
        return 0;
    CKnoObj* node = KnoObj();
    if (!node || node->IsBar())
        return IsShown();
    const int cls = node->DisplayClass();
    if (cls == 0 || (cls == 2 && !gOptnGraf.AbnOnMiniNodes))
        SetShown(0);
    return IsShown();
}

int CAbnObj::CalcSymbolGeom()
{
    if (!Manager() || !Manager()->DataInMem()) {
        AssertFailed("Manager()->DataInMem()", kSrc, 203);
        return -1;
    }
    KnoDepGeom& g = SharedKnoDepGeom();
    if (gOptnGraf.FachData) {
        int w = 0, h = 0;
        MeasurePlotTexts(MngrIndex(), &w, &h, 0, gUserSizes.MaxKnoVorKomma, RecNo() + 1, nullptr);
        g.mSymW = w;
        g.mSymH = h;
    } else {
        const std::string text = AbnValueText(this);
        g.mSymW = double(text.size() + 1) * gSize.CharWidth;
        g.mSymH = gSize.LineHeight + gSize.LineHeight / 4;
    }
    if (IsVertical())
        std::swap(g.mSymW, g.mSymH);
    g.mCutW = g.mSymW / 2;
    g.mCutH = g.mSymH / 2;
    if (SymbolDir() != 0) {
        // The line ends at the symbol point along the layout axis.
        (IsVertical() ? g.mCutH : g.mCutW) = 0;
    }
    return CKnoDependentObj::CalcSymbolGeom();
}

float* CAbnObj::CalcRect(float* out)
{
    CKnoDependentObj::CalcRect(out);
    const KnoDepGeom& g = SharedKnoDepGeom();
    const int side = SymbolDir();
    if (side != kSidePositive && side != kSideNegative)
        return out;
    const float sign = side == kSidePositive ? 1.0f : -1.0f;
    const int axis = IsVertical() ? 1 : 0;
    const float shift = sign * float((axis ? g.mSymH : g.mSymW) / 2);
    out[axis] += shift;
    out[axis + 2] += shift;
    return out;
}

int CAbnObj::DrawShape(int erase)
{
    (void)erase;
    if (CalcSymbolGeom() != 0)
        return 0;
    KnoDepGeom& g = SharedKnoDepGeom();
    // The value texts take their colour from the graphic state: the
    // consumer's own, not the one a node's name left there.
    HcDevSetTextColor(NULL_WIN, ColorIndex());
    const int vertical = IsVertical();
    const int textH = gSize.LineHeight;
    int x = g.mCX;
    int y = g.mCY;
    if (vertical)
        x += gOptnGraf.FachData ? textH - int(g.mSymW / 2) : textH / 2;
    else
        y += gOptnGraf.FachData ? int(g.mSymH / 2) - textH : -textH / 2;
    const int savedAlign = gKyxDrwTx.Align;
    gKyxDrwTx.Align = TextAlign(SymbolDir());
    if (gOptnGraf.FachData) {
        PlotObjectTextsAt(this, x, y, vertical, 0, 0);
        if (gOptnGraf.FachFillBg && gOptnGraf.FachFillBlock) {
            // The line runs to the middle of the plotted block.
            CKnoObj* node = KnoObj();
            const int cls = KnoDisplayClass();
            const double nw = cls && node ? node->SymWidth() : 0;
            const double nh = cls && node ? node->SymHeight() : 0;
            CalcConnectLine(&g.mLine, g.mX0, g.mY0, nw, nh, cls != 0, g.mCX, g.mCY, g.mSymW / 2, g.mSymH / 2);
        }
        DrawConnectLine(g.mLine);
    } else {
        DrawConnectLine(g.mLine);
        PlotTextSetup(x, y, 0, 0, vertical ? 0.0f : 1.0f, vertical ? 1.0f : 0.0f, 0, 0, 0);
        PlotTextDraw(AbnValueText(this).c_str());
    }
    gKyxDrwTx.Align = savedAlign;
    if (dGetFld(AbnValueFld()) < 0) {
        StrPartGeom arrow = g.mLine;
        arrow.mX1d = (arrow.mX1d + arrow.mX2d) / 2;
        arrow.mY1d = (arrow.mY1d + arrow.mY2d) / 2;
        arrow.mX1 = DevInt(arrow.mX1d);
        arrow.mY1 = DevInt(arrow.mY1d);
        arrow.mLen /= 2;
        arrow.mTotalLen = arrow.mLen;
        StrPartArrowSizes(&arrow, arrow.mLen);
        DrawFlowArrowHead(&arrow, 0, 0, KnoDisplayClass(), ColorValue());
    }
    return 0;
}

CGraficObjwDB* CAbnObj::ColorSource()
{
    return HasOwnColor() ? nullptr : dynamic_cast<CGraficObjwDB*>(mKnoLink.TargetObj());
}

void CAbnObj::ReadFromDB(CDbObj* db)
{
    CKnoDependentObj::ReadFromDB(db);
    int code = 0;
    // A record that cannot be read leaves the layout as it was.
    if (db && db->HasFile() && db->CheckFldRef(ABNFLDAUSRICHTNG) > 0) {
        if (db->ReadRec(RecNo()) != 0)
            return;
        db->ReadWriteIntFld(0, ABNFLDAUSRICHTNG, &code);
    }
    int vertical = 0, side = 0;
    LayoutOf(code, mOffX, &vertical, &side);
    SetLayout(vertical, side);
}

int CAbnObj::Delete()
{
    if (CKnoDependentObj::Delete() != 0)
        return -1;
    return CountAtNode(this, -1);
}

int CAbnObj::Restore()
{
    if (CKnoDependentObj::Restore() != 0)
        return -1;
    return CountAtNode(this, 1);
}

int CAbnObj::EditDlgNo(int)
{
    return Medium() == 'S' ? 0 : kAbnDlg;
}

int CAbnObj::LinkToKno(CKnoObj* node, const CWorldPoint* point)
{
    if (mKnoLink.SetKno(node) != 0)
        return -1;
    if (node && node->CountConnectedObjs(0, 0, 0, 1, 1, 0, 0, 0, 0, 0) > 0) {
        ShowTextWithNodeName(kTxtNoConsumer, node);
        return RefusePlacing();
    }
    bool horizontalBar = false;
    if (IsElectricMedium(Medium())) {
        auto* bus = dynamic_cast<CPwrBusObj*>(node);
        if (!bus) {
            AssertFailed("theBus", kSrc, 329);
            return RefusePlacing();
        }
        horizontalBar = bus->IsBar() && std::fabs(bus->mSecondPos.y - bus->mPos.y) < kHorizontalBar;
        if (horizontalBar)
            SetLayout(1, kSidePositive);
    }
    const int saved = gAbnPlacing;
    gAbnPlacing = 1;
    const int placed = CKnoDependentObj::LinkToKno(node, point);
    gAbnPlacing = saved;
    if (placed != 0)
        return -1;
    if (GoToRec() != 0)
        return -1;
    if (horizontalBar) {
        Draw(1, 0);
        SetInt(ABNFLDAUSRICHTNG, 5);
        mOffY = mOffX;
        mOffX = 0;
        if (WriteOffsets(1) != 0)
            return -1;
        Draw(0, 0);
    } else {
        SetInt(ABNFLDAUSRICHTNG, 1);
    }
    if (IsThermalMedium(Medium()) && !gNewObjPrefs.NewReqParams)
        if (CFldRef* iskw = MapFld(this, CFldMap::kIsKw))
            SetLogical(*iskw, 1);
    if (FlushRec() < 0)
        return -1;
    if (!node)
        return 0;
    if (node->GoToRec() != 0)
        return -1;
    node->SetLong(KNOFLDABNCOUNT, node->GetLong(KNOFLDABNCOUNT) + 1);
    node->SetLogical(KNOFLDSUPPLY, 1);
    const int flushed = node->FlushRec();
    node->RecordChanged(0);
    return flushed < 0 ? -1 : 0;
}
