// CChartDefList: a list of chart definitions (500-byte records, each with
// its nested list of chart lines) for one kind of chart window. So far the
// list itself, the window kind it serves and each definition's lines as
// stored (324-byte records) and the class of a line list; the definitions'
// dialogs and the lines' fields come with the chart windows.
#pragma once

#include "SOURCE/dialogs/StructArrKept.h"
#include "SOURCE/dialogs/StructListAndEditDlg.h"

#include <memory>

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
    // A copy of the definitions with their lines, for the same window kind.
    CChartDefList(const CChartDefList& Other);

    int ChartKind() const { return mChartKind; }
    // The lines of a definition of this name.
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int SubTyp) override;
    // Every user may change the chart definitions.
    int IsProtected() override { return 0; }

private:
    int mChartKind = SPATIALCHARTWIN;
};

// The lines of one chart definition (the definition list's names checked).
class CChartLineList : public CStructListAndEditDlg {
public:
    explicit CChartLineList(const char* Name);
};

// The four chart lists of the run (owned by the start-up): the current
// spatial and time chart settings and the user's saved definitions.
extern CChartDefList* gSpatialChartCurSettings;
extern CChartDefList* gSpatialChartList;
extern CChartDefList* gTimeChartsCurSetup;
extern CChartDefList* gTimeChartList;
