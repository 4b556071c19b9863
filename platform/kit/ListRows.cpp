// List rows: removal through the list's own calls, and the check marks,
// click points and tab stops kept per control beside the lines.
#include "platform/kit/ListRows.h"

#include "platform/kit/Core.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <map>
#include <string>
#include <vector>

namespace {

struct RowState {
    std::vector<int> checks; // one per line
    bool checkList = false;  // rows were given check marks
    bool hasClick = false;
    PNT click{};
    int tabStop = 0;
};

std::map<WINDOW, RowState>& Rows()
{
    static std::map<WINDOW, RowState> rows;
    return rows;
}

// The row state of a live control, the check marks matched to its lines:
// a list refilled through the plain calls has lost the marks of its old
// rows.
RowState* StateOf(WINDOW ctl)
{
    std::erase_if(Rows(), [](const auto& e) { return !xvt_vobj_is_valid(e.first); });
    if (!xvt_vobj_is_valid(ctl))
        return nullptr;
    RowState& s = Rows()[ctl];
    const size_t count = size_t(xvt_list_count_all(ctl));
    if (s.checks.size() != count)
        s.checks.assign(count, 0);
    return &s;
}

// A visible backend shows the new marks.
void MarksChanged(WINDOW ctl)
{
    if (kit::detail::WinObj* w = kit::detail::Find(ctl))
        kit::detail::TheBackend().ControlChanged(*w);
}

} // namespace

bool xvt_list_rem(WINDOW ctl, int index)
{
    const int count = xvt_list_count_all(ctl);
    if (index < 0 || index >= count)
        return false;
    RowState* s = StateOf(ctl);
    std::vector<std::string> lines;
    char text[1024];
    for (int i = 0; i < count; ++i)
        lines.emplace_back(xvt_list_get_elt(ctl, i, text, sizeof text) ? text : "");
    int sel = xvt_list_get_sel_index(ctl);
    std::vector<int> checks = s->checks;
    lines.erase(lines.begin() + index);
    checks.erase(checks.begin() + index);
    sel = sel == index ? -1 : sel > index ? sel - 1 : sel;
    xvt_list_clear(ctl);
    for (const std::string& line : lines)
        xvt_list_add(ctl, -1, line.c_str());
    if (sel >= 0)
        xvt_list_set_sel(ctl, sel, true);
    StateOf(ctl)->checks = std::move(checks);
    MarksChanged(ctl);
    return true;
}

void xvt_list_suspend(WINDOW) {}

void xvt_list_resume(WINDOW) {}

namespace kit {

bool ListAddCheckRow(WINDOW ctl, int index, const char* text, int state)
{
    RowState* s = StateOf(ctl);
    if (!s)
        return false;
    const int count = xvt_list_count_all(ctl);
    const int at = index < 0 || index > count ? count : index;
    // The mark goes in first: a backend showing the new line reads it.
    s->checks.insert(s->checks.begin() + at, state);
    s->checkList = true;
    if (!xvt_list_add(ctl, index, text)) {
        s->checks.erase(s->checks.begin() + at);
        return false;
    }
    MarksChanged(ctl);
    return true;
}

int ListRowCheck(WINDOW ctl, int row)
{
    const RowState* s = StateOf(ctl);
    return s && row >= 0 && size_t(row) < s->checks.size() ? s->checks[size_t(row)] : 0;
}

void SetListRowCheck(WINDOW ctl, int row, int state)
{
    RowState* s = StateOf(ctl);
    if (s && row >= 0 && size_t(row) < s->checks.size()) {
        s->checks[size_t(row)] = state;
        s->checkList = true;
        MarksChanged(ctl);
    }
}

bool IsCheckList(WINDOW ctl)
{
    const auto it = Rows().find(ctl);
    return it != Rows().end() && it->second.checkList && xvt_vobj_is_valid(ctl);
}

void SetListClickPoint(WINDOW ctl, PNT where)
{
    if (RowState* s = StateOf(ctl)) {
        s->click = where;
        s->hasClick = true;
    }
}

bool ListClickPoint(WINDOW ctl, PNT* where)
{
    const RowState* s = StateOf(ctl);
    if (!s || !s->hasClick)
        return false;
    *where = s->click;
    return true;
}

bool TakeListClickPoint(WINDOW ctl, PNT* where)
{
    RowState* s = StateOf(ctl);
    if (!s || !s->hasClick)
        return false;
    *where = s->click;
    s->hasClick = false;
    return true;
}

int ListRowAt(WINDOW ctl, PNT where)
{
    if (where.v < 0)
        return -1;
    const int row = where.v / LIST_ROW_HEIGHT;
    return row < xvt_list_count_all(ctl) ? row : -1;
}

bool IsOnListCheckBox(WINDOW ctl, PNT where)
{
    return ListRowAt(ctl, where) >= 0 && where.h >= 0 && where.h < LIST_CHECK_WIDTH;
}

int FindListLine(WINDOW ctl, const char* text)
{
    char line[1024];
    for (int i = 0; text && i < xvt_list_count_all(ctl); ++i)
        if (xvt_list_get_elt(ctl, i, line, sizeof line) && std::string(line) == text)
            return i;
    return -1;
}

void SetListTabStop(WINDOW ctl, int pos)
{
    if (RowState* s = StateOf(ctl))
        s->tabStop = pos;
}

int ListTabStop(WINDOW ctl)
{
    const RowState* s = StateOf(ctl);
    return s ? s->tabStop : 0;
}

} // namespace kit
