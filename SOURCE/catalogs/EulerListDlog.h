// The catalogue dialog of the design rains (Euler types, "Euler.DBF"):
// each entry is a block rain of twelve depths at a fixed interval, shown
// as a bar chart in the list and in the record dialog.
#pragma once

#include "SOURCE/catalogs/DbfDlog.h"

#include <memory>

class CChartLine;

// Catalogue table index of the design rains and the number of their
// dialog.
inline constexpr int EULERRAIN_TABLE = 8;
inline constexpr int EULER_DLG_RES = 179;

class CEulerListDlog : public CDbfDlog {
public:
    // The dialog over the design-rain catalogue, with its chart; the
    // record dialog edits columns 1 to 15 in controls 101 to 115.
    CEulerListDlog();
    ~CEulerListDlog() override;

    // A new series: interval 5 minutes, every depth 1 mm.
    void InitNewRec(int32_t rec) override;
    // The record dialog: its bar chart follows every change, OK refuses an
    // interval of 0 or less (message 2977), Print prints the chart.
    long EditEventHandler(WINDOW win, EVENT* ev) override;
    // The list's chart: the bars of the current record.
    void DrawRecChart(CCoreChart* chart) override;

    // The bar chart of the record dialog while it is open.
    std::unique_ptr<CCoreChart> mEditChart;

private:
    void CreateEditChart(WINDOW win);
    void RefreshEditChart(WINDOW win);
    void PrintEditChart(WINDOW win);
};

// Column Fld of the series: with a window the number in its control
// Fld + 100, else the column of the dialog's current record.
double EulerFldValue(CEulerListDlog& Dlg, WINDOW Win, int Fld);
// Bars of the depths at x = (k - 4) * interval for the columns k = 4 to 15,
// from the dialog's controls or its current record; the chart's formats
// and units.
void FillEulerBars(CEulerListDlog& Dlg, WINDOW Win, CChartLine& Line);
void SetEulerChartFormats(CCoreChart& Chart);

// The design-rain catalogue dialog: 0, or -1 when its table cannot be
// opened.
int RunEulerListDlog();
