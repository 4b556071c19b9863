// The device lines and plot texts of a drawing record, for the tests of
// the plot decorations (scale bar, title block).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zlxtest {

// A device line or a text as the drawing record shows it.
struct Drawn {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::string Text; // empty for a line
};

inline std::vector<Drawn> ParseDrawn(const std::vector<std::string>& record)
{
    std::vector<Drawn> out;
    for (const std::string& line : record) {
        Drawn d;
        char text[512] = {};
        if (std::sscanf(line.c_str(), "HcDevDrawPolyline 2 (%d,%d) (%d,%d)", &d.X1, &d.Y1, &d.X2, &d.Y2) == 4)
            out.push_back(d);
        else if (std::sscanf(line.c_str(), "DrwTxDrawPlotText %d %d %511[^\n]", &d.X1, &d.Y1, text) == 3)
            out.push_back(Drawn{d.X1, d.Y1, 0, 0, text});
    }
    return out;
}

// The texts among the drawn items, in their order.
inline std::vector<std::string> DrawnTexts(const std::vector<Drawn>& drawn)
{
    std::vector<std::string> out;
    for (const Drawn& d : drawn)
        if (!d.Text.empty())
            out.push_back(d.Text);
    return out;
}

} // namespace zlxtest
