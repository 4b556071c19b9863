#include "SOURCE/conflists/ChartDefList.h"

#include "SOURCE/base/ResStrings.h"

namespace {
constexpr int kNameFieldSize = 32;
constexpr int kLinesDialog = 143;
} // namespace

// Nested lists, the lines dialog, sorted, names checked for user lists, an
// applying list with a plain list box.
CChartDefList::CChartDefList(int NameTextNo, int ChartKind, int UserList)
    : CKeptNestedList(GetStr1(NameTextNo), kNameFieldSize, CHARTDEF_REC_SIZE, CHARTLINE_REC_SIZE, kLinesDialog, 1,
                      UserList, 0, 0),
      mChartKind(ChartKind)
{
}

CChartDefList* gSpatialChartCurSettings = nullptr;
CChartDefList* gSpatialChartList = nullptr;
CChartDefList* gTimeChartsCurSetup = nullptr;
CChartDefList* gTimeChartList = nullptr;
