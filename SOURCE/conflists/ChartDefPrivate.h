// What the chart definition files share: the choices of the factor combo,
// field references inside line records, the chart window a definition is
// edited for and the module's selection globals.
#pragma once

#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <string>
#include <vector>

class CStructArrDlg;

extern CStructArrDlg* gChartCopySource;
extern int gChartCopyIndex;
extern WINDOW gChartWinForDefs;
extern int gChartDefChosen;

// The factor combo's choices in their order.
struct ChartFactorChoice {
    std::string Text;
    float Value;
};
std::vector<ChartFactorChoice> ChartFactorChoices();

// The 34-byte field reference at offset at of a record.
CFldRef LoadFldRef(const void* rec, size_t at);
void StoreFldRef(void* rec, size_t at, const CFldRef& ref);

// The window type and the element type of a chart window (0 when win is
// no chart window), and redrawing it after its definition changed.
int ChartWinKind(WINDOW win);
int ChartWinObjTyp(WINDOW win);
void RedrawChartWin(WINDOW win);
