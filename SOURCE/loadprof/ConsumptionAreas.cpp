// The area index: the weather of every consumption area by name and the
// load cases of the network's consumption-area table.
#include "SOURCE/loadprof/ConsumptionAreas.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/loadprof/AreaColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Columns of the index when the table does not name them.
constexpr int kAreaCol = 1;
constexpr int kLoadCaseCol = 2;
constexpr int kWindClassCol = 9;
constexpr int kStateCol = 10;

struct AreaIndex {
    CConsumptionAreaMap areas;
    std::set<std::string> cases;
};

AreaIndex& Index()
{
    static AreaIndex index;
    return index;
}

bool IsListCtl(WINDOW Win)
{
    if (Win == NULL_WIN || !xvt_vobj_is_valid(Win))
        return false;
    const WIN_TYPE t = xvt_vobj_get_type(Win);
    return t == WC_LBOX || t == WC_LISTBUTTON || t == WC_LISTEDIT;
}

// The column of Name, else column Pos when the table has that many.
int NamedOrAt(CDbObj& Table, const char* Name, int Pos)
{
    const int no = AreaColumn(Table, Name);
    return no > 0 ? no : (Table.FldCount() >= Pos ? Pos : 0);
}

} // namespace

void BuildAreaIndex(CDbObj& Table)
{
    AreaIndex& index = Index();
    index.areas.clear();
    index.cases.clear();
    const int area = NamedOrAt(Table, "GEBIET", kAreaCol);
    const int loadCase = NamedOrAt(Table, "LASTFALL", kLoadCaseCol);
    const int wind = NamedOrAt(Table, "WINDKLASSE", kWindClassCol);
    const int state = NamedOrAt(Table, "BUNDESLAND", kStateCol);
    char text[256];
    for (int32_t i = 0; i < Table.RecCount(); ++i) {
        (void)Table.ReadRec(i);
        // A row without a load case offers no line to choose.
        if (const std::string c = AreaColText(Table, loadCase, text); !c.empty())
            index.cases.insert(c);
        ConsumptionAreaRec rec;
        std::snprintf(rec.state, sizeof rec.state, "%s", AreaColText(Table, state, text));
        rec.windClass = int32_t(std::atoi(AreaColText(Table, wind, text)));
        rec.recNo = i;
        index.areas.emplace(AreaColText(Table, area, text), rec);
    }
}

int ReadConsumptionAreas()
{
    if (!gNetzMngr)
        return -1;
    const std::filesystem::path path = gNetzMngr->NetFilePath(kConsumptionAreaType);
    if (path.empty() || !CanReadFile(path.c_str(), 1))
        return -1;
    CDbObj table;
    if (table.Open(path.c_str(), 1) != 0) {
        TraceMsg(0, "ReadConsumptionAreas: %s cannot be opened; the area index is kept\n", path.c_str());
        return -1;
    }
    BuildAreaIndex(table);
    table.Close();
    return 0;
}

int LookupAreaInfo(const char* AreaName, char* StateOut, char* WindClassText)
{
    if (!AreaName)
        return 0;
    const auto it = Index().areas.find(AreaName);
    if (it == Index().areas.end())
        return 0;
    const ConsumptionAreaRec& rec = it->second;
    if (StateOut && !IsBlankStr(rec.state))
        std::snprintf(StateOut, sizeof rec.state, "%s", rec.state);
    if (WindClassText && rec.windClass != 0)
        std::snprintf(WindClassText, 12, "%d", int(rec.windClass));
    return 1;
}

const std::set<std::string>& LoadCaseList()
{
    return Index().cases;
}

void ClearLoadCaseList()
{
    Index().areas.clear();
    Index().cases.clear();
}

int FillLoadCaseList(WINDOW List, const char* Sel)
{
    if (!IsListCtl(List)) {
        InternalError("FillLoadCaseList: no list control", 0, "CONSAREA", __LINE__);
        return 0;
    }
    xvt_list_suspend(List);
    xvt_list_clear(List);
    int line = 0;
    for (const std::string& c : Index().cases) {
        std::vector<char> shown(c.begin(), c.end());
        shown.push_back(0);
        OemUmlautsToAnsi(shown.data());
        xvt_list_add(List, -1, shown.data());
        if (Sel && c == Sel)
            xvt_list_set_sel(List, line, true);
        ++line;
    }
    xvt_list_resume(List);
    return 1;
}
