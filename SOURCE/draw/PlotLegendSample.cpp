// The value-text sample of the legend column: the titles of the node
// table's plot fields in a box as a node shows them, and the pipe table's
// placed along a pipe stub, side by side.
#include "SOURCE/draw/PlotLegend.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotLegendText.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWin.h"

#include <algorithm>

using namespace plotlegend;

namespace {

constexpr const char* kSrc = "KYXPLOTT";

int PlotFieldCount(uint16_t mngr)
{
    CKyxDbObj* db = OpenTable(mngr);
    return db ? db->GrafFlds().Count() : 0;
}

// The block from y down by height lies wholly outside the graphic area.
bool BlockHidden(int y, int height)
{
    return !Visible(y) && !Visible(y - height);
}

} // namespace

int PlotFldTitles(CDbObj* table)
{
    if (!table) {
        AssertFailed("theDB", kSrc, __LINE__);
        return -1;
    }
    if (!table->HasFile()) {
        AssertFailed("theDB->HasFile()", kSrc, __LINE__);
        return -1;
    }
    auto* kyx = dynamic_cast<CKyxDbObj*>(table);
    if (!kyx)
        return 0;
    const int kept = gKyxDrwTx.Align;
    gKyxDrwTx.Align = 2;
    CFldArr& list = kyx->GrafFlds();
    for (int i = 0; i < list.Count(); ++i) {
        const int fld = list.Get(i);
        if (fld <= 0)
            continue;
        char title[256];
        (void)PlotTextDraw(FldTitleWithUnit(table, fld, title));
    }
    gKyxDrwTx.Align = kept;
    return 0;
}

int PlotNodeFldLegend(int y)
{
    const int h = gSize.PlotLineH;
    const int height = h / 2 + PlotFieldCount(KNOMNGR) * h;
    if (BlockHidden(y, height))
        return y - height;
    const Column c = GetColumn();
    const float w = 0.4f * c.W;
    const float xc = c.L + c.m + (c.W - 2 * c.m) * 0.25f;
    const int top = y - h / 2;
    SetDrawColors(1, -1, -1, gColors.PictFg, -1, 0);
    const int rect[4] = {DevInt(xc - w / 2), top - height, DevInt(xc + w / 2), top};
    (void)HcDevDrawRect(gApplWin.GrafWin, rect);
    SetDrawColors(1, -1, gColors.PictFg, -1, -1, 1);
    PlotTextSetup(DevInt(xc) + gSize.LineUnitX, top - h, 0, h, 1.0f, 0.0f, 0.0f, 0.0f, 0);
    if (CKyxDbObj* db = OpenTable(KNOMNGR))
        (void)PlotFldTitles(db);
    return top - height;
}

int PlotPipeFldLegend(int y)
{
    const int h = gSize.PlotLineH;
    const int height = h / 2 + PlotFieldCount(LEIMNGR) * h;
    if (BlockHidden(y, height))
        return y - height;
    const Column c = GetColumn();
    const float w = 0.4f * c.W;
    const float xc = c.L + c.m + (c.W - 2 * c.m) * 0.75f;
    const int lineY = y - h / 2;
    (void)DrawDevLineF(xc - w / 2, float(lineY), xc + w / 2, float(lineY));
    (void)PlotTextPlace(DevInt(xc), lineY, 1.0f, 0.0f, 0, 0, 0, 0.0f);
    if (CKyxDbObj* db = OpenTable(LEIMNGR))
        (void)PlotFldTitles(db);
    return gPlotTx.Y;
}

void DrawValueTextSample()
{
    const float keptSize = gUserSizes.PltFach;
    const int32_t keptFill = gOptnGraf.FachFillBg;
    SetSize(gSize.LegTextS);
    const int y = DevInt(float(gLegendY) - 2 * C());
    const Column c = GetColumn();
    if (float(gSize.KnoTextW) > 0.4f * c.W && gSize.PixPerMm > 0)
        DrwTxSetScale(float(gSize.LegTextS) / gSize.PixPerMm / 25.4f * 72.0f);
    gTextStyle = 0;
    gOptnGraf.FachFillBg = 0;
    const int node = PlotNodeFldLegend(y);
    const int pipe = PlotPipeFldLegend(y);
    gLegendY = std::min(node, pipe) - gSize.PlotLineH;
    HcDevSetPenWidth(gApplWin.GrafWin, 1);
    AcrossColumn(float(gLegendY));
    gUserSizes.PltFach = keptSize;
    gOptnGraf.FachFillBg = keptFill;
    DrwTxResetScale();
}
