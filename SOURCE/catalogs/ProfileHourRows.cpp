// The rows of the profile dialog's hour table.
#include "SOURCE/catalogs/ProfileHourRows.h"

#include "SOURCE/base/ResStrings.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Wider values would not fit a row; the field widths of the catalogue are
// far below.
constexpr int kMaxWidth = 40;
constexpr int kMaxDecimals = 10;

std::string RowOf(WINDOW list, int row)
{
    char text[256] = {};
    if (row < 0 || row >= xvt_list_count_all(list) || !xvt_list_get_elt(list, row, text, sizeof text))
        return {};
    return text;
}

} // namespace

HourValueFormat HourFormatOfField(int FldWidth, int FldDecimals)
{
    return {std::clamp(FldWidth - 2, 0, kMaxWidth), std::clamp(FldDecimals - 2, 0, kMaxDecimals)};
}

std::string HourValueText(const HourValueFormat& Format, double Percent)
{
    char text[64];
    std::snprintf(text, sizeof text, "%*.*f", Format.Width, Format.Decimals, Percent);
    return text;
}

std::string HourRowText(const HourValueFormat& Format, double Time, double Percent)
{
    char time[32];
    std::snprintf(time, sizeof time, "%05.2f", Time);
    std::replace(time, time + sizeof time, '.', ':');
    char row[128];
    std::snprintf(row, sizeof row, "%s\t%s%%", time, HourValueText(Format, Percent).c_str());
    return OemUmlautsToAnsi(row);
}

double HourTimeOfText(std::string Text)
{
    std::replace(Text.begin(), Text.end(), ':', '.');
    std::replace(Text.begin(), Text.end(), ',', '.');
    return std::atof(Text.c_str());
}

bool GetHourRow(WINDOW List, int Row, double& Time, double& Percent)
{
    const std::string text = RowOf(List, Row);
    const size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return false;
    Time = HourTimeOfText(text.substr(0, tab));
    std::string value = text.substr(tab + 1);
    value.erase(std::remove(value.begin(), value.end(), '%'), value.end());
    Percent = std::atof(value.c_str());
    return true;
}

void SetHourRow(WINDOW List, int Row, const HourValueFormat& Format, double Time, double Percent)
{
    const std::string text = HourRowText(Format, Time, Percent);
    if (Row < 0 || Row >= xvt_list_count_all(List)) {
        xvt_list_add(List, -1, text.c_str());
        return;
    }
    const bool selected = xvt_list_get_sel_index(List) == Row;
    xvt_list_rem(List, Row);
    xvt_list_add(List, Row, text.c_str());
    if (selected)
        xvt_list_set_sel(List, Row, true);
}

void SortHourRows(WINDOW List)
{
    const std::string selected = RowOf(List, xvt_list_get_sel_index(List));
    struct Row {
        double Time;
        std::string Text;
    };
    std::vector<Row> rows;
    for (int i = 0; i < xvt_list_count_all(List); ++i) {
        double time = 0, value = 0;
        if (GetHourRow(List, i, time, value))
            rows.push_back({time, RowOf(List, i)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Time < b.Time; });
    rows.erase(std::unique(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.Time == b.Time; }),
               rows.end());
    xvt_list_clear(List);
    int sel = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        xvt_list_add(List, -1, rows[i].Text.c_str());
        if (sel < 0 && rows[i].Text == selected)
            sel = int(i);
    }
    if (sel >= 0)
        xvt_list_set_sel(List, sel, true);
}
