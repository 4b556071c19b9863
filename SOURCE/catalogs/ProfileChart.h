// The consumption profiles as chart lines: the day curve of hourly points
// or of run hours over temperature, the temperature curve, the standard
// gas and electricity profiles, the axes of a profile chart, and the
// profile of one consumer.
#pragma once

#include <map>

class CChartLine;
class CCoreChart;
class CDbObj;
class CGraficObjwDB;

// Points x -> y, ascending in x.
using ProfileChartPoints = std::map<float, float>;
// Control numbers of the record dialog -> values, for the temperature curve
// (131 TAU, 132 GRUNDLAST, 140 TEMPTRESH, 141 TAUPLUS, 142 TEMPTRESHP, 143
// TEMPAVERG, 154 .. 157 TUM_A .. TUM_D).
using ProfileCtlValues = std::map<int, double>;

// Fills Line with the load profile of Obj (a consumer or meter) at the
// network's date and time: the day curve, or with TempCurve the curve over
// temperature; the profile of the catalogue that applies, else the standard
// profile of that name. 0, or -1 when the catalogue cannot be opened, the
// consumer's consumption cannot be had or no profile applies.
int FillConsumerProfileChart(CChartLine* Line, int TempCurve, CGraficObjwDB* Obj);
// The day curve of Points for day-type index DayType (2: run hours over
// temperature, drawn as given), each y times Factor (0 counts as 1). Style
// -1 and -2 draw areas (alpha 220 and 80), 0 a line; the curve is closed
// over midnight at 0 and 24 h (interpolated, or the last value as steps).
void FillProfileChartLine(CChartLine* Line, const ProfileChartPoints& Points, int DayType, double Factor,
                          int Interpol, int Style);
// The day curve of the table's current profile record.
void FillRecordChartLine(CChartLine* Line, CDbObj& Table, double Factor, int Style);
// The temperature curve of temperature-type index TempType (1 heating and
// cooling parts, 2 the gas function; others: empty) from Values.
void FillTempChartLine(CChartLine* Line, const ProfileCtlValues& Values, int TempType, double Factor);
// A standard profile Name: the day curve (TempCurve 0) or the curve over
// temperature, each factor times Factor; Text (256 bytes) takes the
// profile's description. 0, or -1 when Name is no standard profile.
int FillStdProfileChartLine(CChartLine* Line, const char* Name, int TempCurve, double Factor, char* Text);
// The axes of a profile chart: x 0 .. 24 h; line 0 in colour 11.
void SetProfileChartAxes(CCoreChart* Chart);
