// The tank-type catalogue (table 10): each tank type says how the stored
// volume depends on the water level, as a cylinder, a sphere or a table of
// up to 20 points. Its dialog edits the types with a chart of the volume
// curve; the curves of all types go into the "[CURVES]" section of the
// EPANET input.
#pragma once

#include "SOURCE/catalogs/DbfDlog.h"

#include <array>
#include <cstdio>
#include <utility>
#include <vector>

class CChartLine;

// Catalogue table index of the tank types and its record dialog.
inline constexpr int TANKTYPE_TABLE = 10;
inline constexpr int TANKTYPE_DLG_RES = 191;
// Points of a table shape, the fields of the record.
inline constexpr int TANK_POINTS = 20;
inline constexpr int TANKFLD_NAME = 1;
inline constexpr int TANKFLD_HMAX = 2;
inline constexpr int TANKFLD_SHAPE = 3;
inline constexpr int TANKFLD_SIZE = 4;
inline constexpr int TANKFLD_TEXT = 45;
// Field of the level of point I; its volume follows.
constexpr int TankLevelFld(int I)
{
    return 5 + 2 * I;
}

// The values of a tank type by field number: 2 the maximum level, 3 the
// code of the shape letter in upper case, 4 the area (the diameter of a
// sphere), 5 .. 44 the points.
using TankValues = std::array<double, 45>;
// The values of the table's current record.
TankValues ReadTankValues(CDbObj& Table);
// The points of the volume curve after its start at (0, 0): a table's
// points up to the first one after the first whose level or volume is 0,
// 40 points of a sphere (level D i / 40, i = 0 .. 39), a cylinder's full
// level.
std::vector<std::pair<double, double>> TankCurvePoints(const TankValues& Values);
// The volume curve: cleared, then (0, 0) and TankCurvePoints.
void DrawTankCurve(CChartLine* Line, const TankValues& Values);

class CBehListDlog : public CDbfDlog {
public:
    CBehListDlog();
    ~CBehListDlog() override;

    long EditEventHandler(WINDOW win, EVENT* ev) override;
    void DrawRecChart(CCoreChart* chart) override;

    // The volume curve of the current record.
    void DrawTankCurve(CChartLine* Line);
    // 1 when the points in mVals form a table: at least one point before
    // the first of level or volume 0, levels and volumes rising (a volume
    // equal to the one before is refused, it has no level of its own). The
    // greatest level into HMax.
    int TablePointsOk(double& HMax) const;

    // The values of the record being edited (TankValues).
    TankValues mVals{};

private:
    void ReadRows(WINDOW win);
    void ShowRows(WINDOW win);
    void OnCreate(WINDOW win);
    int OnOk(WINDOW win);
    void OnPrint(WINDOW win);
    void Refresh(WINDOW win);
};

// Writes the "[CURVES]" section with the volume curves of every tank type
// of the catalogue; nothing when the catalogue cannot be opened.
void ExportTankCurves(std::FILE* File);
// The same for the table at Path: 0, or -1 when it cannot be opened.
int ExportTankCurvesOf(std::FILE* File, const char* Path);
