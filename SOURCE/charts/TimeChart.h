// Time-series charts: one chart window per result type with one line per
// marked object (column SWMMPRINT) and per line of that type's setup, the
// points read from the result table; the setups, the colours of the marked
// objects, the archive range and the time-chart submenu.
#pragma once

#include <ctime>
#include <set>
#include <string>

class CChartWin;
class CChartDefList;
class CCoreChart;
class CGraficObjwDB;

// The setup position of a result type; -1 (an internal error) for a type
// without a setup.
int TimeChartSetupIndex(int type);
// The name of a result or element type: the manager's name in the open
// network, else the type's tag, else its number.
std::string ResultTypeName(int type);
// The result type of an element type, and the element type of a result
// type, by the link of the result type's descriptor (0: none).
int GetResultMngr(int elemType);
int GetResultElemType(int resultType);
// 1 when a SWMMPRINT text marks the object for the time charts: not blank
// and beginning neither with "N" nor "0" (any case).
int IsTimeChartMark(const char* text);
// The running colour number of the i-th marked object (from 0).
int NextTimeChartColor(int i);

// Creates the default setups an older configuration lacks.
void EnsureTimeChartSetups();
// The default lines of a result type into entry `setup` of the setups.
void SetDefaultSetup(int setup, int type);

// Collects the marked objects of the type and builds their lines: the
// number of marked objects (without a window the lines are dropped).
int BuildTimeChartLines(CChartWin* win, int type, int keep);
// Adds the points of every line of the chart from the type's result table.
void ReadResultTable(CCoreChart* chart, int type);
// Rebuilds the lines and reads the results; with results from the archive
// the chart's title names the first and last date read.
void RefreshTimeChart(CChartWin* win, int keep);
// The chart's title: text 3917 with its first and last date.
void TitleWithDates(CCoreChart& chart);

CChartWin* FindTimeChartWin(int type);
// The window of a result type (found and emptied, or made) with a fresh
// chart; null when none can be had.
CChartWin* OpenTimeChartWin(int type);
// 1 when the time chart of the type was opened.
int OpenTimeChart(int type, int force, CGraficObjwDB* obj);
void OpenAllTimeChartWins(int quiet, int noNewWins);
// The handler of the command that opens the time chart of the object
// highlighted in the plan.
void OpenTimeChartOfCurObj();
// 1 when the object's result table holds a record of it.
int IsObjInTimeChart(CGraficObjwDB* obj);
// The ID names of all marked objects: 1 when there are any.
int CollectTimeChartObjIds(std::set<std::string>& ids);

// The archive range that ends at the network's current time; also into
// the option texts. 0, or -1 when the network time is no date.
int GetArchiveRange(std::tm* start, std::tm* end);
// Dialog 234 for one object (all 0) or all; 0 on OK, 1 on Cancel.
int AskArchiveRange(CChartWin* win, int all);
// Asks the range and imports the archive for the object (or all): 0, or 1
// when cancelled.
int LoadArchiveForObj(CChartWin* win, CGraficObjwDB* obj);
// The object pick of a time chart window: whether the object's type can
// be charted (commit 0); marking it and loading its archive (commit 1):
// 1 added, 0 not, -1 when its table has no mark column.
int PickTimeChartObject(CChartWin* win, CGraficObjwDB* obj, int commit);
// The menu command of one result type, or of all (type 0).
void TimeChartMenuCmd(int type);
// 1 when a time chart window of the type (0: any) is open.
int IsTimeChartOpen(int type);
// The submenu of the time charts.
void BuildTimeChartMenu();

// The window suppression of OpenAllTimeChartWins, for tests.
extern int gNoNewTimeChartWins;
