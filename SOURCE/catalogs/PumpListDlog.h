// The pump-type catalogue (table 3): each pump type is a characteristic
// curve given by up to 40 measured points of head (bar) and flow (m3/h).
// The dialog fits the parabola H = H0 - c1 Q - c2 Q^2 through them by
// least squares, shows curve and points in one of four unit combinations
// and stores the coefficients with the points; the curves of the pump
// types a network uses go into the "[CURVES]" section of the EPANET input.
#pragma once

#include "SOURCE/catalogs/DbfDlog.h"

#include <array>
#include <cstdio>
#include <set>
#include <string>

class CChartLine;

// Catalogue table index of the pump types and its record dialog.
inline constexpr int PUMPTYPE_TABLE = 3;
inline constexpr int PUMPTYPE_DLG_RES = 153;
// Measured points of a pump type and the fields of the record.
inline constexpr int PUMP_POINTS = 40;
inline constexpr int PUMPFLD_H0 = 2;
inline constexpr int PUMPFLD_C1 = 3;
inline constexpr int PUMPFLD_C2 = 4;
inline constexpr int PUMPFLD_COMMENT = 85;
inline constexpr int PUMPFLD_UNITS = 90;
// Field of the head of point I; its flow follows.
constexpr int PumpHeadFld(int I)
{
    return 5 + 2 * I;
}

// One unit combination of the dialog: shown value = stored value x factor.
struct PumpUnits {
    const char* Head;
    double HeadFactor;
    const char* Flow;
    double FlowFactor;
};
// The units of unit index 0 .. 3 (another index: those of 0).
const PumpUnits& PumpUnitsOf(int Index);
// Metres of water column per bar in the EPANET export.
inline constexpr double BAR_TO_M_EXPORT = 10.197162129779283;

class CPumpListDlog : public CDbfDlog {
public:
    CPumpListDlog();
    ~CPumpListDlog() override;

    long EditEventHandler(WINDOW win, EVENT* ev) override;
    void DrawRecChart(CCoreChart* chart) override;
    void InitNewRec(int32_t rec) override;

    // Fits the curve through the points of mVals (with a window) or of the
    // table's current record; the coefficients go into mVals 2 to 4. 0
    // without any warning, -1 otherwise; Silent ends at the first warning
    // without asking.
    int FitCurve(WINDOW win, int Silent);
    // The fitted curve as a chart line in the given units (values of mVals
    // with a window, else of the current record).
    void DrawPumpCurve(WINDOW win, CChartLine* Line, double HeadFactor, double FlowFactor);

    // Values of fields 0 .. 84 of the record being edited, in stored units.
    std::array<double, 85> mVals{};

private:
    void LoadVals();
    void ReadRows(WINDOW win);
    void ShowRows(WINDOW win);
    void OnCreate(WINDOW win);
    void OnOk(WINDOW win);
    void Refresh(WINDOW win, const EVENT* ev);
};

// The curve ID of a catalogue name as EPANET reads one: in the screen's
// code page, blanks (which would split it) and ";" (which would start a
// comment) turned into "_".
std::string EpanetCurveId(std::string Name);
// Writes the curves of the pump types that the open network's pumps use.
void ExportPumpCurves(std::FILE* File);
// Writes the curves of the pump types of the table Path whose names are in
// Used: 0, or -1 when the table cannot be opened (nothing written).
int ExportPumpCurvesOf(std::FILE* File, const char* Path, const std::set<std::string>& Used);
