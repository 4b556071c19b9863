// The load cases of the consumption areas: read from the table of type 61
// and shown in a list control.
#include "SOURCE/loadprof/ConsumptionAreas.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr uint16_t kAreaType = 61;

std::set<std::string>& Cases()
{
    static std::set<std::string> cases;
    return cases;
}

bool IsListCtl(WINDOW Win)
{
    if (Win == NULL_WIN || !xvt_vobj_is_valid(Win))
        return false;
    const WIN_TYPE t = xvt_vobj_get_type(Win);
    return t == WC_LBOX || t == WC_LISTBUTTON || t == WC_LISTEDIT;
}

// The text without its trailing blanks, as a fixed-width field holds it.
std::string Trimmed(const char* Text)
{
    std::string s(Text);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

} // namespace

int ReadConsumptionAreas()
{
    if (!gNetzMngr)
        return -1;
    const std::filesystem::path path = gNetzMngr->NetFilePath(kAreaType);
    if (path.empty() || !CanReadFile(path.c_str(), 1))
        return -1;
    CDbObj table;
    if (table.Open(path.c_str(), 1) != 0) {
        TraceMsg(0, "ReadConsumptionAreas: %s cannot be opened; the load cases are kept\n", path.c_str());
        return -1;
    }
    // The load case is found by its column name; a table without it has
    // areas but no load cases.
    const int16_t fld = table.FldNo("LASTFALL");
    std::set<std::string> cases;
    char text[256];
    for (int32_t i = 0; fld > 0 && i < table.RecCount(); ++i) {
        table.ReadRec(i);
        if (std::string s = Trimmed(table.GetText(fld, text)); !s.empty())
            cases.insert(std::move(s));
    }
    table.Close();
    Cases() = std::move(cases);
    return 0;
}

int ConsAreaLookup(const char* Name, char* State, char* WindClass)
{
    if (!gNetzMngr || !Name)
        return 0;
    const std::filesystem::path path = gNetzMngr->NetFilePath(kAreaType);
    CDbObj table;
    if (path.empty() || !CanReadFile(path.c_str(), 1) || table.Open(path.c_str(), 1) != 0)
        return 0;
    const int16_t area = table.FldNo("GEBIET");
    const int16_t state = table.FldNo("BUNDESLAND");
    const int16_t wind = table.FldNo("WINDKLASSE");
    char text[256];
    int found = 0;
    for (int32_t i = 0; area > 0 && i < table.RecCount() && !found; ++i) {
        table.ReadRec(i);
        if (Trimmed(table.GetText(area, text)) != Name)
            continue;
        found = 1;
        if (state > 0 && State && !IsBlankStr(TrimBlanks(table.GetText(state, text))))
            std::snprintf(State, 256, "%s", text);
        if (wind > 0 && WindClass && !IsBlankStr(TrimBlanks(table.GetText(wind, text))))
            std::snprintf(WindClass, 256, "%s", text);
    }
    table.Close();
    return found;
}

const std::set<std::string>& LoadCaseList()
{
    return Cases();
}

void ClearLoadCaseList()
{
    Cases().clear();
}

void FillLoadCaseList(WINDOW List, const char* Sel)
{
    if (!IsListCtl(List)) {
        InternalError("FillLoadCaseList: no list control", 0, "CONSAREA", __LINE__);
        return;
    }
    xvt_list_suspend(List);
    xvt_list_clear(List);
    int line = 0;
    for (const std::string& c : Cases()) {
        std::vector<char> shown(c.begin(), c.end());
        shown.push_back(0);
        OemUmlautsToAnsi(shown.data());
        xvt_list_add(List, -1, shown.data());
        if (Sel && c == Sel)
            xvt_list_set_sel(List, line, true);
        ++line;
    }
    xvt_list_resume(List);
}
