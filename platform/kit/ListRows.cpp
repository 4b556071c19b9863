// List rows: removal through the list's own calls, and the check marks,
// item data and heights of rows, the top index, click points and tab stops
// kept per control beside the lines.
#include "platform/kit/ListRows.h"

#include "platform/kit/Core.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

struct RowState {
    std::vector<int> checks; // one per line
    std::vector<uint32_t> data;  // one per line
    std::vector<int> heights;    // one per line; 0: the control's default
    int topIndex = 0;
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
    if (s.checks.size() != count) {
        s.checks.assign(count, 0);
        s.data.assign(count, 0);
        s.heights.assign(count, 0);
    }
    if (s.topIndex >= int(count))
        s.topIndex = std::max(int(count) - 1, 0);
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
    std::vector<int> selected;
    for (int i = 0; i < count; ++i)
        if (i != index && kit::IsListLineSelected(ctl, i))
            selected.push_back(i < index ? i : i - 1);
    std::vector<int> checks = s->checks;
    std::vector<uint32_t> data = s->data;
    std::vector<int> heights = s->heights;
    lines.erase(lines.begin() + index);
    checks.erase(checks.begin() + index);
    data.erase(data.begin() + index);
    heights.erase(heights.begin() + index);
    xvt_list_clear(ctl);
    for (const std::string& line : lines)
        xvt_list_add(ctl, -1, line.c_str());
    for (const int line : selected)
        xvt_list_set_sel(ctl, line, true);
    RowState* after = StateOf(ctl);
    after->checks = std::move(checks);
    after->data = std::move(data);
    after->heights = std::move(heights);
    MarksChanged(ctl);
    return true;
}

void xvt_list_suspend(WINDOW) {}

void xvt_list_resume(WINDOW) {}

namespace kit {

bool ListAddCheckRow(WINDOW ctl, int index, const char* text, int state)
{
    if (ListAddDataRow(ctl, index, text, 0) < 0)
        return false;
    RowState* s = StateOf(ctl);
    const int count = xvt_list_count_all(ctl);
    s->checks[size_t(index < 0 || index >= count ? count - 1 : index)] = state;
    s->checkList = true;
    MarksChanged(ctl);
    return true;
}

int ListAddDataRow(WINDOW ctl, int index, const char* text, uint32_t data)
{
    RowState* s = StateOf(ctl);
    if (!s)
        return -1;
    const int count = xvt_list_count_all(ctl);
    const int at = index < 0 || index > count ? count : index;
    // The row's state goes in first: a backend showing the new line reads it.
    s->checks.insert(s->checks.begin() + at, 0);
    s->data.insert(s->data.begin() + at, data);
    s->heights.insert(s->heights.begin() + at, 0);
    if (!xvt_list_add(ctl, at, text)) {
        s->checks.erase(s->checks.begin() + at);
        s->data.erase(s->data.begin() + at);
        s->heights.erase(s->heights.begin() + at);
        return -1;
    }
    return at;
}

long ListItemData(WINDOW ctl, int row)
{
    const RowState* s = StateOf(ctl);
    return s && row >= 0 && size_t(row) < s->data.size() ? long(s->data[size_t(row)]) : -1;
}

bool SetListItemData(WINDOW ctl, int row, uint32_t data)
{
    RowState* s = StateOf(ctl);
    if (!s || row < 0 || size_t(row) >= s->data.size())
        return false;
    s->data[size_t(row)] = data;
    return true;
}

int ListDefaultRowHeight(WINDOW ctl)
{
    const WIN_TYPE type = xvt_vobj_get_type(ctl);
    return type == WC_LISTBUTTON || type == WC_LISTEDIT ? COMBO_ITEM_HEIGHT : LIST_ROW_HEIGHT;
}

int ListRowHeight(WINDOW ctl, int row)
{
    const RowState* s = StateOf(ctl);
    if (!s || row < 0 || size_t(row) >= s->heights.size())
        return ListDefaultRowHeight(ctl);
    const int h = s->heights[size_t(row)];
    return h > 0 ? h : ListDefaultRowHeight(ctl);
}

bool SetListRowHeight(WINDOW ctl, int row, int height)
{
    RowState* s = StateOf(ctl);
    if (!s || row < 0 || size_t(row) >= s->heights.size() || height <= 0)
        return false;
    s->heights[size_t(row)] = height;
    MarksChanged(ctl);
    return true;
}

int ListTopIndex(WINDOW ctl)
{
    const RowState* s = StateOf(ctl);
    return s ? s->topIndex : 0;
}

void SetListTopIndex(WINDOW ctl, int row)
{
    if (RowState* s = StateOf(ctl); s && row >= 0 && (row == 0 || size_t(row) < s->data.size())) {
        s->topIndex = row;
        MarksChanged(ctl);
    }
}

int ListRowTop(WINDOW ctl, int row)
{
    const int top = ListTopIndex(ctl);
    int y = 0;
    for (int i = top; i < row; ++i)
        y += ListRowHeight(ctl, i);
    for (int i = row; i < top; ++i)
        y -= ListRowHeight(ctl, i);
    return y;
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
    const int count = xvt_list_count_all(ctl);
    int y = 0;
    for (int row = ListTopIndex(ctl); row < count; ++row) {
        y += ListRowHeight(ctl, row);
        if (where.v < y)
            return row;
    }
    return -1;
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
