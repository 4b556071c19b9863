// The graphic window's font metrics and the node symbol sizes of the
// view transformation.
#include "SOURCE/elemdlg/KnoSymbolSizes.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"

#include <algorithm>

void MeasureGrafWinFont(WINDOW win)
{
    if (win == NULL_WIN)
        return;
    int leading = 0;
    int ascent = 0;
    int descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    gSize.CharWidth = DevInt(xvt_dwin_get_text_width(win, "KW1000", -1) / 6.0);
    gSize.LineHeight = DevInt(double(ascent) + descent + leading);
    gSize.NumTextW = DevInt(2.0 * xvt_dwin_get_text_width(win, "888888.88", -1));
    gSize.NumCharW = gSize.CharWidth;
}

namespace {

// The entries of the node table's plot-field list; 0 without a table.
int PlotFieldCount(CKyxObjArr* nodes)
{
    CKyxDbObj* db = nodes ? nodes->mDB : nullptr;
    return db ? int(db->GrafFlds().Count()) : 0;
}

// The widest value text of the manager's records; 0 without value texts
// in the box or while the texts cannot be measured.
int WidestValueText(CKyxObjArr* nodes)
{
    if (!nodes || !gOptnGraf.FachData)
        return 0;
    int w = 0;
    int h = 0;
    const int ok = MeasurePlotTexts(nodes->MngrIndex(), &w, &h, gOptnGraf.FachCPos, gUserSizes.MaxKnoVorKomma, 0,
                                    nullptr);
    return ok == 0 ? w : 0;
}

} // namespace

void CalcKnoSymbolSizes(CKyxObjArr* nodes, float scale, int* width, int* height, int* offset)
{
    const bool screen = gModes.OutDev == 1 && !gModes.OptnPreview;
    // The raised edge of the symbol: four line widths, six in 3-D.
    const int edge = gSize.LineWidth * (screen && gOptnGraf.Kno3D ? 6 : 4);
    const double mm = double(gSize.PixPerMm) * scale;
    // The plot lines of the value texts, as the data box steps them.
    const double line = gSize.PlotLineH;
    const double text = gSize.PlotTextH > 0 ? gSize.PlotTextH : line;
    const int n = PlotFieldCount(nodes);
    gSize.KnoSymH = DevInt(double(edge) + gSize.LineHeight);
    // The data box holds one line of the plot-field list each; the text
    // block starts that far above the centre that it sits in the middle.
    *height = DevInt(edge + line * std::max(n, 1));
    *offset = DevInt(text / 2 + line * n / 2.0 - line);
    if (gOptnGraf.FitKnoSize) {
        // Sized to the texts: a standard symbol holds a name of the set
        // length and one character more, the box the widest value text.
        const double c = gSize.PlotCharW;
        gSize.KnoSymW = DevInt(edge + (gOptnGraf.StdKnoNameLength + 1) * c);
        *width = DevInt(double(edge) + WidestValueText(nodes));
    } else {
        gSize.KnoSymW = DevInt(mm * gUserSizes.StndKno);
        *width = DevInt(mm * gUserSizes.FachKno);
    }
}
