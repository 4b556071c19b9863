// CChartDefList: a list of chart definitions (500-byte records, each with
// its nested list of chart lines) for one kind of chart window. So far the
// list itself, the window kind it serves and each definition's lines as
// stored (324-byte records); the definitions' dialogs and the line class
// come with the chart windows.
#pragma once

#include "SOURCE/dialogs/StructArrKept.h"

// Window kinds a chart definition serves.
inline constexpr int SPATIALCHARTWIN = 12;
inline constexpr int TIMECHARTWIN = 14;

// Record size of a chart definition.
inline constexpr int CHARTDEF_REC_SIZE = 500;
// Record size of a chart line.
inline constexpr int CHARTLINE_REC_SIZE = 324;

class CChartDefList : public CKeptNestedList {
public:
    // The list named by text NameTextNo, for the window kind ChartKind;
    // UserList: the user's saved definitions, whose names are checked.
    CChartDefList(int NameTextNo, int ChartKind, int UserList);

    int ChartKind() const { return mChartKind; }

private:
    int mChartKind = SPATIALCHARTWIN;
};

// The four chart lists of the run (owned by the start-up): the current
// spatial and time chart settings and the user's saved definitions.
extern CChartDefList* gSpatialChartCurSettings;
extern CChartDefList* gSpatialChartList;
extern CChartDefList* gTimeChartsCurSetup;
extern CChartDefList* gTimeChartList;
