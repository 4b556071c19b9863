// The plot-text metrics: size of the plot font, character width, line
// height and line spacing for the current device.
#include "SOURCE/draw/TextDraw.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cstdio>

namespace {

bool InScreenPreview()
{
    return gModes.OptnPreview && gModes.OutDev == 1;
}

// Metrics in floats first (the screen's print preview).
void PreviewMetrics(float w, float h, bool stroke)
{
    KyxDrwTx& s = gKyxDrwTx;
    s.PlotLineH = h;
    s.PlotCharW = w * 0.125f;
    gSize.PlotTextH = DevInt(double(h));
    s.PlotLineSp = float(gUserSizes.FachLineSpace - 100) / 100.0f * h + h * 0.1f;
    s.PlotLineH += s.PlotLineSp;
    if (stroke && gOptnGraf.FachVecMono)
        s.PlotCharW = float(DevInt(double(float(gUserSizes.FachCharSpace) / 100.0f * s.PlotCharW)));
    gSize.PlotLineSp = std::max(1, DevInt(double(s.PlotLineSp)));
    gSize.PlotLineH = std::max(1, DevInt(double(s.PlotLineH)));
    gSize.PlotCharW = std::max(1, DevInt(double(s.PlotCharW)));
}

// Metrics in ints first (everywhere else).
void DeviceMetrics(float w, float h, bool stroke)
{
    KyxDrwTx& s = gKyxDrwTx;
    gSize.PlotLineH = int(h);
    gSize.PlotCharW = int(w * 0.125f);
    gSize.PlotTextH = gSize.PlotLineH;
    const int sp = std::max(1, DevInt(double(h * 0.1f)));
    gSize.PlotLineSp = DevInt(double(float(sp) + float(gUserSizes.FachLineSpace - 100) / 100.0f * h + 0.5f));
    gSize.PlotLineH = DevInt(double(gSize.PlotLineSp + gSize.PlotLineH));
    if (stroke && gOptnGraf.FachVecMono)
        gSize.PlotCharW = DevInt(double(float(gUserSizes.FachCharSpace) / 100.0f * float(gSize.PlotCharW) + 0.5f));
    s.PlotLineSp = float(gSize.PlotLineSp);
    s.PlotLineH = float(gSize.PlotLineH);
    s.PlotCharW = float(gSize.PlotCharW);
}

} // namespace

void DrwTxSetScale(float scale)
{
    char line[64];
    std::snprintf(line, sizeof line, "DrwTxSetScale %g", double(scale));
    RecordDrawCall(line);
    const float print = gUserSizes.ScalPrint / 100.0f;
    if (scale == 0) {
        scale = gModes.OptnPreview ? print * gUserSizes.PltFach : gUserSizes.SigFach;
        gSize.PlotTextScaled = 0;
    } else {
        scale *= gModes.OptnPreview ? print : 1.0f;
        gSize.PlotTextScaled = 1;
    }
    gSize.PlotTextSize = int(PtToMm(scale) + 0.5f);
    // Small fonts of the screen's preview are measured five times larger.
    const bool small = InScreenPreview() && gOptnGraf.FachTrueType && gSize.PlotTextSize < 8;
    if (small)
        gSize.PlotTextSize *= 5;
    KyxDrwTx& s = gKyxDrwTx;
    s.VectScale = gApplSetup.VfFach ? VectorFontScale(gApplSetup.VfFach.get(), float(gSize.PlotTextSize),
                                                      &gSize.PlotCharW, &gSize.PlotLineH)
                                    : 1.0f;
    DrwTxSetPlotFont(gApplWin.GrafWin, 1.0f, 0.0f, 0, 0, 0, 0, 0);
    float w = 0;
    float h = 0;
    MeasurePlotText("1234.567", nullptr, nullptr, &w, &h);
    const bool stroke = !s.UseWinFont || gExport;
    if (stroke)
        h *= 1.18f;
    if (h <= 0.0f) {
        // No font could be measured (no window to measure on, no stroke
        // font): the metrics measured last stay.
    } else if (InScreenPreview()) {
        if (small) {
            w /= 5;
            h /= 5;
        }
        PreviewMetrics(w, h, stroke);
    } else {
        DeviceMetrics(w, h, stroke);
    }
    if (small) {
        gSize.PlotTextSize /= 5;
        DrwTxSetPlotFont(gApplWin.GrafWin, 1.0f, 0.0f, 0, 0, 0, 0, 0);
    }
}

void DrwTxResetScale()
{
    DrwTxSetScale(0);
}

void DrwTxSetScaleRel(float factor)
{
    DrwTxSetScale(factor * (gModes.OptnPreview ? gUserSizes.PltFach : gUserSizes.SigFach));
}

int DrwTxIsScaled()
{
    return gSize.PlotTextScaled;
}
